# Build-time paths of the library tests: their Python helpers and the sqlite3 shell that
# checks the database file.
target_compile_definitions(test_companion_library PRIVATE
  LIBRARY_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/library"
  LIBRARY_PYTHON="/usr/bin/python3"
  LIBRARY_SQLITE3="/usr/bin/sqlite3")
# The private X screen of the emulator tests, for the programs started from the menu.
korvan_xscreen()
target_link_libraries(test_companion_library PRIVATE korvan_xscreen)
# The programs the Tools menu starts, built beside the test.
add_dependencies(test_companion_library corvina-sim appwright)
# The main-path test runs one of its cases again in a child process on an X server.
target_compile_definitions(test_companion_library PRIVATE LIBRARY_TEST_PROGRAM="$<TARGET_FILE:test_companion_library>")
