// The gyro and governor settings over the real model: the values of the position each
// channel's control selects, following the control and the active flight mode, the stored
// forms of the governor's values, the scope with its question, and the file read back by
// corvina-sim's model.
#include <string>

#include "tuning/finetune_fixture.h"
#include "tuning/formgyro.h"
#include "menus/gyrogovernor.h"
#include "system-screens/formyesno.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

using finetune_peer::proportional;
using finetune_peer::switchOn;

// One gyro and one governor share a single control, so setControl(6, ...) chooses the position for
// both. The forms' blocks show the values of that position in the active flight mode, and edits go
// to the same place in the model.
class GyroGovernorTest : public finetune_peer::FineTuningTest {
protected:
  void SetUp() override {
    FineTuningTest::SetUp();
    m->startEditing();
    m->modelType = MODEL_HELI;
    for (int16_t code : {int16_t(FUNC_GYRO), int16_t(FUNC_GOVERNOR)}) {
      ModelFunction f(code);
      f.control = proportional(6);
      ASSERT_EQ(m->addFunction(f), 0);
    }
    // A second flight mode is needed to tell an edit of one mode from an edit that reaches both.
    FlightMode second;
    second.name.assign("Idle");
    ASSERT_EQ(m->addFlightMode(second), 0);
    m->finishEditing(true);
    // The indices are looked up after the functions were added; the tests use them to reach the
    // specs.
    m->getFunctionById(FUNC_GYRO, &gyro);
    m->getFunctionById(FUNC_GOVERNOR, &governor);
    // The centred control selects position 1, the middle one, where the tests start.
    setControl(6, 0);
  }
  // The tuning values are the curve's output points 4 to 6 in this generation.
  FunctionSpec& spec(int mode, int function) { return *m->flightModes[mode].getSpec(function); }
  int gyro = -1, governor = -1;
};

TEST_F(GyroGovernorTest, ANewGyroShowsItsDefaultsAndFollowsTheControlAndTheFlightMode) {
  FormGyro2 f;
  // The reference stays bound to the form's own block, so it shows the new state after each timer
  // callback.
  const FormGyroChannels::Block& b = f.blocks[0];
  ASSERT_TRUE(b.exists);
  EXPECT_FALSE(f.blocks[1].exists);
  EXPECT_EQ(b.position, 1);
  const struct {
    int control, position, gain;
  } steps[] = {{-4000, 0, -50}, {0, 1, 0}, {4000, 2, 50}};
  for (const auto& s : steps) {
    setControl(6, s.control);
    f.timerCallback();
    EXPECT_EQ(b.position, s.position) << s.control;
    EXPECT_EQ(b.valueBox->value, s.gain) << s.control;
    EXPECT_EQ(b.tuningBox->value, 0);
    // Positions count from 0 in the code but from 1 on the screen: position 2 is labelled with a
    // 3.
    EXPECT_EQ(std::string(b.positionLabel->label.data), std::string(text(343)) + " " + std::to_string(s.position + 1));
  }
  m->startEditing();
  // The last step left the control at 4000, so position 2 is selected and curveY[2] is the value
  // that must appear after the mode change.
  spec(1, gyro).curveY[2] = 77;
  m->currentFlightMode = 1;
  m->finishEditing(false);
  f.timerCallback();
  EXPECT_EQ(b.valueBox->value, 77);
}

TEST_F(GyroGovernorTest, EditsGoToTheShownModeUntilCommonAndCommonAsksAndCopies) {
  m->startEditing();
  m->optionBits1 &= uint8_t(~0x40);  // "G-Gyro" off
  m->finishEditing(true);
  FormGyro2 f;
  FormGyroChannels::Block& b = f.blocks[0];
  b.valueBox->setValue(30, false);
  b.switchBox->switchItem = switchOn(8);
  b.switchBox->fireCallback();
  b.tuningBox->setValue(-20, false);
  EXPECT_EQ(spec(0, gyro).curveY[1], 30);
  EXPECT_EQ(spec(0, gyro).curveY[4], -20);
  EXPECT_TRUE(m->flightModes[0].gyroSwitches[0][1] == switchOn(8));
  EXPECT_EQ(spec(1, gyro).curveY[1], 0) << "per flight mode: the other mode keeps its value";
  // F1 declines the question and F5 accepts it. Declining comes first, to show that the scope then
  // stays per-mode.
  for (unsigned key : {unsigned(BTN_F1), unsigned(BTN_F5)}) {
    // The button's handler waits for the answer before it returns, so the key has to be pressed
    // from inside the wait. The sleep hook does this once the question is the top form.
    testhost::setSleepHook([key](unsigned) {
      if (auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm()))
        q->buttonClicked(ButtonCode(key), 1);
    });
    b.scopeButton->buttonClicked(BTN_ENTER, 1);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(gyrogov::common(m, 0), key == BTN_F5);
  }
  EXPECT_EQ(b.scopeButton->image, &Images::Global);
  // Accepting copies the shown mode's value, tuning and switch for the position to the other mode.
  EXPECT_EQ(spec(1, gyro).curveY[1], 30);
  EXPECT_EQ(spec(1, gyro).curveY[4], -20);
  EXPECT_TRUE(m->flightModes[1].gyroSwitches[0][1] == switchOn(8));
  b.valueBox->setValue(-40, false);
  EXPECT_EQ(spec(1, gyro).curveY[1], -40) << "common: every mode";
}

TEST_F(GyroGovernorTest, TheGovernorStoresTwiceItsValuesAroundTheirCentres) {
  FormGovernor f;
  FormGyroChannels::Block& b = f.blocks[0];
  ASSERT_TRUE(b.exists);
  // The defaults are stored as -100, 0 and 100; halved and moved by 50 they show as 0, 50 and 100.
  const struct {
    int control, shown;
  } defaults[] = {{-4000, 0}, {0, 50}, {4000, 100}};
  for (const auto& d : defaults) {
    setControl(6, d.control);
    f.timerCallback();
    EXPECT_EQ(b.valueBox->value, d.shown) << d.control;
  }
  // A value is stored as (shown - 50) * 2 and a tuning as shown * 2. So 110 becomes 120, -10
  // becomes -120 and 75 becomes 50, while a tuning of 7 becomes 14. The control still stands at
  // 4000, so position 2 is written.
  const struct {
    int value, tuning, storedValue, storedTuning;
  } cases[] = {{110, -50, 120, -100}, {-10, 50, -120, 100}, {75, 7, 50, 14}};
  for (const auto& c : cases) {
    b.valueBox->setValue(int16_t(c.value), false);
    b.tuningBox->setValue(int16_t(c.tuning), false);
    EXPECT_EQ(spec(0, governor).curveY[2], c.storedValue) << c.value;
    EXPECT_EQ(spec(0, governor).curveY[5], c.storedTuning) << c.tuning;
  }
  // Beyond the boxes' ranges the shared rule limits the values.
  m->startEditing();
  gyrogov::Setting s;
  // Calling the write function directly passes by the boxes' limits. 500 must end at 120, the
  // stored form of 110, and the tuning of -500 at -100, the stored form of -50.
  s.value = 500;
  s.tuning = -500;
  gyrogov::write(m, 0, gyrogov::kGovernor, governor, 0, s);
  m->finishEditing(true);
  EXPECT_EQ(spec(0, governor).curveY[0], 120);
  EXPECT_EQ(spec(0, governor).curveY[3], -100);
}

TEST_F(GyroGovernorTest, AModelWithoutTheFunctionsShowsNothingToEdit) {
  m->startEditing();
  // Initialising the model again removes the gyro and governor that SetUp added.
  m->init(true);
  m->finishEditing(true);
  FormGyro2 g;
  EXPECT_EQ(g.content->count(), 0);
  FormGovernor v;
  EXPECT_EQ(v.content->count(), 1) << "the spacer only";
  // The callbacks must also cope with a form that has no blocks and no focused line.
  g.selectedIndexChanged(&g, nullptr);
  g.timerCallback();
}

TEST_F(GyroGovernorTest, TheSavedFileLoadsBackAndCorvinaSimReadsIt) {
  {
    FormGovernor f;
    f.blocks[0].valueBox->setValue(80, false);
    f.blocks[0].tuningBox->setValue(-5, false);
  }
  ASSERT_EQ(saveAll(), 0);
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  // With the control centred the edit went to position 1: (80 - 50) * 2 = 60, and -5 * 2 = -10.
  EXPECT_EQ(loaded.flightModes[0].getSpec(governor)->curveY[1], 60);
  EXPECT_EQ(loaded.flightModes[0].getSpec(governor)->curveY[4], -10);
  EXPECT_NE(finetune_peer::readWithCorvinaSim(card(), config.modelFile).find("modes 2\n"), std::string::npos);
}

TEST_F(GyroGovernorTest, TheMenuCodesOpenTheForms) {
  for (int code : {int(MC_GYRO), int(MC_GOVERNOR)}) {
    Form* f = createMenuForm(code, nullptr);
    ASSERT_NE(f, nullptr) << code;
    // Both forms derive from FormGyroChannels, so one cast serves for either code.
    EXPECT_NE(dynamic_cast<FormGyroChannels*>(f), nullptr);
    delete f;
  }
}

}  // namespace
