# Run by CTest before the tests start (see korvan_gtest in cmake/Korvan.cmake): lists the cases
# of one GoogleTest program and registers them as CTest tests of at most KT_CASES cases each,
# never mixing two test suites in one test (KT_CASES 1: one test per case). The list is kept
# beside the program and made again only when the program is newer, so cases added to a program
# are picked up without naming them anywhere.
#
# Set by the caller: KT_EXE, KT_NAME (CTest name of the program, prefix included), KT_CASES,
# KT_LIST (the file of tests made here), KT_RESULTS (folder of GoogleTest reports), KT_RUNNER
# (script that gives each test private folders), KT_TIMEOUT, KT_PROCESSORS, KT_COST, KT_ALONE
# (suites whose cases run one to a test).

if(NOT EXISTS "${KT_EXE}")
  # Reported as a failing test instead of silently running nothing.
  add_test("${KT_NAME}" "${KT_EXE}")
  return()
endif()

# Adds one test running `filter` to _content.
macro(_kt_add test filter)
  string(REGEX REPLACE "[^A-Za-z0-9_.-]" "_" _report "${test}")
  string(APPEND _content
    "add_test([==[${test}]==] \"${KT_RUNNER}\" \"${KT_EXE}\" [==[--gtest_filter=${filter}]==]"
    " [==[--gtest_output=xml:${KT_RESULTS}/${_report}.xml]==])\n"
    "set_tests_properties([==[${test}]==] PROPERTIES TIMEOUT ${KT_TIMEOUT}"
    " PROCESSORS ${KT_PROCESSORS} COST ${KT_COST} LABELS [==[${KT_NAME}]==])\n")
  if(_alone)
    # A case that skips itself shows as skipped, not passed.
    string(APPEND _content
      "set_tests_properties([==[${test}]==] PROPERTIES SKIP_REGULAR_EXPRESSION [==[\\[  SKIPPED \\] ${filter}]==])\n")
  endif()
endmacro()

# Adds the tests of one suite (its enabled cases in _cases).
macro(_kt_flush)
  list(LENGTH _cases _n)
  set(_alone OFF)
  list(FIND KT_ALONE "${_suite}" _at)
  if(KT_CASES EQUAL 1 OR _at GREATER -1)
    set(_alone ON)
  endif()
  if(_n GREATER 0)
    if(_alone)
      foreach(_c IN LISTS _cases)
        _kt_add("${KT_NAME}.${_suite}.${_c}" "${_suite}.${_c}")
      endforeach()
    elseif(_n LESS_EQUAL KT_CASES)
      _kt_add("${KT_NAME}.${_suite}" "${_suite}.*")
    else()
      # Parts of about equal size, in the order the program lists the cases.
      math(EXPR _parts "(${_n} + ${KT_CASES} - 1) / ${KT_CASES}")
      math(EXPR _last "${_parts} - 1")
      foreach(_p RANGE ${_last})
        math(EXPR _from "${_p} * ${_n} / ${_parts}")
        math(EXPR _to "(${_p} + 1) * ${_n} / ${_parts}")
        set(_filter "")
        set(_i 0)
        foreach(_c IN LISTS _cases)
          if(_i GREATER_EQUAL _from AND _i LESS _to)
            if(_filter)
              string(APPEND _filter ":")
            endif()
            string(APPEND _filter "${_suite}.${_c}")
          endif()
          math(EXPR _i "${_i} + 1")
        endforeach()
        math(EXPR _number "${_p} + 1")
        _kt_add("${KT_NAME}.${_suite}.part${_number}of${_parts}" "${_filter}")
      endforeach()
    endif()
  endif()
  set(_cases "")
endmacro()

if(NOT EXISTS "${KT_LIST}" OR "${KT_EXE}" IS_NEWER_THAN "${KT_LIST}")
  # Qt programs list their cases without a display.
  set(_platform_set OFF)
  if(DEFINED ENV{QT_QPA_PLATFORM})
    set(_platform_set ON)
    set(_platform "$ENV{QT_QPA_PLATFORM}")
  endif()
  set(ENV{QT_QPA_PLATFORM} offscreen)
  execute_process(
    COMMAND "${KT_EXE}" --gtest_list_tests
    OUTPUT_VARIABLE _out
    ERROR_VARIABLE _err
    RESULT_VARIABLE _rc
    TIMEOUT 300)
  if(_platform_set)
    set(ENV{QT_QPA_PLATFORM} "${_platform}")
  else()
    unset(ENV{QT_QPA_PLATFORM})
  endif()
  set(_content "")
  if(NOT _rc EQUAL 0)
    # One test runs the program whole and shows why; the list is tried again next time.
    message(WARNING "${KT_EXE} could not list its cases (${_rc}):\n${_err}")
    add_test("${KT_NAME}" "${KT_RUNNER}" "${KT_EXE}")
    return()
  endif()
  # Comments ("# GetParam() = ...") may hold any character; names hold none of ";".
  string(REGEX REPLACE "  #[^\n]*" "" _out "${_out}")
  string(REPLACE ";" "" _out "${_out}")
  string(REPLACE "\n" ";" _lines "${_out}")
  set(_suite "")
  set(_cases "")
  foreach(_line IN LISTS _lines)
    if(_line MATCHES "^([A-Za-z0-9_/]+)\\.$")
      set(_next "${CMAKE_MATCH_1}")
      _kt_flush()
      set(_suite "${_next}")
    elseif(_line MATCHES "^  ([A-Za-z0-9_/]+)$" AND _suite)
      set(_case "${CMAKE_MATCH_1}")
      if(NOT _suite MATCHES "^DISABLED_" AND NOT _case MATCHES "^DISABLED_")
        list(APPEND _cases "${_case}")
      endif()
    endif()
  endforeach()
  _kt_flush()
  if(NOT _content)
    _kt_add("${KT_NAME}" "*")
  endif()
  file(WRITE "${KT_LIST}" "${_content}")
endif()
include("${KT_LIST}")
