# The transmitter tests: the firmware's side of the card (a program of its own, since the
# firmware and the companion never share one executable), the corvina-sim data folder the
# card is seeded from, and the tools that check archives and the database from outside.
add_executable(fw_card ${CMAKE_CURRENT_SOURCE_DIR}/transmitter/firmware/fw_card.cpp)
target_compile_options(fw_card PRIVATE ${KORVAN_WARNINGS})
target_link_libraries(fw_card PRIVATE fw2_testhost korvan::fw2 GTest::gtest)
add_dependencies(test_companion_transmitter fw_card fw_write_sample_log fw_read_log)
target_compile_definitions(test_companion_transmitter PRIVATE
  FW_CARD="$<TARGET_FILE:fw_card>"
  FW_WRITE_SAMPLE_LOG="$<TARGET_FILE:fw_write_sample_log>"
  FW_READ_LOG="$<TARGET_FILE:fw_read_log>"
  KORVAN_CORVINA_DATA="${CMAKE_SOURCE_DIR}/resources/corvina/data"
  TX_UNZIP="/usr/bin/unzip"
  TX_ZIPINFO="/usr/bin/zipinfo"
  TX_CMP="/usr/bin/cmp"
  TX_SQLITE3="/usr/bin/sqlite3"
  TX_PYTHON="/usr/bin/python3")
target_include_directories(test_companion_transmitter PRIVATE ${CMAKE_SOURCE_DIR}/tests/integration)
# The main path runs one case again in a child process on a private X screen.
korvan_xscreen()
target_link_libraries(test_companion_transmitter PRIVATE korvan_xscreen)
target_compile_definitions(test_companion_transmitter PRIVATE TX_TEST_PROGRAM="$<TARGET_FILE:test_companion_transmitter>")
