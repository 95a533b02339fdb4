// The firmware's tables that every Lua state of this generation opens, in order.
#include "lauxlib.h"
#include "lua/luahost.h"
#include "lua/luajson.h"
#include "lua/luasystem.h"

const luaL_Reg luaFirmwareTables[] = {
    {"system", luaopen_system}, {"json", luaopen_cjson},   {"lcd", luaopen_lcd},
    {"gps", luaopen_gps},       {"gpio", luaopen_gpio},    {"form", luaopen_form},
    {"serial", luaopen_serial},
    {nullptr, nullptr}};
