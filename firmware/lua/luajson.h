// The apps' `json` table.
#pragma once

struct lua_State;

int luaopen_cjson(lua_State* L);
