// The Lua application runtime: the host that loads the applications from "./Apps" into one Lua
// state and runs them on the firmware thread. The model's list of configured applications with
// their saved parameters is the model's record (model/luaapps.h).
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include <functional>
#include <string>
#include <vector>

#include "gen_traits.h"
#include "model/luaapps.h"

struct lua_State;
struct SwitchItem;
struct JsonKeyValue;
class Json;
class JsonText;
class Model;
class DisplayAdapter;
class FormComponent;
class FormLuaApp;
class Frame;
class String;
struct TimerTelemList;
template <class T>
class Vector;

class Lua {
public:
  // One saved parameter of an application (the model's record).
  using DynamicParam = LuaDynamicParam;

  // Entry points of an application, in the order of AppData::functions.
  enum AppFunctions : uint8_t { INIT = 0, LOOP = 1, DESTROY = 2 };
  enum AppStatus : uint8_t { RUNNING = 0, PLACEHOLDER = 1, FAILED = 2, KILLED = 4 };
  static constexpr int kNoRef = -2;     // an absent registry reference
  static constexpr int kMaxApps = 10;
  static constexpr uint8_t kDisabled = 255;  // luaState once the runtime is disabled
  static constexpr int kHookInstructions = 200;
  static constexpr int kBudgetLimit = 100;   // hook calls in one budget (20,000 instructions)

  // A registered app form: index 1 or 2 (0 free; the immediate form uses 1), the menu that
  // links to it, its callbacks (init, key, print, close) and its title.
  static constexpr int kTitleBytes = 64;
  enum FormCallbacks : uint8_t { FORM_INIT = 0, FORM_KEY = 1, FORM_PRINT = 2, FORM_CLOSE = 3 };
  struct AppForm {
    uint8_t index;
    uint8_t menu;
    int32_t callbacks[4];
    char title[kTitleBytes];
    void clear();
  };
  // A telemetry window of an app: index 1 or 2 (0 free), size (2 double height), its print
  // callback and its label.
  struct AppTelemetry {
    uint8_t index;
    uint8_t size;
    int32_t print;
    char label[kTitleBytes];
    void clear();
  };
  // A log variable: its number is its position in luaLoggedData, counted from 1.
  static constexpr int kMaxLogVars = 24;
  struct AppLogVar {
    uint32_t appId;
    int32_t callback;
    char name[gen::kLuaLogNameBytes];
    char unit[5];
  };

  // One loaded (or expected) application.
  struct AppData {
    uint8_t status;
    char stem[15];
    int32_t functions[3];
    char name[gen::kLuaAppNameBytes];
    char author[16];
    char version[8];
    uint8_t peakCpu;
    uint32_t appId;
    int32_t persistent;
    AppForm forms[2];
    AppTelemetry telemetry[2];

    AppData();
    bool operator<(const AppData& other) const { return appId < other.appId; }
    bool operator<(uint32_t id) const { return appId < id; }
  };

  // Process-wide state of the runtime.
  static lua_State* L;
  static uint8_t luaState;  // 0 before the first app loaded, 1 after, 255 disabled
  static uint8_t luaAppsInitialized;
  static Vector<AppData> luaScriptData;
  static Vector<short> luaCurrentScript;
  static int32_t instructionsPercent;
  static uint8_t GCDebugAllowed;
  static Vector<AppLogVar> luaLoggedData;
  static AppForm immediateForm;
  static uint32_t immediateAppID;
  // The drawing area of the lcd table while a drawing callback runs, else null.
  static DisplayAdapter* lcd;

  // True while a Lua state exists.
  static bool isActive();
  // Closes the runtime, then creates a fresh state with the library set (not when disabled).
  static void init();
  // Runs the destroy step, closes the state and resets the runtime.
  static void close();
  // Restarts the runtime and loads every app of the list present in "./Apps"; keepParameters
  // first copies the running apps' persistent values into the list. A result code.
  static int loadApps(Vector<LuaAppCfg>& apps, bool keepParameters);
  // Adds one app file without a restart: flag 1 loads it, flag 2 also runs its init(1).
  static int loadSingleFile(const char* path, uint32_t* appId, uint8_t flags);
  static int loadFileAppend(const char* path, uint32_t appId);
  // Runs an app file and fills the record from the table it returns: its status, or 3.
  static int load(const char* path, AppData& app);
  // Calls one entry point of every running app: 0, or 3 without a usable runtime.
  static int runStep(AppFunctions function, int value);
  // Calls one entry point of one app with an integer (a callback outside a step): 0, 3 when
  // the app cannot be called, 5 when the call failed.
  static int runLuaCb(uint32_t appId, AppFunctions function, int value);
  static void freeApp(AppData& app);

  // Registrations and callbacks (luacallbacks.cpp). Results: 0 done (also when the app's
  // callback failed), 1 no such app or registration, 3 the runtime became disabled.
  // A callback with arguments by format: "i"/"d" int, "b" int as boolean, "f" double, "s"
  // text, "S" bytes and int length; a null format takes one int (*)(lua_State*) that pushes
  // the arguments and returns their count.
  static int runLuaCb(uint32_t appId, int reference, const char* format, ...);
  static AppForm* getForm(uint32_t appId, uint8_t index, int* position);
  static int runInitForm(uint32_t appId, uint8_t index, uint8_t page, unsigned value);
  static int runKeypressed(uint32_t appId, uint8_t index, int key);
  static int runCloseForm(uint32_t appId, uint8_t index);
  static int runPrintForm(uint32_t appId, uint8_t index, DisplayAdapter* area);
  static AppTelemetry* getTelemetry(uint32_t appId, uint8_t index);
  static int runPrintTelemetry(uint32_t appId, uint8_t index, DisplayAdapter* area);
  static void appendLuaTelemetry(Vector<String*>& names, Vector<TimerTelemList>& items);
  static void destroyCallback(int reference);
  static Vector<AppLogVar>* getLoggedData() { return &luaLoggedData; }
  static int runSaveLogfileHeader(String& line, FILE** file);
  static int runSaveLogfile(String& line, FILE** file, uint32_t time);
  // Pixels of a drawing area in app units (480 become 334).
  static int toAppUnits(int pixels) { return (pixels * 3200 + 2300) / 4600; }
  // Connects the log writer and the pick lists to the registrations.
  static void installHooks();
  static void resetRegistrations();
  static void doGC();
  static AppData* getAppById(uint32_t appId);
  // The app whose code runs now, or null.
  static AppData* getCurrentApp();
  // The app ID of a file name as listed in "./Apps".
  static uint32_t appIdOf(const char* fileName);
  // True while the settings let the budget stop a runaway app.
  static bool killAllowed();
  static void setGCDebug(bool on) { GCDebugAllowed = on ? 1 : 0; }
  static bool getGCDebug() { return GCDebugAllowed != 0; }

  // Console output (luaconsole.cpp): a ring of 11 lines of up to 59 characters, byte 61 of
  // each line its kind (0 output, 1 error).
  static constexpr int kLines = 11;
  static constexpr int kLineBytes = 62;
  static constexpr int kLineChars = 59;
  static char lines[kLines][kLineBytes];
  static uint8_t currentLine;
  static uint8_t currentChar;
  // n from 0 (oldest) to 10 (the line being written); null above 10.
  static const char* getTextLine(int n);
  static void clearTextLines();
  // A console line as the console screen shows it: a tab (print's separator of values) moves
  // on to the next column of 8 characters, as a terminal shows it.
  static constexpr int kTabColumns = 8;
  static constexpr int kShownLineBytes = kLineChars * kTabColumns + 1;
  static void shownTextLine(const char* line, char (&shown)[kShownLineBytes]);
  // Byte 60 of a line: set when the ring cut the line at its length and it goes on in the next.
  static constexpr int kContinuedByte = kLineBytes - 2;
  // The ring as rows no wider than `width` pixels (`measure` gives a text's drawn width),
  // oldest first, the line being written last: a cut line joins the next, tabs show as in
  // shownTextLine, and a row ends after its last blank that fits (a blank where the width ends
  // stays at its end), else at its last character that fits.
  struct ConsoleRow {
    std::string text;
    bool error;
  };
  static std::vector<ConsoleRow> consoleRows(int width, const std::function<int(const char*)>& measure);

  // App parameters (luaparams.cpp): the persistent tables and the model's saved lists.
  static int32_t dynamicToLuaTable(const DynamicParam* first);
  static DynamicParam* appDataToDynamic(AppData& app);
  static void backupAppParams(Vector<LuaAppCfg>& apps);
  // The model file's "Lua" array of "Lua-Props" objects: from the running apps' tables when
  // live (the model is the current one and the runtime is active), else from the list; then
  // the objects kept as read (those loadFromJson did not take).
  static void saveJson(Json& json, Vector<LuaAppCfg>& apps, bool live, const JsonText* kept = nullptr);
  static void saveAppData(Json& json, AppData& app);
  // The "Lua-Props" objects of the apps in the runtime (its side of saveJson); an app without
  // values of its own is written with its entry's list in apps.
  static void writeRunningApps(Json& json, const Vector<LuaAppCfg>& apps);
  // Reads one "Lua-Props" object into an entry of the model's list: 0, or 1 when it is
  // dropped.
  static int loadFromJson(Model* model, Vector<JsonKeyValue*>* members);

  // Delivers the answers of the apps' device commands to their callbacks (start of a step).
  static void LuaZetaBusTick();
  // Serves a screen request of system.openExternal (at the start of a step).
  static void checkExternalLink();
  static void resetSystemState();

  // The serial table: the app that opened the port (0 none) and its read callback.
  static uint32_t SerialAppID;
  static int32_t SerialRef;
  // Delivers what the port received to the read callback (start of a step).
  static void serialTimerTick();
  // Closes the port and forgets its owner and callback.
  static void serialReset();

  // App forms (luacpp_form.cpp): the form the form table acts on, the open question.
  static FormLuaApp* formPtr;
  static uint8_t formDisabled;
  static void enableForm(FormLuaApp* form) { formPtr = form; }
  static void disableForm() { formPtr = nullptr; }
  // The change callback of every app form item; the context is the item's index.
  static void formItemChanged(void* context, FormComponent* sender);
  // Option n of an options table, or null; the table and the option stay on the Lua stack
  // until clearStack. getTableOptionNext reads the next option of the same table.
  static const char* getTableOption(int reference, int n);
  static const char* getTableOptionNext(int n);
  static void clearStack();
  // Adds a link for every app form registered under the menu code.
  static void appendLuaLinks(Frame* frame, int menuCode);
  // Calls visit(context, app, form) for every app form registered under the menu code, apps
  // in table order; nothing for a code below 1.
  static void forEachMenuForm(int menuCode, void (*visit)(void* context, const AppData& app, const AppForm& form),
                              void* context);
  // Opens a pending immediate form (the main screen's timer).
  static void checkLuaImmediateForm();

  // Serves the window's reload request on the firmware thread (once per tick).
  static void checkReloadRequest(Vector<LuaAppCfg>& apps);
  // Forgets every process-wide state (tests): closes the state and leaves the disabled state.
  static void resetForTests();
};

// Set by the emulator window's reload button (GUI thread); served by the next tick.
#include <atomic>
extern std::atomic<uint8_t> LuaReloadRequest;

// One "Lua-Props" object, and the data triples of a list.
void luaWriteParamsObject(Json& json, uint32_t appId, const Lua::DynamicParam* list);
void luaWriteParamTriples(Json& json, const Lua::DynamicParam* list);

// The common console sink: text of kind 0 (output) goes to stdout and the window log too.
void writestring(const char* text, char kind);
// Error output (a printf format with one text): stderr and the window log whole, the console
// ring cut to 127 characters.
void luaWriteError(const char* format, const char* argument);
