// The Lua log writer program's body, for each generation's main.
#pragma once

int writeLuaLog(int argc, char** argv, void (*prepareHost)());
