// The instruction budget's bound on a step and its cost. Hostile apps, with killing allowed,
// each hold one step (or one print callback, for the lcd table) with a library that runs C
// code for them: the step's wall time against the 20 ms tick, as the median and the longest
// of fresh loads. And the ordinary apps of the tests (tests/firmware/lua/data) in one loop step
// each tick: its wall and CPU time and the budget units it spends, to compare builds.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../benchgoal.h"
#include "benchluacard.h"
#include "lua/lua.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/sdram.h"
#include "runtime/vector.h"
#include "printwindow.h"

namespace {

constexpr double kTickSeconds = 0.020;

double now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }
double cpuNow() { return double(std::clock()) / CLOCKS_PER_SEC; }

// A card folder made the working directory for the benchmark's life; killing allowed.
struct Card : LuaBenchCard {
  Card() : LuaBenchCard(1) {}
};

struct Hostile {
  const char* tag;
  const char* setup;  // run when the file loads
  const char* work;   // the loop's body, or the print callback's when it draws
  bool draws;
};

#define KORVAN_TEXT "local s = string.rep('a', 700000) "
#define KORVAN_NUMBERS "local t = {string.byte(string.rep('a', 200000), 1, -1)} "

const Hostile kHostile[] = {
    {"gsub_c_function", KORVAN_TEXT, "string.gsub(s, '.', string.upper)", false},
    {"gsub_lua_function", KORVAN_TEXT, "string.gsub(s, '.', function(c) return c end)", false},
    {"gsub_index_c_function", KORVAN_TEXT "local r = setmetatable({}, {__index = rawlen}) ", "string.gsub(s, '.', r)",
     false},
    {"concat_index_c_function", "local p = setmetatable({}, {__index = rawlen}) ", "table.concat(p, '', 1, 700000)",
     false},
    {"sort_c_comparator", "local t = {string.byte(string.rep('jihgfedcba', 3000), 1, -1)} ", "table.sort(t, math.ult)",
     false},
    {"sort_lua_comparator", "local t = {string.byte(string.rep('jihgfedcba', 3000), 1, -1)} ",
     "table.sort(t, function(a, b) return a < b end)", false},
    {"sort_c_metamethod",
     "local mt, t = {__lt = rawget}, json.decode('[' .. string.rep('{},', 2499) .. '{}]') "
     "for i = 1, #t do setmetatable(t[i], mt) end ",
     "table.sort(t)", false},
    {"string_calls", "local s = string.rep('a', 1000) ",
     "while true do s:upper() s:find('b', 1, true) string.format('%d %s', 1, 'x') s:sub(2, -2) end", false},
    {"string_pattern", "local s = string.rep('a', 5000) ", "string.find(s, '(.-)(.-)(.-)b')", false},
    {"string_rep", "", "while true do string.rep('ab', 100000) end", false},
    {"table_calls", "local t = {} ",
     "while true do table.insert(t, 1) table.remove(t) table.concat({1, 2, 3}, ',') table.unpack({1, 2}) end", false},
    {"table_unpack", "local t = {string.byte(string.rep('a', 100000), 1, -1)} ", "while true do table.unpack(t) end",
     false},
    {"utf8_codes", "local s = string.rep('\\xC3\\xA9', 350000) ", "for _, c in utf8.codes(s) do end", false},
    {"utf8_calls", "local s = string.rep('\\xC3\\xA9', 1000) ",
     "while true do utf8.char(0x10FFFF, 65, 0x800) utf8.len(s) utf8.codepoint(s, 1, 9) utf8.offset(s, 5) end", false},
    {"json_encode", KORVAN_NUMBERS, "while true do json.encode(t) end", false},
    {"json_decode", "local j = '[' .. string.rep('1.5,', 199999) .. '1.5]' ", "while true do json.decode(j) end", false},
    {"json_calls", "", "while true do json.encode({1, 2, 'a'}) json.decode('[1,2]') end", false},
    {"lcd_text", "", "while true do lcd.drawText(0, 0, string.rep('W', 200), FONT_NORMAL) end", true},
    {"lcd_fill", "", "while true do lcd.drawFilledRectangle(0, 0, 334, 334) end", true},
    {"lcd_ellipse", "", "while true do lcd.drawEllipse(160, 160, 150, 100) end", true},
    {"lcd_polygon",
     "local r = lcd.renderer() for i = 0, 359, 3 do r:addPoint(160 + 150 * math.cos(math.rad(i)), "
     "160 + 150 * math.sin(math.rad(i))) end ",
     "while true do r:renderPolygon() end", true},
    {"lcd_calls", "", "while true do lcd.setColor(1, 2, 3) lcd.drawPoint(1, 1) lcd.getTextWidth(FONT_NORMAL, 'ab') end",
     true},
};

std::string hostileSource(const Hostile& h) {
  if (h.draws)
    return std::string(h.setup) +
           "\nreturn { init = function() system.registerTelemetry(1, 'H', 1, function(w, h)\n" + h.work +
           "\nend) end }\n";
  return std::string(h.setup) + "\nreturn { loop = function()\n" + h.work + "\nend }\n";
}

// Fresh loads of the app, each followed by one timed step (a loop step, or a print callback
// for the apps that draw): the median and the longest step against the tick.
void BM_HostileStep(benchmark::State& state, const Hostile& h) {
  Card card;
  card.app("Hostile.lua", hostileSource(h));
  const uint32_t id = Lua::appIdOf("Hostile.lua");
  std::vector<double> steps;
  int killed = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Vector<LuaAppCfg> apps(10);
    apps.append(LuaAppCfg(id));
    quietly([&] {
      Lua::loadApps(apps, false);
      Lua::runStep(Lua::INIT, 1);
    });
    clearVector(apps);
    state.ResumeTiming();
    double took = 0;
    quietly([&] {
      const double start = now();
      if (h.draws)
        testhost::printTelemetryWindow(id);
      else
        Lua::runStep(Lua::LOOP, 0);
      took = now() - start;
    });
    state.PauseTiming();
    const Lua::AppData* app = Lua::getAppById(id);
    if (app && app->status == Lua::KILLED) ++killed;
    steps.push_back(took);
    Lua::resetForTests();
    state.ResumeTiming();
  }
  std::sort(steps.begin(), steps.end());
  const double median = steps[steps.size() / 2];
  const double longest = steps.back();
  state.counters["step_ms_median"] = median * 1e3;
  state.counters["step_ms_max"] = longest * 1e3;
  state.counters["killed_share"] = double(killed) / double(steps.size());
  benchgoal::print(benchgoal::ofProgram(std::string("a hostile app's step within one tick: ") + h.tag),
                   benchgoal::seconds(longest, "wall") + " the longest, " + benchgoal::seconds(median, "wall") +
                       " the median",
                   "the 20 ms tick", longest / kTickSeconds, 1.0);
}

// Loads the listed apps, runs init, then one loop step an iteration (the apps' output kept out
// of the report): wall and CPU time of a step, and the budget units (getCPU) a step spends.
void loadAndStep(benchmark::State& state, Vector<LuaAppCfg>& apps) {
  loadQuietly(apps);
  const double wall = now(), cpu = cpuNow();
  quietly([&] {
    for (auto _ : state) Lua::runStep(Lua::LOOP, 0);
  });
  const double n = double(state.iterations());
  state.counters["step_us_wall"] = (now() - wall) / n * 1e6;
  state.counters["step_us_cpu"] = (cpuNow() - cpu) / n * 1e6;
  int units = 0;
  for (int i = 0; i < Lua::luaScriptData.count; ++i) units = std::max(units, int(Lua::luaScriptData.data[i].peakCpu));
  state.counters["budget_units"] = units;
  clearVector(apps);
}

std::string testApp(const char* file) {
  std::ifstream in(std::string(KORVAN_LUA_TEST_APPS) + "/" + file, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The ordinary apps of the tests, loaded together.
void BM_OrdinaryAppsStep(benchmark::State& state) {
  Card card;
  Vector<LuaAppCfg> apps(10);
  for (const char* file : {"Busy.lua", "Demo.lua", "FileIo.lua"}) {
    card.app(file, testApp(file), apps);
  }
  loadAndStep(state, apps);
}
BENCHMARK(BM_OrdinaryAppsStep)->Unit(benchmark::kMicrosecond);

// Ten small apps that call library functions in every loop: the budget's charge for calls.
void BM_LibraryCallsStep(benchmark::State& state) {
  Card card;
  Vector<LuaAppCfg> apps(10);
  card.apps(10, "Calls",
            "local t, n = {}, 0\n"
            "return { loop = function()\n"
            "  n = n + 1 for i = 1, 20 do t[i] = math.floor(i * n / 3) end\n"
            "  local s = string.format('%d', n) .. tostring(#t) table.insert(t, s) table.remove(t)\n"
            "  local j = json.encode({n, s}) end }\n",
            apps);
  loadAndStep(state, apps);
}
BENCHMARK(BM_LibraryCallsStep)->Unit(benchmark::kMicrosecond);

[[maybe_unused]] const bool kHostileRegistered = [] {
  for (const Hostile& h : kHostile)
    benchmark::RegisterBenchmark((std::string("BM_HostileStep/") + h.tag).c_str(), BM_HostileStep, h)
        ->Iterations(5)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace

BENCHMARK_MAIN();
