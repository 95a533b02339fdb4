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
#include "runtime/json.h"
#include "menus/formbasicproperties.h"
#include "menus/formfunctionassignment.h"
#include "menus/formmodeltype.h"
#include "menus/formselectmodel.h"
#include "menus/menucodes.h"
#include "menus/menus.h"
#include "menus/modelsetup.h"
#include "model/control.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/modelscreens.h"
#include "system-screens/systemhooks.h"
#include "ui/forms_fixture.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// What python3 reads of a model file: "type=..", "name=..", the keys asked for and one line
// per function.
std::vector<std::string> readModel(const std::string& file, const std::vector<std::string>& keys) {
  std::string command = std::string(KORVAN_PYTHON3) + " " + KORVAN_GEN1_MENUS_TESTS + "/read_model.py '" + file + "'";
  for (const std::string& k : keys) command += " " + k;
  std::vector<std::string> lines;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return lines;
  char line[512];
  while (fgets(line, sizeof line, p)) {
    std::string l(line);
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    lines.push_back(l);
  }
  EXPECT_EQ(pclose(p), 0) << command;
  return lines;
}

bool contains(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& l : lines)
    if (l == wanted) return true;
  return false;
}

// A set-up step that stands in for a form: it notes its name and the model it got and closes
// with the next scripted result.
std::vector<std::string> visited;
std::deque<int64_t> stepResults;
std::deque<int> questionAnswers;
Model* stepModel = nullptr;
std::function<void(Model*)> onBasic;

class StepStand : public Form {
public:
  StepStand(const char* name, Model* m) {
    visited.push_back(name);
    stepModel = m;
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
  int64_t returnValue() override { return result_; }

private:
  int64_t result_ = 0;
};

template <int Which>
Form* standFor(Model* m) {
  static const char* const kNames[] = {"images", "basic", "functions", "servos", "swash", "params"};
  if (Which == SF_BASIC && onBasic) onBasic(m);
  return new StepStand(kNames[Which], m);
}

class ModelSetupTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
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
    for (int i = 0; i < LF_COUNT; ++i) registerLaterForm(LaterForm(i), nullptr);
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    for (int i = 0; i < SF_COUNT; ++i) registerSetupForm(SetupForm(i), nullptr);
    menuHooks() = MenuHooks();
    setModelSaver(nullptr);
    onBasic = nullptr;
    timerButtonState = 0;
    Gen1FormsTest::TearDown();
  }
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
    visited.push_back("question");
    q->result = uint8_t(questionAnswers.empty() ? 0 : questionAnswers.front());
    if (!questionAnswers.empty()) questionAnswers.pop_front();
    q->removeForm();
    return true;
  }
  // Runs the New Model form: the name and type are entered once it is ready, F5 pressed, and
  // then `more` (when set) at later ticks. Ends when a model was activated or after `limit`.
  FormModelType* newModelForm = nullptr;
  void runNewModel(const char* name, Buttonbox* FormModelType::*type, unsigned limit,
                   std::function<void(unsigned)> more = nullptr) {
    newModelForm = new FormModelType();
    FormModelType* form = newModelForm;
    bool entered = false;
    unsigned pressedAt = 0;
    runForm(form, [&, form](unsigned t) {
      if (answerQuestion()) return false;
      if (!entered && fm->topForm() == form && form->modelReady) {
        entered = true;
        form->nameBox->text.assign(name);
        (form->*type)->buttonClicked(BTN_ENTER, 1);
        pressedAt = t;
        testhost::pressKeys(BTN_F5);
      }
      if (entered && t == pressedAt + 2) testhost::releaseKeys(BTN_F5);
      if (more) more(t);
      const Model* active = config.getModel();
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
  m->sortFunctions();
  for (int i = 0; ModelFunction* f = m->getFunction(i); ++i)
    out.push_back(std::to_string(f->code) + " " + f->label.data);
  return out;
}

}  // namespace

TEST_F(ModelSetupTest, DefaultFunctionSetsFollowTheModelTypeAndItsProperties) {
  struct Case {
    const char* what;
    std::function<void(Model&)> setup;
    std::vector<std::string> functions;
  };
  const Case cases[] = {
      {"aero with flaps, airbrake, gear and gyros 1 and 2",
       [](Model& m) {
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
         m.modelType = MODEL_AERO;
         m.tailType = 5;
         m.motorCount = 0;
         m.optionBits1 = 0;
       },
       {"1 Ailerons"}},
      {"helicopter without options keeps its gyro",
       [](Model& m) {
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
  EXPECT_EQ(int(ailerons->control.controlIndex), config.getStickIndex(FUNC_AILERON));
  EXPECT_TRUE(ailerons->control.isProportional());
  EXPECT_TRUE(ailerons->control.flags & SwitchItem::FULL_RANGE);
  const ModelFunction* gear = m.getFunctionById(FUNC_GEAR);
  ASSERT_NE(gear, nullptr);
  EXPECT_FALSE(gear->control.isProportional());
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
  copter.gimbal = 1;
  FormFunctionAssignment::assignDefault(&copter);
  EXPECT_EQ(copter.getFunctionById(FUNC_COPTER_YAW), nullptr);
  EXPECT_NE(copter.getFunctionById(FUNC_COPTER_PITCH), nullptr);
}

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
  EXPECT_EQ(active->originFlags & Model::OF_NEW_MODEL, 0);
  // Saved at once, and the settings name its file.
  ASSERT_NE(config.modelFile[0], 0);
  EXPECT_TRUE(testhost::exists(std::string("Model/") + config.modelFile));
  EXPECT_STREQ(config.modelFile, active->fileName);
  EXPECT_EQ(fm->unwindRequest, 0);
}

TEST_F(ModelSetupTest, AHelicopterWithoutSwashMixSkipsItsStepAndGetsAutorotationOnActivation) {
  standInSteps();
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
    if (stepModel && modesBefore == 0) modesBefore = stepModel->flightModeCount;
  });
  EXPECT_EQ(visited, (std::vector<std::string>{"images", "basic", "functions", "servos",
                                               "question", "servos", "question"}));
  Model* active = config.getModel();
  EXPECT_EQ(active->modelType, MODEL_HELI);
  EXPECT_EQ(active->flightModeCount, modesBefore + 1) << "the autorotation flight mode";
}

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
      ModelFunction f;
      f.code = 14;
      form->newModel->addFunction(f);
      form->newModel->finishEditing(true);
      stepResults = {0};
      testhost::pressKeys(BTN_F5);
    }
    if (t == 62) testhost::releaseKeys(BTN_F5);
    if (t == 80) {
      functionsAfterFirst = form->newModel->functions.count;
      form->heliButton->buttonClicked(BTN_ENTER, 1);
      stepResults = {0};
      testhost::pressKeys(BTN_F5);
    }
    if (t == 82) testhost::releaseKeys(BTN_F5);
    if (t == 100) functionsAfterSecond = form->newModel->functions.count;
  });
  EXPECT_EQ(functionsAfterFirst, 1);
  EXPECT_EQ(functionsAfterSecond, 0);
  EXPECT_EQ(config.getModel()->stateWord, 0) << "no model was activated";
}

TEST_F(ModelSetupTest, TheRealStepsMakeAnAeroplaneThatPythonReads) {
  // Basic properties and functions are the real forms; the steps not built are passed over.
  questionAnswers = {1};
  runNewModel("Trainer", &FormModelType::aeroButton, 900, [&](unsigned t) {
    Form* top = fm->topForm();
    if (auto* basic = dynamic_cast<FormBasicProperties*>(top)) {
      if (basic->wingTypeBox->selectedIndex() != 3) {
        EXPECT_TRUE(basic->wizardMode);
        EXPECT_EQ(basic->nameBox, nullptr) << "the name was asked for by New Model";
        basic->wingTypeBox->setIndex(3);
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
  });
  ASSERT_NE(config.modelFile[0], 0);
  const std::vector<std::string> read =
      readModel(card() + "/Model/" + config.modelFile, {"Wing-Type", "Tail-Type", "Gyro1"});
  EXPECT_TRUE(contains(read, "type=1"));
  EXPECT_TRUE(contains(read, "name=Trainer"));
  EXPECT_TRUE(contains(read, "Wing-Type=3"));
  EXPECT_TRUE(contains(read, "Gyro1=1"));
  int functions = 0;
  for (const std::string& l : read) functions += l.rfind("function ", 0) == 0;
  EXPECT_EQ(functions, 6) << "ailerons, elevator, rudder, throttle, flaps, gyro";
  bool flaps = false;
  for (const std::string& l : read) flaps |= l.rfind("function 6 Flaps ", 0) == 0;
  EXPECT_TRUE(flaps);
}

// Basic properties from the menu: every change goes into the model; the file that saveAll
// writes holds it; only structural changes reopen the assignments.
TEST_F(ModelSetupTest, BasicPropertiesAreSavedIntoTheModelFile) {
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->stateWord = 1;
  m->name.assign("Cub");
  m->finishEditing(true);
  FormBasicProperties form(nullptr);
  EXPECT_FALSE(form.wizardMode);
  ASSERT_NE(form.nameBox, nullptr);
  form.nameBox->text.assign("Piper Cub");
  FormBasicProperties::updateModel(&form, form.nameBox);
  EXPECT_FALSE(form.structureChanged) << "the name is not structural";
  form.tailTypeBox->setIndex(1);
  FormBasicProperties::updateModel(&form, form.tailTypeBox);
  form.engineCountBox->setValue(2, true);
  form.gyroBoxes[2]->setIndex(1);
  FormBasicProperties::updateModel(&form, form.gyroBoxes[2]);
  EXPECT_TRUE(form.structureChanged);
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
  m->gearServos = 3;
  m->optionBits1 = Model::OB_GYRO2 | Model::OB_GYRO3;
  m->finishEditing(true);
  FormBasicProperties form(nullptr);
  EXPECT_TRUE(form.swashTypeRow->isVisible());
  EXPECT_FALSE(form.leverBoxes[3]->isVisible()) << "three servos: no fourth lever";
  EXPECT_TRUE(form.angleRow->isVisible());
  EXPECT_NE(std::string(form.leverLabel->label.data).find("1-3"), std::string::npos);

  form.swashTypeBox->setIndex(1);
  FormBasicProperties::selectedIndexChanged(&form, form.swashTypeBox);
  EXPECT_TRUE(form.leverBoxes[3]->isVisible());
  EXPECT_FALSE(form.servoPositionRow->isVisible());
  EXPECT_FALSE(form.angleBox->isVisible());
  EXPECT_TRUE(form.rotationBox->isVisible());
  EXPECT_NE(std::string(form.leverLabel->label.data).find("1-4"), std::string::npos);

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

// Model files 0001x01.jsn ... named "Model 01" ... in the model folder.
void makeModels(int count) {
  ASSERT_LT(count, 100);
  for (int i = 1; i <= count; ++i) {
    Model m(Model::kServoCount);
    char name[32], file[32];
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
  json.Parse(ReadChunk, parseModelsCallback, const_cast<char*>(path.c_str()), &item);
  return item.name.data;
}

}  // namespace

TEST_F(ModelSetupTest, SelectionPagesMovesAndRefusesToDeleteTheActiveModel) {
  makeModels(23);
  config.setModelFile("0002x02.jsn");
  FormSelectModel* form = new FormSelectModel(false);
  runForm(form, [&](unsigned t) {
    if (answerQuestion()) return false;
    if (t == 10) {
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
      EXPECT_FALSE(testhost::exists("Model/0003x03.jsn"));
    }
    return t == 40;
  });
}

TEST_F(ModelSetupTest, DeletingTheOnlyModelOfTheLastPageGoesBackAPage) {
  makeModels(21);
  config.setModelFile("0001x01.jsn");
  FormSelectModel* form = new FormSelectModel(false);
  runForm(form, [&](unsigned t) {
    if (answerQuestion()) return false;
    if (t == 10) {
      form->content->setFocus(true, 21);  // the next row
      EXPECT_TRUE(form->content->getComponent(21)->isVisible());
      form->pageStart = 20;
      form->listState |= FormSelectModel::REBUILD_PENDING;
    }
    if (t == 20) {
      EXPECT_EQ(form->content->count(), 3);
      EXPECT_TRUE(form->content->getComponent(0)->isVisible()) << "the back row of page 2";
      questionAnswers = {1};
      form->content->setFocus(true, 1);
      EXPECT_TRUE(form->buttonClicked(BTN_F4, 1));
    }
    if (t == 30) {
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
    if (!selection) {
      selection = new FormSelectModel(true);
      FormManager::instance(nullptr)->addForm(selection, true);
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
  ASSERT_EQ(activateModelFile("0001x01.jsn"), 0);
  std::deque<std::string> answers = {"", "./Model/missing.jsn", "./Model/0003x03.jsn"};
  SelectionOpener* opener = new SelectionOpener();
  bool cancelledKeptForm = false, failedKeptModel = false, returned = false;
  runForm(opener, [&](unsigned t) {
    if (fileOpenRequest.load()) {
      setFileOpenName(answers.front().c_str());
      answers.pop_front();
      fileOpenRequest.store(false);
      return false;
    }
    if (t == 10 || t == 20 || t == 30) testhost::pressKeys(BTN_F5);
    if (t == 12 || t == 22 || t == 32) testhost::releaseKeys(BTN_F5);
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
  EXPECT_STREQ(config.modelFile, "0003x03.jsn");
  EXPECT_NE(testhost::readFile("Config.jsn").find("0003x03.jsn"), std::string::npos);
}
