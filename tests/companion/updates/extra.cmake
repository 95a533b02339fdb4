# The update tests: the stand-in update server, the tools that make its certificate and its
# device database, and the ones that check what was written from outside.
target_compile_definitions(test_companion_updates PRIVATE
  UPD_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/updates"
  UPD_PYTHON="/usr/bin/python3"
  UPD_OPENSSL="/usr/bin/openssl"
  UPD_SQLITE3="/usr/bin/sqlite3"
  UPD_SHA1SUM="/usr/bin/sha1sum"
  KORVAN_CORVINA_DATA="${CMAKE_SOURCE_DIR}/resources/corvina/data")
# The main path runs one case again in a child process on a private X screen.
korvan_xscreen()
target_link_libraries(test_companion_updates PRIVATE korvan_xscreen)
target_compile_definitions(test_companion_updates PRIVATE UPD_TEST_PROGRAM="$<TARGET_FILE:test_companion_updates>")
# appwright's side of the apps tests: the apps repository written by appwright's own code.
add_executable(aw_repo ${CMAKE_CURRENT_SOURCE_DIR}/updates/appwright/aw_repo.cpp)
target_compile_options(aw_repo PRIVATE ${KORVAN_WARNINGS})
target_link_libraries(aw_repo PRIVATE appwright_core)
add_dependencies(test_companion_updates aw_repo)
target_compile_definitions(test_companion_updates PRIVATE AW_REPO="$<TARGET_FILE:aw_repo>")
