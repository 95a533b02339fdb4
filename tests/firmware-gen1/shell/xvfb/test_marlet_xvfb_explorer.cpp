// The File Browser of marlet-sim's applications menu in the real window: reached by keys as a
// user would, its "SD Card" row opens the card in the file picker, and leaving the picker
// returns to the explorer.
#include <gtest/gtest.h>

#include "emulatorrun.h"

namespace marlet_explorer {

const QByteArray kSettings = "{\"version\":\"4.24\",\"language\":\"en\",\"fast-Start\":1}";

TEST(MarletExplorer, TheCardRowOpensThePickerAndLeavingItReturns) {
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.launch(kSettings)) << "the emulator did not come up";
  ASSERT_TRUE(emu.waitForFormOtherThan("FormLoad", Emulator::kStartMs));
  if (emu.formClass() == "FormModelType") ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  // MENU, the fifth row "Applications" (Up moves to the next row), its ninth row "File Browser".
  for (const char* k : {"space", "Up", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));
  for (int i = 0; i < 8; ++i) ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormExplorer"));
  emu.shot("explorer");

  // ENTER on "SD Card": the picker over the card, titled as the explorer.
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.waitForForm("FormSelectFile"));
  EXPECT_TRUE(emu.form().endsWith("File Browser")) << emu.form().toStdString();
  emu.shot("explorer-card");
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormExplorer")) << "leaving the picker returns to the explorer";
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForFormOtherThan("FormExplorer"));
}

}  // namespace marlet_explorer
