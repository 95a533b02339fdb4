// marlet-sim's Lua apps in its real window under Xvfb: the model on the card lists two apps of
// "./Apps"; at power-on both load ("Loaded app: ..."), the one whose loop never ends is
// stopped by the instruction budget with the firmware's message, and the transmitter goes on:
// MENU still opens the main menu.
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <gtest/gtest.h>

#include <initializer_list>

#include "../../../firmware/lua/luachain.h"
#include "emulatorrun.h"
#include "marlet_lua.h"

namespace marlet_lua {

int appId(const QByteArray& name) {
  uint16_t crc = 0;
  for (unsigned char c : name) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0x8408) : uint16_t(crc >> 1);
  }
  return crc;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The model of the model tests with no control required in a start position and the default
// colours, listing the apps by their "Lua-Props" objects.
bool writeModel(const QString& path, const QList<QByteArray>& apps) {
  QFile source(QString(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn");
  if (!source.open(QIODevice::ReadOnly)) return false;
  QJsonObject model = QJsonDocument::fromJson(source.readAll()).object();
  QJsonObject controls = model["Controls"].toObject();
  QJsonArray data = controls["Data"].toArray();
  for (QJsonValueRef control : data) {
    QJsonObject c = control.toObject();
    c["Req-Pos"] = 0;
    control = c;
  }
  controls["Data"] = data;
  model["Controls"] = controls;
  // The default colour profile, as the reference menu's.
  QJsonObject common = model["Common"].toObject();
  common["ColorP"] = 0;
  model["Common"] = common;
  QJsonArray lua;
  for (const QByteArray& app : apps)
    lua.append(QJsonObject{{"Type", "Lua-Props"}, {"appID", appId(app)}, {"data", QJsonArray()}});
  model["Lua"] = lua;
  QJsonObject global = model["Global"].toObject();
  global["Filename"] = "lua.jsn";
  model["Global"] = global;
  return writeFile(path, QJsonDocument(model).toJson());
}

// ESC (the boot's banner, a form the boot opened) and MENU until the main menu's focused first
// row "Model" stands on the screen as in the English reference of the language test (its left
// part: this menu has more rows, and a scroll bar): the firmware runs on and draws.
bool mainMenuOpens(Emulator& emu) {
  const QImage menu =
      QImage(QString(KORVAN_XVFB_TESTS) + "/languages/menu_en.png").copy(0, 2, 200, 18);
  if (menu.isNull()) return false;
  return Emulator::waitUntil([&] {
    emu.tap("Escape");
    emu.tap("space");
    return emu.waitForLcdPicture(menu, 5000, "marlet-lua-menu") != QPoint(-1, -1);
  }, 120000);
}

}  // namespace marlet_lua

TEST(MarletLua, AppsLoadAtPowerOnAndARunawayAppIsStoppedWhileTheMenuStillOpens) {
  using namespace marlet_lua;
  Emulator emu(marletSim());
  emu.captureErrors();
  bool seeded = false;
  emu.setSeed([&](const QString& data) {
    seeded = QDir().mkpath(data + "/Model") && QDir().mkpath(data + "/Apps") &&
             writeModel(data + "/Model/lua.jsn", {"Demo.lua", "Spin.lua"}) &&
             writeFile(data + "/Apps/Demo.lua",
                       "return { name = 'Demo', version = '2.1',\n"
                       "  init = function(v) print('demo init', v) end,\n"
                       "  loop = function() end }\n") &&
             writeFile(data + "/Apps/Spin.lua",
                       "return { name = 'Spin', version = '1.0', loop = function() while true do end end }\n");
  });
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"lua.jsn\"}"))
      << "the emulator did not come up";
  ASSERT_TRUE(seeded);

  EXPECT_TRUE(emu.waitForOutput("Loaded app: ./Apps/Demo.lua, Ver. 2.1\n", false)) << emu.output().constData();
  EXPECT_TRUE(emu.waitForOutput("Loaded app: ./Apps/Spin.lua, Ver. 1.0\n", false)) << emu.output().constData();
  EXPECT_TRUE(emu.waitForOutput("demo init\t1\n", false)) << emu.output().constData();
  EXPECT_TRUE(emu.waitForOutput("Error in Spin: Script killed\n", true)) << emu.errorOutput().constData();

  // The firmware runs on: MENU opens the main menu.
  EXPECT_TRUE(mainMenuOpens(emu)) << "MENU did not open the main menu";
  // The runaway app is stopped once, not every tick.
  EXPECT_EQ(emu.errorOutput().count("Error in Spin: Script killed"), 1) << emu.errorOutput().constData();
}

// Hostile apps: one hands a renderer that its finalizer ended back to its own code, one stops
// with a table whose __tostring never returns, one keeps garbage that would take the collector
// seconds. Each stop is reported with its text, and the firmware runs on: the fourth app keeps
// ticking and MENU opens the main menu.
TEST(MarletLua, HostileAppsStopWithTheirMessagesAndTheFirmwareRunsOn) {
  using namespace marlet_lua;
  Emulator emu(marletSim());
  emu.captureErrors();
  bool seeded = false;
  emu.setSeed([&](const QString& data) {
    seeded = QDir().mkpath(data + "/Model") && QDir().mkpath(data + "/Apps") &&
             writeModel(data + "/Model/lua.jsn", {"Reviver.lua", "Thrower.lua", "Ticker.lua", "Chainer.lua"}) &&
             writeFile(data + "/Apps/Chainer.lua", kLuaChainApp) &&
             writeFile(data + "/Apps/Reviver.lua",
                       "return { name = 'Reviver', version = '1', init = function()\n"
                       "  local keep = setmetatable({}, {__gc = function(t) t.r:addPoint(1, 2) end})\n"
                       "  keep.r = lcd.renderer()\n"
                       "  print('Reviver metatable', getmetatable(keep.r), debug.getmetatable(keep.r))\n"
                       "  keep = nil collectgarbage() collectgarbage() end }\n") &&
             writeFile(data + "/Apps/Thrower.lua",
                       "return { name = 'Thrower', version = '1', loop = function()\n"
                       "  error(setmetatable({}, {__tostring = function() while true do end end})) end }\n") &&
             writeFile(data + "/Apps/Ticker.lua",
                       "local ticks = 0\n"
                       "return { name = 'Ticker', version = '1', loop = function()\n"
                       "  ticks = ticks + 1 if ticks % 50 == 0 then print('Ticker ticks', ticks) end end }\n");
  });
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"lua.jsn\"}"))
      << "the emulator did not come up";
  ASSERT_TRUE(seeded);
  EXPECT_TRUE(emu.waitForOutput("Reviver metatable\tfalse\tfalse\n", false)) << emu.output().constData();
  EXPECT_TRUE(emu.waitForOutput("Renderer is freed", true)) << emu.errorOutput().constData();
  EXPECT_TRUE(emu.waitForOutput("Error in Thrower: (error object is a table value)\n", true))
      << emu.errorOutput().constData();
  EXPECT_TRUE(emu.waitForOutput("chain made\ttrue\n", false)) << emu.output().constData();
  EXPECT_TRUE(emu.waitForOutput("Ticker ticks\t100\n", false)) << emu.output().constData();
  EXPECT_TRUE(mainMenuOpens(emu)) << "MENU did not open the main menu";
  EXPECT_FALSE(emu.errorOutput().contains("AddressSanitizer")) << emu.errorOutput().constData();
}

namespace marlet_lua {

// Pixels of pure blue in a screenshot.
int bluePixels(const QImage& shot) {
  int n = 0;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) n += (shot.pixel(x, y) & 0xFFFFFF) == 0x0000FF;
  return n;
}

// An app whose form, registered under the menu code, fills its content area with blue.
QByteArray pongApp(const char* menu) {
  return QByteArray("local drawn = false\n"
                    "return { name = 'Pong', version = '1.0', init = function()\n"
                    "  system.registerForm(1, ") +
         menu +
         ", 'Pong', function() print('pong form init') end,\n"
         "    function(k) print('pong key', k) end,\n"
         "    function(w, h) lcd.setColor(0, 0, 255) lcd.drawFilledRectangle(0, 0, w, h)\n"
         "      if not drawn then drawn = true print('pong drawn', w, h) end end,\n"
         "    function() print('pong closed') end)\n"
         "end }\n";
}

// marlet-sim with the model listing the app `file`, at its main menu: `keys` walk the menus
// from there, each awaited on the menu's rows; the next key (ENTER) opens the app's form.
void walkToApp(Emulator& emu, const char* file, const QByteArray& app, std::initializer_list<const char*> keys) {
  bool seeded = false;
  emu.setSeed([&](const QString& data) {
    seeded = QDir().mkpath(data + "/Model") && QDir().mkpath(data + "/Apps") &&
             writeModel(data + "/Model/lua.jsn", {file}) && writeFile(data + "/Apps/" + file, app);
  });
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"model-File\": \"lua.jsn\"}"))
      << "the emulator did not come up";
  ASSERT_TRUE(seeded);
  ASSERT_TRUE(emu.waitForOutput(QByteArray("Loaded app: ./Apps/") + file + ", Ver. 1.0\n", false))
      << emu.output().constData();

  const QImage mainMenu =
      QImage(QString(KORVAN_XVFB_TESTS) + "/languages/menu_en.png").copy(0, 2, 200, 18);
  ASSERT_FALSE(mainMenu.isNull());
  // ESC and MENU, each followed until the firmware has taken it, until the menu shows: a menu
  // found on the screen before the firmware took the keys may be one that they close, and the
  // first key below would then land on the screen before it.
  ASSERT_TRUE(emu.waitForStatusGone());
  QPoint at(-1, -1);
  bool taken = true;
  ASSERT_TRUE(Emulator::waitUntil([&] {
    taken = emu.key("Escape") && emu.key("space");
    return !taken || (at = emu.waitForLcdPicture(mainMenu, 5000, "marlet-lua-main-menu")) != QPoint(-1, -1);
  }, 120000) && taken) << "MENU did not open the main menu";
  // The menus' rows from the first one down: each key waits for the rows to show its effect.
  const QRect rows(at, QSize(200, 150));
  for (const char* k : keys) {
    const QImage before = emu.grabArea(rows, "marlet-lua-rows");
    ASSERT_TRUE(emu.key(k));
    ASSERT_FALSE(emu.waitForChange(before, rows, 30000, "marlet-lua-rows").isNull()) << "no change after " << k;
  }
}

// Pong's form opens from the menu reached by `keys` and draws over its content area until ESC
// closes it.
void openPongThrough(const char* menu, std::initializer_list<const char*> keys) {
  Emulator emu(marletSim());
  walkToApp(emu, "Pong.lua", pongApp(menu), keys);
  if (::testing::Test::HasFatalFailure()) return;
  EXPECT_EQ(emu.output().count("pong form init"), 0) << "the form opened before it was chosen";
  emu.tap("Return");
  ASSERT_TRUE(emu.waitForOutput("pong form init\n", false)) << emu.output().constData();
  ASSERT_TRUE(emu.waitForOutput("pong drawn\t320\t153\n", false)) << emu.output().constData();
  const QString shot =
      emu.shotWhen("marlet-lua-app-form", [](const QImage& s) { return bluePixels(s) >= 320 * 150; });
  EXPECT_GE(bluePixels(QImage(shot)), 320 * 150) << "the form's content area is not blue";
  emu.tap("Escape");
  EXPECT_TRUE(emu.waitForOutput("pong key\t32\n", false)) << emu.output().constData();
  EXPECT_TRUE(emu.waitForOutput("pong closed\n", false)) << emu.output().constData();
}

}  // namespace marlet_lua

// An app that registers a form for the games menu: MENU, Applications, Games lists it after the
// four games, and ENTER on it opens the form.
TEST(MarletLua, TheGamesMenuListsAnAppsFormAfterTheGamesAndOpensIt) {
  // Model, Fine Tuning, Advanced, Timers/Sensors, Applications; there the fourth row, Games;
  // there the row after Snake, Tetris, Gomoku and Chess.
  marlet_lua::openPongThrough("MENU_GAMES", {"Up", "Up", "Up", "Up", "Return", "Up", "Up", "Up", "Return", "Up", "Up",
                                             "Up", "Up"});
}

// The same app's form opens from Applications > User Applications, ENTER on its row.
TEST(MarletLua, AnAppsFormOpensFromUserApplications) {
  // Applications; there the tenth row, User Applications, whose first row is the app.
  marlet_lua::openPongThrough("MENU_APPS", {"Up", "Up", "Up", "Up", "Return", "Up", "Up", "Up", "Up", "Up", "Up", "Up",
                                            "Up", "Up", "Return"});
}

// An app's form of a selector, a number box and a check box, each on a row with its label,
// driven by the window's keys: the form opens on the selector's row, ENTER edits, UP changes,
// ENTER commits; UP moves to the next row. Every change reaches the app's callback.
TEST(MarletLua, AnAppsFormComponentsAreDrivenByKeysAndReportToTheApp) {
  using namespace marlet_lua;
  const QByteArray kit =
      "local chk\n"
      "return { name = 'Kit', version = '1.0', init = function()\n"
      "  system.registerForm(1, MENU_APPS, 'Kit', function()\n"
      "    form.addRow(2) form.addLabel({label = 'Mode'})\n"
      "    form.addSelectbox({'Slow', 'Mid', 'Fast'}, 1, false, function(v) print('kit sel', v) end)\n"
      "    form.addRow(2) form.addLabel({label = 'Gain'})\n"
      "    form.addIntbox(5, 0, 10, 0, 0, 1, function(v) print('kit int', v) end, {label = '%'})\n"
      "    form.addRow(2) form.addLabel({label = 'On'})\n"
      "    chk = form.addCheckbox(false, function(v) print('kit chk', tostring(v)) form.setValue(chk, not v) end)\n"
      "    print('kit built')\n"
      "  end, function(k) print('kit key', k) end, function() end, function() end)\n"
      "end }\n";
  Emulator emu(marletSim());
  // Applications, User Applications, the app's row.
  walkToApp(emu, "Kit.lua", kit, {"Up", "Up", "Up", "Up", "Return", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Up",
                                  "Up", "Return"});
  if (HasFatalFailure()) return;
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForOutput("kit built\n", false)) << emu.output().constData();
  struct Step {
    std::initializer_list<const char*> keys;
    const char* output;
  } const steps[] = {
      {{"Return", "Up"}, "kit sel\t2\n"},
      {{"Up"}, "kit sel\t3\n"},
      {{"Return", "Up", "Return", "Up"}, "kit int\t6\n"},
      {{"Return", "Up", "Return"}, "kit chk\tfalse\n"},
      {{"Return"}, "kit chk\ttrue\n"},
  };
  // Each key is followed until the firmware has taken its press and its release: two taps
  // between two of its reads would reach it as one press of both keys, and a press right after
  // a release it has not read yet as no press at all.
  for (const Step& step : steps) {
    for (const char* k : step.keys) ASSERT_TRUE(emu.key(k)) << k;
    EXPECT_TRUE(emu.waitForOutput(step.output, false)) << step.output << emu.output().constData();
  }
  // The committed selector kept "Fast": the callbacks ran once a change.
  EXPECT_EQ(emu.output().count("kit sel\t"), 2) << emu.output().constData();
  emu.tap("Escape");
  EXPECT_TRUE(emu.waitForOutput("kit key\t32\n", false)) << emu.output().constData();
}
