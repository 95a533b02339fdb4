// Hostile apps against the host's objects and reports: finalizers out of reach and safe to
// run twice, a renderer's picture kept alive, every stop with a text, and the pool left whole.
#include <sys/resource.h>

#include <filesystem>
#include <limits>

#include "luatest.h"
#include "lua/luadraw.h"
#include "lua/luahost.h"
#include "runtime/sdram.h"

namespace {

// A case's name as a test name: what is no letter or digit becomes '_'.
template <class Case>
std::string caseTestName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

struct HostileCase {
  const char* name;
  const char* body;    // the print callback of the app's telemetry window
  const char* err;     // in the error output ("" for none)
  const char* out;     // in what the app printed ("" for nothing asked)
  bool limitOff;       // the Lua limit off: apps are never stopped
  bool dark = false;   // the screen must stay black
  int gcStepMul = 0;   // the collector's step multiplier, set by the host past an app's bounds (0: as it is)
};

const HostileCase kHostileCases[] = {
    // No metatable of the host's objects reaches an app, nor debug.getmetatable's.
    {"metatables hidden",
     "local img = lcd.createImage(8, 8)\n"
     "local s = require('socket').tcp()\n"
     "for _, o in ipairs({lcd.renderer(), img.data, io.open('h.txt', 'w'), s}) do\n"
     "  print(getmetatable(o), debug.getmetatable(o)) end\n"
     "print(s.setfd) s:close()",
     "", "false\tfalse\nfalse\tfalse\nfalse\tfalse\nfalse\tfalse\nnil\n", false},
    {"renderer finalizer called by the app",
     "local r = lcd.renderer()\n"
     "local mt = debug.getmetatable(r) or getmetatable(r)\n"
     "mt.__gc(r) r:addPoint(1, 2)",
     "attempt to index a boolean value (local 'mt')", "", false},
    {"picture finalizer called by the app",
     "local img = lcd.createImage(20, 20)\n"
     "local mt = debug.getmetatable(img.data) or getmetatable(img.data)\n"
     "mt.__gc(img.data) lcd.drawImage(0, 0, img)",
     "attempt to index a boolean value (local 'mt')", "", false},
    // A finalizer of the app's own that runs after the renderer's (marked later, finalized
    // first) hands the ended renderer back to app code.
    {"renderer after its finalizer",
     "local keep = setmetatable({}, {__gc = function(t) t.r:addPoint(1, 2) t.r:renderPolygon() end})\n"
     "keep.r = lcd.renderer()\n"
     "keep = nil collectgarbage() collectgarbage()",
     "Renderer is freed", "", false},
    {"picture after its finalizer",
     "local keep = setmetatable({}, {__gc = function(t) lcd.drawImage(0, 0, t.img) print('drawn after') end})\n"
     "keep.img = lcd.createImage(30, 30)\n"
     "keep = nil collectgarbage() collectgarbage()",
     "", "drawn after\n", false},
    {"file after its finalizer",
     "local keep = setmetatable({}, {__gc = function(t) io.write(t.f, 'late') end})\n"
     "keep.f = io.open('late.txt', 'w')\n"
     "keep = nil collectgarbage() collectgarbage()",
     "attempt to use a closed file", "", false},
    // A finalizer that runs while io.read grows its buffer closes the file being read.
    {"file closed by a finalizer during a read",
     "local w = io.open('big.txt', 'w') io.write(w, string.rep('y', 300000)) io.close(w)\n"
     "local f = io.open('big.txt')\n"
     "local g, armed, finalized = f, false, 0\n"
     "collectgarbage('stop')\n"
     "for i = 1, 1000 do setmetatable({}, {__gc = function()\n"
     "  finalized = finalized + 1 if armed and g then io.close(g) g = nil end end}) end\n"
     "collectgarbage('restart')\n"
     "repeat collectgarbage('step', 0) until finalized > 0\n"
     "armed = true\n"
     "print(#io.read(f, 300000))",
     "attempt to use a closed file", "", true, false, 100000},
    {"socket aimed at another descriptor",
     "local s = require('socket').tcp() s:setfd(999) s:close()",
     "attempt to call a nil value (method 'setfd')", "", false},
    // Sizes and positions out of any range: a datagram's size, a count and a slice to send.
    {"socket sizes out of range",
     "local s = require('socket')\n"
     "local u = s.udp() u:settimeout(0)\n"
     "print(u:receive(-1)) print(u:receive(1e30)) u:close()\n"
     "local srv = s.bind('127.0.0.1', 0) local c = s.tcp() c:settimeout(1)\n"
     "print(c:connect(srv:getsockname())) c:settimeout(0)\n"
     "print(pcall(c.receive, c, -1)) print(c:receive(1e30)) print(c:send('abc', -1e30, 1e30))\n"
     "c:close() srv:close()",
     "",
     "1.0\nfalse\tbad argument #2 to '?' (invalid receive pattern)\nnil\ttimeout\t\n3.0\tnil\tnil\n",
     false},
    // Numbers out of any range for a backlog, an option, a timeout, a sleep and a descriptor.
    {"socket numbers out of range",
     "local s = require('socket')\n"
     "for _, n in ipairs({1e30, -1e30, 0/0}) do\n"
     "  local m = s.tcp4() m:bind('127.0.0.1', 0) print(m:listen(n)) m:close() end\n"
     "local c = s.tcp4()\n"
     "print(c:setoption('recv-buffer-size', 1e30), c:setoption('send-buffer-size', -1e30), c:setoption('tcp-keepcnt', 1e30))\n"
     "print(c:setoption('linger', {on = true, timeout = -1e30}), c:setoption('linger', {on = false, timeout = 1e30}))\n"
     "c:settimeout(1e30) print(c:connect('127.0.0.1', 1)) c:close()\n"
     "print(s.select(nil, nil, 1e30)) s.sleep(0/0) s.sleep(1e30)\n"
     "print(pcall(s.select, {{getfd = function() return 1e30 end}}, nil, 0))\n"
     "print('socket ran on')",
     "", "1.0\n1.0\n1.0\n1.0\t1.0\tnil\tsetsockopt failed\n1.0\t1.0\nnil\tconnection refused\n", true},
    {"mime lengths out of range",
     "local core = require('mime.core')\n"
     "print(core.wrp(1e30, 'abc', 1e30)) print(core.wrp(-1e30, 'ab', -5)) print(core.qpwrp(1e30, 'abc', -1e30))\n"
     "print(core.dot(-1e30, 'a.b')) print(core.dot(1e30, 'a.b')) print('mime ran on')",
     "", "a.b\t0.0\nmime ran on\n", false},
    // The renderer keeps the picture it draws into: the pictures made after it was dropped
    // (cleared to black, drawn on the black screen) get nothing of the renderer's square.
    {"picture dropped under its renderer",
     "local img = lcd.createImage(40, 40)\n"
     "local r = lcd.renderer(img)\n"
     "img.data = nil img = nil collectgarbage() collectgarbage()\n"
     "local fillers = {}\n"
     "lcd.setColor(0, 0, 0)\n"
     "for i = 1, 4 do\n"
     "  fillers[i] = lcd.createImage(40, 40)\n"
     "  local c = lcd.renderer(fillers[i])\n"
     "  c:addPoint(-5, -5) c:addPoint(60, -5) c:addPoint(60, 60) c:addPoint(-5, 60) c:renderPolygon()\n"
     "end\n"
     "lcd.setColor(0, 0, 255)\n"
     "r:addPoint(0, 0) r:addPoint(30, 0) r:addPoint(30, 30) r:addPoint(0, 30) r:renderPolygon()\n"
     "for i = 1, 4 do lcd.drawImage((i - 1) * 50, 0, fillers[i]) end\n"
     "print('drew into the kept picture')",
     "", "drew into the kept picture\n", false, true},
    // A finalizer that runs while the renderer is made drops the picture and collects.
    {"picture dropped by a finalizer while its renderer is made",
     "local t = lcd.createImage(40, 40)\n"
     "local armed, finalized = false, 0\n"
     "collectgarbage('stop')\n"
     "for i = 1, 1000 do setmetatable({}, {__gc = function() finalized = finalized + 1\n"
     "  if armed then armed = false t.data = nil collectgarbage() collectgarbage() end end}) end\n"
     "collectgarbage('restart')\n"
     "repeat collectgarbage('step', 0) until finalized > 0\n"
     "armed = true\n"
     "local r = lcd.renderer(t)\n"
     "print(armed)\n"
     "r:addPoint(0, 0) r:addPoint(30, 0) r:addPoint(30, 30) r:renderPolygon()\n"
     "print('drew', t.data)",
     "", "false\ndrew\tnil\n", true, false, 1000000},
    // Every stop says what stopped it.
    {"table error object", "error({})", "Error in Hostile: (error object is a table value)\n", "", false},
    {"nil error object", "error()", "Error in Hostile: (error object is a nil value)\n", "", false},
    {"error object with a text",
     "error(setmetatable({}, {__tostring = function() return 'custom stop' end}))",
     "Error in Hostile: custom stop\n", "", false},
    {"error object whose __tostring fails",
     "error(setmetatable({}, {__tostring = function() return {} end}))",
     "Error in Hostile: (error object is a table value)\n", "", false},
    {"error object whose __tostring runs away",
     "error(setmetatable({}, {__tostring = function() while true do end end}))",
     "Error in Hostile: (error object is a table value)\n", "", false},
    {"error object whose __tostring runs away with the limit off",
     "error(setmetatable({}, {__tostring = function() local s = 'x' while true do s = s:rep(2):sub(1, 9) end end}))",
     "Error in Hostile: (error object is a table value)\n", "", true},
};

class LuaSafety : public LuaTest, public testing::WithParamInterface<HostileCase> {};

TEST_P(LuaSafety, AHostileAppEndsWithAMessageAndLeavesThePoolWhole) {
  const HostileCase& c = GetParam();
  config.luaLimit = c.limitOff ? 0 : 1;
  const size_t poolBefore = get_used_size(sdram_heap);
  writeApp("Hostile.lua", std::string("return { init = function() system.registerTelemetry(1, 'H', 1, function(w, h)\n") +
                              c.body + "\nend) end }\n");
  loadAndInit();
  // An app may set no more than a moderate multiplier; a large one lets the collector step at
  // the read's first buffer growth, where a step at another moment would do the same.
  if (c.gcStepMul) lua_gc(Lua::L, LUA_GCSETSTEPMUL, c.gcStepMul);
  capture();
  luaTestPrintWindow(Lua::appIdOf("Hostile.lua"));
  Lua::runStep(Lua::LOOP, 0);
  release();
  EXPECT_NE(err.find(c.err), std::string::npos) << err;
  EXPECT_NE(out.find(c.out), std::string::npos) << out;
  if (!c.err[0]) EXPECT_EQ(err.find("Error in"), std::string::npos) << err;
  if (c.dark) EXPECT_EQ(testhost::screen::countNot(0, 0, 320, 240, 0), 0);
  Lua::resetForTests();
  // Every block the app's objects held went back once: a finalizer run twice frees twice.
  EXPECT_EQ(get_used_size(sdram_heap), poolBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, LuaSafety, testing::ValuesIn(kHostileCases),
                         caseTestName<HostileCase>);

// Numbers far out of range, or not numbers, where the API wants an integer (or a number it
// turns into one): a Lua error with its message, or a call that does what it can, never
// undefined behaviour (the sanitizer build stops at that). Run in a print callback, so that
// the lcd table draws.
TEST_F(LuaTest, NumbersOutOfRangeGiveAnErrorOrAreKeptInRange) {
  struct Case {
    const char* call;
    const char* error;  // "" when any outcome but a crash will do
  } const cases[] = {
      {"serial.init('COM1', 1e30)", "bad argument #2 to 'init' (number has no integer representation)"},
      {"serial.init('COM1', -1e30)", "bad argument #2 to 'init' (number has no integer representation)"},
      {"serial.init('COM1', 0/0)", "bad argument #2 to 'init' (number has no integer representation)"},
      {"math.randomseed(1e30)", "bad argument #1 to 'randomseed' (number has no integer representation)"},
      {"math.randomseed(0/0)", "bad argument #1 to 'randomseed' (number has no integer representation)"},
      {"table.insert(long, 1)", "table length out of range"},
      {"table.insert(long, 1, 1)", "table length out of range"},
      {"table.remove(long)", "table length out of range"},
      {"table.concat(long)", "table length out of range"},
      {"table.unpack(long)", "table length out of range"},
      {"lcd.drawEllipse(100, 100, math.maxinteger, math.maxinteger)", ""},
      {"lcd.drawEllipse(math.mininteger, math.maxinteger, math.mininteger, math.maxinteger)", ""},
      {"lcd.drawLine(math.mininteger, math.mininteger, math.maxinteger, math.maxinteger)", ""},
      {"lcd.drawRectangle(math.mininteger, 0, math.maxinteger, math.maxinteger, math.maxinteger)", ""},
      {"lcd.drawFilledRectangle(math.mininteger, math.mininteger, math.maxinteger, math.maxinteger, math.maxinteger)",
       ""},
      {"lcd.drawCircle(math.maxinteger, math.mininteger, math.maxinteger)", ""},
      {"lcd.drawText(math.maxinteger, math.mininteger, 'x', math.maxinteger)", ""},
      {"lcd.drawNumber(math.maxinteger, math.mininteger, math.mininteger, math.mininteger)", ""},
      {"lcd.getTextWidth(FONT_NORMAL, 'abc', math.mininteger)", ""},
      {"lcd.setClipping(math.mininteger, math.mininteger, math.maxinteger, math.maxinteger)", ""},
      {"lcd.drawImage(math.maxinteger, math.mininteger, {width = math.maxinteger, height = math.maxinteger, "
       "data = lcd.createImage(4, 4).data})",
       ""},
      {"local r = lcd.renderer() r:addPoint(0/0, 1e30) r:addPoint(-1e30, 0/0) r:addPoint(5, 5) "
       "r:renderPolyline(0/0, 0/0) r:renderPolygon(0/0) r:renderPolyline(1e30, 1e30)",
       ""},
      {"system.playNumber(1e30, math.maxinteger) system.playNumber(0/0, math.mininteger)", ""},
      {"system.setVario(0/0) system.setVario(1e30)", ""},
      {"system.messageBox('x', math.maxinteger) system.messageBox('y', math.mininteger)", ""},
      {"lcd.getTextHeight(math.maxinteger) lcd.getTextWidth(math.mininteger, 'ab', math.maxinteger)", ""},
      {"lcd.setColor(math.maxinteger, math.mininteger, 0, math.maxinteger) lcd.drawPoint(0, 0)", ""},
      {"local p = gps.newPoint(0/0, 1e30) gps.getLcdXY(p, gps.newPoint(1e30, -1e30), math.maxinteger) "
       "gps.offset(p, 1e30, 0/0, math.mininteger) gps.m2px(p, 1e30, 0/0, math.maxinteger) gps.px2m(p, 0/0, 1e30, 1) "
       "gps.getLL(1e30, 0/0, p, math.maxinteger) gps.getDistance(p, gps.newPoint(1, 2)) "
       "gps.getDestination(p, 1e30, 0/0) gps.getBearing(p, gps.newPoint(0/0, 0))",
       ""},
      {"system.vibration(true, math.maxinteger) system.playBeep(math.maxinteger, math.mininteger, math.maxinteger)",
       ""},
      {"system.getSensorByID(math.maxinteger, math.mininteger) system.getSensorValueByID(math.mininteger, "
       "math.maxinteger)",
       ""},
      {"string.format('%5.3f %d %x', 1e30, math.mininteger, math.mininteger) os.date('%c', math.maxinteger) "
       "os.time({year = math.maxinteger, month = math.maxinteger, day = 1})",
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Lua::resetForTests();
    clearVector(apps);
    out.clear();
    err.clear();
    writeApp("Numbers.lua",
             std::string("local long = setmetatable({}, {__len = function() return math.maxinteger end})\n"
                         "return { init = function() system.registerTelemetry(1, 'N', 1, function(w, h)\n"
                         "print('call', pcall(function() ") +
                 c.call + " end)) end) end }\n");
    loadAndInit();
    capture();
    luaTestPrintWindow(Lua::appIdOf("Numbers.lua"));
    release();
    // The call ran to a result, or (drawing far out of the screen) ran out of the budget.
    EXPECT_TRUE(out.find("call\t") != std::string::npos || err.find("Script killed") != std::string::npos)
        << out << err;
    if (!c.error[0]) continue;
    EXPECT_NE(out.find("call\tfalse\t"), std::string::npos) << out << err;
    EXPECT_NE(out.find(c.error), std::string::npos) << out << err;
  }
}

// An app control moving over the longest time an app can give moves on each tick, and the
// shortest (the most negative) takes it to its target at once.
TEST_F(LuaTest, AnAppControlsTransitionTimeOfAnyIntegerMovesIt) {
  writeApp("Control.lua", "return { init = function() system.registerControl(1, 'C', 'u') end,\n"
                          "loop = function(v) print('set', system.setControl(1, 1, mode_time, 1)) end }");
  loadAndInit();
  for (const int time : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    SCOPED_TRACE(time);
    out.clear();
    lua_pushinteger(Lua::L, time);
    lua_setglobal(Lua::L, "mode_time");
    LuaControl& c = config.getModel()->luaControls[0];
    c.value = 0;
    step();
    ASSERT_NE(out.find("set\ttrue\n"), std::string::npos) << out << err;
    c.update(20);
    if (time > 0) {
      EXPECT_GT(c.value, 0.0f);
      EXPECT_LT(c.value, 1.0f);
    } else {
      EXPECT_FLOAT_EQ(c.value, 1.0f);
    }
  }
}

// An app that hoards pictures and strings is stopped with Lua's memory error before it takes
// the firmware's share of the pool, which then still serves the firmware.
TEST_F(LuaTest, AnAppCannotTakeTheFirmwaresShareOfThePool) {
  writeApp("Hoard.lua",
           "hoard = {}\n"
           "return { init = function()\n"
           "  for i = 1, 64 do local p = lcd.createImage(300, 200) if not p then break end hoard[#hoard + 1] = p end\n"
           "  print('pictures', #hoard) end,\n"
           "  loop = function() hoard[#hoard + 1] = string.rep('x', 262144) .. #hoard end }\n");
  loadAndInit();
  for (int i = 0; i < 64 && app("Hoard.lua")->status == Lua::RUNNING; ++i) step();
  EXPECT_EQ(app("Hoard.lua")->status, Lua::FAILED);
  EXPECT_NE(err.find("Error in Hoard: ./Apps/Hoard.lua:5: not enough memory"), std::string::npos) << err;
  EXPECT_GE(kSdramSize - get_used_size(sdram_heap), kLuaPoolReserve);
  void* firmware = sdram_malloc(kLuaPoolReserve / 2);
  EXPECT_NE(firmware, nullptr);
  sdram_free(firmware);
}

// Lowers the soft descriptor limit to a few above what is open, for as long as it lives: an
// app that opens until none opens stops soon.
class FewDescriptors {
public:
  FewDescriptors() {
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit few = saved;
    const rlim_t wanted = rlim_t(openDescriptors() + 48);
    if (few.rlim_cur > wanted) few.rlim_cur = wanted;
    setrlimit(RLIMIT_NOFILE, &few);
  }
  ~FewDescriptors() { setrlimit(RLIMIT_NOFILE, &saved); }

private:
  rlimit saved{};
};

// What an app takes of the host, and when: in a finalizer that runs while the state closes
// (Lua frees what that makes without finalizing it), or in its init.
struct TakeCase {
  const char* name;
  const char* body;
  bool atClose;
};

const TakeCase kTakeCases[] = {
    {"pictures made while closing", "for i = 1, 8 do keep[i] = lcd.createImage(W, H) end", true},
    {"files opened while closing",
     "for i = 1, 100000 do local f = io.open('held' .. i .. '.txt', 'w') if not f then break end keep[i] = f end", true},
    {"folder iterators opened while closing",
     "for i = 1, 100000 do local it = dir('.') if not it then break end keep[i] = it end", true},
    {"sockets opened while closing",
     "for i = 1, 100000 do local s = socket.udp4() if not s then break end keep[i] = s end", true},
    {"sockets made while closing and bound later",
     "for i = 1, 100000 do local s = socket.tcp() if not s or not s:bind('127.0.0.1', 0) then break end keep[i] = s end",
     true},
    // With the pool full, reading a whole file fails where its buffer grows.
    {"files read whole into a full pool",
     "local hog = {} while true do local ok, s = pcall(string.rep, 'x', 65536) if not ok then break end "
     "hog[#hog + 1] = s end\n"
     "for i = 1, 40 do pcall(io.readall, 'big.bin') end",
     false},
};

class LuaTakes : public LuaTest, public testing::WithParamInterface<TakeCase> {};

// After the apps close, however they took it, the pool and the descriptors are back where they
// were before the apps loaded, and the next app gets a large picture and a 1 MiB string.
TEST_P(LuaTakes, EverythingAnAppTookIsBackAfterTheClose) {
  const TakeCase& c = GetParam();
  config.luaLimit = 0;  // apps run to their end
  testhost::writeFile("big.bin", std::string(300000, 'b'));
  FewDescriptors few;
  const size_t poolBefore = get_used_size(sdram_heap);
  const int fdsBefore = openDescriptors();
  // W, H: the largest picture.
  const std::string size = "W, H = " + std::to_string(luadraw::limits.maxImageWidth) + ", " +
                           std::to_string(luadraw::limits.maxImageHeight) + "\n";
  const std::string take = std::string("local function take()\n") + c.body + "\nend\n";
  writeApp("Taker.lua", size + "local socket = require('socket')\nkeep = {}\n" + take +
                            (c.atClose ? "holder = setmetatable({}, {__gc = take})\nreturn { init = function() end }\n"
                                       : "return { init = take }\n"));
  loadAndInit();
  step();
  // "Reload Lua" with the next app.
  clearVector(apps);
  writeApp("Probe.lua",
           size + "return { init = function() local p = lcd.createImage(W, H)\n"
           "  print('picture', p ~= nil, 'string', #string.rep('x', 1048576)) end }\n");
  loadAndInit();
  EXPECT_NE(out.find("picture\ttrue\tstring\t1048576"), std::string::npos) << out << err;
  Lua::resetForTests();  // switch-off
  EXPECT_EQ(get_used_size(sdram_heap), poolBefore);
  EXPECT_EQ(openDescriptors(), fdsBefore);
}

INSTANTIATE_TEST_SUITE_P(Cases, LuaTakes, testing::ValuesIn(kTakeCases),
                         caseTestName<TakeCase>);

// What a finalizer tries to make while the state closes is refused with a Lua error, before
// it takes anything.
TEST_F(LuaTest, ConstructorsRefuseWhileTheStateCloses) {
  writeApp("Late.lua",
           "local socket = require('socket')\n"
           "local log = io.open('refused.txt', 'w')  -- marked first, finalized last\n"
           "holder = setmetatable({}, {__gc = function()\n"
           "  for _, make in ipairs({function() return lcd.createImage(8, 8) end, lcd.renderer,\n"
           "      function() return io.open('late.txt', 'w') end, function() return dir('.') end,\n"
           "      socket.tcp, socket.udp}) do\n"
           "    local ok, e = pcall(make) io.write(log, tostring(ok), ' ', tostring(e), '\\n') end\n"
           "  io.close(log) end})\n"
           "return { init = function() end }\n");
  loadAndInit();
  Lua::resetForTests();
  const std::string refused = testhost::readFile("refused.txt");
  int lines = 0;
  for (size_t at = refused.find('\n'); at != std::string::npos; at = refused.find('\n', at + 1)) ++lines;
  EXPECT_EQ(lines, 6) << refused;
  EXPECT_EQ(refused.find("true"), std::string::npos) << refused;
  EXPECT_NE(refused.find("false Lua is closing"), std::string::npos) << refused;
  EXPECT_FALSE(std::filesystem::exists("late.txt"));
}

}  // namespace
