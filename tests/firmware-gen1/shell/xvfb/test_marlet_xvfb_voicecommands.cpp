// marlet-sim's "Voice Commands" in its real window under Xvfb, reached as a user goes there:
// MENU, Advanced Properties, the row after "Telemetry Controls" opens the form (no longer
// "not available"); F1 and F2 open the recognition test, F5 goes back each time. The mode
// changed by keys, the notice when it leaves "Off", the keyword's sensitivity raised in the
// command settings and the audio player's options, each in the stored files after switching off.
#include <QProcess>
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

namespace marlet_voicecommands {

// MENU; the third row "Advanced Properties" (UP moves on to the next row); its eighth row.
void openVoiceCommands(Emulator& emu, const QRect& below) {
  namespace mt = marlet_tuning;
  for (const char* k : {"space", "Up", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormAdvancedMenu"));
  for (int row = 0; row < 7; ++row) ASSERT_TRUE(mt::key(emu, below, "Up")) << row;
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  ASSERT_TRUE(emu.waitForForm("FormVoiceCommand"));
}

}  // namespace marlet_voicecommands

TEST(MarletVoiceCommands, AdvancedPropertiesOpensVoiceCommandsAndItsRecognitionTest) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  ASSERT_NO_FATAL_FAILURE(marlet_voicecommands::openVoiceCommands(emu, below));
  for (const char* k : {"1", "2"}) {
    ASSERT_TRUE(emu.key(k)) << k;
    ASSERT_TRUE(emu.waitForForm("FormVoiceRecognitionTest")) << k;
    ASSERT_TRUE(emu.key("5"));
    ASSERT_TRUE(emu.waitForForm("FormVoiceCommand")) << k;
  }
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAdvancedMenu"));
  for (const char* k : {"Escape", "Escape"}) mt::key(emu, below, k);
  EXPECT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";
}

namespace marlet_voicecommands {

// python3 on the file: exit 0 when `check` (an expression over `d`, the file's JSON) holds.
bool fileHolds(const QString& file, const QString& check) {
  QProcess p;
  p.start(KORVAN_TEST_PYTHON, {"-c", "import json,sys\nd=json.load(open(sys.argv[1],encoding='utf-8'))\n"
                            "sys.exit(0 if (" + check + ") else 'does not hold: ' + sys.argv[2])",
                      file, check});
  p.waitForFinished(60000);
  EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

}  // namespace marlet_voicecommands

TEST(MarletVoiceCommands, TheModeLeavingOffGivesTheNoticeAndTheModeAndSensitivityAreStored) {
  namespace mt = marlet_tuning;
  namespace mv = marlet_voicecommands;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  ASSERT_NO_FATAL_FAILURE(mv::openVoiceCommands(emu, below));
  // The flight model's mode is "Keyword": ENTER edits the selector, DOWN twice goes to "Off"
  // (no notice on the way), ENTER confirms it.
  for (const char* k : {"Return", "Down", "Down", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_EQ(emu.formClass(), "FormVoiceCommand");
  // ENTER, UP: "Push-To-Talk", and the notice comes up; F5 answers it.
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.waitForForm("FormYesNo"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormVoiceCommand"));
  ASSERT_TRUE(emu.key("Return"));  // the selector confirmed
  // On past the push-to-talk row to command 1; F4 opens its settings, focused on the switch;
  // UP to the levels' row, ENTER into it (the sensitivity), ENTER edits it, UP raises it by
  // one, ENTER confirms; F5 closes.
  for (const char* k : {"Up", "Up", "4"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormVoiceCommandSettings"));
  for (const char* k : {"Up", "Return", "Return", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormVoiceCommand"));
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAdvancedMenu"));
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";
  EXPECT_TRUE(mv::fileHolds(emu.data() + "/Model/flight.jsn", "d['VoiceRec']['Mode'] == 1"));
  EXPECT_TRUE(mv::fileHolds(emu.data() + "/Config.jsn", "d['VoiceSens'] == 51"));
}

TEST(MarletVoiceCommands, TheAudioPlayersOptionsChangedAreInTheModelFileAfterSwitchingOff) {
  namespace mt = marlet_tuning;
  namespace mv = marlet_voicecommands;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  // MENU; with a model "Applications" is the fifth row; its second row "Audio Player"; F1 opens
  // its options, focused on the file; the third row on, "Continue playback" (on in the flight
  // model), ENTER switches it off; F5 and ESC back.
  for (const char* k : {"space", "Up", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
  ASSERT_TRUE(mt::key(emu, below, "Up"));
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  ASSERT_TRUE(emu.waitForForm("FormAudioPlayer"));
  ASSERT_TRUE(emu.key("1"));
  ASSERT_TRUE(emu.waitForForm("FormAudioOptions"));
  for (const char* k : {"Up", "Up", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAudioPlayer"));
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
  ASSERT_TRUE(mt::switchOff(emu, below)) << "the emulator did not switch off";
  EXPECT_TRUE(mv::fileHolds(emu.data() + "/Model/flight.jsn",
                            "d['Audio']['Cont'] == 0 and d['Audio']['Path'] == '/Audio/Songs'"));
}
