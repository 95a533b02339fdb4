// What marlet-sim's trace tells the window tests about the form on top: a form is shown when
// the user sees it, whether or not the frame it may lay over its own page is open.
#include <QByteArray>

#include <gtest/gtest.h>

#include "emulatorrun.h"

// The first start opens New Model, shown once the new model is made; ESC leaves it for the
// main page, shown with its menu (the frame over its pages) closed, open and closed again.
TEST(MarletTrace, TheMainPageIsShownWithItsMenuClosedAndOpen) {
  Emulator emu(marletSim());
  ASSERT_TRUE(emu.launch(QByteArray()));
  ASSERT_TRUE(emu.waitForForm("FormModelType", Emulator::kStartMs));
  ASSERT_TRUE(emu.waitForVisible());
  ASSERT_TRUE(emu.waitForStatusGone());
  ASSERT_TRUE(emu.key("Escape"));
  ASSERT_TRUE(emu.waitForForm("FormMainPage"));
  EXPECT_TRUE(emu.waitForVisible()) << "the main page with its menu closed";
  ASSERT_TRUE(emu.key("1"));
  EXPECT_TRUE(emu.waitForVisible()) << "the main page with its menu open";
  ASSERT_TRUE(emu.key("1"));
  EXPECT_TRUE(emu.waitForVisible()) << "the main page with its menu closed again";
  EXPECT_EQ(emu.formClass(), "FormMainPage");
}
