# Extra build steps of the runtime library (included with fw2_runtime defined).

# The built-in English message table is generated from the English language file.
set(_lang_en ${CMAKE_SOURCE_DIR}/resources/corvina/data/Lang/en/lang.jsn)
set(_messages_en ${CMAKE_CURRENT_BINARY_DIR}/generated/messages_en.cpp)
add_custom_command(
  OUTPUT ${_messages_en}
  COMMAND ${CMAKE_COMMAND} -DIN=${_lang_en} -DOUT=${_messages_en}
          -P ${CMAKE_CURRENT_SOURCE_DIR}/runtime/messages_gen.cmake
  DEPENDS ${_lang_en} ${CMAKE_CURRENT_SOURCE_DIR}/runtime/messages_gen.cmake
  COMMENT "Generating the built-in English message table"
  VERBATIM)
target_sources(fw2_runtime PRIVATE ${_messages_en})
