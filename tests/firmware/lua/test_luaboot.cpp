// The start-up with the model's apps: an app file that fails to load fails alone, at every start.
#include "../system/test_boot_fixture.h"
#include "luatest.h"

class LuaBootTest : public BootTest {
protected:
  void SetUp() override {
    BootTest::SetUp();
    testhost::ensureSdramPool();
    Lua::resetForTests();
  }
  void TearDown() override {
    Lua::resetForTests();
    BootTest::TearDown();
  }
};

TEST_F(LuaBootTest, ACompiledAppFileFailsAloneAtEveryStart) {
  writeCalibration();
  config.controls.detectControls();
  Model m;
  FlightMode mode;
  m.addFlightMode(mode);
  m.name.assign("Glider");
  m.modelType = MODEL_AERO;
  m.stateWord = 1;
  for (const char* file : {"Evil.lc", "Tick.lua"}) m.luaApps.append(LuaAppCfg(Lua::appIdOf(file)));
  ASSERT_EQ(m.save(true), 0);
  const std::string modelFile = m.fileName;
  clearVector(m.luaApps);
  testhost::writeFile("Apps/Evil.lc", patchedChunk());
  testhost::writeFile("Apps/Tick.lua", "return { init = function(v) print('tick init', v) end }");
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    // Every start is a new process: nothing of the one before is left but the card.
    resetAll();
    resetBootState();
    Lua::resetForTests();
    seen.clear();
    writeConfig(true, modelFile);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    boot(nullptr);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(seen, std::vector<std::string>{"load"});
    EXPECT_FALSE(config.isTurningOff());
    EXPECT_EQ(status(), "Error loading Lua apps");
    EXPECT_NE(err.find("Error in Evil: attempt to load a binary chunk"), std::string::npos) << err;
    const Lua::AppData* evil = Lua::getAppById(Lua::appIdOf("Evil.lc"));
    ASSERT_NE(evil, nullptr);
    EXPECT_EQ(evil->status, Lua::PLACEHOLDER);
    EXPECT_NE(out.find("tick init\t1\n"), std::string::npos) << "the other app starts: " << out;
    EXPECT_NE(Lua::luaState, Lua::kDisabled);
  }
}
