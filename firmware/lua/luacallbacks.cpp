// What the firmware keeps of the apps' registrations (forms, telemetry windows, log
// variables) and the calls back into the apps that they lead to.
#include <stdarg.h>
#include <string.h>

#include "lauxlib.h"
#include "lua.h"
#include "lua/lua.h"
#include "lua/luahost.h"
#include "model/records.h"
#include "model/vectorops.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/txhelpers.h"
#include "telemetry/picklist.h"
#include "telemetry/telemetry.h"

// A variable's position is its identity: entry i is passed to its app as i + 1 and logged as i +
// 51, so moving entries during a log would mix up the columns.
Vector<Lua::AppLogVar> Lua::luaLoggedData(Lua::kMaxLogVars);
Lua::AppForm Lua::immediateForm = {0, 0, {Lua::kNoRef, Lua::kNoRef, Lua::kNoRef, Lua::kNoRef}, {0}};
uint32_t Lua::immediateAppID = 0;
// Null except while cbCall runs a callback with a drawing area; cbCall puts the previous value
// back afterwards.
DisplayAdapter* Lua::lcd = nullptr;

namespace {

constexpr uint16_t kLogIdA = 12345;
constexpr uint16_t kLogIdB = 57890;
constexpr int kLogNumberBase = 50;
constexpr int kLogValuesPerLine = 5;

// The subtraction is valid only for a pointer into luaScriptData's own storage, such as an entry
// found there; a copy of an AppData would give a meaningless position.
int cbPositionOf(const Lua::AppData* app) { return app ? int(app - Lua::luaScriptData.data) : -1; }

// Runs one callback of the app at `position` as an entry point runs: the lcd table drawing
// into `area`, a fresh budget counter, the app on the current-app stack. `push` pushes the
// arguments and gives their count; after a successful call `results` takes the nresults
// values on the stack (it may mark the app failed). A failed app is released.
template <class Push, class Results>
int cbCall(int position, int32_t ref, DisplayAdapter* area, int nresults, Push push, Results results) {
  // Saved so that a call made from within another callback gives the outer one its drawing target
  // and budget count back unchanged.
  DisplayAdapter* savedLcd = Lua::lcd;
  const int32_t savedCounter = Lua::instructionsPercent;
  const uint16_t depth = Lua::luaCurrentScript.count;
  Lua::lcd = area;
  luaRecoveryPoint([&] {
    Lua::instructionsPercent = 0;
    Lua::luaCurrentScript.append(short(position));
    // A full stack refuses the append and leaves count as it was. The callback is then skipped,
    // and the caller still gets 0.
    if (Lua::luaCurrentScript.count != depth + 1) return;
    Lua::AppData& app = Lua::luaScriptData.data[position];
    if (app.status != Lua::RUNNING) {
      Lua::freeApp(app);
      return;
    }
    if (ref == Lua::kNoRef) return;
    lua_State* L = Lua::L;
    // Taken before anything is pushed, so the lua_settop below drops the results or the error
    // value alike, and `results` need not pop what it reads.
    const int top = lua_gettop(L);
    lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
    const int n = push(L);
    if (lua_pcall(L, n, nresults, 0) == LUA_OK) {
      results(L, app);
    } else {
      luaReportCallFailure(app);
    }
    lua_settop(L, top);
    // Checked after `results` as well as after the call, because either can end the app's running
    // state. The peak is raised only for an app that is still running.
    if (app.status != Lua::RUNNING)
      Lua::freeApp(app);
    else if (Lua::instructionsPercent > app.peakCpu)
      app.peakCpu = uint8_t(Lua::instructionsPercent);
  });
  // Placed after the recovery point rather than inside it, so a body that stopped early still gets
  // its stack entry removed and the saved values restored.
  truncateTo(Lua::luaCurrentScript, depth);
  Lua::instructionsPercent = savedCounter;
  Lua::lcd = savedLcd;
  // An app that failed still gives 0; 3 means the whole runtime is disabled.
  return Lua::luaState == Lua::kDisabled ? 3 : 0;
}

void cbNoResults(lua_State*, Lua::AppData&) {}

// The log writer's hooks.
int cbLogHeader(String& line, FILE** file) { return Lua::runSaveLogfileHeader(line, file); }
int cbLogValues(String& line, FILE** file, uint32_t time) { return Lua::runSaveLogfile(line, file, time); }

void cbPickValues(Vector<String*>& labels, Vector<TimerTelemList>& choices) {
  Lua::appendLuaTelemetry(labels, choices);
}

// The item carries the app id in `id` and the window's index in `param`, as appendLuaTelemetry
// stored them; -1 tells that the app or its window is gone.
int cbPickSize(const TimerTelemList& item) {
  const Lua::AppTelemetry* window = Lua::getTelemetry(uint32_t(item.id), item.param);
  return window ? window->size : -1;
}

// A text of at most size - 1 bytes in ASCII ("?" for what has no ASCII form).
void cbAsciiField(String& line, const char* text, const char* whenEmpty) {
  if (!text[0]) {
    line.append(whenEmpty);
    return;
  }
  String source(text);
  String ascii;
  String::toAscii(source, &ascii);
  line.append(ascii);
}

}  // namespace

// The limit of size - 1 bytes leaves room for the terminator, and a null source counts as empty
// text.
void luaCopyCut(char* dst, size_t size, const char* src) { copyUtf8Cut(dst, int(size), src ? src : "", int(size) - 1); }

void Lua::installHooks() {
  telemetrylog::AppRows rows;
  rows.header = cbLogHeader;
  rows.values = cbLogValues;
  telemetrylog::setAppRows(rows);
  picklist::setLuaValues(cbPickValues);
  picklist::setLuaValueSize(cbPickSize);
}

void Lua::resetRegistrations() {
  // Dropping the count forgets the variables without releasing their registry references.
  luaLoggedData.count = 0;
  immediateForm.clear();
  immediateAppID = 0;
  lcd = nullptr;
}

// Each format letter takes its arguments in order: "is" with 5 and "ab" pushes two values and
// calls with two. Returns 1 for an unknown app, 3 without a usable runtime and 0 otherwise, even
// if the app failed in the call.
int Lua::runLuaCb(uint32_t appId, int reference, const char* format, ...) {
  AppData* app = getAppById(appId);
  if (!app) return 1;
  if (!L) return 3;
  va_list args;
  va_start(args, format);
  const int rc = cbCall(cbPositionOf(app), reference, nullptr, 0,
                        [&](lua_State* S) {
                          // With a null format the single variadic argument is a function that
                          // pushes the arguments itself and returns how many it pushed.
                          if (!format) {
                            typedef int (*Pusher)(lua_State*);
                            Pusher pusher = va_arg(args, Pusher);
                            return pusher ? pusher(S) : 0;
                          }
                          int n = 0;
                          for (const char* f = format; *f; ++f) {
                            switch (*f) {
                              case 'i':
                              case 'd': lua_pushinteger(S, va_arg(args, int)); break;
                              case 'b': lua_pushboolean(S, va_arg(args, int)); break;
                              case 'f': lua_pushnumber(S, lua_Number(va_arg(args, double))); break;
                              case 's': {
                                const char* text = va_arg(args, const char*);
                                lua_pushstring(S, text ? text : "");
                                break;
                              }
                              // Consumes two arguments, pointer and length, so the bytes may
                              // contain zeros; a length of 0 or less pushes an empty string.
                              case 'S': {
                                const char* bytes = va_arg(args, const char*);
                                const int length = va_arg(args, int);
                                lua_pushlstring(S, bytes, length > 0 ? size_t(length) : 0);
                                break;
                              }
                              // Continues the for loop, skipping ++n: an unknown letter consumes
                              // no argument and pushes nothing.
                              default: continue;
                            }
                            ++n;
                          }
                          return n;
                        },
                        cbNoResults);
  va_end(args);
  if (rc == 3) return 3;
  doGC();
  return 0;
}

void Lua::forEachMenuForm(int menuCode, void (*visit)(void*, const AppData&, const AppForm&), void* context) {
  if (menuCode < 1) return;
  // Unused slots hold index 0 and are passed over. The references handed to `visit` point into
  // luaScriptData, so they should not be kept beyond the visit.
  for (unsigned i = 0; i < luaScriptData.count; ++i)
    for (const AppForm& form : luaScriptData.data[i].forms)
      if (form.index != 0 && form.menu == menuCode) visit(context, luaScriptData.data[i], form);
}

Lua::AppForm* Lua::getForm(uint32_t appId, uint8_t index, int* position) {
  AppData* app = getAppById(appId);
  AppForm* form = nullptr;
  // Index 0 means the immediate form, which belongs to one app at a time; 1 and 2 mean the app's
  // own slots, so index 2 looks in forms[1] and matches only if that slot stores 2.
  if (index == 0) {
    if (appId != 0 && appId == immediateAppID && immediateForm.index != 0) form = &immediateForm;
  } else if (app && index <= 2 && app->forms[index - 1].index == index) {
    form = &app->forms[index - 1];
  }
  // The immediate form can be found even when its app is no longer loaded; position is then -1,
  // which cbFormCall treats as missing.
  if (position) *position = form && app ? cbPositionOf(app) : -1;
  return form;
}

namespace {

// A form callback: the registration as getForm finds it, the app present.
template <class Push>
int cbFormCall(uint32_t appId, uint8_t index, int which, DisplayAdapter* area, Push push) {
  int position = -1;
  Lua::AppForm* form = Lua::getForm(appId, index, &position);
  if (!form || position < 0) return 1;
  const int32_t ref = form->callbacks[which];
  // A callback the app did not register counts as success, unlike a missing form, which gives 1.
  if (ref == Lua::kNoRef) return 0;
  if (!Lua::L) return 3;
  const int rc = cbCall(position, ref, area, 0, push, cbNoResults);
  // Drawing calls skip the collection here.
  if (rc == 0 && !area) Lua::doGC();
  return rc;
}

}  // namespace

int Lua::runInitForm(uint32_t appId, uint8_t index, uint8_t page, unsigned value) {
  return cbFormCall(appId, index, FORM_INIT, nullptr, [&](lua_State* S) {
    lua_pushinteger(S, page);
    // Going through int keeps the sign: 0xFFFFFFFF reaches the app as -1.
    lua_pushinteger(S, lua_Integer(int(value)));
    return 2;
  });
}

int Lua::runKeypressed(uint32_t appId, uint8_t index, int key) {
  return cbFormCall(appId, index, FORM_KEY, nullptr, [&](lua_State* S) {
    lua_pushinteger(S, key);
    return 1;
  });
}

int Lua::runCloseForm(uint32_t appId, uint8_t index) {
  return cbFormCall(appId, index, FORM_CLOSE, nullptr, [](lua_State*) { return 0; });
}

int Lua::runPrintForm(uint32_t appId, uint8_t index, DisplayAdapter* area) {
  // Without this check a null area would run the print callback as a non-drawing call, with no lcd
  // target.
  if (!area) return 1;
  int w = 0;
  int h = 0;
  luaAreaSize(area, &w, &h);
  return cbFormCall(appId, index, FORM_PRINT, area, [&](lua_State* S) {
    lua_pushinteger(S, w);
    lua_pushinteger(S, h);
    return 2;
  });
}

Lua::AppTelemetry* Lua::getTelemetry(uint32_t appId, uint8_t index) {
  if (index < 1 || index > 2) return nullptr;
  AppData* app = getAppById(appId);
  if (!app || app->telemetry[index - 1].index != index) return nullptr;
  return &app->telemetry[index - 1];
}

int Lua::runPrintTelemetry(uint32_t appId, uint8_t index, DisplayAdapter* area) {
  AppTelemetry* window = getTelemetry(appId, index);
  if (!window || !area) return 1;
  if (!L) return 3;
  int w = 0;
  int h = 0;
  luaAreaSize(area, &w, &h);
  // getAppById cannot give null here, since getTelemetry has just found the same app.
  return cbCall(cbPositionOf(getAppById(appId)), window->print, area, 0,
                [&](lua_State* S) {
                  lua_pushinteger(S, w);
                  lua_pushinteger(S, h);
                  return 2;
                },
                cbNoResults);
}

void Lua::appendLuaTelemetry(Vector<String*>& names, Vector<TimerTelemList>& items) {
  for (unsigned i = 0; i < luaScriptData.count; ++i) {
    const AppData& app = luaScriptData.data[i];
    for (const AppTelemetry& window : app.telemetry) {
      if (window.index == 0) continue;
      const unsigned before = names.count;
      names.append(new String(window.label));
      if (names.count == before) {
        delete names.data[before];  // never appended: the pointer is not in the vector
        continue;
      }
      const unsigned itemsBefore = items.count;
      items.append(TimerTelemList(DISPLAYED_LUA, int32_t(app.appId), window.index, window.size == 2));
      // The item did not fit, so its label is taken back out; otherwise later labels would stand
      // beside the wrong items.
      if (items.count == itemsBefore) {
        delete names.data[before];
        names.count = uint16_t(before);
      }
    }
  }
}

void Lua::destroyCallback(int reference) {
  // Without a state there is no registry left to release the reference from.
  if (reference == kNoRef || !L) return;
  luaRecoveryPoint([&] { luaL_unref(L, LUA_REGISTRYINDEX, reference); });
}

int Lua::runSaveLogfileHeader(String& line, FILE** file) {
  for (unsigned i = 0; i < luaLoggedData.count; ++i) {
    const AppLogVar& var = luaLoggedData.data[i];
    // Skipped entries leave a gap in the numbers instead of shifting later ones, so header rows
    // match the numbers runSaveLogfile writes.
    if (var.appId == 0 || !getAppById(var.appId)) continue;
    line.clear();
    appendLogRowHeader(line, 0, kLogIdA, kLogIdB);
    line.int2string(int(i) + 1 + kLogNumberBase, 0, 0, '.', false);
    line.append(';');
    cbAsciiField(line, var.name, "");
    line.append(';');
    cbAsciiField(line, var.unit, " ");
    line.append('\n');
    // The first failed write ends the header; runSaveLogfile instead carries on and reports -1 at
    // the end.
    if (writeFile(line.data, line.length, file) != 0) return -1;
  }
  return 0;
}

// Writes up to five values per row, so seven loggable variables give a row of five and a row of
// two. Variable 1 returning 1234 and 2 adds "51;1;2;1234" after the row header.
int Lua::runSaveLogfile(String& line, FILE** file, uint32_t time) {
  if (!L) return 3;
  if (!luaAppsInitialized) return 0;
  line.clear();
  int onLine = 0;
  int failed = 0;
  auto flush = [&] {
    line.append('\n');
    if (writeFile(line.data, line.length, file) != 0) failed = -1;
    line.clear();
    onLine = 0;
  };
  // The state is tested on every pass because a callback can disable the runtime; the values
  // gathered so far are still written below.
  for (unsigned i = 0; i < luaLoggedData.count && luaState != kDisabled; ++i) {
    // Copied, since the callback may change luaLoggedData while it runs. The app is likewise
    // looked up anew for each variable, as an earlier callback may have caused its release.
    const AppLogVar var = luaLoggedData.data[i];
    if (var.appId == 0 || var.callback == kNoRef) continue;
    AppData* app = getAppById(var.appId);
    if (!app) continue;
    const int number = int(i) + 1;
    // Two results are requested, so Lua fills a missing second one with nil: the value is at -2
    // and the decimals at -1.
    cbCall(cbPositionOf(app), var.callback, nullptr, 2,
           [&](lua_State* S) {
             lua_pushinteger(S, number);
             return 1;
           },
           [&](lua_State* S, AppData& caller) {
             // Numeric strings pass this test too and are converted below; any other type leaves
             // the variable out of this record.
             if (!lua_isnumber(S, -2)) return;
             // The count of decimals: nil is 0; anything else must be an integer, or the
             // app fails (the value is not written).
             int isInteger = 1;
             lua_Integer decimals = 0;
             if (!lua_isnil(S, -1)) decimals = lua_tointegerx(S, -1, &isInteger);
             if (!isInteger) {
               luaReportAppError(caller, "number has no integer representation");
               return;
             }
             lua_Integer value = 0;
             if (!lua_isinteger(S, -2)) {
               const lua_Number n = lua_tonumber(S, -2);
               // Only whole numbers in range survive: 12.0 is logged as 12, while 12.5 converts to
               // 12, differs from the original and becomes 0.
               if (!lua_numbertointeger(n, &value) || lua_Number(value) != n) value = 0;
             } else {
               value = lua_tointeger(S, -2);
             }
             if (onLine == 0) {
               appendLogRowHeader(line, time, kLogIdA, kLogIdB);
             } else {
               line.append(';');
             }
             line.int2string(number + kLogNumberBase, 0, 0, '.', false);
             line.append(";1;");
             line.int2string(int(decimals), 0, 0, '.', false);
             line.append(';');
             // Written as unsigned 32 bits, so -1 appears as 4294967295.
             line.uint2string(uint32_t(value), 0, 0, '.', false);
             if (++onLine == kLogValuesPerLine) flush();
           });
  }
  if (onLine > 0) flush();
  // A disabled runtime takes precedence over a failed write, so 3 can hide a -1.
  if (luaState == kDisabled) return 3;
  doGC();
  return failed;
}
