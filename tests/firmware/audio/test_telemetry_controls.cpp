// The telemetry controls: the list's types and live states, and the editor's sources, range
// proposals, ordered range and switch fields, written into the model and read back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/formtelemetrycontrol.h"
#include "../menus/menus_fixture.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textbox.h"

namespace {

constexpr uint32_t kTlcTempDevice = 0x0001A851;  // range table row 5

// Tests build a form on the fixture's model, set its fields as a user would, and then read the
// model's controls back. The Temp sensor added in SetUp() is the external source they can pick.
class TelemetryControlForms : public MenusTest {
protected:
  // The base SetUp() runs first because it provides the model m. The sensor's reading is 215 with
  // one decimal, so 21.5 C.
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 1;
    Telemetry t(kTlcTempDevice, 5);
    strcpy(t.label, "Temp");
    strcpy(t.unit, "C");
    t.setValue(1, 215, 1);
    m->sensors.append(t);
  }
  TelemetryControl& control(int i) { return m->telemetryControls.data[i]; }
  // Calls a field's change callback by hand, for changes that a test writes straight into the
  // component.
  static void fire(FormComponent* c) { c->changeCallback(c->callbackContext, c); }
  // Finds the first option that contains the text at any position, not only at its start, and
  // returns -1 if none does. Keep the search texts distinct enough that an earlier option does not
  // match.
  static int entryOf(FormTelemetryControlEdit& form, const char* start) {
    for (int i = 0; i < form.sensorBox->count; ++i)
      if (std::string(form.sensorBox->optionText(i)).find(start) != std::string::npos) return i;
    return -1;
  }
  // Selects a source and then reports the change, so that the form copies the source into the
  // model. A failed ASSERT_GE leaves only this helper; the calling test goes on.
  static void pick(FormTelemetryControlEdit& form, const char* name) {
    const int i = entryOf(form, name);
    ASSERT_GE(i, 0) << name;
    form.sensorBox->setIndex(i);
    fire(form.sensorBox);
  }
  // Yields an empty string for a label without text and also for a child that is no Label, so an
  // expected "" does not tell the two apart.
  static std::string label(Row* row, int column) {
    auto* l = dynamic_cast<Label*>(row->children[column]);
    return l && l->text.data ? l->text.data : "";
  }
};

// Outputs run from -4000 to 4000, shown as -100% to 100% for proportional controls. An output of
// 20 is 0.5% and appears as 0%, padded to the width of the longer values. Switch controls show a
// picture at either end and the text 0 in between.
TEST_F(TelemetryControlForms, TheListShowsTypesAndLiveStates) {
  control(0).flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
  control(0).output = -4000;
  control(1).flags = TelemetryControl::ENABLED;
  control(1).output = 4000;
  control(2).flags = TelemetryControl::ENABLED;
  control(2).output = 0;
  control(3).flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
  control(3).output = 20;
  FormTelemetryControl form;
  auto row = [&](int i) { return static_cast<Row*>(form.children.data[i]); };
  EXPECT_EQ(label(row(0), FormTelemetryControl::COL_NAME), "Mx1");
  // Ten is the first number with two digits; the x in the names of single-digit rows fills that
  // place and keeps the names at three characters.
  EXPECT_EQ(label(row(9), FormTelemetryControl::COL_NAME), "M10");
  EXPECT_EQ(label(row(0), FormTelemetryControl::COL_TYPE), "[Proportional]");
  EXPECT_EQ(label(row(1), FormTelemetryControl::COL_TYPE), "[Switch]");
  EXPECT_EQ(label(row(4), FormTelemetryControl::COL_TYPE), "") << "disabled";
  EXPECT_EQ(label(row(0), FormTelemetryControl::COL_STATE), "-100%");
  EXPECT_EQ(label(row(3), FormTelemetryControl::COL_STATE), "   0%");
  EXPECT_EQ(label(row(2), FormTelemetryControl::COL_STATE), "0");
  auto* picture = static_cast<Buttonbox*>(row(1)->children[FormTelemetryControl::COL_PICTURE]);
  EXPECT_TRUE(picture->isVisible());
  EXPECT_EQ(picture->picture, &Images::ConfirmSmall);
  control(1).output = -4000;
  // The form reads the outputs again in its timer callback, so the picture follows the changed
  // output only after this call.
  form.timerCallback();
  EXPECT_EQ(picture->picture, &Images::RejectSmall);
  EXPECT_EQ(label(row(4), FormTelemetryControl::COL_STATE), "");
  EXPECT_FALSE(static_cast<Buttonbox*>(row(4)->children[FormTelemetryControl::COL_PICTURE])->isVisible());
}

TEST_F(TelemetryControlForms, EnterOpensTheEditorAndADisabledControlShowsOneRow) {
  bool onlyFirst = false;
  auto* list = new FormTelemetryControl();
  list->setFocus(true, 2);
  runForm(list, [&](unsigned tick) {
    // Releasing the keys on every tick makes a press last for one tick. The editor has from tick 2
    // to tick 6 to open, and the loop ends at tick 10, after ESC has had time to act.
    testhost::releaseAllKeys();
    if (tick == 2) testhost::pressKeys(BUTTON_F4);
    if (tick == 6) {
      // The last entry of formVec is the form on top. If that is not the editor, the cast gives
      // null and onlyFirst stays false.
      auto* edit = dynamic_cast<FormTelemetryControlEdit*>(formVec.data[formVec.count - 1]);
      onlyFirst = edit && edit->index == 2 && edit->rows[0]->isVisible();
      // Control 2 has no flags set, so it is disabled, and every row after the first must be
      // hidden.
      for (int r = 1; edit && r < FormTelemetryControlEdit::ROW_COUNT; ++r) onlyFirst = onlyFirst && !edit->rows[r]->isVisible();
      testhost::pressKeys(BUTTON_ESC);
    }
    return tick >= 10;
  });
  EXPECT_TRUE(onlyFirst);
}

TEST_F(TelemetryControlForms, PickedSourcesSetDecimalsAndRange) {
  control(0).flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
  FormTelemetryControlEdit form(m, 0);
  struct Case {
    const char* name;
    uint32_t id;
    uint8_t param, decimals;
    int32_t min, center, max;
    const char* unit;
  };
  // The cases share one form, so each pick also has to replace what the previous one stored:
  // Antenna must turn the 450/600/840 of Voltage Rx into zeros. With two decimals those three mean
  // 4.50, 6.00 and 8.40 V. Built-in sources carry sensor id 0 and are told apart by param.
  for (const Case& c : {Case{"Voltage Rx", 0, 4, 2, 450, 600, 840, "V"}, Case{"Antenna", 0, 2, 0, 0, 0, 0, " "},
                        Case{"Q (Rx1)", 0, 12, 0, 0, 0, 0, "%"}, Case{"Temp", kTlcTempDevice, 5, 1, -550, 0, 3000, "C"}}) {
    SCOPED_TRACE(c.name);
    pick(form, c.name);
    const TelemetryControl& t = control(0);
    EXPECT_EQ(t.sensorId, c.id);
    EXPECT_EQ(t.param, c.param);
    EXPECT_EQ(t.decimals, c.decimals);
    EXPECT_EQ(t.propData[0], c.min);
    EXPECT_EQ(t.propData[1], c.center);
    EXPECT_EQ(t.propData[2], c.max);
    EXPECT_EQ(form.minBox->decimals(), c.decimals);
    EXPECT_EQ(testhost::str(form.unitLabels[0]->text), c.unit);
  }
}

TEST_F(TelemetryControlForms, ASwitchControlProposesTheRangeOnOpening) {
  // PROPORTIONAL is left out, which makes this a switch control: the condition row shows, the
  // range row does not. The proposal 0/5/9 fills the hidden fields while the model keeps its
  // zeros.
  control(1).flags = TelemetryControl::ENABLED;
  control(1).param = 2;  // antenna
  FormTelemetryControlEdit form(m, 1);
  EXPECT_EQ(form.minBox->value, 0);
  EXPECT_EQ(form.centerBox->value, 5);
  EXPECT_EQ(form.maxBox->value, 9);
  EXPECT_FALSE(form.rows[FormTelemetryControlEdit::ROW_RANGE]->isVisible());
  EXPECT_TRUE(form.rows[FormTelemetryControlEdit::ROW_CONDITION]->isVisible());
  EXPECT_EQ(control(1).propData[1], 0) << "proposed into the fields only";
  // Turning it proportional stores what the fields hold.
  form.typeBox->setIndex(1);
  fire(form.typeBox);
  EXPECT_EQ(control(1).propData[1], 5);
  EXPECT_EQ(control(1).propData[2], 9);
  EXPECT_TRUE(form.rows[FormTelemetryControlEdit::ROW_RANGE]->isVisible());
}

TEST_F(TelemetryControlForms, TheRangeStaysOrdered) {
  struct Case {
    int field;
    int32_t value, min, center, max;
  };
  // The edited field keeps its value and pushes the neighbours it crosses. A minimum of 700 lifts
  // the centre from 600 to 700 but stays under 840; a centre of 400 pulls the minimum down from
  // 450; a maximum of 500 pulls the centre down.
  for (const Case& c : {Case{0, 700, 700, 700, 840}, Case{1, 400, 400, 400, 840}, Case{2, 500, 450, 500, 500},
                        Case{1, 900, 450, 900, 900}}) {
    // The control is reset for every case, since the previous one left a changed range, and before
    // the form is built, since the form fills its fields on opening.
    control(0).flags = TelemetryControl::ENABLED | TelemetryControl::PROPORTIONAL;
    control(0).param = 4;
    control(0).decimals = 2;
    control(0).propData[0] = 450;
    control(0).propData[1] = 600;
    control(0).propData[2] = 840;
    FormTelemetryControlEdit form(m, 0);
    Intbox32* boxes[3] = {form.minBox, form.centerBox, form.maxBox};
    // No fire() follows: setValue() with false as second argument reports the change by itself,
    // and the model is already updated when it returns.
    boxes[c.field]->setValue(c.value, false);
    EXPECT_EQ(control(0).propData[0], c.min) << c.field << " " << c.value;
    EXPECT_EQ(control(0).propData[1], c.center) << c.field << " " << c.value;
    EXPECT_EQ(control(0).propData[2], c.max) << c.field << " " << c.value;
    EXPECT_EQ(form.minBox->value, c.min);
  }
}

TEST_F(TelemetryControlForms, SwitchFieldsAndTheModelFile) {
  control(0).flags = TelemetryControl::ENABLED;
  {
    FormTelemetryControlEdit form(m, 0);
    pick(form, "Temp");
    // Index 1 of the condition box is stored as binCondition 1. The threshold of 300 set below
    // means 30.0 C, because picking Temp gave the control one decimal.
    form.conditionBox->setIndex(1);
    fire(form.conditionBox);
    form.thresholdBox->setValue(300, false);
    form.hysteresisBox->setValue(-5, false);
    form.durationBox->setValue(250, false);
    form.defaultBox->setValue(-40, false);
    // Assigning the text directly does not notify the form, so the callback is fired by hand to
    // copy the label into the model.
    form.labelBox->text.assign("Heat");
    fire(form.labelBox);
    // The -5 entered above is raised to 0 in the field itself.
    EXPECT_EQ(form.hysteresisBox->value, 0) << "the hysteresis is never negative";
  }
  const TelemetryControl& c = control(0);
  EXPECT_EQ(c.binCondition, 1);
  EXPECT_EQ(c.binThreshold, 300);
  EXPECT_EQ(c.binHold, 250);
  EXPECT_EQ(c.defaultPercent, -40);
  EXPECT_STREQ(c.label.data, "Heat");
  // The form is gone by now, so the file is written from the model alone. The file name is changed
  // between startEditing() and finishEditing(), and save() reports success as 0.
  m->startEditing();
  strncpy(m->fileName, "tctrl.jsn", sizeof m->fileName - 1);
  m->finishEditing(true);
  ASSERT_EQ(m->save(true), 0);
  // Loading into a second Model proves that the values came from the file and not from the edited
  // object.
  Model back;
  ASSERT_EQ(back.load("tctrl.jsn", false), 0);
  const TelemetryControl& b = back.telemetryControls.data[0];
  EXPECT_EQ(b.sensorId, kTlcTempDevice);
  EXPECT_EQ(b.param, 5);
  EXPECT_EQ(b.decimals, 1);
  EXPECT_EQ(b.binCondition, 1);
  EXPECT_EQ(b.binThreshold, 300);
  EXPECT_EQ(b.binHold, 250);
  EXPECT_EQ(b.defaultPercent, -40);
  EXPECT_STREQ(b.label.data, "Heat");
  // Only the ENABLED bit is compared; the test makes no demand on the other flags.
  EXPECT_EQ(b.flags & TelemetryControl::ENABLED, TelemetryControl::ENABLED);
}

TEST_F(TelemetryControlForms, AnIndexWithoutAControlClosesTheEditor) {
  bool closed = true;
  // Valid indices end at kMaxTelemetryControls - 1, so this is the first one past the end. The
  // tick callback clears closed, and the test passes only if the editor closes before a single
  // tick; returning true at tick 2 keeps a failing run from hanging.
  runForm(new FormTelemetryControlEdit(m, short(Model::kMaxTelemetryControls)), [&](unsigned tick) {
    closed = false;
    return tick >= 2;
  });
  EXPECT_TRUE(closed);
}

}  // namespace
