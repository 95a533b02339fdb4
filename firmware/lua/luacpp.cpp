// The Lua application host: one state in the SDRAM pool, the apps of "./Apps", the shared
// instruction budget and the recovery points that keep a Lua error away from the firmware.
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "glue/luaglue.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "hal/hal.h"
#include "ui/form.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/sdram.h"
#include "runtime/settingshooks.h"
#include "runtime/vector.h"

lua_State* Lua::L = nullptr;
uint8_t Lua::luaState = 0;
uint8_t Lua::luaAppsInitialized = 0;
Vector<Lua::AppData> Lua::luaScriptData(Lua::kMaxApps);
Vector<short> Lua::luaCurrentScript;
int32_t Lua::instructionsPercent = 0;
uint8_t Lua::GCDebugAllowed = 0;
std::atomic<uint8_t> LuaReloadRequest{0};

namespace {

uint32_t lastGcReported = 0;

// The state's memory: growth stops short of the firmware's reserve (Lua then raises its
// memory error in the app); shrinking never fails.
void* luaPoolAlloc(void*, void* ptr, size_t osize, size_t nsize) {
  if (nsize == 0) {
    sdram_free(ptr);
    return nullptr;
  }
  const size_t old = ptr ? osize : 0;
  if (nsize > old && !luaPoolHasRoom(nsize - old)) return nullptr;
  return sdram_realloc(ptr, nsize);
}

}  // namespace

bool luaPoolHasRoom(size_t bytes) {
  const size_t used = get_used_size(sdram_heap);
  return used <= kSdramSize && kSdramSize - used >= kLuaPoolReserve && kSdramSize - used - kLuaPoolReserve >= bytes;
}

namespace {

int luaPanicHandler(lua_State* L) {
  const char* message = lua_tostring(L, -1);
  luaWriteError("LUA: error in call(%s)\n", message ? message : "?");
  luaWriteError("%s", "Lua disabled!\n");
  Lua::luaState = Lua::kDisabled;
  throw LuaRecovery{};
}

// Units of C work of the string and table libraries worth one VM instruction: generous, so
// that only runaway work is stopped (a whole budget of it takes a few milliseconds).
constexpr size_t kWorkPerInstruction = 256;
constexpr size_t kWorkPerCount = size_t(Lua::kHookInstructions) * kWorkPerInstruction;

// Set while the host runs app code of its own accord (an error object's __tostring): the
// budget bounds it even where apps may run on.
bool hostBound = false;

bool overBudget() { return Lua::instructionsPercent >= Lua::kBudgetLimit && (hostBound || Lua::killAllowed()); }

// The stop: an error naming why, raised past xpcall's message handler, so that no app code
// runs on the way out of a stopped call.
// Set while the stop's text is made: that work is the host's, never charged.
bool makingStop = false;

[[noreturn]] void stopApp(lua_State* L, const char* why) {
  struct Making {
    Making() { makingStop = true; }
    ~Making() { makingStop = false; }
  };
  {
    Making making;
    lua_checkstack(L, 2);
    luaL_where(L, 1);
    lua_pushstring(L, why);
    lua_concat(L, 2);
  }
  luaGlueRaiseUnhandled(L);
}

constexpr const char* kStopInstructions = "script killed: its instruction budget is spent";
constexpr const char* kStopWork = "script killed: its string or table work is over the instruction budget";
constexpr const char* kStopWaits = "script killed: its waits are over the instruction budget";

// Set from a stop until the next check finds the budget no longer spent (a new call).
bool stopping = false;
// The stop's text when waits or owed work spent the budget, for the next check to stop the
// app with; null when instructions did.
const char* spentBy = nullptr;

// Seconds of waiting (sockets, sleep) worth one count: a whole budget is 10 ms.
constexpr double kWaitPerCount = 0.0001;

// Called by the interpreter every kHookInstructions instructions (luaGlueBudget). Once the
// budget is spent the running app is stopped, and stopped again on every instruction until
// its call has unwound: a pcall that catches the stop cannot carry on.
int luaBudgetHook(lua_State* L) {
  if (stopping && !overBudget()) {
    // Left from a stop in an earlier call: back to the normal count.
    stopping = false;
    return Lua::kHookInstructions;
  }
  if (Lua::instructionsPercent < Lua::kBudgetLimit + 1) ++Lua::instructionsPercent;
  if (!overBudget()) {
    if (Lua::instructionsPercent < Lua::kBudgetLimit) spentBy = nullptr;  // left from a budget before
    return Lua::kHookInstructions;
  }
  stopping = true;
  const char* why = spentBy ? spentBy : kStopInstructions;
  spentBy = nullptr;
  stopApp(L, why);
}

// Adds counts of the budget, at most up to one past its end; true when they spent it.
bool charge(size_t counts) {
  const bool before = Lua::instructionsPercent >= Lua::kBudgetLimit;
  const int32_t room = Lua::kBudgetLimit + 1 - Lua::instructionsPercent;
  if (room > 0) Lua::instructionsPercent += counts < size_t(room) ? int32_t(counts) : room;
  return !before && Lua::instructionsPercent >= Lua::kBudgetLimit;
}

}  // namespace

double luaBudgetWaitRoom() {
  const int32_t left = Lua::kBudgetLimit - Lua::instructionsPercent;
  return left > 0 ? double(left) * kWaitPerCount : 0;
}

void luaBudgetWaited(double seconds) {
  if (!(seconds > 0)) return;
  const double counts = floor(seconds / kWaitPerCount + 0.5);  // a wait of the whole room spends it
  if (charge(counts < double(Lua::kBudgetLimit + 1) ? size_t(counts) : size_t(Lua::kBudgetLimit + 1)))
    spentBy = kStopWaits;
}

size_t luaBudgetWork(lua_State* L, size_t units) {
  if (makingStop) return kWorkPerCount;
  if (!overBudget()) charge(1 + units / kWorkPerCount);
  if (overBudget()) {
    spentBy = nullptr;
    stopApp(L, kStopWork);
  }
  return kWorkPerCount;
}

bool luaBudgetOwe(size_t units) {
  static size_t owed = 0;  // units short of a count
  const size_t whole = kWorkPerCount * size_t(Lua::kBudgetLimit + 1);  // more spends no more
  owed += units < whole ? units : whole;
  const size_t counts = owed / kWorkPerCount;
  owed %= kWorkPerCount;
  if (counts > 0 && charge(counts)) spentBy = kStopWork;
  return overBudget();
}

namespace {

// Cuts by bytes, as the firmware's fixed fields are cut.
void copyCut(char* dst, size_t size, const char* src) {
  size_t n = strlen(src);
  if (n > size - 1) n = size - 1;
  memcpy(dst, src, n);
  dst[n] = 0;
}

// Reports "Error in <stem>: <text>" on the error output.
void reportAppError(const char* stem, const char* text) {
  luaWriteError("Error in %s: ", stem);
  luaWriteError("%s\n", text ? text : "");
}

int errorToText(lua_State* L) {
  luaL_tolstring(L, 1, nullptr);
  return 1;
}

// The text of the error object on top of the stack, which it replaces: a string or number as
// it is; another value through its __tostring, run on what is left of the call's budget;
// Lua's own description of the object when it has none, or that fails or runs out.
const char* errorText(lua_State* L) {
  const int type = lua_type(L, -1);
  if (type == LUA_TSTRING || type == LUA_TNUMBER) return lua_tostring(L, -1);
  if (luaL_getmetafield(L, -1, "__tostring") != LUA_TNIL) {
    lua_pop(L, 1);
    const int32_t counter = Lua::instructionsPercent;
    lua_pushcfunction(L, errorToText);
    lua_pushvalue(L, -2);
    hostBound = true;
    const int rc = lua_pcall(L, 1, 1, 0);
    hostBound = false;
    const bool spent = Lua::instructionsPercent >= Lua::kBudgetLimit;
    Lua::instructionsPercent = counter;
    if (rc == LUA_OK && !spent && lua_type(L, -1) == LUA_TSTRING) {
      lua_remove(L, -2);
      return lua_tostring(L, -1);
    }
    lua_pop(L, 1);
  }
  lua_pushfstring(L, "(error object is a %s value)", luaL_typename(L, -1));
  lua_remove(L, -2);
  return lua_tostring(L, -1);
}

// Reports a call or file load that ended in an error (its error object on top of the stack,
// left there as text): "Script killed" once the budget has run out, the error text
// otherwise. True for the budget.
bool reportStop(const char* stem) {
  if (Lua::instructionsPercent >= Lua::kBudgetLimit) {
    luaWriteError("Error in %s: Script killed\n", stem);
    return true;
  }
  reportAppError(stem, errorText(Lua::L));
  return false;
}

void releaseRef(int32_t& ref) {
  if (ref != Lua::kNoRef) {
    luaL_unref(Lua::L, LUA_REGISTRYINDEX, ref);
    ref = Lua::kNoRef;
  }
}

// The collector's work (bytes it traverses) a collection of the host may do: a budget's worth
// of the libraries' work, a few milliseconds. Apps' garbage of a normal size is collected
// whole within it; a heap that takes more is collected over the next collections.
constexpr size_t kCollectAllowance = kWorkPerCount * size_t(Lua::kBudgetLimit);
// Where the host's collection stands (luaGlueCollect): 0 when none is under way.
int collectStage = 0;

int collectNow(lua_State* L) {
  luaGlueCollect(L, kCollectAllowance, &collectStage);
  return 0;
}

// A full collection, as far as its allowance of work goes. The finalizers it runs are app
// code: they get a budget of their own, and one that fails or is stopped ends only the
// collection.
void collectGarbage() {
  lua_State* L = Lua::L;
  const int32_t saved = Lua::instructionsPercent;
  Lua::instructionsPercent = 0;
  lua_pushcfunction(L, collectNow);
  if (lua_pcall(L, 0, 0, 0) != LUA_OK) {
    const char* text = lua_tostring(L, -1);
    luaWriteError("Error in finalizer: %s\n", text ? text : "");
    lua_pop(L, 1);
  }
  Lua::instructionsPercent = saved;
}

bool holdsRefs(const Lua::AppData& app) {
  for (int32_t ref : app.functions)
    if (ref != Lua::kNoRef) return true;
  for (const Lua::AppForm& form : app.forms)
    for (int32_t ref : form.callbacks)
      if (ref != Lua::kNoRef) return true;
  for (const Lua::AppTelemetry& window : app.telemetry)
    if (window.print != Lua::kNoRef) return true;
  return false;
}

// Takes the text fields of the returned table; false (with a message) when one is no text.
bool takeTextField(lua_State* L, const char* key, Lua::AppData& app) {
  char* dst = nullptr;
  size_t size = 0;
  if (strcmp(key, "name") == 0) {
    dst = app.name;
    size = sizeof app.name;
  } else if (strcmp(key, "author") == 0) {
    dst = app.author;
    size = sizeof app.author;
  } else if (strcmp(key, "version") == 0) {
    dst = app.version;
    size = sizeof app.version;
  } else {
    return true;
  }
  const int type = lua_type(L, -1);
  if (type != LUA_TSTRING && type != LUA_TNUMBER) {
    char text[64];
    snprintf(text, sizeof text, "\"%s\" is not a text", key);
    reportAppError(app.stem, text);
    return false;
  }
  lua_pushvalue(L, -1);  // converting a copy keeps the traversal's key intact
  copyCut(dst, size, lua_tostring(L, -1));
  lua_pop(L, 1);
  return true;
}

// Calls an entry point of the app with an integer, protected. A failure is reported and
// marks the app killed (the budget ran out) or failed; false then.
bool callAppEntry(Lua::AppData& app, int function, int value) {
  lua_State* L = Lua::L;
  lua_rawgeti(L, LUA_REGISTRYINDEX, app.functions[function]);
  lua_pushinteger(L, value);
  if (lua_pcall(L, 1, 0, 0) == LUA_OK) return true;
  luaReportCallFailure(app);
  return false;
}

}  // namespace

void luaReportCallFailure(Lua::AppData& app) {
  lua_State* L = Lua::L;
  app.status = reportStop(app.stem) ? Lua::KILLED : Lua::FAILED;
  lua_pop(L, 1);
}

void luaReportAppError(Lua::AppData& app, const char* text) {
  reportAppError(app.stem, text);
  app.status = Lua::FAILED;
}

void Lua::AppForm::clear() {
  index = 0;
  menu = 0;
  for (int32_t& ref : callbacks) ref = kNoRef;
  title[0] = 0;
}

void Lua::AppTelemetry::clear() {
  index = 0;
  size = 0;
  print = kNoRef;
  label[0] = 0;
}

Lua::AppData::AppData() {
  memset(this, 0, sizeof *this);
  for (int32_t& ref : functions) ref = kNoRef;
  persistent = kNoRef;
  for (AppForm& form : forms) form.clear();
  for (AppTelemetry& window : telemetry) window.clear();
}

bool Lua::isActive() { return L != nullptr; }

bool Lua::killAllowed() { return config.luaLimit != 0 && config.debug == 0; }

uint32_t Lua::appIdOf(const char* fileName) {
  return getCrc16Init(fileName, unsigned(strlen(fileName)), 0);
}

void Lua::init() {
  close();
  if (luaState == kDisabled) return;
  luaConsoleInstall();
  L = lua_newstate(luaPoolAlloc, nullptr);
  if (!L) return;
  luaGlueOwnerOpen(L);
  installHooks();
  lua_atpanic(L, luaPanicHandler);
  luaRecoveryPoint([] {
    luaOpenLibrarySet(L);
    stopping = false;
    spentBy = nullptr;
    collectStage = 0;
    luaGlueBudget(L, luaBudgetHook, kHookInstructions);
  });
}

namespace {
// The longest a close waits for the name lookups the apps left running (each ends within a
// few seconds, asking every name server once; at most four run).
constexpr double kLookupsEndSeconds = 2;
}  // namespace

void Lua::close() {
  if (!L) return;
  // Open app forms close at their next chance; the form table is unbound.
  luaCloseAppForms();
  disableForm();
  runStep(DESTROY, 0);
  // What the apps hold and lua_close frees without a finalizer goes back after it.
  lua_State* closing = L;
  luaGlueOwnerClosing(closing);
  luaRecoveryPoint([] { lua_close(L); });
  luaGlueBudget(nullptr, nullptr, 0);
  L = nullptr;
  luaGlueOwnerClose(closing);
  luaGlueLookupsEnd(kLookupsEndSeconds);
  serialReset();
  resetRegistrations();
  clearVector(luaScriptData);
  clearVector(luaCurrentScript);
  luaAppsInitialized = 0;
  instructionsPercent = 0;
  lastGcReported = 0;
}

Lua::AppData* Lua::getAppById(uint32_t appId) {
  if (luaScriptData.count == 0) return nullptr;
  if (!(luaScriptData.flags & VF_SORTED)) luaScriptData.sort();
  int lo = 0;
  int hi = luaScriptData.count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const uint32_t id = luaScriptData.data[mid].appId;
    if (id == appId) return &luaScriptData.data[mid];
    if (id < appId)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return nullptr;
}

Lua::AppData* Lua::getCurrentApp() {
  if (luaCurrentScript.count == 0) return nullptr;
  const short p = luaCurrentScript.data[luaCurrentScript.count - 1];
  if (p < 0 || p >= luaScriptData.count) return nullptr;
  return &luaScriptData.data[p];
}

int Lua::load(const char* path, AppData& app) {
  app.status = RUNNING;
  app.name[0] = app.author[0] = app.version[0] = 0;
  app.peakCpu = 0;
  const char* slash = strrchr(path, '/');
  const char* base = slash ? slash + 1 : path;
  const char* dot = strrchr(base, '.');
  size_t stemLength = dot ? size_t(dot - base) : strlen(base);
  if (stemLength > sizeof app.stem - 1) stemLength = sizeof app.stem - 1;
  memcpy(app.stem, base, stemLength);
  app.stem[stemLength] = 0;
  for (int32_t& ref : app.functions) ref = kNoRef;
  app.persistent = kNoRef;
  for (AppForm& form : app.forms) form.clear();
  for (AppTelemetry& window : app.telemetry) window.clear();
  if (luaState == kDisabled || !L) return 3;

  const int32_t saved = instructionsPercent;
  instructionsPercent = 0;
  luaRecoveryPoint([&] {
    const int top = lua_gettop(L);
    int rc = luaL_loadfilex(L, path, "t");  // compiled app files are refused
    if (rc == LUA_OK) rc = lua_pcall(L, 0, 1, 0);
    if (rc != LUA_OK || !lua_istable(L, -1)) {
      if (rc != LUA_OK)
        reportStop(app.stem);
      else
        reportAppError(app.stem, lua_tostring(L, -1));
      app.status = FAILED;
      lua_settop(L, top);
      return;
    }
    lua_pushnil(L);
    while (lua_next(L, -2)) {
      if (lua_type(L, -2) == LUA_TSTRING) {
        const char* key = lua_tostring(L, -2);
        int slot = -1;
        if (strcmp(key, "init") == 0) slot = INIT;
        if (strcmp(key, "loop") == 0) slot = LOOP;
        if (strcmp(key, "destroy") == 0) slot = DESTROY;
        if (slot >= 0) {
          lua_pushvalue(L, -1);
          releaseRef(app.functions[slot]);
          app.functions[slot] = luaL_ref(L, LUA_REGISTRYINDEX);
        } else if (!takeTextField(L, key, app)) {
          app.status = FAILED;
        }
      }
      lua_pop(L, 1);
    }
    lua_settop(L, top);
  });
  if (luaState == kDisabled) return 3;
  instructionsPercent = saved;
  if (app.status != RUNNING) {
    freeApp(app);
    return app.status;
  }
  return 0;
}

int Lua::loadFileAppend(const char* path, uint32_t appId) {
  if (!L) init();
  if (luaScriptData.count >= kMaxApps) return 1;
  AppData app;
  app.appId = appId;
  if (luaState == kDisabled || load(path, app) != 0) return 5;
  luaState = 1;
  luaScriptData.append(app);
  luaScriptData.flags &= uint8_t(~VF_SORTED);
  return 0;
}

int Lua::loadSingleFile(const char* path, uint32_t* appId, uint8_t flags) {
  *appId = 0;
  const char* slash = strrchr(path, '/');
  if (!slash) return 5;
  const uint32_t id = appIdOf(slash + 1);
  if (getAppById(id)) {
    *appId = id;
    return 0;
  }
  *appId = id;
  if (!(flags & 1)) return 0;
  const int rc = loadFileAppend(path, id);
  luaScriptData.sort();
  if (rc != 0) return rc;
  if ((flags & 2) && runLuaCb(id, INIT, 1) != 0) return 5;
  return 0;
}

int Lua::loadApps(Vector<LuaAppCfg>& apps, bool keepParameters) {
  if (L && keepParameters) backupAppParams(apps);
  init();
  int result = 0;
  DIR* dir = nullptr;
  if (openDir("./Apps", &dir) != 0) {
    result = createDir("./Apps");
  } else {
    FileFolder entry;
    while (apps.count > 0 && readDir("./Apps", &dir, &entry, 0) == 0) {
      const char* name = entry.name.data;
      if (!name || !name[0]) break;
      if (name[0] == '.' || (entry.attributes & kAttrDirectory)) continue;
      char ext[8];
      copyCut(ext, sizeof ext, getExt(name));
      _strupr(ext);
      if (strcmp(ext, "LUA") != 0 && strcmp(ext, "LC") != 0 && strcmp(ext, "LC2") != 0) continue;
      const uint32_t id = appIdOf(name);
      if (getAppById(id)) continue;
      LuaAppCfg* cfg = nullptr;
      for (unsigned i = 0; i < apps.count; ++i)
        if (apps.data[i].appId == id) {
          cfg = &apps.data[i];
          break;
        }
      if (!cfg) continue;
      char path[300];
      snprintf(path, sizeof path, "./Apps/%s", name);
      const int rc = loadFileAppend(path, id);
      if (rc != 0) {
        result = rc;  // its saved values stay in the list
        continue;
      }
      AppData* app = &luaScriptData.data[luaScriptData.count - 1];
      app->persistent = dynamicToLuaTable(cfg->params);
      // The app's table holds its values from now on.
      if (app->persistent != kNoRef) cfg->clearParams();
      printf("Loaded app: %s, Ver. %s\n", path, app->version);
      fflush(stdout);
    }
    closeDir(&dir);
  }
  for (unsigned i = 0; i < apps.count; ++i) {
    if (luaScriptData.count < kMaxApps && !getAppById(apps.data[i].appId)) {
      AppData placeholder;
      placeholder.status = PLACEHOLDER;
      placeholder.appId = apps.data[i].appId;
      luaScriptData.append(placeholder);
      luaScriptData.flags &= uint8_t(~VF_SORTED);
    }
  }
  luaScriptData.sort();
  return result;
}

int Lua::runStep(AppFunctions function, int value) {
  if (!L) return 3;
  if (function != INIT && !luaAppsInitialized) return 0;
  LuaZetaBusTick();
  checkExternalLink();
  if (function != DESTROY) serialTimerTick();
  luaRecoveryPoint([&] {
    const int32_t saved = instructionsPercent;
    instructionsPercent = 0;
    const uint16_t depth = luaCurrentScript.count;
    luaCurrentScript.append(0);
    if (luaCurrentScript.count == depth + 1) {
      short& p = luaCurrentScript.data[depth];
      for (; p < luaScriptData.count; ++p) {
        AppData& app = luaScriptData.data[p];
        const bool failedBefore = app.status != RUNNING;
        if (!failedBefore && app.functions[function] != kNoRef) {
          // The apps after a killed one get a budget of their own.
          if (!callAppEntry(app, function, value) && app.status == KILLED) instructionsPercent = 0;
        }
        if (app.status != RUNNING) {
          if (!failedBefore || holdsRefs(app)) freeApp(app);
        } else if (instructionsPercent > app.peakCpu) {
          app.peakCpu = uint8_t(instructionsPercent);
        }
      }
      truncateTo(luaCurrentScript, depth);
    }
    instructionsPercent = saved;
  });
  if (luaState == kDisabled) return 3;
  // Without an app loaded the step ran no app code: a collection would find nothing new.
  if (luaScriptData.count > 0) doGC();
  luaAppsInitialized = 1;
  return 0;
}

int Lua::runLuaCb(uint32_t appId, AppFunctions function, int value) {
  AppData* found = getAppById(appId);
  if (!L || !found || found->status != RUNNING || found->functions[function] == kNoRef) return 3;
  const short position = short(found - luaScriptData.data);
  int rc = 0;
  luaRecoveryPoint([&] {
    const int32_t saved = instructionsPercent;
    instructionsPercent = 0;
    const uint16_t depth = luaCurrentScript.count;
    luaCurrentScript.append(position);
    if (luaCurrentScript.count != depth + 1) {
      rc = 3;
      return;
    }
    AppData& app = luaScriptData.data[position];
    if (!callAppEntry(app, function, value)) rc = 5;
    truncateTo(luaCurrentScript, depth);
    if (app.status != RUNNING) freeApp(app);
    instructionsPercent = saved;
  });
  if (luaState == kDisabled) return 3;
  doGC();
  return rc;
}

void Lua::freeApp(AppData& app) {
  if (!L) return;
  luaRecoveryPoint([&] {
    for (int32_t& ref : app.functions) releaseRef(ref);
    for (AppForm& form : app.forms)
      for (int32_t& ref : form.callbacks) releaseRef(ref);
    for (AppTelemetry& window : app.telemetry) releaseRef(window.print);
    collectGarbage();
  });
}

void Lua::doGC() {
  if (!L) return;
  luaRecoveryPoint([] {
    collectGarbage();
    if (GCDebugAllowed) {
      const uint32_t used = uint32_t(lua_gc(L, LUA_GCCOUNT, 0)) * 1024u + uint32_t(lua_gc(L, LUA_GCCOUNTB, 0));
      if (used != lastGcReported) {
        lastGcReported = used;
        char text[48];
        snprintf(text, sizeof text, "GC Use: %dB\n", int(used));
        fputs(text, stdout);
        fflush(stdout);
        txLogAppend(text);
      }
    }
  });
}

void Lua::checkReloadRequest(Vector<LuaAppCfg>& apps) {
  if (!LuaReloadRequest.exchange(0)) return;
  if (!isActive()) return;
  Form::disableLuaBackup();
  Form::enableLuaLoad(0);
}

void Lua::resetForTests() {
  close();
  luaState = 0;
  GCDebugAllowed = 0;
  LuaReloadRequest = 0;
  clearTextLines();
  luaConsoleForget();
  resetSystemState();
}

namespace {
// A model newly made the active one: the running applications start again.
void restartApps() {
  if (Lua::isActive()) Lua::init();
}
const bool appsRestartHooked = (SettingsHooks::appsRestarted = restartApps, true);
}  // namespace
