// The trim view: autotrim key, closing after 5 s without trim activity, the main screen's
// factory.
#include "tuning/formtrim.h"
#include "tuning_fixture.h"
#include "ui/formregistry.h"

namespace {

class TrimViewTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    build({FUNC_AILERON, FUNC_ELEVATOR, FUNC_RUDDER, FUNC_THROTTLE}, 1);
  }
  // Runs the view until it closes; the number of its 100 ms timer periods (0 when it stays
  // open for `limit` ticks and is closed by the test).
  unsigned periodsUntilClosed(Form* form, unsigned limit, std::function<void(unsigned)> each = {}) {
    unsigned ticks = 0;
    bool closedByTest = false;
    runForm(form, [&](unsigned t) {
      ticks = t;
      if (each) each(t);
      if (t >= limit) closedByTest = true;
      return t >= limit;
    });
    return closedByTest ? 0 : ticks / 5;
  }
  bool autotrimFlag() const { return (m->optionWord & Model::OW_AUTOTRIM) != 0; }
};

TEST_F(TrimViewTest, ClosesAfterFiveSecondsWithoutActivityAndClearsAutotrim) {
  m->optionWord |= Model::OW_AUTOTRIM;
  m->autotrimSwitch.setSpecialFunc(SwitchItem::SOURCE_TIMER, 0, 0);  // assigned, reads off
  const unsigned periods = periodsUntilClosed(new FormTrim(nullptr), 400);
  EXPECT_GE(periods, 49u);
  EXPECT_LE(periods, 51u);
  EXPECT_FALSE(autotrimFlag());
}

TEST_F(TrimViewTest, TrimActivityKeepsItOpen) {
  EXPECT_EQ(periodsUntilClosed(new FormTrim(nullptr), 400, [&](unsigned) { m->trimRunState = 0x50; }), 0u);
}

TEST_F(TrimViewTest, AutoKeyAndClosingKeys) {
  FormTrim view(nullptr);
  EXPECT_FALSE(view.shownActive);
  view.buttonClicked(BUTTON_F5, 1);
  EXPECT_TRUE(autotrimFlag()) << "no switch: F5 turns autotrim on";
  view.timerCallback();
  EXPECT_TRUE(view.shownActive);
  EXPECT_EQ(view.softKeys[4].type, SOFTKEY_TEXT_HIGHLIGHTED);
  view.buttonClicked(BUTTON_F5, 1);
  EXPECT_FALSE(autotrimFlag()) << "F5 on a running autotrim turns it off";
  view.buttonClicked(BUTTON_F5, 1);
  view.buttonClicked(BUTTON_ESC, 1);
  EXPECT_FALSE(autotrimFlag()) << "leaving clears it";
  EXPECT_TRUE(fm->closeRequested);
  fm->closeRequested = 0;
}

TEST_F(TrimViewTest, TheMainScreenOpensThisView) {
  Form* f = createExternalForm(EXT_TRIM, m);
  ASSERT_NE(dynamic_cast<FormTrim*>(f), nullptr);
  delete f;
}

}  // namespace
