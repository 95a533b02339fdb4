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

# Pictures decode JPEG (libjpeg) and PNG (lodepng).
find_package(JPEG REQUIRED)
target_link_libraries(${FW_TARGET} PUBLIC JPEG::JPEG)
