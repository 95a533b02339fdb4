// Runs an app with two log variables through the firmware's Lua host and telemetry log
// writer on a headless host and writes the log into the folder given as the storage card.
// Prints the log's path inside that folder. Built for each generation: `prepareHost` runs once
// the host is reset (null: nothing more to prepare).
#include <stdio.h>

#include <string>

#include "fw_write_lua_log.h"
#include "lua/lua.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "telemetry/telemetry.h"
#include "screen.h"
#include "testhost.h"
#include "writerprocess.h"

namespace {

// Each log line takes the next value of each list; "Temp" has no count of decimals.
const char* const kApp =
    "local heights = { -5, 70000, 123456789, -70000, 0 }\n"
    "local temps = { 21, -1, 65536, -32769, 7 }\n"
    "local n, m = 0, 0\n"
    "return { name = 'Logger', version = '1',\n"
    "  init = function()\n"
    "    system.registerLogVariable('Height', 'm', function() n = n + 1 return heights[n] or 0, 1 end)\n"
    "    system.registerLogVariable('Temp', 'C', function() m = m + 1 return temps[m] or 0 end)\n"
    "  end }\n";

constexpr uint64_t kClock = 1769526525952ull + 1000000ull;
constexpr int kTicks = 60;  // five log lines

}  // namespace

int writeLuaLog(int argc, char** argv, void (*prepareHost)()) {
  if (!writerprocess::enterCard(argc, argv, "CET-1CEST,M3.5.0,M10.5.0/3")) return 2;
  testhost::reset();
  if (prepareHost) prepareHost();
  if (!config.getModel()) {
    fprintf(stderr, "no model\n");
    return 1;
  }
  testhost::ensureSdramPool();
  testhost::setClock(kClock);
  Model& m = *config.getModel();
  m.name.assign("LuaLog");
  createDir("./Apps");
  FILE* f = nullptr;
  if (openFileWrite("./Apps/Logger.lua", &f) != 0) return 1;
  writeFile(kApp, unsigned(std::string(kApp).size()), &f);
  closeFile(&f);

  Vector<LuaAppCfg> apps(10);
  apps.append(LuaAppCfg(Lua::appIdOf("Logger.lua")));
  Lua::loadApps(apps, false);
  Lua::runStep(Lua::INIT, 1);
  for (int tick = 1; tick <= kTicks; ++tick) {
    Lua::runStep(Lua::LOOP, 0);
    telemetrylog::tick(m, 20, true);
    testhost::tick();
  }
  const std::string path = telemetrylog::currentPath();
  telemetrylog::run(m, 20, false);
  Lua::close();
  clearVector(apps);
  if (path.empty()) {
    fprintf(stderr, "no log was written\n");
    return 1;
  }
  printf("%s\n", path.c_str() + 2);  // without "./"
  return 0;
}
