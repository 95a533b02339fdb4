// The parts of the `system` table that live in separate files.
#pragma once

struct lua_State;
struct luaL_Reg;

// Opens the `system` table (and its global constants).
int luaopen_system(lua_State* L);
// The functions that act for the calling app (registrations, persistent data).
const luaL_Reg* luaSystemAppFunctions();
// The functions that read sensors, controls, switches, outputs and devices.
const luaL_Reg* luaSystemSensorFunctions();
