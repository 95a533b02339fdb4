// Aileron Differential and Wireless Modes/Trainer's module list in the real corvina-sim window,
// in English, German and Japanese (KORVAN_KEEP_SHOTS=<folder> keeps a shot of each for a look):
// both open from the menus of an aeroplane with two ailerons and two receivers, and F1 on the
// trainer form offers the module list before it switches anything off.
#include <functional>

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "newmodel.h"

namespace {

// The aeroplane of the window tests with two ailerons and the double path, current, in `code`.
QByteArray seedTwinAileronAeroplane(Emulator& emu, const std::string& code) {
  emu.setSeed([](const QString& data) {
    seedAeroplaneFile(data);
    QFile f(data + "/Model/Aeroplane.jsn");
    if (!f.open(QIODevice::ReadWrite)) return;
    QByteArray json = f.readAll();
    json.replace("\"Wing-Type\":0", "\"Wing-Type\":1").replace("\"HF-Double\":0", "\"HF-Double\":1");
    f.resize(0);
    f.write(json);
  });
  QByteArray settings = settingsNaming("Aeroplane.jsn");
  settings.replace("\"language\": \"en\"", QByteArray("\"language\": \"") + code.c_str() + "\"");
  return settings;
}

class FormLooksWindow : public ::testing::TestWithParam<const char*> {};

// The heading row of a list form: the band under the title that holds the heading's texts in
// every language (lower in the ones with the taller title font), clear of the first row.
QRect headingBand(const QRect& lcd) { return QRect(lcd.x(), lcd.y() + 115, lcd.width(), 18); }

// The form on top, its list brought to its end by `toEnd` (keys), keeps its heading where it
// stood as the form opened; a look at both ends is kept as looks_<name>_<code>.
void keepsHeadingToTheEnd(Emulator& emu, const std::string& name, const std::string& code,
                          const std::function<void()>& toEnd) {
  const QRect lcd = emu.locateLcd(Emulator::kWaitMs);
  ASSERT_FALSE(lcd.isEmpty());
  const QRect band = headingBand(lcd);
  ASSERT_TRUE(emu.waitForRest(band, "heading"));
  const QImage first = emu.look("heading_first").copy(band);
  emu.keepLook(("looks_" + name + "_" + code).c_str());
  toEnd();
  ASSERT_TRUE(emu.waitForRest(band, "heading"));
  emu.keepLook(("looks_" + name + "_end_" + code).c_str());
  EXPECT_EQ(emu.look("heading_last").copy(band), first) << name << ": the heading moved";
}

}  // namespace

TEST_P(FormLooksWindow, AileronDifferentialAndTheTrainerModuleList) {
  const std::string code = GetParam();
  Emulator emu;
  ASSERT_TRUE(emu.start(seedTwinAileronAeroplane(emu, code))) << "the emulator did not come up";
  // MENU, Fine Tuning: Flight Modes, Digital Trim, Flight Mode Trim, Dual Rate/Exponential,
  // Function Curves, Aileron Differential.
  ASSERT_TRUE(openFromMainMenu(emu, 1, 5, "FormDifferential")) << emu.form().toStdString();
  emu.keepLook(("looks_differential_" + code).c_str());
  escapeToMainScreen(emu);
  // MENU, one group on from Fine Tuning, Advanced Properties: Other Model Options,
  // Sticks/Switches Setup, Wireless Modes/Trainer.
  ASSERT_TRUE(openFromMainMenu(emu, 1, 2, "FormTrainer")) << emu.form().toStdString();
  emu.keepLook(("looks_trainer_" + code).c_str());
  // F1: which module goes off, offered as a list; Escape chooses none and leaves all on.
  emu.key("1");
  ASSERT_TRUE(emu.waitForForm("FormSelectbox")) << emu.form().toStdString();
  emu.keepLook(("looks_trainer_modules_" + code).c_str());
  emu.key("Escape");
  ASSERT_TRUE(emu.waitForForm("FormTrainer")) << emu.form().toStdString();
  escapeToMainScreen(emu);
}

// Controls assignment opened with F1 from Functions Assignment is the one that can be left: ESC
// goes back, F5 asks first and No leaves the model as it was. Servo Setup keeps the servo's name
// and live output in place while its list scrolls to its last row.
TEST_P(FormLooksWindow, ControlsAssignmentCanBeLeftAndServoSetupKeepsItsTopRow) {
  const std::string code = GetParam();
  Emulator emu;
  ASSERT_TRUE(emu.start(seedTwinAileronAeroplane(emu, code))) << "the emulator did not come up";
  // MENU, Model: Select Model, New Model, Basic Properties, Model Image & Colors, Functions
  // Assignment.
  ASSERT_TRUE(openFromMainMenu(emu, 0, 4, "FormFunctionAssignment")) << emu.form().toStdString();
  emu.key("1");
  ASSERT_TRUE(emu.waitForForm("FormConvertSwitches")) << emu.form().toStdString();
  ASSERT_TRUE(emu.waitForSettled());
  emu.keepLook(("looks_controls_" + code).c_str());
  emu.key("Up");
  ASSERT_TRUE(emu.waitForSettled());
  emu.keepLook(("looks_controls_next_" + code).c_str());
  emu.key("Escape");
  ASSERT_TRUE(emu.waitForForm("FormFunctionAssignment")) << emu.form().toStdString();
  emu.key("1");
  ASSERT_TRUE(emu.waitForForm("FormConvertSwitches")) << emu.form().toStdString();
  emu.key("5");
  ASSERT_TRUE(emu.waitForForm("FormYesNo")) << emu.form().toStdString();
  emu.keepLook(("looks_controls_apply_" + code).c_str());
  emu.key("1");  // No
  ASSERT_TRUE(emu.waitForForm("FormFunctionAssignment")) << emu.form().toStdString();
  escapeToMainScreen(emu);

  // MENU, Model: ... Functions Assignment, Servo Assignment, Servo Setup.
  ASSERT_TRUE(openFromMainMenu(emu, 0, 6, "FormServoParams")) << emu.form().toStdString();
  const QRect lcd = emu.locateLcd(Emulator::kWaitMs);
  ASSERT_FALSE(lcd.isEmpty());
  // The band under the title that holds the servo's name and its live output.
  const QRect top(lcd.x(), lcd.y() + 112, lcd.width(), 24);
  ASSERT_TRUE(emu.waitForRest(top, "servo_top"));
  const QImage first = emu.look("servo_first").copy(top);
  emu.keepLook(("looks_servosetup_" + code).c_str());
  // Back from the first row: the last one, the balance curve, at the list's end.
  emu.key("Down");
  ASSERT_TRUE(emu.waitForRest(top, "servo_top"));
  emu.keepLook(("looks_servosetup_end_" + code).c_str());
  EXPECT_EQ(emu.look("servo_last").copy(top), first) << "the top row moved";
  escapeToMainScreen(emu);
}

// The Fine Tuning and Advanced Properties menus, System Sound and Bluetooth as a user reads
// them, each list at its end (for a look: KORVAN_KEEP_SHOTS).
TEST_P(FormLooksWindow, FineTuningSystemSoundAndBluetoothAtTheirEnds) {
  const std::string code = GetParam();
  Emulator emu;
  ASSERT_TRUE(emu.start(seedTwinAileronAeroplane(emu, code))) << "the emulator did not come up";
  // MENU, the next group (Fine Tuning, then Advanced Properties), and back from its first row
  // to its last.
  for (const char* menu : {"FormFineTuningMenu", "FormAdvancedMenu"}) {
    ASSERT_TRUE(emu.key("space") && emu.waitForForm("FormMainMenu"));
    emu.key("Up");
    emu.key("Return");
    ASSERT_TRUE(emu.waitForForm(menu)) << emu.form().toStdString();
    emu.key("Down");
    ASSERT_TRUE(emu.waitForSettled());
    emu.keepLook(("looks_" + std::string(menu) + "_end_" + code).c_str());
    escapeToMainScreen(emu);
  }
  // MENU, three groups on to System: Configuration, Servo & Range Test, View Inputs, Receiver
  // Output, System Sound.
  ASSERT_TRUE(openFromMainMenu(emu, 3, 4, "FormSystemSound")) << emu.form().toStdString();
  keepsHeadingToTheEnd(emu, "systemsound", code, [&] { emu.key("Down"); });
  escapeToMainScreen(emu);
  // MENU, System: ... USB, Bluetooth; switched on with Enter, then the next stop.
  ASSERT_TRUE(openFromMainMenu(emu, 0, 7, "FormBluetooth")) << emu.form().toStdString();
  const int before = emu.components();
  emu.key("Return");
  ASSERT_TRUE(emu.waitForComponentsOver(before)) << emu.form().toStdString();
  emu.key("Up");
  ASSERT_TRUE(emu.waitForSettled());
  emu.keepLook(("looks_bluetooth_" + code).c_str());
  emu.key("Return");  // off again
  escapeToMainScreen(emu);
}

// Sounds on Event, Sound of Prop. Controls and the single voice announcements keep their
// heading with their lists at the end: the two growing lists filled with F3 (each new entry
// takes the focus at the list's end).
TEST_P(FormLooksWindow, SoundListsKeepTheirHeadingAtTheirEnds) {
  const std::string code = GetParam();
  Emulator emu;
  ASSERT_TRUE(emu.start(seedTwinAileronAeroplane(emu, code))) << "the emulator did not come up";
  auto fill = [&] {
    for (int i = 0; i < 12; ++i) {
      const int before = emu.components();
      emu.key("3");
      ASSERT_TRUE(emu.waitForComponentsOver(before)) << "entry " << i;
    }
  };
  // MENU, two groups on to Advanced Properties: Other Model Options, Sticks/Switches Setup,
  // Wireless Modes/Trainer, Logical Switches, Sounds on Event.
  ASSERT_TRUE(openFromMainMenu(emu, 2, 4, "FormEventSound")) << emu.form().toStdString();
  keepsHeadingToTheEnd(emu, "eventsound", code, fill);
  escapeToMainScreen(emu);
  // The same group: ... Sound of Prop. Controls, back from its first row to its last.
  ASSERT_TRUE(openFromMainMenu(emu, 0, 5, "FormSoundOfControl")) << emu.form().toStdString();
  keepsHeadingToTheEnd(emu, "soundofcontrols", code, [&] { emu.key("Down"); });
  escapeToMainScreen(emu);
  // The next group, Timers/Sensors: Timers, Alarms, Vario, Voice Output; its last stop is the
  // link to the single announcements.
  ASSERT_TRUE(openFromMainMenu(emu, 1, 3, "FormVoiceOutput")) << emu.form().toStdString();
  emu.key("Down");
  emu.key("Return");
  ASSERT_TRUE(emu.waitForForm("FormVoiceSingleOutput")) << emu.form().toStdString();
  keepsHeadingToTheEnd(emu, "voicesingle", code, fill);
  escapeToMainScreen(emu);
}

// A last model that cannot be read is said at start-up, before New Model opens.
TEST_P(FormLooksWindow, AnUnreadableLastModelIsSaidBeforeNewModel) {
  const std::string code = GetParam();
  Emulator emu;
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Model");
    QFile f(data + "/Model/Aeroplane.jsn");
    if (f.open(QIODevice::WriteOnly)) f.write("{\"version\": broken");
  });
  QByteArray settings = settingsNaming("Aeroplane.jsn");
  settings.replace("\"language\": \"en\"", QByteArray("\"language\": \"") + code.c_str() + "\"");
  emu.keepNewModel();
  ASSERT_TRUE(emu.launch(settings)) << "the emulator did not come up";
  ASSERT_TRUE(emu.waitForForm("FormYesNo")) << emu.form().toStdString();
  ASSERT_TRUE(emu.waitForSettled());
  emu.keepLook(("looks_unreadable_model_" + code).c_str());
  emu.key("5");  // Ok
  ASSERT_TRUE(emu.waitForForm("FormModelType")) << emu.form().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, FormLooksWindow, ::testing::Values("en", "de", "jp"));
