// Sequencer forms: the point keys and their states, the edited branch, the window of three
// graphs, the cursor that follows a run, the graph's pixels against the formulas, the advanced
// options with their reset, and the model file.
#include <cstdio>
#include <sstream>

#include "../ui/test_widgets_common.h"
#include "tuning/formsequencer.h"
#include "tuning/formsequenceradvanced.h"
#include "tuning2_fixture.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

namespace {

class SequencerFormsTest : public Tuning2Test {
protected:
  Sequencer& seq(int i) { return m->sequencers[i]; }
  // Keys one after the other through the form's handling (after its default handling).
  static void keys(FormSequencer& f, std::initializer_list<ButtonCode> list) {
    for (ButtonCode k : list) f.buttonClicked(k, 1);
  }
  static std::vector<int> times(const Sequencer& s, bool back = false) {
    std::vector<int> t;
    for (int i = 0; i < (back ? s.returnCount : s.forwardCount); ++i)
      t.push_back(back ? s.returnTimes[i] : s.forwardTimes[i]);
    return t;
  }
};

TEST_F(SequencerFormsTest, PointKeysAndTheirStates) {
  FormSequencer form;
  form.updateSequence();  // as the first drawing does
  // An empty branch: nothing selected, F3 on, F4 off.
  EXPECT_EQ(form.selectedPoint, -1);
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE);
  EXPECT_EQ(form.softKeys[3].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(form.softKeys[1].type, SOFTKEY_IMAGE_DISABLED);  // the first sequencer
  form.timeBox->setValue(25, false);
  form.valueBox->setValue(60, false);
  keys(form, {BUTTON_F3});
  EXPECT_EQ(times(seq(0)), std::vector<int>({25}));
  EXPECT_EQ(seq(0).forwardValues[0], 60);
  EXPECT_EQ(form.selectedPoint, 0);
  // On the point's time F3 is off; 0.1 s beside it on again.
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(form.softKeys[3].type, SOFTKEY_IMAGE);
  form.timeBox->setValue(26, false);
  form.checkButtons();
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE);
  // The value box moves the selected point; with no point it only sets the next value.
  form.valueBox->setValue(-30, false);
  EXPECT_EQ(seq(0).forwardValues[0], -30);
  keys(form, {BUTTON_F4});
  EXPECT_TRUE(times(seq(0)).empty());
  EXPECT_EQ(form.selectedPoint, -1);
  form.valueBox->setValue(40, false);
  EXPECT_EQ(seq(0).forwardCount, 0);
  keys(form, {BUTTON_F4});  // nothing selected: nothing happens
  EXPECT_EQ(seq(0).forwardCount, 0);
}

TEST_F(SequencerFormsTest, InsertsKeepTimesStrictlyIncreasing) {
  FormSequencer form;
  const int inserts[] = {50, 10, 30, 30, 10000, 9999, 0, 20, 50};
  for (int t : inserts) {
    form.timeBox->setValue(t, false);
    form.updateSequence();
    keys(form, {BUTTON_F3});
  }
  const std::vector<int> t = times(seq(0));
  EXPECT_EQ(t, std::vector<int>({0, 10, 20, 30, 50, 9999}));
  for (size_t i = 1; i < t.size(); ++i) EXPECT_LT(t[i - 1], t[i]);
}

TEST_F(SequencerFormsTest, FullBranchAndTheOtherBranch) {
  seq(0).options = Sequencer::ASYMMETRIC | Sequencer::FORWARD;
  for (int i = 0; i < Sequencer::kPoints; ++i) seq(0).insertPoint(uint16_t(10 * (i + 1)), 5);
  FormSequencer form;
  form.updateSequence();
  form.timeBox->setValue(5, false);
  form.updateSequence();
  form.checkButtons();
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE_DISABLED);
  EXPECT_EQ(form.softKeys[3].type, SOFTKEY_IMAGE);
  keys(form, {BUTTON_F3});
  EXPECT_EQ(seq(0).forwardCount, Sequencer::kPoints);
  // Returning: the return branch is edited and still takes points.
  seq(0).options = Sequencer::ASYMMETRIC;
  form.updateSequence();  // the direction changed: the cursor goes to the run time once
  form.timeBox->setValue(5, false);
  form.selectedPoint = -1;
  form.updateSequence();
  form.checkButtons();
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE);
  keys(form, {BUTTON_F3});
  EXPECT_EQ(times(seq(0), true), std::vector<int>({5}));
  EXPECT_EQ(seq(0).forwardCount, Sequencer::kPoints);
}

TEST_F(SequencerFormsTest, WindowOfThreeFollowsTheSelection) {
  FormSequencer form;
  const struct {
    ButtonCode key;
    int selected, window;
  } steps[] = {{BUTTON_F1, 1, 1}, {BUTTON_F1, 2, 2}, {BUTTON_F1, 3, 2}, {BUTTON_F2, 2, 1},
               {BUTTON_F2, 1, 0}, {BUTTON_F2, 0, 0}, {BUTTON_F2, 0, 0}};
  for (const auto& st : steps) {
    keys(form, {st.key});
    EXPECT_EQ(form.selectedSequencer, st.selected);
    EXPECT_EQ(form.windowPosition, st.window);
  }
  for (int i = 0; i < 12; ++i) keys(form, {BUTTON_F1});
  EXPECT_EQ(form.selectedSequencer, 9);
  EXPECT_EQ(form.softKeys[0].type, SOFTKEY_IMAGE_DISABLED);
  // The switch box shows the selected sequencer's switch.
  seq(8).seqSwitch = switchOn(9);
  keys(form, {BUTTON_F2});
  EXPECT_EQ(form.switchBox->item, switchOn(9));
}

TEST_F(SequencerFormsTest, CursorFollowsARunAndStaysWhereItEnded) {
  FormSequencer form;
  Sequencer& s = seq(0);
  s.options = Sequencer::FORWARD | Sequencer::TURNED;
  s.time = 12551;  // ms: 125 tenths, the remainder 51 rounds up
  form.updateSequence();
  EXPECT_EQ(form.timeBox->value, 126);
  s.time = 12550;
  form.updateSequence();
  EXPECT_EQ(form.timeBox->value, 125);
  s.options = Sequencer::FORWARD;  // stopped
  s.time = 13000;
  form.updateSequence();
  EXPECT_EQ(form.timeBox->value, 130);
  s.time = 0;
  form.updateSequence();
  EXPECT_EQ(form.timeBox->value, 130);  // no longer following
  // Scroll and cursor of the graphs.
  EXPECT_EQ(FormSequencer::scrollFor(38), 0);
  EXPECT_EQ(FormSequencer::cursorFor(38), 190);
  EXPECT_EQ(FormSequencer::scrollFor(39), 5);
  EXPECT_EQ(FormSequencer::cursorFor(39), 190);
  EXPECT_EQ(FormSequencer::cursorFor(10), 50);
}

TEST_F(SequencerFormsTest, GraphPointsMatchTheFormulas) {
  const struct {
    int scroll;
    std::vector<std::pair<int, int>> points;
  } cases[] = {{0, {{4, 125}, {10, -125}, {20, 7}, {30, -7}, {41, 0}}},
               {50, {{12, 100}, {30, -60}, {50, 13}}}};
  for (const auto& c : cases) {
    Sequencer& s = seq(2);
    s.reset();
    std::string args;
    for (const auto& p : c.points) {
      s.insertPoint(uint16_t(p.first), int8_t(p.second));
      args += " " + std::to_string(p.first) + ":" + std::to_string(p.second);
    }
    testhost::screen::clear(0xFF203040u);
    Place place(20, 30, 300, 61);
    FormSequencer form;
    form.selectedSequencer = 2;
    form.selectedPoint = -1;
    form.printSlider(&place.box, 2, c.scroll, true);
    const std::string cmd = "python3 " + std::string(KORVAN_SOURCE_DIR) +
                            "/tests/firmware/tuning/seqgraph.py 61 " + std::to_string(c.scroll) + args;
    FILE* p = popen(cmd.c_str(), "r");
    ASSERT_NE(p, nullptr);
    char line[64];
    int checked = 0;
    const uint32_t accent = GetColor(COLOR_ACCENT);
    while (fgets(line, sizeof line, p)) {
      int x = 0, y = 0;
      ASSERT_EQ(sscanf(line, "%d %d", &x, &y), 2);
      if (x < 2 || x > 297) continue;
      ++checked;
      // The 5 x 5 square around the point is drawn in the accent colour.
      for (int dx = -2; dx <= 2; ++dx)
        for (int dy = -2; dy <= 2; ++dy)
          EXPECT_EQ(place.at(x + dx, y + dy) & 0xFFFFFF, accent & 0xFFFFFF) << x << "," << y << " +" << dx << "," << dy;
    }
    pclose(p);
    EXPECT_EQ(checked, int(c.points.size()));
    // The frame line at the left edge in the text colour, the background elsewhere.
    EXPECT_EQ(place.at(0, 5) & 0xFFFFFF, GetColor(COLOR_TEXT) & 0xFFFFFF);
    EXPECT_EQ(place.at(290, 5) & 0xFFFFFF, 0x203040u);
  }
}

TEST_F(SequencerFormsTest, AdvancedOptionsAndReset) {
  Sequencer& s = seq(3);
  s.seqSwitch = switchOn(8);
  s.insertPoint(10, 50);
  s.label.assign("Gear");
  {
    FormSequencerAdvanced adv(m, 3);
    EXPECT_EQ(adv.channelCount, 17);  // "..." and channels 1 to 16 while "24ch" is off
    adv.pathBox->setIndex(1);
    FormSequencerAdvanced::selectedIndexChanged(&adv, adv.pathBox);
    adv.channelBox->setIndex(5);
    FormSequencerAdvanced::selectedIndexChanged(&adv, adv.channelBox);
    press(adv.cycleButton);
    press(adv.finishButton);
    press(adv.finishButton);
    EXPECT_EQ(s.outputNumber, 5);
    EXPECT_EQ(s.options & (Sequencer::ASYMMETRIC | Sequencer::CYCLE | Sequencer::FINISH),
              Sequencer::ASYMMETRIC | Sequencer::CYCLE);
    EXPECT_STREQ(s.label.data, "Gear");
    EXPECT_EQ(adv.cycleButton->picture, &Images::ConfirmSmall);
    // Reset: No keeps everything.
    answerWith({0, BUTTON_F1});
    adv.buttonClicked(BUTTON_F3, 1);
    EXPECT_EQ(s.forwardCount, 1);
    EXPECT_TRUE(s.seqSwitch.isAssigned());
  }
  Model loaded;
  roundTrip(loaded);
  EXPECT_EQ(loaded.sequencers[3].outputNumber, 5);
  EXPECT_EQ(loaded.sequencers[3].options & (Sequencer::ASYMMETRIC | Sequencer::CYCLE), Sequencer::ASYMMETRIC | Sequencer::CYCLE);
  EXPECT_EQ(loaded.sequencers[3].forwardTimes[0], 10);
  EXPECT_STREQ(loaded.sequencers[3].label.data, "Gear");
  {
    FormSequencerAdvanced adv(m, 3);
    answerWith({0, BUTTON_F5});
    adv.buttonClicked(BUTTON_F3, 1);
    EXPECT_FALSE(s.seqSwitch.isAssigned());
    EXPECT_EQ(s.forwardCount, 0);
    EXPECT_EQ(s.outputNumber, 0);
    EXPECT_EQ(s.options, 0);
    EXPECT_EQ(adv.pathBox->selected, 0);
  }
}

TEST_F(SequencerFormsTest, SwitchBoxIsRefreshedAfterTheAdvancedFormAndOnlyItWritesTheSwitch) {
  Sequencer& s = seq(0);
  s.seqSwitch = switchOn(8);
  s.insertPoint(10, 20);
  auto* form = new FormSequencer();
  ASSERT_TRUE(form->rows[1]->setFocus());
  // Enter on the "Advanced" row; in the advanced form F3 and Yes reset the sequencer; back in
  // the editor a value change must not bring the old switch back.
  drive(form, [&](unsigned tick) -> uint32_t {
    if (tick == 2) return BUTTON_ENTER;
    if (tick == 4) return BUTTON_F3;
    if (tick == 8) return BUTTON_F5;  // Yes
    if (tick == 12) return BUTTON_ESC;  // closes the advanced form
    if (tick == 16) {
      EXPECT_FALSE(form->switchBox->item.isAssigned());
      form->timeBox->setValue(7, false);
      form->valueBox->setValue(33, false);
      return 0;
    }
    if (tick == 18) return BUTTON_F5;
    return 0;
  });
  EXPECT_FALSE(s.seqSwitch.isAssigned());
  EXPECT_EQ(s.forwardCount, 0);
}

}  // namespace
