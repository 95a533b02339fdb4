# Fixture scripts of the device tests (the independent file encipherer).
target_compile_definitions(test_companion_devices PRIVATE
  KORVAN_DEVICES_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/devices/data")
