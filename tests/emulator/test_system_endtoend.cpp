// The system screens in the real corvina-sim window under Xvfb: a damaged "./Config.jsn" boots
// into the configuration form, a row changed with xdotool and the form closed writes the file;
// a missing or damaged "./Calib.jsn" opens the inputs form, whose calibration writes it again.
// Both files are read back with Python's json module.
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <signal.h>

#include "emulatorrun.h"
#include "pythonrun.h"
#include "newmodel.h"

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
  Emulator::waitUntil([&] { return jsonValue(emu.config(), "d['distance-Feet']") == "1"; }, Emulator::kWaitMs);
  EXPECT_EQ(jsonValue(emu.config(), "d['distance-Feet']"), "1");
  EXPECT_EQ(jsonValue(emu.config(), "d['version']"), "6.04");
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
    ASSERT_TRUE(Emulator::waitUntil([&] { return jsonValue(calib, "len(d)") == "26"; }, Emulator::kWaitMs));
    EXPECT_EQ(jsonValue(calib, "len(d)"), "26");
    EXPECT_EQ(jsonValue(calib, "sorted(o['control-Id'] for o in d)[:3]"), "[1, 2, 3]");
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
  Emulator::waitUntil([&] { return jsonValue(emu.config(), "d['distance-Feet']") == "1"; }, Emulator::kWaitMs);
  EXPECT_EQ(jsonValue(emu.config(), "d['distance-Feet']"), "1");
}

// What the user set is what the next start shows: an aeroplane that logs its alarms, warns at
// the loss of receiver Rx2 and runs 24 channels keeps all three through the menus and the
// power-off, and Bluetooth switched on in System, Bluetooth is on in the settings written then.
TEST(SystemEndToEnd, SettingsMadeBeforeThePowerOffAreWhatItWrites) {
  Emulator emu;
  emu.setSeed([](const QString& data) {
    seedAeroplaneFile(data);
    QFile model(data + "/Model/Aeroplane.jsn");
    ASSERT_TRUE(model.open(QIODevice::ReadWrite));
    QByteArray text = model.readAll();
    text.replace("\"Log-Alms\":0", "\"Log-Alms\":1").replace("\"Dbl-Mode\":3", "\"Dbl-Mode\":2").replace("\"24ch\":0", "\"24ch\":1");
    model.seek(0);
    model.write(text);
    model.resize(text.size());
    // An old file: the power-off's save is seen by its time.
    model.setFileTime(QDateTime(QDate(2020, 1, 1), QTime(12, 0)), QFileDevice::FileModificationTime);
  });
  ASSERT_TRUE(emu.start(settingsNaming("Aeroplane.jsn"))) << "the emulator did not come up";
  ASSERT_EQ(currentModelFile(emu.config()), "Aeroplane.jsn");
  // MENU, System (five rows after Model with an aeroplane), Bluetooth (seven rows on), Enter on
  // its "Enabled" row; the form then lists the module's state.
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  for (int i = 0; i < 5; ++i) ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormSystemMenu"));
  for (int i = 0; i < 7; ++i) ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormBluetooth"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForComponentsOver(1)) << "Bluetooth did not switch on";
  emu.keepLook("bluetooth_on");
  escapeToMainScreen(emu);

  ASSERT_TRUE(emu.endBySignal(SIGTERM, 60000)) << "the emulator did not end by itself";
  EXPECT_EQ(jsonValue(emu.config(), "d['BT']"), "1");
  const QString model = emu.data() + "/Model/Aeroplane.jsn";
  EXPECT_GT(QFileInfo(model).lastModified().date().year(), 2020) << "the model was not saved";
  EXPECT_EQ(jsonValue(model, "(d['Common']['Log-Alms'], d['Common']['Dbl-Mode'], d['Common']['24ch'])"),
            "(1, 2, 1)");
}

// F3 at "Start transmitter?" opens Select Model before any model is loaded; leaving it with ESC
// asks for nothing else, so the boot goes on with the last model: the main screen, no New Model,
// the settings still naming the model, and the next start has it too.
TEST(SystemEndToEnd, BackingOutOfTheModelChoiceAtStartUpKeepsTheLastModel) {
  QTemporaryDir card;
  ASSERT_TRUE(card.isValid());
  {
    Emulator emu;
    emu.setSeed(seedAeroplaneFile);
    ASSERT_TRUE(emu.start(settingsNaming("Aeroplane.jsn"), KORVAN_SHIPPED_CALIB, false))
        << "the emulator did not come up";
    ASSERT_TRUE(emu.waitForForm("FormStartup"));
    ASSERT_TRUE(emu.key("3"));
    ASSERT_TRUE(emu.waitForForm("FormSelectModel"));
    ASSERT_TRUE(emu.waitForStatusGone());
    emu.keepLook("startup_selectmodel");
    ASSERT_TRUE(emu.key("Escape"));
    ASSERT_TRUE(emu.waitForFormOtherThan("FormSelectModel"));
    ASSERT_TRUE(emu.waitForFormOtherThan("FormLoad"));
    EXPECT_EQ(emu.formClass().toStdString(), "FormMainPage") << emu.form().toStdString();
    emu.keepLook("startup_selectmodel_left");
    EXPECT_EQ(currentModelFile(emu.config()).toStdString(), "Aeroplane.jsn");
    ASSERT_TRUE(emu.endBySignal(SIGTERM, 60000)) << "the emulator did not end by itself";
    EXPECT_EQ(currentModelFile(emu.config()).toStdString(), "Aeroplane.jsn");
    ASSERT_TRUE(QProcess::execute("cp", {"-a", emu.data() + "/.", card.path()}) == 0);
  }
  // The next start on the same card: the start-up question, Yes, and the main screen at once.
  Emulator next;
  next.setSeed([&](const QString& data) { QProcess::execute("cp", {"-a", card.path() + "/.", data}); });
  ASSERT_TRUE(next.start(QByteArray(), nullptr, false)) << "the emulator did not come up";
  ASSERT_TRUE(next.waitForForm("FormStartup"));
  ASSERT_TRUE(next.key("5"));
  ASSERT_TRUE(next.waitForFormOtherThan("FormStartup"));
  ASSERT_TRUE(next.waitForFormOtherThan("FormLoad"));
  EXPECT_EQ(next.formClass().toStdString(), "FormMainPage") << next.form().toStdString();
  EXPECT_EQ(currentModelFile(next.config()).toStdString(), "Aeroplane.jsn");
}
