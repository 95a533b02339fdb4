// Construction, reset, activation and the editing guard of the model.
#include <string.h>

#include "devices/devices.h"
#include "modeltest.h"
#include "runtime/files.h"

namespace {

// Follows a Model through construction, init, activation and the editing bracket. Construction and
// init(true) give empty collections and default settings, while init(false) keeps collections and
// switches but clears receiver identities. Assigning one model to another activates it: its
// settings and lists are copied deeply, run-time state starts afresh, and the shared objects
// config and deviceSettings are brought in line. The OF_NEW_MODEL flag of the source decides
// whether controls and trims are set up from scratch or the stored control settings are applied.
// The table holds the file names a fresh model must have for its 26 Morse alarms.
const char* const kMorseDefaults[26] = {
    "Altitude.wav", "LowU_B.wav",   "Capacity.wav", "Distance.wav", "E.wav",        "F.wav",
    "G.wav",        "High_RPM.wav", "Current.wav",  "J.wav",        "HighSpee.wav", "Low_RPM.wav",
    "M.wav",        "N.wav",        "LowU_BEC.wav", "HighTBEC.wav", "Vario.wav",    "HighT_B.wav",
    "Weak_Sig.wav", "HighT_A.wav",  "Low_U.wav",    "LowSpeed.wav", "LowU_A.wav",   "LowU_B.wav",
    "LowU_C.wav",   "LowUCell.wav"};

}  // namespace

TEST_F(ModelTest, FreshModelHasItsDefaults) {
  EXPECT_EQ(m->modelType, MODEL_AERO);
  EXPECT_EQ(m->flightModeCount, 1);
  EXPECT_STREQ(m->flightModes[0].name.data, "Default");
  ASSERT_EQ(m->alarms.count, 1);
  EXPECT_STREQ(m->alarms.data[0].file, "Low_U.wav");
  EXPECT_EQ(m->servos.count, Model::kServoCount);
  EXPECT_EQ(m->servos.data[0].servoCode, -1);
  EXPECT_EQ(m->servos.data[0].maxPositive, 100);
  EXPECT_EQ(m->servos.data[0].limitNegative, -125);
  ASSERT_EQ(m->logicSwitches.count, Model::kMaxLogicSwitches);
  EXPECT_STREQ(m->logicSwitches.data[0].shortName, "L1");
  EXPECT_STREQ(m->logicSwitches.data[9].shortName, "L10");
  // The number is the index plus one, so entry 31 is L32.
  EXPECT_STREQ(m->logicSwitches.data[31].shortName, "L32");
  ASSERT_EQ(m->telemetryControls.count, Model::kMaxTelemetryControls);
  EXPECT_STREQ(m->telemetryControls.data[0].label.data, "Mx1");
  EXPECT_STREQ(m->telemetryControls.data[8].label.data, "Mx9");
  // From ten on the prefix shrinks from "Mx" to "M", so the label stays three characters long.
  EXPECT_STREQ(m->telemetryControls.data[9].label.data, "M10");
  for (int i = 0; i < 26; ++i) EXPECT_STREQ(m->getMorseAlarm(i), kMorseDefaults[i]) << i;
  // 26 bits are set, one for each Morse alarm.
  EXPECT_EQ(m->morseEnabled, 0x3FFFFFFu);
  EXPECT_EQ(m->stateWord, 0);
  EXPECT_EQ(m->changed, 0);
  EXPECT_EQ(m->commonBits, 3);
  EXPECT_EQ(m->optionBits1, 0xE0);
  EXPECT_EQ(m->globalBits, 0xFF);
  EXPECT_EQ(m->receiverStatus, Model::RS_G_SNAPROLL);
  EXPECT_EQ(m->optionWord, Model::OW_MOTOR_SINGLE_DIRECTION | Model::OW_LOG_RX | Model::OW_BIT8);
  EXPECT_EQ(m->previousFlightMode, -1);
  EXPECT_EQ(m->functions.count, 0);
  EXPECT_TRUE(m->functions.flags & VF_FIXED);
  EXPECT_EQ(m->trainerSwitch.flags, SwitchItem::FULL_RANGE | SwitchItem::NO_VOICE_COMMANDS);
  EXPECT_EQ(m->rx900Switch.flags,
            SwitchItem::FULL_RANGE | SwitchItem::NO_VOICE_COMMANDS | SwitchItem::PROPORTIONAL_ALLOWED);
}

TEST_F(ModelTest, LanguageTextTooLongForAFileFieldLeavesItEmpty) {
  String longText("A_very_long_name.wav");
  // Text 405 supplies the file for alarm 0. At 20 characters it does not fit, and the field stays
  // empty where a cut text would name some other file.
  ASSERT_EQ(locale.setString(405, &longText), 0);
  // Built after the text was changed, because the names are taken from the language table during
  // construction.
  Model model;
  EXPECT_STREQ(model.getMorseAlarm(0), "");
  EXPECT_STREQ(model.getMorseAlarm(1), "LowU_B.wav");
  // The table outlives this test, so the long text must be taken out again.
  locale.reset();
}

TEST_F(ModelTest, InitFalseKeepsCollectionsAndSwitchesButClearsIdentities) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON, 1)), 0);
  ASSERT_EQ(m->addTimer(Timer()), 0);
  m->name.assign("Glider");
  m->trainerSwitch.setSwitchFunc(8, 9, 4000);
  m->receiverId1 = 0x1234;
  m->receiverId900 = 7;
  m->modelType = MODEL_HELI;
  m->setSingleMorseAlarmStatus(2, false);
  m->changed = 1;

  m->init(false);
  EXPECT_EQ(m->functions.count, 1);
  EXPECT_EQ(m->timers.count, 1);
  EXPECT_STREQ(m->name.data, "Glider");
  EXPECT_EQ(m->trainerSwitch.id, 9);
  // A fresh model has one mode, but after init(false) there is none until one is added.
  EXPECT_EQ(m->flightModeCount, 0);
  EXPECT_EQ(m->receiverId1, 0u);
  EXPECT_EQ(m->receiverId900, 0u);
  EXPECT_EQ(m->modelType, MODEL_AERO);
  // Alarm 2 was switched off above; the enable bits go back to their defaults even when the
  // collections are kept.
  EXPECT_TRUE(m->getSingleMorseAlarmStatus(2));
  EXPECT_EQ(m->changed, 0);
}

TEST_F(ModelTest, InitTrueEmptiesCollectionsKeepingSlotLabels) {
  ASSERT_EQ(m->addFunction(function(FUNC_AILERON, 1)), 0);
  ASSERT_EQ(m->addMix(FunctionMix(), FUNC_AILERON, FUNC_RUDDER, false), 0);
  ASSERT_EQ(m->addTimer(Timer()), 0);
  m->name.assign("Glider");
  m->imagePath.assign("/Img/a.png");
  m->trainerSwitch.setSwitchFunc(8, 9, 4000);
  // A slot is changed in its label and its settings, since the reset has to restore both while the
  // slot itself remains.
  m->logicSwitches.data[3].label.assign("flaps");
  m->logicSwitches.data[3].combination = 2;
  m->telemetryControls.data[2].sensorId = 99;
  m->sequencers[1].label.assign("gear");
  m->sequencers[1].forwardCount = 3;
  m->luaControls[0].label.assign("knob");
  m->luaApps.append(LuaAppCfg(42));
  m->servos.data[0].servoCode = 257;
  m->trainerOutputs[1].channel = 5;
  m->deviceValues[0].deviceId = 3;

  m->init(true);
  EXPECT_EQ(m->functions.count, 0);
  EXPECT_EQ(m->mixes.count, 0);
  EXPECT_EQ(m->timers.count, 0);
  // Even the one alarm of a fresh model is gone.
  EXPECT_EQ(m->alarms.count, 0);
  EXPECT_EQ(m->luaApps.count, 0);
  EXPECT_STREQ(m->name.data, "");
  EXPECT_STREQ(m->imagePath.data, "");
  EXPECT_FALSE(m->trainerSwitch.isAssigned());
  EXPECT_EQ(m->trainerSwitch.flags & SwitchItem::NO_VOICE_COMMANDS, SwitchItem::NO_VOICE_COMMANDS);
  // The short name belongs to the slot and survives, whereas the label a user can set is emptied.
  EXPECT_STREQ(m->logicSwitches.data[3].shortName, "L4");
  EXPECT_STREQ(m->logicSwitches.data[3].label.data, "");
  EXPECT_EQ(m->logicSwitches.data[3].combination, 0);
  EXPECT_STREQ(m->telemetryControls.data[2].label.data, "Mx3");
  EXPECT_EQ(m->telemetryControls.data[2].sensorId, 0u);
  EXPECT_STREQ(m->sequencers[1].label.data, "");
  EXPECT_EQ(m->sequencers[1].forwardCount, 0);
  EXPECT_STREQ(m->luaControls[0].label.data, "");
  // The servo list keeps its fixed length; its entries are reset, not removed.
  EXPECT_EQ(m->servos.count, Model::kServoCount);
  EXPECT_EQ(m->servos.data[0].servoCode, -1);
  EXPECT_EQ(m->trainerOutputs[1].channel, 0);
  EXPECT_EQ(m->deviceValues[0].deviceId, 0u);
}

TEST_F(ModelTest, InitClosesAnOpenTelemetryLog) {
  ASSERT_EQ(openFileWrite("log.txt", &m->telemetryLog), 0);
  timerButtonState = 1;
  m->init(false);
  // The handle must be null again, or later code would go on using a closed file.
  EXPECT_EQ(m->telemetryLog, nullptr);
  EXPECT_EQ(timerButtonState, 0);
}

TEST_F(ModelTest, RelativeAndAbsoluteValues) {
  // One percent is 40 units, and the result is rounded down and not towards zero: 39 gives 0, but
  // -41 gives -2, where plain integer division would give -1.
  struct { int16_t in, out; } rel[] = {{4000, 100}, {-4000, -100}, {39, 0}, {40, 1}, {-40, -1}, {-41, -2}, {0, 0}};
  for (auto c : rel) EXPECT_EQ(Model::toRelative(c.in), c.out) << c.in;
  EXPECT_EQ(Model::toAbsolute(-100), -4000);
  EXPECT_EQ(Model::toAbsolute(25), 1000);
}

TEST_F(ModelTest, LocaleChangeLetsDeviceLabelsBeTranslatedAgain) {
  Telemetry own, value;
  own.id = value.id = 5;
  // A nonzero param makes this entry one of the device's values. The entry above, with the same
  // id, stands for the device itself.
  value.param = 3;
  own.flags = value.flags = Telemetry::LABEL_TRANSLATED | Telemetry::LABEL_KEPT | Telemetry::RECEIVED;
  m->sensors.append(own);
  m->sensors.append(value);
  m->localeChanged();
  // The device's own label is left alone; only its value loses the two label flags, and RECEIVED
  // survives in both.
  EXPECT_EQ(m->sensors.data[0].flags, own.flags);
  EXPECT_EQ(m->sensors.data[1].flags, Telemetry::RECEIVED);
}

// ---- Editing guard ----

TEST_F(ModelTest, EditingBracketMarksChangesOnlyWhenAsked) {
  m->startEditing();
  EXPECT_EQ(modelEditing, 1);
  m->finishEditing(false);
  EXPECT_EQ(modelEditing, 0);
  EXPECT_EQ(m->changed, 0);
  m->startEditing();
  m->finishEditing(true);
  EXPECT_EQ(m->changed, 1);
  m->startEditing();
  m->finishEditing(false);  // or-ed in: stays marked
  EXPECT_EQ(m->changed, 1);
}

TEST_F(ModelTest, StartEditingIfOpensOnlyWhenNoBracketIsOpen) {
  EXPECT_TRUE(m->startEditingIf());
  // The refused call must not open a second level: modelEditing stays 1, and one finishEditing
  // closes it. A caller may therefore close the bracket only if it was told true.
  EXPECT_FALSE(m->startEditingIf());
  EXPECT_EQ(modelEditing, 1);
  m->finishEditing(false);
  EXPECT_EQ(modelEditing, 0);
}

TEST_F(ModelTest, NestedOrUnopenedBracketsStopTheFirmware) {
  // EXPECT_DEATH runs the statement in a child process, so the bracket left open there does not
  // disturb this one.
  EXPECT_DEATH(
      {
        m->startEditing();
        m->startEditing();
      },
      "");
  // Closing without a matching open is just as fatal as opening twice.
  EXPECT_DEATH(m->finishEditing(true), "");
}

// ---- Activation ----

class ActivationTest : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    // src plays the model that has been loaded, and m the active one it is assigned to.
    src = std::make_unique<Model>();
  }
  std::unique_ptr<Model> src;
};

TEST_F(ActivationTest, StateFollowsTheSource) {
  // A source in state 1 or 4 arrives in state 1, so a model saved while running goes through the
  // start-up check again. A source in state 0 stays at 0 unless it is marked new.
  struct { int32_t state; uint8_t origin; int32_t expect; } cases[] = {
      {0, 0, 0}, {0, Model::OF_NEW_MODEL, 1}, {1, 0, 1}, {4, 0, 1}};
  for (auto c : cases) {
    src->stateWord = c.state;
    src->originFlags = c.origin;
    *m = *src;
    EXPECT_EQ(m->stateWord, c.expect) << c.state << " " << int(c.origin);
    // The new mark is exchanged for OF_ACTIVATED_NEW, so the active model no longer counts as new.
    EXPECT_EQ(m->originFlags, (c.origin & Model::OF_NEW_MODEL) ? Model::OF_ACTIVATED_NEW : 0);
  }
}

// "Dbl-Mode", "24ch" and "Servo-Rear" are the loaded model's own settings, whatever the model
// before had.
TEST_F(ActivationTest, TakesDualMode24ChannelsAndServoRearFromTheModel) {
  m->commonBits = 2;  // dual mode 2, no 24 channels, no servo rear
  // Differs from the target in all three settings, so one that was kept from the old model would
  // show.
  src->commonBits = Model::CB_24CH | Model::CB_SERVO_REAR | 1;
  *m = *src;
  EXPECT_EQ(m->commonBits, Model::CB_24CH | Model::CB_SERVO_REAR | 1);
  src->commonBits = 2;
  *m = *src;
  EXPECT_EQ(m->commonBits, 2);
}

TEST_F(ActivationTest, RunTimeAndStatusBitsAreSetUp) {
  m->changed = 1;
  m->optionWord = Model::OW_LOCKED | Model::OW_AUTOTRIM | Model::OW_THROTTLE_LOCK;
  src->optionWord = Model::OW_HF_DOUBLE | Model::OW_BIT9 | Model::OW_AUTOTRIM | Model::OW_LOCKED;
  // Setting all bits in the source makes the expected value below the exact list of those that may
  // come across.
  src->receiverStatus = 0xFF;
  src->radioFlags = 0x07;
  src->rcSwitchBits = 0x1F;
  src->luaControls[2].label.assign("knob");
  src->luaControls[2].value = 0.5f;
  m->luaControls[3].label.assign("old");
  src->delayedValues[0] = 77;
  // The mode active in the source must not carry over; activation starts in mode 0.
  src->currentFlightMode = 3;

  *m = *src;
  EXPECT_EQ(m->changed, 0);
  // OW_AUTOTRIM is set on both sides and still dropped, as is the target's OW_THROTTLE_LOCK. The
  // two other source bits come across.
  EXPECT_EQ(m->optionWord, Model::OW_LOCKED | Model::OW_HF_DOUBLE | Model::OW_BIT9);
  EXPECT_EQ(m->receiverStatus, Model::RS_MORSE_ENABLED | Model::RS_G_SNAPROLL | Model::RS_LOG_MODE |
                                   Model::RS_RCSWITCH_USED);
  EXPECT_EQ(m->radioFlags, Model::RF_IGNORE_PPM | Model::RF_RX900);
  EXPECT_EQ(m->rcSwitchBits, 0x01);
  // Slot 2 was filled in the source and slot 3 in the target; both must be empty, so Lua control
  // values are neither copied nor left over.
  for (auto& l : m->luaControls) {
    EXPECT_STREQ(l.label.data, "");
    EXPECT_EQ(l.value, 0.0f);
  }
  EXPECT_EQ(m->delayedValues[0], 0);
  // Entry 2 starts at the low end, unlike entry 0, which starts at 0.
  EXPECT_EQ(m->delayedValues[2], -4000);
  EXPECT_EQ(m->currentFlightMode, 0);
  EXPECT_EQ(m->previousFlightMode, -1);
  EXPECT_EQ(m->eventSoundState, 0x40);
}

TEST_F(ActivationTest, CopiesCollectionsDeeply) {
  src->name.assign("Racer");
  strcpy(src->fileName, "racer.jsn");
  ASSERT_EQ(src->addFunction(function(FUNC_AILERON, 1)), 0);
  ASSERT_EQ(src->addFunction(function(FUNC_THROTTLE, 2)), 0);
  ASSERT_EQ(src->addMix(FunctionMix(), FUNC_AILERON, FUNC_RUDDER, false), 0);
  FlightMode extra;
  // Added after the functions, so that its empty lists are filled with specs for both of them.
  ASSERT_EQ(src->addFlightMode(extra), 0);
  src->startEditing();
  ASSERT_EQ(src->addTimer(Timer()), 0);
  src->finishEditing(false);
  src->functions.data[0].label.assign("roll");
  src->setMorseAlarm(4, "Echo.wav");
  src->luaApps.append(LuaAppCfg(7));

  *m = *src;
  // The source is changed after the assignment: a target sharing its storage would show "changed"
  // and 20 below.
  src->functions.data[0].label.assign("changed");
  src->flightModes[1].specs.data[0].rate[0][0] = 20;

  EXPECT_STREQ(m->name.data, "Racer");
  EXPECT_STREQ(m->fileName, "racer.jsn");
  EXPECT_EQ(codes(*m), (std::vector<int>{FUNC_AILERON, FUNC_THROTTLE}));
  EXPECT_STREQ(m->functions.data[0].label.data, "roll");
  EXPECT_EQ(m->flightModeCount, 2);
  EXPECT_EQ(m->flightModes[1].specs.data[0].rate[0][0], 100);
  EXPECT_EQ(m->mixes.count, 1);
  EXPECT_EQ(m->timers.count, 1);
  // Adding the timer also put a displayed item into the flight modes, and that item must arrive
  // with them.
  EXPECT_EQ(m->flightModes[1].displayedItems.count, 1);
  EXPECT_STREQ(m->getMorseAlarm(4), "Echo.wav");
  ASSERT_EQ(m->luaApps.count, 1);
  EXPECT_EQ(m->luaApps.data[0].appId, 7u);
  expectInStep(*m);
  // The label keeps its fixed buffer: a long text is still refused.
  EXPECT_EQ(m->functions.data[0].label.capacity, ModelFunction::kLabelSize);
}

TEST_F(ActivationTest, DeviceTableHoldsExactlyTheCopiedReceivers) {
  // A leftover from some earlier model, which the activation has to remove.
  deviceSettings.addDevice(0x999);
  src->receiverId1 = 0x11;
  src->receiverId2 = 0x22;
  src->receiverId900 = 0x90;
  // The second and the 900 receiver count only with their flags set, so both flags are needed for
  // a total of three.
  src->optionWord |= Model::OW_HF_DOUBLE;
  src->radioFlags |= Model::RF_RX900;
  *m = *src;
  EXPECT_EQ(deviceSettings.deviceCount(), 3);
  EXPECT_NE(deviceSettings.getDeviceById(0x11), nullptr);
  EXPECT_NE(deviceSettings.getDeviceById(0x22), nullptr);
  EXPECT_NE(deviceSettings.getDeviceById(0x90), nullptr);
  EXPECT_EQ(deviceSettings.getDeviceById(0x999), nullptr);

  // The ids remain in the source. Clearing the flags alone must reduce the table to the first
  // receiver.
  src->optionWord &= uint16_t(~Model::OW_HF_DOUBLE);
  src->radioFlags = 0;
  *m = *src;
  EXPECT_EQ(deviceSettings.deviceCount(), 1);
  EXPECT_EQ(deviceSettings.getDeviceById(0x22), nullptr);
}

TEST_F(ActivationTest, NewModelSetsUpControlsTrimsAndAilevator) {
  src->originFlags = Model::OF_NEW_MODEL;
  src->modelType = MODEL_AERO;
  // Tail type 2 is the geometry with two elevator servos; the ailevator values below are the ones
  // activation sets for it.
  src->tailType = 2;
  src->commonBits |= Model::CB_24CH;  // the new model's own bit decides
  FlightMode second;
  // Added while there are no functions yet; the later addFunction calls give both modes their
  // specs.
  ASSERT_EQ(src->addFlightMode(second), 0);
  ASSERT_EQ(src->addFunction(function(FUNC_AILERON, 1)), 0);
  ASSERT_EQ(src->addFunction(function(FUNC_ELEVATOR, 2)), 0);
  ASSERT_EQ(src->addFunction(function(FUNC_RUDDER, 3)), 0);
  ASSERT_EQ(src->addFunction(function(FUNC_THROTTLE, 4)), 0);
  // Control 5 gets odd switch points, a required position and button memory, all of which a new
  // model has to wipe.
  config.controls.item(5).setSwitchOnOff(100, -100);
  config.controls.item(5).setRequiredPosition(REQUIRED_UP, true);
  config.setTrainerMode(TRAINER_TEACHER);

  *m = *src;
  // The control driving the throttle gets switch points of 600 and -600, whereas an unrelated one
  // such as control 5 goes to 3000.
  EXPECT_EQ(config.controls.item(3).switchOn, 600);  // id 4 drives the throttle
  EXPECT_EQ(config.controls.item(3).switchOff, -600);
  EXPECT_EQ(config.controls.item(5).switchOn, 3000);
  EXPECT_EQ(config.controls.item(5).requiredPosition(), REQUIRED_NONE);
  EXPECT_FALSE(config.controls.item(5).buttonMemory());
  EXPECT_EQ(config.trainerMode, TRAINER_OFF);
  EXPECT_TRUE(ConfigFlags2 & CF2_24CH);
  // Trims 0-3 follow the sticks of ids 1, 2, 4, 3; the throttle trim gets end positions.
  const int16_t expected[4] = {FUNC_AILERON, FUNC_ELEVATOR, FUNC_THROTTLE, FUNC_RUDDER};
  for (int mode = 0; mode < 2; ++mode) {
    for (int t = 0; t < 4; ++t) EXPECT_EQ(m->flightModes[mode].trims[t].funcId, expected[t]) << t;
    // Mode 2 is special to the throttle trim; the aileron trim stays at mode 0.
    EXPECT_EQ(m->flightModes[mode].trims[2].mode(), 2);
    EXPECT_EQ(m->flightModes[mode].trims[0].mode(), 0);
    EXPECT_EQ(m->flightModes[mode].trims[4].funcId, 0);
    const int8_t* a = m->flightModes[mode].ailevator;
    EXPECT_EQ(a[0], 100);
    EXPECT_EQ(a[1], 100);
    EXPECT_EQ(a[2], 50);
    EXPECT_EQ(a[4], 0);
    EXPECT_EQ(a[5], 0);
  }
}

TEST_F(ActivationTest, NewCopterUnbindsEveryTrim) {
  src->originFlags = Model::OF_NEW_MODEL;
  src->modelType = MODEL_COPTER;
  ASSERT_EQ(src->addFunction(function(FUNC_AILERON, 1)), 0);
  // On MODEL_AERO trim 0 would be bound to the aileron's stick. A copter must lose this binding
  // and the one on trim 5 too.
  src->flightModes[0].trims[0].funcId = FUNC_AILERON;
  src->flightModes[0].trims[5].funcId = 36;
  *m = *src;
  for (auto& t : m->flightModes[0].trims) EXPECT_EQ(t.funcId, 0);
}

TEST_F(ActivationTest, LoadedModelAppliesItsControlSettings) {
  ControlSuplement cs;
  cs.id = 9;
  cs.switchOn = 1200;
  cs.switchOff = -800;
  cs.requiredPosition = REQUIRED_DOWN;
  cs.buttonMemory = 1;
  src->controlSettings.append(cs);
  ControlSuplement unknown;
  // No control has this id. The entry must be passed over without stopping the activation.
  unknown.id = 99;
  src->controlSettings.append(unknown);
  src->optionWord |= Model::OW_HF_DOUBLE;
  // Dual mode 3 without the 24-channel bit. The trainer mode is expected to become double path,
  // and the flag set below has to be cleared.
  src->commonBits = 3;
  ConfigFlags2 |= CF2_24CH;

  *m = *src;
  ControlItem* c = config.controls.getItemById(9);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->switchOn, 1200);
  EXPECT_EQ(c->switchOff, -800);
  EXPECT_EQ(c->requiredPosition(), REQUIRED_DOWN);
  EXPECT_TRUE(c->buttonMemory());
  EXPECT_EQ(config.trainerMode, TRAINER_DOUBLE_PATH);
  EXPECT_FALSE(ConfigFlags2 & CF2_24CH);
  // The settings now live in config.controls, so the active model holds no second copy that could
  // disagree with them.
  EXPECT_EQ(m->controlSettings.count, 0);  // applied, not copied
}

TEST_F(ActivationTest, LoadedModelWithoutControlSettingsLeavesTheTrainerMode) {
  // The source has an empty control settings list, so the trainer mode of the radio must stay as
  // it was.
  config.setTrainerMode(TRAINER_TEACHER);
  *m = *src;
  EXPECT_EQ(config.trainerMode, TRAINER_TEACHER);
}

// Tests start from a clean slate: every process-wide model state goes back to rest.
TEST_F(ModelTest, ResetModelGlobalsClearsTheRunTimeState) {
  // These variables live outside the model and would survive its destruction, so a test that left
  // them set would change the outcome of the next one.
  modelEditing = 1;
  timerButtonState = 1;
  TeacherActive = 1;
  resetModelGlobals();
  EXPECT_EQ(modelEditing, 0);
  EXPECT_EQ(timerButtonState, 0);
  EXPECT_EQ(TeacherActive, 0);
}
