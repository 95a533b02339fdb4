// The trainer rules both generations' "Wireless Modes/Trainer" forms share: the mode list,
// which rows a mode shows, the functions' trainer cycle, the mode and switches written into
// the model (marked changed, so they outlive switching off), the pairing pictures, the
// teacher's pairing window, switching modules off and the live bars.
#include <gtest/gtest.h>

#include "model/control.h"
#include "model/model.h"
#include "model/trainer.h"
#include "runtime/config.h"
#include "runtime/radio.h"

namespace {

// Drives the Trainer functions with hand-built models and compares the results with tables or
// fixed values. The functions work on two kinds of state: the Model handed in, and globals such as
// config.trainerMode, ConfigFlags2, rxIdentifier2, studentInputs and packetTimeout2. A new Model
// isolates the first kind; the second outlives a test, so the fixture resets the radio state and
// the mode both before and after each one. A test that leaves other global state behind has to
// restore it itself, as the module test does with switchOn.
class TrainerRules : public ::testing::Test {
protected:
  void SetUp() override {
    resetRadioState();
    config.trainerMode = TRAINER_OFF;
  }
  void TearDown() override {
    resetRadioState();
    config.trainerMode = TRAINER_OFF;
  }
  // Runs an edit and tells whether it marked the model changed.
  template <class F>
  bool marksChanged(Model& m, F edit) {
    // Cleared first, so that a mark left by an earlier edit cannot pass for one made by this edit.
    m.changed = 0;
    edit();
    return m.changed != 0;
  }
};

TEST_F(TrainerRules, TheListPutsTheDoublePathLast) {
  const TrainerMode order[5] = {TRAINER_OFF, TRAINER_STUDENT, TRAINER_TEACHER, TRAINER_TEACHER_PPM, TRAINER_DOUBLE_PATH};
  // Checks both directions, so modeAt and modeIndex have to stay inverses over positions 0 to 4.
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Trainer::modeAt(i), order[i]);
    EXPECT_EQ(Trainer::modeIndex(order[i]), i);
  }
  EXPECT_EQ(Trainer::modeIndex(TRAINER_TEACHER_PPM), 3);
  EXPECT_EQ(Trainer::modeIndex(TRAINER_DOUBLE_PATH), 4);
  // A value not in the list selects nothing, which reads as the default mode.
  EXPECT_EQ(Trainer::modeIndex(9), -1);
  // Positions on either side of the list fall back to off. The -1 that modeIndex gives for an
  // unknown mode can therefore go straight back into modeAt.
  EXPECT_EQ(Trainer::modeAt(-1), TRAINER_OFF);
  EXPECT_EQ(Trainer::modeAt(5), TRAINER_OFF);
  Model m;
  EXPECT_EQ(Trainer::effectiveMode(&m, TRAINER_TEACHER), TRAINER_TEACHER);
  // The model's own double-path option wins over the mode passed in: teacher goes in, double path
  // comes out.
  m.optionWord |= Model::OW_HF_DOUBLE;
  EXPECT_EQ(Trainer::effectiveMode(&m, TRAINER_TEACHER), TRAINER_DOUBLE_PATH);
}

TEST_F(TrainerRules, EachModeShowsItsRows) {
  struct Case {
    TrainerMode mode;
    bool backupOn;
    Trainer::Rows rows;  // switch, pair 2, alarm, backup, pair 900, tables, teacher columns
  };
  // The flags are filled by position, so their order has to follow the fields of Trainer::Rows.
  // The two off cases differ only in the backup, which alone brings up the 900 pairing row. The
  // student case has the backup on and still hides both rows.
  const Case cases[] = {
      {TRAINER_OFF, false, {false, false, false, true, false, false, false}},
      {TRAINER_OFF, true, {false, false, false, true, true, false, false}},
      {TRAINER_STUDENT, true, {false, false, false, false, false, true, false}},
      {TRAINER_TEACHER, false, {true, true, false, true, false, true, true}},
      {TRAINER_TEACHER_PPM, true, {true, false, false, true, true, true, true}},
      {TRAINER_DOUBLE_PATH, false, {false, true, true, true, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    Model m;
    if (c.backupOn) m.radioFlags |= Model::RF_RX900;
    const Trainer::Rows r = Trainer::rowsFor(c.mode, &m);
    EXPECT_EQ(r.trainerSwitch, c.rows.trainerSwitch);
    EXPECT_EQ(r.pairSecondary, c.rows.pairSecondary);
    EXPECT_EQ(r.alarm, c.rows.alarm);
    EXPECT_EQ(r.backup, c.rows.backup);
    EXPECT_EQ(r.pair900, c.rows.pair900);
    EXPECT_EQ(r.tables, c.rows.tables);
    EXPECT_EQ(r.teacherColumns, c.rows.teacherColumns);
  }
}

TEST_F(TrainerRules, AFunctionCyclesOffMixReplace) {
  ModelFunction f{4};
  // The new function starts at off, so four calls go once round the cycle and show the wrap: mix,
  // replace, off, mix.
  const Trainer::FunctionTrainer expected[4] = {Trainer::FT_MIX, Trainer::FT_REPLACE, Trainer::FT_OFF, Trainer::FT_MIX};
  const int16_t messages[4] = {701, 702, 0, 701};
  for (int i = 0; i < 4; ++i) {
    // The call returns the new state and also writes it to the flags; reading it back with
    // functionTrainer shows that the two agree.
    EXPECT_EQ(Trainer::cycleFunction(&f), expected[i]);
    EXPECT_EQ(Trainer::functionTrainer(f), expected[i]);
    EXPECT_EQ(Trainer::functionMessage(expected[i]), messages[i]);
  }
  // "Replace" without "mix" (as a file may hold it) counts as off and goes on to mix.
  f.flags = ModelFunction::TRAINER_STUDENT_ONLY;
  EXPECT_EQ(Trainer::functionTrainer(f), Trainer::FT_OFF);
  EXPECT_EQ(Trainer::cycleFunction(&f), Trainer::FT_MIX);
  // Both bits are masked because going on to mix must also drop the leftover student-only bit, not
  // just add the other one.
  EXPECT_EQ(f.flags & (ModelFunction::TRAINER_ON | ModelFunction::TRAINER_STUDENT_ONLY), ModelFunction::TRAINER_ON);
}

TEST_F(TrainerRules, TheModeGoesIntoTheModelAndTheSettings) {
  Model m;
  // One call writes three places: the dual flag and dual mode in the model, and the mode in the
  // global config.
  Trainer::storeMode(&m, TRAINER_DOUBLE_PATH, 2);
  EXPECT_TRUE(m.isDual());
  EXPECT_EQ(m.dualMode(), 2);
  EXPECT_EQ(config.trainerMode, TRAINER_DOUBLE_PATH);
  // Leaving the double path also returns the dual mode from 2 to 0, so no old value stays behind
  // in the model.
  Trainer::storeMode(&m, TRAINER_TEACHER, -1);
  EXPECT_FALSE(m.isDual());
  EXPECT_EQ(m.dualMode(), 0);
  EXPECT_EQ(config.trainerMode, TRAINER_TEACHER);
  // The student forgets the 900 MHz backup and its pairing.
  m.radioFlags = Model::RF_RX900 | Model::RF_RX900_PAIRING | Model::RF_IGNORE_PPM;
  Trainer::modeChosen(&m, TRAINER_TEACHER);
  EXPECT_EQ(m.radioFlags, Model::RF_RX900 | Model::RF_RX900_PAIRING | Model::RF_IGNORE_PPM);
  Trainer::modeChosen(&m, TRAINER_STUDENT);
  // RF_IGNORE_PPM survives, so the student's clean-up has to mask out the two 900 bits and not
  // zero the whole word.
  EXPECT_EQ(m.radioFlags, Model::RF_IGNORE_PPM);
}

TEST_F(TrainerRules, SwitchesAndPairingMarkTheModelChanged) {
  Model m;
  bool on = false;
  // The lambda hands the toggle's new state out through "on", while marksChanged reports the
  // model's changed mark; the two are checked separately.
  EXPECT_TRUE(marksChanged(m, [&] { on = Trainer::toggleMultimode(&m); }));
  EXPECT_TRUE(on);
  EXPECT_TRUE(m.commonBits & Model::CB_24CH);
  // The setting is held twice, in the model's commonBits and in the global ConfigFlags2, and the
  // toggle has to update both.
  EXPECT_TRUE(ConfigFlags2 & CF2_24CH);
  EXPECT_TRUE(marksChanged(m, [&] { on = Trainer::toggleMultimode(&m); }));
  EXPECT_FALSE(on);
  EXPECT_FALSE(ConfigFlags2 & CF2_24CH);

  EXPECT_TRUE(marksChanged(m, [&] { on = Trainer::toggleBackup(&m); }));
  EXPECT_TRUE(on);
  m.radioFlags |= Model::RF_RX900_PAIRING;
  EXPECT_TRUE(marksChanged(m, [&] { on = Trainer::toggleBackup(&m); }));
  EXPECT_FALSE(on);
  EXPECT_FALSE(m.radioFlags & Model::RF_RX900_PAIRING);  // switching it off ends its pairing

  // Ids other than 0 make the reset visible. Pairing has to forget the old id, because pairPicture
  // shows a known id as confirmed even while pairing is still on.
  m.receiverId1 = 11;
  m.receiverId2 = 22;
  m.receiverId900 = 99;
  EXPECT_TRUE(marksChanged(m, [&] { Trainer::startPairing(&m, Trainer::MODULE_PRIMARY); }));
  EXPECT_EQ(m.receiverId1, 0u);
  EXPECT_TRUE(m.receiverStatus & Model::RS_RX1_CONFIRM);
  Trainer::startPairing(&m, Trainer::MODULE_SECONDARY);
  EXPECT_EQ(m.receiverId2, 0u);
  EXPECT_TRUE(m.receiverStatus & Model::RS_RX2_CONFIRM);
  // The 900 module keeps its pairing bit in radioFlags, whereas the other two keep theirs in
  // receiverStatus.
  Trainer::startPairing(&m, Trainer::MODULE_900);
  EXPECT_EQ(m.receiverId900, 0u);
  EXPECT_TRUE(m.radioFlags & Model::RF_RX900_PAIRING);
}

TEST_F(TrainerRules, PairingPicturesBlinkUntilTheReceiverIsKnown) {
  using Trainer::PairPicture;
  struct Case {
    // "odd" is the blink phase: while pairing with no id yet, odd gives the wait picture and even
    // gives none.
    bool pairing, known, odd;
    PairPicture picture;
  };
  const Case cases[] = {
      {false, false, true, Trainer::PAIR_REJECT}, {false, true, false, Trainer::PAIR_CONFIRM},
      {true, false, true, Trainer::PAIR_WAIT},    {true, false, false, Trainer::PAIR_NONE},
      {true, true, false, Trainer::PAIR_CONFIRM},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pairing << c.known << c.odd);
    Model m;
    m.receiverStatus = c.pairing ? Model::RS_RX1_CONFIRM | Model::RS_RX2_CONFIRM : 0;
    m.radioFlags = c.pairing ? Model::RF_RX900_PAIRING : 0;
    // All three modules get the same state, so one table serves them all although each reads its
    // own id and pairing bit.
    m.receiverId1 = m.receiverId2 = m.receiverId900 = c.known ? 5 : 0;
    for (Trainer::Module module : {Trainer::MODULE_PRIMARY, Trainer::MODULE_SECONDARY, Trainer::MODULE_900})
      EXPECT_EQ(Trainer::pairPicture(&m, module, TRAINER_OFF, c.odd), c.picture) << int(module);
  }
  // A teacher's student is confirmed as soon as the radio hears it.
  Model m;
  m.receiverStatus = Model::RS_RX2_CONFIRM;
  // The heard id is a global, not part of the model. It confirms the pairing for the teacher only;
  // the double path, with the same model, still shows the even blink phase.
  rxIdentifier2 = 1234;
  EXPECT_EQ(Trainer::pairPicture(&m, Trainer::MODULE_SECONDARY, TRAINER_TEACHER, false), Trainer::PAIR_CONFIRM);
  EXPECT_EQ(Trainer::pairPicture(&m, Trainer::MODULE_SECONDARY, TRAINER_DOUBLE_PATH, false), Trainer::PAIR_NONE);
}

TEST_F(TrainerRules, TheTeachersPairingWindowEndsAfterTenSeconds) {
  Model m;
  m.receiverStatus = Model::RS_RX2_CONFIRM;
  int16_t left = Trainer::kTeacherWindowMs;
  // 99 steps of 100 leave 100 of a 10000 ms window. The pairing bit must last until the step that
  // reaches 0.
  for (int i = 0; i < 99; ++i) Trainer::stepTeacherWindow(&m, TRAINER_TEACHER, &left, 100);
  EXPECT_EQ(left, 100);
  EXPECT_TRUE(m.receiverStatus & Model::RS_RX2_CONFIRM);
  Trainer::stepTeacherWindow(&m, TRAINER_TEACHER, &left, 100);
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(m.receiverStatus & Model::RS_RX2_CONFIRM);
  // Another mode clears the window and leaves the pairing alone.
  m.receiverStatus = Model::RS_RX2_CONFIRM;
  // Well above one step, so a drop straight to 0 cannot be confused with counting down to 4900.
  left = 5000;
  Trainer::stepTeacherWindow(&m, TRAINER_DOUBLE_PATH, &left, 100);
  EXPECT_EQ(left, 0);
  EXPECT_TRUE(m.receiverStatus & Model::RS_RX2_CONFIRM);
}

TEST_F(TrainerRules, ModulesSwitchOffByTheListsChoice) {
  struct Case {
    int choice;
    uint8_t blocked;
    bool online;
    const char* text;
  };
  // The choice and the blocked value are different numbers: choice 4 gives 3, which stands for
  // both modules, while choice 3 gives the offline value.
  const Case cases[] = {{1, 1, true, "[ Tx 1 ]"}, {2, 2, true, "[ Tx 2 ]"}, {3, Trainer::kBlockedOffline, false, nullptr},
                        {4, 3, true, "[ Tx 1 & 2 ]"}};
  EXPECT_EQ(Trainer::blockedFor(0), 0);
  EXPECT_EQ(Trainer::blockedFor(7), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.choice);
    // Each round needs the switchOn of the round before to have worked, so the test stops here if
    // it did not.
    ASSERT_TRUE(Trainer::transmitting());
    EXPECT_EQ(Trainer::blockedFor(c.choice), c.blocked);
    Trainer::switchOff(Trainer::blockedFor(c.choice));
    EXPECT_FALSE(Trainer::transmitting());
    EXPECT_EQ(config.isOnline(), c.online);
    // A null text has two meanings, fully offline or transmitting, so it cannot be used alone to
    // tell whether the modules are on.
    if (c.text) EXPECT_STREQ(Trainer::offlineText(), c.text);
    else EXPECT_EQ(Trainer::offlineText(), nullptr);
    Trainer::switchOn();
    EXPECT_TRUE(Trainer::transmitting());
    EXPECT_EQ(Trainer::offlineText(), nullptr);
  }
}

TEST_F(TrainerRules, LiveBarsShowTheStudentOrTheOwnInput) {
  const int16_t student = 1234;
  // Channels count from 1 and take two bytes each, so channel 3 starts at offset 2 * 2.
  memcpy(studentInputs + 2 * 2, &student, sizeof student);  // channel 3
  packetTimeout2 = 0;
  ModelFunction f{4};
  f.control.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  const int16_t own = f.control.getValue();
  // An own value of 0 would look the same as "nothing to show", and the checks below would prove
  // nothing.
  ASSERT_NE(own, 0);
  TrainerOutput out;
  out.control.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  out.enable = 1;
  EXPECT_EQ(Trainer::liveFunction(f, TRAINER_TEACHER, 3), student);
  EXPECT_EQ(Trainer::liveEmulated(out, TRAINER_TEACHER, 3), student);
  // Channel 0 means no channel is assigned and gives 0 for teacher and student alike, even with
  // live input present.
  EXPECT_EQ(Trainer::liveFunction(f, TRAINER_TEACHER, 0), 0);
  EXPECT_EQ(Trainer::liveFunction(f, TRAINER_STUDENT, 3), own);
  EXPECT_EQ(Trainer::liveFunction(f, TRAINER_STUDENT, 0), 0);
  EXPECT_EQ(Trainer::liveEmulated(out, TRAINER_STUDENT, 2), own);
  // The emulated output's enable switch gates its own input in student mode.
  out.enable = 0;
  EXPECT_EQ(Trainer::liveEmulated(out, TRAINER_STUDENT, 2), 0);
  EXPECT_EQ(Trainer::liveFunction(f, TRAINER_DOUBLE_PATH, 3), 0);
  // No packet from the student for two seconds: nothing to show.
  packetTimeout2 = 2000;
  EXPECT_EQ(Trainer::liveFunction(f, TRAINER_TEACHER, 3), 0);
}

}  // namespace
