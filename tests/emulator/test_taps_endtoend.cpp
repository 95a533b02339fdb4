// Taps in corvina-sim's real window with every core of the machine busy beside it: forty Downs
// in the Applications menu move its focus forty rows back through the list (around its end),
// one row a tap.
#include <gtest/gtest.h>

#include "busytaps.h"
#include "emulatorrun.h"

TEST(TapsUnderLoad, FortyDownsMoveTheFocusOneRowEach) {
  Emulator emu;
  ASSERT_TRUE(emu.start("{\"version\":\"6.04\",\"fast-Start\":0}")) << "the emulator did not come up";
  // MENU, four rows on to Applications, Enter.
  ASSERT_TRUE(emu.key("space"));
  for (int i = 0; i < 4; ++i) ASSERT_TRUE(emu.key("Up"));
  ASSERT_TRUE(emu.key("Return"));
  ASSERT_TRUE(emu.form().endsWith(" Applications")) << emu.form().toStdString();

  BusyCores busy;
  ASSERT_EQ(busy.count(), QThread::idealThreadCount());
  expectOneMoveATap(emu, 40, -1);
}
