// Apps that try to hold the firmware thread inside a library call (C work proportional to a
// huge argument, or a wait) or in the host's collection of their garbage, shared by both
// generations' tests, and the bound on a call that may freeze the thread.
#pragma once

#include <unistd.h>

#include <chrono>
#include <future>
#include <string>
#include <thread>

#include "lua.h"
#include "luachain.h"

// Runs f on a thread of its own. A call that has not returned within the bound has frozen
// the firmware thread; it cannot be stopped, so the test program ends there as failed.
template <class F>
void withinBound(const char* what, F f) {
  static const int originalStderr = dup(2);  // before any test captures it
  std::packaged_task<void()> task(f);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
    const std::string message = std::string("FAILED: ") + what + " did not return within 60 s\n";
    if (write(originalStderr, message.data(), message.size()) < 0) {}
    _exit(1);
  }
  runner.join();
}

// One hostile app: `setup` runs when the file loads, `round` again and again in its loop.
// The budget must stop it within `maxRounds` rounds (each round is worth a good part of a
// budget), where an uncharged call would run thousands of rounds or wait for ever.
struct LuaHold {
  const char* tag;
  const char* setup;
  const char* round;
  int maxRounds;
};

// A megabyte of text, its copies, and sockets that nobody will ever answer.
#define LUA_HOLD_TEXT "local s = string.rep('a', 1 << 20) "
// (The server is a global: collected, it would close the client's connection.)
#define LUA_HOLD_SERVER \
  "local socket = require('socket') server = assert(socket.bind('127.0.0.1', 0)) "

inline const LuaHold kLuaHolds[] = {
    {"Utf8Len", LUA_HOLD_TEXT, "utf8.len(s)", 8},
    {"Utf8Codepoint", LUA_HOLD_TEXT, "utf8.codepoint(s, 1, 100000)", 60},
    {"Utf8Offset", LUA_HOLD_TEXT, "utf8.offset(s, 1 << 19)", 12},
    {"Utf8CodesOverContinuations", "local c = string.rep('\\x80', 1 << 20) local step = utf8.codes(c) ",
     "step(c, 1)", 8},
    {"Concatenation", LUA_HOLD_TEXT, "local t = s .. 'x'", 8},
    {"LongStringsEqual", LUA_HOLD_TEXT "local a, b = s .. 'x', s .. 'x' ", "local e = a == b", 8},
    {"LongStringsOrdered", LUA_HOLD_TEXT "local a, b = s .. 'x', s .. 'x' ", "local e = a < b", 8},
    {"Repeat", "", "string.rep('a', 1 << 20)", 8},
    {"Bytes", LUA_HOLD_TEXT, "string.byte(s, 1, 100000)", 60},
    // A pattern that backtracks over a short text: each step of the matcher is charged as the
    // call it is.
    {"PatternBacktracks", "local s = string.rep('a', 20) ", "string.find(s, '(.-)(.-)(.-)b')", 36},
    // Each value unpacked: read, and given a slot of the stack.
    {"Unpack", "local t = {string.byte(string.rep('a', 20000), 1, -1)} ", "table.unpack(t)", 24},
    {"Varargs",
     LUA_HOLD_TEXT "local function hold(...) while true do select('#', ...) rounds = rounds + 1 end end ",
     "hold(string.byte(s, 1, 20000))", 400},
    {"TableOfValues", LUA_HOLD_TEXT, "local t = {string.byte(s, 1, 100000)}", 40},
    {"Upper", LUA_HOLD_TEXT, "s:upper()", 8},
    {"Format", LUA_HOLD_TEXT, "string.format('%s', s)", 8},
    {"TableConcat", LUA_HOLD_TEXT "local parts = {s, s} ", "table.concat(parts)", 8},
    {"JsonEncode", "local s = string.rep('a', 1 << 18) ", "json.encode(s)", 24},
    {"JsonDecode", "local j = json.encode({string.rep('a', 1 << 18)}) ", "json.decode(j)", 24},
    // Many short values: each costs what an instruction does, whatever its few bytes.
    {"JsonEncodeValues", "local t = {string.byte(string.rep('a', 100000), 1, -1)} ", "json.encode(t)", 1},
    {"JsonDecodeValues", "local j = '[' .. string.rep('1,', 99999) .. '1]' ", "json.decode(j)", 1},
    {"JsonDecodeNumbers", "local j = '[' .. string.rep('1.5,', 4999) .. '1.5]' ", "json.decode(j)", 10},
    {"FileWrite", LUA_HOLD_TEXT "local f = io.open('Hold.txt', 'w') ", "io.write(f, s)", 8},
    // A table look-up reads a long key equal to the stored one (another string object) to its end;
    // the budget sees it at its next check, a few dozen rounds on.
    {"LongKeyLookedUp", LUA_HOLD_TEXT "local t = {[s .. 'x'] = 1} local k = s .. 'x' ", "local v = t[k]", 60},
    {"RawEqual", LUA_HOLD_TEXT "local a, b = s .. 'x', s .. 'x' ", "rawequal(a, b)", 8},
    {"Collect", "kept = string.rep('a', 1 << 20) ", "collectgarbage()", 8},
    // A finalizer's metatable on an old object: Lua searches the objects made after it.
    {"FinalizerOnAnOldObject",
     "local old = json.decode('[' .. string.rep('{},', 20000) .. '{}]') "
     "fill = json.decode('[' .. string.rep('{},', 20000) .. '{}]') local mt, n = {__gc = function() end}, 0 ",
     "n = n + 1 setmetatable(old[n], mt)", 200},
    {"Load", "local code = 'return ' .. string.rep('1+', 1 << 17) .. '1' ", "load(code)", 40},
    {"Sleep", "local socket = require('socket') ", "socket.sleep(60)", 2},
    {"Accept", LUA_HOLD_SERVER, "server:accept()", 2},
    {"AcceptWithTimeout", LUA_HOLD_SERVER "server:settimeout(60) ", "server:accept()", 2},
    {"Select", LUA_HOLD_SERVER, "socket.select({server}, nil, 60)", 2},
    {"Receive", LUA_HOLD_SERVER "local ip, port = server:getsockname() local client = assert(socket.connect(ip, port)) ",
     "client:receive()", 2},
    // A close that lingers until the peer takes the data, which it never does.
    {"LingeringClose",
     LUA_HOLD_SERVER "local ip, port = server:getsockname() client = assert(socket.connect(ip, port)) "
                     "client:settimeout(0) local s = string.rep('a', 1 << 20) for i = 1, 8 do client:send(s) end "
                     "client:setoption('linger', {on = true, timeout = 60}) ",
     "client:close()", 5000},
    {"UdpReceive", "local socket = require('socket') local udp = socket.udp() udp:setsockname('127.0.0.1', 0) ",
     "udp:receive()", 2},
};

// The app's file: its rounds are counted in the global `rounds`.
inline std::string luaHoldSource(const LuaHold& hold) {
  return std::string(hold.setup) +
         "\nrounds = 0\nreturn { loop = function() while true do " + hold.round +
         " rounds = rounds + 1 end end }\n";
}

// The rounds the app ran before it was stopped.
inline int luaHoldRounds(lua_State* L) {
  lua_getglobal(L, "rounds");
  const int rounds = int(lua_tointeger(L, -1));
  lua_pop(L, 1);
  return rounds;
}
