// The Lua app host: one loop step of 10 small apps (the full collection after it included) as
// a share of the 20 ms tick, the collection alone, a CPU-bound script run by our interpreter
// (32-bit numbers, built as C++) beside Debian's lua5.3 interpreter running the same function,
// and json.encode/json.decode of about 100 KB beside RapidJSON writing and parsing the same
// document. The references are counters: ratio_to_lua53 and ratio_to_rapidjson are our CPU
// time divided by theirs (lua5.3 reports its os.clock, CPU time too: on a shared machine wall
// times say more about the load than about the code).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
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
#define KORVAN_BENCH_FIB "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
const char* const kCpuScript = KORVAN_BENCH_FIB "return { loop = function() result = fib(24) end }\n";

// CPU seconds of one fib(24) in Debian's lua5.3 (the mean of 20 runs inside one process, so
// the start of the interpreter is not counted); 0 when the interpreter is missing.
double lua53SecondsPerFib() {
  FILE* f = fopen("fib.lua", "wb");
  if (!f) return 0;
  fputs(KORVAN_BENCH_FIB "local t = os.clock() for i = 1, 20 do fib(24) end print((os.clock() - t) / 20)\n", f);
  fclose(f);
  FILE* p = popen("lua5.3 fib.lua 2>/dev/null", "r");
  if (!p) return 0;
  double seconds = 0;
  if (fscanf(p, "%lf", &seconds) != 1) seconds = 0;
  pclose(p);
  return seconds;
}

// The process's CPU time in seconds, the clock of lua5.3's os.clock.
double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// Our mean CPU time per iteration over a reference CPU time: the ratio counter.
template <class F>
void runBeside(benchmark::State& state, const char* counter, double referenceSeconds, F step) {
  const double start = cpuSeconds();
  for (auto _ : state) step();
  const double seconds = cpuSeconds() - start;
  if (referenceSeconds > 0) state.counters[counter] = seconds / double(state.iterations()) / referenceSeconds;
}

void BM_LuaCpuBound(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.app("Cpu.lua", kCpuScript);
  apps.append(LuaAppCfg(Lua::appIdOf("Cpu.lua")));
  loadQuietly(apps);
  const double reference = lua53SecondsPerFib();
  if (reference <= 0) state.SetLabel("lua5.3 not found: no ratio");
  runBeside(state, "ratio_to_lua53", reference, [] { Lua::runStep(Lua::LOOP, 0); });
  clearVector(apps);
}
BENCHMARK(BM_LuaCpuBound)->Unit(benchmark::kMillisecond);

// CPU seconds of one RapidJSON round of the same document: built as a DOM, written to text and
// parsed back (the mean of 50 rounds).
double rapidJsonSecondsPerRound() {
  const int rounds = 50;
  size_t bytes = 0;
  const double start = cpuSeconds();
  for (int r = 0; r < rounds; ++r) {
    rapidjson::Document doc(rapidjson::kArrayType);
    auto& a = doc.GetAllocator();
    for (int i = 1; i <= 1500; ++i) {
      rapidjson::Value item(rapidjson::kObjectType);
      item.AddMember("id", i, a);
      const std::string name = "sensor " + std::to_string(i);
      item.AddMember("name", rapidjson::Value(name.c_str(), rapidjson::SizeType(name.size()), a), a);
      item.AddMember("v", double(float(i) / 7.0f), a);
      item.AddMember("ok", i % 2 == 0, a);
      doc.PushBack(item, a);
    }
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    doc.Accept(writer);
    rapidjson::Document back;
    back.Parse(text.GetString(), text.GetSize());
    bytes += text.GetSize() + (back.HasParseError() ? 1 : 0);
  }
  benchmark::DoNotOptimize(bytes);
  return (cpuSeconds() - start) / rounds;
}

void BM_LuaJson100KB(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.app("Json.lua",
           "local doc = {} for i = 1, 1500 do doc[i] = {id = i, name = 'sensor ' .. i, v = i / 7,"
           " ok = (i % 2 == 0)} end\n"
           "return { loop = function() local text = json.encode(doc) json.decode(text) end }\n");
  apps.append(LuaAppCfg(Lua::appIdOf("Json.lua")));
  loadQuietly(apps);
  const double reference = rapidJsonSecondsPerRound();
  runBeside(state, "ratio_to_rapidjson", reference, [] { Lua::runStep(Lua::LOOP, 0); });
  clearVector(apps);
}
BENCHMARK(BM_LuaJson100KB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
