// What sets marlet-sim's Lua apps apart: the host's texts and widths, the system table's
// first-generation values, the json texts, the budget and the card as an app meets them.
#include <unistd.h>

#include <filesystem>

#include "../../firmware/lua/luatest.h"
#include "lua/lua.h"
#include "runtime/config.h"

namespace {

// What a one-off app prints, less the "Loaded app" line.
std::string printedBy(const std::string& all) {
  const size_t line = all.find('\n');
  return line == std::string::npos ? all : all.substr(line + 1);
}

}  // namespace

class LuaGen1 : public LuaTest {};

TEST_F(LuaGen1, SystemAndJsonTablesAnswerAsTheFirstGeneration) {
  struct Case {
    const char* code;
    const char* printed;
  } const cases[] = {
      {"print(system.getVersion())", "5.08\n"},
      {"print(system.playNumber(12.5, 1, 'm', 'Alt'))", "Lua: Play number: \"Alt = 12.5m\"\ntrue\n"},
      // Labels keep 14 characters, units 4.
      {"system.playNumber(3, 9, 'metres', 'ABCDEFGHIJKLMNOPQRST')", "Lua: Play number: \"ABCDEFGHIJKLMN = 3metr\"\n"},
      {"print(FONT_NORMAL, FONT_BOLD, FONT_BIG, FONT_MINI, FONT_MAXI, FONT_BOLD | FONT_REVERSED)",
       "0\t1\t2\t3\t4\t9\n"},
      {"print(FONT_GRAYED, FONT_XOR, FONT_OR, FONT_AND)", "16\t32\t64\t128\n"},
      {"print(MENU_GAMES, KEY_MENU, SOUND_TELEMLOSS)", "7\t128\t11\n"},
      {"system.setProperty('Color', 20) print(system.getProperty('Color'))", "12\n"},
      {"system.setProperty('Color', -3) print(system.getProperty('Color'))", "0\n"},
      {"print(json.encode({1/3}))", "[0.3333333]\n"},
      {"print(pcall(json.decode, '[1,2'))", "false\tExpected comma or array end but found T_END at character 5\n"},
      {"print(pcall(json.encode, {0/0}))", "false\tCannot serialise number: must not be NaN or Infinity\n"},
      // JSON numbers come back as floats.
      {"print(json.decode('{\"a\":[1,2]}').a[2])", "2.0\n"},
      // An app switches the CPU limit on, never off.
      {"system.setProperty('CpuLimit', 0) print(system.getProperty('CpuLimit'))", "1\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    Lua::resetForTests();
    clearVector(apps);
    config.luaLimit = 1;
    out.clear();
    EXPECT_EQ(printedBy(run(c.code)), c.printed);
  }
}

TEST_F(LuaGen1, LogVariableNamesKeepFourteenCharacters) {
  run("system.registerLogVariable('ABCDEFGHIJKLMNOPQRST', 'Volts', function() return 1, 0 end)");
  const Vector<Lua::AppLogVar>& vars = *Lua::getLoggedData();
  ASSERT_GE(vars.count, 1);
  EXPECT_STREQ(vars.data[0].name, "ABCDEFGHIJKLMN");
  EXPECT_STREQ(vars.data[0].unit, "Volt");
}

TEST_F(LuaGen1, LoadsTheListedAppsWithTheirIdsNamesAndVersions) {
  writeApp("Demo.lua", "return { name = 'A name of twenty chr', version = '2.1', init = function() end }");
  writeApp("Mixed.Lc2", "return { init = function(v) print('mixed init', v) end }");
  // A file in a subfolder and a file the model does not list stay unloaded.
  testhost::writeFile("Apps/Sub/Inner.lua", "return { init = function() print('inner') end }");
  testhost::writeFile("Apps/Unlisted.lua", "return { init = function() print('unlisted') end }");
  listApp("Inner.lua");
  EXPECT_EQ(loadAndInit(), 0);
  EXPECT_NE(out.find("Loaded app: ./Apps/Demo.lua, Ver. 2.1\n"), std::string::npos) << out;
  EXPECT_NE(out.find("mixed init\t1\n"), std::string::npos) << out;
  EXPECT_EQ(out.find("inner"), std::string::npos) << out;
  EXPECT_EQ(out.find("unlisted"), std::string::npos) << out;

  EXPECT_EQ(Lua::appIdOf("Demo.lua"), referenceCrc16("Demo.lua"));
  Lua::AppData* demo = Lua::getAppById(referenceCrc16("Demo.lua"));
  ASSERT_NE(demo, nullptr);
  EXPECT_STREQ(demo->name, "A name of twent");
  EXPECT_STREQ(demo->version, "2.1");
  EXPECT_EQ(demo->status, Lua::RUNNING);
  // The listed app that was not found is a placeholder.
  Lua::AppData* inner = Lua::getAppById(referenceCrc16("Inner.lua"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(inner->status, Lua::PLACEHOLDER);
}

TEST_F(LuaGen1, EveryLoopGetsOneArgumentZero) {
  writeApp("Args.lua", "return { loop = function(...) print('args', select('#', ...), ...) end }");
  loadAndInit();
  step(3);
  EXPECT_NE(out.find("args\t1\t0\nargs\t1\t0\nargs\t1\t0\n"), std::string::npos) << out;
}

// Runaway apps: each is stopped in its step, the firmware and the other apps run on.
TEST_F(LuaGen1, RunawayAppsAreStoppedAndOthersRunOn) {
  struct Case {
    const char* tag;
    const char* source;
  } const cases[] = {
      {"endless loop", "return { loop = function() while true do end end }"},
      {"caught loop", "return { loop = function() while true do pcall(function() while true do end end) end end }"},
      {"string.rep bomb",
       "return { loop = function() local s = 'x' while true do s = string.rep(s, 64) end end }"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tag);
    Lua::resetForTests();
    clearVector(apps);
    config.luaLimit = 1;
    config.debug = 0;
    out.clear();
    err.clear();
    writeApp("Spin.lua", c.source);
    writeApp("Tick.lua", "return { loop = function() print('tick') end }");
    loadAndInit();
    step(3);
    Lua::AppData* spin = app("Spin.lua");
    ASSERT_NE(spin, nullptr);
    EXPECT_NE(spin->status, Lua::RUNNING);
    EXPECT_NE(err.find("Error in Spin: "), std::string::npos) << err;
    EXPECT_NE(Lua::luaState, Lua::kDisabled);
    // The other app ran in each of the three steps.
    size_t ticks = 0;
    for (size_t at = out.find("tick\n"); at != std::string::npos; at = out.find("tick\n", at + 1)) ++ticks;
    EXPECT_EQ(ticks, 3u) << out;
  }
  // A plain endless loop is the budget's: "Script killed" and status 4.
  Lua::resetForTests();
  clearVector(apps);
  err.clear();
  writeApp("Spin.lua", cases[0].source);
  loadAndInit();
  step();
  EXPECT_NE(err.find("Error in Spin: Script killed\n"), std::string::npos) << err;
  EXPECT_EQ(app("Spin.lua")->status, Lua::KILLED);
}

// Paths an app gives stay inside the card: "..", absolute paths and links that point out.
TEST_F(LuaGen1, AppPathsStayOnTheCard) {
  const std::filesystem::path outside = std::filesystem::path(card()).parent_path() / "outside-gen1";
  std::filesystem::create_directories(outside);
  {
    std::ofstream secret(outside / "secret.txt");
    secret << "host file";
  }
  std::filesystem::create_directory_symlink(outside, std::filesystem::path(card()) / "Link");
  const std::string printed = run(R"(
    local function reads(path)
      local f = io.open(path, 'r')
      if not f then return 'refused' end
      local text = f:read('a') f:close() return text
    end
    print(reads('../outside-gen1/secret.txt'), reads(']] + outside.string() + R"(/secret.txt'),
          reads('Link/secret.txt'), reads('/Link/secret.txt'))
    local f = io.open('Link/new.txt', 'w') if f then f:write('x') f:close() end
    print(type(os.execute), type(io.popen), type(os.exit), type(package.loadlib))
  )");
  EXPECT_EQ(printedBy(printed), "refused\trefused\trefused\trefused\nnil\tnil\tnil\tnil\n");
  EXPECT_FALSE(std::filesystem::exists(outside / "new.txt"));
  std::filesystem::remove_all(outside);
}
