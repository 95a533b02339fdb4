// What the files of the Lua runtime share among themselves (not for the rest of the firmware).
#pragma once

#include <stddef.h>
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

// Reports a failed protected call (error text on the stack, popped): "Script killed" and
// status 4 when the budget ran out, else the error and status 2.
#include "lua/lua.h"
void luaReportCallFailure(Lua::AppData& app);
// Reports "Error in <stem>: <text>" and marks the app failed.
void luaReportAppError(Lua::AppData& app, const char* text);

// Bytes of the shared pool that the apps never take, kept for the firmware's fonts, polygons,
// pictures and help pages: the state's memory and the apps' pictures stop short of it.
constexpr size_t kLuaPoolReserve = size_t(1) << 20;
// True when `bytes` more of the pool would leave the reserve free.
bool luaPoolHasRoom(size_t bytes);

// Copies at most size - 1 bytes of src, never splitting a UTF-8 character.
void luaCopyCut(char* dst, size_t size, const char* src);

// A switch item as the 7 bytes of its userdata and of a saved parameter: luaSwitchPack and
// luaSwitchUnpack.
#include "model/luaapps.h"

// Opens the `lcd` table.
int luaopen_lcd(lua_State* L);
// Open the `gps`, `gpio`, `form` and `serial` tables; luaopen_dir sets the global `dir` and
// returns nothing.
int luaopen_gps(lua_State* L);
int luaopen_gpio(lua_State* L);
int luaopen_dir(lua_State* L);
int luaopen_form(lua_State* L);
int luaopen_serial(lua_State* L);

// The size of a drawing area as the print callbacks receive it, in the lcd table's units.
class DisplayAdapter;
void luaAreaSize(const DisplayAdapter* area, int* width, int* height);

// Opens the firmware screen of an openExternal name (":trim" and the like) and runs it until
// it closes; a name this generation does not know does nothing (each generation's
// luascreens.cpp).
void luaOpenScreen(const char* name);

// Asks every open app form to close at its next chance (the runtime is closing).
void luaCloseAppForms();

// The firmware's own tables of this generation, in the order they are opened (each
// generation's luatables.cpp); a null name ends the list.
struct luaL_Reg;
extern const luaL_Reg luaFirmwareTables[];

// Installs the console sinks and the card's path mapping into the interpreter.
void luaConsoleInstall();
// Drops output that no newline has ended yet (a reset of the whole runtime).
void luaConsoleForget();
// The interpreter's work hook: charges C work of the string and table libraries to the
// instruction budget, and stops the app when it is spent (see LuaGlueHooks::work).
size_t luaBudgetWork(lua_State* L, size_t units);
// The interpreter's owe hook: charges work where no stop may come (LuaGlueHooks::owe); the
// budget's next check stops the app once it is spent.
bool luaBudgetOwe(size_t units);
// The interpreter's wait hooks: the seconds the running app may still wait (what is left of
// its budget, a whole budget being 10 ms), and the seconds it waited, charged to the budget.
double luaBudgetWaitRoom();
void luaBudgetWaited(double seconds);
// Opens the library set in a new state.
void luaOpenLibrarySet(lua_State* L);
