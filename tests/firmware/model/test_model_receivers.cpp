// Receivers and pairing, the device table, device commands, Morse alarms and the controls.
#include <string.h>

#include "devices/devices.h"
#include "modeltest.h"

// Sets up a model that can report receivers: stateWord 4 lets detection ask the user, and 0x1111
// is the stored first identity. Tests fill in the radio's global variables and then call detect().
class ReceiverTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    m->stateWord = 4;
    m->receiverId1 = 0x1111;
  }
  bool detect() {
    // Starting from 0xFF, a later which of 0 proves that the call wrote it, rather than being left
    // over from the set-up.
    which = 0xFF;
    id1 = id2 = 0;
    return m->isNewReceiverDetected(&which, &id1, &id2);
  }
  uint8_t which = 0;
  uint32_t id1 = 0, id2 = 0;
};

TEST_F(ReceiverTest, ModelNotRunningNeverReportsAndClearsTheReport) {
  for (int32_t state : {0, 1, 2, 3}) {
    m->stateWord = state;
    // A pending confirmation, a foreign identity and a raised report would lead to a question in
    // state 4, so the state alone holds it back here. The report is raised again in each round
    // because the call clears it.
    m->receiverStatus |= Model::RS_RX1_CONFIRM;
    rxIdentifier1 = 0x2222;
    receiverDifferent = 1;
    EXPECT_FALSE(detect());
    EXPECT_EQ(which, 0);
    EXPECT_EQ(receiverDifferent, 0);
  }
}

TEST_F(ReceiverTest, StoredIdentityEndsTheConfirmationQuietly) {
  // Sets the confirmation bit that the following detection works on. As the receiver reports the
  // stored 0x1111, the bit is cleared and RS_IDS_CHANGED is set without asking.
  m->bind();
  EXPECT_TRUE(m->receiverStatus & Model::RS_RX1_CONFIRM);
  rxIdentifier1 = 0x1111;
  receiverDifferent = 1;
  EXPECT_FALSE(detect());
  EXPECT_FALSE(m->receiverStatus & Model::RS_RX1_CONFIRM);
  EXPECT_TRUE(m->receiverStatus & Model::RS_IDS_CHANGED);
  EXPECT_EQ(receiverDifferent, 0);
}

TEST_F(ReceiverTest, AnotherIdentityAsksTheUser) {
  m->bind();
  rxIdentifier1 = 0x3333;
  receiverDifferent = 1;
  EXPECT_TRUE(detect());
  EXPECT_EQ(which, 1);
  EXPECT_EQ(id1, 0x3333u);
  // Asking does not settle the matter: the confirmation stays pending until clearReceiverDifferent
  // accepts an identity.
  EXPECT_TRUE(m->receiverStatus & Model::RS_RX1_CONFIRM);
  // Without a fresh report nothing is asked.
  EXPECT_FALSE(detect());
  // Accepting it takes the identity and registers it.
  m->clearReceiverDifferent(0x3333, 0);
  EXPECT_EQ(m->receiverId1, 0x3333u);
  EXPECT_FALSE(m->receiverStatus & Model::RS_RX1_CONFIRM);
  EXPECT_TRUE(m->receiverStatus & Model::RS_IDS_CHANGED);
  EXPECT_NE(deviceSettings.getDeviceById(0x3333), nullptr);
  EXPECT_EQ(deviceSettings.deviceCount(), 1);
}

TEST_F(ReceiverTest, NoConfirmationPendingReportsNothing) {
  // The same foreign identity that raises a question after bind(). Without a confirmation pending
  // it is not reported, but the report flag is still cleared.
  rxIdentifier1 = 0x3333;
  receiverDifferent = 1;
  EXPECT_FALSE(detect());
  EXPECT_EQ(which, 0);
  EXPECT_EQ(receiverDifferent, 0);
}

TEST_F(ReceiverTest, SecondReceiverOnlyWithASecondModuleOrAsTeacher) {
  m->receiverStatus |= Model::RS_RX1_CONFIRM | Model::RS_RX2_CONFIRM;
  rxIdentifier1 = 0;
  rxIdentifier2 = 0x4444;
  receiverDifferent = 1;
  // With neither a second module nor teacher mode set, the identity of the second receiver is
  // passed over although its confirmation bit is set.
  EXPECT_FALSE(detect());
  EXPECT_EQ(which, 0);

  config.setTrainerMode(TRAINER_TEACHER);
  // The report has to be raised again, since a detection without a fresh one asks nothing.
  receiverDifferent = 1;
  EXPECT_TRUE(detect());
  EXPECT_EQ(which, 2);
  EXPECT_EQ(id2, 0x4444u);
  // Outside dual operation, accepting the second receiver ends both confirmations. With
  // OW_HF_DOUBLE set, the first one would stay pending.
  m->clearReceiverDifferent(0, 0x4444);
  EXPECT_EQ(m->receiverId2, 0x4444u);
  EXPECT_FALSE(m->receiverStatus & (Model::RS_RX1_CONFIRM | Model::RS_RX2_CONFIRM));
}

TEST_F(ReceiverTest, DualModelConfirmsTheStoredPair) {
  m->optionWord |= Model::OW_HF_DOUBLE;
  // The dual mode is a field within commonBits, so it is cleared through its mask before 1 is put
  // in, keeping the neighbouring bits.
  m->commonBits = uint8_t((m->commonBits & ~Model::CB_DUAL_MODE_MASK) | 1);
  m->receiverId2 = 0x2222;
  m->bind();
  EXPECT_TRUE(m->receiverStatus & Model::RS_RX2_CONFIRM);
  rxIdentifier1 = 0x1111;
  rxIdentifier2 = 0x2222;
  receiverDifferent = 1;
  // Both reported identities equal the stored ones, 0x1111 and 0x2222, so both confirmations end
  // together and no question is asked.
  EXPECT_FALSE(detect());
  EXPECT_FALSE(m->receiverStatus & (Model::RS_RX1_CONFIRM | Model::RS_RX2_CONFIRM));
  EXPECT_TRUE(m->receiverStatus & Model::RS_IDS_CHANGED);
}

TEST_F(ReceiverTest, DualModelAcceptsEachReceiverSeparately) {
  m->optionWord |= Model::OW_HF_DOUBLE;
  m->receiverStatus |= Model::RS_RX1_CONFIRM | Model::RS_RX2_CONFIRM;
  // Zero for the first receiver means that nothing is accepted for it. Its stored 0x1111 and its
  // pending confirmation stay, while the second takes 0x5555 and is registered as a device.
  m->clearReceiverDifferent(0, 0x5555);
  EXPECT_EQ(m->receiverId1, 0x1111u);
  EXPECT_EQ(m->receiverId2, 0x5555u);
  EXPECT_TRUE(m->receiverStatus & Model::RS_RX1_CONFIRM);
  EXPECT_FALSE(m->receiverStatus & Model::RS_RX2_CONFIRM);
  EXPECT_NE(deviceSettings.getDeviceById(0x5555), nullptr);
}

TEST_F(ReceiverTest, NoBindCheckAcceptsAMatchingReceiver) {
  config.noBindCheck = 1;
  m->radioFlags |= Model::RF_RX900 | Model::RF_RX900_PAIRING;
  m->receiverStatus |= Model::RS_RX1_CONFIRM | Model::RS_RX2_CONFIRM;
  // The test raises no report and gives no 900 MHz identity. With noBindCheck set, the matching
  // first receiver is enough to end both confirmations and the 900 MHz pairing as well.
  rxIdentifier1 = 0x1111;
  EXPECT_FALSE(detect());
  EXPECT_FALSE(m->receiverStatus & (Model::RS_RX1_CONFIRM | Model::RS_RX2_CONFIRM));
  EXPECT_FALSE(m->radioFlags & Model::RF_RX900_PAIRING);
}

TEST_F(ReceiverTest, RcSwitchPairingTakesTheReportedReceiver) {
  // State 0 blocks ordinary receiver questions, but a pairing in progress is still completed. What
  // counts is what detect() stores in the model, so its result is ignored.
  m->stateWord = 0;
  m->restartPairingTX3();
  EXPECT_TRUE(m->receiverStatus & Model::RS_RCSWITCH_PAIRING);
  rxIdentifier3 = 0x7777;
  rxSwitchChannel = 5;
  detect();
  EXPECT_EQ(m->rcSwitchId, 0x7777u);
  EXPECT_EQ(m->rcSwitchChannel, 5);
  EXPECT_FALSE(m->receiverStatus & Model::RS_RCSWITCH_PAIRING);
}

TEST_F(ReceiverTest, Pairing900RegistersTheReceiver) {
  m->stateWord = 0;
  m->radioFlags |= Model::RF_RX900;
  m->receiverId900 = 0x55;
  // Restarting forgets the stored 0x55 and sets the pair flag for the radio. Until a new identity
  // arrives, the receiver counts as different.
  m->restartPairingTX900();
  EXPECT_EQ(m->receiverId900, 0u);
  EXPECT_TRUE(ConfigFlags900 & CF900_PAIR);
  EXPECT_TRUE(m->isReceiver900Different());
  rxIdentifier900 = 0x9999;
  // Takes over 0x9999 and ends the pairing. The device table then holds the first receiver,
  // 0x1111, as well as the new one.
  detect();
  EXPECT_EQ(m->receiverId900, 0x9999u);
  EXPECT_FALSE(m->radioFlags & Model::RF_RX900_PAIRING);
  EXPECT_TRUE(m->receiverStatus & Model::RS_IDS_CHANGED);
  EXPECT_NE(deviceSettings.getDeviceById(0x9999), nullptr);
  EXPECT_NE(deviceSettings.getDeviceById(0x1111), nullptr);
  EXPECT_FALSE(m->isReceiver900Different());
}

TEST_F(ReceiverTest, Different900ReceiverIsReported) {
  m->radioFlags |= Model::RF_RX900 | Model::RF_RX900_PAIRING;
  // Unlike the pairing above, the model is running and an identity is already stored. The
  // differing 0x91 is then put to the user, with which set to 4 rather than 1 or 2.
  m->receiverId900 = 0x90;
  rxIdentifier900 = 0x91;
  receiverDifferent = 1;
  EXPECT_TRUE(detect());
  EXPECT_EQ(which, 4);
}

TEST_F(ReceiverTest, PairingRequestsReachTheRadio) {
  m->startPairing();
  EXPECT_TRUE(m->receiverStatus & Model::RS_RX1_CONFIRM);
  EXPECT_FALSE(m->receiverStatus & Model::RS_RX2_CONFIRM);
  EXPECT_TRUE(ConfigFlags & CF_PAIR1);
  // Checked before the second module is switched on, so that CF_PAIR2 found set further down must
  // come from restartPairingTX2.
  EXPECT_FALSE(ConfigFlags & CF_PAIR2);
  m->optionWord |= Model::OW_HF_DOUBLE;
  m->receiverId2 = 0x22;
  m->restartPairingTX2();
  EXPECT_EQ(m->receiverId2, 0u);
  EXPECT_TRUE(ConfigFlags & CF_PAIR2);
  m->restartPairingTX1();
  EXPECT_EQ(m->receiverId1, 0u);
}

TEST_F(ReceiverTest, ReceiverDifferenceQueries) {
  EXPECT_FALSE(m->isReceiver1Different());
  EXPECT_TRUE(m->isReceiver2Different());  // no second identity
  m->optionWord |= Model::OW_HF_DOUBLE;    // dual mode 3: both must be bound
  // The first receiver has its identity, yet it counts as different because the second one is
  // still missing. Giving receiverId2 a value settles both.
  EXPECT_TRUE(m->isReceiver1Different());
  m->receiverId2 = 0x22;
  EXPECT_FALSE(m->isReceiver1Different());
  EXPECT_FALSE(m->isReceiver2Different());
  // A pending confirmation alone makes the second receiver different again, even though its
  // identity is stored.
  m->receiverStatus |= Model::RS_RX2_CONFIRM;
  EXPECT_TRUE(m->isReceiver2Different());
  EXPECT_FALSE(m->isReceiver900Different());  // no 900 MHz receiver used
}

// ---- Device table and device commands ----

TEST(DeviceTable, HoldsSixteenDistinctDevices) {
  DeviceStruct table;
  EXPECT_EQ(table.addDevice(0), 6) << "a placeholder needs a parent and a port";
  for (uint32_t id = 1; id <= 16; ++id) ASSERT_EQ(table.addDevice(id), 0);
  EXPECT_EQ(table.addDevice(17), 1);
  // A known id succeeds even in a full table, because nothing has to be added: 17 is refused with
  // 1, 5 returns 0 and the count stays at 16.
  EXPECT_EQ(table.addDevice(5), 0);
  EXPECT_EQ(table.deviceCount(), 16);
  EXPECT_EQ(table.getDeviceById(0), nullptr);
  table.reset(false);
  EXPECT_EQ(table.deviceCount(), 16);
  table.reset(true);
  EXPECT_EQ(table.deviceCount(), 0);
  // The name is cut to twelve characters instead of being refused, unlike the Morse file names,
  // which are dropped when too long.
  ASSERT_EQ(table.addDevice(9, 0, 0, 0, 0, 0, "A name longer than twelve"), 0);
  Device* named = table.getDeviceById(9);
  ASSERT_NE(named, nullptr);
  EXPECT_STREQ(named->name, "A name longe");
}

TEST(DeviceValues, ValueBySizeAndReset) {
  IQSParam p;
  EXPECT_EQ(p.age, IQSParam::kNoFreshValue);
  p.value[0] = 0xFE;
  p.value[1] = 0xFF;
  p.value[2] = 0xFF;
  p.value[3] = 0x7F;
  // The bytes are FE FF FF 7F, lowest first. One byte reads as -2, two bytes as 0xFFFE, also -2,
  // and four as 0x7FFFFFFE. Sizes 3 and 0 are not supported and give 0.
  struct { uint8_t size; int32_t expect; } cases[] = {{1, -2}, {2, -2}, {4, 0x7FFFFFFE}, {3, 0}, {0, 0}};
  for (auto c : cases) {
    // The extra 0x10 shows that the size is taken from the low bits of sizeState and that other
    // bits there do not disturb it.
    p.sizeState = uint8_t(0x10 | c.size);
    EXPECT_EQ(p.getValue(), c.expect) << int(c.size);
  }
  p.deviceId = 4;
  p.reset();
  EXPECT_EQ(p.deviceId, 0u);
  EXPECT_EQ(p.getValue(), 0);
  EXPECT_FALSE(p.inUse());
}

namespace {

// Value and label are the same for each command, so a test can check that they were copied.
// Commands differ in device, number, command byte and flags.
Command busCommand(uint32_t device, uint16_t number, uint8_t byte, uint16_t flags = 0) {
  Command c;
  c.deviceId = device;
  c.commandNumber = number;
  c.commandByte = byte;
  c.flags = flags;
  c.value = 7;
  c.label.assign("Light");
  return c;
}

}  // namespace

TEST_F(ModelTest, BusCommandsAreStoredOnceAndFoundAfterSorting) {
  Command a = busCommand(0x20, 5, 1), b = busCommand(0x10, 9, 2, 0x02), c = busCommand(0x20, 5, 3);
  int index = 99;
  EXPECT_EQ(m->addDeviceCommand(&a, &index), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(m->addDeviceCommand(&b, &index), 0);
  EXPECT_EQ(index, 0);  // device 0x10 sorts first
  EXPECT_EQ(m->addDeviceCommand(&c, &index), 0);
  ASSERT_EQ(m->deviceCommands.count, 3);
  // The first and third commands share device 0x20 and number 5, so finding the position after
  // sorting by those two alone could return the wrong one. The command byte, 3 against 1, tells
  // them apart.
  EXPECT_EQ(m->deviceCommands.data[index].commandByte, 3);  // the new one, not its twin
  const DeviceControlCommand& stored = m->deviceCommands.data[0];
  EXPECT_EQ(stored.deviceId, 0x10u);
  EXPECT_STREQ(stored.label.data, "Light");
  EXPECT_EQ(stored.value, 7);
  EXPECT_EQ(stored.flags, 0x02);
  EXPECT_EQ(stored.previousOn, 1);
  // Flag 0x02 on the incoming command is what allows a proportional control. The entry at index 1
  // came in with flags 0 and does not get it.
  EXPECT_TRUE(stored.control.flags & SwitchItem::PROPORTIONAL_ALLOWED);
  EXPECT_FALSE(m->deviceCommands.data[1].control.flags & SwitchItem::PROPORTIONAL_ALLOWED);

  // Same device and command byte again: nothing new, its position is reported.
  Command again = busCommand(0x10, 77, 2);
  EXPECT_EQ(m->addDeviceCommand(&again, &index), 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(m->deviceCommands.count, 3);
  EXPECT_EQ(m->getDeviceCommandByCommandId(b), &m->deviceCommands.data[0]);
  // Lookup includes the command number, while the check for duplicates goes by device and command
  // byte. Number 77 was never stored, since its command was taken for the one with number 9.
  EXPECT_EQ(m->getDeviceCommandByCommandId(again), nullptr);
}

TEST_F(ModelTest, DeviceCommandListLimitsAndDeletion) {
  int index = 0;
  for (int i = 0; i < Model::kMaxDeviceCommands; ++i) {
    // Each command needs its own command byte, because a repeated one for device 1 would be
    // accepted without being stored and the list would not fill up.
    Command c = busCommand(1, uint16_t(i), uint8_t(i));
    ASSERT_EQ(m->addDeviceCommand(&c, &index), 0);
  }
  Command extra = busCommand(2, 0, 0);
  EXPECT_EQ(m->addDeviceCommand(&extra, &index), 1);
  EXPECT_EQ(index, -1);
  DeviceControlCommand d;
  d.deviceId = 3;
  EXPECT_EQ(m->addDeviceCommand(d), 1);

  EXPECT_EQ(m->deleteDeviceCommand(-1), 4);
  EXPECT_EQ(m->deleteDeviceCommand(Model::kMaxDeviceCommands), 4);
  EXPECT_EQ(m->deleteDeviceCommand(0), 0);
  EXPECT_EQ(m->deviceCommands.count, Model::kMaxDeviceCommands - 1);
  // Deleting the first entry moves the rest down, so command number 1 is now at index 0 and the
  // former last index is out of range.
  EXPECT_EQ(m->getDeviceCommand(0)->commandNumber, 1);
  EXPECT_EQ(m->getDeviceCommand(-1), nullptr);
  EXPECT_EQ(m->getDeviceCommand(Model::kMaxDeviceCommands - 1), nullptr);
}

TEST_F(ModelTest, StoredDeviceCommandIsAddedOnceWithRunTimeCleared) {
  DeviceControlCommand d;
  d.deviceId = 9;
  d.commandByte = 4;
  // Stale run-time values, as a stored record might carry them. Adding it must start with
  // currentValue 0 and previousOn 1, whatever the record says.
  d.currentValue = 55;
  d.previousOn = 0;
  EXPECT_EQ(m->addDeviceCommand(d), 0);
  EXPECT_EQ(m->deviceCommands.data[0].currentValue, 0);
  EXPECT_EQ(m->deviceCommands.data[0].previousOn, 1);
  // Another number with the same device and command byte is still a duplicate: the call returns 0,
  // but the count stays at 1.
  d.commandNumber = 3;
  EXPECT_EQ(m->addDeviceCommand(d), 0);
  EXPECT_EQ(m->deviceCommands.count, 1);
}

// ---- Morse alarms, sequencers ----

TEST_F(ModelTest, MorseAlarmStatusBits) {
  EXPECT_FALSE(m->getSingleMorseAlarmStatus(26));
  EXPECT_FALSE(m->getSingleMorseAlarmStatus(-1));
  m->setSingleMorseAlarmStatus(3, false);
  for (int i = 0; i < 26; ++i) EXPECT_EQ(m->getSingleMorseAlarmStatus(i), i != 3) << i;
  // Unchecked, these would become bad shift counts. On processors that use just the low five bits,
  // -32 would change bit 0 and 40 would change bit 8, which the comparison below would reveal.
  for (int bad : {-1, -32, 26, 40}) m->setSingleMorseAlarmStatus(bad, false);
  EXPECT_EQ(m->morseEnabled, 0x3FFFFFFu & ~(1u << 3));
  m->setSingleMorseAlarmStatus(3, true);
  EXPECT_EQ(m->morseEnabled, 0x3FFFFFFu);
}

TEST_F(ModelTest, MorseFileNamesAreBoundedToTheirField) {
  m->setMorseAlarm(25, "Fourteen_c.wav");  // exactly 14 characters
  EXPECT_STREQ(m->getMorseAlarm(25), "Fourteen_c.wav");
  // One character over the limit. The name is refused as a whole instead of being shortened, so
  // the slot keeps the name it had.
  m->setMorseAlarm(2, "Fifteen_ch.wavx");  // too long: nothing stored
  EXPECT_STREQ(m->getMorseAlarm(2), "Capacity.wav");
  m->setMorseAlarm(2, "a_much_longer_file_name_than_the_field.wav");
  EXPECT_STREQ(m->getMorseAlarm(2), "Capacity.wav");
  m->setMorseAlarm(2, nullptr);
  EXPECT_STREQ(m->getMorseAlarm(2), "Capacity.wav");
  m->setMorseAlarm(26, "Z.wav");
  m->setMorseAlarm(-1, "Z.wav");
  EXPECT_STREQ(m->getMorseAlarm(24), "LowU_C.wav");
  EXPECT_EQ(m->getMorseAlarm(26), nullptr);
  EXPECT_EQ(m->getMorseAlarm(-1), nullptr);
  EXPECT_STREQ(m->morseFiles[1], "LowU_B.wav");  // the neighbours are untouched
}

TEST_F(ModelTest, RecordAccessorsCheckTheirIndex) {
  EXPECT_EQ(m->getSequencer(9), &m->sequencers[9]);
  EXPECT_EQ(m->getSequencer(10), nullptr);
  EXPECT_EQ(m->getSequencer(-1), nullptr);
  EXPECT_EQ(m->getServo(Model::kServoCount), nullptr);
  EXPECT_NE(m->getServo(0), nullptr);
  EXPECT_EQ(m->getLogicSwitch(Model::kMaxLogicSwitches), nullptr);
  EXPECT_EQ(m->getIQSTelemetryParam(16), nullptr);
  EXPECT_EQ(m->getIQSTelemetryParam(15), &m->deviceValues[15]);
  // The accessor returns the global table, the same one in which accepted receivers are
  // registered.
  EXPECT_EQ(Model::getDeviceStruct(), &deviceSettings);
}

// ---- Physical controls and switch items ----

TEST(Controls, TableAndLookups) {
  Control c;
  int index = 0;
  // Ids count from 1 and indexes from 0, so id 3 is item 2. Ids 0 and 27 lie outside the table,
  // and a failed lookup also sets the index to -1.
  EXPECT_EQ(c.getItemById(3, &index), &c.item(2));
  EXPECT_EQ(index, 2);
  EXPECT_STREQ(c.item(2).label, "P4");
  EXPECT_STREQ(c.item(8).label, "Sa");
  EXPECT_STREQ(c.item(21).label, "P10");
  EXPECT_EQ(c.getItemById(0, &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(c.getItemById(27, &index), nullptr);
  EXPECT_TRUE(c.item(0).isProportionalType());
  EXPECT_FALSE(c.item(22).isProportionalType());
  EXPECT_EQ(c.item(16).type, CONTROL_ABSENT);  // "Si" is not fitted
  EXPECT_EQ(c.item(22).value, -4000);           // two-position switch starts off

  c.detectControls();
  EXPECT_EQ(c.item(8).type, CONTROL_SWITCH_3POS);
  EXPECT_EQ(c.item(16).type, CONTROL_ABSENT);
  EXPECT_EQ(c.item(6).type, CONTROL_PROPORTIONAL);
  EXPECT_EQ(c.setControlType(9, CONTROL_SWITCH_2POS), CONTROL_SWITCH_2POS);
  // CONTROL_DEFAULT brings back the control's own type instead of storing the word default: three
  // positions for 9, none for 22 and a centred proportional control for 4.
  EXPECT_EQ(c.setControlType(9, CONTROL_DEFAULT), CONTROL_SWITCH_3POS);
  EXPECT_EQ(c.item(9).type, CONTROL_SWITCH_3POS);
  EXPECT_EQ(c.setControlType(22, CONTROL_DEFAULT), CONTROL_NONE);
  EXPECT_EQ(c.setControlType(4, CONTROL_DEFAULT), CONTROL_PROPORTIONAL_CENTER);
  EXPECT_EQ(c.setControlType(26, CONTROL_STICK), 0);
  // The requested type is returned although the absent control is left unchanged, so the result
  // does not prove that the type was stored.
  EXPECT_EQ(c.setControlType(16, CONTROL_STICK), CONTROL_STICK);
  EXPECT_EQ(c.item(16).type, CONTROL_ABSENT);
}

TEST(Controls, UserValuesAndAbsentControls) {
  Control c;
  ControlItem& sw = c.item(8);
  sw.setSwitchOnOff(500, -500);
  sw.setRequiredPosition(REQUIRED_CENTER, true);
  EXPECT_EQ(sw.requiredPosition(), REQUIRED_CENTER);
  EXPECT_TRUE(sw.buttonMemory());
  sw.resetUserValues();
  EXPECT_EQ(sw.switchOn, 3000);
  EXPECT_EQ(sw.switchOff, -3000);
  // Compares the whole flags value, so the required position and the button memory set above must
  // both be gone, with just LATCH left.
  EXPECT_EQ(sw.flags, ControlItem::LATCH);
  ControlItem& absent = c.item(17);
  // Setters on an absent control have no effect: switchOn stays at its default 3000 and no
  // position is required.
  absent.setSwitchOnOff(1, 2);
  absent.setRequiredPosition(REQUIRED_UP, false);
  EXPECT_EQ(absent.switchOn, 3000);
  EXPECT_EQ(absent.requiredPosition(), REQUIRED_NONE);
}

TEST(SwitchItems, ConstructionResetAndAssignment) {
  SwitchItem s(true, true);
  EXPECT_FALSE(s.isAssigned());
  EXPECT_EQ(s.controlIndex, 255);
  EXPECT_EQ(s.value, 4000);
  s.setProportionalFunc(3, 4);
  EXPECT_TRUE(s.isAssigned());
  EXPECT_TRUE(s.isProportional());
  // Assigning a proportional function replaces the initial switch value of 4000 with 0.
  EXPECT_EQ(s.value, 0);
  s.flags |= SwitchItem::REVERSE;
  s.reset();
  // Reset drops the assignment and the REVERSE flag but keeps the two options given to the
  // constructor, so the item equals a new one built with the same arguments.
  EXPECT_EQ(s, SwitchItem(true, true));
  SwitchItem plain(false, false);
  plain.setProportionalFunc(3, 4);  // not allowed: unchanged
  EXPECT_EQ(plain, SwitchItem());
  plain.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  EXPECT_TRUE(plain.isAssigned());
  EXPECT_TRUE(plain.flags & SwitchItem::THRESHOLD_MODE);
  // Assigning a switch replaces the always-on source with a control. The second argument, 10, ends
  // up as the id.
  plain.setSwitchFunc(9, 10, -4000);
  EXPECT_EQ(plain.source, SwitchItem::SOURCE_CONTROL);
  EXPECT_EQ(plain.id, 10);
}
