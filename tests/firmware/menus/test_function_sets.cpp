// Default function sets of the four model types, re-binding, and the function form's keys.
#include <string>

#include "langtables.h"
#include "menus/3_formfunctionassignment.h"
#include "setup_fixture.h"

namespace {

class FunctionSetsTest : public SetupTest {};

// One model setup and the exact set of function codes it must produce; a missing code fails the
// case just as an extra one does.
struct SetCase {
  const char* name;
  int32_t type;
  std::function<void(Model&)> settings;
  std::set<int> expected;
};

TEST_F(FunctionSetsTest, DefaultSetsFollowTypeAndBasicProperties) {
  const std::vector<SetCase> cases = {
      {"aero defaults", MODEL_AERO, [](Model&) {}, {1, 2, 3, 4}},
      {"aero tail none", MODEL_AERO, [](Model& m) { m.tailType = 5; }, {1, 4}},
      {"aero elevon keeps tail functions", MODEL_AERO, [](Model& m) { m.tailType = 4; }, {1, 2, 3, 4}},
      {"aero glider with flaps, brakes, gear, gyros", MODEL_AERO,
       [](Model& m) {
         // No engine means no throttle, so code 4 is absent from the expected set. The gyro bits
         // act independently: gyro 1 brings 12 and gyro 3 brings 34, while 33 stays out because
         // gyro 2 is off.
         m.motorCount = 0;
         m.wingType = 3;
         m.airbrakeServos = 1;
         m.gearServos = 2;
         m.optionBits1 |= Model::OB_GYRO1 | Model::OB_GYRO3;
       },
       {1, 2, 3, 5, 6, 7, 12, 34}},
      {"heli defaults", MODEL_HELI, [](Model&) {}, {4, 8, 9, 10, 11, 12}},
      {"heli governor and gyro 2", MODEL_HELI,
       [](Model& m) { m.optionBits1 |= Model::OB_GOVERNOR | Model::OB_GYRO2; }, {4, 8, 9, 10, 11, 12, 13, 33}},
      {"copter defaults", MODEL_COPTER, [](Model&) {}, {1, 2, 3, 4, 37}},
      {"copter basic gimbal", MODEL_COPTER, [](Model& m) { m.gimbal = 1; }, {1, 2, 3, 4, 37, 38, 39}},
      {"copter advanced gimbal", MODEL_COPTER, [](Model& m) { m.gimbal = 2; }, {1, 2, 3, 4, 37, 38, 39, 40}},
      {"general", MODEL_GENERAL, [](Model&) {}, {4}},
      {"general without engine", MODEL_GENERAL, [](Model& m) { m.motorCount = 0; }, {}},
  };
  for (const SetCase& c : cases) {
    // A new model for each case, because assignDefault keeps functions that are already there and
    // one case would leak into the next.
    Model m;
    m.modelType = c.type;
    // The settings must be in place before assignDefault, which picks the functions from them.
    c.settings(m);
    FormFunctionAssignment::assignDefault(&m);
    EXPECT_EQ(codes(m), c.expected) << c.name;
  }
}

TEST_F(FunctionSetsTest, LabelsControlsAndValuesOfTheHeliSet) {
  Model m;
  m.modelType = MODEL_HELI;
  m.optionBits1 |= Model::OB_GYRO2;
  FormFunctionAssignment::assignDefault(&m);
  const int throttleStick = config.getStickIndex(FUNC_THROTTLE);
  // Makes sure the pitch comparison below is made against a real stick and not a negative index.
  ASSERT_GE(throttleStick, 0);
  ModelFunction* pitch = m.getFunctionById(FUNC_PITCH);
  ASSERT_NE(pitch, nullptr);
  EXPECT_STREQ(pitch->label.data, "Pitch");
  EXPECT_EQ(pitch->control.controlIndex, throttleStick) << "pitch rides the throttle stick";
  EXPECT_TRUE(pitch->control.isProportional());
  ModelFunction* roll = m.getFunctionById(FUNC_CYCLIC_ROLL);
  // The helicopter set has cyclic roll in place of aileron, yet its stick is still looked up under
  // the aileron code.
  EXPECT_EQ(roll->control.controlIndex, config.getStickIndex(FUNC_AILERON));
  ModelFunction* gyro = m.getFunctionById(FUNC_GYRO);
  EXPECT_EQ(gyro->control.value, 4000);
  ModelFunction* gyro2 = m.getFunctionById(FUNC_GYRO2);
  ASSERT_NE(gyro2, nullptr);
  EXPECT_STREQ(gyro2->label.data, "Gyro sens2") << "message 300 cut to 9 characters, then the digit";
  // Gyro 2 starts without a control, but its value is already filled in.
  EXPECT_FALSE(gyro2->control.isAssigned());
  EXPECT_EQ(gyro2->control.value, 4000);
}

TEST_F(FunctionSetsTest, GearIsAPlainSwitchAtFullValue) {
  Model m;
  m.gearServos = 1;
  FormFunctionAssignment::assignDefault(&m);
  ModelFunction* gear = m.getFunctionById(FUNC_GEAR);
  ASSERT_NE(gear, nullptr);
  // Both flags must be clear: the gear is not proportional now, and the control does not permit it
  // to be made so. Pitch in the helicopter set is the opposite case.
  EXPECT_FALSE(gear->control.flags & SwitchItem::PROPORTIONAL);
  EXPECT_FALSE(gear->control.flags & SwitchItem::PROPORTIONAL_ALLOWED);
  EXPECT_EQ(gear->control.value, 4000);
}

// assignDefault removes as well as adds. Going from gimbal 2 to 0 drops 38, 39 and 40, clearing
// gyro 1 drops 12, and 37 stays because a copter has it without a gimbal.
TEST_F(FunctionSetsTest, SwitchedOffGyrosAndGimbalGoAtTheNextAssignment) {
  Model m;
  m.modelType = MODEL_COPTER;
  m.gimbal = 2;
  m.optionBits1 |= Model::OB_GYRO1;
  FormFunctionAssignment::assignDefault(&m);
  EXPECT_EQ(codes(m), (std::set<int>{1, 2, 3, 4, 12, 37, 38, 39, 40}));
  m.gimbal = 0;
  m.optionBits1 &= uint8_t(~Model::OB_GYRO1);
  FormFunctionAssignment::assignDefault(&m);
  EXPECT_EQ(codes(m), (std::set<int>{1, 2, 3, 4, 37}));
}

TEST_F(FunctionSetsTest, ExistingFunctionsKeepTheirChanges) {
  Model m;
  FormFunctionAssignment::assignDefault(&m);
  // A label that differs from the default text, so a function rebuilt by the second call would
  // show.
  m.getFunctionById(FUNC_AILERON)->label = String("Querruder");
  FormFunctionAssignment::assignDefault(&m);
  EXPECT_STREQ(m.getFunctionById(FUNC_AILERON)->label.data, "Querruder");
}

TEST_F(FunctionSetsTest, ReAssignRebindsAndResetsEveryFlightModesTrims) {
  Model m;
  FormFunctionAssignment::assignDefault(&m);
  // The control is cleared and the trim gets values other than the defaults, so the checks below
  // pass only if reAssignDefault really binds and resets them.
  m.getFunctionById(FUNC_AILERON)->control.reset();
  m.flightModes[0].trims[0].value = 17;
  m.flightModes[0].trims[0].step = 9;
  m.motorCount = 0;
  FormFunctionAssignment::reAssignDefault(&m);
  EXPECT_EQ(codes(m), (std::set<int>{1, 2, 3})) << "throttle removed with no engine";
  EXPECT_EQ(m.getFunctionById(FUNC_AILERON)->control.controlIndex, config.getStickIndex(FUNC_AILERON));
  // Covers all six trim slots, including any left without a function now that the throttle is
  // gone.
  for (int t = 0; t < 6; ++t) {
    const TrimParams& p = m.flightModes[0].trims[t];
    EXPECT_EQ(p.value, 0) << t;
    EXPECT_EQ(p.step, 2) << t;
    EXPECT_EQ(p.maxPos, 100) << t;
  }
}

TEST_F(FunctionSetsTest, ThrottleTrimTakesEndPositionsExceptOnADoubleDirectionGeneral) {
  for (const bool single : {true, false}) {
    Model m;
    m.modelType = MODEL_GENERAL;
    // The single-direction pass changes nothing here and relies on a new Model having this bit
    // set.
    if (!single) m.optionWord &= uint16_t(~Model::OW_MOTOR_SINGLE_DIRECTION);
    FormFunctionAssignment::assignDefault(&m);
    FormFunctionAssignment::reAssignDefault(&m);
    bool found = false;
    for (int t = 0; t < 6; ++t) {
      const TrimParams& p = m.flightModes[0].trims[t];
      // The throttle's trim slot is not assumed; it is searched for by function code, and `found`
      // keeps the test from passing when no slot matches.
      if (p.funcId != FUNC_THROTTLE) continue;
      found = true;
      EXPECT_EQ(p.mode(), single ? TrimParams::MODE_END_POSITIONS : TrimParams::MODE_NORMAL);
    }
    EXPECT_TRUE(found);
  }
}

TEST_F(FunctionSetsTest, DeletingAStandardFunctionBringsItBackAUserFunctionGoes) {
  // The form is opened with nullptr and works on the current model, so the functions are set up
  // there and not in a local Model.
  Model* m = config.getModel();
  FormFunctionAssignment::assignDefault(m);
  ModelFunction user{int16_t(FUNC_USER_FIRST)};
  user.label = String("Smoke");
  ASSERT_EQ(m->addFunction(user), RESULT_OK);
  auto* form = new FormFunctionAssignment(nullptr);
  // Rows in list order: Ail, Ele, Rud, Thr, U1. Focus the row, F4, Yes.
  drive(form, [&](unsigned tick) -> uint32_t {
    // Rows count from 0, so 1 is the elevator. The buttons are brought up to date for the newly
    // focused row before F4 is sent.
    if (tick == 2) { form->rows->setFocus(true, 1); form->checkButtons(); return BUTTON_F4; }
    if (tick == 6) return BUTTON_F5;  // Yes: elevator comes back
    // Index 4 is U1 only if the elevator has returned to its old place: four standard rows, 0 to
    // 3, then the user function.
    if (tick == 10) { form->rows->setFocus(true, 4); return BUTTON_F4; }
    if (tick == 14) return BUTTON_F5;  // Yes: U1 goes
    if (tick == 18) return BUTTON_F5;  // Ok
    return 0;
  });
  EXPECT_EQ(codes(*m), (std::set<int>{1, 2, 3, 4}));
  EXPECT_STREQ(m->getFunctionById(FUNC_ELEVATOR)->label.data, "Elevator");
}

}  // namespace

// The second and third gyro's names in the shipped languages: the gyro text cut to nine
// characters, or a shorter one padded with blanks to nine characters (a wide letter counts
// once), then the digit.
TEST_F(FunctionSetsTest, GyroNamesAreTheGyroTextInNineCharactersThenTheDigit) {
  const std::string dir = KORVAN_SOURCE_DIR "/resources/corvina/data/Lang";
  // Copies the shipped language tables to where the firmware under test loads them from, so the
  // expected names come from the real texts.
  for (const std::string& code : langtables::codes(dir))
    testhost::writeFile("Lang/" + code + "/lang.jsn", langtables::readFile(dir + "/" + code + "/lang.jsn"));
  struct Case {
    const char* language;
    const char* second;
    const char* third;
  };
  // "Gyrokänsl" is nine characters but ten bytes in UTF-8, so cutting by bytes would lose its last
  // letter. The Japanese text has six characters and gets three blanks; the Chinese has four and
  // gets five.
  for (const Case& c : {Case{"en", "Gyro sens2", "Gyro sens3"}, Case{"de", "Kreiselem2", "Kreiselem3"},
                        Case{"se", "Gyrokänsl2", "Gyrokänsl3"}, Case{"jp", "ジャイロ感度   2", "ジャイロ感度   3"},
                        Case{"zh", "陀螺感度     2", "陀螺感度     3"}}) {
    SCOPED_TRACE(c.language);
    config.setLanguage(String(c.language));
    // Stops here if the language did not load, since the labels would then be built from another
    // table.
    ASSERT_STREQ(config.language, c.language);
    // The labels are written when the functions are created and kept afterwards, so each language
    // needs a new model, filled after setLanguage.
    Model m;
    m.optionBits1 |= Model::OB_GYRO1 | Model::OB_GYRO2 | Model::OB_GYRO3;
    FormFunctionAssignment::assignDefault(&m);
    ASSERT_NE(m.getFunctionById(FUNC_GYRO2), nullptr);
    ASSERT_NE(m.getFunctionById(FUNC_GYRO3), nullptr);
    EXPECT_STREQ(m.getFunctionById(FUNC_GYRO2)->label.data, c.second);
    EXPECT_STREQ(m.getFunctionById(FUNC_GYRO3)->label.data, c.third);
  }
}
