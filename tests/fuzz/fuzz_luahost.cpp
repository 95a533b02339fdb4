// libFuzzer target: every input is the source of one app, loaded and run by the firmware's
// Lua host (the host, library set and budget the emulator runs) on a card folder of its own:
// its init and three loop steps, then the runtime is closed. An app may do anything an app
// can; the target only looks for what the sanitizers report and for calls that do not return
// (libFuzzer's -timeout).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "lua/lua.h"
#include "model/luaapps.h"
#include "model/vectorops.h"
#include "runtime/config.h"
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

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/korvan-fuzz-card-XXXXXX";
  if (!mkdtemp(folder)) abort();
  card = folder;
  atexit(removeCard);
  if (chdir(folder) != 0) abort();
  testhost::reset();
  testhost::ensureSdramPool();
#ifdef KORVAN_FUZZ_GEN1
  installSystemHooks();
  installModelHooks();
#else
  installFirmwareServices();
#endif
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
  Vector<LuaAppCfg> apps(10);
  apps.append(LuaAppCfg(Lua::appIdOf("Fuzz.lua")));
  Lua::loadApps(apps, false);
  Lua::runStep(Lua::INIT, 1);
  for (int i = 0; i < 3; ++i) Lua::runStep(Lua::LOOP, 0);
  Lua::resetForTests();
  clearVector(apps);
  return 0;
}
