// The system screens in the real corvina-sim window under Xvfb: a damaged "./Config.jsn" boots
// into the configuration form, a row changed with xdotool and the form closed writes the file;
// a missing or damaged "./Calib.jsn" opens the inputs form, whose calibration writes it again.
// Both files are read back with Python's json module.
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "emulatorrun.h"

namespace {

QString pythonValue(const QString& file, const QString& expression) {
  QProcess py;
  py.start(KORVAN_TEST_PYTHON, {"-c",
                       "import json, sys\n"
                       "d = json.load(open(sys.argv[1]))\n"
                       "print(eval(sys.argv[2]))\n",
                       file, expression});
  py.waitForFinished(15000);
  return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

}  // namespace

TEST(SystemEndToEnd, ADamagedConfigurationBootsIntoTheConfigurationForm) {
  Emulator emu;
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\", \"fast-Start\":", KORVAN_SHIPPED_CALIB, false))
      << "the emulator did not come up";
  ASSERT_TRUE(emu.waitForForm("FormStartup"));
  emu.keepLook("system-config-damaged");  // "Unable to open configuration" over the start-up question
  emu.key("5");
  ASSERT_TRUE(emu.waitForForm("FormConfig"));
  emu.keepLook("system-config-form");
  // Six rows on to "Distance units", the next choice, confirmed; then "Ok".
  for (int i = 0; i < 6; ++i) emu.key("Up");
  emu.key("Return");
  emu.key("Up");
  emu.key("Return");
  emu.keepLook("system-config-changed");
  emu.key("5");
  Emulator::waitUntil([&] { return pythonValue(emu.config(), "d['distance-Feet']") == "1"; }, Emulator::kWaitMs);
  EXPECT_EQ(pythonValue(emu.config(), "d['distance-Feet']"), "1");
  EXPECT_EQ(pythonValue(emu.config(), "d['version']"), "6.04");
}

struct CalibrationCase {
  const char* name;
  const char* content;  // null: no file
};

TEST(SystemEndToEnd, AMissingOrDamagedCalibrationOpensTheInputsForm) {
  const CalibrationCase cases[] = {{"missing", nullptr}, {"damaged", "[{\"control-Id\": 1, \"Min\""}};
  for (const CalibrationCase& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir source;
    const QString damaged = source.path() + "/Calib.jsn";
    if (c.content) {
      QFile f(damaged);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(c.content);
    }
    Emulator emu;
    const QByteArray path = damaged.toUtf8();
    ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":1}", c.content ? path.constData() : nullptr,
                          false))
        << "the emulator did not come up";
    const QString calib = emu.data() + "/Calib.jsn";
    ASSERT_TRUE(emu.waitForForm("FormInputs"));
    ASSERT_TRUE(emu.waitForStatusGone());
    emu.keepLook((QString("system-inputs-") + c.name).toUtf8().constData());
    // "Calib", Yes to "Really calibrate?", then "Calib" again confirms.
    emu.key("1");
    emu.key("5");
    emu.key("1");
    ASSERT_TRUE(Emulator::waitUntil([&] { return pythonValue(calib, "len(d)") == "26"; }, Emulator::kWaitMs));
    EXPECT_EQ(pythonValue(calib, "len(d)"), "26");
    EXPECT_EQ(pythonValue(calib, "sorted(o['control-Id'] for o in d)[:3]"), "[1, 2, 3]");
  }
}

TEST(SystemEndToEnd, MenuReachesTheConfigurationThroughTheSystemGroup) {
  Emulator emu;
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0}")) << "the emulator did not come up";
  // MENU, two rows on to "System", Enter; Enter on its first row, "Configuration".
  emu.key("space");
  emu.key("Up");
  emu.key("Up");
  emu.key("Return");
  emu.keepLook("system-menu");
  emu.key("Return");
  emu.keepLook("system-menu-config");
  for (int i = 0; i < 6; ++i) emu.key("Up");
  emu.key("Return");
  emu.key("Up");
  emu.key("Return");
  emu.key("5");
  Emulator::waitUntil([&] { return pythonValue(emu.config(), "d['distance-Feet']") == "1"; }, Emulator::kWaitMs);
  EXPECT_EQ(pythonValue(emu.config(), "d['distance-Feet']"), "1");
}
