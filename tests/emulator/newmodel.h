// The new-model sequence typed into the real corvina-sim window: from the New Model form, a
// one-letter name, Aero, Next through every step, Yes to "Create and activate model?", and Ok
// on the servo set-up that follows; the question about pairing the receiver is left open.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>

#include "emulatorrun.h"

// The key, then the form it opens (or closes) on top.
inline void keyToForm(Emulator& emu, const char* key) {
  const QString before = emu.form();
  emu.key(key);
  EXPECT_TRUE(emu.waitForFormChange(before)) << key << " left " << before.toStdString() << " on top";
}

inline void typeNewAeroplane(Emulator& emu, const char* tag) {
  emu.waitForForm("FormModelType");
  // The form saves the model it replaces as it opens; a key under "Saving..." is not taken.
  EXPECT_TRUE(emu.waitForStatusGone()) << "the New Model form's status stayed up";
  keyToForm(emu, "Return");  // the name box: text entry
  emu.key("Return");         // place the selected character
  keyToForm(emu, "5");       // accept the name
  emu.key("Down");           // the type buttons
  emu.key("Return");
  emu.key("Return");  // Aero
  emu.keepLook((QByteArray(tag) + "_typed").constData());
  for (const char* step : {"images", "basic", "functions", "servos", "question"}) {
    keyToForm(emu, "5");
    emu.keepLook((QByteArray(tag) + "_" + step).constData());
  }
  keyToForm(emu, "5");  // Yes: the model is written and the servo set-up opens
  emu.keepLook((QByteArray(tag) + "_servosetup").constData());
  keyToForm(emu, "5");  // Ok on the servo set-up
  emu.keepLook((QByteArray(tag) + "_done").constData());
}

// The shipped settings with "model-File" naming `modelFile`.
inline QByteArray settingsNaming(const char* modelFile) {
  QFile f(KORVAN_SHIPPED_CONFIG);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray s = f.readAll();
  s.replace("\"model-File\": \"\"", QByteArray("\"model-File\": \"") + modelFile + "\"");
  s.replace("\"model-File\":\"\"", QByteArray("\"model-File\":\"") + modelFile + "\"");
  return s;
}

// An aeroplane that this program made with the sequence above (one flight mode, the
// receiver-voltage alarm off), put on the card as "./Model/Aeroplane.jsn"; the settings to
// start with, which name it. Its file on the card.
// A seed that also puts other files on the card calls seedAeroplaneFile itself.
inline void seedAeroplaneFile(const QString& data) {
  QDir().mkpath(data + "/Model");
  QFile::copy(KORVAN_EMULATOR_TEST_DATA "/Aeroplane.jsn", data + "/Model/Aeroplane.jsn");
  QFile::setPermissions(data + "/Model/Aeroplane.jsn", QFile::ReadOwner | QFile::WriteOwner);
}
inline QByteArray seedAeroplane(Emulator& emu) {
  emu.setSeed(seedAeroplaneFile);
  return settingsNaming("Aeroplane.jsn");
}

// ESC until the main screen is on top.
inline void escapeToMainScreen(Emulator& emu) {
  for (int i = 0; i < 8 && emu.formClass() != "FormMainPage"; ++i) emu.key("Escape");
  EXPECT_EQ(emu.formClass(), "FormMainPage") << emu.form().toStdString();
}

// From the main screen: MENU, `group` rows on from the group the main menu remembers, Enter,
// `row` rows on in that group's menu, Enter; true when a form of class `cls` is on top.
inline bool openFromMainMenu(Emulator& emu, int group, int row, const QString& cls) {
  if (!emu.key("space") || !emu.waitForForm("FormMainMenu")) return false;
  for (int i = 0; i < group; ++i) emu.key("Up");
  if (!emu.key("Return") || !emu.waitForFormOtherThan("FormMainMenu")) return false;
  for (int i = 0; i < row; ++i) emu.key("Up");
  emu.key("Return");
  return emu.waitForForm(cls);
}

// The current model's file name as "./Config.jsn" names it (python3 reads it).
inline QString currentModelFile(const QString& config) {
  QProcess py;
  py.start(KORVAN_TEST_PYTHON, {"-c", "import json, sys\nprint(json.load(open(sys.argv[1])).get('model-File', ''))", config});
  py.waitForFinished(60000);
  return QString::fromUtf8(py.readAllStandardOutput()).trimmed();
}

// Waits until "./Config.jsn" names a current model; its file name, empty when none came.
inline QString waitForCurrentModel(const QString& config) {
  QString current;
  Emulator::waitUntil([&] { return !(current = currentModelFile(config)).isEmpty(); }, Emulator::kWaitMs);
  return current;
}

// From the main screen: MENU, Model, New Model, the sequence above, and No to pairing the
// receiver. The new model is then the current one.
inline void newAeroplaneFromMenu(Emulator& emu, const char* tag) {
  keyToForm(emu, "space");
  keyToForm(emu, "Return");
  emu.key("Up");
  keyToForm(emu, "Return");
  typeNewAeroplane(emu, tag);
  keyToForm(emu, "1");
  emu.waitForStatusGone();
}
