// Values that the fine-tuning forms draw themselves over a row of their list (the gyro's and
// the governor's value in effect, a logical switch's output, a free mix's effective master
// value) read in every colour profile, on the row's focus bar as beside it: drawn with two
// values, the screens differ where the value stands, and there its ink stands out from the
// colour under it.
#include <algorithm>
#include <functional>
#include <string>

#include "tuning/finetune_fixture.h"
#include "tuning/formgyro.h"
#include "tuning/formlogicswitches.h"
#include "tuning/formmixer.h"
#include "menus/freemix.h"
#include "ui/inkareas.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"

namespace {

using finetune_peer::proportional;
using finetune_peer::switchOn;
using inkareas::Area;
using inkareas::Picture;

int luma(uint32_t c) { return (299 * int(c & 0xFF) + 587 * int((c >> 8) & 0xFF) + 114 * int((c >> 16) & 0xFF)) / 1000; }

// Where the pictures differ, `p` shows the value's ink or the colour under it: the darkest and
// the brightest of those pixels must lie far apart (ink the colour of what lies under it would
// leave the pictures alike there).
::testing::AssertionResult inkStandsOut(const Picture& p, const Picture& other, const Area& area) {
  uint32_t darkest = 0, brightest = 0;
  int low = 256, high = -1;
  for (int y = area.y0; y <= area.y1; ++y)
    for (int x = area.x0; x <= area.x1; ++x) {
      const size_t i = size_t(y) * Display::kWidth + size_t(x);
      if (p[i] == other[i]) continue;
      const int l = luma(p[i]);
      if (l < low) low = l, darkest = p[i];
      if (l > high) high = l, brightest = p[i];
    }
  if (high - low < 60)
    return ::testing::AssertionFailure() << std::hex << "ink and what lies under it, " << darkest << " and "
                                         << brightest << std::dec << ", differ by " << high - low
                                         << " in brightness at " << area;
  return ::testing::AssertionSuccess();
}

class ValuesOverRowsTest : public finetune_peer::FineTuningTest {
protected:
  // Runs the form; `check` sees it on top, drawn as the form stack draws it.
  void onTop(Form* form, const std::function<void()>& check) {
    runForm(form, [&](unsigned) {
      check();
      return true;
    });
  }
  // In every colour profile: the screen drawn after `show(a)` and after `show(b)` differs, and
  // the value's ink stands out in both. The value's area (profile 0) is returned: it is the
  // same whichever row has the focus when the value is seen whole.
  Area expectReadable(const std::string& what, const std::function<void(int)>& show, int a, int b) {
    Area first;
    for (int profile = 0; profile < kColorProfiles; ++profile) {
      SCOPED_TRACE(what + ", profile " + std::to_string(profile));
      SetColorProfile(uint8_t(profile));
      show(a);
      const Picture pa = inkareas::drawn(fm);
      show(b);
      const Picture pb = inkareas::drawn(fm);
      const Area area = inkareas::changed(pa, pb);
      if (profile == 0) first = area;
      EXPECT_FALSE(area.empty()) << "the value is not seen";
      if (area.empty()) continue;
      EXPECT_TRUE(inkStandsOut(pa, pb, area));
      EXPECT_TRUE(inkStandsOut(pb, pa, area));
    }
    SetColorProfile(0);
    return first;
  }
  // The screen rows [top, bottom) of a row of the form's list (no status bar in these tests).
  static std::pair<int, int> rowBand(Form* f, FormComponent* row) {
    const int top = f->top + (f->title ? Form::kTitleHeight : 0) + (f->firstRow ? f->firstRow->getHeight() : 0) +
                    f->rowY(row);
    return {top, top + row->getHeight()};
  }
  static ::testing::AssertionResult within(const Area& area, std::pair<int, int> band) {
    if (!area.empty() && area.y0 >= band.first && area.y1 < band.second) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << area << " is not within the rows " << band.first << " to " << band.second;
  }
  static void expectSameSize(const Area& a, const Area& b, const char* what) {
    EXPECT_EQ(a.width(), b.width()) << what << ": " << a << " and " << b;
    EXPECT_EQ(a.height(), b.height()) << what << ": " << a << " and " << b;
  }
  void makeHeli(std::initializer_list<int16_t> codes) {
    m->startEditing();
    m->modelType = MODEL_HELI;
    for (int16_t code : codes) {
      ModelFunction f(code);
      f.control = proportional(6);
      ASSERT_EQ(m->addFunction(f), 0);
    }
    m->finishEditing(true);
    setControl(6, 0);
  }
  void setCurvePercent(int16_t code, int value) {
    m->startEditing();
    int index = -1;
    if (ModelFunction* f = m->getFunctionById(code, &index)) f->curvePercent = int16_t(value);
    m->finishEditing(false);
  }
  // The row focused and scrolled into view at once.
  static void focusRow(Form* f, FormComponent* row) {
    f->content->setFocus(false);
    for (int i = 0; i < f->content->count(); ++i)
      if (f->content->getComponent(i) == row) {
        f->content->setFocus(true, i);
        f->content->scrollTo(i);
      }
    f->content->disableAnimating();
  }
  // ENTER on the focused row: its cells take the focus one by one.
  static void navigateInside(Form* form) { form->content->buttonClicked(BTN_ENTER, 1); }
};

TEST_F(ValuesOverRowsTest, TheGovernorsValueInEffectReadsOnItsFocusedRow) {
  makeHeli({FUNC_GOVERNOR});
  auto* f = new FormGovernor();
  auto value = [&](int v) { setCurvePercent(FUNC_GOVERNOR, v); };
  onTop(f, [&] {
    auto* row = static_cast<BigRow*>(f->blocks[0].valueBox->parent);
    ASSERT_TRUE(row->isFocused()) << "the form's only row";
    const Area whole = expectReadable("row focused", value, 0, -80);
    EXPECT_TRUE(within(whole, rowBand(f, row)));
    navigateInside(f);
    ASSERT_TRUE(row->innerNavigation());
    expectSameSize(whole, expectReadable("inside the row", value, 0, -80), "inside the row");
  });
}

// Each gyro's value stands in its own edit row, whichever row has the focus, also in the
// third block, which the list scrolls to.
TEST_F(ValuesOverRowsTest, EachGyrosGainInEffectReadsInItsOwnRowWhetherFocusedOrNot) {
  makeHeli({FUNC_GYRO, FUNC_GYRO2, FUNC_GYRO3});
  auto* f = new FormGyro2();
  onTop(f, [&] {
    const int16_t codes[] = {FUNC_GYRO, FUNC_GYRO2, FUNC_GYRO3};
    for (int g = 0; g < 3; ++g) {
      SCOPED_TRACE("gyro " + std::to_string(g + 1));
      auto* row = static_cast<BigRow*>(f->blocks[g].valueBox->parent);
      auto value = [&](int v) { setCurvePercent(codes[g], v); };
      focusRow(f, row);
      ASSERT_TRUE(row->isFocused());
      const Area focused = expectReadable("its row focused", value, 10, -77);
      EXPECT_TRUE(within(focused, rowBand(f, row)));
      navigateInside(f);
      ASSERT_TRUE(row->innerNavigation());
      expectSameSize(focused, expectReadable("inside its row", value, 10, -77), "inside its row");
      focusRow(f, f->blocks[g == 1 ? 0 : 1].valueBox->parent);
      ASSERT_FALSE(row->isFocused());
      const Area unfocused = expectReadable("another row focused", value, 10, -77);
      expectSameSize(focused, unfocused, "another row focused");
      EXPECT_TRUE(within(unfocused, rowBand(f, row)));
    }
  });
}

TEST_F(ValuesOverRowsTest, ALogicalSwitchsOutputReadsBelowTheConditionRow) {
  m->startEditing();
  LogicSwitch& ls = m->logicSwitches.data[0];
  ls.flags = LogicSwitch::ENABLED;
  ls.inputA = switchOn(8);
  m->finishEditing(true);
  auto* f = new FormLogicSwitchEdit(m, &ls);
  // On (the big tick) or off (the big cross) against 0.
  auto output = [&](int v) {
    m->startEditing();
    ls.value = int16_t(v);
    m->finishEditing(false);
  };
  onTop(f, [&] {
    FormComponent* condition = f->operationBox->parent;
    Area seen[2][2];
    for (int focusedCondition = 0; focusedCondition < 2; ++focusedCondition) {
      const char* what = focusedCondition ? "condition focused" : "label focused";
      focusRow(f, focusedCondition ? condition : f->content->getComponent(FormLogicSwitchEdit::LINE_LABEL));
      ASSERT_EQ(condition->isFocused(), focusedCondition == 1) << what;
      seen[focusedCondition][0] = expectReadable(what, output, 4000, 0);
      seen[focusedCondition][1] = expectReadable(std::string(what) + ", off", output, -4000, 0);
      for (const Area& a : seen[focusedCondition])
        EXPECT_GE(a.y0, rowBand(f, condition).second) << what << ": the output runs into the condition row";
    }
    expectSameSize(seen[0][0], seen[1][0], "on");
    expectSameSize(seen[0][1], seen[1][1], "off");
  });
}

TEST_F(ValuesOverRowsTest, AMixsEffectiveValueReadsInTheMasterValueRow) {
  m->startEditing();
  int mix = -1;
  ASSERT_EQ(freemix::create(m, FUNC_FLAP, FUNC_AILERON, 0, true, &mix), 0);
  m->finishEditing(true);
  auto* f = new FormMixerSetting(m, mix);
  // With a switch, the switch's weight alone moves the value in effect (50 % at 4000).
  f->valueBox->setValue(50, true);
  f->switchBox->switchItem = switchOn(8);
  auto master = [&](int weight) {
    m->startEditing();
    m->getMixConnection(mix)->delayedSwitch = int16_t(weight);
    m->finishEditing(false);
  };
  onTop(f, [&] {
    auto* row = static_cast<BigRow*>(f->valueBox->parent);
    focusRow(f, row);
    ASSERT_TRUE(row->isFocused());
    const Area focused = expectReadable("master value focused", master, 4000, -560);
    EXPECT_TRUE(within(focused, rowBand(f, row)));
    navigateInside(f);
    ASSERT_TRUE(row->innerNavigation());
    expectSameSize(focused, expectReadable("inside the master value's row", master, 4000, -560), "inside");
    focusRow(f, f->content->getComponent(0));
    ASSERT_FALSE(row->isFocused());
    expectSameSize(focused, expectReadable("another row focused", master, 4000, -560), "another row focused");
  });
}

}  // namespace
