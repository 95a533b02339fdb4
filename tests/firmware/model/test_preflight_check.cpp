// The start-up position check of the aero test model: what it asks of the controls, and that
// the warning shows whatever still holds the start.
#include "modelfile_test.h"
#include "model/control.h"
#include "screen.h"
#include "system/formviolated.h"
#include "ui/display.h"

namespace {

class PreflightCheck : public ModelFileTest {
protected:
  void SetUp() override {
    ModelFileTest::SetUp();
    config.controls.detectControls();
    putModel("aero.jsn", fixture("aero.jsn"));
    ASSERT_EQ(m->load("aero.jsn", false), 0);
    cur = config.getModel();
    cur->startEditing();
    *cur = *m;
    cur->finishEditing(false);
    ASSERT_EQ(cur->controlDifferent, 0);
    cur->stateWord = 2;
    // What the model asks: P4 down, P5 centred, Sa up, Sm down; the rest where they rest.
    for (int i = 0; i < Control::kCount; ++i) testhost::setControl(i, 0);
    testhost::setControl(2, -4000);
    testhost::setControl(8, 4000);
    testhost::setControl(22, -4000);
  }
  bool check() {
    cur->startEditing();
    cur->updateValues();
    cur->finishEditing(false);
    return (cur->optionWord & Model::OW_POSITION_VIOLATED) != 0;
  }
  // The colour of a point inside the rectangle of control `id` on the warning's picture.
  uint32_t markOf(int id) {
    FormViolated form;
    form.blink = 0;
    testhost::screen::clear(0);
    DisplayAdapter root;
    DisplayAdapter area(&root);
    area.setDimensions(0, 0, 480, 480);
    form.printForm(&area);
    const ControlPosition& p = FormViolated::getPositions(nullptr)[id - 1];
    return testhost::screen::pixel((480 - FormViolated::kPictureWidth) / 2 + p.x + 2,
                                   (480 - FormViolated::kPictureHeight) / 2 + p.y + 2);
  }
  Model* cur = nullptr;
};

TEST_F(PreflightCheck, EveryAskedPositionClearsTheCheck) {
  EXPECT_FALSE(check());
  struct Case {
    int index, raw;
  } away[] = {{2, 0}, {4, 4000}, {8, 0}, {22, 4000}};
  for (const Case& c : away) {
    testhost::setControl(c.index, c.raw);
    EXPECT_TRUE(check()) << c.index;
    EXPECT_EQ(config.controls.item(c.index).outOfPosition, 1) << c.index;
    testhost::setControl(c.index, c.index == 2 || c.index == 22 ? -4000 : c.index == 8 ? 4000 : 0);
    EXPECT_FALSE(check()) << c.index;
  }
}

// The auto-trim switch (Se up) also holds the start: the warning marks it until it is off.
TEST_F(PreflightCheck, TheAutoTrimSwitchLeftOnIsMarked) {
  constexpr int kSe = 12;
  ASSERT_EQ(cur->autotrimSwitch.controlIndex, kSe);
  const uint32_t unmarked = markOf(13);
  testhost::setControl(kSe, 4000);
  ASSERT_TRUE(check());
  for (int i = 0; i < Control::kCount; ++i) EXPECT_EQ(config.controls.item(i).outOfPosition, 0) << i;
  EXPECT_NE(markOf(13), unmarked) << "the switch that holds the start is not shown";
  testhost::setControl(kSe, 0);
  EXPECT_FALSE(check());
  EXPECT_EQ(markOf(13), unmarked);
}

}  // namespace
