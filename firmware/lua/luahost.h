// What the files of the Lua runtime share among themselves (not for the rest of the firmware).
#pragma once

#include <utility>

struct lua_State;

// Thrown by the panic handler: a Lua error outside every protected call. The runtime is then
// disabled; a recovery point catches it and the operation returns its failure value.
struct LuaRecovery {};

// Runs f as a recovery point: false when a panic ended it.
template <class F>
bool luaRecoveryPoint(F&& f) {
  try {
    std::forward<F>(f)();
    return true;
  } catch (const LuaRecovery&) {
    return false;
  }
}

// Installs the console sinks and the card's path mapping into the interpreter.
void luaConsoleInstall();
// Opens the library set in a new state.
void luaOpenLibrarySet(lua_State* L);
