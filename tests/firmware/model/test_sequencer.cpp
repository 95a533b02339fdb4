// Sequencers over ticks (forward, return, cycle, finish), point editing, interpolation, the
// servo override, and the snap-roll settings of a flight mode.
#include <stdlib.h>

#include <vector>

#include "inputs_fixture.h"

namespace {

class SequencerTest : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    config.controls.setControlType(8, CONTROL_SWITCH_3POS);
    setRaw(8, -4000);
    seq().seqSwitch.setSwitchFunc(8, 9, 4000);  // "Sa" up
  }

  Sequencer& seq(int i = 0) { return model->sequencers[i]; }

  static void setSwitch(bool on) { setRaw(8, on ? 4000 : -4000); }

  // n ticks of the model's sequencers; the outputs after each tick.
  std::vector<int16_t> ticks(int n, int which = 0) {
    std::vector<int16_t> out;
    for (int i = 0; i < n; ++i) {
      config.controls.getValues(false);
      model->updateSequencer(20);
      out.push_back(seq(which).output);
    }
    return out;
  }
  int16_t after(int n) { return ticks(n).back(); }
};

TEST_F(SequencerTest, InsertDeleteAndNearest) {
  Sequencer& s = seq();
  EXPECT_EQ(s.getNearestTimeIndex(10), -1);
  s.insertPoint(20, 50);
  s.insertPoint(10, 100);
  s.insertPoint(30, -20);
  s.insertPoint(20, 77);     // time already present
  s.insertPoint(10000, 1);   // above 9999
  ASSERT_EQ(s.forwardCount, 3);
  EXPECT_EQ(s.forwardTimes[0], 10);
  EXPECT_EQ(s.forwardTimes[1], 20);
  EXPECT_EQ(s.forwardValues[1], 50);
  EXPECT_EQ(s.forwardTimes[2], 30);
  EXPECT_EQ(s.getNearestTimeIndex(14), 0);
  EXPECT_EQ(s.getNearestTimeIndex(15), 0);  // a tie goes to the first
  EXPECT_EQ(s.getNearestTimeIndex(16), 1);
  EXPECT_EQ(s.getNearestTimeIndex(9999), 2);
  s.deletePoint(3);
  s.deletePoint(-1);
  EXPECT_EQ(s.forwardCount, 3);
  s.deletePoint(0);
  ASSERT_EQ(s.forwardCount, 2);
  EXPECT_EQ(s.forwardTimes[0], 20);
  EXPECT_EQ(s.returnCount, 0);

  for (int t = 0; t < 16; ++t) s.insertPointBack(uint16_t(100 + t), int8_t(t));
  s.insertPointBack(1, 1);  // a 17th point
  EXPECT_EQ(s.returnCount, 16);
  EXPECT_EQ(s.returnTimes[0], 100);
  EXPECT_EQ(s.getNearestTimeIndexBack(0), 0);
  s.deletePointBack(15);
  EXPECT_EQ(s.returnCount, 15);
  s.insertPointBack(1, 1);
  EXPECT_EQ(s.returnTimes[0], 1);
}

TEST_F(SequencerTest, Interpolation) {
  Sequencer& s = seq();
  EXPECT_EQ(s.interpolatePoints(), 0);  // no points
  s.insertPoint(10, 100);
  s.insertPoint(30, -100);
  s.insertPoint(30, 0);
  const struct {
    int32_t time;
    int16_t expected;
  } cases[] = {{0, 0}, {500, 2000}, {999, 3996}, {1000, 4000}, {2000, 0}, {2999, -3996}, {3000, -4000}, {9000, -4000}};
  s.options = Sequencer::FORWARD;
  for (const auto& c : cases) {
    s.time = c.time;
    EXPECT_EQ(s.interpolatePoints(), c.expected) << c.time;
  }
  // Two points at the same time: the later value from that time on.
  Sequencer& q = seq(1);
  q.insertPoint(0, 50);
  q.insertPoint(5, -50);
  q.time = 0;
  EXPECT_EQ(q.interpolatePoints(), 2000);
  // The asymmetric return course while running back.
  q.options = Sequencer::ASYMMETRIC;
  q.insertPointBack(10, -100);
  q.time = 250;
  EXPECT_EQ(q.interpolatePoints(), -1000);
  q.options |= Sequencer::FORWARD;
  EXPECT_EQ(q.interpolatePoints(), 0);  // forward: 2000 + 250 x -100 x 40 / 500
}

TEST_F(SequencerTest, SingleRampHoldsWhileOn) {
  seq().insertPoint(10, 100);
  EXPECT_EQ(after(5), 0);  // switch off: nothing runs
  setSwitch(true);
  EXPECT_EQ(after(1), 80);
  EXPECT_EQ(after(24), 2000);  // 0.5 s
  EXPECT_EQ(after(25), 4000);  // 1 s
  const std::vector<int16_t> held = ticks(20);
  for (int16_t v : held) EXPECT_EQ(v, 4000);
  EXPECT_EQ(seq().time, 1000);
}

TEST_F(SequencerTest, SymmetricRunsBackTheSameWay) {
  seq().insertPoint(10, 100);
  setSwitch(true);
  after(25);
  EXPECT_EQ(seq().time, 500);
  setSwitch(false);
  EXPECT_EQ(after(1), 1920);
  EXPECT_EQ(seq().time, 480);
  EXPECT_EQ(after(23), 80);
  EXPECT_EQ(after(1), 0);
  EXPECT_EQ(seq().time, 0);
  EXPECT_EQ(after(10), 0);
}

TEST_F(SequencerTest, AsymmetricReturnStartsAtZero) {
  Sequencer& s = seq();
  s.options = Sequencer::ASYMMETRIC;
  s.insertPoint(10, 100);
  s.insertPointBack(5, 50);
  s.insertPointBack(10, -100);
  setSwitch(true);
  after(25);
  EXPECT_EQ(s.output, 2000);
  setSwitch(false);
  EXPECT_EQ(after(1), 80);  // the return course from its start (0, 0)
  EXPECT_EQ(s.time, 20);
  EXPECT_EQ(after(24), 2000);
  EXPECT_EQ(after(25), -4000);
  EXPECT_EQ(after(10), -4000);  // holds at the end
  // Switched on again: the forward course from its start.
  setSwitch(true);
  EXPECT_EQ(after(1), 80);
}

TEST_F(SequencerTest, CycleOscillatesWhileOn) {
  Sequencer& s = seq();
  s.options = Sequencer::CYCLE;
  s.insertPoint(2, 100);  // 200 ms ramp: 400 per tick
  setSwitch(true);
  const std::vector<int16_t> out = ticks(44);
  std::vector<int16_t> expected;
  for (int round = 0; round < 2; ++round) {
    for (int v = 400; v <= 4000; v += 400) expected.push_back(int16_t(v));
    expected.push_back(4000);  // the tick at the end turns the direction
    for (int v = 3600; v >= 0; v -= 400) expected.push_back(int16_t(v));
  }
  expected.push_back(400);
  expected.push_back(800);
  EXPECT_EQ(out, expected);
  setSwitch(false);
  EXPECT_EQ(ticks(20).back(), 0);
}

TEST_F(SequencerTest, AsymmetricCycleAlternatesTheCourses) {
  Sequencer& s = seq();
  s.options = Sequencer::ASYMMETRIC | Sequencer::CYCLE;
  s.insertPoint(2, 100);
  s.insertPointBack(2, -100);
  setSwitch(true);
  std::vector<int16_t> expected;
  for (int v = 400; v <= 4000; v += 400) expected.push_back(int16_t(v));
  expected.push_back(4000);
  for (int v = -400; v >= -4000; v -= 400) expected.push_back(int16_t(v));  // the return course
  expected.push_back(-4000);
  expected.push_back(400);  // the forward course from its start again
  EXPECT_EQ(ticks(23), expected);
}

TEST_F(SequencerTest, FinishCompletesTheRunBeforeTurning) {
  Sequencer& s = seq();
  s.options = Sequencer::FINISH;
  s.insertPoint(10, 100);
  setSwitch(true);
  // The run back (at its end already) completes first; then the forward run starts.
  EXPECT_EQ(after(1), 0);
  EXPECT_EQ(after(9), 720);
  setSwitch(false);
  EXPECT_EQ(after(1), 800);  // keeps running forward
  EXPECT_EQ(after(40), 4000);
  EXPECT_EQ(after(1), 4000);  // at the end the direction follows the switch
  EXPECT_EQ(after(1), 3920);
  EXPECT_EQ(after(48), 80);
  EXPECT_EQ(after(1), 0);
  // A short off while running forward does not turn it.
  setSwitch(true);
  EXPECT_EQ(after(30), 2320);  // one tick to turn, then 29 forward
  setSwitch(false);
  EXPECT_EQ(after(5), 2720);
  setSwitch(true);
  EXPECT_EQ(after(5), 3120);
}

TEST_F(SequencerTest, UnassignedSwitchClearsTheOutput) {
  Sequencer& s = seq();
  s.insertPoint(10, 100);
  setSwitch(true);
  after(10);
  s.seqSwitch.reset();
  EXPECT_EQ(after(1), 0);
  EXPECT_EQ(s.time, 0);
}

TEST_F(SequencerTest, OverrideReplacesTheThirdOutput) {
  seq(0).outputNumber = 5;
  seq(4).outputNumber = 3;
  seq(4).output = 1234;
  seq(7).outputNumber = 3;
  seq(7).output = -99;
  int16_t v = 777;
  model->replaceServoOutput(2, &v);
  EXPECT_EQ(v, 1234);  // the first sequencer for output number 2
  v = 777;
  model->replaceServoOutput(0, &v);
  EXPECT_EQ(v, 777);
  model->replaceServoOutput(2, nullptr);
}

TEST_F(SequencerTest, SnapRollDefaults) {
  const SnapRoll r;
  EXPECT_EQ(r.mode, 0);
  const int8_t ail[4] = {100, 100, -100, -100}, ele[4] = {-100, 100, -100, 100}, rud[4] = {100, -100, -100, 100};
  for (int k = 0; k < 4; ++k) {
    EXPECT_EQ(r.aileron[k], ail[k]);
    EXPECT_EQ(r.elevator[k], ele[k]);
    EXPECT_EQ(r.rudder[k], rud[k]);
    EXPECT_EQ(r.delayPos[k], 0);
    EXPECT_EQ(r.delayNeg[k], 0);
    EXPECT_EQ(r.switches[k], SwitchItem());
    EXPECT_FALSE(r.switches[k].isAssigned());
  }
  EXPECT_EQ(r.masterSwitch, SwitchItem(false, true));
  EXPECT_NE(r.masterSwitch.flags & SwitchItem::FULL_RANGE, 0);
}

}  // namespace
