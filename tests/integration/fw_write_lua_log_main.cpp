// corvina-sim's side of the Lua log: its host needs nothing more.
#include "fw_write_lua_log.h"

int main(int argc, char** argv) { return writeLuaLog(argc, argv, nullptr); }
