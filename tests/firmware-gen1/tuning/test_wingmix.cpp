// The V-tail, delta and ailevator mixes over the real model: which model each opens for, the
// servo columns, the symmetric shift and its limits, the scope, the shares' effect on the
// elevator servo, and the file the edits are saved into.
#include "menus/finetune.h"
#include "tuning/formthrottlelimit.h"
#include "tuning/formwingmix.h"
#include "menus/throttlelimit.h"
#include "menus/wingmix.h"
#include "tuning_fixture.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"

namespace {

// Fixture for the mixes that share one array of eight values per flight mode. Box [row][column]
// belongs to index row * 4 + column; for the V-tail row 0 holds the elevator shares and row 1 the
// rudder shares. The differential, snap roll and throttle limit fixtures below build on it.
class WingMixTest : public TuningFormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    setUpModel("Tails", [](Model* model) {
      model->tailType = 1;  // V-tail
      model->wingType = 1;
    });
    // The symmetric setting lives outside the forms and outlasts them, so a test that turns it off
    // would change the next one. It is therefore reset both before and after each test.
    SymmetricDisp_Reset();
  }
  void TearDown() override {
    SymmetricDisp_Reset();
    TuningFormsTest::TearDown();
  }
  // Points into the model itself, so a write through it changes the flight mode directly.
  int8_t* shares(int mode) { return m->flightModes[mode].ailevator; }
  // Fills the array from index 0 and leaves the rest as it is when the list is shorter. There is
  // no bounds check: at most eight values may be passed. Call it between startEditing and
  // finishEditing.
  void setShares(int mode, std::initializer_list<int> values) {
    int k = 0;
    for (int v : values) shares(mode)[k++] = int8_t(v);
  }
  // Builds a form for the model as it is; true when it stays open (no close request).
  template <typename F>
  static bool staysOpen() {
    { F form; }
    // The form is already destroyed here, but its request to close stays in the form manager. It
    // is read and then cleared, so that one form's request is not taken for the next one's.
    FormManager* fm = FormManager::instance(nullptr);
    const bool closing = fm->closeRequest != 0;
    fm->closeRequest = 0;
    return !closing;
  }
};

TEST_F(WingMixTest, EachMixOpensOnlyForItsTailType) {
  struct Case {
    int modelType, tailType;
    bool vtail, ailevator, delta;
  };
  // Tail type 1 belongs to the V-tail form, 2 to the ailevator and 4 to the delta. The helicopter
  // row has tail type 1 to show that a matching tail is not enough when the model type is wrong.
  const Case cases[] = {{MODEL_AERO, 1, true, false, false},
                        {MODEL_AERO, 2, false, true, false},
                        {MODEL_AERO, 4, false, false, true},
                        {MODEL_AERO, 0, false, false, false},
                        {MODEL_HELI, 1, false, false, false}};
  for (const Case& c : cases) {
    m->startEditing();
    m->modelType = uint8_t(c.modelType);
    m->tailType = uint8_t(c.tailType);
    setShares(0, {11, 12, 13, 14, 15, 16, 17, 18});
    m->finishEditing(true);
    EXPECT_EQ(staysOpen<FormVTail>(), c.vtail) << c.modelType << "/" << c.tailType;
    EXPECT_EQ(staysOpen<FormAilevator>(), c.ailevator) << c.modelType << "/" << c.tailType;
    EXPECT_EQ(staysOpen<FormDelta>(), c.delta) << c.modelType << "/" << c.tailType;
    EXPECT_EQ(shares(0)[0], 11) << "nothing written";
  }
}

TEST_F(WingMixTest, DeltaShowsOneColumnPerAileronServo) {
  for (int wing : {0, 1, 2, 3}) {
    m->startEditing();
    m->tailType = 4;
    m->wingType = uint8_t(wing);
    // Read after the wing type is set, because the number of aileron servos depends on it.
    const int servos = m->getServoCount(FUNC_AILERON);
    m->finishEditing(true);
    FormDelta delta;
    // A row has four boxes, so further servos get no column. Columns that are not shown have a
    // null pointer, which code using `boxes` has to expect.
    const int expected = servos > 4 ? 4 : servos;
    EXPECT_EQ(delta.n, expected) << "wing " << wing;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(delta.boxes[0][c] != nullptr, c < expected) << c;
  }
  // The form manager is shared, so a request left by one of these forms would reach whatever looks
  // at it next.
  FormManager::instance(nullptr)->closeRequest = 0;
}

TEST_F(WingMixTest, SymmetricModeShiftsEveryServoAndStopsAtTheLimit) {
  FormVTail form;
  ASSERT_TRUE(SymmetricDisp_Get());
  EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_TEXT_MARKED));
  // Both servos start at 50, so this is a step of +10, and the symmetric mode passes on the step,
  // not the value.
  form.boxes[0][0]->setValue(60, false);
  EXPECT_EQ(shares(0)[0], 60);
  EXPECT_EQ(shares(0)[1], 60) << "servo 2 by the same 10";
  EXPECT_EQ(form.boxes[0][1]->value, 60);
  EXPECT_EQ(shares(1)[1], 60) << "a new mix is global";
  m->startEditing();
  setShares(0, {40, 95, 50, 50, 50, 50, 50, 50});
  m->finishEditing(true);
  // The model was changed behind the form, so the boxes have to be loaded again before the next
  // edit.
  form.setValues();
  // A step from 40 to 50 takes servo 2 from 95 to 105, which is beyond the limit.
  form.boxes[0][0]->setValue(50, false);
  EXPECT_EQ(shares(0)[0], 50);
  EXPECT_EQ(shares(0)[1], 100) << "held at 100, not 105";
  // Off: only the servo edited; the state stays for the next form.
  form.buttonClicked(BTN_F1, 1);
  EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_TEXT));
  // Row 1, column 1 is index 1 * 4 + 1 = 5; its neighbour at index 4 must keep its 50.
  form.boxes[1][1]->setValue(-30, false);
  EXPECT_EQ(shares(0)[5], -30);
  EXPECT_EQ(shares(0)[4], 50);
  FormVTail next;
  EXPECT_EQ(next.buttons[0].kind, uint32_t(KEY_TEXT));
}

TEST_F(WingMixTest, GoingGlobalCopiesTheShownServosOnly) {
  m->startEditing();
  m->tailType = 2;
  // Clearing bit 0x02 puts the ailevator mix in per-mode scope; the V-tail's bit is 0x08 and the
  // differential's 0x10.
  m->globalBits &= uint8_t(~0x02);
  // All sixteen values differ within their position, so the result shows for each index whether it
  // was copied from mode 0 or kept by mode 1.
  setShares(0, {10, 20, 30, 40, 50, 60, 70, 80});
  setShares(1, {1, 2, 3, 4, 5, 6, 7, 8});
  m->finishEditing(true);
  FormAilevator form;
  EXPECT_EQ(form.scopeButton->image, &Images::Single);
  form.buttonClicked(BTN_F1, 1);  // symmetric off
  form.boxes[0][1]->setValue(25, false);
  EXPECT_EQ(shares(1)[1], 2) << "per mode: the shown one only";
  // No comes first and must leave the scope as it was; Yes then switches it, starting from the
  // same state.
  for (bool yes : {false, true}) {
    // The reply has to be prepared before the press, because the question is asked and answered
    // inside that call.
    answer(yes, 360, 207);
    press(form.scopeButton);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(wingmix::global(m, wingmix::AILEVATOR), yes);
  }
  EXPECT_EQ(form.scopeButton->image, &Images::Global);
  // The ailevator shows two columns, so indices 0, 1, 4 and 5 come from mode 0, including the
  // edited 25. Indices 2, 3, 6 and 7 keep mode 1's own values.
  const int expected[8] = {10, 25, 3, 4, 50, 60, 7, 8};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(shares(1)[k], expected[k]) << k;
  // Back to per mode: nothing is asked or copied.
  testhost::setSleepHook([](unsigned) { ADD_FAILURE() << "no question going per mode"; });
  press(form.scopeButton);
  testhost::setSleepHook(nullptr);
  EXPECT_FALSE(wingmix::global(m, wingmix::AILEVATOR));
}

TEST_F(WingMixTest, FollowsTheActiveFlightModeAndSavesTheShares) {
  m->startEditing();
  m->globalBits &= uint8_t(~0x08);
  setShares(1, {-70, 70, 0, 0, 33, -33, 0, 0});
  m->finishEditing(true);
  FormVTail form;
  // The mode changes without a word to the form, which notices at its next timer call and reloads
  // the boxes.
  m->currentFlightMode = 1;
  form.timerCallback();
  EXPECT_EQ(form.boxes[0][0]->value, -70);
  EXPECT_EQ(form.boxes[1][1]->value, -33);
  form.buttonClicked(BTN_F1, 1);  // symmetric off
  form.boxes[1][0]->setValue(100, false);
  ASSERT_EQ(saveAll(), 0);
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  // Index 4 holds the edited 100 and index 5 still -33; with the symmetric mode on, the step of 67
  // would have moved that one too.
  const int expected[8] = {-70, 70, 0, 0, 100, -33, 0, 0};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(loaded.flightModes[1].ailevator[k], expected[k]) << k;
  // Mode 0 was not shown, so it keeps the value a new model has.
  EXPECT_EQ(loaded.flightModes[0].ailevator[4], 50);
  EXPECT_FALSE(loaded.globalBits & 0x08);
}

TEST_F(WingMixTest, TheElevatorShareScalesTheVTailServo) {
  FormVTail form;
  form.buttonClicked(BTN_F1, 1);  // symmetric off
  form.boxes[1][0]->setValue(0, false);  // no rudder share on servo 1
  m->startEditing();
  int e = -1;
  ModelFunction* elevator = m->getFunctionById(FUNC_ELEVATOR, &e);
  ASSERT_NE(elevator, nullptr);
  // Both outputs get the same deflection, so the result does not depend on which of the two the
  // servo uses.
  elevator->output = elevator->mirrorOutput = 2000;
  // The V-tail's first servo.
  ModelServo first;
  first.servoCode = 267;
  ModelServo* servo = &first;
  m->finishEditing(false);
  int16_t out[2];
  const int8_t elevatorShare[2] = {50, 100};
  for (int k = 0; k < 2; ++k) {
    form.boxes[0][0]->setValue(elevatorShare[k], false);
    m->startEditing();
    // Each call overwrites out[k], so the result compared is that of the fiftieth call.
    for (int t = 0; t < 50; ++t)
      out[k] = m->assignElevatorServo(*elevator, *servo, m->flightModes[0], int16_t(e), 20, 0, false);
    m->finishEditing(false);
  }
  // Checked first because two zeros would satisfy the comparison below as well.
  EXPECT_NE(out[0], 0);
  // Doubling the share from 50 to 100 must double the servo's travel, which holds only if the
  // elevator is the sole contribution; hence the rudder share of 0.
  EXPECT_EQ(out[1], 2 * out[0]);
}

TEST_F(WingMixTest, TheMenuRowsOpenTheForms) {
  // Each row carries its own type check as a plain function, since dynamic_cast needs the form's
  // type at compile time.
  const struct {
    int code;
    bool (*is)(Form*);
  } rows[] = {{MC_VTAIL, [](Form* f) { return dynamic_cast<FormVTail*>(f) != nullptr; }},
              {MC_DELTA, [](Form* f) { return dynamic_cast<FormDelta*>(f) != nullptr; }},
              {MC_AILEVATOR, [](Form* f) { return dynamic_cast<FormAilevator*>(f) != nullptr; }}};
  for (const auto& r : rows) {
    Form* f = createMenuForm(r.code, nullptr);
    ASSERT_NE(f, nullptr) << r.code;
    EXPECT_TRUE(r.is(f)) << r.code;
    delete f;
  }
  // The model has a V-tail, so the delta and ailevator forms were created but asked to close; that
  // request is cleared here.
  FormManager::instance(nullptr)->closeRequest = 0;
}

// ---- Aileron differential

class DifferentialTest : public WingMixTest {
protected:
  FlightMode& mode(int i) { return m->flightModes[i]; }
  // Builds a switch item that follows control `index`; item 0 is driven through
  // config.controls.item(0).
  static SwitchItem proportional(int index) {
    SwitchItem s(true, false);
    s.setProportionalFunc(int8_t(index), int16_t(index + 1));
    return s;
  }
};

TEST_F(DifferentialTest, OneColumnPerAileronServoAndOnlyForAnAeroplane) {
  for (int wing : {0, 1, 2, 3}) {
    m->startEditing();
    m->wingType = uint8_t(wing);
    const int servos = m->getServoCount(FUNC_AILERON);
    m->finishEditing(true);
    FormDifferential form;
    // Unlike the delta form, this one shows at least one column, even for a wing without aileron
    // servos.
    EXPECT_EQ(form.n, servos < 1 ? 1 : servos > 4 ? 4 : servos) << "wing " << wing;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(form.upBoxes[c] != nullptr, c < form.n) << c;
  }
  EXPECT_EQ(FormManager::instance(nullptr)->closeRequest, 0) << "an aeroplane stays";
  m->startEditing();
  m->modelType = MODEL_HELI;
  // A marker value: if the form wrote its boxes back while closing, the 77 would be lost.
  mode(0).aDiffPos[0] = 77;
  m->finishEditing(true);
  {
    FormDifferential form;
  }
  EXPECT_EQ(FormManager::instance(nullptr)->closeRequest, 1) << "closes at once";
  FormManager::instance(nullptr)->closeRequest = 0;
  EXPECT_EQ(mode(0).aDiffPos[0], 77);
}

TEST_F(DifferentialTest, AdjustShowsInTheEffectiveTravelsAndApplyStoresThem) {
  m->startEditing();
  m->wingType = 1;
  m->globalBits &= uint8_t(~0x10);
  for (int k = 0; k < 4; ++k) {
    mode(0).aDiffPos[k] = 100;
    mode(0).aDiffNeg[k] = 60;
  }
  mode(0).aDiffSwitch = proportional(0);
  mode(0).aDiffVal = 20;
  // With the control at its full 4000 the whole adjust amount of 20 takes effect.
  config.controls.item(0).value = 4000;
  m->finishEditing(true);
  FormDifferential form;
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_TEXT)) << "Apply with a control and an amount";
  int up[4], down[4];
  form.effective(up, down);
  // The amount is added to the up travel and taken from the down travel: 100 + 20 = 120 and 60 -
  // 20 = 40.
  EXPECT_EQ(up[0], 120);
  EXPECT_EQ(down[0], 40);
  // Drawn in grey, in parentheses, padded to three characters.
  display->clear();
  const uint32_t background = testhost::screen::pixel(0, 100);
  // The band must be empty before the form is drawn, otherwise the counts below would prove
  // nothing.
  EXPECT_EQ(testhost::screen::countNot(0, 87, 320, 12, background), 0);
  DisplayAdapter root(display);
  form.printForm(&root);
  EXPECT_GT(testhost::screen::countNot(0, 87, 320, 12, background), 20) << "the up travels";
  EXPECT_GT(testhost::screen::countNot(0, 126, 320, 12, background), 20) << "the down travels";
  // Cleared so that the check further down can tell that Apply itself marks the model as changed.
  m->changed = false;
  // Apply writes the effective travels into the stored ones and sets the amount to 0. Both belong
  // together: with the amount left at 20 the up travel would jump to 140 before any limit. The
  // control stays assigned for the next adjustment.
  form.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(mode(0).aDiffPos[0], 120);
  EXPECT_EQ(mode(0).aDiffNeg[0], 40);
  EXPECT_EQ(mode(0).aDiffVal, 0);
  EXPECT_EQ(mode(1).aDiffVal, 0) << "per mode: the other keeps its own";
  EXPECT_TRUE(mode(0).aDiffSwitch.isAssigned());
  EXPECT_EQ(form.adjustBox->value, 0);
  EXPECT_EQ(form.upBoxes[0]->value, 120);
  EXPECT_EQ(form.buttons[2].kind, uint32_t(KEY_TEXT_INACTIVE));
  EXPECT_TRUE(m->changed);
  form.effective(up, down);
  EXPECT_EQ(up[0], 120) << "no jump when applied";
  // Without an amount F3 does nothing.
  form.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(mode(0).aDiffPos[0], 120);
}

// A column count beyond a flight mode's four values never reaches the fields after them.
TEST_F(DifferentialTest, AColumnCountBeyondFourTouchesOnlyFourValues) {
  // Eight entries each, so that the input really has values for the columns beyond four and a
  // write past the end would show.
  const int up[8] = {10, 20, 30, 40, 50, 60, 70, 80};
  const int down[8] = {11, 21, 31, 41, 51, 61, 71, 81};
  const int boxes[2][4] = {{1, 2, 3, 4}, {5, 6, 7, 8}};
  for (int n : {5, 8}) {
    wingmix::applyDiff(m, 0, n, up, down, 0);
    // A fifth up value would land on the first down value, which would then read 50 instead of 11.
    EXPECT_EQ(mode(0).aDiffPos[3], 40) << n;
    EXPECT_EQ(mode(0).aDiffNeg[0], 11) << n << ": the negative side holds its own values";
    wingmix::editDiff(m, 0, n, up, down, 0, 0, false);
    // In the same way a fifth down value, 51, would end up in the adjust amount.
    EXPECT_EQ(mode(0).aDiffVal, 0) << n << ": the adjust amount follows the negative side";
    // Index 4 begins the second row, so a fifth column of the first row would overwrite it.
    const int8_t second = mode(0).ailevator[4];
    wingmix::editShares(m, 0, wingmix::DELTA, n, boxes, 0, 0, true);
    EXPECT_EQ(mode(0).ailevator[0], 1) << n;
    EXPECT_EQ(mode(0).ailevator[4], second) << n << ": the second row moves only with its own boxes";
  }
}

TEST_F(DifferentialTest, TheAirbrakeShareGrowsOneSideOnly) {
  // The sign picks the side: +30 raises the up travel from 100 to 130, which is held at 125, and
  // leaves the down travel at 60. With -30 the down travel grows to 90 and the up travel stays at
  // 100.
  const struct {
    int brake, up, down;
  } cases[] = {{30, 125, 60}, {-30, 100, 90}, {0, 100, 60}};
  for (const auto& c : cases) {
    EXPECT_EQ(wingmix::effectiveUp(100, 0, c.brake), c.up) << c.brake;
    EXPECT_EQ(wingmix::effectiveDown(60, 0, c.brake), c.down) << c.brake;
  }
  m->startEditing();
  m->wingType = 1;
  mode(0).brakeDiff[0] = 40;
  // At 4000 the whole share of 40 counts for the first servo.
  m->delayedValues[0] = 4000;  // airbrake out
  m->delayedValues[1] = 0;
  m->finishEditing(true);
  FormDifferential form;
  int up[4], down[4];
  form.effective(up, down);
  EXPECT_EQ(up[0], 125) << "100 + 40, held at 125";
  EXPECT_EQ(down[0], 100);
}

TEST_F(DifferentialTest, SymmetricEditsScopeAndTheFile) {
  m->startEditing();
  m->wingType = 1;
  m->finishEditing(true);
  FormDifferential form;
  ASSERT_GE(form.n, 2);
  ASSERT_TRUE(SymmetricDisp_Get());
  // The down travels start at 100, so this is a step of -20 for both servos.
  form.downBoxes[0]->setValue(80, false);
  EXPECT_EQ(mode(0).aDiffNeg[0], 80);
  EXPECT_EQ(mode(0).aDiffNeg[1], 80) << "servo 2 lowered by 20 as well";
  EXPECT_EQ(form.downBoxes[1]->value, 80);
  // The scope of a new model is read, not assumed, and the expected value for mode 1 follows from
  // it.
  const bool global = wingmix::diffGlobal(m);
  EXPECT_EQ(mode(1).aDiffNeg[1], global ? 80 : 100);
  if (global) {  // back to per mode first
    press(form.scopeButton);
    EXPECT_FALSE(wingmix::diffGlobal(m));
  }
  m->startEditing();
  mode(0).aDiffPos[3] = 7;  // beyond the shown servos
  mode(0).aDiffSwitch = proportional(2);
  mode(0).aDiffVal = -15;
  m->finishEditing(true);
  // Loads the values just written to the model into the form before its scope button is used.
  form.setValues();
  answer(true, 360, 207);
  press(form.scopeButton);
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(wingmix::diffGlobal(m));
  // Four pairs are copied whatever the number of columns, whereas the share mixes copy the shown
  // servos alone.
  EXPECT_EQ(mode(1).aDiffPos[3], 7) << "all four travel pairs";
  EXPECT_EQ(mode(1).aDiffVal, -15);
  EXPECT_TRUE(mode(1).aDiffSwitch.isAssigned());
  ASSERT_EQ(saveAll(), 0);
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(loaded.flightModes[i].aDiffNeg[0], 80) << i;
    EXPECT_EQ(loaded.flightModes[i].aDiffPos[3], 7) << i;
    EXPECT_EQ(loaded.flightModes[i].aDiffVal, -15) << i;
  }
  EXPECT_TRUE(loaded.globalBits & 0x10);
  Form* f = createMenuForm(MC_DIFFERENTIAL, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormDifferential*>(f), nullptr);
  delete f;
}

// ---- Snap roll

class SnapRollTest : public WingMixTest {
protected:
  // A reference into the model: writes through it change the flight mode's stored record.
  SnapRoll& record(int i) { return m->flightModes[i].snapRoll; }
};

TEST_F(SnapRollTest, OpensOnlyForAnAeroplaneWithATailItFlies) {
  // Tail types 0, 2 and 3 open the form, while 1, 4 and 5 make it close. The helicopter has tail
  // type 0, which would do for an aeroplane, so there the model type decides.
  const struct {
    int modelType, tailType;
    bool opens;
  } cases[] = {{MODEL_AERO, 0, true},  {MODEL_AERO, 2, true},  {MODEL_AERO, 3, true}, {MODEL_AERO, 1, false},
               {MODEL_AERO, 4, false}, {MODEL_AERO, 5, false}, {MODEL_HELI, 0, false}};
  for (const auto& c : cases) {
    m->startEditing();
    m->modelType = uint8_t(c.modelType);
    m->tailType = uint8_t(c.tailType);
    record(0).aileron[0] = 17;
    m->finishEditing(true);
    EXPECT_EQ(staysOpen<FormSnapRoll>(), c.opens) << c.modelType << "/" << c.tailType;
    EXPECT_EQ(record(0).aileron[0], 17) << "nothing written";
  }
}

TEST_F(SnapRollTest, EveryChangeWritesTheWholeRecordAndSingleModeHidesTheMaster) {
  m->startEditing();
  m->tailType = 0;
  // The scope of the snap roll is a bit in receiverStatus, not in globalBits as for the other
  // mixes; clearing it gives each mode its own record.
  m->receiverStatus &= uint8_t(~Model::RS_G_SNAPROLL);
  record(0).masterSwitch.setSwitchFunc(3, 4, 4000);
  // Makes the two records differ, so that the copy made later by going global can be seen.
  record(1).aileron[2] = -5;
  m->finishEditing(true);
  FormSnapRoll form;
  EXPECT_TRUE(form.masterBox->isVisible());
  EXPECT_EQ(form.rates[0][2]->value, -100);
  form.modeBox->setIndex(1);  // "Single"
  form.modeBox->fireCallback();
  EXPECT_EQ(record(0).mode, 1);
  EXPECT_FALSE(form.masterBox->isVisible());
  EXPECT_FALSE(form.masterLabel->isVisible());
  EXPECT_TRUE(record(0).masterSwitch.isAssigned()) << "the hidden master switch is kept";
  form.delaysNeg[3]->setValue(100, false);
  // The rows of `rates` are aileron, elevator and rudder, so [2][1] is the second rudder value.
  form.rates[2][1]->setValue(125, false);
  EXPECT_EQ(record(0).delayNeg[3], 100);
  EXPECT_EQ(record(0).rudder[1], 125);
  EXPECT_TRUE(record(0).masterSwitch.isAssigned());
  EXPECT_EQ(record(1).aileron[2], -5) << "per mode: the other keeps its own";
  EXPECT_EQ(record(1).rudder[1], -100);
  // Global: asked first; Yes copies the shown record, then every change reaches both.
  for (bool yes : {false, true}) {
    // After No the records stay separate; the copy is made in the second round, on Yes.
    answer(yes, 360, 207);
    press(form.scopeButton);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(wingmix::snapGlobal(m), yes);
  }
  EXPECT_EQ(record(1).rudder[1], 125);
  // Mode 1's own -5 is replaced by the shown record's -100: the copy covers fields that were not
  // edited in the form too.
  EXPECT_EQ(record(1).aileron[2], -100);
  form.rates[1][0]->setValue(-30, false);
  EXPECT_EQ(record(1).elevator[0], -30);
  EXPECT_EQ(record(0).elevator[0], -30);
  ASSERT_EQ(saveAll(), 0);
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  for (int i = 0; i < 2; ++i) {
    const SnapRoll& r = loaded.flightModes[i].snapRoll;
    EXPECT_EQ(r.mode, 1) << i;
    EXPECT_EQ(r.elevator[0], -30) << i;
    EXPECT_EQ(r.rudder[1], 125) << i;
    EXPECT_EQ(r.delayNeg[3], 100) << i;
    EXPECT_TRUE(r.masterSwitch.isAssigned()) << i;
  }
  EXPECT_TRUE(loaded.receiverStatus & Model::RS_G_SNAPROLL);
}

TEST_F(SnapRollTest, TheFirstKeyShowsTheRunningFigure) {
  m->startEditing();
  m->tailType = 0;
  m->finishEditing(true);
  FormSnapRoll form;
  // A level of 0 gives the same picture for either direction; with any other level here the
  // direction picks it. The last case goes back to 0 to show that the picture returns when the
  // figure ends.
  const struct {
    int16_t level, direction;
    const Image* picture;
  } cases[] = {{0, 2, &Images::Dec}, {4000, 0, &Images::TopRight}, {100, 3, &Images::DownLeft}, {0, 1, &Images::Dec}};
  for (const auto& c : cases) {
    m->snapRollValue = c.level;
    m->snapRollDirection = uint8_t(c.direction);
    EXPECT_TRUE(form.timerCallback());
    // The key holds a pointer to its picture, so comparing addresses is enough.
    EXPECT_EQ(form.buttons[0].caption, c.picture) << c.level << "/" << c.direction;
  }
  EXPECT_FALSE(form.buttonClicked(BTN_F1, 1)) << "F1 does nothing";
  Form* f = createMenuForm(MC_SNAP_ROLL, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormSnapRoll*>(f), nullptr);
  delete f;
}

// ---- Throttle limit (helicopter)

class ThrottleLimitTest : public WingMixTest {
protected:
  void SetUp() override {
    // The base set-up builds an aeroplane with a V-tail, so the change to a helicopter has to come
    // after it.
    WingMixTest::SetUp();
    m->startEditing();
    m->modelType = MODEL_HELI;
    m->globalBits &= uint8_t(~Model::GB_G_THRLIM);
    m->finishEditing(true);
  }
  // Reads the stored limits of one mode and drops the two delays, which the call returns as well.
  void stored(int mode, uint8_t* up, uint8_t* down, int8_t* expo) {
    uint8_t dp, dn;
    m->getThrottleLimitRanges(mode, up, down, &dp, &dn, expo);
  }
};

TEST_F(ThrottleLimitTest, OpensOnlyForAHelicopter) {
  EXPECT_TRUE(staysOpen<FormThrottleLimit>());
  for (int type : {MODEL_AERO, MODEL_GENERAL}) {
    m->modelType = uint8_t(type);
    EXPECT_FALSE(staysOpen<FormThrottleLimit>()) << type;
  }
}

TEST_F(ThrottleLimitTest, UnsetLimitsShowAs120And100AndAnyChangeStoresThem) {
  uint8_t up, down;
  int8_t expo;
  stored(0, &up, &down, &expo);
  // A stored 0 means that no limit has been set; the form shows 120 and 100 in its place without
  // writing them.
  ASSERT_EQ(up, 0);
  ASSERT_EQ(down, 0);
  FormThrottleLimit form;
  EXPECT_EQ(form.upperBox->value, 120);
  EXPECT_EQ(form.lowerBox->value, 100);
  // Changing the expo alone stores the two shown limits with it, so from here on they are no
  // longer unset.
  form.expoBox->setValue(-40, false);
  stored(0, &up, &down, &expo);
  EXPECT_EQ(up, 120);
  EXPECT_EQ(down, 100);
  EXPECT_EQ(expo, -40);
  stored(1, &up, &down, &expo);
  EXPECT_EQ(up, 0) << "per mode: the other keeps its own";
  // The gauge's marks: lower 100 % at y 120, upper 120 % at y 43.
  EXPECT_EQ(throttlelimit::markY(100, false), 120);
  // The upper and lower marks use separate scales, chosen by the second argument; the higher limit
  // lies nearer the top of the screen.
  EXPECT_EQ(throttlelimit::markY(120, true), 43);
  EXPECT_TRUE(m->changed);
}

TEST_F(ThrottleLimitTest, GoingGlobalCopiesTheControlAndAllFiveValues) {
  SwitchItem slider(true, false);
  slider.setProportionalFunc(5, 6);
  m->startEditing();
  // In order: upper limit, lower limit, delay up, delay down and expo. The five numbers differ, so
  // a mix-up between them in the copy would show.
  m->setThrottleLimit(1, slider, 90, 80, 12, 34, 25);
  // Mode 1 has to be active before the form is built, since the form shows the active mode and
  // going global copies from it.
  m->currentFlightMode = 1;
  m->finishEditing(true);
  FormThrottleLimit form;
  EXPECT_EQ(form.upperBox->value, 90);
  EXPECT_EQ(form.scopeButton->image, &Images::Single);
  answer(true, 360, 207);
  press(form.scopeButton);
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(throttlelimit::global(m));
  m->startEditing();
  // Mode 0 had no limits of its own, so whatever is found here was copied from mode 1.
  const throttlelimit::Values v = throttlelimit::shown(m, 0);
  m->finishEditing(false);
  EXPECT_EQ(v.upper, 90);
  EXPECT_EQ(v.lower, 80);
  EXPECT_EQ(v.delayUp, 12);
  EXPECT_EQ(v.delayDown, 34);
  EXPECT_EQ(v.expo, 25);
  EXPECT_TRUE(v.control.isAssigned());
  // While global every change reaches both modes.
  form.upperBox->setValue(110, false);
  uint8_t up, down;
  int8_t expo;
  stored(0, &up, &down, &expo);
  EXPECT_EQ(up, 110);
  ASSERT_EQ(saveAll(), 0);
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  for (int i = 0; i < 2; ++i) {
    uint8_t lu, ld, dp, dn;
    int8_t le;
    loaded.getThrottleLimitRanges(i, &lu, &ld, &dp, &dn, &le);
    // The file holds the later edit of 110 next to the copied 80 and 25, in both modes.
    EXPECT_EQ(lu, 110) << i;
    EXPECT_EQ(ld, 80) << i;
    EXPECT_EQ(le, 25) << i;
  }
  Form* f = createMenuForm(MC_THROTTLE_LIMIT, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormThrottleLimit*>(f), nullptr);
  delete f;
}

TEST_F(ThrottleLimitTest, TheGaugeDrawsTheLimitMarksWhereTheBoxesPutThem) {
  FormThrottleLimit form;
  form.upperBox->setValue(120, false);
  form.lowerBox->setValue(100, false);
  display->clear();
  const uint32_t background = testhost::screen::pixel(0, 0);
  DisplayAdapter root(display);
  form.printForm(&root);
  // The gauge is placed from the right edge, so the columns follow from the width of the display.
  const int c = int(root.width) - 45;
  // The whole row of 41 pixels, from c - 10 to c + 30, must differ from the background; a mark one
  // line higher or lower would miss it. The heights are those markY gives for 100 and 120.
  EXPECT_EQ(testhost::screen::countNot(c - 10, 120, 41, 1, background), 41) << "the lower mark";
  EXPECT_EQ(testhost::screen::countNot(c - 10, 43, 41, 1, background), 41) << "the upper mark";
}

}  // namespace
