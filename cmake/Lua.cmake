# Lua 5.3 and LuaSocket, built from the Debian source packages that scripts/fetch-sources.sh
# unpacks into KORVAN_SOURCES. One static library (korvan_lua) holds both, built once for
# every program and test that runs Lua apps.
#
# Lua is configured with 32-bit integers and floats and compiled as C++, so a Lua error is a
# C++ exception that unwinds the frames of the host. Its console output goes to the host's
# sink (firmware/lua/luaconsole.h), file loading goes through the card's path mapping, and the
# standard io library and library set are replaced by the firmware's own. LuaSocket's Lua
# modules are compiled with our luac and embedded as chunks.

if(DEFINED ENV{KORVAN_SOURCES})
  set(_sources_default "$ENV{KORVAN_SOURCES}")
else()
  set(_sources_default "/var/cache/korvan-sources")
endif()
set(KORVAN_SOURCES "${_sources_default}" CACHE PATH
    "Folder holding the unpacked source packages (scripts/fetch-sources.sh)")
set(_lua_src ${KORVAN_SOURCES}/lua5.3/src)
set(_sock_src ${KORVAN_SOURCES}/luasocket/src)
foreach(_probe ${_lua_src}/lapi.c ${_lua_src}/luac.c ${_sock_src}/luasocket.c ${_sock_src}/socket.lua)
  if(NOT EXISTS ${_probe})
    message(FATAL_ERROR
      "The Lua 5.3 and LuaSocket sources are missing (${_probe} not found).\n"
      "Run scripts/fetch-sources.sh as root (or scripts/setup-deps.sh) to fetch them, or point "
      "KORVAN_SOURCES at the folder that holds lua5.3/ and luasocket/.")
  endif()
endforeach()

set(_lua_core lapi lcode lctype ldebug ldo ldump lfunc lgc llex lmem lobject lopcodes lparser
    lstate lstring ltable ltm lundump lvm lzio)
# Standard libraries we open ourselves (linit.c and liolib.c are replaced by the firmware's).
set(_lua_libs lauxlib lbaselib lbitlib lcorolib ldblib lmathlib loadlib loslib lstrlib ltablib
    lutf8lib)
set(_sock_core luasocket timeout buffer io auxiliar compat options inet except select tcp udp
    usocket mime)

set(_lua_files "")
foreach(f ${_lua_core} ${_lua_libs})
  list(APPEND _lua_files ${_lua_src}/${f}.c)
endforeach()
set(_sock_files "")
foreach(f ${_sock_core})
  list(APPEND _sock_files ${_sock_src}/${f}.c)
endforeach()
set_source_files_properties(${_lua_files} ${_sock_files} ${_lua_src}/luac.c
  PROPERTIES LANGUAGE CXX)

set(_lua_glue ${CMAKE_SOURCE_DIR}/firmware/lua/glue/luaglue_interp.h)
set(_lua_defs LUA_32BITS LUA_COMPAT_5_2)

# The interpreter with the firmware's hooks (console sink, card path mapping).
add_library(korvan_lua_core OBJECT ${_lua_files})
set_target_properties(korvan_lua_core PROPERTIES UNITY_BUILD OFF POSITION_INDEPENDENT_CODE ON)
target_include_directories(korvan_lua_core PUBLIC ${_lua_src})
target_compile_definitions(korvan_lua_core PUBLIC ${_lua_defs})
target_compile_options(korvan_lua_core PRIVATE -w -include ${_lua_glue})

# luac for this configuration (plain output, no hooks), run at build time.
add_executable(korvan_luac ${_lua_src}/luac.c ${_lua_src}/lauxlib.c)
set_target_properties(korvan_luac PROPERTIES UNITY_BUILD OFF)
list(REMOVE_ITEM _lua_files ${_lua_src}/lauxlib.c)
target_sources(korvan_luac PRIVATE ${_lua_files})
target_include_directories(korvan_luac PRIVATE ${_lua_src})
target_compile_definitions(korvan_luac PRIVATE ${_lua_defs})
target_compile_options(korvan_luac PRIVATE -w)

# LuaSocket's Lua modules as embedded chunks.
set(_sock_modules
  "socket=socket.lua" "socket.ftp=ftp.lua" "socket.http=http.lua" "socket.headers=headers.lua"
  "socket.smtp=smtp.lua" "socket.tp=tp.lua" "socket.url=url.lua" "socket.mbox=mbox.lua"
  "mime=mime.lua" "ltn12=ltn12.lua")
set(_chunk_dir ${CMAKE_BINARY_DIR}/generated/luachunks)
set(_chunk_outputs "")
set(_chunk_specs "")
foreach(m ${_sock_modules})
  string(REPLACE "=" ";" _pair "${m}")
  list(GET _pair 0 _mod)
  list(GET _pair 1 _file)
  string(REPLACE "." "_" _sym "${_mod}")
  set(_out ${_chunk_dir}/${_sym}.luac)
  add_custom_command(OUTPUT ${_out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${_chunk_dir}
    COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
            $<TARGET_FILE:korvan_luac> -s -o ${_out} ${_sock_src}/${_file}
    DEPENDS korvan_luac ${_sock_src}/${_file}
    COMMENT "Compiling the Lua module ${_mod}"
    VERBATIM)
  list(APPEND _chunk_outputs ${_out})
  list(APPEND _chunk_specs "${_mod}=${_out}")
endforeach()
set(_chunks_cpp ${_chunk_dir}/luachunks.cpp)
add_custom_command(OUTPUT ${_chunks_cpp}
  COMMAND ${CMAKE_COMMAND} "-DSPECS=${_chunk_specs}" -DOUT=${_chunks_cpp}
          -P ${CMAKE_SOURCE_DIR}/cmake/LuaChunks.cmake
  DEPENDS ${_chunk_outputs} ${CMAKE_SOURCE_DIR}/cmake/LuaChunks.cmake
  COMMENT "Embedding LuaSocket's compiled modules"
  VERBATIM)

add_library(korvan_lua STATIC $<TARGET_OBJECTS:korvan_lua_core> ${_sock_files} ${_chunks_cpp}
  ${CMAKE_SOURCE_DIR}/firmware/lua/glue/luaglue.cpp)
set_target_properties(korvan_lua PROPERTIES UNITY_BUILD OFF)
target_include_directories(korvan_lua PUBLIC ${_lua_src} ${_sock_src})
target_compile_definitions(korvan_lua PUBLIC ${_lua_defs})
target_compile_options(korvan_lua PRIVATE -w -include ${_lua_glue})
