// Aileron Differential and Wireless Modes/Trainer's module list in the real corvina-sim window,
// in English, German and Japanese (KORVAN_KEEP_SHOTS=<folder> keeps a shot of each for a look):
// both open from the menus of an aeroplane with two ailerons and two receivers, and F1 on the
// trainer form offers the module list before it switches anything off.
#include <QFile>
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

INSTANTIATE_TEST_SUITE_P(Languages, FormLooksWindow, ::testing::Values("en", "de", "jp"));
