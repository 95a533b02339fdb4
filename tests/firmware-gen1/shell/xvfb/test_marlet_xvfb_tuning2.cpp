// marlet-sim's airbrake and logical switches in its real window under Xvfb, reached as a user
// does from the main menu: the airbrake's offset raised by keys in "Butterfly", and a logical
// switch turned on by keys in its editor, are in the model file after switching off (read back
// by python3).
#include <QProcess>
#include <QRect>
#include <QStringList>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

namespace {

// What tuning_model.py reads of the model file.
QStringList readModel(const char* what, const QString& file) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {QString(KORVAN_XVFB_TESTS) + "/tuning_model.py", what, file});
  p.waitForFinished(30000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return QString(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace

TEST(MarletTuning2, TheAirbrakeOffsetRaisedByKeysIsSavedInEveryFlightMode) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  const QString file = emu.data() + "/Model/flight.jsn";
  const QStringList before = readModel("airbrake", file);
  ASSERT_EQ(before.size(), 3) << before.join(" | ").toStdString();
  ASSERT_EQ(before[2].toStdString(), "G-ABrake 1");
  // MENU; the second row "Fine Tuning" (UP moves on to the next row); its eighth row "Butterfly"
  // (after flight modes, digital trim, flight-mode trims, rates, curves, differential and
  // V-tail). Its control line is focused as a whole: ENTER enters it on the brake control, UP
  // moves on to the offset box, ENTER edits it, UP raises it by one, ENTER confirms.
  for (const char* k : {"space", "Up", "Return", "Up", "Up", "Up", "Up", "Up", "Up", "Up", "Return"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Return", "Up", "Return", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Escape", "Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList after = readModel("airbrake", file);
  ASSERT_EQ(after.size(), 3) << after.join(" | ").toStdString();
  const int offset = before[0].section(' ', 1, 1).toInt();
  EXPECT_EQ(after[0].section(' ', 1, 1).toInt(), offset + 1) << after.join(" | ").toStdString();
  EXPECT_EQ(after[1].section(' ', 1, 1).toInt(), offset + 1) << "global: every flight mode";
  EXPECT_EQ(after[0].section(' ', 2).toStdString(), before[0].section(' ', 2).toStdString()) << "delays kept";
}

TEST(MarletTuning2, ALogicalSwitchTurnedOnByKeysInItsEditorIsSaved) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  const QString file = emu.data() + "/Model/flight.jsn";
  const QStringList before = readModel("logic", file);
  ASSERT_EQ(before.size(), 3) << before.join(" | ").toStdString();
  ASSERT_EQ(before[1].toStdString(), "1 0") << "the second switch starts off";
  // MENU; the third row "Advanced Properties"; its fourth row "Logical Switches"; UP to the
  // second switch; ENTER opens its editor. Its first line holds the label and "Enabled": ENTER
  // enters the line on the label box, UP moves on to the button, ENTER turns it on.
  for (const char* k : {"space", "Up", "Up", "Return", "Up", "Up", "Up", "Return", "Up", "Return"})
    ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Return", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  for (const char* k : {"Escape", "Escape", "Escape", "Escape"}) mt::key(emu, below, k);
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";

  const QStringList after = readModel("logic", file);
  ASSERT_EQ(after.size(), 3) << after.join(" | ").toStdString();
  EXPECT_EQ(after[1].toStdString(), "1 1");
  EXPECT_EQ(after[0].toStdString(), before[0].toStdString());
  EXPECT_EQ(after[2].toStdString(), before[2].toStdString());
}

// The main screen shows the active flight mode's window: the second flight mode ("Landing") is
// active while its switch, control 17 (the switch widget Si, key I; Shift+I moves it back), is
// on. Turning it on redraws the window; turning it off brings back the first mode's picture.
TEST(MarletTuning2, TheFlightModeWindowOfTheMainScreenFollowsTheModeSwitch) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu, "mode-window");
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  // The first window slot of the main screen (x 5, y 0, 152 by 45).
  const QRect window(below.x() + 5, below.y(), 152, 45);
  const QImage first = mt::atRest(emu, window);
  ASSERT_FALSE(first.isNull());
  emu.tap("i");
  const QImage landing = emu.waitForChange(first, window, 30000, "mode-on", true);
  ASSERT_FALSE(landing.isNull()) << "the flight-mode window did not change with its switch";
  emu.keyDown("shift");
  emu.tap("i");
  emu.keyUp("shift");
  const QImage back = emu.waitForChange(landing, window, 30000, "mode-off", true);
  ASSERT_FALSE(back.isNull()) << "the flight-mode window did not change back";
  EXPECT_TRUE(back == first) << "the first mode's window again";
}
