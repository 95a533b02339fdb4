// Lua apps in the real corvina-sim window under Xvfb: the model's app loads at power-on and
// says so on stdout, its output reaches the log pane, and "Reload Lua" restarts it.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>

#include "../firmware/lua/luachain.h"
#include "emulatorrun.h"
#include "screenshot.h"

namespace {

// CRC-16 (reflected 0x8408, start 0) of a file name: the app ID the model lists.
int appIdOf(const QByteArray& name) {
  unsigned crc = 0;
  for (unsigned char c : name) {
    crc ^= c;
    for (int bit = 0; bit < 8; ++bit) crc = (crc & 1) ? (crc >> 1) ^ 0x8408 : crc >> 1;
  }
  return int(crc & 0xFFFF);
}

QByteArray settingsWithModel(const char* modelFile) {
  QFile f(KORVAN_SHIPPED_CONFIG);
  QByteArray s = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  s.replace("\"model-File\": \"\"", QByteArray("\"model-File\": \"") + modelFile + "\"");
  return s;
}

bool waitFor(Emulator& emu, const QByteArray& text, int count, int ms = Emulator::kWaitMs) {
  return Emulator::waitUntil([&] { return emu.output().count(text) >= count; }, ms);
}

// Writes the model file and the app into the data folder before the program starts.
void seedModelAndApp(const QString& data, const QString& modelFile, const QByteArray& model,
                     const QString& appFile, const QByteArray& source) {
  QDir().mkpath(data + "/Model");
  QDir().mkpath(data + "/Apps");
  QFile out(data + "/Model/" + modelFile);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(model);
  QFile app(data + "/Apps/" + appFile);
  ASSERT_TRUE(app.open(QIODevice::WriteOnly));
  app.write(source);
}

// One "Lua-Props" object of the app file with its data triples.
QByteArray luaProps(const QByteArray& appFile, const QByteArray& data = "") {
  return "{\"Type\":\"Lua-Props\",\"appID\":" + QByteArray::number(appIdOf(appFile)) + ",\"data\":[" + data + "]}";
}

// A model of this transmitter's defaults named `name` that lists the app (with its saved
// parameters, if any).
QByteArray modelListing(const QByteArray& name, const QByteArray& appFile, const QByteArray& data = "") {
  return "{\"Global\":{\"Type\":\"Global\",\"Name\":\"" + name + "\",\"Model-Type\":1},\"Lua\":[" +
         luaProps(appFile, data) + "]}";
}

// MENU, four rows on to Applications, Enter; seven rows on to User Applications, Enter.
void openUserApplications(Emulator& emu) {
  emu.key("space");
  for (int i = 0; i < 4; ++i) emu.key("Up");
  emu.key("Return");
  for (int i = 0; i < 7; ++i) emu.key("Up");
  emu.keepLook("lua-apps-menu");
  emu.key("Return");
}

// Where "Reload Lua" sits on the private screen (the window at its origin), beside the
// console's Clear button.
constexpr int kReloadX = 656;
constexpr int kReloadY = 757;

}  // namespace

TEST(LuaEndToEnd, ModelAppLoadsPrintsToTheLogAndReloadsOnTheButton) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    // A model of this transmitter's defaults that lists the app with one saved parameter.
    const QByteArray model = modelListing("LuaDemo", "Demo.lua", "\"greeting\",1,\"hello from the model\"");
    seedModelAndApp(data, "LuaDemo.jsn", model, "Demo.lua",
                    "local ticks = 0\n"
              "return { name = 'Demo', version = '2.1',\n"
              "  init = function(v) print('Demo init', v, system.pLoad('greeting')) end,\n"
              "  loop = function() ticks = ticks + 1 if ticks == 25 then print('Demo ticking') end end }\n");
  });
  ASSERT_TRUE(emu.start(settingsWithModel("LuaDemo.jsn"))) << "the emulator did not come up";
  const bool ticking = waitFor(emu, "Demo ticking", 1);
  emu.keepLook("lua-log-pane");
  ASSERT_TRUE(ticking) << emu.output().toStdString();
  const QByteArray first = emu.output();
  EXPECT_TRUE(first.contains("Loaded app: ./Apps/Demo.lua, Ver. 2.1\n")) << first.toStdString();
  EXPECT_TRUE(first.contains("Demo init\t1\thello from the model\n")) << first.toStdString();

  // "Reload Lua": the app is closed (its parameters kept) and started again with init(0).
  emu.clickAt(kReloadX, kReloadY);
  ASSERT_TRUE(waitFor(emu, "Loaded app: ./Apps/Demo.lua", 2)) << emu.output().toStdString();
  ASSERT_TRUE(waitFor(emu, "Demo init\t0\thello from the model\n", 1)) << emu.output().toStdString();
  ASSERT_TRUE(waitFor(emu, "Demo ticking", 2));
  emu.keepLook("lua-after-reload");
}

// An app that tries to write the buffer slot of the string library's frame from a callback
// (with a file handle, which the buffer's finalizer would free) finds no way to, and the
// firmware runs on: the app's loop keeps printing.
TEST(LuaEndToEnd, AnAppCannotReachALibrarysFrame) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    const QByteArray model = modelListing("LuaProbe", "Probe.lua");
    seedModelAndApp(data, "LuaProbe.jsn", model, "Probe.lua",
                    "local ticks = 0\n"
                    "return { name = 'Probe', version = '1',\n"
                    "  init = function()\n"
                    "    local f = io.open('Probe.txt', 'w')\n"
                    "    local r = string.rep('ab', 1100):gsub('a', function()\n"
                    "      if debug.setlocal then for slot = 4, 12 do debug.setlocal(2, slot, f) end end\n"
                    "      return 'xyz' end)\n"
                    "    io.close(f)\n"
                    "    collectgarbage()\n"
                    "    print('Probe replaced', #r, debug.setlocal)\n"
                    "  end,\n"
                    "  loop = function() ticks = ticks + 1 if ticks == 25 then print('Probe runs on') end end }\n");
  });
  ASSERT_TRUE(emu.start(settingsWithModel("LuaProbe.jsn"))) << "the emulator did not come up";
  ASSERT_TRUE(waitFor(emu, "Probe runs on", 1)) << emu.output().toStdString();
  EXPECT_TRUE(emu.output().contains("Probe replaced\t4400\tnil\n")) << emu.output().toStdString();
  EXPECT_TRUE(emu.running());
}

// An app that asks the firmware thread to sleep for a minute, and one that measures a long text
// again and again, are stopped by the budget with their message; one whose garbage would take
// the collector seconds runs on beside them. The firmware runs on: the other app keeps
// counting and "Reload Lua" restarts them.
TEST(LuaEndToEnd, AppsThatHoldTheFirmwareThreadAreStopped) {
  Emulator emu;
  emu.captureErrors();
  emu.setSeed([](const QString& data) {
    const QByteArray model = "{\"Global\":{\"Type\":\"Global\",\"Name\":\"LuaHold\",\"Model-Type\":1},\"Lua\":[" +
                             luaProps("Sleeper.lua") + "," + luaProps("Counter.lua") + "," + luaProps("Measurer.lua") +
                             "," + luaProps("Chainer.lua") + "]}";
    seedModelAndApp(data, "LuaHold.jsn", model, "Sleeper.lua",
                    "local socket = require('socket')\n"
                    "return { name = 'Sleeper', version = '1',\n"
                    "  loop = function() print('Sleeper sleeps') socket.sleep(60) print('Sleeper woke') end }\n");
    QFile counter(data + "/Apps/Counter.lua");
    ASSERT_TRUE(counter.open(QIODevice::WriteOnly));
    counter.write("local ticks = 0\n"
                  "return { name = 'Counter', version = '1',\n"
                  "  loop = function() ticks = ticks + 1 if ticks % 25 == 0 then print('Counter at', ticks) end end }\n");
    QFile measurer(data + "/Apps/Measurer.lua");
    ASSERT_TRUE(measurer.open(QIODevice::WriteOnly));
    measurer.write("local s = string.rep('a', 1 << 20)\n"
                   "return { name = 'Measurer', version = '1',\n"
                   "  loop = function() while true do utf8.len(s) end end }\n");
    QFile chainer(data + "/Apps/Chainer.lua");
    ASSERT_TRUE(chainer.open(QIODevice::WriteOnly));
    chainer.write(kLuaChainApp);
  });
  ASSERT_TRUE(emu.start(settingsWithModel("LuaHold.jsn"))) << "the emulator did not come up";
  ASSERT_TRUE(emu.waitForOutput("Error in Sleeper: Script killed\n", true)) << emu.errorOutput().toStdString();
  ASSERT_TRUE(emu.waitForOutput("Error in Measurer: Script killed\n", true)) << emu.errorOutput().toStdString();
  // The firmware thread goes on: the other app counts on, past where the two were stopped and
  // the chain was made.
  ASSERT_TRUE(waitFor(emu, "chain made\ttrue\n", 1)) << emu.output().toStdString();
  ASSERT_TRUE(waitFor(emu, "Counter at\t50\n", 1)) << emu.output().toStdString();
  EXPECT_TRUE(emu.output().contains("Sleeper sleeps\n")) << emu.output().toStdString();
  EXPECT_FALSE(emu.output().contains("Sleeper woke")) << emu.output().toStdString();
  emu.keepLook("lua-hold-stopped");
  emu.clickAt(kReloadX, kReloadY);
  ASSERT_TRUE(waitFor(emu, "Loaded app: ./Apps/Sleeper.lua", 2)) << emu.output().toStdString();
  EXPECT_TRUE(Emulator::waitUntil([&] { return emu.errorOutput().count("Error in Sleeper: Script killed\n") >= 2; },
                                  Emulator::kWaitMs))
      << emu.errorOutput().toStdString();
  EXPECT_TRUE(emu.running());
}

namespace {

// The telemetry logs the program wrote under "Log" of its data folder.
QStringList logFiles(const QString& data) {
  QStringList found;
  QDir logs(data + "/Log");
  for (const QString& day : logs.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
    for (const QString& file : QDir(logs.filePath(day)).entryList({"*.log"}, QDir::Files))
      found << logs.filePath(day) + "/" + file;
  return found;
}

}  // namespace

TEST(LuaEndToEnd, AnAppsLogVariableIsWrittenIntoTheTelemetryLog) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    // Logging by the model's own switch, which is always on.
    const QByteArray model = "{\"Global\":{\"Type\":\"Global\",\"Name\":\"LuaLog\",\"Model-Type\":1},"
                             "\"Common\":{\"Type\":\"Common\",\"Log-Mode\":1,"
                             "\"Logging-Switch\":\"0,0,0,0,1,0,127,-1\"},"
                             "\"Lua\":[" + luaProps("Logger.lua") + "]}";
    seedModelAndApp(data, "LuaLog.jsn", model, "Logger.lua",
                    "local n = 0\n"
              "return { name = 'Logger', version = '1',\n"
              "  init = function()\n"
              "    print('Logger registered', system.registerLogVariable('Height', 'm', function()\n"
              "      n = n + 1 return (n % 2 == 0) and -70000 or 123456, 1 end))\n"
              "  end }\n");
  });
  ASSERT_TRUE(emu.start(settingsWithModel("LuaLog.jsn"))) << "the emulator did not come up";
  ASSERT_TRUE(waitFor(emu, "Logger registered\t1\n", 1)) << emu.output().toStdString();
  QByteArray text;
  Emulator::waitUntil(
      [&] {
        const QStringList logs = logFiles(emu.data());
        if (logs.isEmpty()) return false;
        QFile f(logs.first());
        if (f.open(QIODevice::ReadOnly)) text = f.readAll();
        return text.count("1234557890;51;1;1;") >= 2;
      },
      Emulator::kWaitMs);
  emu.keepLook("lua-logging");
  EXPECT_TRUE(text.contains("\n000000000;1234557890;51;Height;m\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("1234557890;51;1;1;123456")) << text.toStdString();
  EXPECT_TRUE(text.contains("1234557890;51;1;1;4294897296")) << text.toStdString();
}

// The applications list and an app form in the real window: MENU, the Applications group, the
// "User Applications" entry; the list shows the app's row; Enter opens its first form, whose
// init and key callbacks run; F5 closes the form and Escape the list.
TEST(LuaEndToEnd, TheAppsListOpensAnAppForm) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    const QByteArray model = modelListing("LuaForm", "Panel.lua");
    seedModelAndApp(data, "LuaForm.jsn", model, "Panel.lua",
                    "local count = 0\n"
              "return { name = 'Panel', version = '3.4',\n"
              "  init = function()\n"
              "    system.registerForm(1, MENU_APPS, 'Panel Form', function(page)\n"
              "      print('Panel form init', page)\n"
              "      form.addLabel({label = 'Counter'})\n"
              "      count = form.addIntbox(5, 0, 99, 0, 0, 1, function(v) print('Panel value', v) end)\n"
              "      form.setButton(1, 'Reset', 1)\n"
              "    end, function(key)\n"
              "      print('Panel key', key)\n"
              "      if key == KEY_1 then form.setValue(count, 42) end\n"
              "    end, nil, function() print('Panel form closed') end)\n"
              "  end }\n");
  });
  ASSERT_TRUE(emu.start(settingsWithModel("LuaForm.jsn"))) << "the emulator did not come up";
  ASSERT_TRUE(waitFor(emu, "Loaded app: ./Apps/Panel.lua, Ver. 3.4", 1)) << emu.output().toStdString();

  openUserApplications(emu);
  emu.keepLook("lua-apps-list");

  // Enter on the app's row opens its first form.
  emu.key("Return");
  ASSERT_TRUE(waitFor(emu, "Panel form init\t1\n", 1)) << emu.output().toStdString();
  emu.keepLook("lua-app-form");
  emu.key("1");
  ASSERT_TRUE(waitFor(emu, "Panel key\t1\n", 1)) << emu.output().toStdString();
  ASSERT_TRUE(waitFor(emu, "Panel value\t42\n", 1)) << emu.output().toStdString();
  emu.keepLook("lua-app-form-reset");
  emu.key("5");
  ASSERT_TRUE(waitFor(emu, "Panel form closed\n", 1)) << emu.output().toStdString();
  emu.key("Escape");
  emu.keepLook("lua-apps-closed");
}

// An app that catches its own stop in a pcall loop is stopped for good on its first loop
// call: the other app keeps ticking and MENU still leads to that app's form.
TEST(LuaEndToEnd, AnAppThatCatchesItsStopStaysStoppedAndMenuWorks) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    // Panel.lua sorts before Spinner.lua by app ID: its row is the first of the apps list.
    const QByteArray model = "{\"Global\":{\"Type\":\"Global\",\"Name\":\"LuaHog\",\"Model-Type\":1},\"Lua\":[" +
                             luaProps("Panel.lua") + "," + luaProps("Spinner.lua") + "]}";
    seedModelAndApp(data, "LuaHog.jsn", model, "Spinner.lua",
                    "return { name = 'Spinner', version = '1',\n"
                    "  loop = function() print('Spinner loop')\n"
                    "    while true do pcall(function() while true do end end) end end }\n");
    QFile panel(data + "/Apps/Panel.lua");
    ASSERT_TRUE(panel.open(QIODevice::WriteOnly));
    panel.write("local ticks = 0\n"
                "return { name = 'Panel', version = '1',\n"
                "  init = function()\n"
                "    system.registerForm(1, MENU_APPS, 'Panel Form', function() print('Panel form init') end)\n"
                "  end,\n"
                "  loop = function() ticks = ticks + 1 if ticks % 50 == 0 then print('Panel ticks', ticks) end end }\n");
  });
  ASSERT_TRUE(emu.start(settingsWithModel("LuaHog.jsn"))) << "the emulator did not come up";
  ASSERT_TRUE(waitFor(emu, "Loaded app: ./Apps/Spinner.lua", 1)) << emu.output().toStdString();
  // The firmware thread goes on ticking after the stop.
  ASSERT_TRUE(waitFor(emu, "Panel ticks\t100\n", 1)) << emu.output().toStdString();
  EXPECT_EQ(emu.output().count("Spinner loop\n"), 1) << emu.output().toStdString();

  // The apps list through the menus; Enter on its first row opens Panel's form.
  openUserApplications(emu);
  ASSERT_TRUE(waitFor(emu, "Panel ticks", 3)) << emu.output().toStdString();
  emu.keepLook("lua-hog-apps-list");
  emu.key("Return");
  ASSERT_TRUE(waitFor(emu, "Panel form init\n", 1)) << emu.output().toStdString();
  emu.keepLook("lua-hog-app-form");
  EXPECT_EQ(emu.output().count("Spinner loop\n"), 1) << "the stopped app is never called again";
}

// A line wider than the console opens on the console screen (the apps list's F1) in rows
// that wrap at its width (KORVAN_KEEP_SHOTS=<folder> keeps a shot for a look).
TEST(LuaEndToEnd, TheConsoleScreenShowsALongLineWrapped) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    seedModelAndApp(data, "LuaWide.jsn", modelListing("LuaWide", "Wide.lua"), "Wide.lua",
                    "return { name = 'Wide', version = '1',\n"
                    "  init = function() print(string.rep('W', 30) .. ' ' .. string.rep('M', 28)) end }\n");
  });
  ASSERT_TRUE(emu.start(settingsWithModel("LuaWide.jsn"))) << "the emulator did not come up";
  ASSERT_TRUE(waitFor(emu, "Loaded app: ./Apps/Wide.lua", 1)) << emu.output().toStdString();
  openUserApplications(emu);
  emu.key("1");
  ASSERT_TRUE(emu.waitForForm("FormLuaDebug")) << emu.form().toStdString();
  emu.keepLook("lua-console-wrapped");
  emu.key("5");
  ASSERT_TRUE(emu.waitForFormOtherThan("FormLuaDebug"));
}

// Hostile apps in the real window: one hands a renderer that its finalizer ended back to its
// own code, one stops with a table whose __tostring never returns. Each stop is reported with
// its text, the console screen opens, and the firmware runs on: the third app keeps ticking.
TEST(LuaEndToEnd, HostileAppsStopWithTheirMessagesAndTheFirmwareRunsOn) {
  Emulator emu;
  emu.captureErrors();
  emu.setSeed([](const QString& data) {
    const QByteArray model = "{\"Global\":{\"Type\":\"Global\",\"Name\":\"LuaHostile\",\"Model-Type\":1},\"Lua\":[" +
                             luaProps("Reviver.lua") + "," + luaProps("Thrower.lua") + "," + luaProps("Ticker.lua") +
                             "]}";
    seedModelAndApp(data, "LuaHostile.jsn", model, "Reviver.lua",
                    "return { name = 'Reviver', version = '1',\n"
                    "  init = function()\n"
                    "    local keep = setmetatable({}, {__gc = function(t) t.r:addPoint(1, 2) end})\n"
                    "    keep.r = lcd.renderer()\n"
                    "    print('Reviver metatable', getmetatable(keep.r), debug.getmetatable(keep.r))\n"
                    "    keep = nil collectgarbage() collectgarbage()\n"
                    "  end }\n");
    for (const auto& [file, source] :
         {std::pair<QString, QByteArray>{"Thrower.lua",
                                         "return { name = 'Thrower', version = '1', loop = function()\n"
                                         "  error(setmetatable({}, {__tostring = function() while true do end end})) end }\n"},
          std::pair<QString, QByteArray>{"Ticker.lua",
                                         "local ticks = 0\n"
                                         "return { name = 'Ticker', version = '1', loop = function()\n"
                                         "  ticks = ticks + 1 if ticks % 50 == 0 then print('Ticker ticks', ticks) end end }\n"}}) {
      QFile app(data + "/Apps/" + file);
      ASSERT_TRUE(app.open(QIODevice::WriteOnly));
      app.write(source);
    }
  });
  ASSERT_TRUE(emu.start(settingsWithModel("LuaHostile.jsn"))) << "the emulator did not come up";
  ASSERT_TRUE(waitFor(emu, "Reviver metatable\tfalse\tfalse\n", 1)) << emu.output().toStdString();
  EXPECT_TRUE(emu.waitForOutput("Renderer is freed", true)) << emu.errorOutput().constData();
  EXPECT_TRUE(emu.waitForOutput("Error in Thrower: (error object is a table value)\n", true))
      << emu.errorOutput().constData();
  ASSERT_TRUE(waitFor(emu, "Ticker ticks\t100\n", 1)) << emu.output().toStdString();
  EXPECT_FALSE(emu.errorOutput().contains("AddressSanitizer")) << emu.errorOutput().constData();

  // The console screen (the apps list's F1) shows the stops; the menus still answer.
  openUserApplications(emu);
  emu.key("1");
  ASSERT_TRUE(emu.waitForForm("FormLuaDebug")) << emu.form().toStdString();
  emu.keepLook("lua-hostile-console");
  emu.key("5");
  ASSERT_TRUE(emu.waitForFormOtherThan("FormLuaDebug"));
  EXPECT_TRUE(emu.running());
}

// An app whose finalizer runs in the close of "Reload Lua" and there makes pictures the size
// of the screen and opens files until none opens: the reload gives all of it back. Before and
// after it the app makes the largest picture and a long string and opens as many files (the
// program runs under a limit of 1024 descriptors); the switch-off still writes the settings.
TEST(LuaEndToEnd, WhatAFinalizerTakesInTheCloseIsGivenBackByReload) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    seedModelAndApp(data, "LuaTaker.jsn", modelListing("LuaTaker", "Taker.lua"), "Taker.lua",
                    "local held = {}\n"
                    "keep = setmetatable({}, {__gc = function()\n"
                    "  for i = 1, 8 do held[#held + 1] = lcd.createImage(720, 720) end\n"
                    "  for i = 1, 2048 do local f = io.open('Apps/Taker.lua', 'r') if not f then break end\n"
                    "    held[#held + 1] = f end\n"
                    "end})\n"
                    "local ticks, picture, text, files, done = 0, nil, nil, {}, false\n"
                    "return { name = 'Taker', version = '1',\n"
                    "  loop = function() ticks = ticks + 1\n"
                    "    if done or ticks < 5 then return end\n"
                    "    if picture == nil then picture = pcall(lcd.createImage, 720, 720) return end\n"
                    "    if text == nil then text = pcall(string.rep, 'x', 1 << 20) return end\n"
                    "    for i = 1, 32 do local f = #files < 2048 and io.open('Apps/Taker.lua', 'r')\n"
                    "      if not f then\n"
                    "        for _, g in ipairs(files) do io.close(g) end\n"
                    "        print('Taker probe', picture, text, #files) done = true return end\n"
                    "      files[#files + 1] = f end end }\n");
  });
  // The emulator inherits the limit; this process keeps its own.
  rlimit saved{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
  rlimit low = saved;
  low.rlim_cur = 1024;
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  const bool started = emu.start(settingsWithModel("LuaTaker.jsn"));
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &saved), 0);
  ASSERT_TRUE(started) << "the emulator did not come up";

  // The probe line, as "picture text files", the n-th time it came.
  auto probe = [&](int n) -> QByteArray {
    const QByteArray out = emu.output();
    qsizetype at = -1;
    for (int i = 0; i < n; ++i) {
      at = out.indexOf("Taker probe\t", at + 1);
      if (at < 0) return QByteArray();
    }
    return out.mid(at, out.indexOf('\n', at) - at);
  };
  ASSERT_TRUE(waitFor(emu, "Taker probe\t", 1)) << emu.output().toStdString();
  const QList<QByteArray> before = probe(1).split('\t');
  ASSERT_EQ(before.size(), 4) << probe(1).toStdString();
  EXPECT_EQ(before[1], "true");
  EXPECT_EQ(before[2], "true");
  ASSERT_GT(before[3].toInt(), 500);

  for (int reload = 2; reload <= 3; ++reload) {
    SCOPED_TRACE(reload);
    emu.clickAt(kReloadX, kReloadY);
    ASSERT_TRUE(waitFor(emu, "Taker probe\t", reload)) << emu.output().toStdString();
    const QList<QByteArray> after = probe(reload).split('\t');
    ASSERT_EQ(after.size(), 4) << probe(reload).toStdString();
    EXPECT_EQ(after[1], "true") << "no picture after the reload";
    EXPECT_EQ(after[2], "true") << "no long string after the reload";
    EXPECT_EQ(after[3], before[3]) << "descriptors left behind by the close";
  }
  emu.keepLook("lua-taker-reloaded");

  const QString settings = emu.data() + "/Config.jsn";
  const QDateTime written = QFileInfo(settings).lastModified();
  ASSERT_TRUE(emu.endBySignal(SIGTERM, 60000)) << "the emulator did not end by itself";
  EXPECT_TRUE(Emulator::waitUntil([&] { return QFileInfo(settings).lastModified() > written; }, Emulator::kWaitMs))
      << "the settings were not written at switch-off";
}
