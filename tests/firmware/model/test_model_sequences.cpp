// Random sequences of function, flight-mode, mix and timer edits: after every step each used
// mode still holds spec i for function i and value set i for mix i, with their own contents.
#include <random>
#include <set>
#include <sstream>

#include "modeltest.h"

namespace {

// The function and mix steps draw from these fifteen codes, so repeats are common: adding a
// function already present and deleting an absent one both come up. Each code has to fit in
// int8_t, because tagSpecs narrows it into curveY[8] and expectConsistent compares that with the
// full int16_t.
constexpr int16_t kCodes[] = {FUNC_AILERON, FUNC_ELEVATOR, FUNC_RUDDER, FUNC_THROTTLE,
                              FUNC_AIRBRAKE, FUNC_FLAP,    FUNC_GYRO,   FUNC_GOVERNOR,
                              14,           15,            16,          29,
                              FUNC_GYRO2,   FUNC_GYRO3,    40};

// Marks stored in fields the edits under test never write: a spec carries its function's
// code, a mix value set its connection's source and destination.
void tagSpecs(Model& model, int16_t code) {
  for (int m = 0; m < model.flightModeCount; ++m) {
    Vector<FunctionSpec>& specs = model.flightModes[m].specs;
    // The new spec is found by functionId, not by position, since the function list is kept in key
    // order and an insertion can land anywhere in it.
    for (int i = 0; i < specs.count; ++i)
      if (specs.data[i].functionId == code) specs.data[i].curveY[8] = int8_t(code);
  }
}

// For source 14 and destination 40 the set holds intensity 14 and delayPos 40. The same pair goes
// to addMix, so expectConsistent can later match each value set with its mix.
FunctionMix mixTag(int16_t source, int16_t destination) {
  FunctionMix v;
  v.intensity = int8_t(source);
  v.delayPos = uint8_t(destination);
  return v;
}

// A failed ASSERT leaves only this function, not the test, so the caller has to look at
// HasFailure() afterwards.
void expectConsistent(Model& model) {
  std::set<int> modeIds;
  std::set<int> timerIds;
  for (int t = 0; t < model.timers.count; ++t) timerIds.insert(model.timers.data[t].id);
  // Strictly less: two functions with equal keys fail as well as two in the wrong order. Lists of
  // none or one pass without a comparison.
  for (int i = 0; i + 1 < model.functions.count; ++i)
    ASSERT_LT(functionKey(model.functions.data[i].code), functionKey(model.functions.data[i + 1].code));
  for (int m = 0; m < model.flightModeCount; ++m) {
    SCOPED_TRACE("mode " + std::to_string(m));
    const FlightMode& mode = model.flightModes[m];
    ASSERT_TRUE(modeIds.insert(mode.id).second) << "duplicate mode id " << mode.id;
    // The counts must agree before the loop, which uses the spec index to read the function list.
    ASSERT_EQ(mode.specs.count, model.functions.count);
    for (int i = 0; i < mode.specs.count; ++i) {
      const int16_t code = model.functions.data[i].code;
      ASSERT_EQ(mode.specs.data[i].functionId, code) << "spec " << i;
      // Catches a spec whose id was put right while its contents stayed behind at another index.
      ASSERT_EQ(mode.specs.data[i].curveY[8], code) << "spec " << i << " holds another's values";
    }
    ASSERT_EQ(mode.mixValues.count, model.mixes.count);
    for (int i = 0; i < mode.mixValues.count; ++i) {
      ASSERT_EQ(mode.mixValues.data[i].intensity, model.mixes.data[i].source) << "mix " << i;
      ASSERT_EQ(mode.mixValues.data[i].delayPos, model.mixes.data[i].destination) << "mix " << i;
    }
    for (int i = 0; i < mode.displayedItems.count; ++i) {
      const TimerTelemList& item = mode.displayedItems.data[i];
      // Items name a timer by id, so deleting a timer must also remove or change the items that
      // showed it.
      if (item.kind() == DISPLAYED_TIMER) { EXPECT_TRUE(timerIds.count(item.id)) << "item " << i; }
    }
  }
}

// Holds a reference, so the model must outlive the sequence. With the same standard library, a
// seed replays the same edits.
class Sequence {
public:
  Sequence(Model& model, unsigned seed) : m_(model), rng_(seed) {}

  // One random edit; its description goes to the log.
  void step() {
    // Draws 0 to 12; two of the thirteen values add a function and one deletes, so the lists tend
    // to fill.
    const int op = pick(13);
    const int fmCount = m_.flightModeCount;
    switch (op) {
      case 0:
      case 1: {
        const int16_t code = kCodes[pick(int(std::size(kCodes)))];
        const bool had = m_.hasFunction(code);
        const int before = m_.functions.count;
        const int r = m_.addFunction(ModelFunction(code));
        log_ << "addFunction " << code << " -> " << r << "\n";
        if (r == 0) {
          EXPECT_FALSE(had);
          EXPECT_EQ(m_.functions.count, before + 1);
          // Without the tag the next expectConsistent would reject the new specs.
          tagSpecs(m_, code);
        } else {
          EXPECT_EQ(m_.functions.count, before);
        }
        break;
      }
      case 2: {
        const int16_t code = kCodes[pick(int(std::size(kCodes)))];
        m_.deleteFunction(code);
        log_ << "deleteFunction " << code << "\n";
        EXPECT_FALSE(m_.hasFunction(code));
        break;
      }
      case 3: {
        // Nothing here tags the added mode, so the check after the step passes only if the model
        // itself gives it specs and mix values with the existing contents.
        FlightMode mode;
        const int r = m_.addFlightMode(mode);
        log_ << "addFlightMode -> " << r << "\n";
        EXPECT_EQ(r, fmCount >= Model::kFlightModes ? 4 : 0);
        break;
      }
      case 4: {
        // Ranges from -1 to fmCount: with three modes, 0 to 2 are valid while -1 and 3 must be
        // refused.
        const int index = pick(fmCount + 1) - (pick(4) == 0 ? 1 : 0);
        const int r = m_.copyFlightMode(index);
        log_ << "copyFlightMode " << index << " -> " << r << "\n";
        const bool valid = index >= 0 && index < fmCount && fmCount < Model::kFlightModes;
        EXPECT_EQ(r, valid ? 0 : 4);
        break;
      }
      case 5: {
        if (fmCount <= 1) break;  // keep mode 0 so that later adds are possible
        const int index = pick(fmCount);
        m_.deleteFlightMode(index);
        log_ << "deleteFlightMode " << index << "\n";
        EXPECT_EQ(m_.flightModeCount, fmCount - 1);
        break;
      }
      case 6: {
        // Either index may be one past the last mode and both may be equal; there is no result to
        // test, so only the consistency check judges the outcome.
        const int a = pick(fmCount + 1), b = pick(fmCount + 1);
        m_.swapFlightModes(a, b);
        log_ << "swapFlightModes " << a << " " << b << "\n";
        break;
      }
      case 7:
        m_.resetFlightModes();
        log_ << "resetFlightModes\n";
        break;
      case 8: {
        const int r = m_.addFlightModeAutorot();
        log_ << "addFlightModeAutorot -> " << r << "\n";
        const bool valid = fmCount < Model::kFlightModes && m_.hasFunction(FUNC_THROTTLE);
        EXPECT_EQ(r, valid ? 0 : 4);
        break;
      }
      case 9: {
        const int16_t source = kCodes[pick(int(std::size(kCodes)))];
        const int16_t destination = kCodes[pick(int(std::size(kCodes)))];
        const int count = m_.mixes.count;
        const int r = m_.addMix(mixTag(source, destination), source, destination, pick(2) != 0);
        log_ << "addMix " << source << " " << destination << " -> " << r << "\n";
        EXPECT_EQ(m_.mixes.count, r == 0 ? count + 1 : count);
        // A mix needs room in two places, the mix list and each mode's value list; mode 0 stands
        // for the modes here.
        if (count < m_.mixes.capacity && count < m_.flightModes[0].mixValues.capacity) EXPECT_EQ(r, 0);
        else EXPECT_EQ(r, 1);
        break;
      }
      case 10: {
        const int index = pick(m_.mixes.count + 1);
        const int count = m_.mixes.count;
        const int r = m_.copyMix(index);
        log_ << "copyMix " << index << " -> " << r << "\n";
        // The full list is tested before the index: with three mixes and room left, index 3 gives
        // 4, but once the list is full the same kind of index gives 1.
        if (count >= m_.mixes.capacity) EXPECT_EQ(r, 1);
        else if (index >= count) EXPECT_EQ(r, 4);
        else EXPECT_EQ(r, count < m_.flightModes[0].mixValues.capacity ? 0 : 1);
        EXPECT_EQ(m_.mixes.count, r == 0 ? count + 1 : count);
        break;
      }
      case 11: {
        // Ranges from -1 to the last mix, and is always -1 when there are none.
        const int index = pick(m_.mixes.count + 1) - 1;
        m_.deleteMix(index);
        log_ << "deleteMix " << index << "\n";
        break;
      }
      case 12: {
        // With no timers this always adds. The result is only logged, so a refused addTimer is no
        // failure.
        if (pick(2) == 0 || m_.timers.count == 0) {
          const int r = m_.addTimer(Timer());
          log_ << "addTimer -> " << r << "\n";
        } else {
          const int index = pick(m_.timers.count);
          m_.startEditing();
          const int r = m_.deleteTimer(index);
          m_.finishEditing(false);
          log_ << "deleteTimer " << index << " -> " << r << "\n";
          EXPECT_EQ(r, 0);
        }
        break;
      }
    }
  }

  std::string log() const { return log_.str(); }

private:
  // The guard is needed because uniform_int_distribution requires its lower bound not to exceed
  // the upper one, which n = 0 would break.
  int pick(int n) { return n <= 0 ? 0 : std::uniform_int_distribution<int>(0, n - 1)(rng_); }

  Model& m_;
  std::mt19937 rng_;
  std::ostringstream log_;
};

}  // namespace

TEST_F(ModelTest, RandomEditsKeepEveryPerModeListInStep) {
  for (unsigned seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    m = std::make_unique<Model>();
    Sequence seq(*m, seed);
    for (int step = 0; step < 200; ++step) {
      seq.step();
      expectConsistent(*m);
      // Stopping at the first failure makes the last logged edit the one that broke the model.
      if (HasFailure()) {
        ADD_FAILURE() << "after:\n" << seq.log();
        return;
      }
    }
  }
}
