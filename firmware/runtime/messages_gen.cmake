# Turns the English language file into the compiled-in message table.
# cmake -DIN=<lang.jsn> -DOUT=<messages_en.cpp> -P messages_gen.cmake
cmake_minimum_required(VERSION 3.25)
file(READ "${IN}" json)
string(JSON count LENGTH "${json}")
set(texts "")
set(expected 1)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON id GET "${json}" ${i} id)
  string(JSON text GET "${json}" ${i} text)
  if(NOT id EQUAL expected)
    message(FATAL_ERROR "${IN}: entry ${i} has id ${id}, expected ${expected}")
  endif()
  math(EXPR expected "${expected} + 1")
  string(REPLACE "\\" "\\\\" text "${text}")
  string(REPLACE "\"" "\\\"" text "${text}")
  string(APPEND texts "    \"${text}\",\n")
endforeach()
math(EXPR n "${expected} - 1")
set(q "\"")
file(WRITE "${OUT}.tmp"
  "// Generated from the English language file. Do not edit.\n"
  "#include ${q}runtime/messages.h${q}\n\n"
  "static_assert(${n} == LOCALE_MESSAGE_COUNT, ${q}the English table must hold every message${q});\n\n"
  "const char* const Messages[LOCALE_MESSAGE_COUNT] = {\n${texts}};\n")
file(COPY_FILE "${OUT}.tmp" "${OUT}" ONLY_IF_DIFFERENT)
file(REMOVE "${OUT}.tmp")
