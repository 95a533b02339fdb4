// Fixture of the Lua runtime tests: a fresh card and runtime per test, apps copied from the
// test data or written inline, and the output the runtime printed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lauxlib.h"
#include "lua.h"
#include "lua/lua.h"
#include "runtime/config.h"
#include "runtime/vector.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "printwindow.h"
#include "screen.h"
#include "testhost.h"

// An app's ID computed here: CRC-16 reflected, polynomial 0x8408, initial value 0, bit by bit.
inline uint32_t referenceCrc16(const std::string& text) {
  uint16_t crc = 0;
  for (unsigned char c : text) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0x8408) : uint16_t(crc >> 1);
  }
  return crc;
}

// string.dump's bytes of a chunk, compiled in a state of its own.
inline std::string compiledChunk(const char* source) {
  lua_State* L = luaL_newstate();
  std::string bytes;
  if (luaL_loadstring(L, source) == LUA_OK)
    lua_dump(
        L,
        [](lua_State*, const void* p, size_t n, void* out) {
          static_cast<std::string*>(out)->append(static_cast<const char*>(p), n);
          return 0;
        },
        &bytes, 0);
  lua_close(L);
  return bytes;
}

// The compiled chunk of "x = 1 return {}" with its store to x aimed at upvalue 200 of a
// function that has one (_ENV): the interpreter does not check it, and run it writes through
// a pointer the file chooses. Empty when the store is not found.
inline std::string patchedChunk() {
  std::string bytes = compiledChunk("x = 1 return {}");
  // SETTABUP A=0 B=K(0) C=K(1): opcode 8 in bits 0-5, A in 6-13, C in 14-22, B in 23-31.
  const uint32_t store = 8u | (257u << 14) | (256u << 23);
  for (size_t at = 0; at + 4 <= bytes.size(); ++at) {
    uint32_t word = 0;
    for (int b = 3; b >= 0; --b) word = (word << 8) | static_cast<unsigned char>(bytes[at + size_t(b)]);
    if (word != store) continue;
    word |= 200u << 6;
    for (int b = 0; b < 4; ++b) bytes[at + size_t(b)] = char(word >> (8 * b));
    return bytes;
  }
  return "";
}

// The descriptors the process has open.
inline int openDescriptors() {
  int n = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    (void)entry;
    ++n;
  }
  return n;
}

// The pixels of a region of the screen, row by row.
inline std::vector<uint32_t> screenPixels(int x0, int y0, int w, int h) {
  std::vector<uint32_t> pixels;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x) pixels.push_back(testhost::screen::pixel(x, y));
  return pixels;
}

// Runs the print callback of telemetry window 1 of the app on an area of this generation's
// whole screen, cleared to black first; the host's result.
inline int luaTestPrintWindow(uint32_t appId) { return testhost::printTelemetryWindow(appId, true); }

class LuaTest : public CardTest {
protected:
  void SetUp() override {
    CardTest::SetUp();
    testhost::ensureSdramPool();
    config.reset();
    Lua::resetForTests();
  }
  void TearDown() override {
    Lua::resetForTests();
    clearVector(apps);
    CardTest::TearDown();
  }

  // Copies an app of the test data into "./Apps" and lists it in the model.
  void installApp(const std::string& file) {
    testhost::writeFile("Apps/" + file, dataFile(file));
    listApp(file);
  }
  // Writes an app's source into "./Apps" and lists it in the model.
  void writeApp(const std::string& file, const std::string& source) {
    testhost::writeFile("Apps/" + file, source);
    listApp(file);
  }
  void listApp(const std::string& file) { apps.append(LuaAppCfg(Lua::appIdOf(file.c_str()))); }

  // Loads the listed apps and runs init(1); stdout and stderr of both are kept.
  int loadAndInit() {
    capture();
    const int rc = Lua::loadApps(apps, false);
    Lua::runStep(Lua::INIT, 1);
    release();
    return rc;
  }
  void step(int n = 1) {
    capture();
    for (int i = 0; i < n; ++i) Lua::runStep(Lua::LOOP, 0);
    release();
  }
  // Runs code as the init of a one-off app "T.lua" and gives what it printed.
  std::string run(const std::string& code) {
    writeApp("T.lua", "return { init = function()\n" + code + "\nend }\n");
    loadAndInit();
    return out;
  }

  static std::string dataFile(const std::string& file) {
    std::ifstream in(std::string(KORVAN_TEST_DATA) + "/" + file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  Lua::AppData* app(const std::string& file) { return Lua::getAppById(Lua::appIdOf(file.c_str())); }

  void capture() {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
  }
  void release() {
    out += testing::internal::GetCapturedStdout();
    err += testing::internal::GetCapturedStderr();
  }

  Vector<LuaAppCfg> apps{10};
  std::string out;
  std::string err;
};
