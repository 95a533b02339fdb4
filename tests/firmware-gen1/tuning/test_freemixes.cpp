// Free mixes over the real model: the list and its scope, adding a mix, its settings and its
// curve, a mix's effect on its destination, the file the edits are saved into, and that file
// read by corvina-sim's model code.
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "tuning/finetuning.h"
#include "tuning/formmixer.h"
#include "menus/freemix.h"
#include "menus/functiondefaults.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/curvebox.h"
#include "tuning_fixture.h"
#include "ui/forms_fixture.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// Builds a real model, opens the free-mix forms on it, acts through their boxes, buttons and keys,
// and then reads the model fields back. A mix is stored in two places under one index: its source,
// destination and flags in m->mixes, and its values per flight mode in
// flightModes[mode].mixValues. Many checks therefore compare modes 0 and 1, because an edit to a
// global mix must land in both, and an edit to a per-mode mix in the shown mode alone. The last
// larger test saves the model, loads it into a second one and compares text descriptions,
// including one printed by an external reader command.
class FreeMixTest : public TuningFormsTest {
protected:
  // The servo layout chosen here matters further down: output boxes exist in the settings form
  // only if the destination has more than one servo.
  void SetUp() override {
    Gen1FormsTest::SetUp();
    setUpModel("Mixes", [](Model* model) {
      model->wingType = 2;  // two ailerons and two flaps
      model->motorCount = 1;
    });
  }
  // Creates a mix inside a startEditing/finishEditing pair and returns its index, which is valid
  // both for m->mixes and for the mixValues of a flight mode. Deleting a mix can make a kept index
  // stale.
  int addMix(int16_t source, int16_t destination, bool global) {
    m->startEditing();
    int created = -1;
    EXPECT_EQ(freemix::create(m, source, destination, 0, true, &created), 0);
    // The mix comes out of create as global, so a per-mode one is made by clearing this flag
    // afterwards. The mask leaves the other flags as create set them.
    if (!global) m->mixes.data[created].flags &= uint8_t(~FunctionMixDest::ALL_MODES);
    m->finishEditing(true);
    return created;
  }
  // Returns a reference into the live model, so tests use it both to check a form's result and to
  // plant values without the form's knowledge.
  FunctionMix& mixIn(int mode, int mix) { return m->flightModes[mode].mixValues.data[mix]; }
  // Select boxes work with list positions while the model stores function codes; this turns a code
  // into its position. A code that is not offered gives -1.
  static int choiceOf(const Vector<int16_t>& codes, int16_t code) {
    for (int i = 0; i < codes.count; ++i)
      if (codes.data[i] == code) return i;
    return -1;
  }
};

TEST_F(FreeMixTest, ChoicesOfferButterflyAsASourceOnlyForAWingedAeroplane) {
  struct Case {
    int modelType, wingType;
    bool butterfly;
  };
  const Case cases[] = {{MODEL_AERO, 1, true}, {MODEL_AERO, 0, false}, {MODEL_GENERAL, 1, false}};
  for (const Case& c : cases) {
    m->modelType = uint8_t(c.modelType);
    m->wingType = uint8_t(c.wingType);
    // The list is built after the type fields are written, because its choices depend on them.
    FormMixer list;
    int functions = 0;
    while (m->getFunction(functions)) ++functions;
    // One extra entry is the leading text(25), the other is butterfly at the end. With N functions
    // a winged aeroplane thus offers N + 2 names, the other two cases N + 1. ASSERT is used
    // because the reads below index by this count.
    ASSERT_EQ(list.names.count, functions + 1 + (c.butterfly ? 1 : 0));
    EXPECT_STREQ(list.names.data[0]->data, text(25));
    EXPECT_EQ(list.sourceOnly, c.butterfly ? 1 : 0);
    if (c.butterfly) {
      EXPECT_EQ(list.codes.data[list.codes.count - 1], FUNC_BUTTERFLY);
      EXPECT_STREQ(list.names.data[list.names.count - 1]->data, text(441));
    }
  }
}

TEST_F(FreeMixTest, AnEmptyListGreysCopyDeleteAndEdit) {
  FormMixer list;
  EXPECT_EQ(list.content->count(), 0);
  EXPECT_EQ(list.buttons[0].kind, uint32_t(KEY_TEXT_INACTIVE));
  EXPECT_EQ(list.buttons[1].kind, uint32_t(KEY_PICTURE));
  EXPECT_EQ(list.buttons[2].kind, uint32_t(KEY_PICTURE_INACTIVE));
  EXPECT_EQ(list.buttons[3].kind, uint32_t(KEY_TEXT_INACTIVE));
  // A greyed key still reports the click as handled, but must leave the model alone.
  EXPECT_TRUE(list.buttonClicked(BTN_F1, 1));
  EXPECT_TRUE(list.buttonClicked(BTN_F3, 1));
  EXPECT_TRUE(list.buttonClicked(BTN_F4, 1));
  EXPECT_EQ(m->mixes.count, 0);
}

TEST_F(FreeMixTest, ListValuesReachEveryModeOfAGlobalMixOnlyAndFollowTheActiveMode) {
  const int g = addMix(FUNC_AILERON, FUNC_FLAP, true);
  const int s = addMix(FUNC_ELEVATOR, FUNC_FLAP, false);
  // Set before the list is built, so the rows start out showing mode 1.
  m->currentFlightMode = 1;
  FormMixer list;
  ASSERT_EQ(list.values.count, 2);
  EXPECT_EQ(list.scopes.data[g]->image, &Images::Global);
  EXPECT_EQ(list.scopes.data[s]->image, &Images::Single);
  EXPECT_EQ(list.destinations.data[g]->selectedIndex(), choiceOf(list.codes, FUNC_FLAP));
  // The row is focused before its value changes. Ending with s also leaves that row focused for
  // the source selector used after the loop.
  for (int row : {g, s}) {
    list.content->setFocus(true, row);
    list.values.data[row]->setValue(-35, false);
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(mixIn(i, g).intensity, -35) << i;
    // The per-mode mix takes -35 in mode 1, the active one, and keeps its initial 0 in mode 0.
    EXPECT_EQ(mixIn(i, s).intensity, i == 1 ? -35 : 0) << i;
  }
  // The source selector of the focused row rewrites the connection.
  list.sources.data[s]->setIndex(choiceOf(list.codes, FUNC_RUDDER));
  list.sources.data[s]->fireCallback();
  EXPECT_EQ(m->mixes.data[s].source, FUNC_RUDDER);
  // Plants 60 in mode 0 behind the form's back and then makes that mode active. The row still
  // shows -35 from mode 1 until timerCallback notices the difference and returns true.
  mixIn(0, s).intensity = 60;
  m->currentFlightMode = 0;
  EXPECT_TRUE(list.timerCallback());
  EXPECT_EQ(list.values.data[s]->value, 60);
  EXPECT_FALSE(list.timerCallback()) << "no change, no redraw";
}

TEST_F(FreeMixTest, GoingGlobalAsksThenCopiesTheShownModeAndGoingBackCopiesNothing) {
  const int s = addMix(FUNC_ELEVATOR, FUNC_FLAP, false);
  m->currentFlightMode = 1;
  // Mode 1 gets values that differ from the defaults in mode 0, so each copied field can be told
  // from an untouched one.
  mixIn(1, s).intensity = 44;
  mixIn(1, s).delayPos = 9;
  mixIn(1, s).options = FunctionMix::M_TRIM;
  mixIn(1, s).smoothCurve = 1;
  FormMixer list;
  list.content->setFocus(true, s);
  // The refusal comes first because it must change nothing; the second pass then starts from the
  // same per-mode state and accepts.
  for (bool yes : {false, true}) {
    answer(yes, 360, 207);
    press(list.scopes.data[s]);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(freemix::global(m, s), yes);
    EXPECT_EQ(list.scopes.data[s]->image, yes ? &Images::Global : &Images::Single);
    EXPECT_EQ(mixIn(0, s).intensity, yes ? 44 : 0);
    EXPECT_EQ(mixIn(0, s).delayPos, yes ? 9 : 0);
    // The options are replaced as a whole, not merged: after the copy mode 0 holds M_TRIM alone
    // and has lost its default DIRECTION and S_DIFF bits.
    EXPECT_EQ(mixIn(0, s).options, yes ? FunctionMix::M_TRIM : FunctionMix::DIRECTION | FunctionMix::S_DIFF);
    EXPECT_EQ(mixIn(0, s).smoothCurve, yes ? 1 : 0);
  }
  // Back to per mode: no question, nothing copied.
  testhost::setSleepHook([](unsigned) { ADD_FAILURE() << "no question going per mode"; });
  press(list.scopes.data[s]);
  testhost::setSleepHook(nullptr);
  EXPECT_FALSE(freemix::global(m, s));
  // Mode 1 is still the shown one, so 12 goes there, while mode 0 keeps the 44 it received when
  // the mix went global.
  list.values.data[s]->setValue(12, false);
  EXPECT_EQ(mixIn(1, s).intensity, 12);
  EXPECT_EQ(mixIn(0, s).intensity, 44);
}

TEST_F(FreeMixTest, CopyAndDeleteRebuildTheListAndMoveTheFocus) {
  const int g = addMix(FUNC_AILERON, FUNC_FLAP, true);
  m->startEditing();
  // Gives the modes different values, 20 and 21, although the mix is global. A copy that spread
  // one mode's value over all of them would fail the check on the new mix.
  for (int i = 0; i < 2; ++i) mixIn(i, g).intensity = int8_t(20 + i);
  m->finishEditing(true);
  FormMixer list;
  list.content->setFocus(true, 0);
  list.buttonClicked(BTN_F1, 1);
  ASSERT_EQ(m->mixes.count, 2);
  EXPECT_EQ(list.content->focusedIndex, 1) << "the copy";
  EXPECT_EQ(m->mixes.data[1].source, FUNC_AILERON);
  EXPECT_TRUE(freemix::global(m, 1));
  for (int i = 0; i < 2; ++i) EXPECT_EQ(mixIn(i, 1).intensity, 20 + i);
  // Declining the question keeps the mix; deleting the last row focuses the one before.
  answer(false, 351, 0);
  list.buttonClicked(BTN_F3, 1);
  EXPECT_EQ(m->mixes.count, 2);
  answer(true, 351, 0);
  list.buttonClicked(BTN_F3, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(m->mixes.count, 1);
  // The connection list and the value lists of the modes must shrink together, or the remaining
  // indices would no longer refer to the same mix.
  EXPECT_EQ(m->flightModes[1].mixValues.count, 1);
  EXPECT_EQ(list.content->count(), 1);
  EXPECT_EQ(list.content->focusedIndex, 0);
}

TEST_F(FreeMixTest, AtTheCapacityAddAndCopyAreGreyedAndRefused) {
  m->startEditing();
  // The ASSERT inside the filling loop is needed: a refused create leaves the count as it is, and
  // the loop would not end.
  int created = -1;
  while (m->mixes.count < Model::kMaxMixes) ASSERT_EQ(freemix::create(m, FUNC_AILERON, FUNC_FLAP, 0, true, &created), 0);
  EXPECT_NE(freemix::create(m, FUNC_AILERON, FUNC_FLAP, 0, true, &created), 0);
  m->finishEditing(true);
  FormMixer list;
  list.content->setFocus(true, 0);
  // Brings the soft keys up to date for the focused row. Copy would otherwise be available here,
  // so the full model is what greys it.
  list.checkButtons();
  EXPECT_EQ(list.buttons[0].kind, uint32_t(KEY_TEXT_INACTIVE));
  EXPECT_EQ(list.buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
  list.buttonClicked(BTN_F1, 1);
  list.buttonClicked(BTN_F2, 1);
  EXPECT_EQ(m->mixes.count, Model::kMaxMixes);
  EXPECT_EQ(FormManager::instance(nullptr)->topForm(), nullptr) << "no adding form opened";
}

TEST_F(FreeMixTest, AddingCreatesTheMixAsSoonAsADestinationIsChosen) {
  struct Case {
    const char* what;
    int16_t source;       // 0: left at "..."
    int16_t destination;  // 0: none chosen
    bool throttleOff;
    ButtonCode key;
    int result;
    int mixes;
    bool direction;
    bool fromLowEnd;
  };
  // Direction is expected off for aileron and rudder sources and on for the others, including a
  // source left at "...". FROM_LOW_END starts set and is cleared by pressing the throttle button.
  // In the last two rows no mix remains, so their final two values are not looked at.
  const Case cases[] = {
      {"destination only: source '...'", 0, FUNC_ELEVATOR, false, BTN_F5, 1, 1, true, true},
      {"aileron source: single direction off", FUNC_AILERON, FUNC_FLAP, false, BTN_F5, 1, 1, false, true},
      {"rudder source, ESC keeps it", FUNC_RUDDER, FUNC_AILERON, false, BTN_ESC, 1, 1, false, true},
      {"throttle source, asymmetric off", FUNC_THROTTLE, FUNC_ELEVATOR, true, BTN_F5, 1, 1, true, false},
      {"throttle source, asymmetric on", FUNC_THROTTLE, FUNC_ELEVATOR, false, BTN_F5, 1, 1, true, true},
      {"F1 takes the mix back", FUNC_AILERON, FUNC_FLAP, false, BTN_F1, 0, 0, false, false},
      {"no destination: ESC adds nothing", FUNC_AILERON, 0, false, BTN_ESC, 0, 0, false, false},
  };
  FormMixer list;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Emptying the model makes the mix of the current case the one at index 0, which the checks
    // below rely on.
    m->startEditing();
    while (m->mixes.count) m->deleteMix(0);
    m->finishEditing(true);
    FormMixerAdd add(list.names, list.codes, list.sourceOnly);
    EXPECT_EQ(add.buttons[4].kind, uint32_t(KEY_PICTURE_INACTIVE));
    if (c.destination) {
      // Setting the index is followed by an explicit fireCallback, which stands for the user's
      // choice and makes the form act on it.
      add.destinationBox->setIndex(choiceOf(list.codes, c.destination));
      add.destinationBox->fireCallback();
      EXPECT_EQ(m->mixes.count, 1) << "created at once";
      EXPECT_TRUE(add.advancedRow->isVisible());
      EXPECT_EQ(add.buttons[4].kind, uint32_t(KEY_PICTURE));
    }
    // The source is chosen after the destination, so in the cases with both the mix already exists
    // and has to be rewritten with the new source and its direction default.
    if (c.source) {
      add.sourceBox->setIndex(choiceOf(list.codes, c.source));
      add.sourceBox->fireCallback();
    }
    EXPECT_EQ(add.throttleRow->isVisible(), c.source == FUNC_THROTTLE);
    if (c.throttleOff) press(add.throttleButton);
    add.valueBox->setValue(30, false);
    // Without a destination there is no mix to write to, and the update reports that by its return
    // value.
    if (!c.destination) { EXPECT_EQ(add.updateMix(), int(UI_UNSUPPORTED)); }
    add.buttonClicked(c.key, 1);
    EXPECT_EQ(add.result, c.result);
    // Stops the test on a wrong count, since the checks that follow read element 0.
    ASSERT_EQ(m->mixes.count, c.mixes);
    if (!c.mixes) continue;
    EXPECT_EQ(m->mixes.data[0].source, c.source);
    EXPECT_EQ(m->mixes.data[0].destination, c.destination);
    EXPECT_TRUE(freemix::global(m, 0)) << "new mixes are global";
    EXPECT_EQ((m->mixes.data[0].flags & FunctionMixDest::FROM_LOW_END) != 0, c.fromLowEnd);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(mixIn(i, 0).intensity, 30) << i;
      EXPECT_EQ((mixIn(i, 0).options & FunctionMix::DIRECTION) != 0, c.direction) << i;
      EXPECT_TRUE(mixIn(i, 0).options & FunctionMix::S_DIFF);
      EXPECT_FALSE(mixIn(i, 0).mixSwitch.isAssigned());
    }
  }
  // A source changed after the mix exists: aileron (direction off) then elevator (on).
  m->startEditing();
  while (m->mixes.count) m->deleteMix(0);
  m->finishEditing(true);
  FormMixerAdd add(list.names, list.codes, list.sourceOnly);
  // Here the source comes first, so nothing is created until the destination is chosen. The
  // direction default must follow the source at creation and again when the source changes later.
  add.sourceBox->setIndex(choiceOf(list.codes, FUNC_AILERON));
  add.sourceBox->fireCallback();
  add.destinationBox->setIndex(choiceOf(list.codes, FUNC_FLAP));
  add.destinationBox->fireCallback();
  EXPECT_FALSE(mixIn(1, 0).options & FunctionMix::DIRECTION);
  add.sourceBox->setIndex(choiceOf(list.codes, FUNC_ELEVATOR));
  add.sourceBox->fireCallback();
  EXPECT_TRUE(mixIn(1, 0).options & FunctionMix::DIRECTION);
  // MENU is taken by the form.
  FormComponent::preventDefault();
  EXPECT_TRUE(add.buttonClicked(BTN_MENU, 1));
}

TEST_F(FreeMixTest, EffectiveValueIsTheMasterValueWeighedByTheSwitch) {
  struct Case {
    int value;
    bool assigned;
    int16_t weight;
    int shown;
  };
  // A weight of 4000 passes the full value. 99 at 2100 is 51.975 and shows 52, 75 at 2000 is 37.5
  // and shows 37, and -99 at 2100 is -51.975 but shows -51, so rounding is not symmetrical around
  // zero. With no switch assigned the weight is ignored: 75 stays 75 at weight 0.
  const Case cases[] = {{99, true, 2100, 52}, {75, true, 2000, 37}, {75, false, 0, 75}, {-99, true, 2100, -51},
                        {100, true, 4000, 100}};
  for (const Case& c : cases)
    EXPECT_EQ(freemix::effectiveValue(c.value, c.assigned, c.weight), c.shown) << c.value << " at " << c.weight;
  // The form reads the weight the mix runtime keeps and the switch box.
  const int g = addMix(FUNC_AILERON, FUNC_FLAP, true);
  m->startEditing();
  // The switch belongs to the values of a mode, so it is assigned in both modes, whereas the
  // weight set below is kept once in the shared connection.
  for (int i = 0; i < 2; ++i) {
    mixIn(i, g).intensity = 99;
    mixIn(i, g).mixSwitch.setProportionalFunc(4, 5);
  }
  m->mixes.data[g].delayedSwitch = 2100;
  m->finishEditing(true);
  FormMixerSetting setting(m, g);
  // The same numbers as the first case of the table, 99 at 2100, now gathered by the form from the
  // model.
  EXPECT_EQ(setting.effectiveValue(), 52);
}

TEST_F(FreeMixTest, SettingsRowsOptionsAndTheirScope) {
  const int toAileron = addMix(FUNC_THROTTLE, FUNC_AILERON, true);
  const int toRudder = addMix(FUNC_ELEVATOR, FUNC_RUDDER, false);
  {
    FormMixerSetting s(m, toAileron);
    ASSERT_NE(s.throttleButton, nullptr) << "throttle source";
    ASSERT_NE(s.directionButton, nullptr) << "aeroplane";
    EXPECT_TRUE(s.diffRow->isVisible()) << "aileron destination";
    EXPECT_EQ(s.servoCount, m->getServoCount(FUNC_AILERON));
    // The output boxes are null for a destination with a single servo, so code using them has to
    // check first.
    EXPECT_EQ(s.outputs[0] != nullptr, s.servoCount > 1);
    // Master link: off, positive, negative, off.
    const int links[] = {1, 2, 0};
    // The button steps through the three states in a fixed cycle. Index 0 of freemix::link is the
    // master link; index 1, used in the saving test, is the slave link.
    for (int expected : links) {
      press(s.masterLinkButton);
      EXPECT_EQ(freemix::link(mixIn(0, toAileron), 0), expected);
      EXPECT_EQ(freemix::link(mixIn(1, toAileron), 0), expected) << "global: every mode";
      EXPECT_EQ(s.masterLinkPicture->isVisible(), expected != 0);
      if (expected) { EXPECT_EQ(s.masterLinkPicture->image, expected == 1 ? &Images::Inc : &Images::Dec); }
    }
    press(s.directionButton);
    EXPECT_FALSE(mixIn(1, toAileron).options & FunctionMix::DIRECTION);
    EXPECT_EQ(s.directionPicture->image, &Images::DoubleDir);
    press(s.throttleButton);
    // This flag sits in the connection, not in the values of a mode, so there is a single place to
    // check.
    EXPECT_FALSE(m->mixes.data[toAileron].flags & FunctionMixDest::FROM_LOW_END);
    EXPECT_EQ(s.throttleButton->image, &Images::RejectSmall);
  }
  FormMixerSetting s(m, toRudder);
  EXPECT_EQ(s.throttleButton, nullptr);
  EXPECT_FALSE(s.diffRow->isVisible());
  // A destination with one servo has no output rows; its stored rates stay.
  ASSERT_EQ(m->getServoCount(FUNC_RUDDER), 1);
  EXPECT_EQ(s.outputs[0], nullptr);
  m->startEditing();
  // Planted after the form was opened, in a field the form has no box for. The delay change below
  // writes the form's values back, and 77 must survive that write.
  mixIn(0, toRudder).outputPos[1] = 77;
  m->finishEditing(true);
  s.delays[1]->setValue(25, false);
  EXPECT_EQ(mixIn(0, toRudder).delayPos, 25);
  EXPECT_EQ(mixIn(1, toRudder).delayPos, 0) << "per mode: the shown one only";
  EXPECT_EQ(mixIn(0, toRudder).outputPos[1], 77);
  press(s.trimButton);
  EXPECT_TRUE(mixIn(0, toRudder).options & FunctionMix::M_TRIM);
  EXPECT_FALSE(mixIn(1, toRudder).options & FunctionMix::M_TRIM);
}

TEST_F(FreeMixTest, ChangingOneBoxOfAGlobalMixWritesEveryFieldIntoEveryMode) {
  const int g = addMix(FUNC_FLAP, FUNC_AILERON, true);
  m->startEditing();
  // Mode 1 is given 5 and 3 directly, while the form shows mode 0 with zeros. One box change then
  // writes the shown set to both modes, so the delayNeg of 3 in mode 1 becomes 0 although its box
  // was not touched.
  mixIn(1, g).intensity = 5;
  mixIn(1, g).delayNeg = 3;
  m->finishEditing(true);
  FormMixerSetting s(m, g);
  s.valueBox->setValue(-40, false);
  s.delays[3]->setValue(100, false);
  ASSERT_NE(s.outputs[1], nullptr);
  s.outputsNeg[1]->setValue(125, false);
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(mixIn(i, g).intensity, -40) << i;
    EXPECT_EQ(mixIn(i, g).delayNeg, 0) << i;
    EXPECT_EQ(mixIn(i, g).switchDelayPos, 100) << i;
    EXPECT_EQ(mixIn(i, g).outputNeg[1], 125) << i;
  }
  // A stored value beyond a box's range shows clamped.
  m->startEditing();
  mixIn(0, g).intensity = 120;
  m->finishEditing(true);
  s.setValues();
  // The box limits 120 to 100 for display, and loading the values does not write that limit back
  // to the model.
  EXPECT_EQ(s.valueBox->value, 100);
  EXPECT_EQ(mixIn(0, g).intensity, 120) << "written back only with a change";
}

TEST_F(FreeMixTest, CurveTypeSmoothingAndTheirScope) {
  const int g = addMix(FUNC_FLAP, FUNC_ELEVATOR, true);
  const int s = addMix(FUNC_ELEVATOR, FUNC_FLAP, false);
  {
    FormMixerEdit e(m, g);
    EXPECT_EQ(e.typeBox->selectedIndex(), 0);
    // The list position is not the stored code: position 2 is stored as curve type 8, and position
    // 3 as 9 in the saving test.
    e.typeBox->setIndex(2);  // "3-point"
    e.typeBox->fireCallback();
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(mixIn(i, g).curveType, 8) << i;
      // The points shown by the curve box must reach the model too, in both modes. The checks
      // sample the first x and the last y of the three points.
      EXPECT_EQ(mixIn(i, g).curveX[0], e.curve->x[0]);
      EXPECT_EQ(mixIn(i, g).curveY[2], e.curve->y[2]);
    }
    press(e.smoothButton);
    EXPECT_EQ(mixIn(0, g).smoothCurve, 1);
    EXPECT_EQ(mixIn(1, g).smoothCurve, 1);
    EXPECT_EQ(e.smoothButton->image, &Images::ConfirmSmall);
    // Soft keys by the selected point.
    e.timerCallback();
    EXPECT_EQ(e.buttons[0].kind, uint32_t(KEY_PICTURE_INACTIVE));
    EXPECT_EQ(e.buttons[3].kind, uint32_t(KEY_PICTURE_INACTIVE));
    // The selection is set directly on the curve box, so timerCallback has to run before the soft
    // keys follow it. Points count from 0, which makes 1 the middle and 2 the last of this curve.
    e.curve->selected = 1;
    e.timerCallback();
    EXPECT_EQ(e.buttons[0].kind, uint32_t(KEY_PICTURE));
    e.curve->selected = 2;
    e.timerCallback();
    EXPECT_EQ(e.buttons[1].kind, uint32_t(KEY_PICTURE_INACTIVE));
    EXPECT_EQ(e.buttons[2].kind, uint32_t(KEY_PICTURE));
  }
  FormMixerEdit e(m, s);
  press(e.smoothButton);
  EXPECT_EQ(mixIn(0, s).smoothCurve, 1);
  EXPECT_EQ(mixIn(1, s).smoothCurve, 0) << "per mode: the others keep theirs";
  // With the standard type a stored smoothing is still shown.
  FormMixerEdit again(m, s);
  EXPECT_EQ(again.typeBox->selectedIndex(), 0);
  EXPECT_EQ(again.smoothButton->image, &Images::ConfirmSmall);
}

TEST_F(FreeMixTest, AMixSetInTheFormsMovesItsDestination) {
  FormMixer list;
  FormMixerAdd add(list.names, list.codes, list.sourceOnly);
  add.sourceBox->setIndex(choiceOf(list.codes, FUNC_FLAP));
  add.sourceBox->fireCallback();
  add.destinationBox->setIndex(choiceOf(list.codes, FUNC_ELEVATOR));
  add.destinationBox->fireCallback();
  add.valueBox->setValue(50, false);
  add.buttonClicked(BTN_F5, 1);
  ASSERT_EQ(m->mixes.count, 1);
  m->startEditing();
  // Makes both mode fields equal, so the model does not look as if it were changing flight mode
  // during the calculation.
  m->previousFlightMode = m->currentFlightMode;
  m->stateWord = 4;
  ModelFunction* flap = m->getFunctionById(FUNC_FLAP);
  ModelFunction* elevator = m->getFunctionById(FUNC_ELEVATOR);
  ASSERT_NE(flap, nullptr);
  ASSERT_NE(elevator, nullptr);
  // Puts the source at 2000 and the destination at 0, so the mix output depends on the intensity
  // alone: 50 percent must give 1000 and 100 percent the full 2000.
  flap->output = flap->mirrorOutput = flap->mixSumA = flap->mixSumB = 2000;
  elevator->output = elevator->mirrorOutput = elevator->mixSumA = elevator->mixSumB = 0;
  FunctionMixDest& dest = m->mixes.data[0];
  mixIn(0, 0).updateInputs(20, dest, m, false);
  // Copied out at once, because the second updateInputs call overwrites outputA.
  const int16_t half = dest.outputA;
  mixIn(0, 0).intensity = 100;
  mixIn(0, 0).updateInputs(20, dest, m, false);
  const int16_t full = dest.outputA;
  m->finishEditing(false);
  EXPECT_EQ(full, 2000);
  EXPECT_EQ(half, 1000);
}

// Runs corvina-sim's model code on a model file of the card: its output lines.
std::vector<std::string> readWithCorvina(const char* file) {
  std::vector<std::string> lines;
  // The single quotes keep paths with spaces in one piece when the shell splits the command.
  std::string command = std::string("'") + KORVAN_FW2_READ_MIXES + "' '" + file + "'";
  FILE* p = popen(command.c_str(), "r");
  // If the command cannot be started the result is empty, which the caller's comparison then shows
  // as a difference.
  if (!p) return lines;
  char line[1024];
  while (fgets(line, sizeof line, p)) lines.push_back(line);
  // A non-zero exit status fails the test and names the command, so a reader that broke off is not
  // mistaken for a plain difference in content.
  EXPECT_EQ(pclose(p), 0) << command;
  return lines;
}

// The same lines from a model of this generation.
std::vector<std::string> describe(Model& model) {
  // The order and format must match the reader's output character for character: a header, one
  // line per connection, then one line per mix in each mode. Each line ends in a newline because
  // fgets keeps it on the other side. The loops run until the getter returns null.
  std::vector<std::string> lines;
  char line[1024];
  snprintf(line, sizeof line, "modes %d mixes %d\n", int(model.flightModeCount), int(model.mixes.count));
  lines.push_back(line);
  for (int i = 0; FunctionMixDest* d = model.getMixConnection(i); ++i) {
    snprintf(line, sizeof line, "mix %d %d %d %d\n", i, d->source, d->destination, d->flags);
    lines.push_back(line);
  }
  for (int k = 0; FlightMode* mode = model.getFlightMode(k); ++k)
    for (int i = 0; FunctionMix* x = mode->getMix(i); ++i) {
      std::string s;
      snprintf(line, sizeof line, "value %d %d %d %d %d %d %d %d %d %d", k, i, x->intensity, x->delayNeg, x->delayPos,
               x->switchDelayNeg, x->switchDelayPos, x->options, int(x->curveType), x->smoothCurve);
      s = line;
      for (int j = 0; j < 4; ++j) {
        snprintf(line, sizeof line, " %d %d", x->outputPos[j], x->outputNeg[j]);
        s += line;
      }
      // Only the points in use for this curve type are printed, so leftovers in the unused slots
      // do not count as a difference.
      for (int j = 0; j < CurveShape::pointCount(x->curveType); ++j) {
        snprintf(line, sizeof line, " %d %d", x->curveX[j], x->curveY[j]);
        s += line;
      }
      lines.push_back(s + "\n");
    }
  return lines;
}

TEST_F(FreeMixTest, MixesEditedInTheFormsAreSavedLoadBackAndCorvinaReadsThem) {
  const int g = addMix(FUNC_FLAP, FUNC_AILERON, true);
  const int s = addMix(FUNC_THROTTLE, FUNC_ELEVATOR, false);
  {
    FormMixerSetting setting(m, g);
    setting.valueBox->setValue(-63, false);
    setting.delays[0]->setValue(12, false);
    if (setting.outputs[0]) setting.outputs[0]->setValue(110, false);
    // Two presses take the slave link from off through positive to negative, which is the 2
    // expected after loading.
    press(setting.slaveLinkButton);
    press(setting.slaveLinkButton);
  }
  {
    FormMixerEdit e(m, g);
    e.typeBox->setIndex(3);  // "5-point"
    e.typeBox->fireCallback();
  }
  // The mode is switched before the form opens, so the value 17 and the trim option of this
  // per-mode mix go into mode 1 and mode 0 keeps its defaults.
  m->currentFlightMode = 1;
  {
    FormMixerSetting setting(m, s);
    setting.valueBox->setValue(17, false);
    press(setting.throttleButton);
    press(setting.trimButton);
  }
  m->currentFlightMode = 0;
  ASSERT_EQ(saveAll(), 0);
  // Loading into a separate model proves that the values come from the file and not from what is
  // still in memory.
  Model loaded(Model::kServoCount);
  ASSERT_EQ(loaded.load(config.modelFile, false), 0);
  const std::vector<std::string> mine = describe(*m);
  EXPECT_EQ(describe(loaded), mine);
  ASSERT_EQ(loaded.mixes.count, 2);
  // Comparing descriptions alone would also pass if an edit had never reached the model, so a few
  // results are checked by their exact numbers.
  EXPECT_EQ(loaded.flightModes[1].mixValues.data[s].intensity, 17);
  EXPECT_EQ(loaded.flightModes[0].mixValues.data[s].intensity, 0);
  EXPECT_EQ(freemix::link(loaded.flightModes[1].mixValues.data[g], 1), 2);
  EXPECT_EQ(loaded.flightModes[1].mixValues.data[g].curveType, 9);
  // One header, two connections, and two modes with two mixes each make seven lines.
  EXPECT_EQ(describe(loaded).size(), 1u + 2u + 4u);
  // corvina-sim's side reads the same mixes from marlet-sim's file.
  EXPECT_EQ(readWithCorvina(config.modelFile), mine);
}

TEST_F(FreeMixTest, TheMenuRowOpensTheList) {
  Form* f = createMenuForm(MC_FREE_MIXES, nullptr);
  ASSERT_NE(f, nullptr);
  // The factory returns the base type, so the cast tells which form was built. As this is an
  // EXPECT, the delete below still runs when the type is wrong.
  EXPECT_NE(dynamic_cast<FormMixer*>(f), nullptr);
  delete f;
}

}  // namespace
