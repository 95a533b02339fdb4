// Numbers and texts that other drawing must leave readable, in every shipped language: each is
// drawn with and without the number or text, and where it stands nothing else may be drawn
// (link identifiers beside their bands and silent-link marks, live values beside list marks,
// effective travels under the travels, delays beside a column line, a page-break line beside
// the rows, a swash picture beside scrolled values, an editor's output beside its boxes).
#include <functional>
#include <string>
#include <vector>

#include "audio/formtelemetrycontrol.h"
#include "menus/formbasicproperties.h"
#include "menus/formservoparams.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "system-screens/forminfo.h"
#include "system-screens/formpassword.h"
#include "system-screens/formswitches.h"
#include "system-screens/formtrainer.h"
#include "telemetry/formdisplayedtimers.h"
#include "tuning/formfunccurve.h"
#include "tuning/formlogicswitches.h"
#include "tuning/formwingmix.h"
#include "tuning/tuning_fixture.h"
#include "ui/inkareas.h"
#include "ui/intbox.h"
#include "ui/langfonts.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#include "layoutcheck.h"

namespace {

using inkareas::Area;
using inkareas::Part;

class TextsClearTest : public TuningFormsTest {
protected:
  void SetUp() override {
    TuningFormsTest::SetUp();
    setUpModel("Clear", [](Model*) {});
  }
  void TearDown() override {
    packetTimeout1 = packetTimeout2 = packetTimeout900 = 0;
    config.trainerMode = TRAINER_OFF;
    FontFile::reset();
    locale.reset();
    TuningFormsTest::TearDown();
  }
  // Runs `check` once in each shipped language on a form made for it, on the first tick at
  // which `ready` (may be empty) holds.
  void inEveryLanguage(const std::function<Form*()>& make, const std::function<void(Form*, const std::string&)>& check,
                       const std::function<bool(Form*)>& ready = nullptr) {
    for (const std::string& code : langtables::codes(KORVAN_FW1_LANG_TABLES)) {
      ASSERT_TRUE(langfonts::loadShipped(KORVAN_FW1_LANG_TABLES, KORVAN_ZH_FONTS, code)) << code;
      Form* f = make();
      bool checked = false;
      runForm(f, [&](unsigned tick) {
        if (tick < 2 || (ready && !ready(f))) return false;
        check(f, code);
        checked = true;
        return true;
      });
      EXPECT_TRUE(checked) << code;
      FontFile::reset();
    }
  }
  // The number of a number box shown or not.
  static std::function<void(bool)> numberOf(NumberBox<int16_t, 3>* box) {
    return [box](bool shown) {
      box->boxFlags = uint8_t(shown ? box->boxFlags | Intbox::SHOW_VALUE : box->boxFlags & ~Intbox::SHOW_VALUE);
    };
  }
  static std::function<void(bool)> textOf(Label* label) {
    const std::string text = label->label.data ? label->label.data : "";
    return [label, text](bool shown) { label->setLabel(shown ? text.c_str() : ""); };
  }
};

TEST_F(TextsClearTest, InfosLinkIdentifiersStayClearOfTheirBandsAndTheSilentLinkMarks) {
  m->startEditing();
  m->receiverId1 = (4660u << 16) | 22136u;
  m->receiverId2 = (48888u << 16) | 58888u;
  m->receiverId900 = (38888u << 16) | 28888u;
  m->radioFlags |= Model::RF_RX900;
  m->finishEditing(true);
  config.trainerMode = TRAINER_TEACHER;
  inEveryLanguage(
      [] { return new FormInfo(); },
      [this](Form* form, const std::string& code) {
        auto* f = static_cast<FormInfo*>(form);
        for (int i = 0; i < 3; ++i) {
          SCOPED_TRACE(code + " " + f->idLabels[i]->label.data);
          const Part id = inkareas::part(fm, textOf(f->idLabels[i]));
          EXPECT_FALSE(id.area.empty());
          EXPECT_EQ(id.foreign, 0) << id.area;
        }
      },
      // Every link silent, on a second that shows the marks.
      [](Form*) {
        packetTimeout1 = packetTimeout2 = packetTimeout900 = 5000;
        return (Config::getTimestamp() & 1) != 0;
      });
}

TEST_F(TextsClearTest, TheControlsStatusIsABarFromTheCentreOverItsWholeCellAndNeverFocused) {
  runForm(new FormSwitches(0), [&](unsigned tick) {
    if (tick < 2) return false;
    auto* f = static_cast<FormSwitches*>(fm->topForm());
    // Full travel either way fills one half of the bar: the pixels that change are the bar's.
    f->statusBar->value = 4000;
    const inkareas::Picture right = inkareas::drawn(fm);
    f->statusBar->value = -4000;
    const inkareas::Picture left = inkareas::drawn(fm);
    const Area bar = inkareas::changed(right, left);
    EXPECT_GE(bar.width(), 124) << bar;
    EXPECT_LE(bar.width(), 130) << bar;
    EXPECT_LE(bar.height(), Font::getFontHeight(FONT_14x18)) << bar;
    // Every focus stop, downwards through the list and round again.
    for (int i = 0; i < 2 * FormSwitches::ROW_COUNT; ++i) {
      EXPECT_NE(f->content->focusedIndex, FormSwitches::ROW_STATUS) << i;
      f->content->focusNext();
    }
    return true;
  });
}

TEST_F(TextsClearTest, ServoSetupsReadOnlyFirstRowShowsItsValueAlone) {
  runForm(new FormServoParams(m), [&](unsigned tick) {
    if (tick < 2) return false;
    auto* f = static_cast<FormServoParams*>(fm->topForm());
    f->liveBox->setValue(-150, false);
    const Part value = inkareas::part(fm, numberOf(f->liveBox));
    EXPECT_FALSE(value.area.empty());
    EXPECT_EQ(value.foreign, 0) << value.area;
    // Nothing right of the value on its row: no list icon.
    Area rest;
    rest.x0 = value.area.x1 + 2;
    rest.x1 = Display::kWidth - 10;
    rest.y0 = value.area.y0;
    rest.y1 = value.area.y1;
    EXPECT_EQ(inkareas::foreignInk(value.without, rest, 0), 0) << rest;
    return true;
  });
}

TEST_F(TextsClearTest, AileronDifferentialsGreyTravelsStayClearOfTheTravels) {
  m->startEditing();
  m->wingType = 4;  // four ailerons
  m->finishEditing(true);
  inEveryLanguage([] { return new FormDifferential(); }, [this](Form* form, const std::string& code) {
    auto* f = static_cast<FormDifferential*>(form);
    ASSERT_EQ(f->n, 4);
    for (int c = 0; c < f->n; ++c)
      for (Intbox* box : {f->upBoxes[c], f->downBoxes[c]}) {
        const Part travel = inkareas::part(fm, numberOf(box));
        EXPECT_FALSE(travel.area.empty());
        EXPECT_EQ(travel.foreign, 0) << code << " servo " << c + 1 << " " << travel.area;
      }
    // The rows' captions whole in their columns.
    for (const layoutcheck::Box& b : layoutcheck::boxes(f)) {
      if (b.component->parent != f->upBoxes[0]->parent && b.component->parent != f->downBoxes[0]->parent) continue;
      layoutcheck::PlacedText t;
      if (dynamic_cast<Label*>(b.component) && layoutcheck::place(b.component, b.width, &t))
        EXPECT_EQ(layoutcheck::fault(t), "") << code << " \"" << t.text << "\"";
    }
  });
}

TEST_F(TextsClearTest, ALogicalSwitchsLivePercentageSitsOnItsLineClearOfTheLinkMark) {
  m->startEditing();
  LogicSwitch& s = m->logicSwitches.data[1];
  s.flags = LogicSwitch::ENABLED;
  s.upTime = 10;  // a switch that rises in time shows its output in percent
  m->finishEditing(true);
  auto* list = new FormLogicSwitches();
  list->content->setFocus(true, 0);  // the line above is focused: its bar ends where the line starts
  runForm(list, [&](unsigned tick) {
    if (tick < 2) return false;
    auto* f = static_cast<FormLogicSwitches*>(fm->topForm());
    // In percent while the switch rises in time; a switch that does not shows "0" at rest.
    for (int16_t value : {int16_t(-4000), int16_t(4000), int16_t(0), int16_t(1)}) {
      SCOPED_TRACE(value);
      m->logicSwitches.data[1].upTime = value == 1 ? 0 : 10;
      if (value == 1) value = 0;
      m->logicSwitches.data[1].value = value;
      const Part percent = inkareas::part(fm, [&](bool shown) {
        m->logicSwitches.data[1].flags = shown ? LogicSwitch::ENABLED : 0;
        m->logicSwitches.data[1].value = value;
      });
      EXPECT_FALSE(percent.area.empty());
      EXPECT_EQ(percent.foreign, 0) << percent.area;
      // On the baseline of the line's name.
      const Part name = inkareas::part(fm, textOf(static_cast<Label*>(f->content->getComponent(1)->getComponent(0))));
      EXPECT_NEAR(percent.area.y1, name.area.y1, 1) << percent.area << " " << name.area;
    }
    return true;
  });
}

TEST_F(TextsClearTest, FunctionCurvesDelaysEndBeforeTheColumnLine) {
  runForm(new FormFuncCurveDisplay(), [&](unsigned tick) {
    if (tick < 2) return false;
    auto* f = static_cast<FormFuncCurveDisplay*>(fm->topForm());
    for (int i = 0; i < f->delaysPos.count; ++i)
      for (Intbox* box : {f->delaysNeg.data[i], f->delaysPos.data[i]}) {
        box->setValue(250, false);  // "25.0s", the widest
        const Part delay = inkareas::part(fm, numberOf(box));
        EXPECT_FALSE(delay.area.empty());
        EXPECT_EQ(delay.foreign, 0) << "line " << i << " " << delay.area;
      }
    return true;
  });
}

TEST_F(TextsClearTest, ModelLocksInstructionFitsTheScreen) {
  inEveryLanguage([] { return new FormPassword(false); }, [this](Form* form, const std::string& code) {
    auto* f = static_cast<FormPassword*>(form);
    // The form draws nothing of its own while it reloads: what changes is the instruction and
    // the digits' cursor below it.
    const Part drawn = inkareas::part(fm, [f](bool shown) { f->reloading = !shown; });
    EXPECT_GE(drawn.area.x0, 2) << code << " " << drawn.area;
    EXPECT_LE(drawn.area.x1, Display::kWidth - 3) << code << " " << drawn.area;
  });
}

TEST_F(TextsClearTest, TelemetryControlsEditorShowsItsOutputClearOfTheDefaultRow) {
  TelemetryControl& c = m->telemetryControls.data[0];
  c.flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
  c.param = 4;
  c.decimals = 1;
  c.propData[0] = -100;
  c.propData[1] = 900;
  c.propData[2] = 400;
  c.defaultPercent = -100;
  c.output = -4000;  // "(-100)", the widest output
  inEveryLanguage([this] { return new FormTelemetryControlEdit(m, 0); }, [this](Form* form, const std::string& code) {
    auto* f = static_cast<FormTelemetryControlEdit*>(form);
    auto* row = static_cast<Row*>(f->lines[FormTelemetryControlEdit::LINE_DEFAULT]);
    const Part value = inkareas::part(fm, numberOf(f->defaultBox));
    const Part caption = inkareas::part(fm, textOf(static_cast<Label*>(row->getComponent(2))));
    EXPECT_FALSE(value.area.empty());
    EXPECT_FALSE(caption.area.empty());
    EXPECT_EQ(value.foreign, 0) << code << " " << value.area;
    EXPECT_EQ(caption.foreign, 0) << code << " " << caption.area;
  });
}

TEST_F(TextsClearTest, DisplayedTelemetrysPageBreakRunsBetweenTheRows) {
  m->startEditing();
  while (m->getDisplayedItem(0, 0)) m->deleteDisplayedItemByIndex(0, 0);
  for (int i = 0; i < 7; ++i) ASSERT_EQ(m->addDisplayedItem(0, DisplayedType(0), -1), 0);
  m->finishEditing(true);
  // Seven single windows: the seventh begins the second page.
  for (bool scrolled : {false, true}) {
    SCOPED_TRACE(scrolled);
    auto* form = new FormDisplayedTimers();
    if (scrolled) form->content->setFocusBack(true, form->content->count() - 1);
    runForm(form, [&](unsigned tick) {
      // Once the list has come to rest.
      if (tick < 2 || form->content->isAnimating()) return false;
      auto* f = static_cast<FormDisplayedTimers*>(fm->topForm());
      // Unscrolled, the seventh row is cut by the area's edge.
      for (int row : scrolled ? std::vector<int>{6, 7} : std::vector<int>{6}) {
        auto* number = static_cast<Label*>(f->content->getComponent(row)->getComponent(0));
        const Part window = inkareas::part(fm, textOf(number));
        EXPECT_FALSE(window.area.empty()) << row;
        EXPECT_EQ(window.foreign, 0) << "window " << row << " " << window.area;
      }
      return true;
    });
  }
}

TEST_F(TextsClearTest, HelicopterBasicPropertiesScrolledDownKeepTheirRowsClearOfTheSwashPicture) {
  m->startEditing();
  m->modelType = MODEL_HELI;
  m->finishEditing(true);
  for (bool toLevers : {true, false}) {
    SCOPED_TRACE(toLevers ? "levers" : "last row");
    runForm(new FormBasicProperties(m), [&](unsigned tick) {
      if (tick < 2) return false;
      auto* f = static_cast<FormBasicProperties*>(fm->topForm());
      int row = f->content->count() - 1;
      for (int i = 0; toLevers && i < f->content->count(); ++i)
        if (f->content->getComponent(i) == f->leverRow) row = i;
      f->content->setFocusBack(true, row);
      // Once scrolled down and at rest.
      if (f->content->scrollPos == 0 || f->content->isAnimating()) return false;
      const int top = Form::kTitleHeight, bottom = top + f->height;
      int measured = 0;
      for (const layoutcheck::Box& b : layoutcheck::boxes(f)) {
        std::function<void(bool)> show;
        if (auto* label = dynamic_cast<Label*>(b.component)) {
          if (label->label.length) show = textOf(label);
        } else if (auto* number = dynamic_cast<Intbox*>(b.component)) {
          show = numberOf(number);
        }
        if (!show) continue;
        const Part text = inkareas::part(fm, show);
        // Only what is in view whole.
        if (text.area.empty() || text.area.y0 <= top || text.area.y1 >= bottom - 1) continue;
        ++measured;
        EXPECT_EQ(text.foreign, 0) << b.path << " " << text.area;
      }
      EXPECT_GT(measured, 0);
      return true;
    });
  }
}

TEST_F(TextsClearTest, TheStudentsHeadingsKeepToTheirCells) {
  inEveryLanguage(
      [] {
        auto* f = new FormTrainer();
        f->setSelectedTrainerMode(TRAINER_STUDENT);
        FormTrainer::modeChangeCallback(f, f->modeBox);
        return f;
      },
      [](Form* form, const std::string& code) {
        auto* f = static_cast<FormTrainer*>(form);
        FormComponent* headings = f->content->getComponent(f->emulatedFrom - 1);
        int measured = 0;
        for (const layoutcheck::Box& b : layoutcheck::boxes(f)) {
          if (b.component->parent != headings) continue;
          layoutcheck::PlacedText t;
          if (!layoutcheck::place(b.component, b.width, &t)) continue;
          ++measured;
          EXPECT_EQ(layoutcheck::fault(t), "") << code << " \"" << t.text << "\"";
        }
        EXPECT_EQ(measured, 3) << code;
      });
}

}  // namespace
