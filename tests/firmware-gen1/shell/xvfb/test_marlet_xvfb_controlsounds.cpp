// marlet-sim's sounds on controls and telemetry controls in its real window under Xvfb, reached
// as a user goes there: MENU, Advanced Properties, "Sound of Prop. Controls" and back, then
// "Telemetry Controls", the editor of its first control and back; the row does not say the form
// is missing; MENU, Applications, "Microphone", whose keys leave it open until F5.
#include <QRect>
#include <gtest/gtest.h>

#include "emulatorrun.h"
#include "marlet_tuning.h"

TEST(MarletControlSounds, AdvancedPropertiesOpensSoundsOnControlsAndTelemetryControlsWithTheEditor) {
  namespace mt = marlet_tuning;
  Emulator emu(marletSim());
  const QRect below = mt::start(emu);
  ASSERT_TRUE(below.isValid()) << "the emulator did not come up";
  // MENU; the third row "Advanced Properties" (UP moves on to the next row); its sixth row.
  for (const char* k : {"space", "Up", "Up", "Return"}) ASSERT_TRUE(mt::key(emu, below, k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormAdvancedMenu"));
  for (int row = 0; row < 5; ++row) ASSERT_TRUE(mt::key(emu, below, "Up"));
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  ASSERT_TRUE(emu.waitForForm("FormSoundOfControl"));
  ASSERT_TRUE(mt::key(emu, below, "5"));
  ASSERT_TRUE(emu.waitForForm("FormAdvancedMenu"));
  // The next row; ENTER on the first control opens its editor; F5 twice back to the menu.
  ASSERT_TRUE(mt::key(emu, below, "Up"));
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  ASSERT_TRUE(emu.waitForForm("FormTelemetryControl"));
  ASSERT_TRUE(mt::key(emu, below, "Return"));
  ASSERT_TRUE(emu.waitForForm("FormTelemetryControlEdit"));
  ASSERT_TRUE(mt::key(emu, below, "5"));
  ASSERT_TRUE(emu.waitForForm("FormTelemetryControl"));
  ASSERT_TRUE(mt::key(emu, below, "5"));
  ASSERT_TRUE(emu.waitForForm("FormAdvancedMenu"));
  EXPECT_TRUE(mt::switchOff(emu, below));
}

TEST(MarletControlSounds, ApplicationsOpensTheMicrophoneAndOkClosesIt) {
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.start(QByteArray())) << "the emulator did not come up";
  // MENU; without a model "Applications" is the second row (UP moves on to the next row); its
  // sixth row "Microphone"; F1 to F4 leave it open (nothing is recorded); F5 closes it.
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  ASSERT_TRUE(emu.key("space"));
  ASSERT_TRUE(emu.waitForForm("FormMainMenu"));
  ASSERT_TRUE(emu.key("Up") && emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
  for (int row = 0; row < 5; ++row) ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormMicrophone"));
  for (const char* k : {"1", "2", "3", "4"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.key("5"));
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
}
