// The start-up with the model's apps: an app file that fails to load fails alone, at every start.
#include <string>

#include "../../firmware/lua/luatest.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formload.h"
#include "ui/form.h"
#include "ui/formmanager.h"

namespace {

// The configured model: its app list names a compiled file and a source app.
int loadModelWithApps(const char*) {
  Model* m = config.getModel();
  if (!m) return 5;
  clearVector(m->luaApps);
  for (const char* file : {"Evil.lc", "Tick.lua"}) m->luaApps.append(LuaAppCfg(Lua::appIdOf(file)));
  return 0;
}

}  // namespace

TEST_F(LuaTest, ACompiledAppFileFailsAloneAtEveryStartOfTheFirstGeneration) {
  testhost::writeFile("Apps/Evil.lc", patchedChunk());
  testhost::writeFile("Apps/Tick.lua", "return { init = function(v) print('tick init', v) end }");
  const StartupHooks saved = startupHooks();
  startupHooks().loadModel = loadModelWithApps;
  for (int start = 1; start <= 2; ++start) {
    SCOPED_TRACE(start);
    // Every start is a new process: nothing of the one before is left but the card.
    Lua::resetForTests();
    config.reset();
    statusMessage.clear();
    testhost::writeFile("Config.jsn", "{\"version\":\"5.08\",\"fast-Start\":1,\"model-File\":\"Glider.jsn\"}");
    out.clear();
    err.clear();
    capture();
    FormLoad boot;
    boot.initSystem();
    release();
    EXPECT_STREQ(statusMessage.data, "Error loading Lua apps");
    EXPECT_NE(err.find("Error in Evil: attempt to load a binary chunk"), std::string::npos) << err;
    const Lua::AppData* evil = app("Evil.lc");
    ASSERT_NE(evil, nullptr);
    EXPECT_EQ(evil->status, Lua::PLACEHOLDER);
    EXPECT_NE(out.find("tick init\t1\n"), std::string::npos) << "the other app starts: " << out;
    EXPECT_NE(Lua::luaState, Lua::kDisabled);
  }
  startupHooks() = saved;
}
