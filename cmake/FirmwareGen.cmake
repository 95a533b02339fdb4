# Assembling one firmware generation.
#
# korvan_firmware_generation(PREFIX <p> GEN <n> AREAS <area>... [OWN_DIR <dir>] [COMMON <area/file>...]
#                            [WHOLE <area>...])
#
# Builds one static library <p>_<area> per area and the group <p>_all (alias korvan::<p>)
# that resolves the references between the areas in any order. Every area is compiled
# against the generation's headers: <p>_headers puts OWN_DIR before firmware/ on the include
# path, so a header of the generation's own (its gen_traits.h, its Display, Form, Config...)
# takes the place of the second generation's header of the same name.
#
# Without OWN_DIR (the second generation) an area is every source of firmware/<area>.
# With OWN_DIR an area is the listed COMMON sources of firmware/<area> (compiled once more,
# for this generation) plus every source of <OWN_DIR>/<area>.
#
# WHOLE areas are linked whole, ahead of the group: their files register themselves from
# static objects that nothing else references (the forms).
#
# An area's extra build steps live in <dir>/<area>/area.cmake, included with FW_TARGET set to
# the area's library.
function(korvan_firmware_generation)
  cmake_parse_arguments(G "" "PREFIX;GEN;OWN_DIR" "AREAS;COMMON;WHOLE" ${ARGN})
  set(_fw ${CMAKE_SOURCE_DIR}/firmware)

  add_library(${G_PREFIX}_headers INTERFACE)
  if(G_OWN_DIR)
    target_include_directories(${G_PREFIX}_headers INTERFACE ${G_OWN_DIR})
  endif()
  target_include_directories(${G_PREFIX}_headers INTERFACE ${_fw} ${CMAKE_SOURCE_DIR}/common)
  target_compile_definitions(${G_PREFIX}_headers INTERFACE KORVAN_FW_GEN=${G_GEN})

  set(_libs "")
  foreach(area ${G_AREAS})
    if(G_OWN_DIR)
      set(_src "")
      foreach(_entry ${G_COMMON})
        if(_entry MATCHES "^${area}/")
          list(APPEND _src ${_fw}/${_entry})
        endif()
      endforeach()
      file(GLOB _own CONFIGURE_DEPENDS ${G_OWN_DIR}/${area}/*.cpp ${G_OWN_DIR}/${area}/*.c)
      list(APPEND _src ${_own})
      set(_extra ${G_OWN_DIR}/${area}/area.cmake)
    else()
      file(GLOB _src CONFIGURE_DEPENDS ${_fw}/${area}/*.cpp ${_fw}/${area}/*.c)
      set(_extra ${_fw}/${area}/area.cmake)
    endif()
    if(NOT _src)
      continue()
    endif()
    set(FW_TARGET ${G_PREFIX}_${area})
    add_library(${FW_TARGET} STATIC ${_src})
    target_link_libraries(${FW_TARGET} PUBLIC ${G_PREFIX}_headers)
    target_compile_options(${FW_TARGET} PRIVATE ${KORVAN_WARNINGS})
    if(EXISTS ${_extra})
      include(${_extra})
    endif()
    list(APPEND _libs ${FW_TARGET})
  endforeach()

  add_library(${G_PREFIX}_all INTERFACE)
  foreach(area ${G_WHOLE})
    if(TARGET ${G_PREFIX}_${area})
      list(REMOVE_ITEM _libs ${G_PREFIX}_${area})
      target_link_libraries(${G_PREFIX}_all INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${G_PREFIX}_${area}>")
    endif()
  endforeach()
  if(_libs)
    target_link_libraries(${G_PREFIX}_all INTERFACE "$<LINK_GROUP:RESCAN,${_libs}>")
  endif()
  target_link_libraries(${G_PREFIX}_all INTERFACE ${G_PREFIX}_headers)
  add_library(korvan::${G_PREFIX} ALIAS ${G_PREFIX}_all)
  set(${G_PREFIX}_AREA_LIBS ${_libs} CACHE INTERNAL "")
endfunction()

# korvan_firmware_testhost(PREFIX <p>)
# The headless host of one generation (<p>_testhost): clock, keys, controls, card and a screen
# of that generation's size, linked as objects into every firmware test of the generation.
function(korvan_firmware_testhost)
  cmake_parse_arguments(H "" "PREFIX" "" ${ARGN})
  file(GLOB _host_src CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/host/*.cpp)
  add_library(${H_PREFIX}_testhost OBJECT ${_host_src} ${CMAKE_SOURCE_DIR}/firmware/hal/framebuffer.cpp)
  target_include_directories(${H_PREFIX}_testhost PUBLIC ${CMAKE_SOURCE_DIR}/tests/host)
  # The print window draws through the generation's display adapter, which names AGG's headers.
  target_include_directories(${H_PREFIX}_testhost PRIVATE ${KORVAN_AGG_INCLUDE})
  target_link_libraries(${H_PREFIX}_testhost PUBLIC ${H_PREFIX}_headers GTest::gtest lodepng)
endfunction()

# korvan_firmware_test(<name> PREFIX <p> SOURCES ... [DATA <dir>] [LIBS ...] [TEST_PREFIX <t>]
#                      [CASES_PER_TEST <n>] [SUITES_ALONE <suite> ...])
# One GoogleTest executable of a generation, linked with its host and its firmware group;
# KORVAN_TEST_DATA names the folder of its fixture files, KORVAN_SOURCE_DIR the source tree.
function(korvan_firmware_test name)
  cmake_parse_arguments(T "" "PREFIX;DATA;TEST_PREFIX;CASES_PER_TEST" "SOURCES;LIBS;SUITES_ALONE" ${ARGN})
  korvan_gtest(${name}
    TEST_PREFIX "${T_TEST_PREFIX}"
    CASES_PER_TEST "${T_CASES_PER_TEST}"
    SUITES_ALONE ${T_SUITES_ALONE}
    SOURCES ${T_SOURCES}
    LIBS ${T_PREFIX}_testhost korvan::${T_PREFIX} ${T_LIBS} GTest::gtest_main
    ENV "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
        "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1")
  target_compile_definitions(${name} PRIVATE KORVAN_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  if(T_DATA)
    target_compile_definitions(${name} PRIVATE KORVAN_TEST_DATA="${T_DATA}")
  endif()
endfunction()
