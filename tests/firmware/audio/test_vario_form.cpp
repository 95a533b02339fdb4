// The vario form driven by keys and its fields: the mode's rows, the sensor's preset range and
// decimals, the ordered range, the set chosen by the switch, and the model file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "audio/audio.h"
#include "audio/formvario.h"
#include "../menus/menus_fixture.h"
#include "ui/buttonbox.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/selectbox.h"

namespace {

constexpr uint32_t kVarioClimbDevice = 0x0001A821;   // row 2: parameter 1 is a climb rate
constexpr uint32_t kVarioCurrentDevice = 0x0001A851;  // row 5
constexpr uint32_t kVarioUnknownDevice = 0x00011234;  // not in the table

// The sensors give the form one temperature, one climb rate, one speed from the same device as the
// temperature, and one that the range table does not know. v points into the fixture's model, so
// changes made by a form are visible through it at once.
class VarioForm : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    m->stateWord = 4;
    sensor(kVarioCurrentDevice, 5, "Temp", "C", 215, 1);
    sensor(kVarioClimbDevice, 1, "Climb", "m/s", 12, 1);
    sensor(kVarioUnknownDevice, 3, "Other", "x", 1234, 3);
    sensor(kVarioCurrentDevice, 3, "Rpm", "rpm", 2000, 0);
    v = m->getVario();
  }
  // Inserts before the first record that is not smaller, which keeps the list sorted whatever the
  // order of the calls in SetUp().
  void sensor(uint32_t id, uint8_t param, const char* label, const char* unit, int32_t value, uint8_t decimals) {
    Telemetry t(id, param);
    strcpy(t.label, label);
    strcpy(t.unit, unit);
    t.setValue(1, value, decimals);
    int at = 0;
    while (at < m->sensors.count && m->sensors.data[at] < t) ++at;
    m->sensors.insertAt(t, at);
  }
  // Matches at the start of the option text only: rfind() with position 0 can succeed nowhere
  // else. The entry "..." is found the same way and stands for no sensor.
  static int entryOf(FormVario& form, const char* label) {
    for (int i = 0; i < form.sensorBox->count; ++i)
      if (std::string(form.sensorBox->optionText(i)).rfind(label, 0) == 0) return i;
    return -1;
  }
  // Sets the entry and then calls the change callback, which is what makes the form store the
  // sensor and preset its range.
  static void choose(FormVario& form, int entry) {
    form.sensorBox->setIndex(entry);
    form.sensorBox->changeCallback(form.sensorBox->callbackContext, form.sensorBox);
  }
  // With false as second argument the field reports the change itself, so no callback is called by
  // hand as in choose().
  static void setField(FormVario& form, int field, int32_t value) { form.fields[field]->setValue(value, false); }

  Form* top() { return formVec.data[formVec.count - 1]; }

  Vario* v = nullptr;
};

TEST_F(VarioForm, ModeSensorPicksTheFirstClimbRateAndShowsItsRows) {
  auto* form = new FormVario();
  // Row 0 holds the mode and is left out of the loop, since it stays visible.
  for (int r = FormVario::ROW_SWITCH; r < FormVario::ROW_COUNT; ++r)
    EXPECT_FALSE(form->children.data[r]->isVisible()) << "mode off shows only the mode, row " << r;
  std::vector<bool> shown;
  std::string f1;
  // ENTER opens the mode field, two steps UP lead from off to sensor, and the second ENTER
  // confirms. The lambda copies what it sees into locals because the form is not to be touched
  // after the run.
  runKeys(form, {{2, BUTTON_ENTER}, {4, BUTTON_UP}, {6, BUTTON_UP}, {8, BUTTON_ENTER}}, 12, [&] {
    for (int r = 0; r < FormVario::ROW_COUNT; ++r) shown.push_back(top()->children.data[r]->isVisible());
    f1 = static_cast<const String*>(top()->softKeys[0].content)->data;
  });
  EXPECT_EQ(v->mode, Vario::MODE_SENSOR);
  // Switching the mode also fills the set: the sensor with a climb rate is picked from among the
  // four, with a range of -10.0 to 10.0 and dead zones of 0.1 on both sides.
  const VarioSettings& s = v->getSettings(0);
  EXPECT_EQ(s.sensorId, kVarioClimbDevice);
  EXPECT_EQ(s.sensorParam, 1);
  EXPECT_EQ(s.minimum, -100);
  EXPECT_EQ(s.center, 0);
  EXPECT_EQ(s.maximum, 100);
  EXPECT_EQ(s.deadZoneNeg, -1);
  EXPECT_EQ(s.deadZonePos, 1);
  EXPECT_EQ(s.decimals, 1);
  EXPECT_EQ(shown, (std::vector<bool>{true, true, false, false, false, false, false, false}))
      << "the set is not enabled yet";
  EXPECT_EQ(f1, "1)");
  EXPECT_EQ(m->changed, 1);
}

TEST_F(VarioForm, AChosenSensorPresetsItsRange) {
  v->mode = Vario::MODE_SENSOR;
  v->getSettings(0).enabled = 1;
  FormVario form;
  struct Case {
    const char* label;
    int32_t min, center, max;
    uint8_t decimals;
  };
  // The cases share one form, so every choice must replace the previous preset. Temp keeps 0 as
  // its centre, as it lies inside -550 to 3000; for Rpm the centre is the middle, 4000. Other and
  // "..." fall back to -100/0/100, where Other keeps its three decimals, so the limits mean -0.100
  // and 0.100.
  for (const Case& c : {Case{"Temp", -550, 0, 3000, 1}, Case{"Rpm", 0, 4000, 8000, 0}, Case{"Climb", -100, 0, 100, 1},
                        Case{"Other", -100, 0, 100, 3}, Case{"...", -100, 0, 100, 0}}) {
    SCOPED_TRACE(c.label);
    const int entry = entryOf(form, c.label);
    ASSERT_GE(entry, 0);
    choose(form, entry);
    const VarioSettings& s = v->getSettings(0);
    EXPECT_EQ(s.minimum, c.min);
    EXPECT_EQ(s.center, c.center);
    EXPECT_EQ(s.maximum, c.max);
    EXPECT_EQ(s.decimals, c.decimals);
    EXPECT_EQ(form.fields[FormVario::FIELD_MAX]->value, c.max);
    EXPECT_EQ(form.fields[FormVario::FIELD_MAX]->decimals(), c.decimals);
  }
}

TEST_F(VarioForm, TheRangeStaysOrdered) {
  v->mode = Vario::MODE_SENSOR;
  VarioSettings& s = v->getSettings(0);
  s.enabled = 1;
  s.sensorId = kVarioClimbDevice;
  s.sensorParam = 1;
  s.decimals = 1;
  struct Case {
    int field;
    int32_t value, min, center, max;
  };
  // The edited value wins and the limits it crosses are moved to it. A minimum of 150 passes both
  // centre and maximum, so all three become 150; a maximum of 80 crosses nothing and leaves -100
  // and 0 alone.
  for (const Case& c : {Case{FormVario::FIELD_MIN, 50, 50, 50, 100}, Case{FormVario::FIELD_MIN, 150, 150, 150, 150},
                        Case{FormVario::FIELD_CENTER, -150, -150, -150, 100}, Case{FormVario::FIELD_CENTER, 200, -100, 200, 200},
                        Case{FormVario::FIELD_MAX, -120, -120, -120, -120}, Case{FormVario::FIELD_MAX, 80, -100, 0, 80}}) {
    // s refers to the model's own set, changed by the previous case, so it is restored before the
    // form reads it.
    s.minimum = -100;
    s.center = 0;
    s.maximum = 100;
    FormVario form;
    setField(form, c.field, c.value);
    EXPECT_EQ(s.minimum, c.min) << c.field << " " << c.value;
    EXPECT_EQ(s.center, c.center) << c.field << " " << c.value;
    EXPECT_EQ(s.maximum, c.max) << c.field << " " << c.value;
    EXPECT_EQ(form.fields[FormVario::FIELD_CENTER]->value, c.center) << "the fields are refilled";
  }
}

TEST_F(VarioForm, TheSwitchChoosesTheSetShownAndTheToneBarPreviews) {
  v->mode = Vario::MODE_SENSOR;
  for (int i = 0; i < Vario::kSettings; ++i) {
    v->getSettings(uint8_t(i)).enabled = 1;
    // The maxima 100, 200 and 300 tell the sets apart, so the field's value shows which one the
    // form has loaded.
    v->getSettings(uint8_t(i)).maximum = 100 * (i + 1);
  }
  v->sw.setSpecialFunc(int8_t(SwitchItem::SOURCE_LOGIC_FIRST), 0, 0);
  // Only a proportional switch can reach set 2; otherwise it chooses between the first two.
  v->sw.flags |= SwitchItem::PROPORTIONAL;
  m->logicSwitches.data[0].previousValue = 4000;
  v->toneValue = 40;
  FormVario form;
  EXPECT_EQ(form.activeSet, 2);
  EXPECT_EQ(form.fields[FormVario::FIELD_MAX]->value, 300);
  EXPECT_EQ(form.toneBar->value, 40);
  m->logicSwitches.data[0].previousValue = -4000;
  // The form looks at the switch again in its timer callback and then reloads its fields from the
  // new set. The caption counts from 1, so set 0 reads "1)".
  form.timerCallback();
  EXPECT_EQ(form.activeSet, 0);
  EXPECT_EQ(form.fields[FormVario::FIELD_MAX]->value, 100);
  EXPECT_EQ(std::string(form.f1Caption.data), "1)");
}

TEST_F(VarioForm, EditedSetsSurviveTheModelFile) {
  v->mode = Vario::MODE_SENSOR;
  v->getSettings(0).enabled = 1;
  {
    FormVario form;
    // The sensor comes before the dead zones, since choosing one presets the set. With Temp's
    // single decimal, 25 and -30 mean 2.5 and -3.0.
    choose(form, entryOf(form, "Temp"));
    setField(form, FormVario::FIELD_DEAD_POS, 25);
    setField(form, FormVario::FIELD_DEAD_NEG, -30);
  }
  // The form's block has ended, so only the model feeds the file. The name is set within an
  // editing pair, and then a second Model loads the file.
  m->startEditing();
  strncpy(m->fileName, "vario.jsn", sizeof m->fileName - 1);
  m->finishEditing(true);
  ASSERT_EQ(m->save(true), 0);
  Model back;
  ASSERT_EQ(back.load("vario.jsn", false), 0);
  EXPECT_EQ(back.vario.mode, Vario::MODE_SENSOR);
  for (int i = 0; i < Vario::kSettings; ++i) {
    const VarioSettings& a = v->getSettings(uint8_t(i));
    const VarioSettings& b = back.vario.getSettings(uint8_t(i));
    EXPECT_EQ(a.sensorId, b.sensorId) << i;
    EXPECT_EQ(a.sensorParam, b.sensorParam) << i;
    EXPECT_EQ(a.minimum, b.minimum) << i;
    EXPECT_EQ(a.center, b.center) << i;
    EXPECT_EQ(a.maximum, b.maximum) << i;
    EXPECT_EQ(a.deadZonePos, b.deadZonePos) << i;
    EXPECT_EQ(a.deadZoneNeg, b.deadZoneNeg) << i;
    EXPECT_EQ(a.decimals, b.decimals) << i;
    EXPECT_EQ(a.enabled, b.enabled) << i;
  }
  // Fixed numbers complete the comparison above, which would also hold if the edits had never
  // reached the model.
  EXPECT_EQ(back.vario.getSettings(0).deadZonePos, 25);
  EXPECT_EQ(back.vario.getSettings(0).sensorId, kVarioCurrentDevice);
}

}  // namespace
