# Build-time paths of the viewer tests: the pinned test font and the program itself (the
# OpenGL window test runs one of its cases again in a child process on an X server).
target_compile_definitions(test_companion_viewer PRIVATE
  KORVAN_TEST_FONT_DIR="/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"
  VIEWER_TEST_PROGRAM="$<TARGET_FILE:test_companion_viewer>")
# The dialogs' designer forms, read by the tests that fill them.
target_include_directories(test_companion_viewer PRIVATE
  ${CMAKE_BINARY_DIR}/companion/korvanstudio_core_autogen/include)
