// Functions and flight modes: every per-mode spec list follows the function list.
#include "modeltest.h"

// Checks that the function list of a Model and the spec lists of its flight modes keep the same
// length and order while functions and modes are added, deleted, cleared, copied and swapped. The
// index of a function is also the index of its spec in a flight mode, so a change on one side
// alone would hand settings to the wrong function. Adding and copying return 0 on success and a
// nonzero code on refusal, and several tests check that a refused call leaves the model unchanged.
// expectInStep is the common check after such changes.
TEST_F(ModelTest, FreeUserFunctionIsTheLowestUnused) {
  EXPECT_EQ(m->findFreeUserFunction(), 14);
  ASSERT_EQ(m->addFunction(function(14)), 0);
  ASSERT_EQ(m->addFunction(function(16)), 0);
  EXPECT_EQ(m->findFreeUserFunction(), 15);
  for (int code = 15; code <= 29; ++code)
    if (code != 16) { ASSERT_EQ(m->addFunction(function(int16_t(code))), 0); }
  EXPECT_EQ(m->findFreeUserFunction(), -1);
}

TEST_F(ModelTest, UserFunctionsFollowStandardOnesInEveryMode) {
  addModes(*m, 3);
  // The two rounds add the governor and user function 16 in opposite order and must end with the
  // same list, so the place of a function does not depend on when it was added.
  for (int order = 0; order < 2; ++order) {
    m->clearFunctions();
    const int16_t first = order ? FUNC_GOVERNOR : 16, second = order ? 16 : FUNC_GOVERNOR;
    ASSERT_EQ(m->addFunction(function(first)), 0);
    ASSERT_EQ(m->addFunction(function(second)), 0);
    ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
    // The aileron is added last yet comes first, and 16 stays behind the standard functions.
    EXPECT_EQ(codes(*m), (std::vector<int>{FUNC_AILERON, FUNC_GOVERNOR, 16}));
    expectInStep(*m);
  }
  EXPECT_EQ(m->getFunctionIndexById(16), 2);
  EXPECT_EQ(m->getFunctionIndexById(FUNC_THROTTLE), -1);
  // Starts at a value no search here returns, so the -1 below proves that a failed search writes
  // the index too.
  int index = 7;
  EXPECT_EQ(m->getFunctionById(FUNC_THROTTLE, &index), nullptr);
  EXPECT_EQ(index, -1);
  ASSERT_NE(m->getFunctionById(FUNC_GOVERNOR, &index), nullptr);
  EXPECT_EQ(index, 1);
  // Three functions occupy 0 to 2. An index just outside either end gives null.
  EXPECT_EQ(m->getFunction(3), nullptr);
  EXPECT_EQ(m->getFunction(-1), nullptr);
}

TEST_F(ModelTest, PerModeSpecsFollowTheirFunctionThroughAddAndDelete) {
  addModes(*m, 2);
  ASSERT_EQ(m->addFunction(function(FUNC_RUDDER)), 0);
  ASSERT_EQ(m->addFunction(function(FUNC_ELEVATOR)), 0);
  // Mark each spec with its function code so that a mix-up shows.
  for (int mode = 0; mode < 2; ++mode)
    for (int i = 0; i < 2; ++i) {
      FunctionSpec* s = m->flightModes[mode].getSpec(i);
      // The mark combines function and mode: functionId 3 in mode 1 would give 31. It has to fit
      // in int8_t, which limits this scheme to codes up to 12.
      s->rate[0][0] = int8_t(s->functionId * 10 + mode);
    }
  // The aileron goes in at the front and pushes the marked specs from 0 and 1 to 1 and 2. The
  // marks must move along in both modes.
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  ASSERT_EQ(m->addFunction(function(14)), 0);
  expectInStep(*m);
  for (int mode = 0; mode < 2; ++mode) {
    EXPECT_EQ(m->flightModes[mode].getSpec(1)->rate[0][0], FUNC_ELEVATOR * 10 + mode);
    EXPECT_EQ(m->flightModes[mode].getSpec(2)->rate[0][0], FUNC_RUDDER * 10 + mode);
    EXPECT_EQ(m->flightModes[mode].getSpec(0)->rate[0][0], 100);  // new aileron spec
  }
  m->deleteFunction(FUNC_ELEVATOR);
  EXPECT_EQ(codes(*m), (std::vector<int>{FUNC_AILERON, FUNC_RUDDER, 14}));
  expectInStep(*m);
  // The rudder spec has closed the gap left by the elevator and still carries its own mark.
  EXPECT_EQ(m->flightModes[1].getSpec(1)->rate[0][0], FUNC_RUDDER * 10 + 1);
  EXPECT_EQ(m->flightModes[1].getSpec(3), nullptr);
  m->deleteFunction(FUNC_THROTTLE);  // absent: nothing changes
  EXPECT_EQ(m->functions.count, 3);
}

TEST_F(ModelTest, CodesAbove43AreNeitherFoundNorDeleted) {
  ModelFunction odd(44);
  // Appended straight to the list, past addFunction and its checks.
  m->functions.append(odd);
  // The entry is there, yet code 44 counts as absent for both the search and the deletion, so the
  // count stays at 1.
  EXPECT_FALSE(m->hasFunction(44));
  m->deleteFunction(44);
  EXPECT_EQ(m->functions.count, 1);
  EXPECT_FALSE(m->hasFunction(FUNC_AILERON));
}

TEST_F(ModelTest, GyroAndGovernorGetThreePointCurves) {
  ASSERT_EQ(m->addFunction(function(FUNC_GYRO)), 0);
  ASSERT_EQ(m->addFunction(function(FUNC_GOVERNOR)), 0);
  ASSERT_EQ(m->addFunction(function(FUNC_THROTTLE)), 0);
  // The specs are fetched after the last add, because the throttle goes in at index 0 and moves
  // the gyro and governor specs up by one.
  const FunctionSpec& thr = *m->flightModes[0].getSpec(0);
  const FunctionSpec& gyro = *m->flightModes[0].getSpec(1);
  const FunctionSpec& gov = *m->flightModes[0].getSpec(2);
  EXPECT_EQ(gyro.curveType, 12);
  EXPECT_EQ(gov.curveType, 12);
  // Both curves have points at -100, 0 and 100. The gyro's output covers half the range, -50 to
  // 50, the governor's the full one.
  const int8_t x[3] = {-100, 0, 100}, gy[3] = {-50, 0, 50}, gv[3] = {-100, 0, 100};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(gyro.curveX[i], x[i]);
    EXPECT_EQ(gyro.curveY[i], gy[i]);
    EXPECT_EQ(gov.curveX[i], x[i]);
    EXPECT_EQ(gov.curveY[i], gv[i]);
  }
  EXPECT_EQ(gyro.curveX[3], 0);
  EXPECT_EQ(thr.curveType, 0);
  EXPECT_EQ(thr.options, FunctionSpec::SYM);  // no flight-mode delay for the throttle
  EXPECT_EQ(gyro.options, FunctionSpec::SYM | FunctionSpec::FM_DELAY);
  EXPECT_EQ(gyro.rate[2][1], 100);
}

TEST_F(ModelTest, AddFunctionRefusesAModeOutOfStep) {
  addModes(*m, 2);
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  removeAt(m->flightModes[1].specs, 0);  // one spec too few
  EXPECT_EQ(m->addFunction(function(FUNC_ELEVATOR)), 1);
  // Mode 0 still had a fitting list, but it must not have gained a spec either. The lengths of the
  // modes have to be compared before the first insertion, or a refusal would leave the model half
  // changed.
  EXPECT_EQ(codes(*m), (std::vector<int>{FUNC_AILERON}));
  EXPECT_EQ(m->flightModes[0].specs.count, 1);
  EXPECT_EQ(m->flightModes[1].specs.count, 0);
}

TEST_F(ModelTest, AddFunctionRefusesAFullListAndADuplicate) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  // A duplicate is refused with 4, a full list or a mode out of step with 1.
  EXPECT_EQ(m->addFunction(function(FUNC_AILERON)), 4);
  EXPECT_EQ(m->functions.count, 1);
  // Starts at 2 so that the fill does not meet the aileron again.
  for (int code = 2; m->functions.count < Model::kMaxFunctions; ++code)
    ASSERT_EQ(m->addFunction(function(int16_t(code))), 0) << code;
  EXPECT_EQ(m->addFunction(function(FUNC_MAX_CODE)), 1);
  EXPECT_EQ(m->functions.count, Model::kMaxFunctions);
  expectInStep(*m);
}

TEST_F(ModelTest, TrainerChannelsAreNumberedAsFunctionsAreAdded) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  EXPECT_EQ(m->functions.data[0].trainerChannel, 1);
  int8_t outs[4];
  // The outputs carry on after the functions: with the aileron on channel 1, output 0 gets 2 and
  // output 3 gets 5.
  for (int i = 0; i < 4; ++i) outs[i] = m->trainerOutputs[i].channel;
  EXPECT_EQ(outs[0], 2);
  EXPECT_EQ(outs[1], 3);
  EXPECT_EQ(outs[3], 5);
  ASSERT_EQ(m->addFunction(function(FUNC_ELEVATOR)), 0);
  EXPECT_EQ(m->getFunctionById(FUNC_ELEVATOR)->trainerChannel, 2);

  // The last channel: later outputs get 0.
  ModelFunction high(FUNC_RUDDER);
  // The function takes the channel after this one, kTrainerChannels - 2. That leaves two channels
  // for the outputs, so the third output goes without.
  high.trainerChannel = Model::kTrainerChannels - 3;
  ASSERT_EQ(m->addFunction(high), 0);
  EXPECT_EQ(m->getFunctionById(FUNC_RUDDER)->trainerChannel, Model::kTrainerChannels - 2);
  EXPECT_EQ(m->trainerOutputs[0].channel, Model::kTrainerChannels - 1);
  EXPECT_EQ(m->trainerOutputs[1].channel, Model::kTrainerChannels);
  EXPECT_EQ(m->trainerOutputs[2].channel, 0);

  // Past the last channel: the new function gets none.
  ModelFunction beyond(FUNC_THROTTLE);
  // There is no channel after the last, so the function ends with 0, and the numbering of the
  // outputs starts again at 1.
  beyond.trainerChannel = Model::kTrainerChannels;
  ASSERT_EQ(m->addFunction(beyond), 0);
  EXPECT_EQ(m->getFunctionById(FUNC_THROTTLE)->trainerChannel, 0);
  EXPECT_EQ(m->trainerOutputs[0].channel, 1);
}

TEST_F(ModelTest, ServoCountByGeometry) {
  struct Case { int16_t code; int32_t type, wing, tail; int expect; };
  // For MODEL_AERO the wing type sets the aileron count: type 0 gives 1, 3 gives 2, 6 gives 4 and
  // 7 gives 0. MODEL_COPTER ignores it, so type 6 gives 1 there. Rudder and flap depend on tail
  // and wing in the same way, and codes 20 and 42 get one servo, 43 and 0 none.
  const Case cases[] = {
      {FUNC_AILERON, MODEL_AERO, 0, 0, 1},  {FUNC_AILERON, MODEL_AERO, 3, 0, 2},
      {FUNC_AILERON, MODEL_AERO, 6, 0, 4},  {FUNC_AILERON, MODEL_AERO, 7, 0, 0},
      {FUNC_AILERON, MODEL_COPTER, 6, 0, 1}, {FUNC_ELEVATOR, MODEL_AERO, 4, 4, 4},
      {FUNC_ELEVATOR, MODEL_COPTER, 4, 1, 1}, {FUNC_ELEVATOR, MODEL_AERO, 0, 2, 2},
      {FUNC_ELEVATOR, MODEL_AERO, 0, 5, 0}, {FUNC_RUDDER, MODEL_AERO, 0, 1, 2},
      {FUNC_RUDDER, MODEL_AERO, 0, 4, 1},   {FUNC_RUDDER, MODEL_AERO, 0, 5, 0},
      {FUNC_FLAP, MODEL_AERO, 2, 0, 1},     {FUNC_FLAP, MODEL_AERO, 5, 0, 4},
      {FUNC_FLAP, MODEL_AERO, 1, 0, 0},     {20, MODEL_AERO, 0, 0, 1},
      {42, MODEL_AERO, 0, 0, 1},            {43, MODEL_AERO, 0, 0, 0},
      {0, MODEL_AERO, 0, 0, 0},
  };
  for (const Case& c : cases) {
    m->modelType = c.type;
    m->wingType = c.wing;
    m->tailType = c.tail;
    EXPECT_EQ(m->getServoCount(c.code), c.expect) << c.code << " " << c.type << " " << c.wing << " " << c.tail;
  }
  // Throttle, airbrake and gear take their counts from these fields and not from wing or tail.
  m->motorCount = 3;
  m->airbrakeServos = 2;
  m->gearServos = 5;
  EXPECT_EQ(m->getServoCount(FUNC_THROTTLE), 3);
  EXPECT_EQ(m->getServoCount(FUNC_AIRBRAKE), 2);
  EXPECT_EQ(m->getServoCount(FUNC_GEAR), 5);
  EXPECT_EQ(m->getServoCount(FUNC_GOVERNOR), 0);
  // The governor counts a servo only with this bit set.
  m->optionBits1 |= 0x01;
  EXPECT_EQ(m->getServoCount(FUNC_GOVERNOR), 1);
}

TEST_F(ModelTest, ClearFunctionsEmptiesSpecsAndResetsServos) {
  addModes(*m, 2);
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  m->servos.data[3].servoCode = 257;
  m->clearFunctions();
  EXPECT_EQ(m->functions.count, 0);
  // Mode 1 is checked because clearing just the first mode would leave the others out of step.
  EXPECT_EQ(m->flightModes[1].specs.count, 0);
  EXPECT_FALSE(m->flightModes[1].specs.flags & VF_SORTED);
  // -1 is also the servoCode of a fresh model, so the old assignment 257 is gone.
  EXPECT_EQ(m->servos.data[3].servoCode, -1);
}

TEST_F(ModelTest, StickTrimPrefersOtherFunctionsOverTheThrottle) {
  ASSERT_EQ(m->addFunction(function(FUNC_THROTTLE, 1)), 0);
  // Trim 0 belongs to control 1, which drives the throttle here. Alone it is found; once the
  // aileron uses the same control, the aileron is preferred.
  EXPECT_EQ(m->getFunctionIndexByTrimIndex(0), 0);
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON, 1)), 0);
  EXPECT_EQ(m->getFunctionIndexByTrimIndex(0), m->getFunctionIndexById(FUNC_AILERON));
  EXPECT_EQ(m->getFunctionIndexByTrimIndex(1), -1);
  // Stick trims are 0 to 3, so 4 and -1 find nothing.
  EXPECT_EQ(m->getFunctionIndexByTrimIndex(4), -1);
  EXPECT_EQ(m->getFunctionIndexByTrimIndex(-1), -1);
}

// ---- Flight modes ----

TEST_F(ModelTest, NewModeGetsTheNextIdAndModeZerosLists) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  ASSERT_EQ(m->addMix(FunctionMix(), FUNC_AILERON, FUNC_RUDDER, false), 0);
  ASSERT_EQ(m->addDisplayedItem(0, DISPLAYED_SENSOR, 12), 0);
  m->flightModes[0].specs.data[0].rate[1][0] = 70;
  addModes(*m, 3);
  // The ids are put out of order so that the highest, 3, is not in the last mode. The new id must
  // be the highest plus one, 4, and not the last plus one, 2.
  m->flightModes[1].id = 3;
  m->flightModes[2].id = 1;
  FlightMode mode;
  mode.name.assign("Thermal");
  ASSERT_EQ(m->addFlightMode(mode), 0);
  // The caller's object receives the new id as well, not just the stored copy.
  EXPECT_EQ(mode.id, 4);
  FlightMode& added = m->flightModes[3];
  EXPECT_EQ(added.id, 4);
  EXPECT_STREQ(added.name.data, "Thermal");
  // The mode was passed with empty lists, so its specs are taken from mode 0, including the 70 set
  // there.
  EXPECT_EQ(added.specs.data[0].rate[1][0], 70);
  EXPECT_EQ(added.displayedItems.count, 1);
  expectInStep(*m);
}

TEST_F(ModelTest, AddFlightModeRefusesAModeWhoseListsDoNotFit) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  ASSERT_EQ(m->addFunction(function(FUNC_ELEVATOR)), 0);
  FlightMode mode;
  // Empty lists are filled from mode 0, but a list that already holds something must match the
  // function count.
  mode.specs.append(FunctionSpec(FUNC_AILERON));  // one spec for two functions
  EXPECT_EQ(m->addFlightMode(mode), 1);
  EXPECT_EQ(m->flightModeCount, 1);
}

TEST_F(ModelTest, TenModesRefuseAddCopyAndAutorotation) {
  ASSERT_EQ(m->addFunction(function(FUNC_THROTTLE)), 0);
  addModes(*m, 10);
  FlightMode mode;
  EXPECT_EQ(m->addFlightMode(mode), 4);
  EXPECT_EQ(m->copyFlightMode(0), 4);
  EXPECT_EQ(m->addFlightModeAutorot(), 4);
  EXPECT_EQ(m->flightModeCount, 10);
  // The lower end refuses too: a model without a mode gives the same code as one with ten.
  m->flightModeCount = 0;
  EXPECT_EQ(m->addFlightMode(mode), 4);
}

TEST_F(ModelTest, CopyKeepsTheNameAndTakesANewId) {
  addModes(*m, 2);
  m->flightModes[1].name.assign("Speed");
  m->flightModes[1].id = 6;
  EXPECT_EQ(m->copyFlightMode(1), 0);
  EXPECT_EQ(m->flightModeCount, 3);
  EXPECT_STREQ(m->flightModes[2].name.data, "Speed");
  // The highest id was 6, so the copy gets 7 although it copies everything else from mode 1 that
  // is checked here.
  EXPECT_EQ(m->flightModes[2].id, 7);
  // The count is 3 by now, which makes 3 the first unused index.
  EXPECT_EQ(m->copyFlightMode(3), 4);
  EXPECT_EQ(m->copyFlightMode(-1), 4);
}

TEST_F(ModelTest, DeletingAModeMovesTheActiveModeAndFreesTimers) {
  // Columns are the active mode, the deleted one and the active mode afterwards. Deleting the
  // active mode or one below it makes mode 0 active, as in 2, 1, 0; deleting one above leaves the
  // active index alone.
  struct { int current, deleted, expect; } cases[] = {{2, 2, 0}, {2, 1, 0}, {1, 2, 1}};
  for (auto c : cases) {
    m = std::make_unique<Model>();
    addModes(*m, 3);
    m->currentFlightMode = c.current;
    m->deleteFlightMode(c.deleted);
    EXPECT_EQ(m->flightModeCount, 2);
    EXPECT_EQ(m->currentFlightMode, c.expect) << c.current << " " << c.deleted;
  }
  Timer bound;
  // allModes holds the id of a mode, not its index. Deleting that mode must put it back to 0, or
  // the timer would stay tied to an id that is gone.
  bound.allModes = int8_t(m->flightModes[1].id);
  ASSERT_EQ(m->addTimer(bound), 0);
  const int16_t survivorId = m->flightModes[0].id;
  m->deleteFlightMode(1);
  EXPECT_EQ(m->timers.data[0].allModes, 0);
  m->deleteFlightMode(0);
  EXPECT_EQ(m->flightModeCount, 0);
  // The count must stop at 0 and not go negative.
  m->deleteFlightMode(0);  // nothing left
  EXPECT_EQ(m->flightModeCount, 0);
  (void)survivorId;
}

TEST_F(ModelTest, ResetMakesEveryModeLikeModeZero) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  addModes(*m, 3);
  m->flightModes[0].specs.data[0].expos[0][0] = 30;
  m->flightModes[0].trims[1].value = 5;
  m->flightModes[2].name.assign("Landing");
  // Differs from mode 0 on purpose, so that finding 30 afterwards proves the copy.
  m->flightModes[2].specs.data[0].expos[0][0] = -10;
  // The shared bits are zeroed here so that the values expected below can only come from the
  // reset.
  m->optionBits1 = 0;
  m->globalBits = 0;
  m->receiverStatus = 0;
  m->globalTrims[3] = 0;
  m->functions.data[0].flags = 0;
  m->resetFlightModes();
  // A mode keeps its name and id through the reset, while its specs and trims are taken from mode
  // 0.
  EXPECT_STREQ(m->flightModes[2].name.data, "Landing");
  EXPECT_EQ(m->flightModes[2].id, 3);
  EXPECT_EQ(m->flightModes[2].specs.data[0].expos[0][0], 30);
  EXPECT_EQ(m->flightModes[1].trims[1].value, 5);
  EXPECT_EQ(m->optionBits1, 0xE0);
  EXPECT_EQ(m->globalBits, 0xFF);
  EXPECT_EQ(m->receiverStatus, Model::RS_G_SNAPROLL);
  EXPECT_EQ(m->globalTrims[3], 1);
  EXPECT_EQ(m->functions.data[0].flags, ModelFunction::G_TRIM | ModelFunction::G_CURVE | ModelFunction::G_DR);
}

TEST_F(ModelTest, SwapExchangesWholeModes) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  addModes(*m, 3);
  m->flightModes[2].name.assign("Two");
  m->flightModes[2].specs.data[0].rate[0][0] = 42;
  // None of these three calls may do anything: equal indices, an index past the last mode and a
  // negative one.
  m->swapFlightModes(1, 1);
  m->swapFlightModes(1, 3);
  m->swapFlightModes(-1, 1);
  EXPECT_EQ(m->flightModes[1].id, 2);
  EXPECT_EQ(m->flightModes[2].id, 3);
  m->swapFlightModes(0, 2);
  // The id travels with the name and the specs, so whatever refers to a mode by id still finds the
  // same mode.
  EXPECT_EQ(m->flightModes[0].id, 3);
  EXPECT_STREQ(m->flightModes[0].name.data, "Two");
  EXPECT_EQ(m->flightModes[0].specs.data[0].rate[0][0], 42);
  EXPECT_EQ(m->flightModes[2].id, 1);
  EXPECT_STREQ(m->flightModes[2].name.data, "Default");
  expectInStep(*m);
}

TEST_F(ModelTest, AutorotationNeedsAThrottleAndChangesNothingWithoutOne) {
  EXPECT_EQ(m->addFlightModeAutorot(), 4);  // no functions
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  // Success would clear a flag in the function list, so the flags are compared to show that a
  // refusal leaves them alone.
  const uint8_t flags = m->functions.data[0].flags;
  EXPECT_EQ(m->addFlightModeAutorot(), 4);
  EXPECT_EQ(m->flightModeCount, 1);
  EXPECT_EQ(m->functions.data[0].flags, flags);
}

TEST_F(ModelTest, AutorotationModeHoldsTheThrottleLow) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON)), 0);
  ASSERT_EQ(m->addFunction(function(FUNC_THROTTLE)), 0);
  ASSERT_EQ(m->addMix(FunctionMix(), FUNC_AILERON, FUNC_RUDDER, false), 0);
  m->flightModes[0].id = 5;
  ASSERT_EQ(m->addFlightModeAutorot(), 0);
  ASSERT_EQ(m->flightModeCount, 2);
  FlightMode& autorot = m->flightModes[1];
  EXPECT_STREQ(autorot.name.data, "Autorot.");
  EXPECT_EQ(autorot.id, 6);
  const int thr = m->getFunctionIndexById(FUNC_THROTTLE);
  const FunctionSpec& spec = autorot.specs.data[thr];
  // The curve has type 1 with -100 as its first point, which keeps the throttle at the bottom.
  EXPECT_EQ(spec.curveType, 1);
  EXPECT_EQ(spec.curveX[0], 0);
  EXPECT_EQ(spec.curveY[0], -100);
  EXPECT_FALSE(spec.options & FunctionSpec::FM_DELAY);
  // addFunction gives a throttle spec no FM_DELAY, so addFlightModeAutorot has set it on mode 0.
  // The autorotation mode goes without it.
  EXPECT_TRUE(m->flightModes[0].specs.data[thr].options & FunctionSpec::FM_DELAY);
  // The throttle's curve now differs between the modes, so its G_CURVE flag has to go. The aileron
  // keeps its own.
  EXPECT_FALSE(m->functions.data[thr].flags & ModelFunction::G_CURVE);
  EXPECT_TRUE(m->functions.data[0].flags & ModelFunction::G_CURVE);
  expectInStep(*m);
}

TEST_F(ModelTest, AutorotationChecksBeforeItChangesTheModel) {
  ASSERT_EQ(m->addFunction(function(FUNC_THROTTLE)), 0);
  m->flightModes[0].specs.data[0].options = 0;
  removeAt(m->flightModes[0].specs, 0);  // mode 0 lost its throttle spec
  // The function list has a throttle but mode 0 has no spec for it. The flag checked below still
  // stands, so the lists are tested before anything is changed.
  EXPECT_EQ(m->addFlightModeAutorot(), 1);
  EXPECT_EQ(m->flightModeCount, 1);
  EXPECT_TRUE(m->functions.data[0].flags & ModelFunction::G_CURVE);
  EXPECT_EQ(m->flightModes[0].specs.count, 0);
}

TEST_F(ModelTest, FlightModeCopiesAreDeep) {
  FlightMode a;
  a.name.assign("A");
  a.specs.append(FunctionSpec(FUNC_AILERON));
  a.displayedItems.append(TimerTelemList(DISPLAYED_TIMER, 3));
  FlightMode b(a);
  // The copy is changed after construction; with shared storage the original would show the 1 and
  // the name "B".
  b.specs.data[0].rate[0][0] = 1;
  b.name.assign("B");
  EXPECT_EQ(a.specs.data[0].rate[0][0], 100);
  EXPECT_STREQ(a.name.data, "A");
  EXPECT_EQ(b.displayedItems.count, 1);
  EXPECT_EQ(b.name.capacity, FlightMode::kNameSize);
  b = a;
  EXPECT_STREQ(b.name.data, "A");
  EXPECT_EQ(b.specs.data[0].rate[0][0], 100);
  EXPECT_EQ(a.getSpec(1), nullptr);
  EXPECT_EQ(a.getMix(0), nullptr);
  EXPECT_EQ(a.getDisplayedItem(-1), nullptr);
  // The failed lookups above do not mark the list: they turn the index down before the list itself
  // is asked.
  EXPECT_FALSE(a.specs.flags & VF_OUT_OF_RANGE);
}

TEST_F(ModelTest, GetFlightModeOnlyForUsedModes) {
  EXPECT_EQ(m->getFlightMode(0), &m->flightModes[0]);
  // The limit is flightModeCount, which is 1 here.
  EXPECT_EQ(m->getFlightMode(1), nullptr);
  EXPECT_EQ(m->getFlightMode(-1), nullptr);
}
