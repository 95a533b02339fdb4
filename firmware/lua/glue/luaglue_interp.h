// Included ahead of every source of the Lua interpreter and LuaSocket (never by firmware
// code): routes the interpreter's output and file opening through the host's hooks.
#pragma once

#include <stddef.h>
#include <stdio.h>

#include "luaglue.h"

// Normal output of print (the text ends at its first NUL), the end of a printed line, and
// error reports (a printf format with one text argument).
void lua_writestring(const char* text, size_t length);
void lua_writeline(void);
void lua_writestringerror(const char* format, const char* argument);
#define lua_writestring lua_writestring
#define lua_writeline lua_writeline
#define lua_writestringerror lua_writestringerror

// Files that the interpreter opens by name (loadfile, dofile, require) go through the host's
// path mapping.
FILE* korvanLuaFopen(const char* path, const char* mode);
FILE* korvanLuaFreopen(const char* path, const char* mode, FILE* stream);
#define fopen korvanLuaFopen
#define freopen korvanLuaFreopen

