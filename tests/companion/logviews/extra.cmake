# Build-time paths of the log-view tests: the pinned font, the Python helpers (tile server,
# CSV and XLSX readers), the reference pictures and the QML module of the program.
target_compile_definitions(test_companion_logviews PRIVATE
  KORVAN_TEST_FONT_DIR="/usr/share/fonts/truetype/roboto/unhinted/RobotoTTF"
  LOGVIEWS_TEST_DIR="${CMAKE_CURRENT_SOURCE_DIR}/logviews"
  LOGVIEWS_PYTHON="/usr/bin/python3")
