// The timers list, the timer detail form and the timer options over the real model: adding,
// deleting and focusing rows, restarts on every edit, the flight-mode choice, the vibration
// row by the sound lists, and the model time texts.
#include <string>

#include "telemetry/formtimers.h"
#include "menus/menucodes.h"
#include "telemetry/timersetup.h"
#include "telemetry/timerstelemetry.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "telemetry/audioitem.h"
#include "ui/datetimebox.h"
#include "ui/forms_fixture.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// Works the timer list, the timer detail form and the timer options against a model that SetUp
// gives two more flight modes. Tests set a box and then fire its callback, because the callback is
// what carries the value into the model. Timer records are read and written between startEditing
// and finishEditing, with false passed where a test only looks or plants values. Yes/no questions
// are answered by a sleep hook that has to be installed before the key that asks.
class TimersGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    registerTimersTelemetry();
    m = config.getModel();
    m->startEditing();
    m->stateWord = 1;
    m->name.assign("Clock");
    for (int i = 0; i < 2; ++i) {
      FlightMode more;
      more.name.assign(i ? "Speed" : "Thermal");
      ASSERT_EQ(m->addFlightMode(more), 0);
    }
    m->finishEditing(true);
  }
  void TearDown() override {
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    Gen1FormsTest::TearDown();
  }
  // The next FormYesNo that opens is answered.
  void answerNextQuestion(int answer) {
    // Starts the count afresh, so asked tells how many questions came up since this call.
    asked = 0;
    // The hook stays installed after the first question, so later ones get the same answer until
    // this is called again.
    testhost::setSleepHook([this, answer](unsigned) {
      if (auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm())) {
        ++asked;
        q->result = uint8_t(answer);
        q->removeForm();
      }
    });
  }
  // Reads plain labels and links alike, since the list's type column is a link; other components
  // give "?".
  std::string cell(Form& f, int row, int slot) {
    auto* r = static_cast<Row*>(f.content->getComponent(row));
    FormComponent* c = r->getComponent(slot);
    if (auto* l = dynamic_cast<Label*>(c)) return l->label.data;
    if (auto* l = dynamic_cast<LinkSmall*>(c)) return l->label.data;
    return "?";
  }
  int timers() { return timersetup::timerCount(m); }
  Model* m = nullptr;
  int asked = 0;
};

TEST_F(TimersGen1Test, AnEmptyListGreysDeleteAndEditAndF2AddsTimerOneFocused) {
  FormTimers list;
  EXPECT_EQ(list.content->count(), 0);
  EXPECT_EQ(list.buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(list.buttons[3].kind, uint32_t(KEY_TEXT_INACTIVE));
  // The key counts as handled even though there is no row to open.
  EXPECT_TRUE(list.buttonClicked(BTN_ENTER, 1));
  EXPECT_EQ(fm->formCount(), 0) << "ENTER without a row opens nothing";

  EXPECT_TRUE(list.buttonClicked(BTN_F2, 1));
  ASSERT_EQ(list.content->count(), 1);
  m->startEditing();
  const Timer* t = m->getTimer(0);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->id, 1);
  EXPECT_EQ(t->name.length, 0);
  EXPECT_EQ(t->type(), Timer::TYPE_STANDARD);
  m->finishEditing(false);
  // The number is padded to two places, and a timer without a name shows dots in the next column.
  EXPECT_EQ(cell(list, 0, 0), " 1");
  EXPECT_EQ(cell(list, 0, 1), "...");
  // The type with its ">>" mark (drawn as the link's arrow).
  EXPECT_EQ(cell(list, 0, 2), std::string(text(154)) + " ");
  auto* link = static_cast<LinkSmall*>(static_cast<Row*>(list.content->getComponent(0))->getComponent(2));
  EXPECT_TRUE(link->linkFlags & LinkSmall::LINK_RIGHT);
  EXPECT_EQ(list.content->focusedIndex, 0);
  EXPECT_EQ(list.buttons[2].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(list.buttons[3].kind, uint32_t(KEY_TEXT));
}

TEST_F(TimersGen1Test, F2StopsAtTheListsCapacityAndNewTimersTakeTheNextId) {
  FormTimers list;
  // The two presses beyond the capacity must add nothing, and the focus stays on the last timer
  // that fitted.
  for (int i = 0; i < Model::kMaxTimers + 2; ++i) list.buttonClicked(BTN_F2, 1);
  EXPECT_EQ(timers(), Model::kMaxTimers);
  EXPECT_EQ(list.buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(list.content->focusedIndex, Model::kMaxTimers - 1);
  m->startEditing();
  EXPECT_EQ(m->getTimer(Model::kMaxTimers - 1)->id, Model::kMaxTimers);
  m->finishEditing(false);
}

TEST_F(TimersGen1Test, DeletingAsksAndFocusesTheRowBefore) {
  FormTimers list;
  for (int i = 0; i < 3; ++i) list.buttonClicked(BTN_F2, 1);
  // Declined: nothing changes.
  answerNextQuestion(0);
  // The focus is on the third timer here, as each added timer takes it.
  list.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(timers(), 3);
  // The last row: the one before it takes the focus.
  answerNextQuestion(1);
  list.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(timers(), 2);
  EXPECT_EQ(list.content->focusedIndex, 1);
  m->startEditing();
  // Identifier 2 at index 1 shows that the third timer was the one deleted.
  EXPECT_EQ(m->getTimer(1)->id, 2);
  m->finishEditing(false);
  // Both questions are still answered with yes by the hook installed above.
  list.buttonClicked(BTN_F3, 1);
  list.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(timers(), 0);
  EXPECT_EQ(list.content->count(), 0);
  EXPECT_EQ(list.buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
}

TEST_F(TimersGen1Test, EveryEditRestartsTheTimerFromItsInitialValue) {
  ASSERT_EQ(timersetup::addTimer(m), 0);
  m->startEditing();
  Timer* t = m->getTimer(0);
  t->initTime = 60000;
  // A timer caught in mid-run: 12345 ms on the clock, laps counted and the running bit set, so
  // that each part of the restart shows.
  t->time = 12345;
  t->lapCount = 3;
  t->options |= Timer::RUNNING;
  // Passing false does not undo the changes: the form built next reads the 60000 just written.
  m->finishEditing(false);
  FormTimersEdit edit(m, 0);
  EXPECT_EQ(edit.initialBox->getValue(), 60000);
  edit.labelBox->text.assign("Motor");
  // Only the label is edited, yet the callback also puts the time back to 60000, the lap count to
  // -1 and stops the timer.
  edit.labelBox->fireCallback();
  m->startEditing();
  EXPECT_STREQ(t->name.data, "Motor");
  EXPECT_EQ(t->time, 60000);
  EXPECT_EQ(t->lapCount, -1);
  EXPECT_FALSE(t->options & Timer::RUNNING);
  m->finishEditing(false);
  EXPECT_TRUE(m->changed);

  // The target, the type and the reset type as the boxes hold them.
  edit.targetBox->setValue(true, 1, 2, 3);
  edit.targetBox->fireCallback();
  edit.typeBox->setIndex(Timer::TYPE_LAPS);
  edit.typeBox->fireCallback();
  edit.resetTypeBox->setIndex(1);
  edit.resetTypeBox->fireCallback();
  m->startEditing();
  // The box was given a minus sign and 1:02:03, which is 3600000 + 120000 + 3000 = 3723000 ms,
  // stored negative.
  EXPECT_EQ(t->destTime, -(3600000 + 2 * 60000 + 3000));
  EXPECT_EQ(t->type(), Timer::TYPE_LAPS);
  EXPECT_EQ(t->resetType(), Timer::RESET_LONG);
  m->finishEditing(false);
}

TEST_F(TimersGen1Test, TheFlightModeChoiceMapsToTheModesIdentifiers) {
  ASSERT_EQ(timersetup::addTimer(m), 0);
  m->startEditing();
  const int16_t secondId = m->getFlightMode(1)->id;
  const int modes = m->flightModeCount;
  m->finishEditing(false);
  struct Case {
    int8_t stored;
    int choice;
  };
  // Choice 0 is "All", choice 1 stands for -1, and the modes follow from 2 on, so the mode at
  // index 1 is choice 1 + 2 = 3. No mode has the identifier 99, so it falls back to 0.
  const Case cases[] = {{0, 0}, {-1, 1}, {int8_t(secondId), 3}, {int8_t(99), 0}};
  for (const Case& c : cases) {
    m->startEditing();
    m->getTimer(0)->allModes = c.stored;
    m->finishEditing(false);
    FormTimersEdit edit(m, 0);
    EXPECT_EQ(edit.modesBox->count, modes + 2);
    EXPECT_EQ(edit.modesBox->index, c.choice) << int(c.stored);
    // Touching any field stores what the selector shows: a deleted mode becomes "All".
    edit.labelBox->fireCallback();
    m->startEditing();
    // Stored values that have a choice survive the round trip unchanged; only 99 is replaced.
    EXPECT_EQ(m->getTimer(0)->allModes, c.stored == 99 ? 0 : c.stored);
    m->finishEditing(false);
  }
  FormTimersEdit edit(m, 0);
  edit.modesBox->setIndex(2);
  edit.modesBox->fireCallback();
  m->startEditing();
  EXPECT_EQ(m->getTimer(0)->allModes, m->getFlightMode(0)->id);
  m->finishEditing(false);
}

TEST_F(TimersGen1Test, TheVibrationRowFollowsTheReportTypesSoundList) {
  ASSERT_EQ(timersetup::addTimer(m), 0);
  Vector<AudioItem> beeps;
  AudioItem quiet, shaking;
  // Only the second sound vibrates, so looking at the first one would not be enough to show the
  // row.
  shaking.vibration = 2;
  beeps.append(quiet);
  beeps.append(shaking);
  config.soundProfile = 1;
  config.setAudioTimerList(0, &beeps);
  FormTimersEdit edit(m, 0);
  EXPECT_FALSE(edit.vibrationRow->isVisible()) << "report type None";
  edit.reportBox->setIndex(1);
  edit.reportBox->fireCallback();
  EXPECT_TRUE(edit.vibrationRow->isVisible());
  edit.reportBox->setIndex(3);
  edit.reportBox->fireCallback();
  EXPECT_FALSE(edit.vibrationRow->isVisible()) << "no voice list in this sound profile";
  // The form is not told of this change; the next callback has to look through the list again.
  beeps.data[1].vibration = 0;
  edit.reportBox->setIndex(1);
  edit.reportBox->fireCallback();
  EXPECT_FALSE(edit.vibrationRow->isVisible()) << "a list that never vibrates";
  // The settings hold a pointer to the local list, which has to be taken back before the list goes
  // out of scope.
  config.setAudioTimerList(0, nullptr);
}

TEST_F(TimersGen1Test, TimerAndModelTimeTexts) {
  struct Case {
    int32_t ms;
    const char* caption;
  };
  // The caption has minutes and seconds only: 1:02:05 loses its hour and shows "02:05". The sign
  // is dropped too, and -59999 ms is cut to 59 seconds, not rounded up to a minute.
  for (const Case& c : {Case{3600000 + 2 * 60000 + 5000, "02:05"}, Case{-59999, "00:59"}, Case{0, "00:00"}}) {
    String s("");
    timersetup::timerCaption(c.ms, &s);
    EXPECT_STREQ(s.data, c.caption);
  }
  // Hides the real Model class inside this test only.
  struct Model {
    uint64_t ms;
    const char* text;
  };
  // 360307000 ms are 360307 s: 100 hours take 360000 and the remaining 307 s make 5:07. Hours are
  // not padded, and 999 ms do not reach the first second.
  for (const Model& c : {Model{360307000ull, "100:05:07"}, Model{35999999999ull, "9999:59:59"}, Model{999, "0:00:00"}}) {
    String s("");
    timersetup::modelTimeText(c.ms, &s);
    EXPECT_STREQ(s.data, c.text);
  }
}

TEST_F(TimersGen1Test, TheDetailFormsKeyShowsTheRunningTime) {
  ASSERT_EQ(timersetup::addTimer(m), 0);
  m->startEditing();
  m->getTimer(0)->time = 3600000 + 2 * 60000 + 5000;
  m->finishEditing(false);
  FormTimersEdit edit(m, 0);
  edit.timerCallback();
  EXPECT_STREQ(edit.caption.data, "02:05");
  // The key points at the form's own caption string, so it follows each new text without being set
  // again.
  EXPECT_EQ(edit.buttons[0].caption, &edit.caption);
}

TEST_F(TimersGen1Test, OptionsStoreThePowerUpResetAndClearTheModelTimeOnYes) {
  m->startEditing();
  m->timeReset = 3;  // a file value past the choices shows "None"
  m->modelTimeMs = 360307000ull;
  m->finishEditing(false);
  FormTimerOptions options;
  EXPECT_EQ(options.resetBox->index, 0);
  // The order makes each step a real change: the box starts at 0, then goes to 2, 0 and 1.
  for (int choice : {2, 0, 1}) {
    options.resetBox->setIndex(choice);
    options.resetBox->fireCallback();
    EXPECT_EQ(m->timeReset, choice);
  }
  answerNextQuestion(0);
  options.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(m->modelTimeMs, 360307000ull);
  answerNextQuestion(1);
  options.buttonClicked(BTN_F3, 1);
  // One press asks exactly once; the declined question before it is no longer in the count.
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(m->modelTimeMs, 0ull);
}

TEST_F(TimersGen1Test, TheMenuCodeOpensTheList) {
  // Works only because SetUp has registered the forms; the test owns the result and deletes it.
  Form* f = createMenuForm(MC_TIMERS, nullptr);
  ASSERT_NE(dynamic_cast<FormTimers*>(f), nullptr);
  delete f;
}

}  // namespace
