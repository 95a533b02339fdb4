// The Lua app host: one loop step of 10 small apps (the full collection after it included) as
// a share of the 20 ms tick, the collection alone, a CPU-bound script run by our interpreter
// (32-bit numbers, built as C++), and json.encode/json.decode of about 100 KB.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "lua/lua.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/sdram.h"
#include "runtime/vector.h"

namespace {

constexpr double kTickSeconds = 0.020;

// Runs step for every iteration and reports its mean wall time as a percentage of a tick.
template <class F>
void runAsTickShare(benchmark::State& state, F step) {
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) step();
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  state.counters["tick_percent"] = seconds / double(state.iterations()) / kTickSeconds * 100.0;
}

// A card folder with the apps, made the working directory for the benchmark's life.
struct BenchCard {
  std::string path;
  BenchCard() {
    char tmpl[] = "/tmp/korvan-luabench-XXXXXX";
    path = mkdtemp(tmpl);
    if (chdir(path.c_str()) != 0) abort();
    mkdir("Apps", 0777);
    static bool pool = false;
    if (!pool) pool = init_memory_pool(kSdramSize, sdram_heap) > 0;
    config.reset();
    config.luaLimit = 0;  // the CPU-bound script runs to its end
  }
  ~BenchCard() {
    Lua::resetForTests();
    std::string cmd = "rm -rf '" + path + "'";
    if (system(cmd.c_str()) != 0) perror("rm");
  }
  void app(const std::string& name, const std::string& source) {
    FILE* f = fopen(("Apps/" + name).c_str(), "wb");
    fwrite(source.data(), 1, source.size(), f);
    fclose(f);
  }
};

// Loads the apps with the host's "Loaded app" lines kept out of the benchmark's report.
void loadQuietly(Vector<LuaAppCfg>& apps) {
  fflush(stdout);
  const int saved = dup(1);
  FILE* sink = fopen("/dev/null", "w");
  if (sink) dup2(fileno(sink), 1);
  Lua::loadApps(apps, false);
  Lua::runStep(Lua::INIT, 1);
  fflush(stdout);
  dup2(saved, 1);
  close(saved);
  if (sink) fclose(sink);
}

void BM_LuaStepTenApps(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  for (int i = 0; i < 10; ++i) {
    const std::string name = "App" + std::to_string(i) + ".lua";
    card.app(name,
             "local t = {} local n = 0\n"
             "return { loop = function()\n"
             "  n = n + 1 for i = 1, 20 do t[i] = i * n end\n"
             "  local s = string.format('%d', n) end }\n");
    apps.append(LuaAppCfg(Lua::appIdOf(name.c_str())));
  }
  loadQuietly(apps);
  runAsTickShare(state, [] { Lua::runStep(Lua::LOOP, 0); });
  clearVector(apps);
}
BENCHMARK(BM_LuaStepTenApps)->Unit(benchmark::kMicrosecond);

void BM_LuaFullCollection(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.app("Keep.lua", "local keep = {} for i = 1, 2000 do keep[i] = {i, tostring(i)} end\n"
                       "return { loop = function() return keep end }\n");
  apps.append(LuaAppCfg(Lua::appIdOf("Keep.lua")));
  loadQuietly(apps);
  runAsTickShare(state, [] { Lua::doGC(); });
  clearVector(apps);
}
BENCHMARK(BM_LuaFullCollection)->Unit(benchmark::kMicrosecond);

// A CPU-bound script: fib(24) by recursion.
const char* const kCpuScript =
    "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
    "return { loop = function() result = fib(24) end }\n";

void BM_LuaCpuBound(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.app("Cpu.lua", kCpuScript);
  apps.append(LuaAppCfg(Lua::appIdOf("Cpu.lua")));
  loadQuietly(apps);
  for (auto _ : state) Lua::runStep(Lua::LOOP, 0);
  clearVector(apps);
}
BENCHMARK(BM_LuaCpuBound)->Unit(benchmark::kMillisecond);

void BM_LuaJson100KB(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.app("Json.lua",
           "local doc = {} for i = 1, 1500 do doc[i] = {id = i, name = 'sensor ' .. i, v = i / 7,"
           " ok = (i % 2 == 0)} end\n"
           "return { loop = function() local text = json.encode(doc) json.decode(text) end }\n");
  apps.append(LuaAppCfg(Lua::appIdOf("Json.lua")));
  loadQuietly(apps);
  for (auto _ : state) Lua::runStep(Lua::LOOP, 0);
  clearVector(apps);
}
BENCHMARK(BM_LuaJson100KB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
