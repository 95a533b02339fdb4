// marlet-sim's side of the Lua log: its model layer's hooks make the active model.
#include "fw_write_lua_log.h"
#include "model/modelhooks.h"

int main(int argc, char** argv) { return writeLuaLog(argc, argv, installModelHooks); }
