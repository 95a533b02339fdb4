// marlet-sim's "Sensors/Logging Setup" over the real model: the rows of the sensor table with
// their unit selectors, logging and units stored in the records, deleting that holds while the
// form is open (the device's name row goes with its last value), clearing the table behind the
// question, and the live value box above or below the focused row.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "telemetry/formsensorsetup.h"
#include "telemetry/formsensortransmitter.h"
#include "telemetry/sensorsetup.h"
#include "menus/menucodes.h"
#include "telemetry/timerstelemetry.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/forms_fixture.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"
#include "../../firmware/telemetry/sensorrows.h"

namespace {

// Drives the sensor setup form without a user: tests fill the model's sensor table, build the form
// on it, press its keys or set its boxes, and then compare the table with the rows. The form's
// boxes are looked up by row number and not by record number, and rows move when something is
// deleted, so rowOf translates a device and sensor into the current row. Dialogs opened by a key
// are operated from the sleep hook, which therefore has to be in place before the key is pressed.
// SetUp registers the menu forms and TearDown takes every registration back.
class SensorSetupGen1Test : public Gen1FormsTest {
protected:
  void SetUp() override {
    Gen1FormsTest::SetUp();
    installSystemHooks();
    installModelHooks();
    registerTimersTelemetry();
    m = config.getModel();
    ASSERT_NE(m, nullptr);
  }
  void TearDown() override {
    for (int i = 0; i < kMenuForms; ++i) registerMenuForm(i, nullptr);
    Gen1FormsTest::TearDown();
  }
  void addSensor(uint32_t id, uint8_t param, const char* label, const char* unit = "") {
    Telemetry t(id, param);
    t.setLabel(label, 14);
    strcpy(t.unit, unit);
    m->sensors.append(t);
  }
  void twoDevices() {
    for (const sensorrows::Sensor& s : sensorrows::kTwoDevices) addSensor(s.id, s.param, s.label, s.unit);
  }
  std::vector<std::string> keys() const { return sensorrows::keys(*m); }
  // Compares the row kind as well, so fixed rows cannot match by a chance id. The result is -1
  // when the sensor has no row, and it goes stale once a row is added or deleted.
  static int rowOf(FormSensorSetup& f, uint32_t id, uint8_t param) {
    for (int i = 0; i < int(f.rowSensors.count); ++i)
      if (f.rowSensors.data[i].kind() == DISPLAYED_SENSOR && uint32_t(f.rowSensors.data[i].id) == id &&
          f.rowSensors.data[i].param == param)
        return i;
    return -1;
  }
  // Gives "?" when the slot holds something other than a Label, so a wrong component fails the
  // text comparison instead of crashing the test.
  static std::string labelOf(FormSensorSetup& f, int row, int slot) {
    auto* r = static_cast<Row*>(f.content->getComponent(row));
    auto* l = dynamic_cast<Label*>(r->getComponent(slot));
    return l ? std::string(l->label.data) : "?";
  }
  Model* m = nullptr;
};

TEST_F(SensorSetupGen1Test, RowsWithUnitSelectorsLoggingAndTheCount) {
  twoDevices();
  m->sensors.data[2].unitIndex = 2;
  m->sensors.data[5].flags = 0;
  config.temperatureUnit = 1;
  config.debug = 1;
  FormSensorSetup f;
  // Three fixed rows, two rows for each device besides its values, and four values make 11.
  // Records 0 to 3 sit in rows 4 to 7 and records 4 and 5 in rows 9 and 10, so the unit set in
  // record 2 shows in row 6.
  ASSERT_EQ(f.content->count(), 3 + 2 * 2 + 4);
  EXPECT_EQ(rowOf(f, 0x00A40001, 0), 4);
  EXPECT_EQ(rowOf(f, 0x00B50002, 1), 10);
  // The id is shown as two decimal halves, the low one first: 0x00A40001 gives 1 and then 0x00A4 =
  // 164.
  EXPECT_EQ(labelOf(f, 4, 0), "Vario [00001:00164]");
  CharSelectbox* speed = f.unitBoxes.data[5];
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->count, 5);
  EXPECT_STREQ(speed->text.data, "m/s");
  ASSERT_NE(f.unitBoxes.data[6], nullptr);
  EXPECT_STREQ(f.unitBoxes.data[6]->text.data, "ft.");
  EXPECT_EQ(f.unitBoxes.data[7], nullptr) << "a temperature has no table";
  // The literal is split because F is a hex digit and would otherwise be read as part of the \xB0
  // escape.
  EXPECT_EQ(labelOf(f, 7, 2), "\xC2\xB0" "F");
  EXPECT_EQ(f.logBoxes.data[5]->index, 1);
  EXPECT_EQ(f.logBoxes.data[10]->index, 0);
  EXPECT_STREQ(f.countCaption.data, "(6)");
  EXPECT_EQ(f.buttons[3].kind, uint32_t(KEY_PICTURE_INACTIVE)) << "Delete on a fixed row";
}

TEST_F(SensorSetupGen1Test, ChoicesAreStoredInTheRecords) {
  twoDevices();
  FormSensorSetup f;
  f.unitBoxes.data[5]->setIndex(1);  // km/h
  f.logBoxes.data[10]->setIndex(0);
  f.receiverBox->setIndex(1);
  // One call made for the unit box has to store all three choices: the unit of record 1 (row 5),
  // the logging of record 5 (row 10) and the receiver's option bit.
  FormSensorSetup::selectedIndexChanged(&f, f.unitBoxes.data[5]);
  EXPECT_EQ(m->sensors.data[1].unitIndex, 1);
  EXPECT_EQ(m->sensors.data[5].flags & Telemetry::SAVING, 0);
  EXPECT_NE(m->optionWord & Model::OW_LOG_RX, 0);
}

TEST_F(SensorSetupGen1Test, DeletingHoldsWhileOpenAndTakesTheLastValuesDevice) {
  twoDevices();
  FormSensorSetup f;
  f.content->setFocus(true, rowOf(f, 0x00A40001, 2));
  // Moves the key states on to the new focus; Delete becomes active because a value row is focused
  // now.
  f.checkButtons();
  EXPECT_EQ(f.buttons[3].kind, uint32_t(KEY_PICTURE));
  f.buttonClicked(BTN_F4, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"1.0", "1.1", "1.3", "2.0", "2.1"}));
  // The row is looked up again because the deletion above moved the second device up by one.
  f.content->setFocus(true, rowOf(f, 0x00B50002, 1));
  f.buttonClicked(BTN_F4, 1);
  EXPECT_EQ(keys(), (std::vector<std::string>{"1.0", "1.1", "1.3"})) << "the receiver's name row went too";
  EXPECT_EQ(f.content->count(), 3 + 2 + 2);
  // The detection adds the altitude again: the next tick of the form removes it.
  addSensor(0x00A40001, 2, "Altitude", "m");
  f.timerCallback();
  EXPECT_EQ(keys(), (std::vector<std::string>{"1.0", "1.1", "1.3"}));
  EXPECT_STREQ(f.countCaption.data, "(3)");
}

TEST_F(SensorSetupGen1Test, AutoEmptiesTheTableOnlyWhenConfirmed) {
  twoDevices();
  FormSensorSetup f;
  // The declined answer has to come first, since it leaves the six records for the confirmed one
  // to clear.
  for (int answer : {0, 1}) {
    // Runs while the question waits: it sets the answer and removes the form, which lets the key
    // press below return.
    testhost::setSleepHook([answer](unsigned) {
      if (auto* q = dynamic_cast<FormYesNo*>(FormManager::instance(nullptr)->topForm())) {
        q->result = uint8_t(answer);
        q->removeForm();
      }
    });
    f.buttonClicked(BTN_F1, 1);
    testhost::setSleepHook(nullptr);
    EXPECT_EQ(m->sensors.count, answer ? 0u : 6u) << "answer " << answer;
  }
  EXPECT_EQ(f.content->count(), 3);
  EXPECT_STREQ(f.countCaption.data, "(0)");
}

TEST_F(SensorSetupGen1Test, TheValueBoxFollowsTheFocusedRow) {
  for (int d = 0; d < 3; ++d) {
    addSensor(0x00A40001u + uint32_t(d), 0, "Dev");
    addSensor(0x00A40001u + uint32_t(d), 1, "Alt", "V");
    addSensor(0x00A40001u + uint32_t(d), 2, "Cur", "A");
  }
  m->stateWord = sensorsetup::kModelRunning;
  FormSensorSetup f;
  const uint32_t boxColor = GetColor(ColorRole(6)) & 0xFFFFFFu;
  struct Case {
    int row;
    bool above;
  };
  // The first value row lies low in the list; the last one is scrolled into view at the
  // bottom; going back up scrolls a middle one to the top, where the box goes below it.
  for (const Case c : {Case{5, true}, Case{rowOf(f, 0x00A40003, 2), true}, Case{rowOf(f, 0x00A40002, 1), false}}) {
    f.content->setFocus(true, c.row);
    // Ends the scrolling at once, so that scrollPos already has its final value when the row's
    // place on screen is worked out.
    f.content->disableAnimating();
    const int top = f.content->getComponentsTop(c.row) - f.content->scrollPos;
    const int h = Font::getFontHeight(FONT_14x18) + 2;
    // The box is h pixels high and touches the row: it starts h above the row's top, or right at
    // its bottom edge.
    const int y = c.above ? top - h : top + f.content->getComponent(c.row)->getHeight();
    DisplayAdapter root(display);
    root.setColor(0xff000000u);
    root.filledRectangle(0, 0, 320, 240);
    DisplayAdapter a(&root);
    a.setDimensions(0, 0, 320, 210);
    f.printForm(&a);
    EXPECT_EQ(testhost::screen::pixel(216, y + 1), boxColor) << "row " << c.row;
    // This probe lies inside the focused row, 2 pixels below its top or 2 above its bottom. It has
    // to stay black, so the box may not cover the row it belongs to.
    EXPECT_EQ(testhost::screen::pixel(216, c.above ? y + h + 2 : y - 2), 0u) << "row " << c.row;
  }
}

TEST_F(SensorSetupGen1Test, EnterOnTheTransmitterRowChoosesWhatTheTransmitterLogs) {
  m->startEditing();
  // With the bit cleared the dialog's alarms box must open at 0, so choosing 1 below is a real
  // change.
  m->optionWord = uint16_t(m->optionWord & ~Model::OW_BIT9);
  m->finishEditing(true);
  SwitchItem logic1(true, false);
  logic1.setSpecialFunc(0, 0, 0);
  FormSensorSetup f;
  f.content->setFocus(true, FormSensorSetup::ROW_TRANSMITTER);
  // The expectations in the hook run only if the dialog opens; this flag shows that they did.
  bool seen = false;
  testhost::setSleepHook([&](unsigned) {
    auto* t = dynamic_cast<FormSensorTransmitter*>(FormManager::instance(nullptr)->topForm());
    if (!t) return;
    seen = true;
    EXPECT_EQ(t->alarmsBox->index, 0);
    t->alarmsBox->setIndex(1);
    t->controls[2]->switchItem = logic1;
    FormSensorTransmitter::selectedIndexChanged(t, t->alarmsBox);
    t->buttonClicked(BTN_F5, 1);
  });
  f.content->buttonClicked(BTN_ENTER, 1);
  f.buttonClicked(BTN_ENTER, 1);
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(seen);
  EXPECT_TRUE(sensorsetup::logsAlarms(m));
  EXPECT_TRUE(m->saveControlSwitches[2] == logic1);
  EXPECT_EQ(f.content->focusedIndex, FormSensorSetup::ROW_TRANSMITTER);
}

TEST_F(SensorSetupGen1Test, ADegreeUnitOfTheModelFileShowsAsDegrees) {
  testhost::writeFile("Model/temp.jsn",
                      R"({"Global":{"Type":"Global","Name":"Temp","Model-Type":1},)"
                      R"("T":{"Type":"Telem-Detect","Data":[{"Type":"Telem-Dx","ID":7001,"Param":0,"Label":"Motor"},)"
                      R"({"Type":"Telem-Dx","ID":7001,"Param":3,"Label":"Motor temp","Unit":"\u00b0C"}]}})");
  ASSERT_EQ(m->load("temp.jsn", false), 0);
  for (const auto& [fahrenheit, unit] : {std::pair<int, const char*>{0, "\xC2\xB0" "C"}, {1, "\xC2\xB0" "F"}}) {
    // Set before the form is built, as the unit labels are read from the fresh form. The record
    // keeps its Celsius unit in both rounds.
    config.temperatureUnit = fahrenheit;
    FormSensorSetup f;
    const int row = rowOf(f, 7001, 3);
    ASSERT_GE(row, 0);
    EXPECT_EQ(labelOf(f, row, 1), "Motor temp");
    EXPECT_EQ(labelOf(f, row, 2), unit) << "Fahrenheit " << fahrenheit;
  }
}

TEST_F(SensorSetupGen1Test, TheMenuCodeOpensTheForm) {
  // The caller owns the form that comes back and has to delete it.
  Form* f = createMenuForm(MC_SENSORS, nullptr);
  EXPECT_NE(dynamic_cast<FormSensorSetup*>(f), nullptr);
  delete f;
}

}  // namespace
