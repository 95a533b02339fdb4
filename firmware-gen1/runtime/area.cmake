# Extra build steps of the first generation's runtime (included with FW_TARGET = fw1_runtime).

# Screenshots are encoded as PNG.
find_library(KORVAN_LODEPNG_LIBRARY lodepng REQUIRED)
target_link_libraries(${FW_TARGET} PUBLIC ${KORVAN_LODEPNG_LIBRARY})

# The built-in English table: the first 721 messages of the shared English language file,
# with the texts in which this generation differs. The same table is written as this
# generation's English language file, for the shell to seed.
set(_lang_en ${CMAKE_SOURCE_DIR}/resources/corvina/data/Lang/en/lang.jsn)
set(_overrides ${CMAKE_SOURCE_DIR}/firmware-gen1/runtime/messages_en.json)
set(_messages_en ${CMAKE_CURRENT_BINARY_DIR}/generated-fw1/messages_en.cpp)
set(FW1_LANG_EN ${CMAKE_CURRENT_BINARY_DIR}/generated-fw1/Lang/en/lang.jsn CACHE INTERNAL "")
add_custom_command(
  OUTPUT ${_messages_en} ${FW1_LANG_EN}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated-fw1/Lang/en
  COMMAND ${CMAKE_COMMAND} -DIN=${_lang_en} -DOUT=${_messages_en} -DCOUNT=721
          -DOVERRIDES=${_overrides} -DOUT_JSON=${FW1_LANG_EN}
          -P ${CMAKE_SOURCE_DIR}/firmware/runtime/messages_gen.cmake
  DEPENDS ${_lang_en} ${_overrides} ${CMAKE_SOURCE_DIR}/firmware/runtime/messages_gen.cmake
  COMMENT "Generating the first generation's English message table"
  VERBATIM)
target_sources(${FW_TARGET} PRIVATE ${_messages_en})

# The other language tables of this generation, cut from the second generation's tables the
# same way; messages_<code>.json holds a language's texts of the ids this generation uses
# differently and the shorter labels its narrower soft keys take. There is no Japanese here.
# FW1_LANG_TABLES lists "<code>|<table>".
file(GLOB _lang_dirs CONFIGURE_DEPENDS LIST_DIRECTORIES true
  ${CMAKE_SOURCE_DIR}/resources/corvina/data/Lang/*)
set(_fw1_tables "en|${FW1_LANG_EN}")
set(_fw1_outputs "")
foreach(_dir ${_lang_dirs})
  get_filename_component(_code ${_dir} NAME)
  if(_code STREQUAL "en" OR _code STREQUAL "jp" OR NOT EXISTS ${_dir}/lang.jsn)
    continue()
  endif()
  set(_out ${CMAKE_CURRENT_BINARY_DIR}/generated-fw1/Lang/${_code}/lang.jsn)
  # The compiled fonts hold ASCII and the Latin letters only: the Spanish question and
  # exclamation marks that open a sentence are left out, the ordinal sign is a full stop.
  set(_args -DIN=${_dir}/lang.jsn -DCOUNT=721 -DOUT_JSON=${_out} "-DSUBSTITUTES=¿=|¡=|º=.")
  set(_deps ${_dir}/lang.jsn ${CMAKE_SOURCE_DIR}/firmware/runtime/messages_gen.cmake)
  set(_over ${CMAKE_SOURCE_DIR}/firmware-gen1/runtime/messages_${_code}.json)
  if(EXISTS ${_over})
    list(APPEND _args -DOVERRIDES=${_over})
    list(APPEND _deps ${_over})
  endif()
  add_custom_command(
    OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/generated-fw1/Lang/${_code}
    COMMAND ${CMAKE_COMMAND} ${_args} -P ${CMAKE_SOURCE_DIR}/firmware/runtime/messages_gen.cmake
    DEPENDS ${_deps}
    COMMENT "Generating the first generation's language table ${_code}"
    VERBATIM)
  list(APPEND _fw1_tables "${_code}|${_out}")
  list(APPEND _fw1_outputs ${_out})
endforeach()
add_custom_target(fw1_lang_tables DEPENDS ${_fw1_outputs} ${FW1_LANG_EN})
set(FW1_LANG_TABLES "${_fw1_tables}" CACHE INTERNAL "")
set(FW1_LANG_DIR ${CMAKE_CURRENT_BINARY_DIR}/generated-fw1/Lang CACHE INTERNAL "")

# Pictures decode JPEG (libjpeg) and PNG (lodepng).
find_package(JPEG REQUIRED)
target_link_libraries(${FW_TARGET} PUBLIC JPEG::JPEG)
