# Helpers shared by every part of the build.

set(KORVAN_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# korvan_gtest(<name> SOURCES ... LIBS ... [ENV ...] [TEST_PREFIX <prefix>] [SERIAL] [NO_UNITY])
# One GoogleTest executable registered with CTest; every test case becomes a CTest test,
# listed when ctest runs so the build does not have to execute the binary. TEST_PREFIX goes
# in front of the CTest names (suites run for both firmware generations). SERIAL runs the
# program's tests alone: real windows driven with xdotool need the machine to themselves.
# NO_UNITY compiles the program file by file (cmake/BuildSpeed.cmake).
function(korvan_gtest name)
  cmake_parse_arguments(T "SERIAL;NO_UNITY" "TEST_PREFIX" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  if(T_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  endif()
  target_compile_options(${name} PRIVATE ${KORVAN_WARNINGS})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  korvan_test_pch(${name} ${T_LIBS})
  # ENVIRONMENT takes a list: its separators must survive being passed on as one value.
  set(_env "QT_QPA_PLATFORM=offscreen" ${T_ENV})
  string(REPLACE ";" "\\;" _env "${_env}")
  set(_serial "")
  if(T_SERIAL)
    set(_serial RUN_SERIAL TRUE)
  endif()
  gtest_discover_tests(${name}
    TEST_PREFIX "${T_TEST_PREFIX}"
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 300 ${_serial})
endfunction()
