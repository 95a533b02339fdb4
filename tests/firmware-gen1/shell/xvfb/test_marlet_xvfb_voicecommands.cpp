// marlet-sim's "Voice Commands" in its real window under Xvfb, reached as a user goes there:
// MENU, Advanced Properties, the row after "Telemetry Controls" opens the form (no longer
// "not available"); F1 and F2 open the recognition test, F5 goes back each time.
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

TEST(MarletVoiceCommands, AdvancedPropertiesOpensVoiceCommandsAndItsRecognitionTest) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  // MENU; the third row "Advanced Properties" (UP moves on to the next row); its eighth row.
  for (const char* k : {"space", "Up", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormAdvancedMenu"));
  for (int row = 0; row < 7; ++row) ASSERT_TRUE(mt::key(emu, below, "Up")) << row;
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  ASSERT_TRUE(emu.waitForForm("FormVoiceCommand"));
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
