// Fine tuning in the real corvina-sim window under Xvfb: a new aeroplane gets a second flight
// mode; an aeroplane on the card gets a second flight mode and a free mix through the menus; the
// mix is made to follow the flight mode and its value changed in the active mode only. Python reads the saved model file: the new value sits in the
// first flight mode, the second keeps the value the mix was added with.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "pythonrun.h"
#include "newmodel.h"

namespace {

// "<flight-mode count>;<master> <slave> <flags> ...;<mode>:<intensity> ..." of a model file.
QString mixSummary(const QString& file) {
  return pythonOutput({"-c",
                       "import json, sys\n"
                       "d = json.load(open(sys.argv[1]))\n"
                       "modes = len(d['Flight-Modes']['Data'])\n"
                       "main = ' '.join(str(v) for v in d['Mixes-Main']['Data'][0]) if d['Mixes-Main']['Data'] else ''\n"
                       "vals = ' '.join('%d:%d' % (m['Flight-Mode'], m['Intensity'])\n"
                       "                for m in sorted(d['Mixes-Values'], key=lambda m: m['Flight-Mode']))\n"
                       "print('%d;%s;%s' % (modes, main, vals))\n",
                       file}).trimmed();
}

// MENU, Fine Tuning, Flight Modes: a copy of the highlighted mode added (F3, Yes), Ok. The
// main menu opens on Model.
void addFlightMode(Emulator& emu) {
  emu.key("space");
  emu.key("Up");
  emu.key("Return");
  emu.key("Return");
  emu.key("3");
  emu.key("5");
  emu.keepLook("tuning_flightmodes");
  emu.key("5");
}

// From the main screen, the main menu remembering Fine Tuning (one row after Model): the
// model selection, whose opening saves the current model.
void saveFromFineTuning(Emulator& emu) {
  emu.key("space");
  emu.key("Down");
  emu.key("Return");
  emu.key("Return");
  emu.keepLook("tuning_saved");
}

}  // namespace

// A new aeroplane made through the menus gets a second flight mode, which the saved file keeps.
TEST(TuningEndToEnd, ANewAeroplanesSecondFlightModeIsSaved) {
  QFile shipped(KORVAN_SHIPPED_CONFIG);
  ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
  Emulator emu;
  ASSERT_TRUE(emu.start(shipped.readAll())) << "the emulator did not come up";

  newAeroplaneFromMenu(emu, "tuning_newmodel");
  const QString current = waitForCurrentModel(emu.config());
  ASSERT_FALSE(current.isEmpty()) << "the new model is current";
  const QString modelFile = emu.data() + "/Model/" + current;
  ASSERT_TRUE(mixSummary(modelFile).startsWith("1;")) << mixSummary(modelFile).toStdString();

  addFlightMode(emu);
  escapeToMainScreen(emu);
  saveFromFineTuning(emu);
  Emulator::waitUntil([&] { return mixSummary(modelFile).startsWith("2;"); }, Emulator::kWaitMs);
  EXPECT_EQ(mixSummary(modelFile).section(';', 0, 0), "2") << mixSummary(modelFile).toStdString();
}

// Such an aeroplane (made by an earlier run of the sequence) gets a second flight mode and a
// free mix, whose value is changed in the active mode only.
TEST(TuningEndToEnd, AFreeMixValueChangedInOneFlightModeIsSavedThere) {
  Emulator emu;
  ASSERT_TRUE(emu.start(seedAeroplane(emu))) << "the emulator did not come up";
  ASSERT_EQ(currentModelFile(emu.config()), "Aeroplane.jsn");
  const QString modelFile = emu.data() + "/Model/Aeroplane.jsn";

  addFlightMode(emu);

  // Free Mixes (the last row): add Ailerons → Elevator with 3 %.
  emu.key("Down");
  emu.key("Return");
  emu.key("2");
  emu.key("Return");  // From
  emu.key("Up");
  emu.key("Return");
  emu.key("Up");      // To
  emu.key("Return");
  emu.key("Up");
  emu.key("Up");
  emu.key("Return");
  emu.key("Up");      // the value
  emu.key("Return");
  for (int i = 0; i < 3; ++i) emu.key("Up");
  emu.key("Return");
  emu.key("5");       // add it
  emu.keepLook("tuning_mix_added");

  // Into the mix's row: the scope button (fourth box) makes it follow the flight mode, then
  // the value (third box) goes from 3 % to 10 %. The new row has the focus.
  emu.key("Return");
  for (int i = 0; i < 3; ++i) emu.key("Up");
  emu.key("Return");
  emu.key("Down");
  emu.key("Return");
  for (int i = 0; i < 7; ++i) emu.key("Up");
  emu.key("Return");
  emu.keepLook("tuning_mix_changed");

  // Back to the main screen; opening the model selection saves the current model. The main
  // menu remembers Fine Tuning: one row back is Model.
  escapeToMainScreen(emu);
  saveFromFineTuning(emu);
  Emulator::waitUntil([&] { return mixSummary(modelFile).endsWith("0:10 1:3"); }, Emulator::kWaitMs);

  // Two flight modes; one mix, Ailerons (1) to Elevator (2), no longer for all modes; the
  // active first mode holds 10 %, the second the 3 % it was added with.
  const QStringList summary = mixSummary(modelFile).split(';');
  ASSERT_EQ(summary.size(), 3) << mixSummary(modelFile).toStdString();
  EXPECT_EQ(summary[0], "2");
  const QStringList main = summary[1].split(' ');
  ASSERT_GE(main.size(), 3) << summary[1].toStdString();
  EXPECT_EQ(main[0], "1");
  EXPECT_EQ(main[1], "2");
  EXPECT_EQ(main[2], "0") << "for all flight modes";
  EXPECT_EQ(summary[2], "0:10 1:3");
}

namespace {

// The aeroplane of the other window tests with a V-tail, flaps, an airbrake, gear and three
// gyros (the longest function names), current, in language `code`.
QByteArray seedVTailAeroplane(Emulator& emu, const char* code) {
  emu.setSeed([](const QString& data) {
    QDir().mkpath(data + "/Model");
    QFile in(KORVAN_EMULATOR_TEST_DATA "/Aeroplane.jsn");
    QFile out(data + "/Model/Aeroplane.jsn");
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) return;
    QByteArray model = in.readAll().replace("\"Tail-Type\":0", "\"Tail-Type\":1");
    for (const char* key : {"Wing-Type", "Gear-Servos", "Airbrake-Servos", "Gyro1", "Gyro2", "Gyro3"})
      model.replace(QByteArray("\"") + key + "\":0", QByteArray("\"") + key + "\":" + (key[0] == 'W' ? "2" : "1"));
    out.write(model);
  });
  QByteArray settings = settingsNaming("Aeroplane.jsn");
  settings.replace("\"language\": \"en\"", QByteArray("\"language\": \"") + code + "\"");
  return settings;
}

// In the group menu on top, the row that opens form class `wanted`, tried row by row (Return,
// then Escape back and Up to the next row); true when it is on top.
bool openMenuRow(Emulator& emu, const QString& wanted) {
  const QString menu = emu.formClass();
  for (int row = 0; row < 16; ++row) {
    if (!emu.key("Return") || !emu.waitForFormOtherThan(menu)) return false;
    if (emu.formClass() == wanted) return true;
    if (!emu.key("Escape") || !emu.waitForForm(menu)) return false;
    if (!emu.key("Up")) return false;
  }
  return false;
}

class TuningListsWindow : public ::testing::TestWithParam<const char*> {};

}  // namespace

// Functions Assignment (with a user function named in the language's entry), Flight Modes,
// Flight Mode Trim, Dual Rate/Exponential, Function Curves and V-Tail Mix of a V-tail aeroplane with flaps,
// airbrakes, gear and three gyros open from the menus in the language of the case
// (KORVAN_KEEP_SHOTS=<folder> keeps a shot of each).
TEST_P(TuningListsWindow, TheLongListsOpenFromTheMenus) {
  Emulator emu;
  ASSERT_TRUE(emu.start(seedVTailAeroplane(emu, GetParam()))) << "the emulator did not come up";
  const std::string code = GetParam();
  // MENU, Model: Select Model, New Model, Basic Properties, Image Settings, Functions Assignment.
  ASSERT_TRUE(openFromMainMenu(emu, 0, 4, "FormFunctionAssignment")) << emu.form().toStdString();
  emu.keepLook(("lists_functions_" + code).c_str());
  // F3: a user function, named with eight strokes of the language's entry's first letter.
  emu.key("3");
  ASSERT_TRUE(emu.waitForFormOtherThan("FormFunctionAssignment"));
  const QString entry = emu.formClass();
  for (int letter = 0; letter < 8; ++letter) emu.key("Return");
  emu.key("5");
  ASSERT_TRUE(emu.waitForForm("FormFunctionAssignment")) << entry.toStdString();
  ASSERT_TRUE(emu.waitForSettled());
  emu.keepLook(("lists_functions_added_" + code).c_str());
  escapeToMainScreen(emu);
  // MENU, Fine Tuning: Flight Modes, Flight Mode Trim, Dual Rate/Exponential, Function Curves,
  // V-Tail Mix.
  emu.key("space");
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  emu.key("Up");
  emu.key("Return");
  ASSERT_TRUE(emu.waitForFormOtherThan("FormMainMenu"));
  const QString fineTuning = emu.formClass();
  for (const char* form : {"FormFlightMode", "FormFlightTrim", "FormDrExpo", "FormFuncCurveDisplay", "FormVTail"}) {
    ASSERT_TRUE(openMenuRow(emu, form)) << form << ": " << emu.form().toStdString();
    const std::string shot = "lists_" + QString(form).mid(4).toLower().toStdString() + "_" + code;
    emu.keepLook(shot.c_str());
    // The last rows: the gyros.
    for (int row = 0; row < 10; ++row) emu.key("Up");
    ASSERT_TRUE(emu.waitForSettled());
    emu.keepLook((shot + "_end").c_str());
    emu.key("Escape");
    ASSERT_TRUE(emu.waitForForm(fineTuning));
  }
  escapeToMainScreen(emu);
}

INSTANTIATE_TEST_SUITE_P(Languages, TuningListsWindow, ::testing::Values("en", "de", "jp", "zh", "se"));
