// Free mixes, timers and displayed items, with every per-mode list kept in step.
#include "modeltest.h"

namespace {


// Intensity serves as a tag: the other members keep their defaults, so a value set can still be
// recognised by this number after adding, copying or deleting has moved it to another index.
FunctionMix valuesWith(int8_t intensity) {
  FunctionMix v;
  v.intensity = intensity;
  return v;
}

// Collects ids in display order and stops at count, so leftover entries beyond it are not read.
// Kinds are dropped, so a timer and a sensor with equal ids look alike here and tests must check
// kind() separately.
std::vector<int32_t> itemIds(const FlightMode& mode) {
  std::vector<int32_t> out;
  for (int i = 0; i < mode.displayedItems.count; ++i) out.push_back(mode.displayedItems.data[i].id);
  return out;
}

}  // namespace

TEST_F(ModelTest, DefaultMixValues) {
  FunctionMix v;
  EXPECT_EQ(v.intensity, 0);
  EXPECT_EQ(v.options, FunctionMix::DIRECTION | FunctionMix::S_DIFF);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(v.outputPos[i], 100);
    EXPECT_EQ(v.outputNeg[i], 100);
  }
  // Masking with both flags and comparing against both demands that each bit is set, while other
  // bits in flags may have either value.
  EXPECT_EQ(v.mixSwitch.flags & (SwitchItem::PROPORTIONAL_ALLOWED | SwitchItem::NO_VOICE_COMMANDS),
            SwitchItem::PROPORTIONAL_ALLOWED | SwitchItem::NO_VOICE_COMMANDS);
}

TEST_F(ModelTest, MixFlagsDependOnTheThrottleSource) {
  // Bit 0x02 is absent in just one case, a throttle source with lowEnd false. Throttle with lowEnd
  // true, and aileron either way, give 0x03.
  struct { int16_t source; bool lowEnd; uint8_t flags; } cases[] = {
      {FUNC_THROTTLE, false, 0x01}, {FUNC_THROTTLE, true, 0x03},
      {FUNC_AILERON, false, 0x03},  {FUNC_AILERON, true, 0x03}};
  for (auto c : cases) {
    // Connections and value sets are emptied together, because a mix is one entry in each list at
    // the same index. This also puts the next mix at index 0, where the checks look.
    m->mixes.count = 0;
    m->flightModes[0].mixValues.count = 0;
    ASSERT_EQ(m->addMix(FunctionMix(), c.source, FUNC_ELEVATOR, c.lowEnd), 0);
    EXPECT_EQ(m->mixes.data[0].flags, c.flags) << c.source << " " << c.lowEnd;
    EXPECT_EQ(m->mixes.data[0].source, c.source);
    EXPECT_EQ(m->mixes.data[0].destination, FUNC_ELEVATOR);
    EXPECT_EQ(m->mixes.data[0].outputA, 0);
  }
}

TEST_F(ModelTest, MixValueSetsFollowTheirConnection) {
  addModes(*m, 3);
  ASSERT_EQ(m->addMix(valuesWith(10), FUNC_AILERON, FUNC_RUDDER, false), 0);
  ASSERT_EQ(m->addMix(valuesWith(20), FUNC_FLAP, FUNC_ELEVATOR, false), 0);
  // Makes mode 2 differ from the others, so the copy has to read each mode's own value set.
  // Copying mix 1 must then give 25 in mode 2 but 20 in mode 1.
  m->flightModes[2].mixValues.data[1].intensity = 25;
  ASSERT_EQ(m->copyMix(1), 0);
  expectInStep(*m);
  EXPECT_EQ(m->mixes.data[2].source, FUNC_FLAP);
  EXPECT_EQ(m->flightModes[2].getMix(2)->intensity, 25);
  EXPECT_EQ(m->flightModes[1].getMix(2)->intensity, 20);

  // Removing index 0 shifts everything down by one. The flap mix moves from 1 to 0 and its copy
  // from 2 to 1, so mode 2 now shows its 25 at index 1.
  m->deleteMix(0);
  expectInStep(*m);
  EXPECT_EQ(m->mixes.data[0].source, FUNC_FLAP);
  EXPECT_EQ(m->flightModes[0].getMix(0)->intensity, 20);
  EXPECT_EQ(m->flightModes[2].getMix(1)->intensity, 25);
  // Two mixes remain, so index 2 is the first one past the end. Lookups answer a bad index with
  // null, copyMix with 4.
  EXPECT_EQ(m->getMixConnection(2), nullptr);
  EXPECT_EQ(m->getMixConnection(-1), nullptr);
  EXPECT_EQ(m->copyMix(2), 4);
  EXPECT_EQ(m->copyMix(-1), 4);
}

TEST_F(ModelTest, DeleteMixPastTheCountOnlyTrimsLongerModes) {
  addModes(*m, 2);
  ASSERT_EQ(m->addMix(valuesWith(10), FUNC_AILERON, FUNC_RUDDER, false), 0);
  m->flightModes[1].mixValues.append(valuesWith(99));  // one value set too many
  // Index 1 equals the number of mixes, so it names no connection, but mode 1 does have a value
  // set there. The call trims that extra set and leaves mode 0, which has just one, alone.
  m->deleteMix(1);
  EXPECT_EQ(m->mixes.count, 1);
  EXPECT_EQ(m->flightModes[0].mixValues.count, 1);
  EXPECT_EQ(m->flightModes[1].mixValues.count, 1);
  EXPECT_EQ(m->flightModes[1].getMix(0)->intensity, 10);
  m->deleteMix(-1);
  EXPECT_EQ(m->mixes.count, 1);
}

TEST_F(ModelTest, MixesRefuseFullListsAndModesOutOfStep) {
  addModes(*m, 2);
  for (int i = 0; i < Model::kMaxMixes; ++i)
    ASSERT_EQ(m->addMix(valuesWith(int8_t(i)), FUNC_AILERON, FUNC_RUDDER, false), 0);
  // Result 1 covers both a full list and, further down, a mode that is out of step. The refusal
  // must come before any list is touched, or the modes would disagree afterwards.
  EXPECT_EQ(m->addMix(FunctionMix(), FUNC_AILERON, FUNC_RUDDER, false), 1);
  EXPECT_EQ(m->copyMix(0), 1);
  expectInStep(*m);

  // A fresh model is needed because the full one would return 1 anyway. With a single mix stored,
  // the refusals below can come only from the shortened list in mode 1.
  m = std::make_unique<Model>();
  addModes(*m, 2);
  ASSERT_EQ(m->addMix(valuesWith(1), FUNC_AILERON, FUNC_RUDDER, false), 0);
  removeAt(m->flightModes[1].mixValues, 0);
  EXPECT_EQ(m->addMix(valuesWith(2), FUNC_AILERON, FUNC_RUDDER, false), 1);
  EXPECT_EQ(m->copyMix(0), 1);
  EXPECT_EQ(m->mixes.count, 1);
  EXPECT_EQ(m->flightModes[0].mixValues.count, 1);
}

// ---- Timers ----

TEST_F(ModelTest, TimerIdsCountOnFromTheLargest) {
  // Timer lookups and deletion answer only between startEditing and finishEditing, so the bracket
  // has to be open before the first getTimer. addTimer works on either side of it.
  m->startEditing();
  for (int i = 0; i < 3; ++i) ASSERT_EQ(m->addTimer(Timer()), 0);
  EXPECT_EQ(m->getTimer(0)->id, 1);
  EXPECT_EQ(m->getTimer(2)->id, 3);
  // Removes id 2 and leaves ids 1 and 3. The next timer gets 3 + 1 = 4 instead of the free 2, and
  // timer 3 moves down to index 1.
  EXPECT_EQ(m->deleteTimer(1), 0);
  ASSERT_EQ(m->addTimer(Timer()), 0);
  EXPECT_EQ(m->getTimerById(4), m->getTimer(2));
  EXPECT_EQ(m->getTimerIndexById(3), 1);
  EXPECT_EQ(m->getTimerIndexById(2), -1);
  m->finishEditing(false);
}

TEST_F(ModelTest, TimersShowInEveryModeUntilDeleted) {
  addModes(*m, 3);
  // This sensor carries id 1, the same id the first timer will get. It shows later that deleting a
  // timer compares the kind as well as the id.
  m->flightModes[1].displayedItems.append(TimerTelemList(DISPLAYED_SENSOR, 1));
  Timer t;
  t.name.assign("Motor");
  t.initTime = 60000;
  ASSERT_EQ(m->addTimer(t), 0);  // also outside the bracket
  ASSERT_EQ(m->addTimer(Timer()), 0);
  for (int i = 0; i < 3; ++i) {
    const FlightMode& mode = m->flightModes[i];
    const TimerTelemList& last = mode.displayedItems.data[mode.displayedItems.count - 1];
    EXPECT_EQ(last.kind(), DISPLAYED_TIMER);
    EXPECT_EQ(last.id, 2);
    EXPECT_FALSE(last.doubleSize());
  }
  m->startEditing();
  EXPECT_STREQ(m->getTimer(0)->name.data, "Motor");
  // Takes the timer with id 1 and its display entry out of the modes. Mode 1 still lists 1 and 2
  // afterwards, the 1 being the sensor.
  EXPECT_EQ(m->deleteTimer(0), 0);
  m->finishEditing(true);
  EXPECT_EQ(itemIds(m->flightModes[0]), (std::vector<int32_t>{2}));
  EXPECT_EQ(itemIds(m->flightModes[1]), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(m->flightModes[1].displayedItems.data[0].kind(), DISPLAYED_SENSOR);
}

TEST_F(ModelTest, TimersAnswerOnlyInsideTheBracket) {
  ASSERT_EQ(m->addTimer(Timer()), 0);
  EXPECT_EQ(m->getTimer(0), nullptr);
  EXPECT_EQ(m->getTimerById(1), nullptr);
  EXPECT_EQ(m->getTimerIndexById(1), -1);
  // Index 0 does hold a timer, yet the closed bracket gives 4, the same result as a bad index. A
  // caller cannot tell the two apart by the code.
  EXPECT_EQ(m->deleteTimer(0), 4);
  EXPECT_EQ(m->timers.count, 1);
  m->startEditing();
  EXPECT_NE(m->getTimer(0), nullptr);
  EXPECT_EQ(m->getTimer(1), nullptr);
  m->finishEditing(false);
}

TEST_F(ModelTest, DeleteTimerRefusesABadIndex) {
  ASSERT_EQ(m->addTimer(Timer()), 0);
  m->startEditing();
  // With one timer stored, 1 is the first index past the end. A refused deletion must leave the
  // displayed item in place too.
  for (int bad : {-1, 1, 1000}) EXPECT_EQ(m->deleteTimer(bad), 4) << bad;
  m->finishEditing(false);
  EXPECT_EQ(m->timers.count, 1);
  EXPECT_EQ(m->flightModes[0].displayedItems.count, 1);
}

TEST_F(ModelTest, FullTimerListRefusesAndShowsNothing) {
  for (int i = 0; i < Model::kMaxTimers; ++i) ASSERT_EQ(m->addTimer(Timer()), 0);
  EXPECT_EQ(m->addTimer(Timer()), 1);
  // The refused timer must not leave a display entry behind, so the number of items stays equal to
  // the number of timers stored.
  EXPECT_EQ(m->flightModes[0].displayedItems.count, Model::kMaxTimers);
}

TEST_F(ModelTest, ClearTimersResetsByResetType) {
  Timer shortReset, longReset;
  shortReset.initTime = 1000;
  longReset.initTime = 2000;
  // The reset type is a field inside options, so its old bits are masked out before the new value
  // goes in and the remaining options survive.
  longReset.options = uint8_t((longReset.options & ~Timer::RESET_TYPE_MASK) | Timer::RESET_LONG);
  ASSERT_EQ(m->addTimer(shortReset), 0);
  ASSERT_EQ(m->addTimer(longReset), 0);
  // Puts both timers into a state that differs from their reset values, so a reset shows. It
  // writes the array directly and therefore needs no open bracket.
  auto run = [&] {
    for (int i = 0; i < 2; ++i) {
      m->timers.data[i].time = 5;
      m->timers.data[i].lapCount = 3;
    }
  };
  run();
  m->clearTimers(true);  // outside the bracket: nothing
  EXPECT_EQ(m->timers.data[0].time, 5);
  m->startEditing();
  // With false just the first timer is reset, to its initTime of 1000 and a lap count of -1, while
  // the RESET_LONG one stays at 5. With true both are reset.
  m->clearTimers(false);
  EXPECT_EQ(m->timers.data[0].time, 1000);
  EXPECT_EQ(m->timers.data[0].lapCount, -1);
  EXPECT_EQ(m->timers.data[1].time, 5);
  run();
  m->clearTimers(true);
  EXPECT_EQ(m->timers.data[0].time, 1000);
  EXPECT_EQ(m->timers.data[1].time, 2000);
  EXPECT_EQ(m->timers.data[1].lapCount, -1);
  m->finishEditing(false);
}

// ---- Displayed items ----

TEST_F(ModelTest, ItemsGoToOneModeOrToAllWithSharedLayout) {
  addModes(*m, 3);
  m->globalBits &= uint8_t(~Model::GB_G_TELEM);
  EXPECT_EQ(m->addDisplayedItem(1, DISPLAYED_SYSTEM, 5), 0);
  EXPECT_EQ(itemIds(m->flightModes[1]), (std::vector<int32_t>{5}));
  EXPECT_EQ(m->flightModes[0].displayedItems.count, 0);
  EXPECT_EQ(m->addDisplayedItem(3, DISPLAYED_SYSTEM, 5), 4);
  EXPECT_EQ(m->addDisplayedItem(-1, DISPLAYED_SYSTEM, 5), 4);

  // Shared layout: every mode must hold as many items as mode 0.
  m->globalBits |= Model::GB_G_TELEM;
  // Mode 1 still holds item 5 while mode 0 is empty, so the lists differ in length and the item is
  // refused everywhere. Removing that item below makes the lengths equal again.
  EXPECT_EQ(m->addDisplayedItem(0, DISPLAYED_SENSOR, 7), 1);
  EXPECT_EQ(m->flightModes[0].displayedItems.count, 0);
  EXPECT_EQ(m->flightModes[2].displayedItems.count, 0);
  m->deleteDisplayedItemByIndex(1, 0);
  EXPECT_EQ(m->addDisplayedItem(2, DISPLAYED_SENSOR, 7), 0);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(itemIds(m->flightModes[i]), (std::vector<int32_t>{7}));
  // Arguments here are item first, then mode, the reverse of deleteDisplayedItemByIndex, which
  // takes the mode first.
  const TimerTelemList* item = m->getDisplayedItem(0, 2);
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->kind(), DISPLAYED_SENSOR);
  EXPECT_EQ(item->param, 0);
}

TEST_F(ModelTest, SharedLayoutDeletesAnIndexInEveryModeHoldingIt) {
  addModes(*m, 3);
  for (int id = 1; id <= 3; ++id) ASSERT_EQ(m->addDisplayedItem(DISPLAYED_SYSTEM, int16_t(id)), 0);
  ASSERT_EQ(itemIds(m->flightModes[2]), (std::vector<int32_t>{1, 2, 3}));
  removeAt(m->flightModes[2].displayedItems, 2);
  removeAt(m->flightModes[2].displayedItems, 1);  // mode 2 holds only item 0
  // Modes 0 and 1 lose the item with id 3 at index 2. Mode 2 has no such index and keeps its
  // single item.
  m->deleteDisplayedItemByIndex(1, 2);
  EXPECT_EQ(itemIds(m->flightModes[0]), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(itemIds(m->flightModes[1]), (std::vector<int32_t>{1, 2}));
  EXPECT_EQ(itemIds(m->flightModes[2]), (std::vector<int32_t>{1}));

  m->globalBits &= uint8_t(~Model::GB_G_TELEM);
  m->deleteDisplayedItemByIndex(0, 0);
  EXPECT_EQ(itemIds(m->flightModes[0]), (std::vector<int32_t>{2}));
  EXPECT_EQ(itemIds(m->flightModes[1]), (std::vector<int32_t>{1, 2}));
  m->deleteDisplayedItemByIndex(5, 0);
  m->deleteDisplayedItemByIndex(0, 9);
  m->deleteDisplayedItemByIndex(0, -1);
  EXPECT_EQ(itemIds(m->flightModes[0]), (std::vector<int32_t>{2}));
}

TEST_F(ModelTest, AddingToAllModesUndoesNothingWhenOneIsFull) {
  addModes(*m, 2);
  while (m->flightModes[1].displayedItems.count < FlightMode::kMaxDisplayedItems)
    m->flightModes[1].displayedItems.append(TimerTelemList(DISPLAYED_SYSTEM, 1));
  // Mode 0 has room and comes first, so its count of 0 proves that the space in the modes is
  // checked before anything is appended.
  EXPECT_EQ(m->addDisplayedItem(DISPLAYED_SYSTEM, 2), 1);
  EXPECT_EQ(m->flightModes[0].displayedItems.count, 0);
}

TEST_F(ModelTest, DisplayedItemLookupChecksBothIndexes) {
  ASSERT_EQ(m->addDisplayedItem(DISPLAYED_SYSTEM, 4), 0);
  EXPECT_NE(m->getDisplayedItem(0, 0), nullptr);
  EXPECT_EQ(m->getDisplayedItem(0, -1), nullptr);
  EXPECT_EQ(m->getDisplayedItem(-1, 0), nullptr);
  EXPECT_EQ(m->getDisplayedItem(1, 0), nullptr);
  EXPECT_EQ(m->getDisplayedItem(0, 1), nullptr);
}

TEST_F(ModelTest, DeleteByKindAndIdMatchesBoth) {
  addModes(*m, 2);
  ASSERT_EQ(m->addDisplayedItem(DISPLAYED_TIMER, 3), 0);
  ASSERT_EQ(m->addDisplayedItem(DISPLAYED_SENSOR, 3), 0);
  // A second timer entry with the same id, separated from the first by the sensor. One deletion
  // must remove both and keep the sensor, although its id is also 3.
  ASSERT_EQ(m->addDisplayedItem(DISPLAYED_TIMER, 3), 0);
  m->deleteDisplayedItem(DISPLAYED_TIMER, 3);
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(m->flightModes[i].displayedItems.count, 1);
    EXPECT_EQ(m->flightModes[i].displayedItems.data[0].kind(), DISPLAYED_SENSOR);
  }
}
