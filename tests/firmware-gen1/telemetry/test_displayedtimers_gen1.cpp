// The displayed-telemetry form over the real model: the keys by the focused row, adding a
// window through the pick list, moving and deleting windows, the common layout with its
// question, and where the main screen starts a new page.
#include <vector>

#include "telemetry/displayedlayout.h"
#include "telemetry/formdisplayedtimers.h"
#include "menus/menucodes.h"
#include "telemetry/timersetup.h"
#include "telemetry/timerstelemetry.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/forms_fixture.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

class DisplayedGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    registerTimersTelemetry();
    m = config.getModel();
    m->startEditing();
    m->stateWord = 1;
    FlightMode more;
    more.name.assign("Speed");
    ASSERT_EQ(m->addFlightMode(more), 0);
    for (int f = 0; f < m->flightModeCount; ++f) m->getFlightMode(f)->displayedItems.count = 0;
    m->globalBits &= uint8_t(~Model::GB_G_TELEM);
    m->finishEditing(true);
    // Three timers: each adds its window to every flight mode.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(timersetup::addTimer(m), 0);
  }
  void TearDown() override {
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    Gen1FormsTest::TearDown();
  }
  // Answers every FormYesNo with `answer` and closes a pick list unchosen.
  void answerForms(int answer) {
    testhost::setSleepHook([answer](unsigned) {
      Form* top = FormManager::instance(nullptr)->topForm();
      if (auto* q = dynamic_cast<FormYesNo*>(top)) {
        q->result = uint8_t(answer);
        q->removeForm();
      } else if (dynamic_cast<FormInputTelemetry*>(top)) {
        top->removeForm();
      }
    });
  }
  std::vector<int> ids(int mode) {
    std::vector<int> out;
    m->startEditing();
    FlightMode* f = m->getFlightMode(mode);
    for (int i = 0; i < int(f->displayedItems.count); ++i) out.push_back(int(f->displayedItems.data[i].id));
    m->finishEditing(false);
    return out;
  }
  Model* m = nullptr;
};

TEST_F(DisplayedGen1Test, TheHeaderRowGreysMovesAndDeleteAndTheyDoNothing) {
  FormDisplayedTimers form;
  ASSERT_EQ(form.content->count(), 4);
  EXPECT_EQ(form.content->focusedIndex, 0);
  for (int k : {0, 1, 3}) EXPECT_EQ(form.buttons[k].kind, uint32_t(KEY_PICTURE_INACTIVE)) << k;
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_PICTURE));
  for (ButtonCode key : {BTN_F1, BTN_F2, BTN_F4}) form.buttonClicked(key, 1);
  EXPECT_EQ(ids(0), (std::vector<int>{1, 2, 3}));
}

TEST_F(DisplayedGen1Test, MovingRefusesTheEndsAndSwapsNeighbours) {
  FormDisplayedTimers form;
  form.content->setFocus(true, 1);
  form.checkButtons();
  EXPECT_EQ(form.buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE)) << "the first window cannot move up";
  form.buttonClicked(BTN_F1, 1);
  EXPECT_EQ(ids(0), (std::vector<int>{2, 1, 3}));
  EXPECT_EQ(ids(1), (std::vector<int>{1, 2, 3})) << "a layout per flight mode";
  EXPECT_EQ(form.content->focusedIndex, 2);
  form.content->setFocus(true, 3);
  form.checkButtons();
  EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_PICTURE_INACTIVE)) << "the last window cannot move down";
  form.buttonClicked(BTN_F2, 1);
  EXPECT_EQ(ids(0), (std::vector<int>{2, 3, 1}));
  form.buttonClicked(BTN_F4, 1);
  EXPECT_EQ(ids(0), (std::vector<int>{2, 1}));
}

TEST_F(DisplayedGen1Test, AddingOpensThePickListAndCancellingKeepsTheEmptyWindow) {
  FormDisplayedTimers form;
  answerForms(0);
  form.buttonClicked(BTN_F3, 1);
  m->startEditing();
  FlightMode* f = m->getFlightMode(0);
  ASSERT_EQ(int(f->displayedItems.count), 4);
  EXPECT_EQ(f->displayedItems.data[3].kind(), 0);
  m->finishEditing(false);
  EXPECT_EQ(form.content->focusedIndex, 4);
  // Choosing timer 2 in the new row's selector writes the window.
  TelemetrySelectBox* value = form.valueBoxes.data[3];
  const int timer2 = displayedlayout::choiceOf(form.choices, TimerTelemList(DISPLAYED_TIMER, 2));
  ASSERT_GT(timer2, 0);
  value->setIndex(timer2);
  value->fireCallback();
  m->startEditing();
  EXPECT_EQ(f->displayedItems.data[3].kind(), DISPLAYED_TIMER);
  EXPECT_EQ(f->displayedItems.data[3].id, 2);
  m->finishEditing(false);
  // "No" and "Yes" appear, set to "No"; "Yes" stores the double size.
  Selectbox* size = form.sizeBoxes.data[3];
  EXPECT_EQ(size->count, 2);
  EXPECT_EQ(size->index, 0);
  size->setIndex(1);
  size->fireCallback();
  EXPECT_TRUE(f->displayedItems.data[3].doubleSize());
}

TEST_F(DisplayedGen1Test, TheCommonLayoutAsksAndCopiesOrStaysPerMode) {
  m->startEditing();
  m->getFlightMode(1)->displayedItems.count = 1;
  m->finishEditing(false);
  {
    FormDisplayedTimers form;
    answerForms(0);
    form.scopeButton->fireCallback();
    EXPECT_FALSE(displayedlayout::commonLayout(m));
    EXPECT_EQ(form.scopeButton->image, &Images::Single);
    EXPECT_EQ(ids(1), (std::vector<int>{1}));
  }
  FormDisplayedTimers form;
  answerForms(1);
  form.scopeButton->fireCallback();
  EXPECT_TRUE(displayedlayout::commonLayout(m));
  EXPECT_EQ(form.scopeButton->image, &Images::Global);
  EXPECT_EQ(ids(1), (std::vector<int>{1, 2, 3}));
  // While common, a move and a choice are made in every mode with as many windows ...
  form.content->setFocus(true, 1);
  form.buttonClicked(BTN_F1, 1);
  EXPECT_EQ(ids(1), (std::vector<int>{2, 1, 3}));
  // ... and a mode with another count is left alone.
  m->startEditing();
  m->getFlightMode(1)->displayedItems.count = 2;
  m->finishEditing(false);
  form.content->setFocus(true, 1);
  form.valueBoxes.data[0]->setIndex(0);
  form.valueBoxes.data[0]->fireCallback();
  m->startEditing();
  EXPECT_EQ(m->getFlightMode(0)->displayedItems.data[0].kind(), 0);
  m->finishEditing(false);
  EXPECT_EQ(ids(1), (std::vector<int>{2, 1}));
}

TEST_F(DisplayedGen1Test, AWindowOfADeletedTimerShowsTheEmptyChoice) {
  m->startEditing();
  m->getFlightMode(0)->displayedItems.data[0].id = 77;
  m->finishEditing(false);
  FormDisplayedTimers form;
  EXPECT_EQ(form.valueBoxes.data[0]->index, 0);
  EXPECT_EQ(form.valueBoxes.data[1]->index,
            displayedlayout::choiceOf(form.choices, TimerTelemList(DISPLAYED_TIMER, 2)));
}

TEST_F(DisplayedGen1Test, PageBreaksCountSixPlacesAPage) {
  auto single = TimerTelemList(DISPLAYED_TIMER, 1);
  auto twice = TimerTelemList(DISPLAYED_TIMER, 1, 0, true);
  auto terminal = TimerTelemList(DISPLAYED_SYSTEM, 7);
  struct Case {
    std::vector<TimerTelemList> items;
    std::vector<bool> marks;
  };
  const Case cases[] = {
      // Three singles and a double make five places: the next double starts a page.
      {{single, single, single, twice, twice}, {false, false, false, false, true}},
      // A double after one single fills four places.
      {{single, twice, single, single, single}, {false, false, false, false, true}},
      {{single, single, single, single, single, single, single}, {false, false, false, false, false, false, true}},
      // The terminal window takes a page from where it stands.
      {{single, terminal, single, single, single}, {false, true, false, false, true}},
  };
  for (const Case& c : cases) {
    bool marks[16] = {};
    displayedlayout::pageBreaks(c.items.data(), int(c.items.size()), marks);
    for (size_t i = 0; i < c.marks.size(); ++i) EXPECT_EQ(marks[i], c.marks[i]) << "window " << i;
  }
}

TEST_F(DisplayedGen1Test, PageBreakLinesFollowTheListWhenItScrolls) {
  // Seven single windows: the seventh starts the second page, its line along the top of its
  // row (row 7: the header row stands above the first).
  m->startEditing();
  FlightMode* mode = m->getFlightMode(0);
  mode->displayedItems.count = 0;
  for (int i = 0; i < 7; ++i) mode->displayedItems.append(TimerTelemList(DISPLAYED_TIMER, 1));
  m->finishEditing(true);
  FormDisplayedTimers form;
  const uint32_t lineColor = GetColor(8) & 0xFFFFFFu;  // the screen keeps no alpha
  struct Case {
    int scroll;
    int lineY;   // where the line must be
    int emptyY;  // where it was drawn before the list scrolled
  };
  const int top = form.content->padding + form.content->getComponentsTop(7) - 1;
  for (const Case c : {Case{0, top, top - 44}, Case{44, top - 44, top}}) {
    form.content->scrollPos = form.content->scrollTarget = int16_t(c.scroll);
    DisplayAdapter root(display);
    root.setColor(0xff000000u);
    root.filledRectangle(0, 0, 320, 240);
    DisplayAdapter a(&root);
    a.setDimensions(0, 0, 320, 210);
    form.printForm(&a);
    EXPECT_EQ(testhost::screen::pixel(160, c.lineY), lineColor) << "scrolled by " << c.scroll;
    EXPECT_NE(testhost::screen::pixel(160, c.emptyY), lineColor) << "scrolled by " << c.scroll;
  }
}

TEST_F(DisplayedGen1Test, TheMenuCodeOpensTheForm) {
  Form* f = createMenuForm(MC_DISPLAYED, nullptr);
  ASSERT_NE(dynamic_cast<FormDisplayedTimers*>(f), nullptr);
  delete f;
}

}  // namespace
