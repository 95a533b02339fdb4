// The firmware's tables that every Lua state of this generation opens, in order. The app form
// table `form` of this generation's screen is not built yet.
#include "lauxlib.h"
#include "lua/luahost.h"
#include "lua/luajson.h"
#include "lua/luasystem.h"

const luaL_Reg luaFirmwareTables[] = {
    {"system", luaopen_system}, {"json", luaopen_cjson},   {"lcd", luaopen_lcd},
    {"gps", luaopen_gps},       {"gpio", luaopen_gpio},    {"serial", luaopen_serial},
    {nullptr, nullptr}};
