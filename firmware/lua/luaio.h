// The apps' file library (paths confined to the storage card).
#pragma once

struct lua_State;

int luaopen_io(lua_State* L);
// remove (path) and rename (old, new) with the library's path mapping, for the os table.
int luaIoRemove(lua_State* L);
int luaIoRename(lua_State* L);
