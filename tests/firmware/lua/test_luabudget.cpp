// Apps that try to keep the firmware thread past the instruction budget: each step must
// return, the app stays stopped and the other apps run on.
#include "luaholds.h"
#include "luatest.h"

namespace {

struct Escape {
  const char* tag;
  const char* name;
  const char* source;
};

// Each app tries to run for ever once its loop is called.
const Escape kEscapes[] = {
    {"Pcall", "pcall catches the stop", "return { loop = function() while true do pcall(function() while true do end end) end end }"},
    {"Xpcall", "xpcall catches the stop",
     "return { loop = function() while true do xpcall(function() while true do end end, function(e) return e end) end end }"},
    {"Coroutine", "a coroutine takes the stop",
     "return { loop = function() while true do coroutine.resume(coroutine.create(function() while true do end end)) end end }"},
    {"CaughtThenReturns", "a caught stop returns normally", "return { loop = function() pcall(function() while true do end end) end }"},
    {"Sethook", "the budget's hook is removed",
     "return { loop = function() if debug.sethook then debug.sethook() end while true do end end }"},
    {"Finalizer", "a finalizer loops", "return { loop = function() setmetatable({}, {__gc = function() while true do end end}) collectgarbage() end }"},
    {"Pattern", "a pattern backtracks", "local s = string.rep('a', 5000) return { loop = function() string.find(s, '(.-)(.-)(.-)b') end }"},
    {"CaughtPattern", "a caught pattern backtracks",
     "local s = string.rep('a', 5000) return { loop = function() while true do pcall(string.find, s, '.-.-.-b') end end }"},
    {"PlainSearch", "a plain search compares long candidates",
     "local s, p = string.rep('a', 1500000), string.rep('a', 750000) .. 'b' "
     "return { loop = function() s:find(p, 1, true) end }"},
    {"EmptyRepeat", "an empty string is repeated", "return { loop = function() while true do string.rep('', 0x7fffffff) end end }"},
    {"TableMove", "a table range is moved", "return { loop = function() table.move({}, 1, 0x7ffffffe, 2) end }"},
    {"XpcallHandlerLoops", "xpcall's handler of the stop loops",
     "return { loop = function() xpcall(function() while true do end end, function() while true do end end) end }"},
    {"XpcallHandlerOfAnErrorLoops", "xpcall's handler of an error loops",
     "return { loop = function() xpcall(error, function() while true do end end) end }"},
    {"SortComparatorLoops", "a sort's comparator loops",
     "return { loop = function() table.sort({3, 1, 2}, function(a, b) while true do end end) end }"},
    {"SortComparatorIsSlow", "a long sort with a comparator",
     "return { loop = function() local t = {} for i = 1, 20000 do t[i] = (i * 7919) % 20011 end "
     "table.sort(t, function(a, b) return a > b end) end }"},
    // One library call per step that calls a C function per character or element: a few
    // instructions, hundreds of thousands of calls.
    {"GsubCFunction", "a C function replaces each character",
     "local s = string.rep('a', 700000) return { loop = function() string.gsub(s, '.', string.upper) end }"},
    {"GsubIndexCFunction", "a replacement table's index is a C function",
     "local s, r = string.rep('a', 700000), setmetatable({}, {__index = rawlen}) "
     "return { loop = function() string.gsub(s, '.', r) end }"},
    {"ConcatIndexCFunction", "a table's index is a C function",
     "local p = setmetatable({}, {__index = rawlen}) return { loop = function() table.concat(p, '', 1, 700000) end }"},
    {"SortCComparator", "a sort's comparator is a C function",
     "local t = {string.byte(string.rep('jihgfedcba', 3000), 1, -1)} "
     "return { loop = function() table.sort(t, math.ult) end }"},
    {"SortCMetamethod", "a sort's order is a C metamethod",
     "local mt, t = {__lt = rawget}, {} for i = 1, 2500 do t[i] = setmetatable({}, mt) end "
     "return { loop = function() table.sort(t) end }"},
};

}  // namespace

class LuaEscape : public LuaTest, public testing::WithParamInterface<Escape> {};

TEST_P(LuaEscape, TheAppOverItsBudgetStaysStopped) {
  const Escape& e = GetParam();
  writeApp("Escape.lua", e.source);
  installApp("Demo.lua");
  withinBound(e.name, [&] {
    loadAndInit();
    step(2);
  });
  EXPECT_NE(err.find("Error in Escape: Script killed\n"), std::string::npos) << err;
  EXPECT_EQ(app("Escape.lua")->status, Lua::KILLED);
  EXPECT_NE(out.find("loop\t2"), std::string::npos) << "the other app keeps running: " << out;
}

INSTANTIATE_TEST_SUITE_P(Ways, LuaEscape, testing::ValuesIn(kEscapes),
                         [](const testing::TestParamInfo<Escape>& info) { return std::string(info.param.tag); });

class LuaHoldTest : public LuaTest, public testing::WithParamInterface<LuaHold> {};

// A library call that works through a huge argument, or waits, is charged to the budget: the
// app is stopped within a few rounds and the other app runs on (in both generations' tests).
TEST_P(LuaHoldTest, TheCallIsChargedAndTheAppStopped) {
  const LuaHold& hold = GetParam();
  writeApp("Hold.lua", luaHoldSource(hold));
  installApp("Demo.lua");
  withinBound(hold.tag, [&] {
    loadAndInit();
    step(2);
  });
  ASSERT_NE(app("Hold.lua"), nullptr);
  EXPECT_EQ(app("Hold.lua")->status, Lua::KILLED) << err;
  EXPECT_NE(err.find("Error in Hold: Script killed\n"), std::string::npos) << err;
  EXPECT_LE(luaHoldRounds(Lua::L), hold.maxRounds);
  EXPECT_NE(out.find("loop\t2"), std::string::npos) << "the other app keeps running: " << out;
}

INSTANTIATE_TEST_SUITE_P(Calls, LuaHoldTest, testing::ValuesIn(kLuaHolds),
                         [](const testing::TestParamInfo<LuaHold>& info) { return std::string(info.param.tag); });

// The host's collection after each step does a bounded part of the work of a collection that
// would take seconds: the steps return while the chain is made and kept, the other app runs in
// every one, and the garbage is collected over the next steps once the chain is dropped.
TEST_F(LuaTest, GarbageThatTakesLongToCollectDoesNotHoldTheSteps) {
  writeApp("Chain.lua", kLuaChainApp);
  writeApp("Tick.lua", "local n = 0 return { loop = function() n = n + 1 print('tick', n) end }");
  withinBound("the steps while the chain is made and kept", [&] {
    loadAndInit();
    step(24);
  });
  EXPECT_NE(out.find("chain made\ttrue\n"), std::string::npos) << out << err;
  EXPECT_NE(out.find("tick\t24\n"), std::string::npos) << "the other app runs on: " << out;
  EXPECT_EQ(app("Chain.lua")->status, Lua::RUNNING) << err;
  lua_pushboolean(Lua::L, 1);
  lua_setglobal(Lua::L, "chainDrop");
  withinBound("the steps after the chain is dropped", [&] {
    for (int i = 0; i < 100 && out.find("chain collected") == std::string::npos; ++i) step();
  });
  EXPECT_NE(out.find("chain dropped\n"), std::string::npos) << out;
  EXPECT_NE(out.find("chain collected\n"), std::string::npos) << out;
}

// A heap whose marking takes more than one collection's allowance (5.5 MB of live strings,
// made over five steps) is collected over the next collections: with the app's own collector
// stopped, the garbage of 128 KiB a step that the host's collections leave stays below 1 MiB.
TEST_F(LuaTest, AHeapLargerThanACollectionsAllowanceIsCollectedOverTheNextSteps) {
  writeApp("Big.lua",
           "collectgarbage('stop')\n"
           "live = {}\n"
           "local base, top, n = 0, 0, 0\n"
           "return { loop = function()\n"
           "  if #live < 5 then live[#live + 1] = string.rep(string.char(65 + #live), 1100000) return end\n"
           "  if n == 0 then base = collectgarbage('count') end\n"
           "  local garbage = string.rep('x', 131072)\n"
           "  top = math.max(top, collectgarbage('count') - base) n = n + 1\n"
           "  if n == 40 then print('garbage at most', top < 1024, #live) end\n"
           "end }\n");
  withinBound("the steps", [&] {
    loadAndInit();
    step(45);
  });
  EXPECT_NE(out.find("garbage at most\ttrue\t5\n"), std::string::npos) << out << err;
}

// With the budget's stop off (debug mode), calls that wait still come back within what is
// left of the budget, whatever the app asked for, and say so as their timeout.
TEST_F(LuaTest, WaitsEndWithinTheBudgetWhenTheAppIsNotStopped) {
  config.debug = 1;
  std::string printed;
  withinBound("the waits", [&] {
    printed = run(R"(
      local socket = require('socket')
      local server = assert(socket.bind('127.0.0.1', 0))
      print('accept', server:accept())
      server:settimeout(30)
      print('accept again', server:accept())
      print('select', select(3, socket.select({server}, nil, 30)))
      print('sleep', socket.sleep(30))
      print('cpu', system.getCPU())
    )");
  });
  EXPECT_NE(printed.find("accept\tnil\ttimeout\n"), std::string::npos) << printed << err;
  EXPECT_NE(printed.find("accept again\tnil\ttimeout\n"), std::string::npos) << printed << err;
  EXPECT_NE(printed.find("select\ttimeout\n"), std::string::npos) << printed << err;
  EXPECT_NE(printed.find("sleep\n"), std::string::npos) << printed << err;
  EXPECT_NE(printed.find("cpu\t10"), std::string::npos) << "the waits spent the budget: " << printed << err;
}

// An app may tune the collector, but not into one that runs a whole cycle at every step.
TEST_F(LuaTest, CollectorSettingsStayWithinBounds) {
  const std::string printed = run(
      "print('gc', collectgarbage('setpause', 0), collectgarbage('setpause', 200), "
      "collectgarbage('setstepmul', 100000), collectgarbage('setstepmul', 200))");
  EXPECT_NE(printed.find("gc\t200\t100\t200\t400\n"), std::string::npos) << printed << err;
}

// A file whose top-level code runs out of the budget is not loaded and is reported as killed
// (the stop's own text is empty), however deep in a library call the stop came.
TEST_F(LuaTest, AFileStoppedByTheBudgetWhileLoadingIsReportedKilled) {
  const char* const sources[] = {
      "while true do end return {}",
      "local t = {} for i = 1, 3000 do t[i] = i end "
      "table.sort(t, function(a, b) while true do end end) return {}",
      "local t = {} for i = 1, 20000 do t[i] = (i * 7919) % 20011 end "
      "while true do table.sort(t, function(a, b) return a > b end) end return {}",
  };
  for (const char* source : sources) {
    SCOPED_TRACE(source);
    Lua::resetForTests();
    clearVector(apps);
    err.clear();
    out.clear();
    writeApp("Slow.lua", source);
    installApp("Demo.lua");
    withinBound("loading the file", [&] { EXPECT_EQ(loadAndInit(), 5); });
    EXPECT_NE(err.find("Error in Slow: Script killed\n"), std::string::npos) << err;
    ASSERT_NE(app("Slow.lua"), nullptr);
    EXPECT_EQ(app("Slow.lua")->status, Lua::PLACEHOLDER);
    step();
    EXPECT_NE(out.find("loop\t1"), std::string::npos) << "the other app runs: " << out;
  }
}

TEST_F(LuaTest, DebugOffersNoHookChanges) {
  EXPECT_NE(run("print('hooks', debug.sethook, debug.debug, type(debug.gethook), type(debug.traceback))")
                .find("hooks\tnil\tnil\tfunction\tfunction\n"),
            std::string::npos)
      << out;
}

TEST_F(LuaTest, AFinalizerInTheHostsCollectionIsBounded) {
  // The object dies with init; the collection after the step runs its finalizer.
  writeApp("Final.lua", "return { init = function() setmetatable({}, {__gc = function() while true do end end}) end,"
                        " loop = function() print('final loop') end }");
  withinBound("the collection after init", [&] {
    loadAndInit();
    step();
  });
  EXPECT_NE(err.find("Error in finalizer: "), std::string::npos) << err;
  EXPECT_NE(out.find("final loop\n"), std::string::npos) << "the runtime stays usable: " << out;
}

// A stopped finalizer ends only the host's collection; its report says which budget stopped it.
// A wait that spent the budget where no stop came (the debug mode's) leaves nothing behind: a
// stop after a restart of the runtime says its own why.
TEST_F(LuaTest, AStopAfterARestartSaysItsOwnWhy) {
  config.debug = 1;
  withinBound("the wait", [&] { run("require('socket').sleep(1)"); });
  config.debug = 0;
  clearVector(apps);
  err.clear();
  writeApp("Final.lua", "return { init = function() setmetatable({}, {__gc = function() while true do end end}) end }");
  withinBound("the collection after init", [&] { loadAndInit(); });
  EXPECT_NE(err.find("Error in finalizer: "), std::string::npos) << err;
  EXPECT_NE(err.find("its instruction budget is spent"), std::string::npos) << err;
}

TEST_F(LuaTest, EachStopSaysWhy) {
  struct Case {
    const char* work;
    const char* why;
  } const cases[] = {
      {"while true do end", "script killed: its instruction budget is spent"},
      {"string.find(string.rep('a', 5000), '(.-)(.-)(.-)b')",
       "script killed: its string or table work is over the instruction budget"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.work);
    Lua::resetForTests();
    clearVector(apps);
    err.clear();
    writeApp("Final.lua", std::string("return { init = function() setmetatable({}, {__gc = function() ") + c.work +
                              " end}) end, loop = function() end }");
    withinBound("the collection after init", [&] {
      loadAndInit();
      step();
    });
    const size_t line = err.find("Error in finalizer: ");
    ASSERT_NE(line, std::string::npos) << err;
    const size_t end = err.find('\n', line);
    const std::string report = err.substr(line, end == std::string::npos ? end : end - line + 1);
    EXPECT_NE(report.find(c.why), std::string::npos) << report;
  }
}

TEST_F(LuaTest, StringAndTableWorkWithinTheBudgetIsNotStopped) {
  const std::string printed = run(R"(
    local words = 0
    for w in ('alpha beta gamma '):rep(200):gmatch('%a+') do words = words + 1 end
    local text = ('x'):rep(600) .. ' key=value'
    local key, value = text:match('(%w+)=(%w+)$')
    print('work', words, key, value, text:find('key', 1, true), #string.rep('', 0x7fffffff),
          #table.move({1, 2, 3}, 1, 3, 2))
  )");
  EXPECT_NE(printed.find("work\t600\tkey\tvalue\t602\t0\t4\n"), std::string::npos) << printed << err;
  EXPECT_EQ(app("T.lua")->status, Lua::RUNNING);
}

// Repetition builds its result from the copies made so far: every count (one, a power of two
// and either side of one), with and without a separator, gives the text the copies one by one
// give.
TEST_F(LuaTest, RepetitionGivesEveryCopyAndSeparator) {
  const std::string printed = run(R"(
    local bad = 0
    for _, text in ipairs({'a', 'ab', 'xyz'}) do
      for _, sep in ipairs({'', ',', '--'}) do
        for _, n in ipairs({1, 2, 3, 4, 5, 7, 8, 9, 16, 17, 100}) do
          local parts = {}
          for i = 1, n do parts[i] = text end
          if string.rep(text, n, sep) ~= table.concat(parts, sep) then bad = bad + 1 end
        end
      end
    end
    print('repeat', bad, string.rep('', 5, '-'), #string.rep('ab', 100000))
  )");
  EXPECT_NE(printed.find("repeat\t0\t----\t200000\n"), std::string::npos) << printed << err;
}

// The budget's units (getCPU) that code run from a fresh host's init spends; -1 when it
// did not finish.
class LuaUnits : public LuaTest {
protected:
  int unitsOf(const std::string& code) {
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    err.clear();
    const std::string printed =
        run("local before = system.getCPU()\n" + code + "\nprint('units', system.getCPU() - before)");
    const size_t at = printed.find("units\t");
    EXPECT_NE(at, std::string::npos) << printed << err;
    return at == std::string::npos ? -1 : std::stoi(printed.substr(at + 6));
  }

  // Code that runs a body somewhere: how, and the code with %s where the body goes.
  struct Placing {
    const char* how;
    const char* code;
  };
  static std::string placed(const Placing& p, const std::string& body) {
    std::string code = p.code;
    return code.replace(code.find("%s"), 2, body);
  }
};

// The budget counts one unit every 200 instructions wherever they run: a loop of n
// instructions (a numeric for without a body is one instruction a round) moves getCPU by
// n / 200, give or take the one check it started inside of.
TEST_F(LuaUnits, TheBudgetCountsEveryTwoHundredInstructions) {
  const Placing places[] = {
      {"the app's own function", "%s"},
      {"a coroutine", "coroutine.wrap(function() %s end)()"},
      {"a protected call", "pcall(function() %s end)"},
  };
  for (const Placing& p : places) {
    for (int rounds : {0, 1000, 10000, 19000}) {
      SCOPED_TRACE(std::string(p.how) + ", " + std::to_string(rounds) + " rounds");
      const int units = unitsOf(placed(p, "for i = 1, " + std::to_string(rounds) + " do end"));
      ASSERT_GE(units, 0);
      EXPECT_GE(units, rounds / 200 - 1);
      EXPECT_LE(units, rounds / 200 + 1);
    }
  }
}

// Instructions run below a call the virtual machine makes are charged as those of a plain
// call: many short runs, each well under a check's two hundred instructions, through a
// protected call that raises at the end, an index metamethod and a function a library
// function calls.
TEST_F(LuaUnits, ShortRunsBelowTheMachinesCallsAreCharged) {
  const Placing calls[] = {
      {"a protected call that raises", "pcall(function() %s error('x') end)"},
      {"an index metamethod", "local _ = setmetatable({}, {__index = function() %s end}).x"},
      {"a function a library function calls", "string.gsub('x', 'x', function() %s end)"},
  };
  const auto units = [this](const std::string& call) { return unitsOf("for j = 1, 100 do " + call + " end"); };
  const std::string body = "for i = 1, 60 do end";
  const int alone = units(placed({"a plain call", "(function() %s end)()"}, body));
  EXPECT_GT(alone, 25);  // about 100 x 65 instructions
  for (const Placing& p : calls) {
    SCOPED_TRACE(p.how);
    const int got = units(placed(p, body));
    EXPECT_GE(got, alone - 2);
    EXPECT_LE(got, alone + 15);  // the calls' own instructions
  }
}

// A call from library code costs at least a call instruction, whether the function called is
// C or Lua: n calls move getCPU by at least n / 200.
TEST_F(LuaUnits, CallsFromLibraryCodeCostAtLeastACallInstructionEach) {
  const struct {
    const char* how;
    const char* code;
    int calls;
  } cases[] = {
      {"a C function per character", "string.gsub(string.rep('a', 8000), '.', string.upper)", 8000},
      {"an index C function per character",
       "string.gsub(string.rep('a', 8000), '.', setmetatable({}, {__index = rawlen}))", 8000},
      {"an index C function per element", "table.concat(setmetatable({}, {__index = rawlen}), '', 1, 8000)", 8000},
      {"a C comparator", "local t = {string.byte(string.rep('jihgfedcba', 100), 1, -1)} table.sort(t, math.ult)", 999},
      {"a Lua function per character", "string.gsub(string.rep('a', 8000), '.', function() end)", 8000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const int units = unitsOf(c.code);
    EXPECT_GE(units, c.calls / 200 - 1);
    EXPECT_LT(units, Lua::kBudgetLimit) << "stopped: over the budget";
  }
}

// Long strings of one length that differ only where Lua's hash samples none of their
// characters share no hash: a look-up among 64 of them reads no more of them than one among 64
// that differ where it samples, which is the key it finds (charged: 20 reads of 32 KiB).
TEST_F(LuaUnits, LongKeysOfOneSampledHashCostALookUpNoMoreThanOthers) {
  const auto lookups = [this](const char* key) {
    return unitsOf(std::string("local base, t = string.rep('a', 32766), {}\n"
                               "local function key(i) return ") + key + " end\n"
                               "for i = 1, 64 do t[key(i)] = i end\n"
                               "local probe = key(64)\n"
                               "for i = 1, 20 do assert(t[probe] == 64) end");
  };
  const int others = lookups("base .. 'z' .. string.char(i)");  // the last character is sampled
  const int oneHash = lookups("base .. string.char(i) .. 'z'");  // the one before it is not
  EXPECT_GE(others, 48);  // the keys' making (about 41) and the reads (about 12)
  EXPECT_GE(oneHash, 0) << "stopped by the budget: the look-ups read many keys";
  EXPECT_LE(oneHash, others + 2);
}

// Lua's own hooks stay free for the host: a line hook set on the state runs, and the
// budget still stops a loop that never ends.
TEST_F(LuaTest, AHookOfTheHostLeavesTheBudgetOn) {
  writeApp("Spin.lua", "return { loop = function() while true do end end }");
  installApp("Demo.lua");
  loadAndInit();
  static int lines;
  lines = 0;
  lua_sethook(Lua::L, [](lua_State*, lua_Debug*) { ++lines; }, LUA_MASKLINE, 0);
  withinBound("the loop under a line hook", [&] { step(); });
  lua_sethook(Lua::L, nullptr, 0, 0);
  EXPECT_GT(lines, 0);
  EXPECT_NE(err.find("Error in Spin: Script killed\n"), std::string::npos) << err;
  EXPECT_EQ(app("Spin.lua")->status, Lua::KILLED);
}

// Drawing is charged by what it covers: a print callback that draws one large thing again and
// again is stopped within a bound of rounds, where drawing charged too little runs hundreds
// more (a renderer's shape by its area and points, an outline by its anti-aliased pixels, text
// by its glyphs and the box of them the screen shows).
TEST_F(LuaTest, DrawingIsChargedByWhatItCovers) {
  const struct {
    const char* draw;
    int maxRounds;
  } cases[] = {
      {"shape:renderPolygon()", 35},
      {"shape:renderPolyline(10)", 30},
      {"lcd.drawEllipse(160, 160, 150, 100)", 250},
      {"lcd.drawText(0, 0, long)", 200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    Lua::resetForTests();
    clearVector(apps);
    err.clear();
    writeApp("Shape.lua", std::string("local long = string.rep('W', 200)\n"
                                      "return { init = function() system.registerTelemetry(1, 'S', 1, function(w, h)\n"
                                      "shape = lcd.renderer()\n"
                                      "for i = 0, 359, 3 do shape:addPoint(160 + 150 * math.cos(math.rad(i)), "
                                      "160 + 150 * math.sin(math.rad(i))) end\n"
                                      "rounds = 0 while true do ") +
                              c.draw + " rounds = rounds + 1 end end) end }\n");
    loadAndInit();
    withinBound(c.draw, [&] {
      capture();
      luaTestPrintWindow(Lua::appIdOf("Shape.lua"));
      release();
    });
    EXPECT_NE(err.find("Error in Shape: Script killed\n"), std::string::npos) << err;
    lua_getglobal(Lua::L, "rounds");
    EXPECT_LE(lua_tointeger(Lua::L, -1), c.maxRounds);
    lua_pop(Lua::L, 1);
  }
}
