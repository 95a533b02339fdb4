// Free mixes: the list, adding a mix, its settings and its curve.
#include "menus/menutable.h"
#include "tuning/formmixer.h"
#include "tuning_fixture.h"
#include "ui/curvebox.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

// Exercises the free-mix list, the form that adds a mix, and the settings and curve forms. A mix
// has two parts: m->mixes holds its source and flags once, and each flight mode holds its own
// FunctionMix with values, options, delays and curve under the same index. The ALL_MODES flag
// joins them, as it decides whether an edit goes to the active mode or to all three. Tests
// therefore change a widget and then compare the mode records, reached through mixIn().
class FreeMixTest : public TuningTest {
protected:
  void SetUp() override {
    TuningTest::SetUp();
    m->wingType = 1;  // two aileron servos
    build({FUNC_AILERON, FUNC_ELEVATOR, FUNC_THROTTLE, FUNC_FLAP}, 3);
  }
  // Returns the index of the new mix, which is the last one because mixes are appended. A new mix
  // comes out global, so the flag needs touching for a separate one only.
  int addMix(int16_t master, int16_t slave, bool global) {
    FunctionMix mix;
    EXPECT_EQ(m->addMix(mix, master, slave, true), 0);
    const int i = m->mixes.count - 1;
    if (!global) m->mixes.data[i].flags &= uint8_t(~FunctionMixDest::ALL_MODES);
    return i;
  }
  FunctionMix& mixIn(int mode, int mix) { return m->flightModes[mode].mixValues.data[mix]; }
};

TEST_F(FreeMixTest, ButterflyIsOfferedAsMasterOnly) {
  FormMixer form;
  // Butterfly comes last and masterOnly counts it. With wingType 0 the entry is gone, so the
  // second form has five names and a masterOnly of 0.
  ASSERT_EQ(form.choices.names.count, 6);  // "...", four functions, "Butterfly"
  EXPECT_EQ(form.choices.codes.data[5], FUNC_BUTTERFLY);
  EXPECT_EQ(form.choices.masterOnly, 1);
  m->wingType = 0;
  FormMixer plain;
  EXPECT_EQ(plain.choices.masterOnly, 0);
  EXPECT_EQ(plain.choices.names.count, 5);
}

TEST_F(FreeMixTest, ValuesReachAllModesOfAGlobalMixOnlyAndFollowTheActiveMode) {
  const int g = addMix(FUNC_AILERON, FUNC_FLAP, true);
  const int s = addMix(FUNC_ELEVATOR, FUNC_FLAP, false);
  activate(1);
  FormMixer form;
  ASSERT_EQ(form.values.count, 2);
  for (int row : {g, s}) {
    form.list->setFocus(true, row);
    form.values.data[row]->setValue(-35, false);
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mixIn(i, g).intensity, -35) << i;
    // The separate mix takes -35 in mode 1, the active one, and stays at 0 in the others.
    EXPECT_EQ(mixIn(i, s).intensity, i == 1 ? -35 : 0) << i;
  }
  EXPECT_EQ(form.slaves.data[0]->selected, 4) << "the flaps";
  mixIn(2, s).intensity = 60;
  activate(2);
  // The tick notices the new active mode and refills the boxes. Filling must not count as an edit,
  // or the value of the old mode could end up in the new one.
  EXPECT_TRUE(form.timerCallback());
  EXPECT_EQ(form.values.data[s]->value, 60);
  EXPECT_EQ(mixIn(2, s).intensity, 60) << "refilling writes nothing back";
}

TEST_F(FreeMixTest, GoingGlobalCopiesEveryValueOfTheShownMode) {
  const int s = addMix(FUNC_AILERON, FUNC_FLAP, false);
  activate(1);
  mixIn(1, s).intensity = 44;
  mixIn(1, s).delayPos = 9;
  // M_TRIM alone lacks the default DIRECTION and S_DIFF bits, so the other modes match only if the
  // options are replaced and not merged.
  mixIn(1, s).options = FunctionMix::M_TRIM;
  // No comes first because it leaves the mix separate, which gives the Yes round the same starting
  // point.
  for (uint32_t answer : {BUTTON_F1, BUTTON_F5}) {
    activate(1);  // the question's own loop runs the pipeline, which chooses mode 0 again
    FormMixer form;
    form.list->setFocus(true, s);
    answerWith({0, answer});
    press(form.scopes.data[s]);
    const bool yes = answer == BUTTON_F5;
    EXPECT_EQ((m->mixes.data[s].flags & FunctionMixDest::ALL_MODES) != 0, yes);
    for (int i : {0, 2}) {
      EXPECT_EQ(mixIn(i, s).intensity, yes ? 44 : 0) << i;
      EXPECT_EQ(mixIn(i, s).delayPos, yes ? 9 : 0) << i;
      EXPECT_EQ(mixIn(i, s).options, yes ? FunctionMix::M_TRIM : FunctionMix::DIRECTION | FunctionMix::S_DIFF);
    }
  }
}

TEST_F(FreeMixTest, AddingCreatesTheMixAsSoonAsASlaveIsChosen) {
  struct Case {
    const char* what;
    int master;  // choice index, -1 not chosen
    int slave;
    bool asymmetricOff;
    uint32_t key;
    int result;
    int mixes;
    int16_t source;
    uint8_t direction;
    bool fromLowEnd;
  };
  // Choice indices: 0 "...", 1 aileron, 2 elevator, 3 throttle, 4 flaps.
  const Case cases[] = {
      {"slave only: master '...'", -1, 2, false, BUTTON_F5, 1, 1, 0, FunctionMix::DIRECTION, true},
      {"aileron master: one direction off", 1, 4, false, BUTTON_F5, 1, 1, 1, 0, true},
      {"throttle master, asymmetric off", 3, 2, true, BUTTON_F5, 1, 1, 4, FunctionMix::DIRECTION, false},
      {"F1 takes the mix back", 1, 4, false, BUTTON_F1, 0, 0, 0, 0, false},
      {"no slave: ESC adds nothing", 1, -1, false, BUTTON_ESC, 0, 0, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    while (m->mixes.count) m->deleteMix(0);
    MixFunctionChoices choices(m);
    FormMixerAdd form(choices.names, choices.codes, choices.masterOnly);
    // The slave is chosen before the master because choosing the slave creates the mix; the master
    // chosen next then changes an existing one. The callbacks are called by hand after setIndex().
    if (c.slave >= 0) {
      form.slaveBox->setIndex(c.slave);
      FormMixerAdd::selectedIndexChanged(&form, form.slaveBox);
    }
    if (c.master >= 0) {
      form.masterBox->setIndex(c.master);
      FormMixerAdd::valueboxIndexChanged(&form, form.masterBox);
    }
    // The asymmetric row is offered for a throttle master alone (choice 3); pressing its button
    // there clears FROM_LOW_END.
    EXPECT_EQ(form.asymmetricRow->isVisible(), c.master == 3);
    if (c.asymmetricOff) press(form.asymmetricButton);
    form.valueBox->setValue(30, false);
    form.buttonClicked(ButtonCode(c.key), 1);
    EXPECT_EQ(form.result, c.result);
    ASSERT_EQ(m->mixes.count, c.mixes);
    // A cancelled mix leaves no record, so the checks below would index an empty list.
    if (!c.mixes) continue;
    EXPECT_EQ(m->mixes.data[0].source, c.source);
    EXPECT_TRUE(m->mixes.data[0].flags & FunctionMixDest::ALL_MODES) << "new mixes are global";
    EXPECT_EQ((m->mixes.data[0].flags & FunctionMixDest::FROM_LOW_END) != 0, c.fromLowEnd);
    for (int i = 0; i < 3; ++i) {
      // The 30 was typed once; it is in all three modes because the new mix is global.
      EXPECT_EQ(mixIn(i, 0).intensity, 30) << i;
      EXPECT_EQ(mixIn(i, 0).options & FunctionMix::DIRECTION, c.direction) << i;
    }
  }
}

TEST_F(FreeMixTest, EffectiveValueFollowsTheSwitchState) {
  struct Case {
    int value;
    bool assigned;
    int16_t state;
    const char* text;
  };
  // A switch state of 4000 is full scale, so the value shown is value x state / 4000. 50 at 2000
  // gives 25 and at -4000 gives -50; 3 at 3000 is 2.25 and shows 2; 1 at 3000 is 0.75 and shows 1;
  // 1 at 2000 is 0.5 and shows 0. Without a switch the state is ignored and 50 stays 50.
  const Case cases[] = {{50, false, 0, "(  50)"}, {50, true, 2000, "(  25)"}, {50, true, -4000, "( -50)"},
                        {-7, true, 4000, "(  -7)"}, {3, true, 3000, "(   2)"}, {1, true, 3000, "(   1)"}, {1, true, 2000, "(   0)"}};
  for (const Case& c : cases) {
    String s;
    FormMixerSetting::effectiveText(&s, c.value, c.assigned, c.state);
    EXPECT_STREQ(s.data, c.text) << c.value << " " << c.state;
  }
}

TEST_F(FreeMixTest, SettingsOptionsAndColumns) {
  const int g = addMix(FUNC_THROTTLE, FUNC_AILERON, true);
  FormMixerSetting form(m, g);
  // The aileron slave has two servos with this wing type, so output slots 0 and 1 exist and slot 2
  // is null.
  EXPECT_EQ(form.servoCount, 2);
  ASSERT_NE(form.outputs[1], nullptr);
  EXPECT_EQ(form.outputs[2], nullptr);
  EXPECT_NE(form.asymmetricButton, nullptr) << "throttle master";
  EXPECT_TRUE(form.diffRow->isVisible()) << "aileron slave";
  // Each press moves the link one step on, 0 to 1 to 2 and back to 0. The first two steps show a
  // picture and the third hides it.
  const Image* images[3] = {&Images::Inc, &Images::Dec, nullptr};
  for (int press3 = 0; press3 < 3; ++press3) {
    press(form.masterLinkButton);
    // The link is a small number inside the options byte that starts at bit 1, hence the shift
    // after masking.
    const int link = (mixIn(0, g).options & FunctionMix::M_LINK_MASK) >> 1;
    EXPECT_EQ(link, (press3 + 1) % 3);
    EXPECT_EQ(form.masterLinkImage->isVisible(), images[press3] != nullptr);
    if (images[press3]) { EXPECT_EQ(form.masterLinkImage->picture, images[press3]); }
  }
  press(form.trimButton);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(mixIn(i, g).options & FunctionMix::M_TRIM) << "global: every mode";
  form.outputsNeg[1]->setValue(70, false);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mixIn(i, g).outputNeg[1], 70);

  // The opposite pairing: without a throttle master or an aileron slave the optional controls are
  // hidden or not created, so code that uses them has to expect null pointers.
  const int s = addMix(FUNC_AILERON, FUNC_ELEVATOR, true);
  FormMixerSetting other(m, s);
  EXPECT_FALSE(other.diffRow->isVisible());
  EXPECT_EQ(other.asymmetricButton, nullptr);
  EXPECT_EQ(other.outputs[0], nullptr) << "a one-servo slave has no output rows";
}

TEST_F(FreeMixTest, CurveTypeChoiceWritesTheTypesPoints) {
  const int g = addMix(FUNC_AILERON, FUNC_FLAP, true);
  mixIn(0, g).curveType = 11;
  FormMixerEdit form(m, g);
  // The box index and the stored type are different numbers: stored type 11 selects index 5, and
  // index 3 stores type 9.
  EXPECT_EQ(form.typeBox->selected, 5) << "9-point";
  form.typeBox->setIndex(3);
  FormMixerEdit::typeChangedCallback(&form, form.typeBox);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(mixIn(i, g).curveType, 9) << "5-point in every mode of a global mix";
    // The old points do not fit the new type, so the choice writes a fresh set: the second of five
    // points sits at -50 and the last one ends at 100.
    EXPECT_EQ(mixIn(i, g).curveX[1], -50);
    EXPECT_EQ(mixIn(i, g).curveY[4], 100);
  }
  press(form.smoothButton);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(mixIn(i, g).smoothCurve, 1);
}

TEST_F(FreeMixTest, MixesSavedAfterEditsLoadBackEqual) {
  const int s = addMix(FUNC_ELEVATOR, FUNC_FLAP, false);
  activate(2);
  FormMixerSetting form(m, s);
  form.valueBox->setValue(-22, false);
  form.delays[3]->setValue(15, false);
  press(form.slaveLinkButton);
  auto back = roundTrip();
  ASSERT_EQ(back->mixes.count, 1);
  EXPECT_FALSE(back->mixes.data[0].flags & FunctionMixDest::ALL_MODES);
  for (int i = 0; i < 3; ++i) {
    // The loaded copy is compared with the live model mode by mode, so the check also covers modes
    // the form did not touch.
    const FunctionMix& a = m->flightModes[i].mixValues.data[0];
    const FunctionMix& b = back->flightModes[i].mixValues.data[0];
    EXPECT_EQ(b.intensity, a.intensity) << i;
    EXPECT_EQ(b.switchDelayPos, a.switchDelayPos) << i;
    EXPECT_EQ(b.options, a.options) << i;
  }
  // Fixed numbers as well, because the comparison above would pass if both models held the same
  // wrong value.
  EXPECT_EQ(back->flightModes[2].mixValues.data[0].intensity, -22);
  EXPECT_EQ(back->flightModes[1].mixValues.data[0].intensity, 0);
}

TEST_F(FreeMixTest, CopyAndDeleteRebuildTheListAndMoveTheFocus) {
  addMix(FUNC_AILERON, FUNC_FLAP, true);
  addMix(FUNC_ELEVATOR, FUNC_FLAP, true);
  // A value that differs from the default, so the copy can be told from a newly made mix.
  mixIn(0, 1).intensity = 12;
  FormMixer form;
  form.list->setFocus(true, 1);
  // F1 copies the focused mix to the end of the list, and the focus goes there, so the F3 presses
  // below act on the copy.
  form.buttonClicked(BUTTON_F1, 1);
  ASSERT_EQ(m->mixes.count, 3);
  EXPECT_EQ(form.values.count, 3);
  EXPECT_EQ(form.focusedRow(), 2) << "the copy";
  EXPECT_EQ(mixIn(0, 2).intensity, 12);
  EXPECT_EQ(m->mixes.data[2].source, FUNC_ELEVATOR);
  // Both answers go to the same row: No leaves the three mixes, then Yes removes the last, and the
  // focus falls back from row 2 to row 1.
  for (uint32_t answer : {BUTTON_F1, BUTTON_F5}) {
    answerWith({0, answer});
    form.buttonClicked(BUTTON_F3, 1);
  }
  EXPECT_EQ(m->mixes.count, 2) << "No keeps the mix, Yes deletes it";
  EXPECT_EQ(form.focusedRow(), 1) << "the new last row";
  // Two mixes remain, so the delete key must still be active.
  EXPECT_EQ(form.softKeys[2].type, SOFTKEY_IMAGE);
}

TEST_F(FreeMixTest, RegisteredForItsMenuCode) {
  Form* f = createMenuForm(MENU_FREE_MIXES);
  ASSERT_NE(dynamic_cast<FormMixer*>(f), nullptr);
  delete f;
}

}  // namespace
