# The scripted bus peer and other fixtures of the shell tests.
target_compile_definitions(test_companion_shell PRIVATE
  KORVAN_SHELL_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/shell/data")
# The files corvina-sim seeds its storage card with.
target_compile_definitions(test_companion_shell PRIVATE
  KORVAN_CORVINA_DATA="${CMAKE_SOURCE_DIR}/resources/corvina/data")
# The private X screen of the main-path test, which runs one of its cases again in a child
# process on it.
korvan_xscreen()
target_link_libraries(test_companion_shell PRIVATE korvan_xscreen)
target_compile_definitions(test_companion_shell PRIVATE SHELL_TEST_PROGRAM="$<TARGET_FILE:test_companion_shell>")
# KorvanStudio itself, run as a user runs it, and the workspace a previous run of it left.
add_dependencies(test_companion_shell KorvanStudio)
target_compile_definitions(test_companion_shell PRIVATE
  KORVAN_STUDIO_PROGRAM="$<TARGET_FILE:KorvanStudio>"
  KORVAN_DEFAULT_LAYOUT="${CMAKE_SOURCE_DIR}/resources/companion/data/defaultLayout.jsn")
# The joystick tests drive SDL's virtual controllers themselves; the program opens the same
# library on first use.
find_package(PkgConfig REQUIRED)
pkg_check_modules(SDL2_TESTS REQUIRED IMPORTED_TARGET sdl2)
target_link_libraries(test_companion_shell PRIVATE PkgConfig::SDL2_TESTS)
# The window as the program starts it once more with the graph on its OpenGL surface (its own
# choice on the private X screen, whose OpenGL is Mesa's software one, is the raster surface).
add_test(NAME test_companion_shell_startleaves_opengl_surface
  COMMAND ${KORVAN_PRIVATE_RUN} $<TARGET_FILE:test_companion_shell> --gtest_filter=StartLeavesOnScreen.*)
set_tests_properties(test_companion_shell_startleaves_opengl_surface PROPERTIES
  ENVIRONMENT "KORVAN_GRAPH_SURFACE=opengl" TIMEOUT 600)
