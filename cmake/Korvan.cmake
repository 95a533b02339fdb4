# Helpers shared by every part of the build.

set(KORVAN_WARNINGS -Wall -Wextra -Wno-unused-parameter)

# korvan_gtest(<name> SOURCES ... LIBS ... [ENV ...] [TEST_PREFIX <prefix>] [SHARDS <n>] [SERIAL]
#              [NO_UNITY])
# One GoogleTest executable registered with CTest as one test per shard: the program runs its
# test cases in one process (starting a sanitized Qt program per test case cost more than most
# tests), split into SHARDS parts (default 1) that CTest runs in parallel. Each run writes its
# GoogleTest report to <build>/test-results/, and scripts/test.sh prints the totals of those.
# TEST_PREFIX goes in front of the CTest names (suites run for both firmware generations).
# SERIAL runs the program alone: real windows driven with xdotool need the machine to
# themselves. NO_UNITY compiles the program file by file (cmake/BuildSpeed.cmake).
function(korvan_gtest name)
  cmake_parse_arguments(T "SERIAL;NO_UNITY" "TEST_PREFIX;SHARDS" "SOURCES;LIBS;ENV" ${ARGN})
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
  if(NOT T_SHARDS)
    set(T_SHARDS 1)
  endif()
  set(_results ${CMAKE_BINARY_DIR}/test-results)
  math(EXPR _last "${T_SHARDS} - 1")
  foreach(_i RANGE ${_last})
    set(_test "${T_TEST_PREFIX}${name}")
    set(_env "QT_QPA_PLATFORM=offscreen")
    if(T_SHARDS GREATER 1)
      string(APPEND _test "/${_i}")
      list(APPEND _env "GTEST_TOTAL_SHARDS=${T_SHARDS}" "GTEST_SHARD_INDEX=${_i}")
    endif()
    add_test(NAME ${_test}
      COMMAND ${name} --gtest_output=xml:${_results}/${T_TEST_PREFIX}${name}-${_i}.xml)
    set_tests_properties(${_test} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 1800)
    if(T_SERIAL)
      set_tests_properties(${_test} PROPERTIES RUN_SERIAL TRUE)
    endif()
  endforeach()
endfunction()
