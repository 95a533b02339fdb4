// Gyro and governor forms: positions of their controls, the values each position edits, the
// per-gyro scopes, the governor's scale, the curve the next tick follows and the model file.
#include <algorithm>
#include <functional>
#include <vector>

#include "previewink.h"
#include "screen.h"
#include "tuning/formgovernor.h"
#include "tuning/formgyro2.h"
#include "tuning/groupflags.h"
#include "tuning2_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/theme.h"

namespace {

// Works the gyro and governor forms on helicopter models and checks which curve point, weight and
// tuning switch an edit reaches. The position of the function's control, 0 to 2, picks the entry
// that is shown and edited; after a control has moved, timerCallback() makes the form follow. A
// scope flag that is set sends an edit to all flight modes, a cleared one to the current mode
// only. The second fixture draws whole forms in the colour profiles and finds the displayed value
// by comparing pixels.
class GyroGovernorTest : public Tuning2Test {
protected:
  FlightMode& mode(int i) { return m->flightModes[i]; }
  // Takes a function code, not a list position, and looks the position up. The result is
  // dereferenced at once, so the function must already be in the model.
  FunctionSpec& spec(int16_t code, int i = 0) {
    int index = -1;
    m->getFunctionById(code, &index);
    return *mode(i).getSpec(index);
  }
  ModelFunction& function(int16_t code) { return *m->getFunctionById(code); }
  // Puts the function's control on control `index` at value v.
  void controlAt(int16_t code, int index, int16_t v) {
    function(code).control = proportional(index);
    setControl(index, v);
  }
};

TEST_F(GyroGovernorTest, PositionThresholds) {
  // The middle position includes both its ends: -1500 and 1500 still give 1, and one step further
  // out gives 0 or 2.
  const struct {
    int16_t x;
    int position;
  } cases[] = {{-4000, 0}, {-1501, 0}, {-1500, 1}, {0, 1}, {1500, 1}, {1501, 2}, {4000, 2}};
  for (const auto& c : cases) EXPECT_EQ(controlPosition(c.x), c.position) << c.x;
}

TEST_F(GyroGovernorTest, GyroBlocksFollowTheFunctionsAndPositions) {
  m->modelType = MODEL_HELI;
  build({33}, 1);
  controlAt(33, 5, 1500);
  FormGyro2 form;
  // Function 33 fills block 1 although it is the only gyro, so a block's index is tied to the
  // function code and the blocks do not move up. Codes 12 and 34 belong to blocks 0 and 2.
  EXPECT_FALSE(form.gyros[0].exists);
  ASSERT_TRUE(form.gyros[1].exists);
  EXPECT_FALSE(form.gyros[2].exists);
  EXPECT_EQ(form.gyros[1].position, 1);
  // Positions count from 0 inside and from 1 on the screen, so position 1 reads as 2.
  EXPECT_EQ(std::string(form.gyros[1].positionLabel->text.data).back(), '2');
  // A fresh gyro: gains -50, 0, 50 and ranges 0 in positions 1 to 3.
  const int gains[3] = {-50, 0, 50};
  for (int16_t v : {int16_t(-4000), int16_t(0), int16_t(4000)}) {
    setControl(5, v);
    form.timerCallback();
    const int p = controlPosition(v);
    EXPECT_EQ(form.gyros[1].position, p);
    EXPECT_EQ(form.gyros[1].valueBox->value, gains[p]) << v;
    EXPECT_EQ(form.gyros[1].rangeBox->value, 0);
  }
}

TEST_F(GyroGovernorTest, GyroEditsOnlyTheCurrentPosition) {
  m->modelType = MODEL_HELI;
  build({12, 34}, 2);
  controlAt(12, 5, 4000);
  controlAt(34, 6, -4000);
  FormGyro2 form;
  // The loop below expects the edits in both modes, which holds only while this gyro's flag is
  // set, so the test stops here if it is not.
  ASSERT_TRUE(scope::gyroFlag(m, 0).isSet());
  type(form.gyros[0].valueBox, 70);
  // The item is only placed in its box here. The range typed next runs the form's handler, and
  // that has to store the tuning control as well.
  form.gyros[0].tuneBox->item = proportional(7);
  type(form.gyros[0].rangeBox, 20);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(spec(12, i).curveY[2], 70) << i;
    // The control stands at 4000, position 2, so the points of positions 0 and 1 must keep their
    // fresh values.
    EXPECT_EQ(spec(12, i).curveY[1], 0) << i;
    EXPECT_EQ(spec(12, i).curveY[0], -50) << i;
    EXPECT_EQ(spec(12, i).weights[2], 20) << i;
    EXPECT_EQ(mode(i).gyroSwitches[0][2].id, proportional(7).id) << i;
  }
  // Gyro 3 stays in its own position 1.
  EXPECT_EQ(spec(34).curveY[0], -50);
  // The pipeline: gain 70 % plus 20 % of the tuning control at full travel.
  setControl(7, 4000);
  // An input of 1.0 meets the curve's last point, so the stored 70 comes out as 0.70.
  const float y = GetCurve(1.0f, spec(12).curveX, spec(12).curveType, spec(12).curveY, nullptr, false, false);
  EXPECT_NEAR(y, 0.70f, 0.001f);
}

TEST_F(GyroGovernorTest, GyroScopesAreSeparate) {
  m->modelType = MODEL_HELI;
  build({12, 33, 34}, 2);
  // The flags start out set, so one flip makes each of the three gyros separate per mode.
  scope::gyroFlag(m, 0).flip();
  scope::gyroFlag(m, 1).flip();
  scope::gyroFlag(m, 2).flip();
  controlAt(33, 5, 0);
  FormGyro2 form;
  type(form.gyros[1].valueBox, 15);
  EXPECT_EQ(spec(33, 0).curveY[1], 15);
  EXPECT_EQ(spec(33, 1).curveY[1], 0);
  // Written past the form, into mode 0 only, to see what the scope button copies. The weight and
  // the switch of gyro index 1 must arrive in mode 1; the switch of gyro index 0 is there to show
  // that it does not travel along.
  spec(33, 0).weights[2] = 9;
  mode(0).gyroSwitches[1][0] = proportional(3);
  mode(0).gyroSwitches[0][0] = proportional(4);
  answerWith({0, BUTTON_F5});
  press(form.gyros[1].scopeButton);
  EXPECT_TRUE(scope::gyroFlag(m, 1).isSet());
  EXPECT_FALSE(scope::gyroFlag(m, 0).isSet());
  EXPECT_FALSE(scope::gyroFlag(m, 2).isSet());
  EXPECT_EQ(spec(33, 1).curveY[1], 15);
  EXPECT_EQ(spec(33, 1).weights[2], 9);
  EXPECT_EQ(mode(1).gyroSwitches[1][0].id, proportional(3).id);
  EXPECT_FALSE(mode(1).gyroSwitches[0][0].isAssigned());
  // No to the question leaves that gyro alone.
  answerWith({0, BUTTON_F1});
  press(form.gyros[2].scopeButton);
  EXPECT_FALSE(scope::gyroFlag(m, 2).isSet());
}

TEST_F(GyroGovernorTest, GovernorScale) {
  // Stored speed is twice the shown one less 100: 110 gives 2 * 110 - 100 = 120, and -10 gives
  // -120. Values outside 0 to 100 are converted like the others, not limited.
  const struct {
    int shown, stored;
  } speeds[] = {{0, -100}, {50, 0}, {110, 120}, {-10, -120}, {100, 100}};
  for (const auto& c : speeds) {
    EXPECT_EQ(FormGovernor::speedStored(c.shown), c.stored);
    EXPECT_EQ(FormGovernor::speedShown(c.stored), c.shown);
  }
  // No whole percentage is stored as -119. Halving (-119 + 100) gives -9.5, and the fraction is
  // dropped towards zero.
  EXPECT_EQ(FormGovernor::speedShown(-119), -9);
  // A range is only doubled, without the offset of the speed. Going back, -3 halves to -1.5 and
  // shows as -1.
  EXPECT_EQ(FormGovernor::rangeStored(-50), -100);
  EXPECT_EQ(FormGovernor::rangeShown(-100), -50);
  EXPECT_EQ(FormGovernor::rangeShown(-3), -1);
}

TEST_F(GyroGovernorTest, GovernorEditsAndGoesGlobal) {
  m->modelType = MODEL_HELI;
  build({13}, 2);
  // Cleared first, so that the edits stay in mode 0 until the scope button is pressed.
  scope::governorFlag(m).flip();
  controlAt(13, 5, -2000);
  FormGovernor form;
  ASSERT_TRUE(form.governor.exists);
  EXPECT_EQ(form.governor.valueBox->value, 0);  // fresh: 0 %, 50 %, 100 %
  setControl(5, 4000);
  form.timerCallback();
  EXPECT_EQ(form.governor.valueBox->value, 100);
  type(form.governor.valueBox, 110);
  type(form.governor.rangeBox, -50);
  form.governor.tuneBox->item = proportional(8);
  FormGovernor::selectedIndexChanged(&form, form.governor.tuneBox);
  EXPECT_EQ(spec(13).curveY[2], 120);
  EXPECT_EQ(spec(13).weights[2], -100);
  // Mode 1 still holds the fresh top speed: 100 stored is also 100 shown.
  EXPECT_EQ(spec(13, 1).curveY[2], 100);
  // A marker in the gyros' switches of mode 1; going global with the governor must copy
  // governorSwitches and leave this one.
  mode(1).gyroSwitches[0][0] = proportional(2);
  answerWith({0, BUTTON_F5});
  press(form.governor.scopeButton);
  EXPECT_EQ(spec(13, 1).curveY[2], 120);
  EXPECT_EQ(spec(13, 1).weights[2], -100);
  EXPECT_EQ(mode(1).governorSwitches[2].id, proportional(8).id);
  EXPECT_EQ(mode(1).gyroSwitches[0][0].id, proportional(2).id);  // gyro switches untouched
  // Ranges and gains survive the model file.
  Model loaded;
  roundTrip(loaded);
  int index = -1;
  // The position is looked up again in the loaded model instead of being carried over from the one
  // that was saved.
  loaded.getFunctionById(13, &index);
  for (int i = 0; i < 2; ++i) {
    const FunctionSpec* s = loaded.flightModes[i].getSpec(index);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->curveY[2], 120) << i;
    EXPECT_EQ(s->weights[2], -100) << i;
    EXPECT_EQ(s->curveType, 12);
  }
}

TEST_F(GyroGovernorTest, FormsWithoutTheirFunctionsShowNothingToEdit) {
  m->modelType = MODEL_HELI;
  build({}, 1);
  FormGyro2 gyro;
  EXPECT_EQ(gyro.componentCount(), 0);
  FormGovernor governor;
  EXPECT_EQ(governor.componentCount(), 0);
  // Building the forms must not by itself mark the model as changed.
  EXPECT_FALSE(m->changed);
}

// The values in effect stand in their edit rows: drawn with two values in every colour
// profile, the screens differ there, and the value's ink stands out from the row under it,
// on the row's focus bar, beside a focused box inside it, and on a row without the focus.
class ValueInEffectTest : public GyroGovernorTest {
protected:
  static constexpr int kWidth = previewink::kWidth, kHeight = previewink::kHeight;
  // Smallest rectangle round the differing pixels, both ends included. It starts inside out, so
  // the first pixel sets all four sides and empty() holds until then.
  struct Seen {
    int x0 = kWidth, y0 = kHeight, x1 = -1, y1 = -1;
    bool empty() const { return x1 < x0; }
  };
  static std::vector<uint32_t> drawn(Form& form) {
    previewink::drawWhole(form);
    std::vector<uint32_t> p;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) p.push_back(testhost::screen::pixel(x, y) & 0xFFFFFF);
    return p;
  }
  // Brightness from 0 to 255, with red in the lowest byte. The weights add up to 1000, so white
  // gives 255.
  static int luma(uint32_t c) {
    return (299 * int(c & 0xFF) + 587 * int((c >> 8) & 0xFF) + 114 * int((c >> 16) & 0xFF)) / 1000;
  }
  // Where a and b differ; in each, the darkest and the brightest of those pixels (the value's
  // ink and what lies under it) lie far apart.
  static Seen expectInk(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
    Seen seen;
    // Start values outside the range of luma(), so the first differing pixel replaces both.
    int low[2] = {256, 256}, high[2] = {-1, -1};
    for (size_t i = 0; i < a.size(); ++i) {
      if (a[i] == b[i]) continue;
      const int x = int(i % kWidth), y = int(i / kWidth);
      seen.x0 = std::min(seen.x0, x), seen.x1 = std::max(seen.x1, x);
      seen.y0 = std::min(seen.y0, y), seen.y1 = std::max(seen.y1, y);
      // Each picture is judged by itself: where one has ink the other often has the ground, so
      // mixing them could hide a value that is unreadable in one.
      for (int k = 0; k < 2; ++k) {
        const int l = luma(k == 0 ? a[i] : b[i]);
        low[k] = std::min(low[k], l), high[k] = std::max(high[k], l);
      }
    }
    EXPECT_FALSE(seen.empty()) << "the value is not seen";
    // Skipped when nothing differs, since -1 - 256 would only add a second, misleading failure.
    for (int k = 0; k < 2 && !seen.empty(); ++k) EXPECT_GE(high[k] - low[k], 60) << "ink and ground alike";
    return seen;
  }
  // In every profile; the area of the value as profile 0 shows it.
  Seen expectReadable(Form& form, const char* what, const std::function<void(int)>& show) {
    Seen first;
    for (int profile = 0; profile < kColorProfileCount; ++profile) {
      SCOPED_TRACE(std::string(what) + ", profile " + std::to_string(profile));
      SetColorProfile(uint8_t(profile));
      show(20);
      const std::vector<uint32_t> a = drawn(form);
      // A second value in the same state of the form: labels, row and focus bar are equal in both
      // pictures and drop out, leaving the value's own pixels.
      show(-60);
      const Seen seen = expectInk(a, drawn(form));
      if (profile == 0) first = seen;
    }
    // Puts profile 0 back, so later drawing does not inherit the last profile of the loop.
    SetColorProfile(0);
    return first;
  }
  // Equality to the pixel: the focus may change the colours, but must not move the value or cut it
  // off.
  static void expectSameArea(const Seen& a, const Seen& b, const char* what) {
    EXPECT_TRUE(a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1) << what;
  }
};

TEST_F(ValueInEffectTest, TheGovernorsValueReadsOnItsRowFocusedOrNot) {
  m->modelType = MODEL_HELI;
  build({13}, 1);
  FormGovernor form;
  ASSERT_TRUE(form.governor.exists);
  // Sets the value in effect directly, without a tick; the stored curve and the number in the edit
  // box stay as they are.
  auto value = [&](int v) { function(13).curvePercent = int16_t(v); };
  FormComponent* row = form.governor.valueBox->parent;
  ASSERT_TRUE(row->setFocus());
  const Seen focused = expectReadable(form, "row focused", value);
  ASSERT_TRUE(form.governor.valueBox->setFocus());
  expectSameArea(focused, expectReadable(form, "its box focused", value), "its box focused");
  row->clearFocus();
  expectSameArea(focused, expectReadable(form, "no focus", value), "no focus");
}

TEST_F(ValueInEffectTest, EachGyrosValueReadsWhicheverRowHasTheFocus) {
  m->modelType = MODEL_HELI;
  build({12, 33}, 1);
  FormGyro2 form;
  ASSERT_TRUE(form.gyros[0].exists && form.gyros[1].exists);
  for (int g = 0; g < 2; ++g) {
    SCOPED_TRACE("gyro " + std::to_string(g + 1));
    const int16_t code = g == 0 ? 12 : 33;
    auto value = [&](int v) { function(code).curvePercent = int16_t(v); };
    ASSERT_TRUE(form.gyros[g].valueBox->parent->setFocus());
    const Seen focused = expectReadable(form, "its row focused", value);
    // With two gyros, 1 - g is the other one: the value of gyro g must stay readable while the
    // focus bar lies on the other row.
    ASSERT_TRUE(form.gyros[1 - g].valueBox->parent->setFocus());
    expectSameArea(focused, expectReadable(form, "the other row focused", value), "the other row focused");
  }
}

}  // namespace
