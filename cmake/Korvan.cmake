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
  # The test's own sources compile unoptimised (they take half the cold build at -O1); the code
  # under test keeps the build's optimisation and sanitizers.
  if(KORVAN_SANITIZE)
    target_compile_options(${name} PRIVATE -O0)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
  korvan_test_pch(${name} ${T_LIBS})
  # Sanitizer options are compiled into the program as its defaults: test discovery passes
  # properties on as a plain list, so a second ENVIRONMENT entry would be cut off there.
  set(_san "")
  foreach(_e ${T_ENV})
    if(_e MATCHES "^(ASAN|UBSAN)_OPTIONS=(.*)$")
      string(TOLOWER "${CMAKE_MATCH_1}" _kind)
      string(APPEND _san "extern \"C\" const char* __${_kind}_default_options() { return \"${CMAKE_MATCH_2}\"; }\n")
    else()
      message(FATAL_ERROR "korvan_gtest(${name}): ENV takes sanitizer options only, not ${_e}")
    endif()
  endforeach()
  if(_san)
    set(_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sanitizer_options.cpp)
    file(CONFIGURE OUTPUT ${_file} CONTENT "// Generated: this test program's sanitizer defaults.\n${_san}")
    target_sources(${name} PRIVATE ${_file})
    set_source_files_properties(${_file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  set(_env "QT_QPA_PLATFORM=offscreen")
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
