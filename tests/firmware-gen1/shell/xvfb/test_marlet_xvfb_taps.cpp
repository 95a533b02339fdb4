// Taps in marlet-sim's real window with every core of the machine busy beside it: forty Downs
// in the Applications menu move its focus forty rows back through the list (around its end),
// one row a tap.
#include <gtest/gtest.h>

#include "busytaps.h"
#include "emulatorrun.h"

TEST(MarletTapsUnderLoad, FortyDownsMoveTheFocusOneRowEach) {
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.launch("{\"version\":\"4.24\",\"language\":\"en\",\"fast-Start\":1}")) << "the emulator did not come up";
  ASSERT_TRUE(emu.waitForFormOtherThan("FormLoad", Emulator::kStartMs));
  if (emu.formClass() == "FormModelType") ASSERT_TRUE(emu.waitForStatusGone() && emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  // MENU, four rows on to Applications (Up moves to the next row), Enter.
  for (const char* k : {"space", "Up", "Up", "Up", "Up", "Return"}) ASSERT_TRUE(emu.key(k)) << k;
  ASSERT_TRUE(emu.waitForForm("FormAppMenu"));

  BusyCores busy;
  ASSERT_EQ(busy.count(), QThread::idealThreadCount());
  expectOneMoveATap(emu, 40, -1);
}
