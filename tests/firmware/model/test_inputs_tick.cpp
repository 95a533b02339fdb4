// The model services of the tick around the controls: reading them with the start-up
// position check, ending that check, the trainer switch and the RC-switch discovery.
#include "inputs_fixture.h"
#include "ui/form.h"

namespace {

// Drives the model's per-tick services with simulated control positions and checks the flags,
// values, status text and timer button they leave behind. A test picks a stateWord, sets raw
// positions through testhost::setControl and calls updateValues, which in states 1 and 2 compares
// the controls with their required positions. A violation is kept in the OW_POSITION_VIOLATED bit
// of optionWord, and as long as it stands transform holds the model in state 2. The status text in
// Form is static and outlives a test, so the fixture clears it before and after each one.
class InputsTickTest : public InputsTest {
protected:
  void SetUp() override {
    InputsTest::SetUp();
    Form::resetStatus();
  }
  void TearDown() override {
    Form::resetStatus();
    InputsTest::TearDown();
  }
  // A null data pointer reads as an empty string, so tests can compare the text even when no
  // message was posted.
  static std::string status() { return Form::statusMessage.data ? Form::statusMessage.data : ""; }
};

TEST_F(InputsTickTest, RunningModelReadsTheControlsWithoutTheCheck) {
  model->stateWord = 4;
  // The bit is set beforehand, so the test shows that updateValues clears it in state 4 and does
  // not merely refrain from setting it.
  model->optionWord |= Model::OW_POSITION_VIOLATED;
  control(1).setRequiredPosition(REQUIRED_DOWN, false);
  testhost::setControl(1, 1500);
  timerButtonState = 1;
  model->updateValues();
  EXPECT_EQ(control(1).value, 1500);  // not forced
  EXPECT_EQ(model->optionWord & Model::OW_POSITION_VIOLATED, 0);
  EXPECT_EQ(timerButtonState, 1);
}

TEST_F(InputsTickTest, StartUpCheckMarksAControlOutOfPosition) {
  // Both start-up states must run the check. In each pass the control first stands wrong at 1500,
  // then right at -4000, so the bit is seen being set and cleared again.
  for (int32_t state : {1, 2}) {
    SCOPED_TRACE(state);
    model->stateWord = state;
    control(1).setRequiredPosition(REQUIRED_DOWN, false);
    testhost::setControl(1, 1500);
    timerButtonState = 1;
    model->updateValues();
    EXPECT_NE(model->optionWord & Model::OW_POSITION_VIOLATED, 0);
    EXPECT_EQ(control(1).value, -4000);  // forced to its required position
    EXPECT_EQ(timerButtonState, 0);
    EXPECT_EQ(status(), "Check Pre-Flight position of controls");
    // Wiped here so that the empty text expected below proves that the second updateValues posts
    // nothing.
    Form::resetStatus();
    testhost::setControl(1, -4000);
    timerButtonState = 1;
    model->updateValues();
    EXPECT_EQ(model->optionWord & Model::OW_POSITION_VIOLATED, 0);
    EXPECT_EQ(timerButtonState, 1);
    EXPECT_EQ(status(), "");
  }
}

TEST_F(InputsTickTest, NoMessageWhileTheControlAssignmentDiffers) {
  model->stateWord = 2;
  // controlDifferent suppresses only the text: the violation bit must still be set.
  model->controlDifferent = 1;
  control(1).setRequiredPosition(REQUIRED_DOWN, false);
  testhost::setControl(1, 1500);
  model->updateValues();
  EXPECT_NE(model->optionWord & Model::OW_POSITION_VIOLATED, 0);
  EXPECT_EQ(status(), "");
}

TEST_F(InputsTickTest, AutoTrimSwitchOnBlocksTheStart) {
  config.controls.setControlType(8, CONTROL_SWITCH_3POS);
  // 8 is the control's index and 9 its id; the switch counts as on when the control stands at
  // 4000.
  model->autotrimSwitch.setSwitchFunc(8, 9, 4000);
  model->stateWord = 2;
  testhost::setControl(8, 4000);
  timerButtonState = 1;
  model->updateValues();
  EXPECT_NE(model->optionWord & Model::OW_POSITION_VIOLATED, 0);
  EXPECT_EQ(timerButtonState, 0);
  EXPECT_EQ(status(), "Check Pre-Flight position of controls");

  // The pipeline then keeps the model waiting.
  Vector<int16_t> channels;
  model->startEditing();
  model->transform(channels, 20);
  model->finishEditing(false);
  EXPECT_EQ(model->stateWord, 2);

  testhost::setControl(8, -4000);
  timerButtonState = 1;
  model->updateValues();
  EXPECT_EQ(model->optionWord & Model::OW_POSITION_VIOLATED, 0);
  EXPECT_EQ(timerButtonState, 1);
  // With the bit cleared, the same transform call moves the state from 2 to 3.
  model->startEditing();
  model->transform(channels, 20);
  model->finishEditing(false);
  EXPECT_EQ(model->stateWord, 3);
}

TEST_F(InputsTickTest, AutoTrimSwitchOffLeavesAViolationStanding) {
  config.controls.setControlType(8, CONTROL_SWITCH_3POS);
  model->autotrimSwitch.setSwitchFunc(8, 9, 4000);
  model->stateWord = 1;
  control(1).setRequiredPosition(REQUIRED_UP, false);
  testhost::setControl(8, -4000);
  // Position 0 does not satisfy REQUIRED_UP, so the violation comes from control 1. The auto-trim
  // switch, being off, must not wipe that result.
  testhost::setControl(1, 0);
  timerButtonState = 1;
  model->updateValues();
  EXPECT_NE(model->optionWord & Model::OW_POSITION_VIOLATED, 0);
  EXPECT_EQ(timerButtonState, 0);
}

TEST_F(InputsTickTest, StopPreflightCheck) {
  const struct {
    int32_t state;
    bool result;
    int32_t after;
  } cases[] = {{0, true, 0}, {1, false, 1}, {2, true, 4}, {3, true, 4}, {4, true, 4}, {5, false, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.state);
    model->stateWord = c.state;
    model->optionWord |= Model::OW_POSITION_VIOLATED;
    EXPECT_EQ(model->stopPreflightCheck(), c.result);
    EXPECT_EQ(model->stateWord, c.after);
    // The return value does not tell whether the bit was cleared: state 0 returns true and still
    // leaves it set.
    const bool cleared = c.after == 4;
    EXPECT_EQ((model->optionWord & Model::OW_POSITION_VIOLATED) == 0, cleared);
  }
}

TEST_F(InputsTickTest, TrainerSwitchIsCopiedWhole) {
  SwitchItem s(true, false);
  s.setSwitchFunc(10, 11, -4000);
  s.flags |= SwitchItem::REVERSE | SwitchItem::STATE;
  model->setTrainerSwitch(s);
  EXPECT_EQ(model->trainerSwitch, s);
}

TEST_F(InputsTickTest, RCSwitchDiscovery) {
  // Discovery needs both RS_RCSWITCH_USED and a nonzero rcSwitchId; the first two calls each lack
  // something and leave rxPowerFlags at 0.
  model->checkRCSwitchStatus();
  EXPECT_EQ(rxPowerFlags, 0);
  model->receiverStatus |= Model::RS_RCSWITCH_USED;
  model->checkRCSwitchStatus();
  EXPECT_EQ(rxPowerFlags, 0);  // no receiver bound
  model->rcSwitchId = 0x12345678;
  // Bit 0x80 is set in advance to show that starting the discovery clears it.
  rxPowerStatus = 0x80;
  model->checkRCSwitchStatus();
  EXPECT_NE(rxPowerFlags, 0);
  EXPECT_EQ(rxPowerStatus & 0x80, 0);
}

}  // namespace
