// Telemetry controls, the controls that applications drive, and the radio part of the model's
// auxiliary step.
#include "hal/hal.h"
#include "modeltest.h"

namespace {

constexpr uint32_t kSensor = 0x01020304;

class AuxControls : public ModelTest {
protected:
  void SetUp() override {
    ModelTest::SetUp();
    Telemetry t(kSensor, 3);
    t.decimals = 2;
    t.age = 0;
    m->sensors.append(t);
    modelEditing = 1;
  }
  void TearDown() override {
    modelEditing = 0;
    USB_Connected = 0;
    ModelTest::TearDown();
  }
  void sensorValue(int32_t v) { m->getTelemetryByIdPtr(kSensor, 3, nullptr)->value = v; }
  // The model's telemetry controls are all there from the start: the next one is set up.
  TelemetryControl& control(uint8_t flags) {
    TelemetryControl& c = m->telemetryControls.data[used_++];
    c.sensorId = kSensor;
    c.param = 3;
    c.flags = flags;
    return c;
  }
  int used_ = 0;
  int16_t step(TelemetryControl& c, int16_t ms = 20) {
    c.updateValue(m.get(), ms);
    return c.output;
  }
};

TEST_F(AuxControls, BinaryBelowWithHysteresisAndHold) {
  TelemetryControl& c = control(TelemetryControl::ENABLED);
  c.decimals = 1;
  c.binCondition = 0;
  c.binThreshold = 35;  // 3.5 V
  c.binHysteresis = 1;  // 0.1 V
  c.binHold = 5;        // 0.5 s
  c.output = -4000;
  sensorValue(350);
  EXPECT_EQ(step(c), -4000);
  sensorValue(339);  // below 3.4: on at once
  EXPECT_EQ(step(c), 4000);
  sensorValue(359);  // inside the hysteresis: stays
  for (int i = 0; i < 40; ++i) ASSERT_EQ(step(c), 4000);
  sensorValue(360);  // 3.6: off, but only after the hold time since it went on
  c.holdCounter = 0;
  sensorValue(339);
  step(c);
  sensorValue(360);
  int ticks = 0;
  while (step(c) == 4000 && ticks < 100) ++ticks;
  EXPECT_EQ(ticks, 25);  // 500 ms of 20 ms ticks
  EXPECT_EQ(c.output, -4000);
}

TEST_F(AuxControls, BinaryAboveAndEqual) {
  TelemetryControl& c = control(TelemetryControl::ENABLED);
  c.binCondition = 1;
  c.binThreshold = 10;  // 10 in whole units against 2 decimals of the sensor
  c.binHysteresis = 1;
  sensorValue(1101);
  EXPECT_EQ(step(c), 4000);
  sensorValue(1000);  // between 9 and 11: the output stays
  EXPECT_EQ(step(c), 4000);
  sensorValue(900);
  EXPECT_EQ(step(c), -4000);

  c.binCondition = 2;
  c.binHysteresis = 0;
  sensorValue(1049);  // |10 - 10.49| <= 0.5
  EXPECT_EQ(step(c), 4000);
  sensorValue(1051);
  EXPECT_EQ(step(c), -4000);
}

TEST_F(AuxControls, Proportional) {
  TelemetryControl& c = control(TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL);
  c.propData[0] = 0;
  c.propData[1] = 10;
  c.propData[2] = 30;
  const struct {
    int32_t value;
    int16_t output;
  } cases[] = {{1000, 0}, {2000, 2000}, {3000, 4000}, {9000, 4000}, {500, -2000}, {-500, -4000}};
  for (const auto& k : cases) {
    sensorValue(k.value);
    EXPECT_EQ(step(c), k.output) << k.value;
  }
  c.propData[2] = 10;  // +100 % equal to the centre: full scale for anything above
  sensorValue(1001);
  EXPECT_EQ(step(c), 4000);

  c.smoothStep = 10;  // k = 20/21
  c.output = 0;
  c.propData[2] = 30;
  sensorValue(3000);
  EXPECT_EQ(step(c), int16_t(4000.0f / 21.0f));
}

TEST_F(AuxControls, NotLiveOrNoValueGivesTheDefault) {
  TelemetryControl& c = control(TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL);
  c.defaultPercent = -50;
  c.smoothStep = 5;
  c.controlSwitch.setSpecialFunc(SwitchItem::SOURCE_APP_FIRST, 0, 0);
  config.getModel()->luaControls[0].value = -1;  // off
  sensorValue(3000);
  for (int i = 0; i < 200; ++i) step(c);
  EXPECT_EQ(c.output, -2000);  // reached and snapped to the default

  TelemetryControl& b = control(TelemetryControl::ENABLED);
  b.defaultPercent = 25;
  b.holdCounter = 7;
  m->getTelemetryByIdPtr(kSensor, 3, nullptr)->age = Telemetry::kNoValue;
  EXPECT_EQ(step(b), 1000);
  EXPECT_EQ(b.holdCounter, 0);

  TelemetryControl& off = control(0);
  off.defaultPercent = 25;
  off.output = 300;
  EXPECT_EQ(step(off), 0);  // disabled: 0, not the default
}

TEST_F(AuxControls, ReceiverVoltageNeedsALink) {
  TelemetryControl& c = control(TelemetryControl::ENABLED);
  c.sensorId = 0;
  c.param = 4;
  c.decimals = 1;
  c.binCondition = 0;
  c.binThreshold = 45;
  c.defaultPercent = 0;
  rxVoltage1 = 400;  // 4.00 V, but no link
  EXPECT_EQ(step(c), 0);
  m->stateWord = 4;
  packetTimeout1 = 0;
  EXPECT_EQ(step(c), 4000);
  rxVoltage1 = 0;
  EXPECT_EQ(step(c), 0);
}

TEST_F(AuxControls, SwitchUpdateRunsTelemetryControlsFirst) {
  TelemetryControl& c = control(TelemetryControl::ENABLED);
  c.binCondition = 1;
  sensorValue(500);
  m->updateSwitches(20);
  EXPECT_EQ(m->telemetryControls.data[0].output, 4000);
}

TEST_F(AuxControls, AppControls) {
  LuaControl& c = m->luaControls[0];
  c.registered = 1;
  c.setValue(0.5f, 0, 0);
  EXPECT_FLOAT_EQ(c.value, 0.5f);
  c.value = -1;
  c.setValue(1, 1000, 0);
  int ms = 0;
  while (c.value < 1 && ms < 5000) {
    c.update(20);
    ms += 20;
  }
  EXPECT_EQ(ms, 1000);
  EXPECT_FLOAT_EQ(c.value, 1.0f);

  c.setValue(0, 60, 1);  // smoothing: k = 20 / 80
  c.update(20);
  EXPECT_FLOAT_EQ(c.value, 0.75f);

  c.registered = 0;
  c.update(20);
  EXPECT_FLOAT_EQ(c.value, 0.75f);
}

TEST_F(AuxControls, RadioStateFollowsTheRunStateAndTheLink) {
  m->stateWord = 0;
  storeConfigFlags(0);
  m->updateRadioState();
  EXPECT_EQ(ConfigFlags & (CF_STOP_TX1 | CF_STOP_TX2), CF_STOP_TX1 | CF_STOP_TX2);
  m->stateWord = 4;
  m->radioFlags |= Model::RF_RX900;
  m->receiverId1 = 11;
  m->receiverId2 = 12;
  m->receiverId900 = 13;
  m->updateRadioState();
  EXPECT_EQ(ConfigFlags & (CF_STOP_TX1 | CF_STOP_TX2), 0);
  EXPECT_TRUE(ConfigFlags900 & CF900_ENABLED);
  EXPECT_FALSE(ConfigFlags900 & CF900_NOT_B);
  // Receiver 2 not bound: module 2 stays off; the second band may still send with one receiver.
  m->receiverId2 = 0;
  m->updateRadioState();
  EXPECT_EQ(ConfigFlags & (CF_STOP_TX1 | CF_STOP_TX2), CF_STOP_TX2);
  EXPECT_FALSE(ConfigFlags900 & CF900_NOT_B);
  m->optionWord |= Model::OW_HF_DOUBLE;
  m->updateRadioState();
  EXPECT_TRUE(ConfigFlags900 & CF900_NOT_B);
  m->optionWord &= uint16_t(~Model::OW_HF_DOUBLE);
  m->receiverId2 = 12;
  m->receiverId900 = 0;  // the second-band receiver differs: both modules off
  m->updateRadioState();
  EXPECT_EQ(ConfigFlags & (CF_STOP_TX1 | CF_STOP_TX2), CF_STOP_TX1 | CF_STOP_TX2);
  m->receiverId900 = 13;
  USB_Connected = 1;
  m->updateRadioState();
  EXPECT_EQ(ConfigFlags & (CF_STOP_TX1 | CF_STOP_TX2), CF_STOP_TX1 | CF_STOP_TX2);
}

TEST_F(AuxControls, LoggingSwitchStartsTheTimers) {
  config.loggingStatus = 2;
  m->loggingSwitch.setSpecialFunc(SwitchItem::SOURCE_APP_FIRST, 0, 0);
  // Switch items read the app controls of the current model.
  LuaControl& app = config.getModel()->luaControls[0];
  app.registered = 1;
  app.value = 1;
  timerButtonState = 0;
  m->stateWord = 2;
  m->updateRadioState();  // on while not running: remembered, nothing starts
  m->stateWord = 4;
  m->updateRadioState();
  EXPECT_EQ(timerButtonState, 0);
  app.value = -1;
  m->updateRadioState();
  app.value = 1;
  m->updateRadioState();
  EXPECT_EQ(timerButtonState, 1);
}

}  // namespace
