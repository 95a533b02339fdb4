/*
 * Checks that setters on config reach the right bits of the radio flag words, and that signal and
 * alarm queries combine packet timeouts, model flags and antenna readings as intended. The tests
 * work on shared state from two sides: they write variables such as packetTimeout1 or rxVoltStatus
 * directly, call config, then read back variables or results. Outside StartState, ConfigFlags is
 * compared under a mask, so a test pins down only the bits it names. Steps within a test build on
 * each other, since flags and counters carry over between calls.
 */
#include <gtest/gtest.h>

#include "model/model.h"
#include "test_config.h"

namespace {

class RadioTest : public SettingsTest {
protected:
  Model* model() { return config.getModel(); }
  // Puts the model in a state in which hasSignal and hasSignal900 can return true. The confirm
  // bits are cleared too, since a pending confirmation can hide a good timeout.
  void running() {
    model()->stateWord = 4;
    model()->receiverStatus &= uint8_t(~(Model::RS_RX1_CONFIRM | Model::RS_RX2_CONFIRM));
  }
};

TEST_F(RadioTest, StartState) {
  EXPECT_EQ(ConfigFlags, 0x2000 | 0x10);
  // 2000 already counts as silent, so a test that wants a signal must first lower a timeout.
  EXPECT_EQ(packetTimeout1, 2000);
  EXPECT_EQ(packetTimeout2, 2000);
  EXPECT_EQ(packetTimeout900, 2000);
  EXPECT_EQ(RvButtons, 0xF0);
  EXPECT_TRUE(config.isOnline());
  EXPECT_FALSE(config.isTurningOff());
  EXPECT_FALSE(config.isLowPower());
}

TEST_F(RadioTest, OutputPowerSetsBitsAndHighPowerState) {
  config.modified = false;
  config.setOutputPower(RF_POWER_MAX);
  EXPECT_EQ(ConfigFlags & 0x6000, 0x6000);
  EXPECT_EQ(ConfigFlags900 & 0x80, 0x80);
  EXPECT_EQ(config.rfPower, 3);
  EXPECT_TRUE(config.modified);
  // Stepping down must clear bits as well as set them: 0x6000 becomes 0x4000, and the 0x80 bit of
  // the 900 word drops. setBackupPower below drives that same 0x80 bit.
  config.setOutputPower(RF_POWER_HIGH);
  EXPECT_EQ(ConfigFlags & 0x6000, 0x4000);
  EXPECT_EQ(ConfigFlags900 & 0x80, 0);
  config.setOutputPower(RF_POWER_MIN);
  EXPECT_EQ(ConfigFlags & 0x6000, 0);
  config.setBackupPower(1);
  EXPECT_EQ(ConfigFlags900 & 0x80, 0x80);
  config.setBackupPower(0);
  EXPECT_EQ(ConfigFlags900 & 0x80, 0);
}

TEST_F(RadioTest, OnlineAndBlockedModules) {
  config.setOnline(false);
  EXPECT_FALSE(config.isOnline());
  EXPECT_EQ(ConfigFlags & 0x8000, 0x8000);
  config.setModuleBlocked(3);
  EXPECT_EQ(config.getModuleBlocked(), 3);
  EXPECT_FALSE(config.isOnline());
  // The offline bit was set by setOnline(false), yet lifting the block is enough to go online
  // again, without setOnline(true).
  config.setModuleBlocked(0);
  EXPECT_TRUE(config.isOnline());
}

TEST_F(RadioTest, TrainerModeBits) {
  config.setTrainerMode(TRAINER_TEACHER);
  EXPECT_EQ(ConfigFlags & 0xC0, 0x40);
  config.setTrainerMode(TRAINER_DOUBLE_PATH);
  EXPECT_EQ(ConfigFlags & 0xC0, 0x80);
  EXPECT_EQ(config.trainerMode, TRAINER_DOUBLE_PATH);

  // A marker that shows whether a mode change wipes the student inputs: entering
  // TRAINER_TEACHER_PPM zeroes it, while the later change to TRAINER_STUDENT leaves the 9.
  studentInputs[5] = 9;
  config.setTrainerMode(TRAINER_TEACHER_PPM);
  EXPECT_EQ(studentInputs[5], 0);
  EXPECT_EQ(config.ppmJackType, 4);
  EXPECT_EQ(ConfigFlags & 0xC0, 0);

  // The same mode again changes nothing.
  config.modified = false;
  studentInputs[5] = 9;
  config.setTrainerMode(TRAINER_TEACHER_PPM);
  EXPECT_FALSE(config.modified);
  EXPECT_EQ(studentInputs[5], 9);
  config.setTrainerMode(TRAINER_STUDENT);
  EXPECT_TRUE(config.modified);
  EXPECT_EQ(studentInputs[5], 9);
}

TEST_F(RadioTest, PairingAndRejecting) {
  rxIdentifier1 = 11;
  rxIdentifier2 = 22;
  rxIdentifier900 = 99;
  config.setPairingTX1();
  EXPECT_EQ(config.getActualRXID1(), 0u);
  EXPECT_EQ(ConfigFlags & 0x0100, 0x0100);
  config.setPairingTX2();
  EXPECT_EQ(config.getActualRXID2(), 0u);
  EXPECT_EQ(ConfigFlags & 0x0200, 0x0200);
  // Filled again after pairing, so the zero check below can pass only if rejecting clears both
  // identifiers itself.
  rxIdentifier1 = 11;
  rxIdentifier2 = 22;
  config.setRejectRX1();
  config.setRejectRX2();
  EXPECT_EQ(rxIdentifier1 | rxIdentifier2, 0u);
  EXPECT_EQ(ConfigFlags & 0x0C00, 0x0C00);
  // Both commands drop the 900 identifier; bit 0x20 tells them apart, clear after rejecting and
  // set after pairing.
  config.setRejectRX900();
  EXPECT_EQ(rxIdentifier900, 0u);
  EXPECT_EQ(ConfigFlags900 & 0x20, 0);
  rxIdentifier900 = 99;
  config.setPairingTX900();
  EXPECT_EQ(rxIdentifier900, 0u);
  EXPECT_EQ(ConfigFlags900 & 0x20, 0x20);
}

TEST_F(RadioTest, ReceiverPowerCommands) {
  rxIdentifier3 = 5;
  rxSwitchChannel = 3;
  config.setPairingTX3();
  // Compared without a mask, so each command must replace the one before: 4 for pairing, 8 for
  // discovery, then 3 or 1 for a power command with true or false.
  EXPECT_EQ(rxPowerFlags, 4);
  EXPECT_EQ(rxPowerTimeout, 5);
  EXPECT_EQ(rxIdentifier3, 0u);
  EXPECT_EQ(rxSwitchChannel, 0);
  rxPowerStatus = 0x81;
  config.setDiscoveryTX3(false);
  EXPECT_EQ(rxPowerFlags, 8);
  EXPECT_EQ(rxPowerStatus, 0x81);
  // With true, discovery also clears bit 0x80 of the status and keeps the rest: 0x81 becomes 0x01.
  config.setDiscoveryTX3(true);
  EXPECT_EQ(rxPowerStatus, 0x01);
  config.setRxPowerCommand(1, true);
  EXPECT_EQ(rxPowerFlags, 3);
  config.setRxPowerCommand(1, false);
  EXPECT_EQ(rxPowerFlags, 1);
}

TEST_F(RadioTest, ClearFlightAndRebind) {
  config.rxAlarmCounter = 0;
  rxVoltage1MIN = rxVoltage1MAX = rxVoltage2MIN = rxVoltage2MAX = 500;
  // The live voltage must survive clearFlight, which resets the recorded minimum and maximum
  // values. setRebindTX further down does zero it.
  rxVoltage1 = 480;
  config.clearFlight();
  EXPECT_EQ(config.rxAlarmCounter, 200);
  EXPECT_EQ(rxVoltage1MIN + rxVoltage1MAX + rxVoltage2MIN + rxVoltage2MAX, 0);
  EXPECT_EQ(rxVoltage1, 480);

  rxIdentifier1 = rxIdentifier2 = rxIdentifier900 = 1;
  rxIdentifier3 = 3;
  rxVoltage2 = rxVoltage900 = 470;
  txTelemetryBuffered[11] = 7;
  config.setRebindTX();
  EXPECT_EQ(ConfigFlags & 0x1000, 0x1000);
  EXPECT_EQ(rxIdentifier1 | rxIdentifier2 | rxIdentifier900, 0u);
  EXPECT_EQ(rxIdentifier3, 3u);
  EXPECT_EQ(rxVoltage1 + rxVoltage2 + rxVoltage900, 0);
  EXPECT_EQ(txTelemetryBuffered[11], 0);
}

TEST_F(RadioTest, FlagSetters) {
  config.setEnabled900(true, false);
  EXPECT_EQ(ConfigFlags900 & 0x50, 0x50);
  config.setEnabled900(false, true);
  EXPECT_EQ(ConfigFlags900 & 0x50, 0);
  // A set bit means stopped: 0x04 belongs to module 1 and 0x08 to module 2, so starting module 1
  // turns 0x0C into 0x08.
  config.stopTransmitting();
  EXPECT_EQ(ConfigFlags & 0x0C, 0x0C);
  config.startTransmitting1();
  EXPECT_EQ(ConfigFlags & 0x0C, 0x08);
  config.startTransmitting2();
  config.stopTransmitting2();
  EXPECT_EQ(ConfigFlags & 0x0C, 0x08);
  config.stopTransmitting1();
  EXPECT_EQ(ConfigFlags & 0x0C, 0x0C);
  config.set24ChanEnabled();
  EXPECT_EQ(ConfigFlags2 & 0x20, 0x20);
  config.set24ChanDisabled();
  EXPECT_EQ(ConfigFlags2 & 0x20, 0);
  config.setLowPower();
  EXPECT_TRUE(config.isLowPower());
  config.setHighPower();
  EXPECT_FALSE(config.isLowPower());
  config.setTurnOff();
  EXPECT_TRUE(config.isTurningOff());
  config.setStartCaught();
  EXPECT_EQ(startCaught, 1);
  txPowerStatus = -1;
  EXPECT_EQ(config.getPowerStatus(), -1);
}

TEST_F(RadioTest, PowerLedHysteresis) {
  // The bit keeps its state inside a band, so a wavering level doesn't make it flicker: 500 leaves
  // it off after 700, 600 leaves it on after 300, and 601 clears it.
  config.setLED(700);
  EXPECT_EQ(ConfigFlags2 & 0x10, 0);
  config.setLED(500);
  EXPECT_EQ(ConfigFlags2 & 0x10, 0);
  config.setLED(300);
  EXPECT_EQ(ConfigFlags2 & 0x10, 0x10);
  config.setLED(600);
  EXPECT_EQ(ConfigFlags2 & 0x10, 0x10);
  config.setLED(601);
  EXPECT_EQ(ConfigFlags2 & 0x10, 0);
  config.setLED(399);
  EXPECT_EQ(ConfigFlags2 & 0x10, 0x10);
}

TEST_F(RadioTest, TerminalKeys) {
  RvButtons = 0x03;
  config.stopRvButtons();
  EXPECT_EQ(RvButtons, 0xF0);
  config.startRvButtons();
  EXPECT_EQ(RvButtons, 0xF1);
}

TEST_F(RadioTest, LockBelongsToOneOwner) {
  EXPECT_TRUE(config.setLocked('a', true));
  EXPECT_FALSE(config.setLocked('b', true));
  // The lock isn't recursive: even its owner is refused a second time. A refused release by 'b'
  // must also leave 'a' as owner.
  EXPECT_FALSE(config.setLocked('a', true));
  EXPECT_FALSE(config.setLocked('b', false));
  EXPECT_TRUE(config.setLocked('a', false));
  EXPECT_EQ(config.lockOwner, 255);
  EXPECT_FALSE(config.setLocked('a', false));
  EXPECT_TRUE(config.setLocked('b', true));
}

TEST_F(RadioTest, SignalOfOneModule) {
  packetTimeout1 = 100;
  EXPECT_FALSE(config.hasSignal());  // model not running
  running();
  EXPECT_TRUE(config.hasSignal());
  model()->receiverStatus |= Model::RS_RX1_CONFIRM;
  EXPECT_FALSE(config.hasSignal());
  model()->receiverStatus &= uint8_t(~Model::RS_RX1_CONFIRM);
  // The limit is exclusive: 2000 is silent, 1999 is still heard. Here one audible module is
  // enough, so module 2 makes up for module 1.
  packetTimeout1 = 2000;
  EXPECT_FALSE(config.hasSignal());
  packetTimeout2 = 1999;
  EXPECT_TRUE(config.hasSignal());
  // A teacher listens to module 1 only.
  config.setTrainerMode(TRAINER_TEACHER);
  EXPECT_FALSE(config.hasSignal());
  packetTimeout1 = 10;
  // In teacher mode a pending confirmation of receiver 1 doesn't suppress the signal, unlike in
  // the check above.
  model()->receiverStatus |= Model::RS_RX1_CONFIRM;
  EXPECT_TRUE(config.hasSignal());
}

TEST_F(RadioTest, SignalOfTwoModulesByDualMode) {
  running();
  // With this option the dual mode decides who must be heard: mode 0 needs both modules, mode 1
  // follows module 1, mode 2 follows module 2, and mode 3 accepts either.
  model()->optionWord |= Model::OW_HF_DOUBLE;
  struct Case {
    uint8_t mode;
    bool silent1, silent2, signal;
  };
  const Case cases[] = {
      {0, false, false, true}, {0, true, false, false}, {0, false, true, false},
      {1, false, true, true},  {1, true, false, false}, {2, true, false, true},
      {2, false, true, false}, {3, true, false, true},  {3, false, true, true},
      {3, true, true, false},
  };
  for (const Case& c : cases) {
    model()->commonBits = uint8_t((model()->commonBits & ~Model::CB_DUAL_MODE_MASK) | c.mode);
    packetTimeout1 = c.silent1 ? 2000 : 50;
    packetTimeout2 = c.silent2 ? 2500 : 50;
    EXPECT_EQ(config.hasSignal(), c.signal) << int(c.mode) << c.silent1 << c.silent2;
  }
  // A receiver awaiting confirmation counts as silent.
  model()->commonBits = uint8_t(model()->commonBits & ~Model::CB_DUAL_MODE_MASK);
  packetTimeout1 = packetTimeout2 = 50;
  model()->receiverStatus |= Model::RS_RX2_CONFIRM;
  EXPECT_FALSE(config.hasSignal());
}

TEST_F(RadioTest, Signal900) {
  packetTimeout900 = 10;
  EXPECT_FALSE(config.hasSignal900());
  running();
  EXPECT_TRUE(config.hasSignal900());
  model()->radioFlags |= Model::RF_RX900_PAIRING;
  EXPECT_FALSE(config.hasSignal900());
  model()->radioFlags &= uint8_t(~Model::RF_RX900_PAIRING);
  packetTimeout900 = 2000;
  EXPECT_FALSE(config.hasSignal900());
}

TEST_F(RadioTest, NormalisedSignalTakesTheBestAntenna) {
  // The readings stay the same for both checks, so the step from 5 to 9 comes from the trainer
  // mode alone.
  txAntenna1 = 5;
  txAntenna2 = 13;
  txAntenna3 = 40;
  EXPECT_EQ(config.getRecvIntenzityNormalized(), 5);
  config.setTrainerMode(TRAINER_DOUBLE_PATH);
  EXPECT_EQ(config.getRecvIntenzityNormalized(), 9);
}

TEST_F(RadioTest, BindLowSignalIsReportedOnce) {
  txAntenna1 = 40;
  txAntenna2 = 20;
  EXPECT_EQ(config.getRxBindLowSignal(), 0);  // counter still 200
  // Two gates come before the readings: the counter must have run down and checkRxStrength must be
  // set. They are opened one at a time.
  config.rxAlarmCounter = 0;
  config.checkRxStrength = false;
  EXPECT_EQ(config.getRxBindLowSignal(), 0);
  config.checkRxStrength = true;
  EXPECT_EQ(config.getRxBindLowSignal(), 2);
  EXPECT_EQ(config.getRxBindLowSignal(), 0);
  config.bindLowSignal = 0;
  txAntenna2 = 1;
  txAntenna4 = 3;
  EXPECT_EQ(config.getRxBindLowSignal(), 0);
  config.setTrainerMode(TRAINER_DOUBLE_PATH);
  EXPECT_EQ(config.getRxBindLowSignal(), 4);
}

TEST_F(RadioTest, VoltageAlarmWaitsForTheCounter) {
  rxVoltStatus = 3;
  // At 200 the counter waits for the first bind and the alarm stays suppressed.
  for (int i = 0; i < 5; i++) EXPECT_EQ(config.getRxVoltStatus(), 0);
  EXPECT_EQ(config.rxAlarmCounter, 200);
  // Moves the counter off 200 and so starts the countdown. Each query then takes one off and
  // returns 0, so 199 calls pass before the 3 gets through.
  config.resetRxVoltStatus();
  EXPECT_EQ(config.rxAlarmCounter, 199);
  for (int i = 0; i < 199; i++) {
    // Written in each pass, so a zero result can't stem from a status lost in an earlier call.
    rxVoltStatus = 3;
    ASSERT_EQ(config.getRxVoltStatus(), 0) << i;
  }
  EXPECT_EQ(config.rxAlarmCounter, 0);
  rxVoltStatus = 3;
  EXPECT_EQ(config.getRxVoltStatus(), 3);
}

}  // namespace
