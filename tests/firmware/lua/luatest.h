// Fixture of the Lua runtime tests: a fresh card and runtime per test, apps copied from the
// test data or written inline, and the output the runtime printed.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lua/lua.h"
#include "runtime/config.h"
#include "runtime/vector.h"
#include "model/model.h"
#include "model/vectorops.h"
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
