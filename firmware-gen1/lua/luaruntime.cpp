// This generation runs no Lua applications: the runtime never has a state.
#include "lua/lua.h"

bool Lua::isActive() { return false; }

void Lua::init() {}

void Lua::writeRunningApps(Json&) {}
