// The new-model sequence in the real corvina-sim window under Xvfb, opened by the start-up
// (the settings name a model file that is not on the card, or the first start on an empty card
// names none) and from the main menu; xdotool
// types a one-letter name, picks the type and walks every step with Next, answers Yes and
// closes the servo set-up. Python then reads the model file that was written.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "pythonrun.h"
#include "newmodel.h"
#include "screenshot.h"

namespace {

// Name, type, function ids and the first servo codes of a model file, read by Python.
QStringList readModel(const QString& file) {
  return pythonOutput({"-c",
                       "import json, sys\n"
                       "d = json.load(open(sys.argv[1]))\n"
                       "g = d['Global']\n"
                       "print(g.get('Name'))\n"
                       "print(g.get('Model-Type'))\n"
                       "print(' '.join(str(f['ID']) for f in d['Functions']['Data']))\n"
                       "s = sorted(d['Servos']['Data'], key=lambda x: x['Index'])\n"
                       "print(' '.join(str(x['Servo-Code']) for x in s[:6]))\n",
                       file}).split('\n');
}

// The new-model sequence (typeNewAeroplane), then the model the settings name is read back.
void makeAeroplane(Emulator& emu, const char* tag) {
  typeNewAeroplane(emu, tag);
  const QString current = waitForCurrentModel(emu.config());
  ASSERT_FALSE(current.isEmpty()) << "the settings name the new model";
  ASSERT_TRUE(QFile::exists(emu.data() + "/Model/" + current)) << current.toStdString();
  const QStringList model = readModel(emu.data() + "/Model/" + current);
  ASSERT_GE(model.size(), 4);
  EXPECT_EQ(model[0].size(), 1) << model[0].toStdString();
  EXPECT_EQ(model[1], "1") << "Aero";
  EXPECT_EQ(model[2], "1 2 3 4");
  EXPECT_EQ(model[3], "271 257 267 265 0 0");
}

}  // namespace

TEST(NewModelEndToEnd, AeroplaneMadeStepByStepIsWrittenAndCurrent) {
  const QByteArray settings = settingsNaming("gone.jsn");
  ASSERT_TRUE(settings.contains("gone.jsn")) << "the shipped settings have a model-File entry";
  Emulator emu;
  emu.keepNewModel();
  ASSERT_TRUE(emu.start(settings)) << "the emulator did not come up";
  ASSERT_EQ(emu.formClass(), "FormModelType") << emu.form().toStdString();
  const QImage form = emu.look("newmodel_form");
  ASSERT_FALSE(form.isNull());
  makeAeroplane(emu, "newmodel");
  const QStringList files = QDir(emu.data() + "/Model").entryList({"*.jsn"}, QDir::Files);
  EXPECT_EQ(files.size(), 1) << "one model written";
}

// The first start on an empty card: the program fills the card with its default settings,
// which name no model, and the boot opens New Model after the start-up question.
TEST(NewModelEndToEnd, FirstStartOnAnEmptyCardOpensNewModel) {
  Emulator emu;
  emu.keepNewModel();
  ASSERT_TRUE(emu.start(QByteArray(), nullptr)) << "the emulator did not come up";
  ASSERT_TRUE(QFile::exists(emu.config())) << "the card got its default settings";
  EXPECT_EQ(currentModelFile(emu.config()), "");
  EXPECT_EQ(emu.form(), "2 FormModelType New Model");
  const QImage form = emu.look("firststart_newmodel");
  ASSERT_FALSE(form.isNull());
  EXPECT_TRUE(QDir(emu.data() + "/Model").entryList({"*.jsn"}, QDir::Files).isEmpty());
  makeAeroplane(emu, "firststart_newmodel");
}

// MENU, the Model group, "New Model": the same sequence opened from the main menu.
TEST(NewModelEndToEnd, NewModelFromTheMainMenu) {
  Emulator emu;
  ASSERT_TRUE(emu.start(settingsNaming(""))) << "the emulator did not come up";
  EXPECT_EQ(emu.formClass(), "FormMainPage") << "New Model left with ESC at the start";
  keyToForm(emu, "space");   // MENU
  keyToForm(emu, "Return");  // Model
  emu.key("Up");             // from "Select Model" to "New Model"
  keyToForm(emu, "Return");
  emu.keepLook("menu_newmodel_form");
  makeAeroplane(emu, "menu_newmodel");
}
