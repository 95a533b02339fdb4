// The input boxes drawn over the real control table: the gauge of a proportional input (full
// deflections snapped), the tick and cross of a switch, the list icon of an unassigned item,
// the live gauge; the functions list that edits a model with them, and the swash picture.
#include <string>

#include "menus/formbasicproperties.h"
#include "menus/formfunctionassignment.h"
#include "menus/modelsetup.h"
#include "model/control.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/colorprofile.h"
#include "runtime/fwmath.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/forminputbox2.h"
#include "ui/formtextbox.h"
#include "ui/forms_fixture.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"

namespace {

using testhost::screen::pixel;

uint32_t role(int r) { return GetColor(ColorRole(r)) & 0xFFFFFF; }

class InputBoxTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    setModelSaver(saveCurrentModel);
  }
  void TearDown() override {
    setModelSaver(nullptr);
    for (int i = 0; i < SF_COUNT; ++i) registerSetupForm(SetupForm(i), nullptr);
    Gen1FormsTest::TearDown();
  }
  // Draws the box into an area of 100 x 18 at the screen's origin on the background colour.
  void draw(FormComponent* box, bool focused = false) {
    testhost::screen::clear(role(0));
    DisplayAdapter root(display);
    DisplayAdapter a(&root);
    a.setDimensions(0, 0, 100, 18);
    box->printComponent(&a, focused);
  }
  // A proportional item on control 0, centred or not.
  static SwitchItem proportional(bool centred) {
    SwitchItem item(true, false);
    item.setProportionalFunc(0, config.controls.item(0).id);
    if (!centred) item.flags &= uint8_t(~SwitchItem::FULL_RANGE);
    return item;
  }
};

// The gauge's bar column (x0 - 5) at a row: role 8 where the bar stands.
constexpr int kBarX = 100 - 10 - 5;

}  // namespace

TEST_F(InputBoxTest, ProportionalInputsFillTheGaugeFromTheCentreOrTheBottom) {
  struct Case {
    const char* what;
    bool centred;
    int16_t value;
    int barRow;      // a row that holds the bar
    int emptyRow;    // a row inside the gauge without bar
  };
  const int h = Font::getFontHeight(0);
  const Case cases[] = {
      {"3900 counts as full: the whole upper half", true, 3900, 1, h / 2 + 2},
      {"-4000 fills the lower half", true, -4000, h - 3, h / 2 - 2},
      {"a non-centred input from the bottom", false, 2000, h - 3, 2},
  };
  for (const Case& c : cases) {
    config.controls.item(0).value = c.value;
    SwitchItem item = proportional(c.centred);
    Inputbox box(&item, 0);
    draw(&box);
    EXPECT_EQ(pixel(kBarX, c.barRow), role(8)) << c.what;
    EXPECT_EQ(pixel(kBarX, c.emptyRow), role(0)) << c.what;
  }
  // A non-centred input at its lowest draws no bar at all.
  config.controls.item(0).value = -4000;
  SwitchItem low = proportional(false);
  Inputbox box(&low, 0);
  draw(&box);
  for (int y = 1; y < h - 1; ++y) EXPECT_NE(pixel(kBarX, y), role(8)) << y;
}

TEST_F(InputBoxTest, SwitchesShowATickOrACrossAndUnassignedItemsTheListIcon) {
  const int h = Font::getFontHeight(0);
  SwitchItem on;
  on.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  Inputbox ticked(&on, 0);
  draw(&ticked);
  // The icon sits left of the padding: the tick in role 1, the cross in role 4.
  auto iconPixels = [&](uint32_t color) {
    int n = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 100 - 10 - 16; x < 100 - 10; ++x) n += pixel(x, y) == color;
    return n;
  };
  EXPECT_GT(iconPixels(role(1)), 0) << "the tick";
  EXPECT_EQ(iconPixels(role(4)), 0);

  SwitchItem off(false, false);
  off.setSwitchFunc(0, config.controls.item(0).id, 4000);
  config.controls.item(0).value = 0;
  Inputbox crossed(&off, 0);
  draw(&crossed);
  EXPECT_GT(iconPixels(role(4)), 0) << "the cross in role 4";

  Inputbox unassigned(nullptr, 0);
  EXPECT_FALSE(unassigned.switchItem.isAssigned());
  draw(&unassigned);
  int icon = 0, text = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 100 - 10 - 15; x < 100 - 10; ++x) icon += pixel(x, y) == role(1);
    for (int x = 0; x < 100 - 10 - 5 - 16; ++x) text += pixel(x, y) == role(1);
  }
  EXPECT_GT(icon, 0) << "the list icon";
  EXPECT_GT(text, 0) << "\"...\" before it";
}

TEST_F(InputBoxTest, TheLiveGaugeFillsItsLowerHalfAtMinusFullRange) {
  InputViewbox gauge(4000, 0);
  gauge.setValue(-4000);
  testhost::screen::clear(role(0));
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  a.setDimensions(0, 0, 12, 16);
  gauge.printComponent(&a, false);
  // x0 = 10: the bar column is x0 - 5; rows 9 to 14 below the centre line at 8.
  for (int y = 9; y < 15; ++y) EXPECT_EQ(pixel(5, y), role(8)) << y;
  for (int y = 1; y < 8; ++y) EXPECT_EQ(pixel(5, y), role(0)) << y;
}

TEST_F(InputBoxTest, TheFunctionsListAddsAUserFunctionAndHidesTrimMaximaWithoutTrim) {
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_GENERAL;
  m->motorCount = 0;
  m->stateWord = 1;
  m->finishEditing(true);
  FormFunctionAssignment* form = new FormFunctionAssignment(nullptr);
  EXPECT_EQ(form->content->count(), 0) << "a general model without an engine has no function";
  EXPECT_EQ(form->buttons[3].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(form->buttons[2].kind, uint32_t(KEY_PICTURE));
  bool renamed = false;
  runForm(form, [&](unsigned t) {
    if (t == 5) testhost::pressKeys(BTN_F3);
    if (t == 7) testhost::releaseKeys(BTN_F3);
    if (auto* entry = dynamic_cast<FormTextbox*>(fm->topForm())) {
      // The text entry on the new function's empty name.
      EXPECT_EQ(entry->text.length, 0);
      entry->target->assign("Smoke");
      renamed = true;
      entry->removeForm();
    }
    return t == 40;
  });
  EXPECT_TRUE(renamed);
  ModelFunction* user = m->getFunctionById(FUNC_USER_FIRST);
  ASSERT_NE(user, nullptr) << "the first free user code";
  EXPECT_STREQ(user->label.data, "Smoke");

  FormFunctionAssignment list(nullptr);
  ASSERT_EQ(list.content->count(), 1);
  EXPECT_EQ(list.content->focusedIndex, 0);
  EXPECT_FALSE(list.trimMaxBoxes.data[0]->isVisible()) << "no trim control: no trim maximum";
  // A trim control set in its box shows the maximum and reaches the model.
  list.trimBoxes.data[0]->selectedSwitch()->setProportionalFunc(0, config.controls.item(0).id);
  FormFunctionAssignment::changedCallback(&list, list.trimBoxes.data[0]);
  EXPECT_TRUE(list.trimMaxBoxes.data[0]->isVisible());
  EXPECT_TRUE(m->getFunctionById(FUNC_USER_FIRST)->trimControl.isAssigned());
  list.trimMaxBoxes.data[0]->setValue(-30, true);
  FormFunctionAssignment::changedCallback(&list, list.trimMaxBoxes.data[0]);
  EXPECT_EQ(int8_t(m->getFunctionById(FUNC_USER_FIRST)->trimMax), -30);
}

TEST_F(InputBoxTest, EnterOpensTheAssignmentFormWhichBindsTheControlMoved) {
  Inputbox::assignmentForm = [](SwitchItem* item) -> Form* { return new FormInputBox2(item); };
  struct Case {
    const char* what;
    unsigned leaveKey;
    bool bound;
  };
  for (const Case& c : {Case{"F5 takes the moved control", BTN_F5, true},
                        Case{"ESC leaves the item as it was", BTN_ESC, false}}) {
    SwitchItem unassigned(true, false);
    unassigned.flags |= SwitchItem::PROPORTIONAL;
    Inputbox* box = inFrame(new Inputbox(&unassigned, 0));
    CallbackCounter counter;
    counter.attach(box);
    testhost::setControl(3, 0);
    config.controls.getValues(false);  // as the running firmware has read them
    const unsigned base = testhost::sleepCount();
    bool asked = false;
    testhost::setSleepHook([&](unsigned n) {
      const unsigned t = n - base;
      if (t == 6) testhost::setControl(3, 3500);
      if (t == 15) testhost::pressKeys(c.leaveKey);
      if (t == 17) testhost::releaseKeys(c.leaveKey);
      // ESC after the change asks whether to apply it: No.
      if (t == 25 && dynamic_cast<FormYesNo*>(fm->topForm())) {
        asked = true;
        testhost::pressKeys(BTN_F1);
      }
      if (t == 27) testhost::releaseKeys(BTN_F1);
      if (t > 200) stopAll = true;
    });
    stopAll = false;
    uiHooks().turningOff = [] { return stopAll; };
    EXPECT_TRUE(box->buttonClicked(BTN_ENTER, 1)) << c.what;
    testhost::setSleepHook(nullptr);
    testhost::releaseAllKeys();
    EXPECT_FALSE(stopAll) << c.what << ": the form did not close";
    EXPECT_EQ(asked, c.leaveKey == BTN_ESC) << c.what;
    EXPECT_EQ(counter.calls, 1) << c.what;
    EXPECT_EQ(box->switchItem.isAssigned(), c.bound) << c.what;
    if (c.bound) {
      EXPECT_EQ(box->switchItem.controlIndex, 3);
      EXPECT_EQ(box->switchItem.id, config.controls.item(3).id);
      EXPECT_TRUE(box->switchItem.isProportional());
    }
  }
  Inputbox::assignmentForm = nullptr;
}

// The swash plate picture: three servos with the single servo at the rear, angle 60 and no
// rotation put servo 1 straight below the centre, servo 2 lower left and servo 3 lower right
// (angles turn counter-clockwise, 0 up); four servos put servo 2 left and servo 4 right.
TEST_F(InputBoxTest, TheSwashPictureTurnsItsServosByAngleAndRotation) {
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_HELI;
  m->stateWord = 1;
  m->swashType = 0;
  m->commonBits |= Model::CB_SERVO_REAR;
  m->servoAngle = 60;
  m->servoRotation = 0;
  m->finishEditing(true);
  FormBasicProperties form(nullptr);
  auto markerAt = [&](int a, int b) {
    // The marker box of offset (a, b): (152 + a, 28 - b), 7 x 7; its middle in role 1.
    return pixel(155 + a, 31 - b) == role(1) && pixel(155 + a + 2, 31 - b + 2) == role(1);
  };
  auto drawHeli = [&] {
    testhost::screen::clear(role(0));
    DisplayAdapter root(display);
    DisplayAdapter a(&root);
    a.setDimensions(0, 0, 320, 120);
    form.printHeli(&a);
  };
  drawHeli();
  // r = 28: servo 1 at 180 degrees, servo 2 at 120, servo 3 at 240.
  EXPECT_TRUE(markerAt(0, -28)) << "servo 1 below the centre";
  int a2 = 0, b2 = 28, a3 = 0, b3 = 28;
  rotate(&a2, &b2, 120);
  rotate(&a3, &b3, 240);
  EXPECT_LT(a2, 0);
  EXPECT_LT(b2, 0);
  EXPECT_TRUE(markerAt(a2, b2)) << "servo 2 lower left";
  EXPECT_GT(a3, 0);
  EXPECT_TRUE(markerAt(a3, b3)) << "servo 3 lower right";
  EXPECT_FALSE(markerAt(0, 28)) << "nothing straight above";

  form.swashTypeBox->setIndex(1);
  FormBasicProperties::selectedIndexChanged(&form, form.swashTypeBox);
  drawHeli();
  EXPECT_TRUE(markerAt(-28, 0)) << "servo 2 left";
  EXPECT_TRUE(markerAt(28, 0)) << "servo 4 right";
  EXPECT_TRUE(markerAt(0, 28)) << "servo 1 above";
  EXPECT_TRUE(markerAt(0, -28)) << "servo 3 below";

  // Vantor: the unit's picture instead of the swash plate.
  form.heliKindBox->setIndex(1);
  FormBasicProperties::selectedIndexChanged(&form, form.heliKindBox);
  drawHeli();
  EXPECT_FALSE(markerAt(-28, 0));
  EXPECT_FALSE(markerAt(0, 28));
}
