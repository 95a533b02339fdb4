// Advanced Properties, headless: its rows in order, the remembered row, its keys and a row
// opening its form.
#include "menus/formadvancedmenu.h"
#include "menus/menucodes.h"
#include "system-screens/formswitches.h"
#include "ui/textcomponents.h"

#include "system_screens_fixture.h"

namespace {

// Checks the advanced menu both on a form built directly and through key taps in its modal loop.
// The focused row is kept outside the form, in entry 1 of the menu memory, so the tests that read
// it call TResetMenu first. A form passed to run() is given up to the form loop; the tests delete
// only forms that never entered it.
class AdvancedMenuTest : public SystemScreensTest {};

TEST_F(AdvancedMenuTest, TheTenRowsInOrder) {
  FormAdvancedMenu* f = new FormAdvancedMenu();
  const char* const rows[] = {"Other Model Options", "Sticks/Switches Setup", "Wireless Modes/Trainer",
                              "Logical Switches", "Sounds on Event", "Sound of Prop. Controls",
                              "Telemetry Controls", "Voice Commands", "Sequencer", "Accelerometer"};
  // Stops the test before the loop could index past the end; components after the tenth are
  // allowed.
  ASSERT_GE(f->content->count(), 10);
  for (int i = 0; i < 10; ++i) {
    Link* link = dynamic_cast<Link*>(f->content->getComponent(i));
    ASSERT_NE(link, nullptr) << i;
    EXPECT_EQ(testhost::str(link->label), rows[i]);
  }
  EXPECT_EQ(testhost::str(*f->title), "Advanced Properties");
  delete f;
}

TEST_F(AdvancedMenuTest, TheFocusedRowIsRememberedAndFocusedAgain) {
  TResetMenu();
  FormAdvancedMenu* f = new FormAdvancedMenu();
  EXPECT_EQ(TGetMenu(1), 0);
  // Three rows on: "Logical Switches" (UP moves on to the next row).
  run(f, {{5, BTN_UP}, {10, BTN_UP}, {15, BTN_UP}, {30, BTN_ESC}});
  EXPECT_EQ(TGetMenu(1), 3);
  f = new FormAdvancedMenu();
  // No loop has run on this second form, so the focus must already be restored by its constructor.
  EXPECT_EQ(f->content->focusedIndex, 3);
  delete f;
}

TEST_F(AdvancedMenuTest, EscLeavesAndTheSoftKeysDoNothing) {
  bool open = false;
  unsigned last = 0;
  run(new FormAdvancedMenu(), {{5, BTN_F1}, {10, BTN_F2}, {15, BTN_F3}, {20, BTN_F4}, {25, BTN_F5}, {40, BTN_ESC}},
      [&](unsigned t, Form* top) {
        last = t;
        // Tick 35 falls after F5 is released at 27 and before ESC at 40, so all five soft keys
        // have been tried.
        if (t == 35) open = dynamic_cast<FormAdvancedMenu*>(top) != nullptr;
      },
      60);
  EXPECT_TRUE(open);
  // ESC closed it well before the runner would have.
  EXPECT_LT(last, 90u);
}

TEST_F(AdvancedMenuTest, EnterOnARowOpensItsForm) {
  TResetMenu();
  bool setup = false;
  run(new FormAdvancedMenu(), {{5, BTN_UP}, {10, BTN_ENTER}, {40, BTN_F5}, {60, BTN_ESC}},
      [&](unsigned t, Form* top) {
        // One UP moves from row 0 to row 1, and ENTER at tick 10 opens it; tick 30 looks before F5
        // at 40.
        if (t == 30) setup = dynamic_cast<FormSwitches*>(top) != nullptr;
      });
  EXPECT_TRUE(setup);
  EXPECT_EQ(TGetMenu(1), 1);
}

TEST_F(AdvancedMenuTest, TheMenuCodeOpensIt) {
  Form* f = createMenuForm(MC_ADVANCED, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormAdvancedMenu*>(f), nullptr);
  delete f;
}

}  // namespace
