// The hooks the firmware's start-up installs, as the firmware thread installs them
// (installFirmwareForms): every table filled, an unfilled entry reported and loud, and what
// the filled entries do with the active model (trim keys, the status bar's part, the
// volumes, the telemetry reset, the autotrim alarm, a waiting device command, the boot's
// check for a model a form made).
#include <string>

#include "firmwareforms_fixture.h"
#include "menus/firmwarehooks.h"
#include "model/model.h"
#include "model/modeltick.h"
#include "model/vectorops.h"
#include "runtime/audiovolumes.h"
#include "runtime/config.h"
#include "runtime/hookreport.h"
#include "system-screens/formyesno.h"
#include "ui/forms_fixture.h"
#include "ui/uihooks.h"

namespace {

std::string names(const HookReport& r) {
  std::string all;
  for (int i = 0; i < r.count; ++i) all += std::string(r.names[i]) + " ";
  return all;
}

bool reports(const HookReport& r, const char* name) {
  for (int i = 0; i < r.count; ++i)
    if (std::string(r.names[i]) == name) return true;
  return false;
}

class FirmwareHooksTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    savedConfigHooks = Config::hooks;
    // The tables as the program starts with them, then the firmware thread's set-up (without
    // a bus bridge).
    resetUiHooks();
    Config::hooks = ConfigHooks();
    undoFirmwareForms();
    modelTickHooks() = ModelTickHooks();
    installFirmwareForms();
    timerButtonState = 0;
  }
  void TearDown() override {
    undoFirmwareForms();
    AUDIO_mute = 0;
    AUDIO_beepVolume = AUDIO_varioVolume = AUDIO_playbackVolume = 100;
    timerButtonState = 0;
    // The model goes with the settings' reset, through the hooks it was made with.
    Gen1FormsTest::TearDown();
    Config::hooks = savedConfigHooks;
  }
  // The aeroplane of the test data as the active model, running (past its start-up check).
  Model* aero() {
    testhost::writeFile("Model/aero.jsn", testhost::readFile(std::string(KORVAN_GEN1_MODEL_DATA) + "/aero.jsn"));
    EXPECT_EQ(startupHooks().loadModel("aero.jsn"), 0);
    Model* m = config.getModel();
    m->stateWord = 4;
    m->currentFlightMode = 0;
    return m;
  }
  static int8_t trimValue(Model* m, int slot) { return m->flightModes[0].trims[slot].value; }

  ConfigHooks savedConfigHooks;
};

TEST_F(FirmwareHooksTest, TheStartUpFillsEveryHookTheFirmwareCalls) {
  HookReport unfilled;
  reportFirmwareHooks(unfilled);
  EXPECT_TRUE(unfilled.empty()) << "not installed: " << names(unfilled);
}

// A table left as the framework starts it, a settings hook cleared and the boot's table
// emptied: the check names each of them, and a call of an unfilled entry ends the program
// with its name.
TEST_F(FirmwareHooksTest, AnUnfilledHookIsNamedAndEndsTheProgramWhenCalled) {
  resetUiHooks();
  Config::hooks.applyVolume = nullptr;
  startupHooks() = StartupHooks();
  HookReport unfilled;
  reportFirmwareHooks(unfilled);
  for (const char* name : {"UiHooks::trimStep", "UiHooks::modelStatus", "UiHooks::sensorText",
                           "UiHooks::memoryTexts", "UiHooks::luaTelemetry", "UiHooks::deviceCommands",
                           "UiHooks::resetInactivity", "ConfigHooks::applyVolume", "StartupHooks::modelActive"})
    EXPECT_TRUE(reports(unfilled, name)) << name << " not reported: " << names(unfilled);
  EXPECT_FALSE(reports(unfilled, "UiHooks::setLED")) << "the emulator has no LED: its default stays";
  int16_t value = 0;
  EXPECT_DEATH(uiHooks().trimStep(0, true, &value), "UiHooks::trimStep");
}

// Trim 1 (slot 0: "Value" 5, "Step" 2) stepped up and down; with trim 5's control set to trim
// 1 in the active flight mode, trim 5 (slot 4, "Step" 2) moves along.
TEST_F(FirmwareHooksTest, ATrimKeyMovesItsTrimByItsStepAndTheTrimChainedToIt) {
  Model* m = aero();
  struct Case {
    bool chained;
    bool up;
    int8_t slot0;
    int8_t slot4;
  } const cases[] = {{false, true, 7, 0}, {false, false, 3, 0}, {true, true, 7, 2}, {true, false, 3, -2}};
  for (const Case& c : cases) {
    m->flightModes[0].trims[0].value = 5;
    m->flightModes[0].trims[4].value = 0;
    m->flightModes[0].trimControls[0].source = c.chained ? SwitchItem::SOURCE_TRIM_FIRST : 21;
    int16_t value = 0;
    EXPECT_TRUE(uiHooks().trimStep(0, c.up, &value));
    EXPECT_EQ(value, c.slot0) << c.chained << c.up;
    EXPECT_EQ(trimValue(m, 0), c.slot0) << c.chained << c.up;
    EXPECT_EQ(trimValue(m, 4), c.slot4) << c.chained << c.up;
  }
  // A model still in its start-up check takes no trim: it stays, and the key's answer 0 stops
  // its repeat.
  m->stateWord = 0;
  int16_t value = 99;
  m->flightModes[0].trimControls[0].source = 21;
  uiHooks().trimStep(0, true, &value);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(trimValue(m, 0), 3);
}

// The model's part of the status bar's figures: its flight mode, lock, receivers, run time,
// the item it chose and its pipeline state; a sensor it does not have gives the clock.
TEST_F(FirmwareHooksTest, TheStatusBarTakesTheActiveModelsPart) {
  Model* m = aero();
  m->optionWord |= Model::OW_THROTTLE_LOCK;
  m->radioFlags |= Model::RF_RX900;
  m->modelTimeMs = 61 * 60000ull + 5000;
  Telemetry sensor(0x12340001u, 3);
  sensor.setUnit("V", 1);
  sensor.decimals = 1;
  ASSERT_TRUE(appendItem(m->sensors, sensor));
  m->clockId = sensor.id;
  m->clockParameter = 3;
  m->clockType = 3;
  StatusValues v;
  uiHooks().statusValues(&v);
  EXPECT_STREQ(v.flightMode, m->flightModes[0].name.data);
  EXPECT_TRUE(v.throttleLock);
  EXPECT_TRUE(v.uses900);
  EXPECT_EQ(v.modelMinutes, 61u);
  EXPECT_EQ(v.pipelineState, 4);
  EXPECT_EQ(v.itemId, sensor.id);
  EXPECT_EQ(v.itemKind, 3);
  // No value yet: no text (the bar shows " - "); then the value with its decimals and unit.
  String text("");
  EXPECT_FALSE(uiHooks().sensorText(v, true, &text));
  m->getTelemetryByIdPtr(sensor.id, 3, nullptr)->value = 125;
  m->getTelemetryByIdPtr(sensor.id, 3, nullptr)->age = 0;
  EXPECT_TRUE(uiHooks().sensorText(v, true, &text));
  EXPECT_STREQ(text.data, "12.5V");
  // Between refreshes the figure stands still.
  m->getTelemetryByIdPtr(sensor.id, 3, nullptr)->value = 130;
  String still("");
  EXPECT_TRUE(uiHooks().sensorText(v, false, &still));
  EXPECT_STREQ(still.data, "12.5V");
  m->clockParameter = 4;
  uiHooks().statusValues(&v);
  EXPECT_EQ(v.itemKind, 0) << "a sensor the model does not have leaves the clock";
  String external(""), internal("");
  uiHooks().memoryTexts(&external, &internal);
  EXPECT_EQ(std::string(external.data).rfind("E: ", 0), 0u) << external.data;
  EXPECT_STREQ(internal.data, "I: N/A");
}

TEST_F(FirmwareHooksTest, TheSettingsVolumesAndMuteReachTheSoundOutput) {
  struct Case {
    VolumeControl which;
    uint8_t* out;
  } const cases[] = {{VOLUME_BEEP, &AUDIO_beepVolume}, {VOLUME_VARIO, &AUDIO_varioVolume},
                     {VOLUME_PLAYBACK, &AUDIO_playbackVolume}};
  for (const Case& c : cases) {
    config.setVolumeValue(c.which, 37);
    EXPECT_EQ(*c.out, 37) << c.which;
  }
  config.setVolume(0);
  EXPECT_EQ(AUDIO_mute, 1);
  config.setVolume(9);
  EXPECT_EQ(AUDIO_mute, 0);
}

TEST_F(FirmwareHooksTest, LoggingSwitchedOffClearsTheModelsTelemetry) {
  Model* m = aero();
  Telemetry sensor(0x12340001u, 1);
  sensor.value = 40;
  sensor.age = 0;
  ASSERT_TRUE(appendItem(m->sensors, sensor));
  config.setLogStatus(0);
  EXPECT_FALSE(m->getTelemetryByIdPtr(sensor.id, 1, nullptr)->hasValue());
}

TEST_F(FirmwareHooksTest, TheAutotrimAlarmFollowsTheModelsAutotrimAndItsSwitch) {
  Model* m = aero();
  m->autotrimSwitch = SwitchItem(false, false);
  m->optionWord &= uint16_t(~Model::OW_AUTOTRIM);
  EXPECT_FALSE(Config::hooks.modelOptionAlarm());
  m->optionWord |= Model::OW_AUTOTRIM;
  EXPECT_TRUE(Config::hooks.modelOptionAlarm()) << "an unassigned switch counts as on";
}

// The boot keeps a model that one of its forms made: the configured file is not loaded over it.
TEST_F(FirmwareHooksTest, TheBootKeepsAModelThatAFormOfItMade) {
  Model* m = config.getModel();
  m->stateWord = 0;
  EXPECT_FALSE(startupHooks().modelActive());
  m->stateWord = 1;
  EXPECT_TRUE(startupHooks().modelActive());
}

// A device command waiting for confirmation: the tick asks "Apply changes?" with the
// command's text; Yes stores it as confirmed (to be sent), No as dropped.
TEST_F(FirmwareHooksTest, AWaitingDeviceCommandIsAskedAndTheAnswerStored) {
  Model* m = aero();
  for (bool yes : {true, false}) {
    m->deviceCommands.clear();
    DeviceControlCommand c;
    c.deviceId = 0x1001;
    c.commandNumber = 7;
    c.label = String("Horn");
    c.confirmPending = 1;
    ASSERT_TRUE(appendItem(m->deviceCommands, c));
    std::string question, detail;
    runForm(new Form(), [&](unsigned) {
      if (auto* q = dynamic_cast<FormYesNo*>(fm->topForm())) {
        question = q->question ? q->question->data : "";
        detail = q->titleLine && q->titleLine->data ? q->titleLine->data : "";
        q->buttonClicked(yes ? BTN_F5 : BTN_F1, 1);
        return false;
      }
      return !question.empty();
    });
    EXPECT_EQ(question, "Apply changes?");
    EXPECT_EQ(detail, "Horn");
    EXPECT_EQ(m->deviceCommands.data[0].confirmPending, 0);
    EXPECT_EQ(m->deviceCommands.data[0].active, yes ? 1 : 0);
  }
}

}  // namespace
