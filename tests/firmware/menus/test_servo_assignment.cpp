// Servo assignment: the entries of each model type, the automatic assignment, codes that no
// entry carries, the Vantor channels and the 24-channel notice.
#include <string>
#include <vector>

#include "menus/3_formfunctionassignment.h"
#include "menus/4_formservoassignment.h"
#include "setup_fixture.h"
#include "ui/formyesno.h"
#include "ui/selectbox.h"

namespace {

// Builds the servo assignment form over the current model and checks two things: the entries that
// it offers and the servoCode values that reach the model. The form keeps labels and codes in two
// parallel lists, so one index names the same entry in both. The tests set the model before they
// build the form, because the entries follow from its settings. Some tests call a form on the
// stack directly. Others hand a heap form to drive, which asks a lambda for a key at each tick,
// and do not touch the form after that.
class ServoAssignmentTest : public SetupTest {
protected:
  static std::vector<std::string> labels(const FormServoAssignment& f) {
    std::vector<std::string> out;
    for (int i = 0; i < f.choices.labels.count; ++i) out.push_back(f.choices.labels.data[i]->data);
    return out;
  }
  static std::vector<int> entryCodes(const FormServoAssignment& f) {
    std::vector<int> out;
    for (int i = 0; i < f.choices.codes.count; ++i) out.push_back(f.choices.codes.data[i]);
    return out;
  }
  // Picks entry `index` on row `row` as the list picker would.
  static void choose(FormServoAssignment& f, int row, int index) {
    // The index is set before the callback runs, since the callback receives only the form and the
    // box and has no other source for the new choice.
    Selectbox* box = f.boxes.data[row];
    box->setIndex(index);
    FormServoAssignment::changedCallback(&f, box);
  }
};

TEST_F(ServoAssignmentTest, AeroWithTwoFlapsListsFlapsBetweenTheAilerons) {
  Model* m = config.getModel();
  m->wingType = 3;
  FormServoAssignment f(nullptr);
  EXPECT_EQ(labels(f), (std::vector<std::string>{"...", "Engine 1", "Aileron 1", "Flap 1", "Flap 2",
                                                 "Aileron 2", "Elevator", "Rudder"}));
  // The order is not numeric: flap codes 261 and 262 stand between ailerons 257 and 258, matching
  // labels 3 and 4 above.
  EXPECT_EQ(entryCodes(f), (std::vector<int>{0, 271, 257, 261, 262, 258, 267, 265}));
}

TEST_F(ServoAssignmentTest, EntriesOfEachType) {
  struct Case {
    const char* name;
    std::function<void(Model&)> settings;
    std::vector<int> codes;
  };
  const std::vector<Case> cases = {
      {"tail-less wing type 0 has two ailerons",
       [](Model& m) { m.tailType = 4; }, {0, 271, 257, 258, 265}},
      {"four ailerons: flaps after aileron 2",
       [](Model& m) { m.wingType = 6; m.tailType = 3; },
       {0, 271, 257, 258, 261, 262, 263, 264, 259, 260, 267, 265, 266, 268}},
      {"heli 3 servos", [](Model& m) { m.modelType = MODEL_HELI; }, {0, 271, 281, 282, 283, 285, 287}},
      {"heli 4 servos and governor",
       [](Model& m) { m.modelType = MODEL_HELI; m.swashType = 1; m.optionBits1 |= Model::OB_GOVERNOR; },
       {0, 271, 281, 282, 283, 284, 285, 287, 286}},
      {"heli mechanical", [](Model& m) { m.modelType = MODEL_HELI; m.swashType = 2; }, {0, 271, 281, 282, 283, 285, 287}},
      {"copter with gimbal", [](Model& m) { m.modelType = MODEL_COPTER; m.gimbal = 2; m.gearServos = 1; },
       {0, 271, 257, 267, 265, 310, 307, 308, 309, 275}},
      {"general with brakes ignored", [](Model& m) { m.modelType = MODEL_GENERAL; m.motorCount = 2; },
       {0, 271, 272}},
  };
  for (const Case& c : cases) {
    // Without the reset, settings such as wingType 6 or optionBits1 would leak into the next case.
    // The model is fetched after it.
    config.reset();
    Model* m = config.getModel();
    c.settings(*m);
    FormServoAssignment f(nullptr);
    EXPECT_EQ(entryCodes(f), c.codes) << c.name;
  }
}

TEST_F(ServoAssignmentTest, FunctionNamesAndUserFunctionsNameTheEntries) {
  Model* m = config.getModel();
  FormFunctionAssignment::assignDefault(m);
  // This label has 11 characters, so the number follows it directly, unlike "Aileron 1" with its
  // blank.
  m->getFunctionById(FUNC_AILERON)->label = String("Querruderrr");
  ModelFunction user{int16_t(FUNC_USER_FIRST + 2)};
  user.label = String("Smoke");
  ASSERT_EQ(m->addFunction(user), RESULT_OK);
  m->wingType = 1;
  FormServoAssignment f(nullptr);
  const auto l = labels(f);
  // Index 2 is the first aileron: "..." and the engine come before it.
  EXPECT_EQ(l[2], "Querruderrr1") << "a label of 10 or more characters takes no blank";
  EXPECT_EQ(l.back(), "Smoke");
  // A user function's entry comes last, and its code is the function id plus 274.
  EXPECT_EQ(f.choices.codes.data[f.choices.codes.count - 1], FUNC_USER_FIRST + 2 + 274);
}

TEST_F(ServoAssignmentTest, AutoAssignsChannelNEntryN) {
  Model* m = config.getModel();
  m->wingType = 3;
  auto* f = new FormServoAssignment(nullptr);
  // F3 asks for the automatic assignment, F5 answers the question, and ESC leaves. The codes are
  // still in the model after ESC, so leaving does not undo them.
  drive(f, [](unsigned tick) -> uint32_t {
    if (tick == 2) return uint32_t(BUTTON_F3);
    if (tick == 6) return BUTTON_F5;  // Yes
    if (tick == 10) return BUTTON_ESC;
    return 0;
  });
  // Wing type 3 has seven entries after "...", so channels 1 to 7 take them in order and channel 8
  // onwards gets 0.
  const int expected[8] = {271, 257, 261, 262, 258, 267, 265, 0};
  for (int i = 0; i < 8; ++i) EXPECT_EQ(m->servos.data[i].servoCode, expected[i]) << i;
  EXPECT_EQ(m->servos.data[20].servoCode, 0);
}

TEST_F(ServoAssignmentTest, CodesNoEntryCarriesAreKeptUntilTheirRowChanges) {
  Model* m = config.getModel();
  m->servos.data[0].servoCode = 271;
  m->servos.data[1].servoCode = 5;    // a function code directly
  m->servos.data[2].servoCode = -1;   // never assigned
  m->servos.data[3].servoCode = 261;  // a flap entry that this wing does not have
  auto* f = new FormServoAssignment(nullptr);
  EXPECT_EQ(f->boxes.data[1]->selected, 0) << "shown as ...";
  EXPECT_EQ(f->boxes.data[3]->selected, 0);
  // Only row 0 may be written. Rows 1 to 3 show index 0, so storing every box would turn 5, -1 and
  // 261 into 0.
  choose(*f, 0, 2);  // engine -> aileron
  EXPECT_EQ(m->servos.data[0].servoCode, 257);
  EXPECT_EQ(m->servos.data[1].servoCode, 5);
  EXPECT_EQ(m->servos.data[2].servoCode, -1);
  EXPECT_EQ(m->servos.data[3].servoCode, 261);
  drive(f, [](unsigned tick) -> uint32_t { return tick == 2 ? uint32_t(BUTTON_F5) : 0u; });
  EXPECT_EQ(m->servos.data[1].servoCode, 5) << "Ok keeps a code no entry carries";
  EXPECT_EQ(m->servos.data[2].servoCode, -1);
  EXPECT_EQ(m->servos.data[3].servoCode, 261);

  auto* again = new FormServoAssignment(nullptr);
  // The box already stands at index 0, so it is the callback, not a different index, that marks
  // the row as changed.
  choose(*again, 3, 0);  // the user picks "..." on that row: now it is cleared
  EXPECT_EQ(m->servos.data[3].servoCode, 0);
  // This form was never given to drive, so the test deletes it itself.
  delete again;
}

TEST_F(ServoAssignmentTest, VantorChannelsAreFixed) {
  Model* m = config.getModel();
  m->modelType = MODEL_HELI;
  m->heliFlag = 1;
  // The codes start at 0, so the expected values can only come from the form.
  for (int i = 0; i < 6; ++i) m->servos.data[i].servoCode = 0;
  FormServoAssignment f(nullptr);
  f.store(-1);
  const int expected[6] = {271, 281, 282, 283, 285, 287};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m->servos.data[i].servoCode, expected[i]) << i;
    EXPECT_EQ(f.boxes.data[i]->count, 1) << "cannot be changed";
  }
}

TEST_F(ServoAssignmentTest, ChannelSeventeenGivesThe24ChannelNoticeOnce) {
  Model* m = config.getModel();
  ASSERT_EQ(m->commonBits & Model::CB_24CH, 0);
  auto* f = new FormServoAssignment(nullptr);
  int noticeShown = 0;
  bool first = false, second = false;
  drive(f, [&](unsigned tick) -> uint32_t {
    // The notice runs nested, so its ticks call this same lambda. ESC closes it at the first such
    // tick, which makes the count of ticks equal the count of notices.
    if (dynamic_cast<FormYesNo*>(fm->topForm())) {
      ++noticeShown;
      return BUTTON_ESC;
    }
    if (!first && tick >= 2) {
      // The flag is set before choose, because the lambda is entered again before choose returns.
      first = true;
      choose(*f, 16, 1);  // the notice runs nested in the change
      return 0;
    }
    if (first && !second) {
      second = true;
      // Row 17 is a second channel above 16. By now CB_24CH is set, and no further notice may
      // come.
      choose(*f, 17, 1);
      return 0;
    }
    return tick > 30 ? uint32_t(BUTTON_ESC) : 0u;
  });
  EXPECT_EQ(noticeShown, 1);
  EXPECT_NE(m->commonBits & Model::CB_24CH, 0);
  EXPECT_EQ(m->servos.data[16].servoCode, 271);
  EXPECT_EQ(m->servos.data[17].servoCode, 271);
}

}  // namespace
