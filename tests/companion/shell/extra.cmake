# The scripted bus peer and other fixtures of the shell tests.
target_compile_definitions(test_companion_shell PRIVATE
  KORVAN_SHELL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/shell/data")
# The files corvina-sim seeds its storage card with.
target_compile_definitions(test_companion_shell PRIVATE
  KORVAN_CORVINA_DATA="${CMAKE_SOURCE_DIR}/resources/corvina/data")
