// The V-tail, delta and ailevator mixes over the real model: which model each opens for, the
// servo columns, the symmetric shift and its limits, the scope, the shares' effect on the
// elevator servo, and the file the edits are saved into.
#include "menus/finetune.h"
#include "menus/formwingmix.h"
#include "menus/wingmix.h"
#include "tuning_fixture.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"

namespace {

// Edits shares through the forms' number boxes and reads the result back from the flight modes, a
// servo output or a saved file. Each flight mode holds eight shares: box [row][column] writes
// share 4 * row + column, so boxes[1][1] is share 5. shares() and setShares() reach the same array
// directly, and setShares() is called only between startEditing() and finishEditing(). The
// symmetric switch outlives a form, so it is reset before and after each test; the form manager's
// close request is shared too and is cleared where a form may have raised it.
class WingMixTest : public TuningFormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    setUpModel("Tails", [](Model* model) {
      model->tailType = 1;  // V-tail
      model->wingType = 1;
    });
    SymmetricDisp_Reset();
  }
  void TearDown() override {
    SymmetricDisp_Reset();
    TuningFormsTest::TearDown();
  }
  int8_t* shares(int mode) { return m->flightModes[mode].ailevator; }
  void setShares(int mode, std::initializer_list<int> values) {
    int k = 0;
    for (int v : values) shares(mode)[k++] = int8_t(v);
  }
  // Builds a form of the tail kind for the model's present tail type; true when it stays open.
  bool opens(wingmix::Tail tail) {
    // A form turns a model down by raising the manager's close request while it is built, so
    // constructing it is enough to ask. The request is cleared afterwards, or one refusal would
    // make the next call return false too.
    FormTailMix form(tail);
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
  const Case cases[] = {{MODEL_AERO, 1, true, false, false},
                        {MODEL_AERO, 2, false, true, false},
                        {MODEL_AERO, 4, false, false, true},
                        {MODEL_AERO, 0, false, false, false},
                        {MODEL_HELI, 1, false, false, false}};
  for (const Case& c : cases) {
    m->startEditing();
    m->modelType = uint8_t(c.modelType);
    m->tailType = uint8_t(c.tailType);
    // Distinct shares, none of them the starting 50, so a form that wrote to the first one would
    // show.
    setShares(0, {11, 12, 13, 14, 15, 16, 17, 18});
    m->finishEditing(true);
    EXPECT_EQ(opens(wingmix::VTAIL), c.vtail) << c.modelType << "/" << c.tailType;
    EXPECT_EQ(opens(wingmix::AILEVATOR), c.ailevator) << c.modelType << "/" << c.tailType;
    EXPECT_EQ(opens(wingmix::DELTA), c.delta) << c.modelType << "/" << c.tailType;
    EXPECT_EQ(shares(0)[0], 11) << "nothing written";
  }
}

TEST_F(WingMixTest, DeltaShowsOneColumnPerAileronServo) {
  for (int wing : {0, 1, 2, 3}) {
    m->startEditing();
    m->tailType = 4;
    m->wingType = uint8_t(wing);
    const int servos = m->getServoCount(FUNC_AILERON);
    m->finishEditing(true);
    FormDelta delta;
    // A row has four boxes at most: more servos still give four columns, and the pointers past the
    // last column stay null.
    const int expected = servos > 4 ? 4 : servos;
    EXPECT_EQ(delta.n, expected) << "wing " << wing;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(delta.boxes[0][c] != nullptr, c < expected) << c;
  }
  FormManager::instance(nullptr)->closeRequest = 0;
}

TEST_F(WingMixTest, SymmetricModeShiftsEveryServoAndStopsAtTheLimit) {
  FormVTail form;
  ASSERT_TRUE(SymmetricDisp_Get());
  EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_TEXT_MARKED));
  // The shares start at 50, so 60 is a shift of +10 and servo 2 goes from 50 to 60 with it.
  form.boxes[0][0]->setValue(60, false);
  EXPECT_EQ(shares(0)[0], 60);
  EXPECT_EQ(shares(0)[1], 60) << "servo 2 by the same 10";
  EXPECT_EQ(form.boxes[0][1]->value, 60);
  EXPECT_EQ(shares(1)[1], 60) << "a new mix is global";
  m->startEditing();
  setShares(0, {40, 95, 50, 50, 50, 50, 50, 50});
  m->finishEditing(true);
  // The shares were changed in the model directly, while the boxes still hold 60; setValues()
  // reloads them. Going from 40 to 50 then shifts by 10, and 95 + 10 is cut to 100.
  form.setValues();
  form.boxes[0][0]->setValue(50, false);
  EXPECT_EQ(shares(0)[0], 50);
  EXPECT_EQ(shares(0)[1], 100) << "held at 100, not 105";
  // Off: only the servo edited; the state stays for the next form.
  form.buttonClicked(BTN_F1, 1);
  EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_TEXT));
  form.boxes[1][1]->setValue(-30, false);
  EXPECT_EQ(shares(0)[5], -30);
  EXPECT_EQ(shares(0)[4], 50);
  FormVTail next;
  EXPECT_EQ(next.buttons[0].kind, uint32_t(KEY_TEXT));
}

TEST_F(WingMixTest, GoingGlobalCopiesTheShownServosOnly) {
  m->startEditing();
  m->tailType = 2;
  // Bit 0x02 is the ailevator's global flag; cleared, each flight mode keeps its own shares.
  m->globalBits &= uint8_t(~0x02);
  setShares(0, {10, 20, 30, 40, 50, 60, 70, 80});
  setShares(1, {1, 2, 3, 4, 5, 6, 7, 8});
  m->finishEditing(true);
  FormAilevator form;
  EXPECT_EQ(form.scopeButton->image, &Images::Single);
  form.buttonClicked(BTN_F1, 1);  // symmetric off
  form.boxes[0][1]->setValue(25, false);
  EXPECT_EQ(shares(1)[1], 2) << "per mode: the shown one only";
  // "No" comes first and must leave the mix per mode, so that the change seen after "yes" is due
  // to that answer.
  for (bool yes : {false, true}) {
    answer(yes, 360, 207);
    press(form.scopeButton);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(wingmix::global(m, wingmix::AILEVATOR), yes);
  }
  EXPECT_EQ(form.scopeButton->image, &Images::Global);
  // Mode 0 now holds 10 25 30 40 50 60 70 80. Two servos are shown, so shares 0, 1, 4 and 5
  // replace those of mode 1, which keeps its own 3, 4, 7 and 8.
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
  m->currentFlightMode = 1;
  // Assigning the mode does not touch the boxes; the timer callback reloads them from the new
  // mode's shares.
  form.timerCallback();
  EXPECT_EQ(form.boxes[0][0]->value, -70);
  EXPECT_EQ(form.boxes[1][1]->value, -33);
  form.buttonClicked(BTN_F1, 1);  // symmetric off
  form.boxes[1][0]->setValue(100, false);
  ASSERT_EQ(saveAll(), 0);
  // Loaded into a second model, so the values compared come from the file and not from m.
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  const int expected[8] = {-70, 70, 0, 0, 100, -33, 0, 0};
  for (int k = 0; k < 8; ++k) EXPECT_EQ(loaded.flightModes[1].ailevator[k], expected[k]) << k;
  // Share 4 became 100 in mode 1 only: with the global flag cleared, mode 0 keeps its 50.
  EXPECT_EQ(loaded.flightModes[0].ailevator[4], 50);
  EXPECT_FALSE(loaded.globalBits & 0x08);
}

TEST_F(WingMixTest, TheElevatorShareScalesTheVTailServo) {
  FormVTail form;
  form.buttonClicked(BTN_F1, 1);  // symmetric off
  // With the symmetric shift still on, taking this share from 50 to 0 would move servo 2's rudder
  // share as well.
  form.boxes[1][0]->setValue(0, false);  // no rudder share on servo 1
  m->startEditing();
  int e = -1;
  ModelFunction* elevator = m->getFunctionById(FUNC_ELEVATOR, &e);
  ASSERT_NE(elevator, nullptr);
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
    for (int t = 0; t < 50; ++t)
      out[k] = m->assignElevatorServo(*elevator, *servo, m->flightModes[0], int16_t(e), 20, 0, false);
    m->finishEditing(false);
  }
  // Two zero outputs would pass the doubling check below, so zero is ruled out first.
  EXPECT_NE(out[0], 0);
  EXPECT_EQ(out[1], 2 * out[0]);
}

TEST_F(WingMixTest, TheMenuRowsOpenTheForms) {
  const struct {
    int code;
    bool (*is)(Form*);
  } rows[] = {{MC_VTAIL, [](Form* f) { return dynamic_cast<FormVTail*>(f) != nullptr; }},
              {MC_DELTA, [](Form* f) { return dynamic_cast<FormDelta*>(f) != nullptr; }},
              {MC_AILEVATOR, [](Form* f) { return dynamic_cast<FormAilevator*>(f) != nullptr; }}};
  for (const auto& r : rows) {
    // The model is a V-tail, yet the other two forms are still created: a refusal shows only in
    // the close request, cleared once after the loop. The test owns each form and deletes it.
    Form* f = createMenuForm(r.code, nullptr);
    ASSERT_NE(f, nullptr) << r.code;
    EXPECT_TRUE(r.is(f)) << r.code;
    delete f;
  }
  FormManager::instance(nullptr)->closeRequest = 0;
}

}  // namespace
