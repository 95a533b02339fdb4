// The digital trims over the real model: the trim memory's store and clear in every flight
// mode, the scopes (global, separate, flight-mode groups) and the copies they make, the mode
// selectors each target shows, the two pages, and the file the trims are saved into.
#include "menus/finetune.h"
#include "tuning/finetuning.h"
#include "tuning/formdigitaltrim.h"
#include "menus/functiondefaults.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formglobalsingleselect.h"
#include "ui/forms_fixture.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// Drives the digital trim forms through their keys, boxes and callbacks and then compares the
// model's flight modes with what the forms show. Each test starts from one aero model whose modes
// carry the same trim targets and no sharing, so a later difference between modes comes from the
// test. Model fields are written between startEditing and finishEditing. Where a key opens a
// question, its answer has to be installed as a sleep hook beforehand, because the key call does
// not return until the question is closed. The menu table and the saver outlive a test, so
// TearDown resets both.
class DigitalTrimTest : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    setModelSaver(saveCurrentModel);
    registerFineTuning();
    m = config.getModel();
    m->startEditing();
    m->modelType = MODEL_AERO;
    m->stateWord = 1;
    m->name.assign("Trims");
    m->finishEditing(true);
    functiondefaults::assignDefault(m);
    m->startEditing();
    for (int i = 0; i < 3; ++i) {
      FlightMode more;
      ASSERT_EQ(m->addFlightMode(more), 0);
    }
    for (int t = 0; t < FlightMode::kTrims; ++t) m->globalTrims[t] = 0;
    for (int f = 0; f < m->flightModeCount; ++f) {
      const int16_t targets[FlightMode::kTrims] = {FUNC_AILERON, FUNC_ELEVATOR, FUNC_THROTTLE, FUNC_RUDDER, 0, 0};
      for (int t = 0; t < FlightMode::kTrims; ++t) {
        m->flightModes[f].trims[t].funcId = targets[t];
        m->flightModes[f].trims[t].setGroup(0);
      }
    }
    m->finishEditing(true);
  }
  void TearDown() override {
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    setModelSaver(nullptr);
    Gen1FormsTest::TearDown();
  }
  TrimParams& trim(int mode, int t) { return m->flightModes[mode].trims[t]; }
  // Answers the form that opens on top with `answer` (FormYesNo: its result; the scope form:
  // the focused row taken with F5).
  void answerNextForm(int answer) {
    // The answer is captured by value because the hook runs after this method has returned. The
    // top form is looked up on every call: with no form, or one of another type, both casts give
    // null and the hook does nothing until its form appears.
    testhost::setSleepHook([answer](unsigned) {
      Form* top = FormManager::instance(nullptr)->topForm();
      if (auto* q = dynamic_cast<FormYesNo*>(top)) {
        q->result = uint8_t(answer);
        q->removeForm();
      } else if (auto* s = dynamic_cast<FormGlobalSingleSelect*>(top)) {
        s->content->setFocus(true, answer);
        s->buttonClicked(BTN_F5, 1);
      }
    });
  }
  Model* m = nullptr;
};

// Storing adds the live value to the stored one, limits the sum to -100..100 and leaves in the
// live value whatever did not fit, so stored plus live stays the same across the operation.
TEST_F(DigitalTrimTest, StoringFoldsTheLiveValueIntoTheMemoryWithinRange) {
  struct Case {
    int stored, live, wantStored, wantLive;
  };
  // 80 + 30 is 110, so 100 is stored and 10 stays live; -90 - 40 is -130, which leaves -100 and
  // -30. 20 - 30 fits and empties the live value.
  const Case cases[] = {{80, 30, 100, 10}, {20, -30, -10, 0}, {-90, -40, -100, -30}, {0, 0, 0, 0}};
  for (const Case& c : cases) {
    m->startEditing();
    for (int f = 0; f < m->flightModeCount; ++f) {
      trim(f, 1).stored = int8_t(c.stored);
      trim(f, 1).value = int8_t(c.live);
      trim(f, 0).stored = 5;
      trim(f, 0).value = 7;
    }
    m->finishEditing(false);
    FormDigitalTrimSettings memory(m, 1);
    memory.content->setFocus(true, FormDigitalTrimSettings::LINE_STORE_ONE);
    answerNextForm(1);
    EXPECT_TRUE(memory.buttonClicked(BTN_F5, 1));
    testhost::setSleepHook(nullptr);
    // The form asked to close; it was never pushed.
    EXPECT_TRUE(fm->closeRequest);
    // The manager lives on through the loop, so the request has to be taken back or the next case
    // would find it already set.
    fm->closeRequest = 0;
    for (int f = 0; f < m->flightModeCount; ++f) {
      EXPECT_EQ(trim(f, 1).stored, c.wantStored) << c.stored << " + " << c.live << " mode " << f;
      EXPECT_EQ(trim(f, 1).value, c.wantLive) << c.stored << " + " << c.live << " mode " << f;
      EXPECT_EQ(trim(f, 0).stored, 5) << "only the highlighted trim";
    }
  }
}

// The same form is asked twice: No has to leave the values and the changed flag alone, and Yes has
// to zero every trim of every mode. F5 confirms the first time and ENTER the second, so both keys
// are covered.
TEST_F(DigitalTrimTest, NoAnswerKeepsTheTrimsAndClearAllEmptiesEveryTrim) {
  m->startEditing();
  for (int f = 0; f < m->flightModeCount; ++f)
    for (int t = 0; t < FlightMode::kTrims; ++t) {
      trim(f, t).stored = int8_t(10 + t);
      trim(f, t).value = int8_t(-3 - t);
    }
  m->changed = 0;
  m->finishEditing(false);
  // Without a focused trim the "highlighted" lines are hidden.
  FormDigitalTrimSettings memory(m, -1);
  EXPECT_FALSE(memory.content->getComponent(FormDigitalTrimSettings::LINE_STORE_ONE)->isVisible());
  EXPECT_FALSE(memory.content->getComponent(FormDigitalTrimSettings::LINE_CLEAR_ONE)->isVisible());
  EXPECT_FALSE(memory.content->getComponent(0)->isVisible());
  memory.content->setFocus(true, FormDigitalTrimSettings::LINE_CLEAR_ALL);
  answerNextForm(0);
  memory.buttonClicked(BTN_F5, 1);
  EXPECT_EQ(trim(2, 3).stored, 13);
  EXPECT_FALSE(m->changed);
  answerNextForm(1);
  memory.buttonClicked(BTN_ENTER, 1);
  testhost::setSleepHook(nullptr);
  for (int f = 0; f < m->flightModeCount; ++f)
    for (int t = 0; t < FlightMode::kTrims; ++t) {
      EXPECT_EQ(trim(f, t).stored, 0);
      EXPECT_EQ(trim(f, t).value, 0);
    }
  EXPECT_TRUE(m->changed);
}

// Choosing a scope copies the shown mode's trim into the modes that share it under the new scope.
// The cases run in order on one model, so the copies of each remain for the next.
TEST_F(DigitalTrimTest, ScopeChoicesCopyIntoTheFlightModesThatShareTheTrim) {
  m->startEditing();
  trim(2, 0).setGroup(1);  // mode 3 already in group A
  trim(0, 0).step = 9;
  m->finishEditing(false);
  FormDigitalTrim form;
  form.content->setFocus(true, 0);
  Buttonbox* scope = form.lines[0].scope;
  ASSERT_NE(scope, nullptr);
  struct Case {
    int choice;
    std::vector<int> steps;  // the four modes' step afterwards
    const Image* picture;
  };
  // Separate copies nothing. Group A reaches the third mode, which was put in that group above,
  // and gives {9, 2, 9, 2}. Global then overwrites the second and fourth modes too; putting it
  // first would leave no difference for the other cases to show.
  const Case cases[] = {
      {FormGlobalSingleSelect::SEPARATE, {9, 2, 2, 2}, &Images::Single},
      {FormGlobalSingleSelect::GROUP_A, {9, 2, 9, 2}, &Images::FM_A},
      {FormGlobalSingleSelect::GLOBAL, {9, 9, 9, 9}, &Images::Global},
  };
  for (const Case& c : cases) {
    answerNextForm(c.choice);
    scope->buttonClicked(BTN_ENTER, 1);
    testhost::setSleepHook(nullptr);
    std::vector<int> steps;
    for (int f = 0; f < 4; ++f) steps.push_back(trim(f, 0).step);
    EXPECT_EQ(steps, c.steps) << "choice " << c.choice;
    EXPECT_EQ(scope->image, c.picture) << "choice " << c.choice;
    EXPECT_EQ(finetune::trimChoice(m, 0, 0), c.choice);
  }
}

TEST_F(DigitalTrimTest, ChangesOnTheModePageReachTheFlightModesOfTheTrimsScope) {
  m->startEditing();
  m->globalTrims[0] = 1;
  // The form shows the first mode, so a value arriving in the third one has come through the
  // group; the second and fourth keep their range of 100.
  for (int f : {0, 2}) trim(f, 1).setGroup(2);  // elevator: group B in modes 1 and 3
  m->finishEditing(false);
  FormDigitalTrim form;
  form.buttonClicked(BTN_F2, 1);
  ASSERT_EQ(form.page, FormDigitalTrim::PAGE_MODE);
  EXPECT_EQ(form.buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
  form.content->setFocus(true, 0);
  // setValue on a number box reaches the model by itself, whereas the selection boxes in these
  // tests get a fireCallback after setIndex.
  form.lines[0].step->setValue(7, false);
  form.content->setFocus(true, 1);
  form.lines[1].positive->setValue(120, false);
  for (int f = 0; f < 4; ++f) {
    EXPECT_EQ(trim(f, 0).step, 7) << "global, mode " << f;
    EXPECT_EQ(trim(f, 1).maxPos, f == 0 || f == 2 ? 120 : 100) << "group B, mode " << f;
  }
  EXPECT_TRUE(m->changed);
}

// A mode selector needs a target that is an ordinary function, is not already served by an earlier
// trim and is not affected by the tail type. Two aileron trims therefore show one selector, at the
// earlier line, and targets 0, 35, 36, 41 and 42 show none.
TEST_F(DigitalTrimTest, ModeSelectorsShowOnlyForTheFirstTrimOfAPlainFunction) {
  struct Case {
    const char* what;
    int tailType;
    int16_t targets[FlightMode::kTrims];
    std::vector<bool> shown;
  };
  const Case cases[] = {
      {"plain", 0, {FUNC_AILERON, FUNC_ELEVATOR, FUNC_THROTTLE, FUNC_RUDDER, 0, 0},
       {true, true, true, true, false, false}},
      {"specials and a second trim", 0, {35, 36, 42, 41, FUNC_AILERON, FUNC_AILERON},
       {false, false, false, false, true, false}},
      {"V-tail rudder", 1, {FUNC_RUDDER, FUNC_ELEVATOR, 0, 0, 0, 0},
       {false, true, false, false, false, false}},
      {"tailless elevator", 4, {FUNC_RUDDER, FUNC_ELEVATOR, 0, 0, 0, 0},
       {true, false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    m->startEditing();
    m->tailType = uint8_t(c.tailType);
    for (int t = 0; t < FlightMode::kTrims; ++t) trim(0, t).funcId = c.targets[t];
    m->finishEditing(false);
    FormDigitalTrim form;
    form.buttonClicked(BTN_F2, 1);
    std::vector<bool> shown;
    for (int t = 0; t < FlightMode::kTrims; ++t) shown.push_back(form.lines[t].mode->isVisible());
    EXPECT_EQ(shown, c.shown) << c.what;
  }
}

// Codes and texts are parallel lists: entry 0 is "...", the model's functions follow from entry 1,
// and the special trims take the last four places.
TEST_F(DigitalTrimTest, TargetsListNothingTheFunctionsAndTheSpecialTrims) {
  FormDigitalTrim form;
  ASSERT_GE(form.targetCodes.count, 5);
  EXPECT_EQ(form.targetCodes.data[0], 0);
  EXPECT_STREQ(form.targetTexts.data[0]->data, text(25));
  const int n = form.targetCodes.count;
  EXPECT_EQ(form.targetCodes.data[n - 4], 35);
  EXPECT_EQ(form.targetCodes.data[n - 1], 41);
  EXPECT_STREQ(form.targetTexts.data[1]->data, m->getFunction(0)->label.data);
  // Picking "..." for the first trim: its live value reads 0 from then on.
  m->startEditing();
  trim(0, 0).value = 12;
  m->finishEditing(false);
  form.content->setFocus(true, 0);
  form.lines[0].target->setIndex(0);
  form.lines[0].target->fireCallback();
  form.timerCallback();
  EXPECT_EQ(trim(0, 0).funcId, 0);
  EXPECT_EQ(form.lines[0].value->value, 0);
}

// Moving past a line's last cell only records a request; printForm then turns the page and puts
// the focus on the near end of the same line. Request 1 goes forward and lands on the first cell,
// 2 goes back and lands on the last.
TEST_F(DigitalTrimTest, LeavingTheLastCellOfALineTurnsToTheOtherPage) {
  FormDigitalTrim form;
  form.content->setFocus(true, 2);
  BigRow* row = form.lines[2].row;
  pressKeys(form.content, {BTN_ENTER});  // into the line's cells
  ASSERT_TRUE(row->innerNavigation());
  pressKeys(form.content, {BTN_UP, BTN_UP});  // target, scope, then past the end
  EXPECT_EQ(form.turnRequest, 1);
  form.printForm(nullptr);
  EXPECT_EQ(form.page, FormDigitalTrim::PAGE_MODE);
  EXPECT_EQ(form.content->focusedIndex, 2) << "the same line";
  EXPECT_EQ(form.lines[2].row->focusedIndex, 1) << "its first cell";
  pressKeys(form.content, {BTN_DOWN});  // back past the first cell
  EXPECT_EQ(form.turnRequest, 2);
  form.printForm(nullptr);
  EXPECT_EQ(form.page, FormDigitalTrim::PAGE_FUNCTION);
  EXPECT_EQ(form.lines[2].row->focusedIndex, 2) << "its last cell";
}

// Inside a line UP and DOWN move between its cells, the two of a function-page line included;
// only a move past either end asks for the other page.
TEST_F(DigitalTrimTest, MovingBetweenTheCellsOfALineKeepsThePage) {
  struct Case {
    const char* what;
    ButtonCode pageKey;
    int line;
    std::vector<unsigned> keys;
    int focused, turn;
  };
  const Case cases[] = {
      {"function page, target to scope", BTN_F1, 0, {BTN_UP}, 2, 0},
      {"function page, scope back to target", BTN_F1, 0, {BTN_UP, BTN_DOWN}, 1, 0},
      {"function page, past the scope", BTN_F1, 0, {BTN_UP, BTN_UP}, 1, 1},
      {"function page, before the target", BTN_F1, 1, {BTN_DOWN}, 2, 2},
      {"function page, control to target", BTN_F1, 4, {BTN_UP}, 1, 0},
      {"function page, control via target to scope", BTN_F1, 4, {BTN_UP, BTN_UP}, 2, 0},
      {"mode page, mode to step", BTN_F2, 0, {BTN_UP}, 2, 0},
      {"mode page, across the line", BTN_F2, 0, {BTN_UP, BTN_UP, BTN_UP, BTN_DOWN}, 3, 0},
      {"mode page, past the positive range", BTN_F2, 0, {BTN_UP, BTN_UP, BTN_UP, BTN_UP}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FormDigitalTrim form;
    form.buttonClicked(c.pageKey, 1);
    form.content->setFocus(true, c.line);
    pressKeys(form.content, {BTN_ENTER});
    BigRow* row = form.lines[c.line].row;
    ASSERT_TRUE(row->innerNavigation());
    for (unsigned k : c.keys) form.content->buttonClicked(ButtonCode(k), 1);
    EXPECT_EQ(row->focusedIndex, c.focused);
    EXPECT_EQ(form.turnRequest, c.turn);
  }
}

TEST_F(DigitalTrimTest, TrimsAreSavedAndLoadBack) {
  FormDigitalTrim form;
  form.buttonClicked(BTN_F2, 1);
  form.content->setFocus(true, 3);
  form.lines[3].negative->setValue(40, false);
  form.lines[3].mode->setIndex(2);
  form.lines[3].mode->fireCallback();
  m->startEditing();
  // The second mode gets a stored value directly, since the form edits the first; its range must
  // stay 100 because the trims are separate.
  trim(1, 3).stored = -20;
  m->finishEditing(true);
  ASSERT_EQ(saveAll(), 0);
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  EXPECT_EQ(loaded.flightModes[0].trims[3].maxNeg, 40);
  EXPECT_EQ(loaded.flightModes[0].trims[3].mode(), 2);
  EXPECT_EQ(loaded.flightModes[1].trims[3].stored, -20);
  EXPECT_EQ(loaded.flightModes[1].trims[3].maxNeg, 100) << "separate";
}

TEST_F(DigitalTrimTest, TheMenuRowOpensTheForm) {
  Form* f = createMenuForm(MC_DIGITAL_TRIM, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormDigitalTrim*>(f), nullptr);
  delete f;
}

}  // namespace
