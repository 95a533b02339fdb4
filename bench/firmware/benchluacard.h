// A card folder for the Lua host's benchmarks, with its "Apps" folder, made the working
// directory for the benchmark's life; the pool and the settings made afresh.
#pragma once

#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "lua/lua.h"
#include "runtime/config.h"
#include "runtime/sdram.h"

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
};
