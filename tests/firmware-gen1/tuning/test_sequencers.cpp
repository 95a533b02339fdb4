// The sequencer forms over the real model: moving between the ten sequencers, adding and
// deleting points at the time cursor, the return curve of an asymmetric sequencer, the cursor
// following a run, the scrolling time axis, the advanced settings and the reset, and the file
// the edits are saved into, read back by corvina-sim's model.
#include <string>

#include "screen.h"
#include "tuning/finetune_fixture.h"
#include "tuning/formsequencer.h"
#include "menus/seqedit.h"
#include "model/control.h"
#include "tuning_fixture.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// Fixture for the tests that edit sequencers through the forms and check the result in the model
// `m`. Direct changes to a sequencer stand between startEditing and finishEditing, and tests that
// need a form to show such a change build the form afterwards.
class SequencerTest : public TuningFormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    setUpModel("Sequences", [](Model*) {});
  }
  Sequencer& seq(int i) { return *m->getSequencer(i); }
  // Adds points straight to the model, bypassing the form; `back` picks the return curve instead
  // of the forward one. Times are tenths of a second and values are percent, so {10, 100} means
  // 100 % at 1.0 s. The casts narrow silently, so values must fit in int8_t.
  void points(int i, std::initializer_list<std::pair<int, int>> list, bool back = false) {
    m->startEditing();
    for (const auto& p : list) {
      if (back) seq(i).insertPointBack(uint16_t(p.first), int8_t(p.second));
      else seq(i).insertPoint(uint16_t(p.first), int8_t(p.second));
    }
    m->finishEditing(true);
  }
  // `key` counts from zero while the buttons count from F1: key 0 is F1 (down), 1 is F2 (up), 2 is
  // F3 (add a point) and 3 is F4 (delete).
  static uint32_t kind(const Form& f, int key) { return f.buttons[key].kind; }
};

TEST_F(SequencerTest, UpAndDownStopAtTheFirstAndTheLastAndAreGreyedThere) {
  FormSequencer form;
  EXPECT_EQ(form.selected, 0);
  EXPECT_EQ(kind(form, 1), uint32_t(KEY_PICTURE_INACTIVE)) << "up greyed on the first";
  EXPECT_EQ(kind(form, 0), uint32_t(KEY_PICTURE));
  form.buttonClicked(BTN_F2, 1);
  EXPECT_EQ(form.selected, 0);
  // Sequencer 3 gets a switch before the moves start, so that the switch box has something to show
  // when the selection comes to rest there.
  m->startEditing();
  seq(3).seqSwitch = finetune_peer::switchOn(1);
  m->finishEditing(true);
  // Twelve presses are more than the nine steps to the last sequencer; the surplus ones must
  // neither wrap round nor run past the end.
  for (int k = 0; k < 12; ++k) form.buttonClicked(BTN_F1, 1);
  EXPECT_EQ(form.selected, Model::kSequencers - 1);
  EXPECT_EQ(form.lowerSlot, 1) << "after down the selected one is in the lower strip";
  EXPECT_EQ(kind(form, 0), uint32_t(KEY_PICTURE_INACTIVE)) << "down greyed on the last";
  // Six steps up from index 9 end at index 3, the sequencer that was given a switch above.
  for (int k = 0; k < 6; ++k) form.buttonClicked(BTN_F2, 1);
  EXPECT_EQ(form.selected, 3);
  EXPECT_EQ(form.lowerSlot, 0);
  EXPECT_TRUE(form.switchBox->switchItem.isAssigned()) << "the switch box shows the selected sequencer";
}

TEST_F(SequencerTest, TheAdvancedLinkDrawsItsMark) {
  FormSequencer form;
  expectMarkedLinks(form.content, 1);
}

TEST_F(SequencerTest, PointsAreAddedAtTheCursorAndDeleted) {
  FormSequencer form;
  EXPECT_EQ(kind(form, 3), uint32_t(KEY_PICTURE_INACTIVE)) << "an empty curve has nothing to delete";
  form.timeBox->setValue(12, false);
  // The curve is still empty, so there is no point for this value to edit; the box holds 80 until
  // F3 uses it for the new point.
  form.valueBox->setValue(80, false);
  form.buttonClicked(BTN_F3, 1);
  ASSERT_EQ(seq(0).forwardCount, 1);
  EXPECT_EQ(seq(0).forwardTimes[0], 12);
  EXPECT_EQ(seq(0).forwardValues[0], 80);
  EXPECT_EQ(form.current, 0);
  EXPECT_EQ(kind(form, 2), uint32_t(KEY_PICTURE_INACTIVE)) << "the cursor sits on the point";
  EXPECT_EQ(kind(form, 3), uint32_t(KEY_PICTURE));
  form.timeBox->setValue(13, false);  // 0.1 s later
  EXPECT_EQ(kind(form, 2), uint32_t(KEY_PICTURE));
  // At 1.3 s the nearest point is still the one at 1.2 s, so the edit goes there although the
  // cursor is not on it.
  form.valueBox->setValue(-30, false);
  EXPECT_EQ(seq(0).forwardValues[0], -30) << "the value box edits the nearest point";
  form.buttonClicked(BTN_F3, 1);
  ASSERT_EQ(seq(0).forwardCount, 2);
  EXPECT_EQ(seq(0).forwardTimes[1], 13);
  // Full at 16 points: nothing more is added.
  for (int t = 20; t < 34; ++t) points(0, {{t, 1}});
  // Two points from the form plus fourteen from the loop (t = 20 to 33) make 16.
  ASSERT_EQ(seq(0).forwardCount, 16);
  // 5.0 s is away from all the points, so the add key can be greyed here just because the curve is
  // full.
  form.timeBox->setValue(50, false);
  EXPECT_EQ(kind(form, 2), uint32_t(KEY_PICTURE_INACTIVE));
  form.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(seq(0).forwardCount, 16);
  form.buttonClicked(BTN_F4, 1);  // the point nearest 5.0 s: 3.3 s
  EXPECT_EQ(seq(0).forwardCount, 15);
  // With 3.3 s gone the last index is 14: 1.2 s and 1.3 s hold indices 0 and 1, and 2.0 to 3.2 s
  // hold 2 to 14.
  EXPECT_EQ(seq(0).forwardTimes[14], 32);
}

TEST_F(SequencerTest, AnAsymmetricSequencerSwitchedOffEditsItsReturnCurve) {
  points(0, {{10, 50}});
  points(0, {{20, -60}}, true);
  m->startEditing();
  seq(0).options = Sequencer::ASYMMETRIC;  // switched off: running back
  m->finishEditing(true);
  FormSequencer form;
  // One tenth from the return point at 2.0 s and nine tenths from the forward point at 1.0 s. Both
  // points have index 0 in their curves, so it is the value -60 that tells which curve the form
  // shows.
  form.timeBox->setValue(19, false);
  EXPECT_EQ(form.current, 0);
  EXPECT_EQ(form.valueBox->value, -60);
  form.valueBox->setValue(-70, false);
  EXPECT_EQ(seq(0).returnValues[0], -70);
  EXPECT_EQ(seq(0).forwardValues[0], 50);
  // 1.9 s is not on a point, so F3 may add one, and it must land in the return curve as well.
  form.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(seq(0).returnCount, 2);
  EXPECT_EQ(seq(0).forwardCount, 1);
}

TEST_F(SequencerTest, TheCursorFollowsARunAndStopsWhereItStops) {
  points(0, {{0, 0}, {10, 100}});
  m->startEditing();
  seq(0).seqSwitch = finetune_peer::switchOn(0);
  // The control starts on the off side and moves to 4000 after the form is built, so the run
  // begins while the form is open.
  config.controls.item(0).value = -4000;
  m->finishEditing(true);
  FormSequencer form;
  config.controls.item(0).value = 4000;
  int last = -1;
  // Forty steps of 20 ms are 0.8 s, which stops short of the curve's end at 1.0 s. The test
  // advances the sequencer itself, and the form's timer then picks up the new time.
  for (int tick = 0; tick < 40; ++tick) {
    m->startEditing();
    seq(0).update(20);
    m->finishEditing(false);
    form.timerCallback();
    // Milliseconds rounded to tenths of a second, with a remainder above 50 going up: 140 ms gives
    // 1 and 160 ms gives 2.
    const int expected = seq(0).time / 100 + (seq(0).time % 100 > 50 ? 1 : 0);
    EXPECT_EQ(form.timeBox->value, expected) << "tick " << tick;
    EXPECT_GE(form.timeBox->value, last);
    last = form.timeBox->value;
  }
  // Full output is 4000, so 80 % of the way up the ramp gives 3200.
  EXPECT_EQ(seq(0).output, 3200) << "0.8 s of a 1 s ramp to 100 %";
  // Another 0.4 s brings the total to 1.2 s, past the end of the curve, so the run has to stop
  // during this loop.
  for (int tick = 0; tick < 20; ++tick) {
    m->startEditing();
    seq(0).update(20);
    m->finishEditing(false);
    form.timerCallback();
  }
  EXPECT_EQ(form.timeBox->value, 10) << "stopped at the end";
  EXPECT_EQ(seq(0).output, 4000);
  // The cursor is moved by hand after the run has ended; the next timer call must not pull it back
  // to 10.
  form.timeBox->setValue(4, false);
  form.timerCallback();
  EXPECT_EQ(form.timeBox->value, 4) << "no longer following";
}

TEST_F(SequencerTest, PastThreePointEightSecondsTheAxisScrollsInsteadOfTheCursor) {
  FormSequencer form;
  // The cursor moves 5 pixels per tenth of a second: 2.0 s gives 100 + 95 = 195 and 3.8 s gives
  // 190 + 95 = 285, where it stays for later times. `otherX` is a place where no cursor may be
  // drawn in that case.
  const struct {
    int time, cursorX, otherX;
  } cases[] = {{20, 195, 285}, {38, 285, 195}, {100, 285, 195}};
  for (const auto& c : cases) {
    EXPECT_EQ(seqedit::cursorFor(c.time) + 95, c.cursorX);
    form.timeBox->setValue(int16_t(c.time), false);
    display->clear();
    // Sampled between clearing and drawing, because the form may paint over this pixel.
    const uint32_t background = testhost::screen::pixel(0, 100);
    DisplayAdapter root(display);
    form.printForm(&root);
    EXPECT_GE(testhost::screen::countNot(c.cursorX, 0, 1, 6, background), 5) << c.time;
    EXPECT_EQ(testhost::screen::countNot(c.otherX, 0, 1, 6, background), 0) << c.time;
  }
  // The part of the time the cursor no longer covers: (100 - 38) * 5 = 310 pixels.
  EXPECT_EQ(seqedit::scrollFor(100), 310);
}

TEST_F(SequencerTest, AdvancedSettingsAndTheResetThatEmptiesTheCurves) {
  points(2, {{5, 10}, {15, 20}});
  m->startEditing();
  // The highest bit is set beforehand to show that neither the edits in the form nor the reset
  // lose it.
  seq(2).options = uint8_t(0x80);
  seq(2).seqSwitch = finetune_peer::switchOn(0);
  m->finishEditing(true);
  {
    FormSequencerAdvanced form(m, 2);
    EXPECT_STREQ(form.labelBox->text.data, "");
    // The list has one entry more than there are channels: index 0 stands for output number 0, so
    // index 3 below is stored as 3 without an offset.
    EXPECT_EQ(form.channelCount, 1 + seqedit::channels(m));
    form.labelBox->text.assign("Gear");
    form.labelBox->fireCallback();
    form.channelBox->setIndex(3);
    form.channelBox->fireCallback();
    form.pathBox->setIndex(1);
    form.pathBox->fireCallback();
    press(form.cycleButton);
    EXPECT_STREQ(seq(2).label.data, "Gear");
    EXPECT_EQ(seq(2).outputNumber, 3);
    EXPECT_TRUE(seq(2).options & Sequencer::ASYMMETRIC);
    EXPECT_TRUE(seq(2).options & Sequencer::CYCLE);
    EXPECT_FALSE(seq(2).options & Sequencer::FINISH);
    EXPECT_EQ(form.cycleButton->image, &Images::ConfirmSmall);
    answer(false, 508, 0);
    form.buttonClicked(BTN_F3, 1);
    EXPECT_EQ(seq(2).forwardCount, 2) << "No keeps it";
    // Runs while the question waits for its answer. It does nothing until the question is the top
    // form, then reads the title, which has to happen before the reset empties the label, and
    // answers Yes by setting the result and removing the form.
    testhost::setSleepHook([](unsigned) {
      auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm());
      if (!q) return;
      EXPECT_STREQ(q->titleLine->data, "Gear") << "the sequencer's label";
      q->result = 1;
      q->removeForm();
    });
    form.buttonClicked(BTN_F3, 1);
    // The hook is removed so that it does not act on later waits.
    testhost::setSleepHook(nullptr);
  }
  EXPECT_EQ(seq(2).forwardCount, 0);
  EXPECT_STREQ(seq(2).label.data, "");
  EXPECT_FALSE(seq(2).seqSwitch.isAssigned());
  EXPECT_EQ(seq(2).outputNumber, 0);
  EXPECT_EQ(seq(2).options, 0x80) << "only the highest bit stays";
  FormSequencer form;
  form.buttonClicked(BTN_F1, 1);
  form.buttonClicked(BTN_F1, 1);
  EXPECT_EQ(form.selected, 2);
  EXPECT_EQ(kind(form, 3), uint32_t(KEY_PICTURE_INACTIVE)) << "nothing to delete after the reset";
}

TEST_F(SequencerTest, SavedAndReadBackByCorvinaSim) {
  {
    FormSequencer form;
    form.buttonClicked(BTN_F1, 1);  // Q2
    form.switchBox->switchItem = finetune_peer::switchOn(1);
    form.switchBox->fireCallback();
    // A point is added at the cursor, then the value box sets it (it edits the point at the
    // cursor).
    for (const auto& p : {std::make_pair(0, 0), std::make_pair(15, 100), std::make_pair(40, -25)}) {
      // The order matters: the value box edits the nearest point, so setting 100 before F3 at 1.5
      // s would change the point at 0 s instead of a new one.
      form.timeBox->setValue(int16_t(p.first), false);
      form.buttonClicked(BTN_F3, 1);
      form.valueBox->setValue(int16_t(p.second), false);
    }
    FormSequencerAdvanced advanced(m, 1);
    advanced.labelBox->text.assign("Doors");
    advanced.labelBox->fireCallback();
  }
  ASSERT_EQ(saveAll(), 0);
  // A fresh model, so that what is checked below can have come only from the file.
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  const Sequencer& l = *loaded.getSequencer(1);
  ASSERT_EQ(l.forwardCount, 3);
  EXPECT_EQ(l.forwardTimes[1], 15);
  EXPECT_EQ(l.forwardValues[2], -25);
  EXPECT_STREQ(l.label.data, "Doors");
  EXPECT_TRUE(l.seqSwitch.isAssigned());
  const std::string out = finetune_peer::readWithCorvinaSim(card(), config.modelFile);
  EXPECT_NE(out.find("seq 1 label Doors|out 0 options"), std::string::npos) << out;
  // Pairs of time and value; the line break straight after "back" shows that the return curve is
  // empty.
  EXPECT_NE(out.find("fwd 0:0 15:100 40:-25 back\n"), std::string::npos) << out;
  EXPECT_NE(out.find("seqsw 1 "), std::string::npos) << out;
}

TEST_F(SequencerTest, TheMenuCodeOpensTheForm) {
  Form* f = createMenuForm(MC_SEQUENCER, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormSequencer*>(f), nullptr);
  // The test owns the form it gets from createMenuForm, since it is not handed to the form
  // manager.
  delete f;
}

}  // namespace
