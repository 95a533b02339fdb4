// A card folder for the Lua host's benchmarks, with its "Apps" folder, made the working
// directory for the benchmark's life; the pool and the settings made afresh.
#pragma once

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "lua/lua.h"
#include "runtime/config.h"
#include "runtime/sdram.h"
#include "runtime/vector.h"

struct LuaBenchCard {
  std::string path;
  // luaLimit: whether the budget stops an app (1) or lets it run to its end (0).
  explicit LuaBenchCard(int luaLimit) {
    char tmpl[] = "/tmp/korvan-luabench-XXXXXX";
    path = mkdtemp(tmpl);
    if (chdir(path.c_str()) != 0) abort();
    mkdir("Apps", 0777);
    mkdir("Out", 0777);
    static bool pool = false;
    if (!pool) pool = init_memory_pool(kSdramSize, sdram_heap) > 0;
    config.reset();
    config.luaLimit = luaLimit;
    config.debug = 0;
  }
  ~LuaBenchCard() {
    Lua::resetForTests();
    std::string cmd = "rm -rf '" + path + "'";
    if (system(cmd.c_str()) != 0) perror("rm");
  }
  LuaBenchCard(const LuaBenchCard&) = delete;
  LuaBenchCard& operator=(const LuaBenchCard&) = delete;
  void app(const std::string& name, const std::string& source) {
    FILE* f = fopen(("Apps/" + name).c_str(), "wb");
    fwrite(source.data(), 1, source.size(), f);
    fclose(f);
  }
  // The app written and its entry added to the apps to load.
  void app(const std::string& name, const std::string& source, Vector<LuaAppCfg>& apps) {
    app(name, source);
    apps.append(LuaAppCfg(Lua::appIdOf(name.c_str())));
  }
  // `count` copies of one app, named prefix0.lua, prefix1.lua, ...
  void apps(int count, const std::string& prefix, const std::string& source, Vector<LuaAppCfg>& apps) {
    for (int i = 0; i < count; ++i) app(prefix + std::to_string(i) + ".lua", source, apps);
  }
};

// Runs f with the host's output (loads, prints, "Script killed") kept out of the report.
template <class F>
void quietly(F f) {
  fflush(stdout);
  fflush(stderr);
  const int out = dup(1), err = dup(2);
  const int sink = open("/dev/null", O_WRONLY);
  if (sink >= 0) {
    dup2(sink, 1);
    dup2(sink, 2);
  }
  f();
  fflush(stdout);
  fflush(stderr);
  dup2(out, 1);
  dup2(err, 2);
  close(out);
  close(err);
  if (sink >= 0) close(sink);
}

// Loads the apps and runs their init, quietly.
inline void loadQuietly(Vector<LuaAppCfg>& apps) {
  quietly([&] {
    Lua::loadApps(apps, false);
    Lua::runStep(Lua::INIT, 1);
  });
}
