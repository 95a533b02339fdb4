# Build-time paths of the library tests: their Python helpers and the sqlite3 shell that
# checks the database file.
target_compile_definitions(test_companion_library PRIVATE
  LIBRARY_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/library"
  LIBRARY_PYTHON="/usr/bin/python3"
  LIBRARY_SQLITE3="/usr/bin/sqlite3")
