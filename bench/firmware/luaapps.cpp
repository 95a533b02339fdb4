// The Lua app host: one loop step of 10 small apps (the full collection after it included) as
// a share of the 20 ms tick, the collection alone, a CPU-bound script run by our interpreter
// (32-bit numbers, built as C++) beside Debian's lua5.3 interpreter running the same function,
// and json.encode/json.decode of about 100 KB beside RapidJSON writing and parsing the same
// document. The references are counters: ratio_to_lua53 and ratio_to_rapidjson are our CPU
// time divided by theirs, run in turns with ours (lua5.3 reports its os.clock, CPU time too: on
// a shared machine wall times say more about the load than about the code).
#include <benchmark/benchmark.h>
#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>
#include <vector>

#include "../benchgoal.h"
#include "benchluacard.h"
#include "benchreport.h"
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

// A card folder with the apps; the CPU-bound script runs to its end.
struct BenchCard : LuaBenchCard {
  BenchCard() : LuaBenchCard(0) {}
};

void BM_LuaStepTenApps(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.apps(10, "App",
            "local t = {} local n = 0\n"
            "return { loop = function()\n"
            "  n = n + 1 for i = 1, 20 do t[i] = i * n end\n"
            "  local s = string.format('%d', n) end }\n",
            apps);
  loadQuietly(apps);
  runAsTickShare(state, [] { Lua::runStep(Lua::LOOP, 0); });
  clearVector(apps);
}
BENCHMARK(BM_LuaStepTenApps)->Unit(benchmark::kMicrosecond);

void BM_LuaFullCollection(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.app("Keep.lua", "local keep = {} for i = 1, 2000 do keep[i] = {i, tostring(i)} end\n"
                       "return { loop = function() return keep end }\n", apps);
  loadQuietly(apps);
  runAsTickShare(state, [] { Lua::doGC(); });
  clearVector(apps);
}
BENCHMARK(BM_LuaFullCollection)->Unit(benchmark::kMicrosecond);

// A CPU-bound script: fib(24) by recursion.
#define KORVAN_BENCH_FIB "local function fib(n) if n < 2 then return n end return fib(n - 1) + fib(n - 2) end\n"
const char* const kCpuScript = KORVAN_BENCH_FIB "return { loop = function() result = fib(24) end }\n";

// Debian's lua5.3 kept running beside the bench: each line it is sent runs fib(24) once and
// answers with that run's CPU seconds (its os.clock), so that its runs and ours can be taken
// in turns a run at a time.
class Lua53 {
public:
  Lua53() {
    FILE* f = fopen("fib.lua", "wb");
    if (!f) return;
    fputs(KORVAN_BENCH_FIB
          "for _ in io.lines() do local t = os.clock() fib(24) print(os.clock() - t) io.stdout:flush() end\n",
          f);
    fclose(f);
    int in[2], out[2];
    if (pipe(in) != 0) return;
    if (pipe(out) != 0) {
      close(in[0]);
      close(in[1]);
      return;
    }
    pid = fork();
    if (pid == 0) {
      dup2(in[0], 0);
      dup2(out[1], 1);
      close(in[0]);
      close(in[1]);
      close(out[0]);
      close(out[1]);
      execlp("lua5.3", "lua5.3", "fib.lua", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(in[0]);
    close(out[1]);
    if (pid < 0) {
      close(in[1]);
      close(out[0]);
      return;
    }
    toLua = fdopen(in[1], "w");
    fromLua = fdopen(out[0], "r");
  }
  ~Lua53() {
    if (toLua) fclose(toLua);  // its input ends: it ends
    if (fromLua) fclose(fromLua);
    if (pid > 0) waitpid(pid, nullptr, 0);
  }
  Lua53(const Lua53&) = delete;
  Lua53& operator=(const Lua53&) = delete;

  // CPU seconds of one fib(24); 0 when the interpreter is missing.
  double run() {
    double seconds = 0;
    if (!toLua || !fromLua || fputs("\n", toLua) < 0 || fflush(toLua) != 0) return 0;
    if (fscanf(fromLua, "%lf", &seconds) != 1) return 0;
    return seconds;
  }

private:
  pid_t pid = -1;
  FILE* toLua = nullptr;
  FILE* fromLua = nullptr;
};

// The process's CPU time in seconds, the clock of lua5.3's os.clock.
double cpuSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

// Pairs of runs of the ratio counters.
constexpr int kRatioPairs = 60;

// The ratio counters: our CPU time for a step over the reference's for one run, the two taken
// in turns a run at a time, first one then the other (this machine's speed drifts within a
// second, so runs far apart compare the moments more than the code). The median pair's
// ratio, with the quartiles beside it, and the medians of the two times (step_ms,
// reference_ms); none without a reference.
template <class Reference, class F>
void ratioInTurns(benchmark::State& state, const char* counter, Reference reference, F step) {
  std::vector<double> ratios, oursEach, theirsEach;
  for (int pair = 0; pair < kRatioPairs; ++pair) {
    double ours = 0;
    auto runOurs = [&] {
      const double start = cpuSeconds();
      step();
      ours = cpuSeconds() - start;
    };
    double theirs = 0;
    if (pair % 2) {
      runOurs();
      theirs = reference();
    } else {
      theirs = reference();
      runOurs();
    }
    if (theirs <= 0) return;
    ratios.push_back(ours / theirs);
    oursEach.push_back(ours);
    theirsEach.push_back(theirs);
  }
  std::sort(ratios.begin(), ratios.end());
  std::sort(oursEach.begin(), oursEach.end());
  std::sort(theirsEach.begin(), theirsEach.end());
  state.counters["step_ms"] = oursEach[oursEach.size() / 2] * 1e3;
  state.counters["reference_ms"] = theirsEach[theirsEach.size() / 2] * 1e3;
  state.counters[counter] = ratios[ratios.size() / 2];
  state.counters[std::string(counter) + "_q1"] = ratios[ratios.size() / 4];
  state.counters[std::string(counter) + "_q3"] = ratios[ratios.size() * 3 / 4];
}

void BM_LuaCpuBound(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.app("Cpu.lua", kCpuScript, apps);
  loadQuietly(apps);
  for (auto _ : state) Lua::runStep(Lua::LOOP, 0);
  Lua53 lua53;
  if (lua53.run() <= 0) state.SetLabel("lua5.3 not found: no ratio");
  ratioInTurns(state, "ratio_to_lua53", [&lua53] { return lua53.run(); }, [] { Lua::runStep(Lua::LOOP, 0); });
  clearVector(apps);
}
BENCHMARK(BM_LuaCpuBound)->Unit(benchmark::kMillisecond);

// CPU seconds of one RapidJSON round of the same document: built as a DOM, written to text and
// parsed back.
double rapidJsonSecondsPerRound() {
  const double start = cpuSeconds();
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
  benchmark::DoNotOptimize(text.GetSize() + (back.HasParseError() ? 1 : 0));
  return cpuSeconds() - start;
}

void BM_LuaJson100KB(benchmark::State& state) {
  BenchCard card;
  Vector<LuaAppCfg> apps(10);
  card.app("Json.lua",
           "local doc = {} for i = 1, 1500 do doc[i] = {id = i, name = 'sensor ' .. i, v = i / 7,"
           " ok = (i % 2 == 0)} end\n"
           "return { loop = function() local text = json.encode(doc) json.decode(text) end }\n", apps);
  loadQuietly(apps);
  for (auto _ : state) Lua::runStep(Lua::LOOP, 0);
  ratioInTurns(state, "ratio_to_rapidjson", [] { return rapidJsonSecondsPerRound(); },
               [] { Lua::runStep(Lua::LOOP, 0); });
  clearVector(apps);
}
BENCHMARK(BM_LuaJson100KB)->Unit(benchmark::kMillisecond);

}  // namespace

// The goal is printed from the reported run: the library's sizing runs before it take their
// own ratios.
int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  double ratio = 0, step = 0, reference = 0;
  if (reporter.counter("BM_LuaCpuBound", "ratio_to_lua53", &ratio) &&
      reporter.counter("BM_LuaCpuBound", "step_ms", &step) &&
      reporter.counter("BM_LuaCpuBound", "reference_ms", &reference))
    benchgoal::print(benchgoal::ofProgram("Lua with the instruction budget at most 1.2 times lua5.3"),
                     benchgoal::seconds(step * 1e-3, "CPU") + ", a CPU-bound app's step, median of the pairs",
                     "lua5.3 " + benchgoal::seconds(reference * 1e-3, "CPU") + ", the same script in turns",
                     ratio, 1.2);
  else if (reporter.seconds.count("BM_LuaCpuBound"))
    benchgoal::print(benchgoal::ofProgram("Lua with the instruction budget at most 1.2 times lua5.3"),
                     benchgoal::seconds(reporter.seconds.at("BM_LuaCpuBound"), reporter.kind("BM_LuaCpuBound").c_str()) +
                         ", a CPU-bound app's step",
                     "lua5.3 not found", 0, 1.2);
  return 0;
}
