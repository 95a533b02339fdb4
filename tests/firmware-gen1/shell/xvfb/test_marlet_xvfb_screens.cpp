// marlet-sim's set-up screens in its real window under Xvfb, in English, German and French: an
// app opens them one at a time with system.openExternal (the governor and gyro settings,
// the logical switches, the free mixes, System Sound, the app's own help text and picture),
// the keys reach their focus states (a row navigated inside, the condition row, a free mix's
// master value row, the end of a list), User Applications comes from the applications menu, and a
// language chosen in Configuration shows in its title at once. Each screen is kept as a shot
// for a look (KORVAN_KEEP_SHOTS).
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRect>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_lua.h"

namespace marlet_screens {

using marlet_lua::appId;
using marlet_lua::writeFile;

// The helicopter of the model tests with a gyro beside its governor, the first logical
// switch on and a free mix, listing the app after its own (missing) one; edited as text, its sections in the
// order the file gives them.
bool writeModel(const QString& path, const QByteArray& app) {
  QFile source(QString(KORVAN_GEN1_MODEL_DATA) + "/heli.jsn");
  if (!source.open(QIODevice::ReadOnly)) return false;
  QString text = QString::fromUtf8(source.readAll());
  const int before = text.size();
  text.replace(QRegularExpression("\"Req-Pos\":\\d"), "\"Req-Pos\":0");
  text.replace("]},\"Mixes-Main\"",
               ",{\"Type\":\"Function\",\"ID\":12,\"Label\":\"Gyro\",\"Control\":\"0,0,0,1,1,4000,-1,0\","
               "\"Trim-Control\":\"0,0,0,1,1,4000,-1,0\",\"Trim-Max\":50,\"Trainer-Enabled\":0,\"Trainer-Value\":100,"
               "\"Trainer-Channel\":4,\"G-Trim\":1,\"G-Curve\":1,\"G-DR\":1}]},\"Mixes-Main\"");
  // The gyro's settings in each flight mode, after the governor's.
  for (int from = 0; (from = text.indexOf("\"Function-Id\":13,", from)) >= 0;) {
    const int start = text.lastIndexOf('{', from), end = text.indexOf('}', from) + 1;
    QString spec = text.mid(start, end - start);
    spec.replace("\"Function-Id\":13,", "\"Function-Id\":12,");
    text.insert(end, "," + spec);
    from = end + spec.size();
  }
  text.replace("\"Index\":0,\"Enabled\":0", "\"Index\":0,\"Enabled\":1");
  // A free mix from the throttle to the pitch, 25 % in both flight modes.
  QString mix = "{\"Type\":\"Mix\",\"Flight-Mode\":%1,\"Intensity\":25,\"DelayP\":0,\"DelayN\":0,\"DelaySwP\":0,"
                "\"DelaySwN\":0,\"SmthCrv\":0,\"Switch\":\"0,0,0,1,1,4000,-1,0\",\"S-Output\":[100,100,100,100],"
                "\"S-OutputN\":[100,100,100,100],\"Direction\":1,\"M-Link\":0,\"S-Link\":1,\"M-Trim\":0,\"S-DR\":0,"
                "\"S-Diff\":1,\"Curve-Type\":0,\"Points-In\":[0],\"Points-Out\":[0]}";
  text.replace("\"Mixes-Main\":{\"Type\":\"Mixes-Main\",\"Data\":[]}",
               "\"Mixes-Main\":{\"Type\":\"Mixes-Main\",\"Data\":[[4,10,0,1]]}");
  text.replace("\"Mixes-Values\":[]", "\"Mixes-Values\":[" + mix.arg(0) + "," + mix.arg(1) + "]");
  text.replace("\"Warn\":\"3,0,0,1,1,0,-1,0\"}]",
               QString("\"Warn\":\"3,0,0,1,1,0,-1,0\"},{\"Type\":\"Lua-Props\",\"appID\":%1,\"data\":[]}]").arg(appId(app)));
  if (text.size() < before) return false;
  return writeFile(path, text.toUtf8());
}

// Opens the screen that "Apps/open.txt" names whenever the name there changes: the test
// names the next one once the last has closed (a screen open runs the apps' loops under it).
const char* kApp = R"(local last = ''
return { name = 'Screens', version = '1.0', loop = function()
  local name = io.readall('Apps/open.txt')
  if name and name ~= last then
    last = name
    print('opening', name)
    system.openExternal(name)
  end
end })";

// Names the screen the app opens next (written whole, then renamed over the last name).
bool openNext(Emulator& emu, const QByteArray& name) {
  const QString file = emu.data() + "/Apps/open.txt";
  return writeFile(file + ".new", name) && (!QFile::exists(file) || QFile::remove(file)) &&
         QFile::rename(file + ".new", file);
}

// The screen at rest; its LCD kept as the shot `name` when KORVAN_KEEP_SHOTS names a folder.
void keep(Emulator& emu, const QString& name) {
  emu.waitForSettled();
  const QByteArray folder = qgetenv("KORVAN_KEEP_SHOTS");
  if (folder.isEmpty()) return;
  const QRect lcd = emu.locateLcd(Emulator::kWaitMs);
  if (lcd.isValid()) emu.grabArea(lcd, qPrintable(name)).save(QString(folder) + "/" + name + ".png");
}

// F5 ("Ok") closes the form of the class, also from a row navigated inside: held until the
// form has gone (a screen the app opened closes inside the app's step, and the trace may not
// show the press).
bool leave(Emulator& emu, const QString& cls) {
  return emu.pressUntil("5", [&] {
    emu.form();
    return emu.formClass() != cls;
  });
}

}  // namespace marlet_screens

class MarletScreens : public ::testing::TestWithParam<const char*> {};

TEST_P(MarletScreens, EachScreenOpensAndReachesItsFocusStates) {
  using namespace marlet_screens;
  const QString code = GetParam();
  Emulator emu(marletSim());
  bool seeded = false;
  emu.setSeed([&](const QString& data) {
    QImage picture(160, 120, QImage::Format_RGB32);
    picture.fill(QColor(40, 120, 200));
    seeded = QDir().mkpath(data + "/Model") && QDir().mkpath(data + "/Apps") &&
             writeModel(data + "/Model/heli.jsn", "Screens.lua") && writeFile(data + "/Apps/Screens.lua", kApp) &&
             writeFile(data + "/Apps/help.txt", "Screens\n\nEach screen of the set-up, one after the other.\n") &&
             picture.save(data + "/Apps/pic.png");
  });
  ASSERT_TRUE(emu.launch("{\"version\": \"5.08\", \"hw\": 678, \"language\": \"" + code.toUtf8() +
                         "\", \"model-File\": \"heli.jsn\"}"))
      << "the emulator did not come up";
  ASSERT_TRUE(seeded);
  auto shot = [&](const char* what) { keep(emu, "screens-" + code + "-" + what); };
  auto opened = [&](const char* name, const char* form) { return openNext(emu, name) && emu.waitForForm(form); };
  // Opened, shot as it stands and left.
  auto visited = [&](const char* name, const char* form, const char* what) {
    if (!opened(name, form)) return false;
    shot(what);
    return leave(emu, form);
  };

  // The governor: its only row focused as a whole, then navigated inside.
  ASSERT_TRUE(opened(":governor", "FormGovernor"));
  ASSERT_TRUE(emu.waitForStatusGone());
  shot("governor");
  ASSERT_TRUE(emu.key("Return"));
  shot("governor-inside");
  ASSERT_TRUE(leave(emu, "FormGovernor"));

  ASSERT_TRUE(visited(":gyro", "FormGyro2", "gyro"));

  // The first logical switch's editor, its condition row focused (UP moves on a row).
  ASSERT_TRUE(opened(":logSw", "FormLogicSwitches"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormLogicSwitchEdit"));
  shot("logic-label");
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(emu.key("Up"));
  shot("logic-condition");
  ASSERT_TRUE(leave(emu, "FormLogicSwitchEdit"));
  ASSERT_TRUE(leave(emu, "FormLogicSwitches"));

  // The free mix's settings opened with F4, the master value's row focused.
  ASSERT_TRUE(opened(":mixer", "FormMixer"));
  ASSERT_TRUE(emu.key("4"));
  ASSERT_TRUE(emu.waitForForm("FormMixerSetting"));
  shot("mix-first");
  ASSERT_TRUE(emu.key("Up"));
  shot("mix-master");
  ASSERT_TRUE(leave(emu, "FormMixerSetting"));
  ASSERT_TRUE(leave(emu, "FormMixer"));

  // System Sound at the end of its list: its headings stay.
  ASSERT_TRUE(opened(":sysSound", "FormSystemSound"));
  shot("systemsound");
  ASSERT_TRUE(emu.waitForRollover());
  ASSERT_TRUE(emu.key("Down"));
  shot("systemsound-end");
  ASSERT_TRUE(leave(emu, "FormSystemSound"));

  // The app's help text and picture in their viewers.
  ASSERT_TRUE(visited("Apps/help.txt", "FormHtmlViewer", "helptext"));
  ASSERT_TRUE(visited("Apps/pic.png", "FormImageData", "picture"));

  // User Applications, the applications menu's last row; the menus' rows go round: DOWN from
  // the main menu's first row is System, once more Applications.
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  ASSERT_TRUE(emu.keys({"Down", "Down", "Return"}));
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
  ASSERT_TRUE(emu.keys({"Down", "Return"}));
  ASSERT_TRUE(emu.waitForForm("FormLuaSettings"));
  shot("userapps");
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
  ASSERT_TRUE(emu.key("Escape"));

  // Configuration: the next language in its list; the title follows at once.
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  ASSERT_TRUE(emu.keys({"Up", "Return"}));
  ASSERT_TRUE(emu.waitForForm("FormSystemMenu"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormConfig"));
  const QString before = emu.form();
  shot("config");
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForFormOtherThan("FormConfig"));
  ASSERT_TRUE(emu.keys({"Up", "Return"}));
  ASSERT_TRUE(emu.waitForForm("FormConfig"));
  EXPECT_TRUE(Emulator::waitUntil([&] { return emu.form() != before; }, Emulator::kWaitMs))
      << "the title stayed " << qPrintable(before);
  shot("config-next-language");
}

INSTANTIATE_TEST_SUITE_P(Languages, MarletScreens, ::testing::Values("en", "de", "fr"));
