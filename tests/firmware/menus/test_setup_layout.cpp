// Focus stops and columns of the model set-up forms as they are drawn: every stop marks
// something, a heading never takes the focus, and columns stand where the heading puts them.
#include <string>

#include "../ui/layout_reference.h"
#include "menus/2_formbasicproperties.h"
#include "menus/3_formfunctionassignment.h"
#include "menus/6_formadvancedproperties.h"
#include "audio/formaudioplayer.h"
#include "ui/link.h"
#include "setup_fixture.h"
#include "ui/selectbox.h"
#include "ui/theme.h"

namespace {

using testhost::screen::countNot;

// Pixels of the form's area (below the title, above the soft keys) in the focus colour.
int focusPixels() {
  const uint32_t accent = GetColor(COLOR_ACCENT) & 0xFFFFFF;
  const int x = 0, y = 66, w = 480, h = 360;
  return w * h - countNot(x, y, w, h, accent);
}

class SetupLayoutTest : public SetupTest {};

TEST_F(SetupLayoutTest, FunctionColumnsStandUnderTheHeadingAndItNeverTakesTheFocus) {
  Model* m = config.getModel();
  m->modelType = MODEL_AERO;
  FormFunctionAssignment::assignDefault(m);
  ModelFunction smoke{int16_t(FUNC_USER_FIRST)};
  smoke.label = String("Smoke");
  smoke.control.setProportionalFunc(4, 5);  // P5
  ASSERT_EQ(m->addFunction(smoke), RESULT_OK);
  auto* form = new FormFunctionAssignment(nullptr);
  bool opened = false;
  std::vector<bool> onRows;
  drive(form, [&](unsigned tick) -> uint32_t {
    if (tick == 3) {
      opened = true;
      EXPECT_TRUE(matchesLayout("function_assignment"));
    }
    // Down and up from the first row: the focus stays on the function rows.
    if (tick == 4) return BUTTON_DOWN;
    if (tick == 8 || tick == 16) {
      onRows.push_back(form->rows->hasFocusInside() || form->rows->hasFocus());
      EXPECT_GT(focusPixels(), 0) << "tick " << tick << ": a focus stop that marks nothing";
    }
    if (tick == 12) return BUTTON_UP;
    if (tick == 20) return BUTTON_ESC;
    return 0;
  });
  EXPECT_TRUE(opened);
  for (bool on : onRows) EXPECT_TRUE(on) << "the heading took the focus";
}

// With rolling menus on (the shipped setting), a step past either end of the list after a
// pause lands on the row at the other end, never on the list itself with no row marked.
TEST_F(SetupLayoutTest, RollingPastTheEndsOfTheFunctionsLandsOnARow) {
  Model* m = config.getModel();
  m->modelType = MODEL_AERO;
  FormFunctionAssignment::assignDefault(m);
  const bool rolling = config.rolloverNavigation;
  config.rolloverNavigation = true;
  FormFunctionAssignment form(nullptr);
  const int n = form.rows->componentCount();
  ASSERT_GE(n, 3);
  ASSERT_EQ(form.rows->focusIndex, 0);
  struct Step {
    ButtonCode key;
    int row;
  };
  for (const Step s : {Step{BUTTON_DOWN, n - 1}, Step{BUTTON_UP, 0}, Step{BUTTON_UP, 1}, Step{BUTTON_DOWN, 0}}) {
    FormComponent::ticksFromLastRollup = 12;
    form.buttonClicked(s.key, 1);
    EXPECT_EQ(form.rows->focusIndex, s.row);
    EXPECT_EQ(form.getFocusedComponent(), form.rows->getComponent(s.row)) << "a row holds the focus";
    EXPECT_EQ(form.softKeys[3].type, SOFTKEY_IMAGE) << "Delete offered for the focused row";
  }
  config.rolloverNavigation = rolling;
}

TEST_F(SetupLayoutTest, EveryHelicopterFocusStopMarksSomething) {
  Model* m = config.getModel();
  m->modelType = MODEL_HELI;
  auto* form = new FormBasicProperties(nullptr);
  int stops = 0;
  drive(form, [&](unsigned tick) -> uint32_t {
    if (tick >= 4 && tick < 64 && tick % 4 == 0) return BUTTON_UP;
    if (tick > 4 && tick < 66 && tick % 4 == 3) {
      ++stops;
      EXPECT_FALSE(form->getFocusedComponent() == form->leverFrame) << "stop " << stops << " is the levers frame";
      EXPECT_GT(focusPixels(), 0) << "stop " << stops << " marks nothing";
    }
    if (tick == 68) return BUTTON_ESC;
    return 0;
  });
  EXPECT_EQ(stops, 15);
}

}  // namespace

namespace {

// With no file chosen the file link of the player's options shows "...".
TEST_F(SetupLayoutTest, AudioOptionsShowTheEmptyFileLink) {
  auto* form = new FormAudioOptions();
  bool drawn = false;
  drive(form, [&](unsigned tick) -> uint32_t {
    if (tick == 3) {
      drawn = true;
      EXPECT_EQ(testhost::str(form->pathLink->text), "...");
      EXPECT_TRUE(matchesLayout("audio_options"));
    }
    return tick == 4 ? BUTTON_ESC : 0;
  });
  EXPECT_TRUE(drawn);
}

// The log mode sits on a tree branch under the logging switch and its box shows "Start/Stop"
// whole beside its list icon.
TEST_F(SetupLayoutTest, OtherModelOptionsShowTheWholeLogMode) {
  Model* m = config.getModel();
  m->receiverStatus = uint8_t(m->receiverStatus | Model::RS_LOG_MODE);
  auto* form = new FormAdvancedProperties();
  bool drawn = false;
  drive(form, [&](unsigned tick) -> uint32_t {
    if (tick == 3) {
      drawn = true;
      EXPECT_EQ(form->logModeBox->selected, 1);
      EXPECT_TRUE(matchesLayout("other_model_options"));
    }
    return tick == 4 ? BUTTON_ESC : 0;
  });
  EXPECT_TRUE(drawn);
}

}  // namespace
