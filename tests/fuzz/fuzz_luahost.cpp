// libFuzzer target: every input is the source of one app, loaded and run by the firmware's
// Lua host (the host, library set and budget the emulator runs) on a card folder of its own:
// its init and three loop steps, its telemetry window drawn after each, then the runtime is
// closed. An app may do anything an app can. Besides what the sanitizers report and calls
// that do not return (libFuzzer's -timeout), every input must leave the host as it found it,
// and a broken invariant aborts the input with a message:
// - after the close the pool's used bytes and the open descriptors are back at their start
//   (the descriptors once the name lookups it left running have ended, within a minute);
// - no call under a budget runs more than its budget: the VM instructions and the C functions
//   entered since the host last started a budget stay within what the host's own counter
//   has charged (each at least one instruction's worth);
// - the C locale is unchanged.
#include <locale.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lua/glue/luaglue.h"
#include "lua.h"
#include "lua/lua.h"
#include "luatest.h"
#include "model/luaapps.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/sdram.h"
#include "runtime/vector.h"
#include "screen.h"
#include "testhost.h"
#ifdef KORVAN_FUZZ_GEN1
#include "model/modelhooks.h"
#include "system-screens/systemhooks.h"
#else
#include "system/firmwareservices.h"
#endif

namespace fs = std::filesystem;

namespace {

std::string card;

void removeCard() {
  std::error_code ec;
  fs::current_path("/", ec);
  fs::remove_all(card, ec);
}

// An empty card with its "Apps" folder.
void freshCard() {
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator(card, ec)) {
    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(entry.path(), ec);
  }
  fs::create_directory(card + "/Apps", ec);
}

// The error output as it was before libFuzzer closed it (-close_fd_mask).
int reportFd = 2;

[[noreturn]] void broken(const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  vsnprintf(text, sizeof text, format, args);
  va_end(args);
  dprintf(reportFd, "fuzz_luahost: invariant broken: %s\n", text);
  abort();
}

// The meter of the budget: what the VM ran and which C functions it entered since the host
// last set its counter back (a new budget: a step, a callback, a collection's finalizers).
constexpr int kMeterInstructions = 50;
long meterUnits = 0;
int32_t meterCounter = INT32_MAX;

void meterHook(lua_State* L, lua_Debug* ar) {
  if (!Lua::killAllowed()) return;  // the app may run on
  const int32_t counter = Lua::instructionsPercent;
  if (counter < meterCounter) meterUnits = 0;
  meterCounter = counter;
  if (ar->event == LUA_HOOKCOUNT) {
    meterUnits += kMeterInstructions;
  } else if (ar->event == LUA_HOOKCALL) {
    lua_getinfo(L, "S", ar);
    if (ar->what && ar->what[0] == 'C') ++meterUnits;
  }
  // The counter counts instructions in hundreds of kHookInstructions up to one past the
  // budget; twice its charge (and two counts) is room for the host's rounding.
  const long bound = 2L * (long(counter) + 2) * Lua::kHookInstructions;
  if (meterUnits > bound)
    broken("a call ran %ld instructions and C calls against a budget counter of %d", meterUnits, int(counter));
}

void meterOn() {
  meterCounter = INT32_MAX;
  if (Lua::L) lua_sethook(Lua::L, meterHook, LUA_MASKCALL | LUA_MASKCOUNT, kMeterInstructions);
}

// How long name lookups that no wait ended may run on (a few seconds for every name server,
// the search domains and both address families).
constexpr double kLookupsEndSeconds = 60;

// What the open descriptors lead to, for the report.
std::string descriptorList() {
  std::string list;
  std::error_code ec;
  for (const fs::directory_entry& entry : fs::directory_iterator("/proc/self/fd", ec))
    list += " " + entry.path().filename().string() + "=" + fs::read_symlink(entry.path(), ec).string();
  return list;
}

void checkLocale() {
  const char* name = setlocale(LC_ALL, nullptr);
  if (!name || strcmp(name, "C") != 0) broken("the locale is \"%s\", not \"C\"", name ? name : "?");
  const char* point = localeconv()->decimal_point;
  if (strcmp(point, ".") != 0) broken("the decimal point is \"%s\"", point);
}

// A step (a new budget) and the app's telemetry window.
void step(Lua::AppFunctions function, int value, uint32_t appId) {
  meterUnits = 0;
  Lua::runStep(function, value);
  luaTestPrintWindow(appId);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/korvan-fuzz-card-XXXXXX";
  if (!mkdtemp(folder)) abort();
  card = folder;
  atexit(removeCard);
  reportFd = dup(2);
  if (reportFd < 0) reportFd = 2;
  if (chdir(folder) != 0) abort();
  // The descriptors of a desktop session: an app that opens until none opens stops there.
  rlimit files{};
  if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur > 1024) {
    files.rlim_cur = 1024;
    setrlimit(RLIMIT_NOFILE, &files);
  }
  testhost::reset();
  testhost::ensureSdramPool();
#ifdef KORVAN_FUZZ_GEN1
  installSystemHooks();
  installModelHooks();
#else
  installFirmwareServices();
#endif
  checkLocale();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  freshCard();
  {
    std::ofstream app(card + "/Apps/Fuzz.lua", std::ios::binary);
    app.write(reinterpret_cast<const char*>(data), std::streamsize(size));
  }
  config.reset();  // the budget's stop on, as the emulator starts
  Lua::resetForTests();
  const size_t poolBefore = get_used_size(sdram_heap);
  const int descriptorsBefore = openDescriptors();
  {
    const uint32_t appId = Lua::appIdOf("Fuzz.lua");
    Vector<LuaAppCfg> apps(10);
    apps.append(LuaAppCfg(appId));
    Lua::loadApps(apps, false);
    meterOn();
    step(Lua::INIT, 1, appId);
    for (int i = 0; i < 3; ++i) step(Lua::LOOP, 0, appId);
    Lua::resetForTests();
    clearVector(apps);
  }
  const size_t poolAfter = get_used_size(sdram_heap);
  if (poolAfter != poolBefore)
    broken("the pool holds %zu bytes after the close, %zu before the app", poolAfter, poolBefore);
  // A name lookup the close did not wait for to its end holds the resolver's descriptors
  // until the name server answers or its time is up: bounded, and none is left after that.
  if (!luaGlueLookupsEnd(kLookupsEndSeconds)) broken("name lookups run on %g s after the close", kLookupsEndSeconds);
  const int descriptorsAfter = openDescriptors();
  if (descriptorsAfter != descriptorsBefore)
    broken("%d descriptors are open after the close, %d before the app:%s", descriptorsAfter, descriptorsBefore,
           descriptorList().c_str());
  checkLocale();
  return 0;
}
