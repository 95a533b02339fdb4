# Helpers shared by every part of the build.

set(KORVAN_WARNINGS -Wall -Wextra -Wno-unused-parameter)
set(KORVAN_GTEST_SPLIT ${CMAKE_CURRENT_LIST_DIR}/GTestSplit.cmake)
set(KORVAN_PRIVATE_RUN ${CMAKE_CURRENT_LIST_DIR}/private-run.sh)

# korvan_xscreen(): the library `korvan_xscreen` of the programs that drive real windows (tests
# and benchmarks): the private X screen, programs started on it, its tools and screenshots
# (tests/emulator/screenshot.h). Defined by whichever part of the build asks first.
function(korvan_xscreen)
  if(TARGET korvan_xscreen)
    return()
  endif()
  find_package(Qt6 REQUIRED COMPONENTS Core Gui)
  add_library(korvan_xscreen STATIC ${CMAKE_SOURCE_DIR}/tests/emulator/screenshot.cpp)
  target_include_directories(korvan_xscreen PUBLIC ${CMAKE_SOURCE_DIR}/tests/emulator)
  target_link_libraries(korvan_xscreen PUBLIC Qt6::Core Qt6::Gui PRIVATE ${CMAKE_DL_LIBS})
  target_compile_options(korvan_xscreen PRIVATE ${KORVAN_WARNINGS})
endfunction()

# korvan_gtest(<name> SOURCES ... LIBS ... [ENV ...] [TEST_PREFIX <prefix>] [CASES_PER_TEST <n>]
#              [SUITES_ALONE <suite> ...] [PROCESSORS <n>] [COST <n>] [NO_UNITY])
# One GoogleTest executable. CTest runs it as tests of at most CASES_PER_TEST cases of one test
# suite each (default 8: starting a sanitized program per case costs more than most cases; 1
# for programs whose cases drive real windows and take seconds each), so `ctest -j` spreads a
# program over the cores and no test runs long. The tests are listed from the program when
# CTest starts (cmake/GTestSplit.cmake), so new cases and suites need no registration. Each test runs with
# private home, configuration, data and temporary folders (cmake/private-run.sh); a window test
# starts its own X server, so none needs the machine to itself. PROCESSORS is what one test
# keeps busy (default 1; a window test with the program under test and its X server keeps
# about one core busy: they mostly wait on each other). COST orders the tests of a first run,
# highest first (default 1; later runs order by the times CTest measured), so the long window
# tests start early instead of ending a run on two cores. The cases of the SUITES_ALONE run one
# to a test whatever CASES_PER_TEST says (long cases, each near a test's time limit on a busy
# machine). Each run
# writes its GoogleTest report to <build>/test-results/, and scripts/test.sh prints the totals.
# TEST_PREFIX goes in front of the CTest names (suites run for both firmware generations).
# NO_UNITY compiles the program file by file (cmake/BuildSpeed.cmake).
function(korvan_gtest name)
  cmake_parse_arguments(T "SERIAL;NO_UNITY" "TEST_PREFIX;CASES_PER_TEST;PROCESSORS;COST" "SOURCES;LIBS;ENV;SUITES_ALONE"
    ${ARGN})
  if(T_SERIAL)
    message(FATAL_ERROR "korvan_gtest(${name}): SERIAL is gone; window tests start their own X "
      "server and folders and run side by side (CASES_PER_TEST 1 runs each case as its own test)")
  endif()
  if(NOT T_CASES_PER_TEST)
    set(T_CASES_PER_TEST 8)
  endif()
  if(NOT T_PROCESSORS)
    set(T_PROCESSORS 1)
  endif()
  if(NOT T_COST)
    set(T_COST 1)
  endif()
  add_executable(${name} ${T_SOURCES})
  if(T_NO_UNITY)
    set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  endif()
  target_compile_options(${name} PRIVATE ${KORVAN_WARNINGS})
  # The test's own sources compile unoptimised and with fewer UBSan checks (they took half the
  # cold build at -O1; cmake/BuildSpeed.cmake); the code under test keeps the build's
  # optimisation and sanitizers.
  if(KORVAN_SANITIZE)
    target_compile_options(${name} PRIVATE ${KORVAN_OWN_SOURCE_OPTIONS})
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest)
  korvan_test_pch(${name} ${T_LIBS})
  # Sanitizer options are compiled into the program as its defaults, so they hold however the
  # program is started (by CTest, by the listing of its cases, by a test that runs it again).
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
    set_source_files_properties(${_file} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON
      SKIP_PRECOMPILE_HEADERS ON)
  endif()
  # CTest lists the program's cases when it starts (after the build, so listing costs the build
  # nothing) and again whenever the program is newer than its list; a list per grouping and
  # scheduling, so a new CASES_PER_TEST, PROCESSORS or COST takes effect at once.
  set(_include ${CMAKE_CURRENT_BINARY_DIR}/${name}_ctest_include.cmake)
  # A list per set of suites alone too.
  set(_alone_key "")
  if(T_SUITES_ALONE)
    string(MD5 _alone_key "${T_SUITES_ALONE}")
    string(SUBSTRING "${_alone_key}" 0 8 _alone_key)
    set(_alone_key "_${_alone_key}")
  endif()
  file(GENERATE OUTPUT ${_include} CONTENT
"set(KT_EXE [==[$<TARGET_FILE:${name}>]==])
set(KT_NAME [==[${T_TEST_PREFIX}${name}]==])
set(KT_CASES ${T_CASES_PER_TEST})
set(KT_LIST [==[${CMAKE_CURRENT_BINARY_DIR}/${name}_ctest_list_${T_CASES_PER_TEST}_${T_PROCESSORS}_${T_COST}${_alone_key}.cmake]==])
set(KT_ALONE [==[${T_SUITES_ALONE}]==])
set(KT_RESULTS [==[${CMAKE_BINARY_DIR}/test-results]==])
set(KT_RUNNER [==[${KORVAN_PRIVATE_RUN}]==])
set(KT_TIMEOUT 600)
set(KT_PROCESSORS ${T_PROCESSORS})
set(KT_COST ${T_COST})
include([==[${KORVAN_GTEST_SPLIT}]==])
")
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_include})
endfunction()
