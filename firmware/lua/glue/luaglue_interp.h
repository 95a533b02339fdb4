// Included ahead of every source of the Lua interpreter and LuaSocket (never by firmware
// code): routes the interpreter's output and file opening through the host's hooks.
#pragma once

#include <stddef.h>
#include <stdio.h>
#include <string.h>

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

// Apps get no os.tmpname (a host temporary file lies outside the card, and the library set
// removes the function): the interpreter's name maker only fails, and never calls the host's
// tmpnam.
#define LUA_TMPNAMBUFSIZE 1
#define lua_tmpnam(buffer, error) \
  {                               \
    (void)(buffer);               \
    (error) = 1;                  \
  }


// Work of the string and table libraries that no count hook sees (one unit: one character or
// one element looked at), reported to the host's work hook once its grant is used up.
extern size_t luaGlueWorkLeft;
void luaGlueWorkCharge(struct lua_State* L, size_t units);
static inline void luaGlueWork(struct lua_State* L, size_t units) {
  if (units >= luaGlueWorkLeft)
    luaGlueWorkCharge(L, units);
  else
    luaGlueWorkLeft -= units;
}
#define KORVAN_LUA_WORK(L, units) luaGlueWork((L), (units))

// The load mode of an app's chunk: text ("t") where the mode allows text; a mode without text
// is kept, so that the refusal names it (binary chunks are refused in any mode, ldo_binary.c).
static inline const char* luaGlueTextOnly(const char* mode) {
  return (mode == NULL || strchr(mode, 't') != NULL) ? "t" : mode;
}
