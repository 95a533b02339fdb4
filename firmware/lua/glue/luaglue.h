// Hooks of the Lua interpreter into its host: the interpreter prints, opens files and reports
// long C work only through them. The host installs its sinks and its path mapping at start-up; without them
// text goes to stdout/stderr unchanged and paths reach the platform as they are.
#pragma once

#include <stddef.h>

struct lua_State;

struct LuaGlueHooks {
  void (*write)(const char* text);                          // normal output
  void (*writeError)(const char* format, const char* arg);  // error output
  // Maps a path to the host path in out; false refuses it.
  bool (*mapPath)(const char* path, char* out, size_t size);
  // Work done by the string and table libraries in C (KORVAN_LUA_WORK), reported in units
  // once the previous grant is used up; gives the units granted before the next report. It
  // may raise a Lua error, which then ends the library call.
  size_t (*work)(lua_State* L, size_t units);
  // Work done where no error may be raised (a table look-up reading long strings), in units
  // as work's: charged without a stop; true when the budget is spent, and the budget's next
  // check then comes at once.
  bool (*owe)(size_t units);
  // Waits of the socket library (poll, select, sleep): the seconds the running app may still
  // wait, and the seconds it waited. Without them waits are not bounded.
  double (*waitRoom)();
  void (*waited)(double seconds);
};
void luaGlueInstall(const LuaGlueHooks& hooks);

// Reports C work of the firmware's own library functions (units as KORVAN_LUA_WORK's) to
// the work hook; may raise the budget's stop.
void luaGlueChargeWork(lua_State* L, size_t units);

// A Lua number that becomes a C integer of lo..hi, truncated toward zero; one that is not a
// number or out of lo..hi raises the argument error "number has no integer representation"
// (Lua's own for an integer argument) for argument arg.
long long luaGlueCheckedInteger(lua_State* L, int arg, double n, long long lo, long long hi);

// Waits until the descriptor is ready for the poll events, at most as long as the running
// app may still wait: poll's result.
int luaGlueWaitFd(int fd, short events);

// Waits until the name lookups that ended no wait (they run on alone, holding a thread and
// the resolver's descriptors) have ended, at most `seconds`: true when none runs.
bool luaGlueLookupsEnd(double seconds);

// The instruction budget: after every `interval` instructions that the virtual machine runs
// in a thread of L's state, `spent` is called and gives the instructions until its next call
// (at least 1). It may raise a Lua error; the next instruction then calls it again. One state
// at a time has a budget; a null L or spent removes it. Lua's own hooks are left free.
void luaGlueBudget(lua_State* L, int (*spent)(lua_State* L), int interval);

// A full collection (as lua_gc's LUA_GCCOLLECT) for at most about `allowance` units of the
// collector's work (bytes it traverses; one step past it at most). 1 when it ended; 0 when the
// allowance ran out first, and the next call with the same `stage` (0 to begin) goes on from
// there. Finalizers it runs may raise, as in a full collection; the stage is then kept.
int luaGlueCollect(lua_State* L, size_t allowance, int* stage);

// Loads one of the host's own compiled chunks (the embedded modules): the only binary chunks the
// interpreter accepts. Result as luaL_loadbufferx.
int luaGlueLoadTrusted(lua_State* L, const unsigned char* chunk, size_t size, const char* name);

// Raises the error value on top of the stack past every message handler (xpcall's): the
// budget's stop, which no app code may catch and run on with.
[[noreturn]] void luaGlueRaiseUnhandled(lua_State* L);

// What the apps of a host state hold of the host (descriptors, pool blocks, objects behind
// their userdata): owned by the state's record as well as by the Lua value. The value's
// finalizer or an explicit close releases a handle and the record forgets it; whatever is left
// when the state has closed is released then (Lua frees the objects that finalizers make
// during lua_close without finalizing them). Only states the host opened a record for own.
using LuaGlueRelease = void (*)(void* handle);
// Opens L's record (a new host state).
void luaGlueOwnerOpen(lua_State* L);
// L's state closes: from now on luaGlueRefuseClosing raises and no handle is taken.
void luaGlueOwnerClosing(lua_State* L);
// After lua_close(L) (L only names the record): releases what the record still holds and
// closes it; the count released.
size_t luaGlueOwnerClose(lua_State* L);
// Raises a Lua error while L's state closes: every constructor asks before it takes anything.
void luaGlueRefuseClosing(lua_State* L);
// L's record takes the handle, to be released with `release`.
void luaGlueOwn(lua_State* L, void* handle, LuaGlueRelease release);
// The handle was released by its owner: the record forgets it.
void luaGlueDisown(void* handle, LuaGlueRelease release);
// Releases the handle now and forgets it.
void luaGlueReleaseOwned(void* handle, LuaGlueRelease release);
// Handles all records hold.
size_t luaGlueOwnedCount();

// The socket library's descriptors (usocket_bounded.c), owned by the state under the budget:
// socket() and accept() refuse (EPERM) while it closes; close() gives the descriptor back.
int luaGlueSocketOpen(int domain, int type, int protocol);
struct sockaddr;
int luaGlueSocketAccept(int fd, struct sockaddr* address, unsigned* length);
int luaGlueSocketClose(int fd);
