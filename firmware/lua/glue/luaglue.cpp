#include "luaglue_interp.h"

#include <errno.h>
#include <limits.h>
#include <stdint.h>

#include "lauxlib.h"
#include "ldo.h"
#include "lobject.h"
#include "lstate.h"
#include "lundump.h"

#undef fopen
#undef freopen

namespace {
LuaGlueHooks glueHooks{nullptr, nullptr, nullptr, nullptr};
}  // namespace

size_t luaGlueWorkLeft = SIZE_MAX;

void luaGlueInstall(const LuaGlueHooks& hooks) {
  glueHooks = hooks;
  luaGlueWorkLeft = hooks.work ? 0 : SIZE_MAX;
}

void luaGlueWorkCharge(lua_State* L, size_t units) {
  if (!glueHooks.work) {
    luaGlueWorkLeft = SIZE_MAX;
    return;
  }
  // Nothing is granted while the hook runs: when it raises, the next report comes at once.
  luaGlueWorkLeft = 0;
  luaGlueWorkLeft = glueHooks.work(L, units);
}

namespace {
// The budget's check (luaGlueBudget): the state it counts for, the host's function and the
// instructions between two checks.
const global_State* budgetState = nullptr;
int (*budgetSpent)(lua_State*) = nullptr;
int budgetInterval = INT_MAX;
}  // namespace

int luaGlueSteps = INT_MAX;

void luaGlueBudget(lua_State* L, int (*spent)(lua_State* L), int interval) {
  budgetState = L && spent ? G(L) : nullptr;
  budgetSpent = spent;
  budgetInterval = budgetState && interval > 0 ? interval : INT_MAX;
  luaGlueSteps = budgetInterval;
}

// Called by the virtual machine before the instruction at which luaGlueSteps ran out, as Lua
// calls a count hook: the frame's registers lie below the top and the host gets stack room.
void luaGlueStepsSpent(lua_State* L) {
  if (G(L) != budgetState) {  // another state, which no budget bounds
    luaGlueSteps = budgetInterval;
    return;
  }
  // Should the host raise (the budget's stop), the next instruction checks again.
  luaGlueSteps = 1;
  CallInfo* ci = L->ci;
  const ptrdiff_t top = savestack(L, L->top);
  const ptrdiff_t ciTop = savestack(L, ci->top);
  luaD_checkstack(L, LUA_MINSTACK);
  ci->top = L->top + LUA_MINSTACK;
  const int next = budgetSpent(L);
  ci->top = restorestack(L, ciTop);
  L->top = restorestack(L, top);
  luaGlueSteps = next > 0 ? next : 1;
}

namespace {
// Set while the host loads one of its own compiled chunks.
thread_local bool trustedLoad = false;
}  // namespace

// The chunk loader's reading of a binary chunk (ldo_binary.c): refused unless it is the host's.
LClosure* luaGlueUndump(lua_State* L, ZIO* Z, const char* name, const char* mode) {
  if (!trustedLoad) {
    luaO_pushfstring(L, "attempt to load a binary chunk (mode is '%s')", mode ? mode : "bt");
    luaD_throw(L, LUA_ERRSYNTAX);
  }
  return luaU_undump(L, Z, name);
}

int luaGlueLoadTrusted(lua_State* L, const unsigned char* chunk, size_t size, const char* name) {
  trustedLoad = true;
  const int rc = luaL_loadbufferx(L, reinterpret_cast<const char*>(chunk), size, name, "b");
  trustedLoad = false;
  return rc;
}

void luaGlueRaiseUnhandled(lua_State* L) { luaD_throw(L, LUA_ERRRUN); }

void(lua_writestring)(const char* text, size_t length) {
  if (glueHooks.write) {
    glueHooks.write(text);
    return;
  }
  fwrite(text, 1, length, stdout);
}

void(lua_writeline)(void) {
  if (glueHooks.write) {
    glueHooks.write("\n");
    return;
  }
  fputc('\n', stdout);
  fflush(stdout);
}

void(lua_writestringerror)(const char* format, const char* argument) {
  if (glueHooks.writeError) {
    glueHooks.writeError(format, argument);
    return;
  }
  fprintf(stderr, format, argument);
  fflush(stderr);
}

FILE* korvanLuaFopen(const char* path, const char* mode) {
  if (!glueHooks.mapPath) return fopen(path, mode);
  char mapped[1024];
  if (!path || !glueHooks.mapPath(path, mapped, sizeof mapped)) {
    errno = ENOENT;
    return nullptr;
  }
  return fopen(mapped, mode);
}

FILE* korvanLuaFreopen(const char* path, const char* mode, FILE* stream) {
  if (!glueHooks.mapPath || !path) return freopen(path, mode, stream);
  char mapped[1024];
  if (!glueHooks.mapPath(path, mapped, sizeof mapped)) {
    fclose(stream);
    errno = ENOENT;
    return nullptr;
  }
  return freopen(mapped, mode, stream);
}
