// The model set-up forms over the real model layer: the default function sets of the model
// types, the new-model sequence with its Back and Next results, the basic properties written
// into the model file (read back by python3), and the model selection's pages, moves, deletes
// and loading through the host's file dialog.
#include <stdio.h>
#include <string.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "hal/hal.h"
#include "runtime/files.h"
#include "runtime/radio.h"
#include "runtime/json.h"
#include "menus/convertswitches.h"
#include "menus/formadvancedproperties.h"
#include "menus/formbasicproperties.h"
#include "menus/formconvertswitches.h"
#include "menus/formfunctionassignment.h"
#include "menus/formimagesettings.h"
#include "menus/formmodeltype.h"
#include "menus/formselectmodel.h"
#include "menus/formservoassignment.h"
#include "menus/formservoparams.h"
#include "menus/formswashmix.h"
#include "tuning/formtrim.h"
#include "menus/formusermenu.h"
#include "menus/usermenu.h"
#include "menus/swashmix.h"
#include "menus/trimwindow.h"
#include "menus/servochoices.h"
#include "menus/menucodes.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "model/control.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "model/servotest.h"
#include "runtime/radio.h"
#include "system-screens/formreceiveroutput.h"
#include "system-screens/formservotest.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"
#include "ui/curvebox.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

// What python3 reads of a model file: "type=..", "name=..", the keys asked for and one line
// per function.
std::vector<std::string> readModel(const std::string& file, const std::vector<std::string>& keys) {
  // Just the file path is quoted for the shell; the keys are appended bare, so a key must be a
  // single word without shell characters, such as Wing-Type or Common.Log-Mode.
  std::string command = std::string(KORVAN_TEST_PYTHON) + " " + KORVAN_GEN1_MENUS_TESTS + "/read_model.py '" + file + "'";
  for (const std::string& k : keys) command += " " + k;
  std::vector<std::string> lines;
  FILE* p = popen(command.c_str(), "r");
  // When python3 cannot be started the list stays empty and no failure is noted here; the callers'
  // own contains checks then fail on the empty list.
  if (!p) return lines;
  char line[512];
  // fgets hands over at most 511 characters at a time, so a longer line would arrive as several
  // entries and no longer match a whole-line comparison.
  while (fgets(line, sizeof line, p)) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    lines.push_back(l);
  }
  // A non-zero exit of the script fails the test and shows the command, but the lines read so far
  // are still returned, so the caller's checks run as well and tell more.
  EXPECT_EQ(pclose(p), 0) << command;
  return lines;
}

// Compares whole lines, not beginnings: "servo 1 257 0 125" is not found in "servo 17 257 0 125".
// Lines whose tail is not known in advance are looked up with rfind(prefix, 0) == 0 in the tests
// instead.
bool contains(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& l : lines)
    if (l == wanted) return true;
  return false;
}

// A set-up step that stands in for a form: it notes its name and the model it got and closes
// with the next scripted result.
std::vector<std::string> visited;
// One result per step that opens, taken from the front. A script that runs out leaves the further
// steps with the result 0.
std::deque<int64_t> stepResults;
// One answer per question, 1 for Yes and 0 for No, taken from the front by answerQuestion; with
// the script used up, a question is answered No.
std::deque<int> questionAnswers;
// The model handed to the step opened last. It is borrowed: the stands never delete it.
Model* stepModel = nullptr;
// Optional hook that plays the user's input in the basic properties step; standFor calls it with
// the step's model before the stand exists.
std::function<void(Model*)> onBasic;

// The stand needs no key: its timer removes it at the first call, so a whole sequence runs through
// on the two scripts alone. Since the name is noted in the constructor, `visited` holds the steps
// in the order they opened, with repeated visits repeated.
class StepStand : public Form {
public:
  StepStand(const char* name, Model* m) {
    visited.push_back(name);
    stepModel = m;
    // The result is taken when the stand opens, not when it closes, so the order in stepResults is
    // the order of opening even if steps were to overlap.
    if (!stepResults.empty()) {
      result_ = stepResults.front();
      stepResults.pop_front();
    }
  }
  int getTimeout() override { return 20; }
  bool timerCallback() override {
    removeForm();
    return false;
  }
  // The sequence reads this after the stand has closed and goes on or back by it.
  int64_t returnValue() override { return result_; }

private:
  int64_t result_ = 0;
};

// The step is a template argument, so every instance is a plain function that can be registered
// without captured data. Which also indexes kNames, so the names must stand in the order of the
// SetupForm values.
template <int Which>
Form* standFor(Model* m) {
  static const char* const kNames[] = {"images", "basic", "functions", "servos", "swash", "params"};
  // Runs before the stand is made, so the changes are in the model by the time the step returns
  // its result and the sequence picks what comes next.
  if (Which == SF_BASIC && onBasic) onBasic(m);
  return new StepStand(kNames[Which], m);
}

// Fixture for the set-up forms. SetUp registers the real forms; a test that wants scripted steps
// calls standInSteps afterwards, which replaces entries in the same registry. The scripts are
// file-wide variables because the stands are built by plain functions, so they are emptied before
// every test.
class ModelSetupTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    // Lets the layers that ask for a save go to the real saveCurrentModel, so that the tests can
    // look for the model file on the card.
    setModelSaver(saveCurrentModel);
    registerModelSetup();
    timerButtonState = 0;
    visited.clear();
    stepResults.clear();
    questionAnswers.clear();
    stepModel = nullptr;
    onBasic = nullptr;
  }
  void TearDown() override {
    // The three form registries, the menu hooks and the model saver are global and outlive the
    // fixture. They are emptied here, before the base class tears down, so that the next test does
    // not open forms this one registered.
    for (int i = 0; i < LF_COUNT; ++i) registerLaterForm(LaterForm(i), nullptr);
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    for (int i = 0; i < SF_COUNT; ++i) registerSetupForm(SetupForm(i), nullptr);
    menuHooks() = MenuHooks();
    setModelSaver(nullptr);
    onBasic = nullptr;
    timerButtonState = 0;
    Gen1FormsTest::TearDown();
  }
  // Replaces five of the steps that registerModelSetup entered in SetUp; a call before SetUp's
  // registration would be overwritten. A test can still put back or remove a single step
  // afterwards, as the one with a null functions form does.
  void standInSteps() {
    registerSetupForm(SF_IMAGES, standFor<SF_IMAGES>);
    registerSetupForm(SF_BASIC, standFor<SF_BASIC>);
    registerSetupForm(SF_FUNCTIONS, standFor<SF_FUNCTIONS>);
    registerSetupForm(SF_SERVO_ASSIGNMENT, standFor<SF_SERVO_ASSIGNMENT>);
    registerSetupForm(SF_SWASH_MIX, standFor<SF_SWASH_MIX>);
  }
  // Answers an open yes/no question with the next scripted answer; true when one was open.
  static bool answerQuestion() {
    FormYesNo* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm());
    if (!q) return false;
    // The question is entered among the steps, so `visited` also shows between which of them it
    // was asked.
    visited.push_back("question");
    // The result is set before the form is removed, because whoever opened the question reads it
    // once the form has closed. An empty script counts as No, which never creates a model by
    // accident.
    q->result = uint8_t(questionAnswers.empty() ? 0 : questionAnswers.front());
    if (!questionAnswers.empty()) questionAnswers.pop_front();
    q->removeForm();
    return true;
  }
  // Runs the New Model form: the name and type are entered once it is ready, F5 pressed, and
  // then `more` (when set) at later ticks. Ends when a model was activated or after `limit`.
  FormModelType* newModelForm = nullptr;
  // Drives the form by polling: the callback is run at every tick and reacts to what is on top.
  // `type` is a pointer to member, so the caller chooses the type button before the form exists.
  // Without an activated model the run lasts until `limit`, so tests that expect none choose a
  // small one.
  void runNewModel(const char* name, Buttonbox* FormModelType::*type, unsigned limit,
                   std::function<void(unsigned)> more = nullptr) {
    // Stored in the fixture before the form runs, so that `more` can reach the form and its new
    // model even while a step lies on top of it.
    newModelForm = new FormModelType();
    FormModelType* form = newModelForm;
    bool entered = false;
    unsigned pressedAt = 0;
    runForm(form, [&, form](unsigned t) {
      // A tick that answers a question does nothing else: no key is let go, `more` is not called
      // and the end is not tested.
      if (answerQuestion()) return false;
      // Name and type are entered once, and not before the form is on top and reports its model
      // ready; `entered` keeps a later return to the form from starting the sequence again.
      if (!entered && fm->topForm() == form && form->modelReady) {
        entered = true;
        form->nameBox->text.assign(name);
        (form->*type)->buttonClicked(BTN_ENTER, 1);
        pressedAt = t;
        // F5 is pressed through the host's keys, not by calling the form, and held for two ticks.
        // By the release the first step may already be on top, which does not matter since the
        // keys belong to the host.
        testhost::pressKeys(BTN_F5);
      }
      if (entered && t == pressedAt + 2) testhost::releaseKeys(BTN_F5);
      // Called before the end is tested, so `more` still sees the tick in which the model becomes
      // active, with the form that the finished sequence left on top.
      if (more) more(t);
      const Model* active = config.getModel();
      // A stateWord other than 0 marks an activated model. The test is on the active model of the
      // settings, not on the form's new one.
      return t >= limit || (active && active->stateWord != 0);
    });
  }
};

struct FunctionWanted {
  int16_t code;
  const char* name;
};

std::vector<std::string> functionList(Model* m) {
  std::vector<std::string> out;
  // Sorting changes the order inside the model itself; it makes the list comparable whatever order
  // the functions were added in.
  m->sortFunctions();
  // getFunction gives null past the last function, which ends the loop. An entry reads like "4
  // Throttle": the code, a blank and the label.
  for (int i = 0; ModelFunction* f = m->getFunction(i); ++i)
    out.push_back(std::to_string(f->code) + " " + f->label.data);
  return out;
}

}  // namespace

// Each case starts from a fresh model, sets the properties that basic properties would set, and
// compares the sorted list. The later part checks the controls given to the functions and that a
// second assignDefault also removes what no longer fits.
TEST_F(ModelSetupTest, DefaultFunctionSetsFollowTheModelTypeAndItsProperties) {
  struct Case {
    const char* what;
    std::function<void(Model&)> setup;
    std::vector<std::string> functions;
  };
  const Case cases[] = {
      {"aero with flaps, airbrake, gear and gyros 1 and 2",
       [](Model& m) {
         // Each property adds its own entry: wing type 3 the flaps (6), the airbrake servo 5, the
         // gear servo 7, and the two gyro bits 12 and 33.
         m.modelType = MODEL_AERO;
         m.wingType = 3;
         m.airbrakeServos = 1;
         m.gearServos = 1;
         m.optionBits1 = Model::OB_GYRO1 | Model::OB_GYRO2;
       },
       {"1 Ailerons", "2 Elevator", "3 Rudder", "4 Throttle", "5 Airbrake", "6 Flaps", "7 Gear",
        "12 Gyro sens.", "33 Gyro sens2"}},
      {"aero without tail and engine",
       [](Model& m) {
         // Tail type 5 takes away elevator and rudder, and no engine takes away the throttle, so
         // the ailerons alone remain.
         m.modelType = MODEL_AERO;
         m.tailType = 5;
         m.motorCount = 0;
         m.optionBits1 = 0;
       },
       {"1 Ailerons"}},
      {"helicopter without options keeps its gyro",
       [](Model& m) {
         // Code 12 is there although no gyro bit is set: a helicopter has its gyro function in any
         // case, unlike the aeroplane above.
         m.modelType = MODEL_HELI;
         m.optionBits1 = 0;
       },
       {"4 Throttle", "8 Roll", "9 Elevator", "10 Pitch", "11 Yaw", "12 Gyro sens."}},
      {"helicopter with governor",
       [](Model& m) {
         m.modelType = MODEL_HELI;
         m.optionBits1 = Model::OB_GOVERNOR;
       },
       {"4 Throttle", "8 Roll", "9 Elevator", "10 Pitch", "11 Yaw", "12 Gyro sens.", "13 Governor"}},
      {"multicopter with the three-axis gimbal",
       [](Model& m) {
         // The gimbal value 2 gives three functions, 38 to 40. Codes 1 to 3 are those of ailerons,
         // elevator and rudder but carry other labels here, so code and label are compared
         // together.
         m.modelType = MODEL_COPTER;
         m.gimbal = 2;
         m.optionBits1 = 0;
       },
       {"1 Roll", "2 Pitch", "3 Yaw", "4 Throttle", "37 Mode", "38 Gimbal R", "39 Gimbal P",
        "40 Gimbal Y"}},
      {"general model without an engine", [](Model& m) {
         m.modelType = MODEL_GENERAL;
         m.motorCount = 0;
       },
       {}},
      {"general model", [](Model& m) { m.modelType = MODEL_GENERAL; }, {"4 Engine"}},
  };
  for (const Case& c : cases) {
    // A new model for every case, since assignDefault works on what the model already holds and a
    // leftover function could hide a fault in the next case.
    Model m(Model::kServoCount);
    c.setup(m);
    FormFunctionAssignment::assignDefault(&m);
    EXPECT_EQ(functionList(&m), c.functions) << c.what;
  }

  // The controls: a stick function follows its proposed stick, centred and proportional; the
  // second gyro has no control; the gear is a switch at full threshold.
  Model m(Model::kServoCount);
  m.modelType = MODEL_AERO;
  m.gearServos = 1;
  m.optionBits1 = Model::OB_GYRO2;
  FormFunctionAssignment::assignDefault(&m);
  const ModelFunction* ailerons = m.getFunctionById(FUNC_AILERON);
  ASSERT_NE(ailerons, nullptr);
  // Compared with the settings' stick order instead of a fixed number, so the check holds for
  // whichever stick the settings propose for ailerons.
  EXPECT_EQ(int(ailerons->control.controlIndex), config.getStickIndex(FUNC_AILERON));
  EXPECT_TRUE(ailerons->control.isProportional());
  EXPECT_TRUE(ailerons->control.flags & SwitchItem::FULL_RANGE);
  const ModelFunction* gear = m.getFunctionById(FUNC_GEAR);
  ASSERT_NE(gear, nullptr);
  EXPECT_FALSE(gear->control.isProportional());
  // 4000 is 100 % in output units, the same scale in which ServoSetupShowsPercentsOfTheOutput
  // turns 4000 into 100.
  EXPECT_EQ(gear->control.value, 4000);
  const ModelFunction* gyro2 = m.getFunctionById(FUNC_GYRO2);
  ASSERT_NE(gyro2, nullptr);
  EXPECT_EQ(gyro2->control.controlIndex, SwitchItem::kNoControl);
  EXPECT_FALSE(gyro2->control.isAssigned());

  // Switching the gimbal to two axes drops its yaw function at the next completion.
  Model copter(Model::kServoCount);
  copter.modelType = MODEL_COPTER;
  copter.gimbal = 2;
  FormFunctionAssignment::assignDefault(&copter);
  // The model already holds the functions for gimbal 2. Calling assignDefault again must remove
  // the one that gimbal 1 no longer offers, while gimbal pitch stays in place.
  copter.gimbal = 1;
  FormFunctionAssignment::assignDefault(&copter);
  EXPECT_EQ(copter.getFunctionById(FUNC_COPTER_YAW), nullptr);
  EXPECT_NE(copter.getFunctionById(FUNC_COPTER_PITCH), nullptr);
}

// Follows one path with both directions in it. Nine stands take the nine results and two questions
// take the two answers, which gives the eleven entries compared below. No at the question goes
// back to the last step, here the servos, and not to the beginning.
TEST_F(ModelSetupTest, TheSequenceGoesBackAndForthAndCreatesTheModelOnYes) {
  standInSteps();
  // Images Next, Basic Back, Images Next, Basic Next, Functions Next, Servos Next, No, Servos
  // Back, Functions Next, Servos Next, Yes.
  stepResults = {SETUP_NEXT, SETUP_BACK, SETUP_NEXT, SETUP_NEXT, SETUP_NEXT, SETUP_NEXT,
                 SETUP_BACK, SETUP_NEXT, SETUP_NEXT};
  questionAnswers = {0, 1};
  runNewModel("Glider", &FormModelType::aeroButton, 600);
  EXPECT_EQ(visited, (std::vector<std::string>{"images", "basic", "images", "basic", "functions",
                                               "servos", "question", "servos", "functions", "servos",
                                               "question"}));
  Model* active = config.getModel();
  ASSERT_NE(active->stateWord, 0);
  EXPECT_STREQ(active->name.data, "Glider");
  EXPECT_EQ(active->modelType, MODEL_AERO);
  // With this flag set the step forms open in their wizard mode, as the servo assignment test
  // shows with its fresh model, so it must be gone once the model is in use.
  EXPECT_EQ(active->originFlags & Model::OF_NEW_MODEL, 0);
  // Saved at once, and the settings name its file.
  ASSERT_NE(config.modelFile[0], 0);
  EXPECT_TRUE(testhost::exists(std::string("Model/") + config.modelFile));
  // The settings and the model each keep the file name; they have to agree, or the next start
  // would load another file than the one saved.
  EXPECT_STREQ(config.modelFile, active->fileName);
  // The nested steps are closed by the end, so no request to unwind may be left for forms opened
  // later.
  EXPECT_EQ(fm->unwindRequest, 0);
}

// A step whose form cannot open ends the sequence where it stands: no later step, no question,
// no model made.
TEST_F(ModelSetupTest, AStepWhoseFormCannotOpenEndsTheSequenceInsteadOfSkippingIt) {
  standInSteps();
  // Comes after standInSteps, which has just registered a stand for this step. The third result
  // and the Yes stay in the scripts on purpose: a sequence that skipped the step would use them
  // up, get through to the question and make the model, which the checks below would notice.
  registerSetupForm(SF_FUNCTIONS, nullptr);
  stepResults = {SETUP_NEXT, SETUP_NEXT, SETUP_NEXT};
  questionAnswers = {1};
  bool newModelOnTop = false;
  runNewModel("Skip", &FormModelType::aeroButton, 300, [&](unsigned t) {
    // Tick 200 lies well after the two stands have closed and before the limit of 300, so the form
    // on top is the one the sequence finally left there.
    if (t == 200) newModelOnTop = dynamic_cast<FormModelType*>(fm->topForm()) != nullptr;
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"images", "basic"}));
  EXPECT_TRUE(newModelOnTop) << "the New Model form stays open";
  const Model* active = config.getModel();
  // Three ways of having no model made: no active model at all, one that was never activated, or
  // one with another name.
  EXPECT_TRUE(!active || active->stateWord == 0 || strcmp(active->name.data, "Skip") != 0);
}

// The first step is "Model Image & Colors" on the new model: Next goes on to basic
// properties, Back from there comes back to it, and its Back leaves the sequence with the New
// Model form open.
TEST_F(ModelSetupTest, TheImagesStepIsTheImageSettingsForm) {
  // The images step keeps the real form registered in SetUp; just the two steps after it are
  // replaced. "functions" must never turn up in `visited`, since basic answers Back.
  registerSetupForm(SF_BASIC, standFor<SF_BASIC>);
  registerSetupForm(SF_FUNCTIONS, standFor<SF_FUNCTIONS>);
  stepResults = {SETUP_BACK};
  // One key per visit of the images form: F5 on the first goes on to basic, whose scripted Back
  // returns here, and ESC on the second leaves the sequence.
  std::vector<uint32_t> keys = {BTN_F5, BTN_ESC};
  int visits = 0;
  bool onNewModel = true, sequenceKeys = true;
  bool onTop = false;
  unsigned seenAt = 0, pressedAt = 0;
  uint32_t pressed = 0;
  runNewModel("Pic", &FormModelType::aeroButton, 400, [&](unsigned t) {
    auto* images = dynamic_cast<FormImageSettings*>(fm->topForm());
    // The release is handled before the form is looked at, because the pressed key may already
    // have closed the images form and another one may be on top.
    if (pressed && t == pressedAt + 2) {
      testhost::releaseKeys(pressed);
      pressed = 0;
    }
    // Any tick with another form on top ends the visit, so the next time the images form shows it
    // counts as a new one and takes the next key.
    if (!images) onTop = false;
    if (!images || pressed || keys.empty()) return;
    if (!onTop) {
      // A new visit: the key that opened it is let go first.
      onTop = true;
      seenAt = t;
      ++visits;
      // Collected over both visits and checked after the run. The form must edit the model that
      // the New Model form created, not the active model of the settings.
      onNewModel &= images->model == newModelForm->newModel && images->wizardMode;
      sequenceKeys &= images->buttons[0].caption == &Images::Backward && images->buttons[4].caption == &Images::Forward;
    }
    // The key comes exactly ten ticks after the visit began, long enough for the key that led here
    // to be let go; `pressed` blocks another one until the release two ticks later.
    if (t != seenAt + 10) return;
    pressed = keys.front();
    keys.erase(keys.begin());
    pressedAt = t;
    testhost::pressKeys(pressed);
  });
  EXPECT_EQ(visits, 2);
  EXPECT_TRUE(onNewModel);
  EXPECT_TRUE(sequenceKeys);
  EXPECT_EQ(visited, (std::vector<std::string>{"basic"}));
}

// The swash step is left out because the swash type is mechanical by the time the servos step
// returns Next; the question then follows the servos directly, and a No leads back to them.
TEST_F(ModelSetupTest, AHelicopterWithoutSwashMixSkipsItsStepAndGetsAutorotationOnActivation) {
  standInSteps();
  // Stands in for two real forms at once: it picks the mechanical swash as basic properties would,
  // and gives the model its default functions, since the functions step is a stand that assigns
  // nothing.
  onBasic = [](Model* m) {
    m->startEditing();
    m->swashType = Model::kSwashMechanical;
    m->finishEditing(true);
    FormFunctionAssignment::assignDefault(m);
  };
  stepResults = {SETUP_NEXT, SETUP_NEXT, SETUP_NEXT, SETUP_NEXT, SETUP_NEXT};
  questionAnswers = {0, 1};
  unsigned modesBefore = 0;
  runNewModel("Rotor", &FormModelType::heliButton, 600, [&](unsigned) {
    // Read once, as soon as a step has received the model, so it is the count before activation.
    // The autorotation mode is added on activation, which makes the active model's count one
    // higher.
    if (stepModel && modesBefore == 0) modesBefore = stepModel->flightModeCount;
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"images", "basic", "functions", "servos",
                                               "question", "servos", "question"}));
  Model* active = config.getModel();
  EXPECT_EQ(active->modelType, MODEL_HELI);
  EXPECT_EQ(active->flightModeCount, modesBefore + 1) << "the autorotation flight mode";
}

// The swash type is left as the new model has it, so the swash step comes between servos and
// question. The script tries both ways out of it: Back returns to the servos, and No at the
// question returns to the swash step as the last one.
TEST_F(ModelSetupTest, AHelicopterWithASwashPlateGetsTheSwashStep) {
  standInSteps();
  stepResults = {SETUP_NEXT, SETUP_NEXT, SETUP_NEXT, SETUP_NEXT, SETUP_BACK,
                 SETUP_NEXT, SETUP_NEXT, SETUP_NEXT};
  questionAnswers = {0, 1};
  runNewModel("Swash", &FormModelType::heliButton, 600);
  EXPECT_EQ(visited, (std::vector<std::string>{"images", "basic", "functions", "servos", "swash",
                                               "servos", "swash", "question", "swash",
                                               "question"}));
}

// Uses the New Model form three times in one run: Back from the first step at the start, a second
// start with the same type at tick 60, and a third with another type at tick 80. No run gets as
// far as a question, so the run ends at the limit of 200.
TEST_F(ModelSetupTest, BackFromTheFirstStepLeavesTheFormOpenAndATypeChangeClearsTheFunctions) {
  standInSteps();
  stepResults = {SETUP_BACK};
  FormModelType* form = nullptr;
  int functionsAfterFirst = -1, functionsAfterSecond = -1;
  runNewModel("Plane", &FormModelType::aeroButton, 200, [&](unsigned t) {
    form = newModelForm;
    if (t == 60) {
      EXPECT_EQ(fm->topForm(), form) << "the New Model form stays open";
      EXPECT_EQ(visited, (std::vector<std::string>{"images"}));
      // Functions of the first run stay with the same type and go with another.
      form->newModel->startEditing();
      // A function put in by hand marks the new model. It tells whether the next start keeps the
      // functions or clears them, without depending on what a step would assign.
      ModelFunction f;
      f.code = 14;
      form->newModel->addFunction(f);
      form->newModel->finishEditing(true);
      // One result for the one step this start opens; the sequence ends after it with the form
      // still open.
      stepResults = {0};
      testhost::pressKeys(BTN_F5);
    }
    if (t == 62) testhost::releaseKeys(BTN_F5);
    if (t == 80) {
      // Read before the other type is chosen, so it belongs to the start at tick 60 with the
      // unchanged type.
      functionsAfterFirst = form->newModel->functions.count;
      form->heliButton->buttonClicked(BTN_ENTER, 1);
      stepResults = {0};
      testhost::pressKeys(BTN_F5);
    }
    if (t == 82) testhost::releaseKeys(BTN_F5);
    // Read twenty ticks after F5 was pressed with the helicopter type, when the images stand has
    // opened and closed again.
    if (t == 100) functionsAfterSecond = form->newModel->functions.count;
  });
  EXPECT_EQ(functionsAfterFirst, 1);
  EXPECT_EQ(functionsAfterSecond, 0);
  EXPECT_EQ(config.getModel()->stateWord, 0) << "no model was activated";
}

TEST_F(ModelSetupTest, TheRealStepsMakeAnAeroplaneThatPythonReads) {
  // Model image, basic properties, functions and servo assignment are the real forms.
  questionAnswers = {1};
  bool endedInServoSetup = false;
  // Every real step is moved on with the same rhythm: F5 goes down at ticks divisible by ten and
  // up two ticks later. If a press opens the next form, that form's branch does the release,
  // because it tests the same tick numbers.
  runNewModel("Trainer", &FormModelType::aeroButton, 900, [&](unsigned t) {
    Form* top = fm->topForm();
    if (dynamic_cast<FormImageSettings*>(top)) {
      if (t % 10 == 0) testhost::pressKeys(BTN_F5);
      if (t % 10 == 2) testhost::releaseKeys(BTN_F5);
    }
    if (auto* basic = dynamic_cast<FormBasicProperties*>(top)) {
      // The branch runs at every tick that the form is on top; testing the index first makes the
      // changes happen once, before F5 leaves the form.
      if (basic->wingTypeBox->selectedIndex() != 3) {
        EXPECT_TRUE(basic->wizardMode);
        EXPECT_EQ(basic->nameBox, nullptr) << "the name was asked for by New Model";
        basic->wingTypeBox->setIndex(3);
        // The form's change callback is called directly, since setting the index in the test is
        // not a key press in the box. It carries the box's choice into the new model.
        FormBasicProperties::updateModel(basic, basic->wingTypeBox);
        basic->gyroBoxes[0]->setIndex(1);
        FormBasicProperties::updateModel(basic, basic->gyroBoxes[0]);
      }
      if (t % 10 == 0) testhost::pressKeys(BTN_F5);
      if (t % 10 == 2) testhost::releaseKeys(BTN_F5);
    }
    if (auto* functions = dynamic_cast<FormFunctionAssignment*>(top)) {
      EXPECT_TRUE(functions->wizardMode);
      if (t % 10 == 0) testhost::pressKeys(BTN_F5);
      if (t % 10 == 2) testhost::releaseKeys(BTN_F5);
    }
    if (auto* servos = dynamic_cast<FormServoAssignment*>(top)) {
      EXPECT_TRUE(servos->wizardMode);
      if (t % 10 == 0) testhost::pressKeys(BTN_F5);
      if (t % 10 == 2) testhost::releaseKeys(BTN_F5);
    }
    // Once the model is created, the sequence ends in its servo set-up.
    if (dynamic_cast<FormServoParams*>(top)) endedInServoSetup = true;
  });
  EXPECT_TRUE(endedInServoSetup);
  ASSERT_NE(config.modelFile[0], 0);
  // The script runs outside the test's simulated card, so it needs the full path: the card's
  // folder, then the model folder, then the bare file name from the settings.
  const std::vector<std::string> read =
      readModel(card() + "/Model/" + config.modelFile, {"Wing-Type", "Tail-Type", "Gyro1"});
  EXPECT_TRUE(contains(read, "type=1"));
  EXPECT_TRUE(contains(read, "name=Trainer"));
  EXPECT_TRUE(contains(read, "Wing-Type=3"));
  EXPECT_TRUE(contains(read, "Gyro1=1"));
  int functions = 0;
  // A line counts when it begins with "function ", since rfind with position 0 can match at the
  // very start alone; the comparison adds 1 or 0.
  for (const std::string& l : read) functions += l.rfind("function ", 0) == 0;
  EXPECT_EQ(functions, 6) << "ailerons, elevator, rudder, throttle, flaps, gyro";
  bool flaps = false;
  // Only the beginning is compared, because the rest of the line describes the function's
  // controls.
  for (const std::string& l : read) flaps |= l.rfind("function 6 Flaps ", 0) == 0;
  EXPECT_TRUE(flaps);
  // The servo assignment step gave the new model's channels their parts in order: engine,
  // ailerons with the flaps between them, elevator, rudder, gyro; the rest stays unassigned.
  const int wanted[] = {271, 257, 261, 262, 258, 267, 265, 287, 0};
  // A servo line holds the channel counted from 0, the part's code, the middle and the positive
  // limit; "servo 0 271 0 125" is the engine on channel 1 with untouched travel. The last of the
  // nine wanted codes checks that channel 9 has stayed unassigned.
  for (int i = 0; i < 9; ++i)
    EXPECT_TRUE(contains(read, "servo " + std::to_string(i) + " " + std::to_string(wanted[i]) + " 0 125"))
        << "channel " << i + 1;
}

// Basic properties from the menu: every change goes into the model; the file that saveAll
// writes holds it; only structural changes reopen the assignments.
TEST_F(ModelSetupTest, BasicPropertiesAreSavedIntoTheModelFile) {
  // The active model is turned into an aeroplane by hand, between startEditing and finishEditing,
  // and the non-zero stateWord makes it count as activated. No New Model form is needed this way.
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->stateWord = 1;
  m->name.assign("Cub");
  m->finishEditing(true);
  // Null means the active model. The form is then outside the sequence: no wizard mode, and it has
  // a name box of its own.
  FormBasicProperties form(nullptr);
  EXPECT_FALSE(form.wizardMode);
  ASSERT_NE(form.nameBox, nullptr);
  form.nameBox->text.assign("Piper Cub");
  FormBasicProperties::updateModel(&form, form.nameBox);
  // Checked between the changes, because the tail, engine and gyro changes that follow set the
  // flag and it would no longer show whether the name did.
  EXPECT_FALSE(form.structureChanged) << "the name is not structural";
  form.tailTypeBox->setIndex(1);
  FormBasicProperties::updateModel(&form, form.tailTypeBox);
  // No updateModel call follows: with true as its second argument setValue reports the change
  // itself, and the file read below holds the 2.
  form.engineCountBox->setValue(2, true);
  // The boxes count from 0, the names in the file from 1, so box 2 is Gyro3.
  form.gyroBoxes[2]->setIndex(1);
  FormBasicProperties::updateModel(&form, form.gyroBoxes[2]);
  EXPECT_TRUE(form.structureChanged);
  // A result of 0 means success. The file name is taken from the settings only after the save,
  // since it may have been given just then.
  ASSERT_EQ(saveAll(), 0);
  const std::vector<std::string> read = readModel(
      card() + "/Model/" + config.modelFile, {"Tail-Type", "Motor-Count", "Gyro3", "Wing-Type"});
  EXPECT_TRUE(contains(read, "name=Piper Cub"));
  EXPECT_TRUE(contains(read, "Tail-Type=1"));
  EXPECT_TRUE(contains(read, "Motor-Count=2"));
  EXPECT_TRUE(contains(read, "Gyro3=1"));
  EXPECT_TRUE(contains(read, "Wing-Type=0"));
}

TEST_F(ModelSetupTest, AVantorHelicopterIsMechanicalWithoutExtraGyrosAndOneEngine) {
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_HELI;
  m->stateWord = 1;
  // Gear servos and extra gyros are set first so that choosing the other kind of helicopter has
  // something to clear; with zeros the checks at the end would pass without any effect.
  m->gearServos = 3;
  m->optionBits1 = Model::OB_GYRO2 | Model::OB_GYRO3;
  m->finishEditing(true);
  FormBasicProperties form(nullptr);
  // Swash type 0 has three servos, hence three levers, an angle to choose and a label that says
  // 1-3.
  EXPECT_TRUE(form.swashTypeRow->isVisible());
  EXPECT_FALSE(form.leverBoxes[3]->isVisible()) << "three servos: no fourth lever";
  EXPECT_TRUE(form.angleRow->isVisible());
  EXPECT_NE(std::string(form.leverLabel->label.data).find("1-3"), std::string::npos);

  // Swash type 1 has four servos: the fourth lever appears, position and angle give way to the
  // rotation, and the label must follow to 1-4. All this comes from the callback, not from
  // reopening the form.
  form.swashTypeBox->setIndex(1);
  FormBasicProperties::selectedIndexChanged(&form, form.swashTypeBox);
  EXPECT_TRUE(form.leverBoxes[3]->isVisible());
  EXPECT_FALSE(form.servoPositionRow->isVisible());
  EXPECT_FALSE(form.angleBox->isVisible());
  EXPECT_TRUE(form.rotationBox->isVisible());
  EXPECT_NE(std::string(form.leverLabel->label.data).find("1-4"), std::string::npos);

  // The other kind fixes the whole head, so one choice both rewrites the model (mechanical swash,
  // one engine, no gear, no gyros 2 and 3) and hides the rows that no longer have anything to set.
  form.heliKindBox->setIndex(1);
  FormBasicProperties::selectedIndexChanged(&form, form.heliKindBox);
  EXPECT_EQ(m->swashType, Model::kSwashMechanical);
  EXPECT_EQ(m->optionBits1 & (Model::OB_GYRO2 | Model::OB_GYRO3), 0);
  EXPECT_EQ(m->motorCount, 1);
  EXPECT_EQ(m->gearServos, 0);
  EXPECT_FALSE(form.swashTypeRow->isVisible());
  EXPECT_FALSE(form.leverRow->isVisible());
  EXPECT_FALSE(form.gyro2Row->isVisible());
}

namespace {

// The labels and codes are two parallel lists with the same index. Joining them as "Engine 1=271"
// lets one comparison check the text, the code and the order of the choices.
std::vector<std::string> choiceTexts(Model* m) {
  ServoChoices c;
  loadServoChoices(m, &c);
  std::vector<std::string> out;
  for (int i = 0; i < c.labels.count; ++i)
    out.push_back(std::string(c.labels.data[i]->data) + "=" + std::to_string(c.codes.data[i]));
  return out;
}

// Answers every yes/no question that opens while `run` runs with `answer`; the number asked.
int answering(uint8_t answer, const std::function<void()>& run) {
  // The hook below captures nothing, so the answer and the count live in statics and are set anew
  // at every call. A call from within `run` would overwrite them.
  static uint8_t given;
  static int asked;
  given = answer;
  asked = 0;
  // A question blocks its caller until it is closed, and while it waits the firmware sleeps. The
  // hook runs in those sleeps and is thus the place to answer without a running form loop; each
  // question is removed at once and so counted once.
  testhost::setSleepHook([](unsigned) {
    if (auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm())) {
      ++asked;
      q->result = given;
      q->removeForm();
    }
  });
  run();
  // Removed before returning, so that a question opened by later code is not answered unseen.
  testhost::setSleepHook(nullptr);
  return asked;
}

}  // namespace

// The choices depend on the model's properties and on the labels of its functions. A part gets a
// number when there are several of it, and the order is the one in which "Auto" fills the
// channels, so a change of order would also change the automatic assignment.
TEST_F(ModelSetupTest, ServoChoicesFollowTheWingTailAndModelType) {
  struct Case {
    const char* what;
    std::function<void(Model&)> setup;
    std::vector<std::string> choices;
  };
  const Case cases[] = {
      {"four ailerons, two flaps, two elevators and rudders, gyro 1, gear, airbrake",
       [](Model& m) {
         // Wing type 4 puts the flaps after the second aileron and the other two ailerons after
         // them; tail type 3 interleaves in the same way, with the second elevator after both
         // rudders.
         m.modelType = MODEL_AERO;
         m.wingType = 4;
         m.tailType = 3;
         m.motorCount = 1;
         m.gearServos = 1;
         m.airbrakeServos = 1;
         m.optionBits1 = Model::OB_GYRO1;
       },
       {"...=0", "Engine 1=271", "Aileron 1=257", "Aileron 2=258", "Flap 1=261", "Flap 2=262",
        "Aileron 3=259", "Aileron 4=260", "Elevator 1=267", "Rudder 1=265", "Rudder 2=266",
        "Elevator 2=268", "Gyro sens.=287", "Gear 1=275", "Airbrake 1=279"}},
      {"one aileron without a tail gets two ailerons and an unnumbered rudder",
       [](Model& m) {
         // Wing type 0 would have a single aileron, as the last model in this test shows; without
         // an elevator the wing gets two. The one rudder stays without a number.
         m.modelType = MODEL_AERO;
         m.wingType = 0;
         m.tailType = 4;
         m.motorCount = 0;
         m.optionBits1 = 0;
       },
       {"...=0", "Aileron 1=257", "Aileron 2=258", "Rudder=265"}},
      {"a V-tail has two numbered elevators and no rudder; two engines are numbered",
       [](Model& m) {
         // The V-tail's two surfaces take the elevator codes 267 and 268, so no rudder code is
         // offered. Gyro 2 has a code apart from gyro 1: 305 instead of 287.
         m.modelType = MODEL_AERO;
         m.wingType = 2;
         m.tailType = 1;
         m.motorCount = 2;
         m.optionBits1 = Model::OB_GYRO2;
       },
       {"...=0", "Engine 1=271", "Engine 2=272", "Aileron 1=257", "Flap=261", "Aileron 2=258",
        "Elevator 1=267", "Elevator 2=268", "Gyro sens.2=305"}},
      {"helicopter with three servos at 120 degrees and a governor",
       [](Model& m) {
         // The swash labels name the servo's place as well as its number. Gyro 287 is offered
         // although gyro bit 1 is not set, because a helicopter has it in any case.
         m.modelType = MODEL_HELI;
         m.swashType = 0;
         m.motorCount = 1;
         m.optionBits1 = Model::OB_GOVERNOR | Model::OB_GYRO3;
       },
       {"...=0", "Throttle=271", "Swash (1F)=281", "Swash (2L)=282", "Swash (3R)=283", "Yaw=285",
        "Gyro sens.=287", "Gyro sens.3=306", "Governor=286"}},
      {"helicopter with four servos",
       [](Model& m) {
         // With swash type 1 code 283 changes its label from right to back and 284 joins as the
         // right one, so the same stored code means another place on the swash plate.
         m.modelType = MODEL_HELI;
         m.swashType = 1;
         m.motorCount = 0;
         m.optionBits1 = 0;
       },
       {"...=0", "Swash (1F)=281", "Swash (2L)=282", "Swash (3B)=283", "Swash (4R)=284", "Yaw=285",
        "Gyro sens.=287"}},
      {"multicopter with the two-axis gimbal",
       [](Model& m) {
         // Roll, pitch and yaw use the codes of aileron, elevator and rudder (257, 267, 265); the
         // labels alone differ from an aeroplane's.
         m.modelType = MODEL_COPTER;
         m.motorCount = 1;
         m.gimbal = 1;
         m.optionBits1 = 0;
       },
       {"...=0", "Throttle=271", "Roll=257", "Pitch=267", "Yaw=265", "Mode=310", "Gimbal R=307",
        "Gimbal P=308"}},
      {"general model: motors only", [](Model& m) {
         m.modelType = MODEL_GENERAL;
         m.motorCount = 1;
       },
       {"...=0", "Engine 1=271"}},
  };
  for (const Case& c : cases) {
    Model m(Model::kServoCount);
    c.setup(m);
    EXPECT_EQ(choiceTexts(&m), c.choices) << c.what;
  }

  // Function names replace the messages; a name of ten characters takes its number without a
  // blank; user functions come last with code function + 274.
  Model m(Model::kServoCount);
  m.modelType = MODEL_AERO;
  m.wingType = 0;
  m.tailType = 0;
  m.motorCount = 1;
  m.optionBits1 = 0;
  // The labels can be changed only once the functions exist, so the defaults are assigned first
  // and the user function added after them.
  FormFunctionAssignment::assignDefault(&m);
  m.getFunctionById(FUNC_THROTTLE)->label.assign("Motorpower");
  ModelFunction user;
  user.code = 14;
  ASSERT_EQ(m.addFunction(user), 0);
  m.getFunctionById(14)->label.assign("Smoke");
  // "Motorpower" has ten characters and takes its 1 directly, against "Engine 1" with a blank. The
  // user function 14 gives 14 + 274 = 288 and stands at the end.
  EXPECT_EQ(choiceTexts(&m), (std::vector<std::string>{"...=0", "Motorpower1=271", "Ailerons=257",
                                                       "Elevator=267", "Rudder=265", "Smoke=288"}));
}

TEST_F(ModelSetupTest, ServoAssignmentFromTheMenuAssignsAutomaticallyAndIsSaved) {
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->stateWord = 1;
  m->name.assign("Cub");
  m->wingType = 1;
  m->tailType = 0;
  m->motorCount = 1;
  m->optionBits1 = 0;
  m->servos.data[3].servoCode = 999;  // a part the type no longer offers
  // A negative code, like the unknown 999 above, must show as "..." and not index into the list of
  // choices.
  m->servos.data[20].servoCode = -1;
  m->finishEditing(true);
  // The transmitter's 24-channel mode starts switched off, so that the checks below can tell that
  // the assignment of channel 18 is what turns it on.
  config.set24ChanDisabled();
  Form* form = createMenuForm(MC_SERVO_ASSIGN, nullptr);
  ASSERT_NE(form, nullptr) << "the menu row opens the form";
  auto* sa = dynamic_cast<FormServoAssignment*>(form);
  ASSERT_NE(sa, nullptr);
  EXPECT_FALSE(sa->wizardMode);
  // One box for each servo record, also past channel 16 while the 24-channel mode is off.
  ASSERT_EQ(sa->boxes.count, m->servos.count);
  EXPECT_EQ(sa->boxes.data[3]->selectedIndex(), 0) << "an unknown code shows \"...\"";
  EXPECT_EQ(sa->boxes.data[20]->selectedIndex(), 0);

  // "Auto" asks first; No keeps the rows.
  EXPECT_EQ(answering(0, [&] { sa->buttonClicked(BTN_F3, 1); }), 1);
  // The 999 that the form shows as "..." is still stored: opening the form and answering No writes
  // nothing.
  EXPECT_EQ(m->servos.data[3].servoCode, 999);
  EXPECT_EQ(answering(1, [&] { sa->buttonClicked(BTN_F3, 1); }), 1);
  // Engine, two ailerons, elevator, rudder; the rest unassigned.
  const int16_t wanted[] = {271, 257, 258, 267, 265, 0, 0};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(m->servos.data[i].servoCode, wanted[i]) << "channel " << i + 1;
  EXPECT_EQ(m->servos.data[20].servoCode, 0);
  // "Auto" fills the first five channels here and clears the others, so it gives no reason to
  // switch to 24 channels.
  EXPECT_EQ(ConfigFlags2 & CF2_24CH, 0);

  // A change of one row writes every row; the notice comes once for channels past 16 and turns
  // on the 24-channel mode of the model and the transmitter.
  sa->boxes.data[0]->setIndex(2);
  EXPECT_EQ(answering(0, [&] { FormServoAssignment::changedCallback(sa, sa->boxes.data[0]); }), 0);
  EXPECT_EQ(m->servos.data[0].servoCode, 257);
  // Row 17 is channel 18, the first assignment past channel 16. Its notice is a FormYesNo too,
  // which is why `answering` can count it.
  sa->boxes.data[17]->setIndex(1);
  EXPECT_EQ(answering(0, [&] { FormServoAssignment::changedCallback(sa, sa->boxes.data[17]); }), 1);
  EXPECT_EQ(m->servos.data[17].servoCode, 271);
  EXPECT_NE(m->commonBits & Model::CB_24CH, 0);
  EXPECT_NE(ConfigFlags2 & CF2_24CH, 0);
  sa->boxes.data[18]->setIndex(2);
  EXPECT_EQ(answering(0, [&] { FormServoAssignment::changedCallback(sa, sa->boxes.data[18]); }), 0)
      << "the notice is shown once per form";
  EXPECT_EQ(sa->returnValue(), 0);
  delete sa;

  ASSERT_EQ(saveAll(), 0);
  const std::vector<std::string> read = readModel(card() + "/Model/" + config.modelFile, {});
  // Rows from three sources have to be in the file together: channel 1 changed by hand, channel 4
  // from "Auto", and channels 18 and 19 past the old limit.
  EXPECT_TRUE(contains(read, "servo 0 257 0 125"));
  EXPECT_TRUE(contains(read, "servo 3 267 0 125"));
  EXPECT_TRUE(contains(read, "servo 17 271 0 125"));
  EXPECT_TRUE(contains(read, "servo 18 257 0 125"));
}

TEST_F(ModelSetupTest, AVantorHelicopterKeepsItsFirstSixChannels) {
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_HELI;
  m->stateWord = 1;
  m->heliFlag = 1;
  m->motorCount = 1;
  m->optionBits1 = 0;
  // The six codes are cleared so that the fixed ones can come from the form's constructor alone;
  // merely opening the form writes them.
  for (int i = 0; i < 6; ++i) m->servos.data[i].servoCode = 0;
  m->finishEditing(true);
  FormServoAssignment form(nullptr);
  const int16_t fixed[6] = {271, 281, 282, 283, 285, 287};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(m->servos.data[i].servoCode, fixed[i]) << "channel " << i + 1;
    EXPECT_EQ(form.boxes.data[i]->count, 1) << "one choice only";
  }
  // "Auto" still asks on this helicopter, but even after Yes the first six channels come out as
  // before.
  EXPECT_EQ(answering(1, [&] { form.buttonClicked(BTN_F3, 1); }), 1);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(m->servos.data[i].servoCode, fixed[i]) << "channel " << i + 1;
  EXPECT_EQ(m->servos.data[6].servoCode, 0) << "six parts: channel 7 stays unassigned";
}

TEST_F(ModelSetupTest, ServoAssignmentInTheSequenceGoesBackAndForward) {
  // A model of its own, not the active one: with OF_NEW_MODEL set the form takes the sequence's
  // keys. It must outlive both forms below, which work on it directly.
  Model fresh(Model::kServoCount);
  fresh.originFlags |= Model::OF_NEW_MODEL;
  fresh.modelType = MODEL_GENERAL;
  fresh.motorCount = 1;
  {
    FormServoAssignment back(&fresh);
    EXPECT_TRUE(back.wizardMode);
    // General model with one motor: the choices are "..." and Engine 1, so channel 1 starts on
    // index 1 and the channels after it on "...".
    EXPECT_EQ(back.boxes.data[0]->selectedIndex(), 1) << "a new channel takes its own part";
    EXPECT_EQ(back.boxes.data[1]->selectedIndex(), 0);
    back.buttonClicked(BTN_F1, 1);
    // The key itself sets the return value; the form is not running here, so it can be read right
    // after the click.
    EXPECT_EQ(back.returnValue(), SETUP_BACK);
  }
  FormServoAssignment next(&fresh);
  next.buttonClicked(BTN_F5, 1);
  EXPECT_EQ(next.returnValue(), SETUP_NEXT);
  // The codes are in the model after Next, which makes the proposed row a real assignment without
  // any change by the user.
  EXPECT_EQ(fresh.servos.data[0].servoCode, 271);
  EXPECT_EQ(fresh.servos.data[1].servoCode, 0);
}

namespace {

// The active model: an aeroplane with the flight model's servo records.
Model* activeAeroplane() {
  // Used by many tests below. It changes the active model of the settings, so forms opened with a
  // null model work on it. Channels 1 and 2 carry the two ailerons; the travel values are left as
  // they are, so the files show the middle 0 and the limit 125.
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->stateWord = 1;
  m->name.assign("Extra");
  m->wingType = 1;
  m->tailType = 0;
  m->motorCount = 1;
  m->optionBits1 = 0;
  m->servos.data[0].servoCode = 257;
  m->servos.data[1].servoCode = 258;
  m->finishEditing(true);
  return m;
}

}  // namespace

// The step past the remainder goes one way only: 61 is 1 remainder 21 and becomes 2, while -61 is
// -1 remainder -21 and stays -1. Exactly 20 left over, as in 60, does not count yet.
TEST_F(ModelSetupTest, ServoSetupShowsPercentsOfTheOutput) {
  struct Case {
    int value, percent;
  };
  // v / 40 truncated, one more past a remainder of 20.
  const Case cases[] = {{0, 0},      {40, 1},   {60, 1},      {61, 2},     {-61, -1},
                        {-100, -2},  {819, 20}, {4000, 100},  {-4000, -100}, {6000, 150}};
  for (const Case& c : cases) EXPECT_EQ(FormServoParams::outputPercent(c.value), c.percent) << c.value;
}

TEST_F(ModelSetupTest, ServoSetupEditsOneChannelAtATimeAndWritesClampedLimits) {
  Model* m = activeAeroplane();
  m->startEditing();
  m->servos.data[0].limitPositive = 180;  // the file admits 200, the box 150
  m->servos.data[1].middle = -20;
  m->servos.data[1].flags |= ModelServo::REVERSE;
  m->finishEditing(true);
  Form* opened = createMenuForm(MC_SERVO_SETUP, nullptr);
  ASSERT_NE(opened, nullptr) << "the menu row opens the form";
  auto* form = dynamic_cast<FormServoParams*>(opened);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->shown, 0);
  EXPECT_STREQ(form->caption.data, "(1)");
  EXPECT_EQ(form->limitPositiveBox->value, 150);
  // The box shows 150 because that is its upper end, but the stored 180 must survive merely
  // looking at the channel.
  EXPECT_EQ(m->servos.data[0].limitPositive, 180) << "nothing is written before a change";
  EXPECT_EQ(form->buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE)) << "no channel before the first";

  // F2 on the first channel changes nothing; a change writes the shown channel.
  form->buttonClicked(BTN_F2, 1);
  EXPECT_EQ(form->shown, 0);
  // Changing one box writes the whole shown record from all boxes. That is why the positive limit
  // drops from 180 to 150 here although only the subtrim was touched.
  form->subtrimBox->setValue(3, true);
  EXPECT_EQ(m->servos.data[0].middle, 3);
  EXPECT_EQ(m->servos.data[0].limitPositive, 150);
  EXPECT_TRUE(m->changed);

  // The next channel shows its own record.
  form->buttonClicked(BTN_F3, 1);
  EXPECT_EQ(form->shown, 1);
  EXPECT_EQ(form->subtrimBox->value, -20);
  EXPECT_EQ(form->reverseBox->selectedIndex(), 1);
  // The delay is kept in tenths of a second: 25 is stored as it is and shown as 2.5s.
  form->delayPositiveBox->setValue(25, true);
  String shown;
  form->delayPositiveBox->valueText(&shown);
  EXPECT_STREQ(shown.data, " 2.5s");
  EXPECT_EQ(m->servos.data[1].delayPositive, 25);
  EXPECT_EQ(m->servos.data[1].middle, -20);

  // F3 on the last channel changes nothing.
  const int last = m->servos.count - 1;
  // Jumps straight to the last channel instead of pressing F3 once for every channel; setValues
  // also updates the keys, which the inactive F3 below relies on.
  form->setValues(last);
  form->buttonClicked(BTN_F3, 1);
  EXPECT_EQ(form->shown, last);
  EXPECT_EQ(form->buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  delete form;

  ASSERT_EQ(saveAll(), 0);
  const std::vector<std::string> read = readModel(card() + "/Model/" + config.modelFile, {});
  // The fields are channel, code, middle and positive limit: channel 1 has the new subtrim 3 and
  // the clamped 150, channel 2 its -20 and an untouched 125.
  EXPECT_TRUE(contains(read, "servo 0 257 3 150"));
  EXPECT_TRUE(contains(read, "servo 1 258 -20 125"));
}

// On the rows that come in a negative and positive pair the timer moves the focus to the side the
// output is on. The output must be more than 10 % away from half the subtrim; within that band the
// focus stays, so it does not flicker around the middle.
TEST_F(ModelSetupTest, ServoSetupFocusFollowsTheOutputAroundHalfTheSubtrim) {
  Model* m = activeAeroplane();
  FormServoParams form(nullptr);
  ModelServo& s = m->servos.data[0];
  // Plays a servo position: the output is written into the record that the form reads, then one
  // timer call lets the form react to it.
  auto output = [&](int value) {
    s.lastValue = int16_t(value);
    form.timerCallback();
  };
  form.content->setFocus(true, FormServoParams::ROW_MAX_NEGATIVE);
  ASSERT_EQ(form.content->focusedIndex, FormServoParams::ROW_MAX_NEGATIVE);
  output(400);  // 10 %: not past
  EXPECT_EQ(form.content->focusedIndex, FormServoParams::ROW_MAX_NEGATIVE);
  output(480);  // 12 %
  EXPECT_EQ(form.content->focusedIndex, FormServoParams::ROW_MAX_POSITIVE);
  EXPECT_TRUE(form.maxPositiveBox->editing()) << "the box is opened for editing";
  EXPECT_FALSE(form.maxNegativeBox->editing());
  output(-480);
  EXPECT_EQ(form.content->focusedIndex, FormServoParams::ROW_MAX_NEGATIVE);
  EXPECT_TRUE(form.maxNegativeBox->editing());

  // Measured around half the subtrim: with +40 % the output must pass +30 %.
  form.maxNegativeBox->applyValue();
  form.maxNegativeBox->boxFlags &= uint8_t(~Intbox::EDITING);
  // Half of 40 is 20, and 10 more makes the border 30 %. The 480 that moved the focus before is 12
  // % and now lies inside; 1240 is 31 % and just past it.
  form.subtrimBox->setValue(40, true);
  form.content->setFocus(true, FormServoParams::ROW_LIMIT_NEGATIVE);
  output(480);
  EXPECT_EQ(form.content->focusedIndex, FormServoParams::ROW_LIMIT_NEGATIVE);
  output(1240);  // 31 %
  EXPECT_EQ(form.content->focusedIndex, FormServoParams::ROW_LIMIT_POSITIVE);
}

TEST_F(ModelSetupTest, ServoSetupHoldsTheFunctionWhileAPointIsSelected) {
  Model* m = activeAeroplane();
  {
    // The inner block ends the form's life before the last check, which is about what its
    // destructor does to the hold.
    FormServoParams form(nullptr);
    // Without a selected point F1 does nothing and F4 asks for the output monitor.
    EXPECT_FALSE(form.buttonClicked(BTN_F1, 1));
    EXPECT_TRUE(form.buttonClicked(BTN_F4, 1));
    EXPECT_EQ(m->heldFunction, 0);

    form.balancer->smoothing = 0;
    form.balancer->selected = 0;
    m->servos.data[0].curve[0] = 25;
    form.setValues(0);
    // The selection is set again after setValues, which loads the channel's curve into the
    // balancer, so that the timer below finds point 0 selected.
    form.balancer->selected = 0;
    m->servos.data[0].lastValueNoCurve = -6000;
    form.timerCallback();
    // The stored 25 reads as 2.5 %: curve values are tenths of a percent.
    EXPECT_EQ(std::string(form.pointLabel->label.data), "( 2.5%,  2.5%)");
    // With a point selected F1 gets a picture of its own and F4 changes from opening the output
    // monitor to holding the function.
    EXPECT_EQ(form.buttons[0].caption, &Images::Options);
    m->changed = 0;
    form.buttonClicked(BTN_F4, 1);
    // Channel 1 carries code 257, an aileron, so the function held is FUNC_AILERON and not the
    // channel's number.
    EXPECT_EQ(m->heldFunction, FUNC_AILERON);
    EXPECT_EQ(m->changed, 0) << "a hold is no change of the model";
    EXPECT_EQ(form.buttons[3].kind, uint32_t(KEY_PICTURE_MARKED));
    form.buttonClicked(BTN_F4, 1);
    EXPECT_EQ(m->heldFunction, 0);
    // Pressed a third time so that the form is left with the hold still on; otherwise the check
    // after the block would say nothing about closing.
    form.buttonClicked(BTN_F4, 1);
    EXPECT_EQ(m->heldFunction, FUNC_AILERON);
  }
  EXPECT_EQ(m->heldFunction, 0) << "leaving the form releases the hold";
}

TEST_F(ModelSetupTest, ServoSetupOptionsChooseTheClockPanel) {
  Model* m = activeAeroplane();
  m->startEditing();
  // An id, parameter and type that match no entry. The form has to show something, but must not
  // replace these values just by being opened.
  m->clockId = 99;
  m->clockParameter = 1;
  m->clockType = 1;
  m->finishEditing(false);
  m->changed = 0;
  FormServoParams owner(nullptr);
  FormServoParamsEdit options(&owner);
  ASSERT_GE(options.entries.count, 4);
  EXPECT_STREQ(options.names.data[3]->data, "Model Time");
  EXPECT_EQ(options.box->selectedIndex(), 0) << "no entry matches: the clock";
  EXPECT_EQ(m->clockId, 99u) << "kept until the choice changes";
  EXPECT_EQ(m->changed, 0);
  // Entry 3 is "Model Time". The callback writes all three clock fields together, id 0, parameter
  // 10 and type 3, and marks the model as changed.
  options.box->setIndex(3);
  FormServoParamsEdit::selectedIndexChanged(&options, options.box);
  EXPECT_EQ(m->clockId, 0u);
  EXPECT_EQ(m->clockParameter, 10);
  EXPECT_EQ(m->clockType, 3);
  EXPECT_NE(m->changed, 0);
  // A second form reads the choice back from the model, so the three fields are shown to be enough
  // to find the entry again.
  FormServoParamsEdit again(&owner);
  EXPECT_EQ(again.box->selectedIndex(), 3);
}

TEST_F(ModelSetupTest, TheTrimWindowClosesFiveSecondsAfterTheLastActivityWhileAutotrimIsOff) {
  Model* m = activeAeroplane();
  m->optionWord &= uint16_t(~Model::OW_AUTOTRIM);
  TrimWindowState state;
  // The state lives outside any form, so the window's timing can be followed tick by tick without
  // drawing or a form loop.
  trimWindowOpen(m, &state);
  EXPECT_FALSE(state.shownOn);
  // F5 without a switch turns automatic trimming on: the window stays.
  trimWindowToggle(m, state);
  // A hundred ticks of 100 ms are ten seconds, twice the time after which the window would close
  // with automatic trimming off.
  for (int i = 0; i < 100; ++i) ASSERT_EQ(trimWindowTick(m, &state), TRIM_AUTO_ON) << i;
  EXPECT_TRUE(state.shownOn);
  // Off again: the count starts; a trim movement starts it again.
  trimWindowToggle(m, state);
  for (int i = 0; i < 30; ++i) ASSERT_EQ(trimWindowTick(m, &state), TRIM_AUTO_OFF);
  // Any trim movement counts as activity while this is not 0. It comes after three idle seconds,
  // so a count that was not restarted would close the window too early below.
  m->trimRunState = 0x50;
  EXPECT_EQ(trimWindowTick(m, &state), TRIM_AUTO_OFF);
  EXPECT_EQ(state.idleMs, 100);
  m->trimRunState = 0;
  // Counts the ticks before the one that closes. The bound of 100 ends the loop if the window
  // never closes.
  int ticks = 0;
  while (trimWindowTick(m, &state) != TRIM_CLOSE && ticks < 100) ++ticks;
  // The tick that saw the activity counts 100 ms; 49 more reach 5 s, the last of them closes.
  EXPECT_EQ(ticks, 48);
  EXPECT_EQ(m->optionWord & Model::OW_AUTOTRIM, 0);

  // The window opened as the main screen opens it closes by itself after five seconds of
  // firmware time (20 ms ticks).
  Form* window = createLaterForm(LF_TRIM);
  ASSERT_NE(window, nullptr);
  unsigned closedAt = 0;
  // The callback never asks to stop, so the run ends when the window removes itself; closedAt
  // keeps the last tick seen.
  runForm(window, [&](unsigned t) {
    closedAt = t;
    return false;
  });
  // Five seconds are 250 ticks of 20 ms. The range leaves room for the opening and for the
  // window's own 100 ms steps.
  EXPECT_GE(closedAt, 240u);
  EXPECT_LE(closedAt, 280u);
}

TEST_F(ModelSetupTest, TheTrimWindowShowsAReversedFunctionsTrimWithTheOppositeSign) {
  Model* m = activeAeroplane();
  FormFunctionAssignment::assignDefault(m);
  FlightMode* mode = m->getActualFlightMode(false);
  ASSERT_NE(mode, nullptr);
  // The function is looked up by trim index, as the window does it, so the test does not assume
  // which function uses slot 0.
  ModelFunction* f = m->getFunction(m->getFunctionIndexByTrimIndex(0));
  ASSERT_NE(f, nullptr);
  // The slot must name the function it belongs to, or its value would not be taken for this
  // function's trim.
  mode->trims[0].funcId = f->code;
  mode->trims[0].value = 10;
  int16_t function = 0;
  const int plain = trimWindowValue(m, 0, &function);
  EXPECT_EQ(function, f->code);
  // Without this a value of 0 would equal its own negative and the reversed case below would pass
  // in any event.
  EXPECT_NE(plain, 0);
  f->control.flags |= SwitchItem::REVERSE;
  EXPECT_EQ(trimWindowValue(m, 0, &function), -plain);

  // ESC leaves, switching automatic trimming off and marking the model changed.
  m->optionWord |= Model::OW_AUTOTRIM;
  // The mark is cleared first, so that it can come from ESC alone.
  m->changed = 0;
  FormTrim window(nullptr);
  EXPECT_TRUE(window.buttonClicked(BTN_ESC, 1));
  EXPECT_EQ(m->optionWord & Model::OW_AUTOTRIM, 0);
  EXPECT_NE(m->changed, 0);
}

// The picture is 100 pixels wide with its centre at 50,50, and y grows downwards. Full deflection
// of 4000 is 50 pixels: (-1000, 2000) is 12.5 pixels left and 25 up. With the ring, 4000 both ways
// shrinks to a radius of 50, about 35 pixels on each axis, giving 85,15; at a ring of 50 % the
// radius is 25, giving 0,-4000 at y = 75.
TEST_F(ModelSetupTest, SwashMixPictureLimitsThePointToTheRing) {
  struct Case {
    int r, e;
    bool ring;
    int ringValue, x, y;
  };
  const Case cases[] = {
      {4000, 4000, false, 100, 100, 0},  // the corner without the ring
      {4000, 4000, true, 100, 85, 15},   // on the ring, 50 pixels out at 45 degrees
      {-1000, 2000, false, 100, 38, 25},
      {1000, 0, true, 100, 62, 50},      // inside the ring: as it is
      {0, -4000, true, 50, 50, 75},      // a ring of 50 %
  };
  for (const Case& c : cases) {
    int x = 0, y = 0;
    FormSwashMix::livePoint(c.r, c.e, c.ring, c.ringValue, &x, &y);
    EXPECT_EQ(x, c.x) << c.r << "," << c.e << (c.ring ? " ring" : "");
    EXPECT_EQ(y, c.y) << c.r << "," << c.e << (c.ring ? " ring" : "");
  }
}

TEST_F(ModelSetupTest, SwashMixEditsAHelicopterAndClosesAtOnceForAnAeroplane) {
  Model* m = activeAeroplane();
  m->changed = 0;
  Form* plane = createMenuForm(MC_SWASH, nullptr);
  ASSERT_NE(plane, nullptr);
  unsigned ran = 0;
  // The run ends as soon as the form closes. The menu row can be reached for a model without a
  // swash plate, so the form has to leave by itself and not touch the model.
  runForm(plane, [&](unsigned t) {
    ran = t;
    return false;
  });
  EXPECT_LE(ran, 2u) << "the form closed at once";
  EXPECT_EQ(m->changed, 0);

  m->startEditing();
  m->modelType = MODEL_HELI;
  m->swashType = 0;
  m->optionBits1 = 0;
  // A ring value is stored while the ring is off: its row must follow the on and off state, not
  // the value.
  m->swashRingValue = 120;
  m->finishEditing(true);
  FormSwashMix form(nullptr);
  EXPECT_FALSE(form.wizardMode);
  EXPECT_FALSE(form.ringRow->isVisible());
  // Box 0 is the aileron rate and box 2 the collective; setValue with true reports the change, so
  // the model holds it at once.
  form.rateBoxes[0]->setValue(-40, true);
  form.rateBoxes[2]->setValue(70, true);
  EXPECT_EQ(m->swashAileron, -40);
  EXPECT_EQ(m->swashCollective, 70);
  // The ring on shows its value; off hides it and keeps the value.
  form.ringButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_TRUE(swashRingOn(m));
  EXPECT_TRUE(form.ringRow->isVisible());
  form.ringBox->setValue(90, true);
  EXPECT_EQ(m->swashRingValue, 90);
  form.ringButton->buttonClicked(BTN_ENTER, 1);
  EXPECT_FALSE(swashRingOn(m));
  EXPECT_FALSE(form.ringRow->isVisible());
  EXPECT_EQ(m->swashRingValue, 90);
  // Switched on a last time so that the file shows both the ring on and the value 90 that was kept
  // while it was off.
  form.ringButton->buttonClicked(BTN_ENTER, 1);

  ASSERT_EQ(saveAll(), 0);
  const std::vector<std::string> read =
      readModel(card() + "/Model/" + config.modelFile, {"Swash-Aileron", "Swash-Collective", "Sw-Ring", "SwR-Val"});
  EXPECT_TRUE(contains(read, "Swash-Aileron=-40"));
  EXPECT_TRUE(contains(read, "Swash-Collective=70"));
  EXPECT_TRUE(contains(read, "Sw-Ring=1"));
  EXPECT_TRUE(contains(read, "SwR-Val=90"));
}

// All steps are the real forms with their default choices, so this covers what the stands cannot:
// that the default helicopter has a swash plate, and that its parts reach the channels without any
// input.
TEST_F(ModelSetupTest, ANewHelicopterPassesServoAssignmentAndSwashMixAndEndsInServoSetup) {
  questionAnswers = {1};
  std::vector<std::string> steps;
  // The callback sees the same form for many ticks; a name is added only when it differs from the
  // last one, so the list holds the order of the forms.
  auto note = [&](const char* name) {
    if (steps.empty() || steps.back() != name) steps.push_back(name);
  };
  auto next = [](unsigned t) {
    if (t % 10 == 0) testhost::pressKeys(BTN_F5);
    if (t % 10 == 2) testhost::releaseKeys(BTN_F5);
  };
  runNewModel("Rotor", &FormModelType::heliButton, 900, [&](unsigned t) {
    Form* top = fm->topForm();
    // The comma keeps both calls under the one condition: the form is noted, then moved on with
    // the F5 rhythm.
    if (dynamic_cast<FormImageSettings*>(top)) note("images"), next(t);
    if (dynamic_cast<FormBasicProperties*>(top)) note("basic"), next(t);
    if (dynamic_cast<FormFunctionAssignment*>(top)) note("functions"), next(t);
    if (dynamic_cast<FormServoAssignment*>(top)) note("servos"), next(t);
    if (auto* swash = dynamic_cast<FormSwashMix*>(top)) {
      EXPECT_TRUE(swash->wizardMode);
      note("swash");
      next(t);
    }
    if (dynamic_cast<FormServoParams*>(top)) note("servo setup");
  });
  EXPECT_EQ(steps, (std::vector<std::string>{"images", "basic", "functions", "servos", "swash", "servo setup"}));
  ASSERT_NE(config.modelFile[0], 0);
  const std::vector<std::string> read = readModel(card() + "/Model/" + config.modelFile, {});
  // The file's type 2 is the helicopter, as type 1 was the aeroplane in the test before.
  EXPECT_TRUE(contains(read, "type=2"));
  // Throttle, the three swash servos of 120 degrees, tail rotor, gyro.
  const int wanted[] = {271, 281, 282, 283, 285, 287, 0};
  for (int i = 0; i < 7; ++i)
    EXPECT_TRUE(contains(read, "servo " + std::to_string(i) + " " + std::to_string(wanted[i]) + " 0 125"))
        << "channel " << i + 1;
}

// Both conversions truncate and add one past half the divisor, for positive values only. Percent
// divides by 40 and pulse by 8 around 1500: 21 gives 1 % and 1503, 20 gives 0 % and 1502, while
// -21 gives 0 % and 1498.
TEST_F(ModelSetupTest, ReceiverOutputShowsPercentAndPulseWidthAndCyclesItsViews) {
  struct Case {
    int value, percent, pulse;
  };
  const Case cases[] = {{4000, 100, 2000}, {-4000, -100, 1000}, {21, 1, 1503}, {-21, 0, 1498},
                        {20, 0, 1502},     {5, 0, 1501},        {0, 0, 1500}};
  for (const Case& c : cases) {
    EXPECT_EQ(FormReceiverOutput::percentOf(c.value), c.percent) << c.value;
    EXPECT_EQ(FormReceiverOutput::pulseOf(c.value), c.pulse) << c.value;
  }
  using R = FormReceiverOutput;
  // The cycle grows with the transmitter's state: the names view comes in with 16 or 24 outputs
  // but not with 8, and the student view in trainer modes 1 and 4.
  struct Cycle {
    int outputs, mode;
    std::vector<int> views;
  };
  const Cycle cycles[] = {{8, 0, {R::VIEW_PULSE, R::VIEW_PERCENT}},
                          {8, 1, {R::VIEW_PULSE, R::VIEW_STUDENT, R::VIEW_PERCENT}},
                          {16, 3, {R::VIEW_NAMES, R::VIEW_PULSE, R::VIEW_PERCENT}},
                          {24, 4, {R::VIEW_NAMES, R::VIEW_PULSE, R::VIEW_STUDENT, R::VIEW_PERCENT}}};
  for (const Cycle& c : cycles) {
    std::vector<int> seen;
    uint8_t v = R::VIEW_PERCENT;
    // Starts at the percent view and follows nextView until it is back there. The limit of 8 keeps
    // a cycle that never returns from looping for ever; the comparison then fails.
    do {
      v = R::nextView(v, c.outputs, c.mode);
      seen.push_back(v);
    } while (v != R::VIEW_PERCENT && seen.size() < 8);
    EXPECT_EQ(seen, c.views) << c.outputs << " outputs, trainer mode " << c.mode;
  }

  // The form from the main menu's F2: the model's outputs, 16 without its 24-channel setting.
  Model* m = activeAeroplane();
  m->commonBits &= uint8_t(~Model::CB_24CH);
  m->servos.data[0].lastValue = 4000;
  m->servos.data[1].lastValue = -21;
  // SetUp registers the model set-up forms but does not call registerMenus, and the menu code
  // asked for next needs it.
  registerMenus();
  Form* opened = createMenuForm(MC_RECEIVER_OUTPUT, nullptr);
  ASSERT_NE(opened, nullptr);
  auto* form = dynamic_cast<FormReceiverOutput*>(opened);
  ASSERT_NE(form, nullptr);
  EXPECT_EQ(form->boxes.count, 16);
  EXPECT_EQ(form->boxes.data[0]->value, 100);
  EXPECT_EQ(form->boxes.data[1]->value, 0);
  // The value is changed behind the form's back; the box takes it at the next timer call and not
  // before.
  m->servos.data[0].lastValue = 2000;
  form->timerCallback();
  EXPECT_EQ(form->boxes.data[0]->value, 50) << "refreshed by the timer";
  form->buttonClicked(BTN_F3, 1);
  EXPECT_EQ(form->view, R::VIEW_NAMES);
  // The second F3 passes from the names to the pulse view, the order that the 16-output case above
  // expects.
  form->buttonClicked(BTN_F3, 1);
  EXPECT_EQ(form->view, R::VIEW_PULSE);
  m->servos.data[0].lastValue = 4000;
  form->timerCallback();
  String shown;
  form->boxes.data[0]->valueText(&shown);
  // The pulse is shown in milliseconds with three decimals, so full deflection reads 2.000.
  EXPECT_NE(std::string(shown.data).find("2.000"), std::string::npos) << shown.data;
  EXPECT_EQ(m->changed, 1) << "set by the set-up above only";
  delete form;

  m->commonBits |= Model::CB_24CH;
  FormReceiverOutput wide;
  // With the 24-channel setting the form has a box for each of the model's servo records.
  EXPECT_EQ(wide.boxes.count, m->servos.count);
}

namespace {

// Model files 0001x01.jsn ... named "Model 01" ... in the model folder.
void makeModels(int count) {
  // Below 100 the two-digit fields keep their width. An ASSERT in a helper leaves the helper
  // alone, so the calling test goes on and fails at its own checks.
  ASSERT_LT(count, 100);
  for (int i = 1; i <= count; ++i) {
    Model m(Model::kServoCount);
    char name[32], file[32];
    // The first number of the file name is the place in the list, the second stays with the model.
    // When rows are moved, "0020x20.jsn" becomes "0021x20.jsn", so the tests can tell place and
    // model apart.
    snprintf(name, sizeof name, "Model %02d", i);
    snprintf(file, sizeof file, "%04dx%02d.jsn", i, i);
    m.name.assign(name);
    ASSERT_LT(strlen(file), sizeof m.fileName);
    memcpy(m.fileName, file, strlen(file) + 1);
    m.stateWord = 1;
    ASSERT_EQ(m.save(true), 0) << file;
  }
}

std::string headerName(const char* file) {
  ModelListItem item;
  Json json;
  std::string path = std::string("./Model/") + file;
  // Reads the name from the file's contents and not from its file name, which shows that a move
  // renamed the right file. The path goes in as ReadChunk's plain user pointer, hence the cast.
  json.Parse(ReadChunk, parseModelsCallback, const_cast<char*>(path.c_str()), &item);
  return item.name.data;
}

}  // namespace

TEST_F(ModelSetupTest, SelectionPagesMovesAndRefusesToDeleteTheActiveModel) {
  makeModels(23);
  config.setModelFile("0002x02.jsn");
  FormSelectModel* form = new FormSelectModel(false);
  runForm(form, [&](unsigned t) {
    // A question opened by buttonClicked waits inside that call, so this callback is entered again
    // from within itself. Answering and returning first keeps the tick's steps from running twice.
    if (answerQuestion()) return false;
    if (t == 10) {
      // Rows 1 to 20 are the models and rows 0 and 21 lead to the neighbouring pages. On the first
      // page a model's row therefore equals its place, and the back row is there but hidden.
      EXPECT_EQ(form->content->count(), 22) << "back row, 20 models, next row";
      EXPECT_FALSE(form->content->getComponent(0)->isVisible());
      EXPECT_TRUE(form->content->getComponent(21)->isVisible());
      EXPECT_EQ(form->content->focusedIndex, 2) << "the active model has the cursor";
      EXPECT_EQ(form->buttons[3].kind, uint32_t(KEY_PICTURE_INACTIVE));
      EXPECT_EQ(form->buttons[1].kind, uint32_t(KEY_PICTURE));
      // Deleting the active model is refused without a question.
      EXPECT_FALSE(form->buttonClicked(BTN_F4, 1));
      EXPECT_EQ(fm->topForm(), form);
      // The first row of the first page cannot move up.
      form->content->setFocus(true, 1);
      // Setting the focus from the test does not update the keys, so checkButtons is called by
      // hand before they are looked at.
      form->checkButtons();
      EXPECT_EQ(form->buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
      EXPECT_FALSE(form->buttonClicked(BTN_F2, 1));
      // The last model row moves down into the next page.
      form->content->setFocus(true, 20);
      form->checkButtons();
      EXPECT_EQ(form->buttons[0].kind, uint32_t(KEY_PICTURE));
      EXPECT_TRUE(form->buttonClicked(BTN_F1, 1));
    }
    if (t == 20) {
      // The two neighbours have exchanged their places and kept their second numbers: model 21 now
      // lies at 20 and model 20 at 21, across the border of the page.
      EXPECT_EQ(headerName("0020x21.jsn"), "Model 21");
      EXPECT_EQ(headerName("0021x20.jsn"), "Model 20");
      EXPECT_FALSE(testhost::exists("Model/0020x20.jsn"));
      // Moving the active model up keeps the settings on it.
      form->content->setFocus(true, 2);
      EXPECT_TRUE(form->buttonClicked(BTN_F2, 1));
    }
    if (t == 30) {
      EXPECT_STREQ(config.modelFile, "0001x02.jsn");
      EXPECT_EQ(headerName("0001x02.jsn"), "Model 02");
      EXPECT_EQ(form->content->focusedIndex, 1);
      // Another model is deleted after the question.
      form->content->setFocus(true, 3);
      questionAnswers = {1};
      EXPECT_TRUE(form->buttonClicked(BTN_F4, 1));
      // Checked right after the click: buttonClicked returns only once the question is answered
      // and the file is gone.
      EXPECT_FALSE(testhost::exists("Model/0003x03.jsn"));
    }
    return t == 40;
  });
}

TEST_F(ModelSetupTest, DeletingTheOnlyModelOfTheLastPageGoesBackAPage) {
  // Twenty models fill the first page, so the twenty-first is alone on the second.
  makeModels(21);
  config.setModelFile("0001x01.jsn");
  FormSelectModel* form = new FormSelectModel(false);
  runForm(form, [&](unsigned t) {
    if (answerQuestion()) return false;
    if (t == 10) {
      form->content->setFocus(true, 21);  // the next row
      EXPECT_TRUE(form->content->getComponent(21)->isVisible());
      // Goes to the second page by setting its start and asking for a rebuild; the list is then
      // made anew by the running form before tick 20.
      form->pageStart = 20;
      form->listState |= FormSelectModel::REBUILD_PENDING;
    }
    if (t == 20) {
      // Back row, one model and next row: the two leading rows exist on every page and are shown
      // or hidden as needed.
      EXPECT_EQ(form->content->count(), 3);
      EXPECT_TRUE(form->content->getComponent(0)->isVisible()) << "the back row of page 2";
      questionAnswers = {1};
      form->content->setFocus(true, 1);
      EXPECT_TRUE(form->buttonClicked(BTN_F4, 1));
    }
    if (t == 30) {
      // With its only model deleted the second page would be empty, so the list falls back by 20
      // and puts the cursor on the last model there.
      EXPECT_EQ(form->pageStart, 0);
      EXPECT_EQ(form->content->count(), 22);
      EXPECT_EQ(form->content->focusedIndex, 20) << "the last row of the page before";
    }
    return t == 35;
  });
  EXPECT_FALSE(testhost::exists("Model/0021x21.jsn"));
}

namespace {

// The form under the selection: it opens the selection once, as the menus do.
class SelectionOpener : public ListForm {
public:
  int getTimeout() override { return 20; }
  bool timerCallback() override {
    // The pointer stays set after the selection has closed, which keeps the timer from opening a
    // second one.
    if (!selection) {
      selection = new FormSelectModel(true);
      FormManager::instance(nullptr)->addForm(selection, true);
      // Reached only when the selection has closed, because addForm with true runs the form until
      // then. The flag thus says that control came back to the form below.
      returned = true;
    }
    return false;
  }
  FormSelectModel* selection = nullptr;
  bool returned = false;
};

}  // namespace

TEST_F(ModelSetupTest, LoadingGoesThroughTheHostsFileDialog) {
  makeModels(3);
  config.setModelFile("0001x01.jsn");
  // The first model is made active, not merely named in the settings, so that the failed load can
  // be told by Model 01 still being in use.
  ASSERT_EQ(activateModelFile("0001x01.jsn"), 0);
  // Three rounds of the dialog, one for each press of F5 below, of which the last alone names a
  // file that exists.
  std::deque<std::string> answers = {"", "./Model/missing.jsn", "./Model/0003x03.jsn"};
  SelectionOpener* opener = new SelectionOpener();
  bool cancelledKeptForm = false, failedKeptModel = false, returned = false;
  runForm(opener, [&](unsigned t) {
    if (fileOpenRequest.load()) {
      // The name is stored before the request is cleared: clearing it is what ends the waiting,
      // and the name is read right after.
      setFileOpenName(answers.front().c_str());
      answers.pop_front();
      fileOpenRequest.store(false);
      return false;
    }
    if (t == 10 || t == 20 || t == 30) testhost::pressKeys(BTN_F5);
    if (t == 12 || t == 22 || t == 32) testhost::releaseKeys(BTN_F5);
    // Five rows are the back row, the three models and the next row: the list is complete and
    // still on top after the first round.
    if (t == 18)
      cancelledKeptForm = fm->topForm() == opener->selection && opener->selection->content->count() == 5;
    if (t == 28) failedKeptModel = std::string(config.getModel()->name.data) == "Model 01";
    returned = opener->returned;
    return t > 60 || returned;
  });
  EXPECT_TRUE(cancelledKeptForm);
  EXPECT_TRUE(failedKeptModel);
  EXPECT_TRUE(returned) << "loading goes back to the form below";
  EXPECT_STREQ(config.getModel()->name.data, "Model 03");
  // A model of the memory keeps its one file, and the settings name it at once.
  EXPECT_STREQ(config.getModel()->fileName, "0003x03.jsn");
  // Loading a file that already belongs to the memory neither copies nor renames it, and
  // Config.jsn is written at once instead of at switching off.
  EXPECT_STREQ(config.modelFile, "0003x03.jsn");
  EXPECT_NE(testhost::readFile("Config.jsn").find("0003x03.jsn"), std::string::npos);
}

namespace {

// The active model with two flight modes and functions 1 and 2 on sticks 1 and 2, their trims
// in slots 0 and 1 with values that tell the modes apart.
Model* modelOnSticks() {
  Model* m = activeAeroplane();
  // activeAeroplane works on the same active model every time, so functions of an earlier call are
  // deleted here before the two new ones are added.
  m->startEditing();
  while (m->functions.count > 0) m->deleteFunction(m->functions.data[0].code);
  FlightMode mode;
  while (m->flightModeCount < 2) m->addFlightMode(mode);
  for (int16_t code = 1; code <= 2; ++code) {
    // Function 1 goes on stick 1 and function 2 on stick 2, so after a conversion the control's
    // number shows directly where a function went.
    ModelFunction f(code);
    f.label.assign(code == 1 ? "Aileron" : "Elevator");
    f.control.loadSwitch(code, SwitchItem::SOURCE_CONTROL, false, true, true, false, 0, false);
    EXPECT_EQ(m->addFunction(f), 0);
  }
  for (int f = 0; f < m->flightModeCount; ++f) {
    m->flightModes[f].trims[0] = TrimParams();
    m->flightModes[f].trims[0].funcId = 1;
    // Mode 0 gets 10 and -20, mode 1 gets 11 and -21. Slot and mode can be read off each value, so
    // a trim moved into the wrong mode would be noticed.
    m->flightModes[f].trims[0].value = int8_t(10 + f);
    m->flightModes[f].trims[1] = TrimParams();
    m->flightModes[f].trims[1].funcId = 2;
    m->flightModes[f].trims[1].value = int8_t(-20 - f);
  }
  m->finishEditing(true);
  return m;
}

// The lists `listed` and `boxes` share their index. The result is null for a control that is not
// used by any assignment, so the tests may follow the pointer only for controls they have
// assigned.
KeyValueSelectbox* rowFor(FormConvertSwitches& form, int16_t id) {
  for (int i = 0; i < form.listed.count; ++i)
    if (form.listed.data[i] == id) return form.boxes.data[i];
  return nullptr;
}

}  // namespace

// Each row of the 100 inner pixels of the list shows the control's name, the arrows and every
// target name whole beside the list icon.
TEST_F(ModelSetupTest, ConvertSwitchesRowsHoldTheirTexts) {
  modelOnSticks();
  FormConvertSwitches form(nullptr);
  ASSERT_GT(form.boxes.count, 0);
  // The width between the paddings on both sides; the three slots of a row have to fit into it
  // together.
  const int inner = form.content->getWidth() - 2 * form.content->padding;
  for (int r = 0; r < form.boxes.count; ++r) {
    auto* row = static_cast<Row*>(form.boxes.data[r]->parent);
    EXPECT_LE(row->slotWidths[0] + row->slotWidths[1] + row->slotWidths[2], inner);
    for (int cell = 0; cell < 2; ++cell) {
      auto* label = static_cast<Label*>(row->getComponent(cell));
      // The length -1 measures the whole text. Label and padding must fit the slot, or the text
      // would be cut.
      EXPECT_LE(Font::getFontWidth(label->font, label->label.data, -1) + label->padding, row->slotWidths[cell])
          << label->label.data;
    }
    const int P = form.boxes.data[r]->padding;
    // What the third slot leaves for a target name: its width less 15 pixels and one and a half
    // paddings.
    const int room = row->slotWidths[2] - 15 - P - P / 2;
    for (int t = 0; t < FormConvertSwitches::kTargets; ++t)
      EXPECT_LE(Font::getFontWidth(0, form.targetNames[t].data, -1), room) << form.targetNames[t].data;
  }
}

TEST_F(ModelSetupTest, ConvertSwitchesListsTheUsedControlsAndOffersEveryControl) {
  Model* m = modelOnSticks();
  FormConvertSwitches form(nullptr);
  // "..." first, then the table by id with the third and fourth exchanged.
  ASSERT_EQ(FormConvertSwitches::kTargets, 27);
  EXPECT_STREQ(form.targetNames[0].data, "...");
  // The third and fourth entries stand as 4 and 3, so an index in the list is not the control's
  // id; targetIds must be used to translate.
  const int16_t order[] = {0, 1, 2, 4, 3, 5, 6};
  for (int i = 0; i < 7; ++i) EXPECT_EQ(form.targetIds[i], order[i]) << i;
  EXPECT_EQ(form.targetIds[26], 26);
  // Only the controls that assignments use are listed, each showing itself on its own model.
  ASSERT_EQ(form.listed.count, 2);
  EXPECT_EQ(form.listed.data[0], 1);
  EXPECT_EQ(form.listed.data[1], 2);
  // On its own transmitter a control starts with itself as target, so converting without a change
  // moves nothing.
  EXPECT_EQ(form.boxes.data[0]->selectedValue(), 1);
  EXPECT_TRUE(form.escAllowed);
  EXPECT_TRUE(form.changed) << "from the functions' F1 the form counts as changed";
  EXPECT_EQ(form.buttons[0].kind, uint32_t(KEY_TEXT));

  // Beside a control its assignments' texts, a text used twice listed once.
  m->startEditing();
  // The trim control now uses stick 1 as well, while both texts still contain the function's name.
  // This gives control 1 a second use.
  m->functions.data[0].trimControl.loadSwitch(1, SwitchItem::SOURCE_CONTROL, false, true, true, false, 0, false);
  m->finishEditing(false);
  FormConvertSwitches again(nullptr);
  int shown = 0;
  // Walks over all collected switches and counts those that are the first with their text for
  // control 1; a text that came up earlier would not be counted again.
  for (int i = 0; i < again.switches->count; ++i)
    if (firstTextOfControl(again.switches, i, 1)) {
      ++shown;
      EXPECT_NE(strstr(again.switches->data[i].label->data, "Aileron"), nullptr);
    }
  EXPECT_EQ(shown, 2) << "the function and its trim control: two texts";
  // Counts the uses without regard to their texts, to compare with the count of different texts
  // above.
  int uses = 0;
  for (int i = 0; i < again.switches->count; ++i)
    uses += again.switches->data[i].item->isControl() && again.switches->data[i].item->id == 1;
  EXPECT_EQ(uses, 2);
}

// First goes through the keys and the question, from Functions Assignment to the finished model,
// then calls convert directly to look at the trims and the file. The target 0 stands for "...", so
// a stick can also be taken away from its function without a replacement.
TEST_F(ModelSetupTest, ConvertSwitchesSwapsSticksWithTheirTrimsAndIsSaved) {
  Model* m = modelOnSticks();
  struct Case {
    const char* what;
    int16_t one, two;  // targets of sticks 1 and 2
    uint8_t answer;
    int16_t control1, control2;
  };
  const Case cases[] = {
      {"No keeps everything", 2, 1, 0, 1, 2},
      {"Yes swaps the sticks", 2, 1, 1, 2, 1},
      {"\"...\" leaves the assignments without a control", 0, 2, 1, 0, 2},
  };
  for (const Case& c : cases) {
    // Built anew for every case, since the conversion before has changed the controls in the same
    // active model.
    m = modelOnSticks();
    m->functions.data[0].control.loadSwitch(1, SwitchItem::SOURCE_CONTROL, false, true, true, false, 0, false);
    m->functions.data[1].control.loadSwitch(2, SwitchItem::SOURCE_CONTROL, false, true, true, false, 0, false);
    int asked = 0;
    // Serves two forms that wait inside each other. F5 is pressed from within the hook and opens
    // the question; its waiting runs the hook again, and since the question is then on top the
    // first branch answers it.
    testhost::setSleepHook([&](unsigned) {
      FormManager* manager = FormManager::instance(nullptr);
      if (auto* q = dynamic_cast<FormYesNo*>(manager->topForm())) {
        ++asked;
        q->result = c.answer;
        q->removeForm();
        return;
      }
      if (auto* form = dynamic_cast<FormConvertSwitches*>(manager->topForm())) {
        rowFor(*form, 1)->setValue(c.one);
        rowFor(*form, 2)->setValue(c.two);
        form->buttonClicked(BTN_F5, 1);
      }
    });
    // Functions Assignment's F1 opens it on the active model.
    FormFunctionAssignment functions(nullptr);
    functions.buttonClicked(BTN_F1, 1);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(asked, 1) << c.what;
    ModelFunction* f1 = m->getFunctionById(1);
    ModelFunction* f2 = m->getFunctionById(2);
    ASSERT_NE(f1, nullptr);
    ASSERT_NE(f2, nullptr);
    // An assignment without a control is counted as 0, which matches the 0 in the table for "...".
    EXPECT_EQ(f1->control.isControl() ? f1->control.id : 0, c.control1) << c.what;
    EXPECT_EQ(f2->control.isControl() ? f2->control.id : 0, c.control2) << c.what;
  }
  // The swap moved the trims in every flight mode.
  m = modelOnSticks();
  FormConvertSwitches form(nullptr);
  rowFor(form, 1)->setValue(2);
  rowFor(form, 2)->setValue(1);
  m->changed = 0;
  form.convert();
  EXPECT_NE(m->changed, 0);
  // Each slot now holds the other stick's trim complete with function and value: in mode 1 slot 0
  // has function 2 with -21 and slot 1 has function 1 with 11.
  for (int f = 0; f < m->flightModeCount; ++f) {
    EXPECT_EQ(m->flightModes[f].trims[0].funcId, 2) << f;
    EXPECT_EQ(m->flightModes[f].trims[0].value, -20 - f) << f;
    EXPECT_EQ(m->flightModes[f].trims[1].funcId, 1) << f;
    EXPECT_EQ(m->flightModes[f].trims[1].value, 10 + f) << f;
  }
  ASSERT_EQ(saveAll(), 0);
  const std::vector<std::string> read = readModel(card() + "/Model/" + config.modelFile, {});
  // The control is the first field of the stored switch.
  bool aileron = false, elevator = false;
  for (const std::string& l : read) {
    // The comma belongs to the text looked for: without it "2" would also match a control such as
    // 20.
    aileron = aileron || l.rfind("function 1 Aileron 2,", 0) == 0;
    elevator = elevator || l.rfind("function 2 Elevator 1,", 0) == 0;
  }
  EXPECT_TRUE(aileron);
  EXPECT_TRUE(elevator);
}

TEST_F(ModelSetupTest, ConvertSwitchesResetsATrimSlotThatNothingMovedInto) {
  Model* m = modelOnSticks();
  FormConvertSwitches form(nullptr);
  // The slot is not simply the id less one: controls 3 and 4 stand exchanged in the order of the
  // table, and control 3 uses slot 3.
  rowFor(form, 1)->setValue(3);  // stick 1 onto stick 3: trim slot 0 moves to slot 3
  form.convert();
  for (int f = 0; f < m->flightModeCount; ++f) {
    const TrimParams& moved = m->flightModes[f].trims[3];
    EXPECT_EQ(moved.funcId, 1) << f;
    EXPECT_EQ(moved.value, 10 + f) << f;
    // Nothing moved into slot 0, so it goes back to the defaults of an unused trim, step and
    // limits included. A left-over function number would bind the same trim twice.
    const TrimParams& freed = m->flightModes[f].trims[0];
    EXPECT_EQ(freed.funcId, 0) << f;
    EXPECT_EQ(freed.value, 0) << f;
    EXPECT_EQ(freed.step, 2) << f;
    EXPECT_EQ(freed.maxPos, 100) << f;
    EXPECT_EQ(freed.maxNeg, 100) << f;
    EXPECT_EQ(m->flightModes[f].trims[1].funcId, 2) << "stick 2 stays";
  }
  EXPECT_EQ(m->getFunctionById(1)->control.id, 3);
}

// Runs the conversion a model needs before it can be flown with this transmitter. The form must
// not be left without converting, and it must also finish when no control is used, or the mark in
// the model would bring it up again.
TEST_F(ModelSetupTest, AModelFromAnotherTransmitterIsConvertedFromTheMainScreensCheck) {
  struct Case {
    const char* what;
    bool assigned;  // a function on the other transmitter's switch 13
  };
  for (const Case c : {Case{"a switch of the other transmitter", true}, Case{"no control used", false}}) {
    Model* m = activeAeroplane();
    m->startEditing();
    while (m->functions.count > 0) m->deleteFunction(m->functions.data[0].code);
    if (c.assigned) {
      ModelFunction f(5);
      f.label.assign("Gear");
      f.control.loadSwitch(13, SwitchItem::SOURCE_CONTROL, false, false, true, false, 0, false);
      EXPECT_EQ(m->addFunction(f), 0);
    }
    // Any value other than 0 marks the model as coming from another transmitter; the conversion
    // sets it back to 0.
    m->transmitterDifferent = 3867;
    m->finishEditing(false);
    Form* form = createLaterForm(LF_CONVERT_SWITCHES);
    ASSERT_NE(form, nullptr) << c.what;
    auto* cs = dynamic_cast<FormConvertSwitches*>(form);
    ASSERT_NE(cs, nullptr);
    EXPECT_FALSE(cs->escAllowed);
    EXPECT_EQ(cs->buttons[4].kind, uint32_t(KEY_PICTURE));
    EXPECT_EQ(cs->listed.count, c.assigned ? 1 : 0) << c.what;
    // Control 13 of the other transmitter is proposed as 15 on this one. The row starts with that
    // proposal, so F5 alone is enough.
    if (c.assigned) { EXPECT_EQ(cs->boxes.data[0]->selectedValue(), 15) << "the converted control"; }
    int asked = 0, openAfterEsc = -1;
    // ESC is tried at tick 2 and F1 at tick 5, each let go two ticks later, and the form must
    // still be on top at tick 9. F5 at tick 10 then closes it; tick 200 is the stop in case it
    // does not.
    runForm(form, [&](unsigned t) {
      if (dynamic_cast<FormYesNo*>(fm->topForm())) ++asked;
      if (t == 2) testhost::pressKeys(BTN_ESC);
      if (t == 4) testhost::releaseAllKeys();
      if (t == 5) testhost::pressKeys(BTN_F1);
      if (t == 7) testhost::releaseAllKeys();
      if (t == 9) openAfterEsc = fm->topForm() == form;
      if (t == 10) testhost::pressKeys(BTN_F5);
      if (t == 12) testhost::releaseAllKeys();
      return t > 200;
    });
    EXPECT_EQ(openAfterEsc, 1) << "ESC and F1 do not leave: " << c.what;
    EXPECT_EQ(asked, 0) << "F5 without a change converts at once";
    EXPECT_EQ(m->transmitterDifferent, 0) << c.what;
    if (c.assigned) {
      ModelFunction* gear = m->getFunctionById(5);
      ASSERT_NE(gear, nullptr);
      EXPECT_EQ(gear->control.id, 15);
    }
  }
}

namespace {

// The active aeroplane with a throttle function and the engine on the channels given (from 1).
Model* aeroplaneWithThrottleOn(std::initializer_list<int> channels) {
  Model* m = activeAeroplane();
  m->startEditing();
  // The active model is shared by the cases of a test, so the throttle function may already be
  // there and must not be added twice.
  if (!m->getFunctionById(FUNC_THROTTLE)) { EXPECT_EQ(m->addFunction(ModelFunction(FUNC_THROTTLE)), 0); }
  // Channels with an engine from the case before are cleared first. The test goes by function, so
  // it catches every engine number and not just code 271.
  for (int i = 0; i < m->servos.count; ++i)
    if (Model::convertServoToFunction(m->servos.data[i].servoCode) == FUNC_THROTTLE) m->servos.data[i].servoCode = 0;
  // The channels are given as the user counts them, from 1, while the records start at 0.
  for (int c : channels) m->servos.data[c - 1].servoCode = 271;  // the engine
  // Set for every model made here, because the throttle cut exists only for a motor that runs one
  // way; the last check of the next test takes it away again.
  m->optionWord |= Model::OW_MOTOR_SINGLE_DIRECTION;
  m->finishEditing(true);
  return m;
}

}  // namespace

TEST_F(ModelSetupTest, OtherModelOptionsShowTheThrottleRowsOnlyWithAThrottleChannel) {
  struct Case {
    const char* what;
    std::initializer_list<int> channels;
    const char* text;  // the channel text, "" without throttle rows
  };
  // The word for "Channel" comes from the language table. The cases are written in English and
  // have that word replaced below, so they hold for any language.
  const std::string channel = text(243);
  const Case cases[] = {
      {"a glider", {}, ""},
      {"one engine", {1}, "(Channel: 1)"},
      {"five channels", {1, 2, 3, 5, 7}, "(Channel: 1,2,3,5,...)"},
  };
  for (const Case& c : cases) {
    aeroplaneWithThrottleOn(c.channels);
    Form* form = createMenuForm(MC_OTHER_OPTIONS, nullptr);
    ASSERT_NE(form, nullptr) << "the menu row opens the form";
    auto* options = dynamic_cast<FormAdvancedProperties*>(form);
    ASSERT_NE(options, nullptr);
    std::string wanted = c.text;
    // Position 1 is just behind the opening bracket and 7 is the length of "Channel".
    if (!wanted.empty()) wanted.replace(1, 7, channel);
    // Four channels are listed at most; with five the rest becomes "...", as in "(Channel:
    // 1,2,3,5,...)".
    EXPECT_EQ(std::string(options->channels.data), wanted) << c.what;
    // The throttle rows exist or are null together with the channel text, while the log mode is
    // there for a glider too.
    EXPECT_EQ(options->cutValueBox != nullptr, !wanted.empty()) << c.what;
    EXPECT_EQ(options->idleSwitchBox != nullptr, !wanted.empty()) << c.what;
    EXPECT_NE(options->logModeBox, nullptr);
    delete form;
  }
  // A motor that runs both ways has no throttle cut.
  Model* m = aeroplaneWithThrottleOn({1});
  m->optionWord &= uint16_t(~Model::OW_MOTOR_SINGLE_DIRECTION);
  FormAdvancedProperties bothWays;
  EXPECT_EQ(bothWays.cutValueBox, nullptr);
}

TEST_F(ModelSetupTest, OtherModelOptionsWriteTheChangedSettingIntoTheModelFile) {
  Model* m = aeroplaneWithThrottleOn({1});
  // At 40 units to a percent this is -50.25 %, which the box can show only as a whole number.
  // Writing the box back would lose the 10 units.
  m->throttleCutValue = -2010;  // between two percent steps
  m->throttleIdleValue = 12;
  ASSERT_EQ(saveAll(), 0);
  FormAdvancedProperties form;
  ASSERT_NE(form.cutValueBox, nullptr);
  EXPECT_EQ(form.cutValueBox->value, Model::toRelative(-2010)) << "shown in percent";
  EXPECT_EQ(form.idleValueBox->value, 12);

  // Another box leaves the cut value as stored.
  m->changed = 0;
  form.trainerBox->switchItem.loadSwitch(9, SwitchItem::SOURCE_CONTROL, false, false, true, false, 0, false);
  // The callback writes the setting of the box it is given and no other. If it wrote all of them,
  // as the servo set-up does, the cut value would be rounded to whole percents here.
  FormAdvancedProperties::changedCallback(&form, form.trainerBox);
  EXPECT_EQ(m->trainerSwitch.id, 9);
  EXPECT_EQ(m->throttleCutValue, -2010);
  EXPECT_NE(m->changed, 0);

  form.logModeBox->setIndex(1);
  FormAdvancedProperties::changedCallback(&form, form.logModeBox);
  form.cutValueBox->setValue(-60, true);
  FormAdvancedProperties::changedCallback(&form, form.cutValueBox);
  form.idleValueBox->setValue(-7, true);
  FormAdvancedProperties::changedCallback(&form, form.idleValueBox);
  // -60 % times 40 is -2400. The idle value beside it is stored in percent as entered, so -7 stays
  // -7 in the file.
  EXPECT_EQ(m->throttleCutValue, -2400) << "stored in output units";
  EXPECT_TRUE(form.buttonClicked(BTN_F5, 1));

  ASSERT_EQ(saveAll(), 0);
  const std::vector<std::string> read = readModel(
      card() + "/Model/" + config.modelFile,
      {"Common.Throtle-Cut-Value", "Common.Throtle-Idle-Value", "Common.Log-Mode", "Common.Trainer-Switch"});
  EXPECT_TRUE(contains(read, "Common.Throtle-Cut-Value=-2400"));
  EXPECT_TRUE(contains(read, "Common.Throtle-Idle-Value=-7"));
  EXPECT_TRUE(contains(read, "Common.Log-Mode=1"));
  bool trainer = false;
  for (const std::string& l : read) trainer = trainer || l.rfind("Common.Trainer-Switch=9,", 0) == 0;
  EXPECT_TRUE(trainer);
}

TEST_F(ModelSetupTest, TheUserMenuListIsEditedWithItsKeysAndSaved) {
  Model* m = activeAeroplane();
  // Filling with no codes empties the list, so the test starts without entries whatever the model
  // had.
  userMenuFill(m, nullptr, 0);
  ASSERT_EQ(saveAll(), 0);
  FormUserMenu* form = dynamic_cast<FormUserMenu*>(createMenuForm(MC_USER_MENU, nullptr));
  ASSERT_NE(form, nullptr) << "the menu row opens the form";
  // An empty list: only F3 and F5 do something.
  EXPECT_EQ(form->buttons[0].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(form->buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(form->buttons[2].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(form->buttons[3].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_FALSE(form->buttonClicked(BTN_F1, 1));
  EXPECT_STREQ(form->labels[0].data, text(25));

  // F3 adds empty places; an entry chosen in its row is stored and marks the model.
  EXPECT_TRUE(form->buttonClicked(BTN_F3, 1));
  EXPECT_TRUE(form->buttonClicked(BTN_F3, 1));
  ASSERT_EQ(userMenuCount(m), 2);
  EXPECT_EQ(form->content->focusedIndex, 1);
  m->changed = 0;
  Selectbox* box = nullptr;
  // The index in `codes` is the index in the box, so the code's position is looked up and then
  // chosen in the second row; component 1 of a row is its box.
  for (int k = 0; k < form->offered; ++k)
    if (form->codes[k] == MC_SERVO_SETUP) {
      box = static_cast<Selectbox*>(static_cast<Row*>(form->content->getComponent(1))->getComponent(1));
      box->setIndex(k);
    }
  ASSERT_NE(box, nullptr);
  FormUserMenu::changedCallback(form, box);
  EXPECT_EQ(userMenuCode(m, 1), MC_SERVO_SETUP);
  EXPECT_NE(m->changed, 0) << "the next save writes the list";
  ASSERT_EQ(saveAll(), 0);
  std::vector<std::string> read = readModel(card() + "/Model/" + config.modelFile, {"User-Menu"});
  // The list is stored as plain codes in order: the first place is still empty and written as 0,
  // the second is servo set-up with code 7.
  EXPECT_TRUE(contains(read, "User-Menu=0,7"));

  // F2 moves it up; F1 down again; F4 on the last row focuses the new last row.
  EXPECT_TRUE(form->buttonClicked(BTN_F2, 1));
  EXPECT_EQ(userMenuCode(m, 0), MC_SERVO_SETUP);
  // The cursor goes along with the entry that is moved, so repeated presses carry the same entry
  // further.
  EXPECT_EQ(form->content->focusedIndex, 0);
  EXPECT_FALSE(form->buttonClicked(BTN_F2, 1)) << "F2 on the first row";
  EXPECT_TRUE(form->buttonClicked(BTN_F1, 1));
  EXPECT_EQ(userMenuCode(m, 1), MC_SERVO_SETUP);
  EXPECT_FALSE(form->buttonClicked(BTN_F1, 1)) << "F1 on the last row";
  EXPECT_TRUE(form->buttonClicked(BTN_F4, 1));
  EXPECT_EQ(userMenuCount(m), 1);
  EXPECT_EQ(form->content->focusedIndex, 0);
  EXPECT_TRUE(form->buttonClicked(BTN_F4, 1));
  EXPECT_EQ(userMenuCount(m), 0);
  EXPECT_EQ(form->buttons[3].kind, uint32_t(KEY_PICTURE_INACTIVE));

  // F5 offers every menu row but the empty place; the full list takes no more.
  EXPECT_TRUE(form->buttonClicked(BTN_F5, 1));
  // One less than offered, because the empty place is among the choices but is no menu row.
  ASSERT_EQ(userMenuCount(m), form->offered - 1);
  for (int i = 0; i < userMenuCount(m); ++i) EXPECT_NE(userMenuCode(m, i), 0) << i;
  while (userMenuCount(m) < Model::kMaxUserMenu) userMenuAdd(m, 0);
  EXPECT_FALSE(form->buttonClicked(BTN_F3, 1));
  form->checkButtons();
  EXPECT_EQ(form->buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(userMenuCount(m), Model::kMaxUserMenu);
  EXPECT_TRUE(form->buttonClicked(BTN_ESC, 1));
  delete form;
}

TEST_F(ModelSetupTest, ServoTestSweepsOnlyAssignedOutputsAndRunsOnAfterTheForm) {
  Model* m = activeAeroplane();  // outputs 1 and 2 assigned, the others not
  // Sweeps go on after their form has closed, so one started elsewhere could still be running;
  // they are stopped before the start state is checked.
  servoTestStopAll(m);
  registerMenus();
  Form* form = createMenuForm(MC_SERVO_TEST, nullptr);
  ASSERT_NE(form, nullptr) << "the System row opens the form";
  auto* test = dynamic_cast<FormServoTest*>(form);
  ASSERT_NE(test, nullptr);
  // Servo test and receiver output show the same number of outputs, so both take it from
  // shownOutputs.
  ASSERT_EQ(test->toggles.count, FormReceiverOutput::shownOutputs(m));
  EXPECT_TRUE(test->toggles.data[0]->isFocusable());
  EXPECT_FALSE(test->toggles.data[2]->isFocusable()) << "an unassigned output";
  EXPECT_EQ(test->speedBox->value, 10) << "1.0 s";
  EXPECT_EQ(test->buttons[2].kind, uint32_t(KEY_TEXT));

  // F3 sweeps the outputs switched on, never an unassigned one.
  test->toggles.data[1]->selected = 1;
  test->toggles.data[2]->selected = 1;
  // The speed is in tenths of a second, 25 for 2.5 s, and is handed to the sweep when F3 is
  // pressed.
  test->speedBox->setValue(25, true);
  EXPECT_TRUE(test->buttonClicked(BTN_F3, 1));
  int16_t speed = 0;
  EXPECT_FALSE(servoTestRunning(m, 0, &speed));
  EXPECT_TRUE(servoTestRunning(m, 1, &speed));
  EXPECT_EQ(speed, 25);
  EXPECT_FALSE(servoTestRunning(m, 2, &speed));
  EXPECT_EQ(test->buttons[2].kind, uint32_t(KEY_TEXT_MARKED));
  delete test;
  EXPECT_TRUE(servoTestRunning(m, 1, &speed)) << "the sweep runs on after the form";

  // Opened again: the running output's button on, its speed shown, F3 marked.
  FormServoTest again;
  EXPECT_EQ(again.toggles.data[1]->selected, 1);
  EXPECT_EQ(again.toggles.data[0]->selected, 0);
  EXPECT_EQ(again.speedBox->value, 25);
  EXPECT_EQ(again.buttons[2].kind, uint32_t(KEY_TEXT_MARKED));
  // F3 with every button off stops every sweep; so does F4.
  again.toggles.data[1]->selected = 0;
  EXPECT_TRUE(again.buttonClicked(BTN_F3, 1));
  EXPECT_FALSE(servoTestRunning(m, 1, &speed));
  EXPECT_EQ(again.buttons[2].kind, uint32_t(KEY_TEXT));
  again.toggles.data[0]->selected = 1;
  again.buttonClicked(BTN_F3, 1);
  EXPECT_TRUE(servoTestRunning(m, 0, &speed));
  again.buttonClicked(BTN_F4, 1);
  EXPECT_FALSE(servoTestRunning(m, 0, &speed));
}

// The reduced power belongs to the open form. The test switches it on, off and on again, and the
// form goes out of scope in the reduced state so that its destructor has something to restore.
TEST_F(ModelSetupTest, RangeTestReducesThePowerUntilTheFormCloses) {
  activeAeroplane();
  config.setHighPower();
  // The four raw levels are shown as steps: 14 as 5 and 33 as 9. For the second value of each pair
  // 0 reads "-" and 1 reads 0, so no signal and the lowest step look different.
  txAntenna1 = 14;  // step 5
  txAntenna2 = 0;
  txAntenna3 = 33;
  txAntenna4 = 1;
  const int32_t mode = config.trainerMode;
  {
    FormServoTest test;
    const std::string range = text(224);
    EXPECT_EQ(std::string(test.antennas->label.data), range + "   ( Rx1: 5 / - )");
    // The second receiver's pair appears only in this trainer mode. The mode is a global setting
    // and is put back right after the check.
    config.trainerMode = TRAINER_DOUBLE_PATH;
    test.timerCallback();
    EXPECT_EQ(std::string(test.antennas->label.data), range + "   ( Rx1: 5 / -    Rx2: 9 / 0 )");
    config.trainerMode = mode;

    FormServoTest::powerCallback(&test, test.powerButton);
    EXPECT_TRUE(config.isLowPower());
    EXPECT_EQ(std::string(statusMessage.data), range);
    FormServoTest::powerCallback(&test, test.powerButton);
    EXPECT_FALSE(config.isLowPower());
    EXPECT_EQ(std::string(statusMessage.data), text(398));
    FormServoTest::powerCallback(&test, test.powerButton);
    // The message of the last switch is cleared, so the one checked after the block can come from
    // closing the form alone.
    statusMessage.clear();
  }
  EXPECT_FALSE(config.isLowPower()) << "closing the form restores full power";
  EXPECT_EQ(std::string(statusMessage.data), text(398));
  // The levels are globals that the firmware reads elsewhere too; they are set back so that the
  // next test starts without a signal.
  txAntenna1 = txAntenna2 = txAntenna3 = txAntenna4 = 0;
}
