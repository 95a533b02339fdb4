# Build-time paths of the viewer tests: the pinned test font and the program itself (the
# OpenGL window test runs one of its cases again in a child process on an X server).
target_compile_definitions(test_companion_viewer PRIVATE
  KORVAN_TEST_FONT_DIR="/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"
  VIEWER_TEST_PROGRAM="$<TARGET_FILE:test_companion_viewer>")
# The dialogs' designer forms, read by the tests that fill them.
target_include_directories(test_companion_viewer PRIVATE
  ${CMAKE_BINARY_DIR}/companion/korvanstudio_core_autogen/include)
# The viewer's tests once more with the graph on its OpenGL surface: on the test machines its
# own choice is the raster one (the off-screen platform makes no context, Xvfb only Mesa's
# software one).
add_test(NAME test_companion_viewer_opengl_surface COMMAND ${KORVAN_PRIVATE_RUN} $<TARGET_FILE:test_companion_viewer>)
set_tests_properties(test_companion_viewer_opengl_surface PROPERTIES
  ENVIRONMENT "KORVAN_GRAPH_SURFACE=opengl" TIMEOUT 600)
