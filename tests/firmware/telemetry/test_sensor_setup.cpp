// The sensor and logging set-up driven by keys on the headless host: the rows of the sensor
// table, logging and unit choices into the records, deletion that holds while the form is
// open, the reset of the whole table and the live value text.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "telemetry/formsensorsetup.h"
#include "telemetry/sensorsetup.h"
#include "../menus/menus_fixture.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formtextbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "sensorrows.h"

namespace {

// Opens the sensor set-up form on a prepared sensor table, drives it with keys at given ticks and
// checks the records it leaves behind. Tests that only inspect rows build the form on the stack;
// those that press keys pass a heap form to runKeys or runForm and copy what they need from its
// widgets in a callback while it is still open. Rows and records have different indexes, because
// fixed rows and spacers come in between, so rowOf finds the row by device id and parameter. The
// last test compares drawn pixels instead of records.
class SensorSetup : public MenusTest {
protected:
  void SetUp() override {
    MenusTest::SetUp();
    // State 1 is a stopped model; the drawing test switches to 4 for a running one.
    m->stateWord = 1;
  }

  // Appends straight to the table without a telemetry frame, so the caller decides the order and
  // must keep the texts short enough for the record's fields.
  void addSensor(uint32_t id, uint8_t param, const char* label, const char* unit = "") {
    Telemetry t(id, param);
    strcpy(t.label, label);
    strcpy(t.unit, unit);
    m->sensors.append(t);
  }

  void twoDevices() {
    for (const sensorrows::Sensor& s : sensorrows::kTwoDevices) addSensor(s.id, s.param, s.label, s.unit);
  }

  std::vector<std::string> sensorKeys() const { return sensorrows::keys(*m); }

  // Row index of a sensor in the form.
  static int rowOf(FormSensorSetup* f, uint32_t id, uint8_t param) {
    // rowSensors has one entry per form row, in step with children, so the index found here can be
    // used for focus and for the row's widgets. The kind is compared first, as fixed rows and
    // spacers are no sensors. Returns -1 if the sensor has no row.
    for (int i = 0; i < f->rowSensors.count; ++i)
      if (f->rowSensors.data[i].kind() == DISPLAYED_SENSOR && uint32_t(f->rowSensors.data[i].id) == id &&
          f->rowSensors.data[i].param == param)
        return i;
    return -1;
  }
};

TEST_F(SensorSetup, RowsFollowTheTableWithUnitChoicesAndLogging) {
  twoDevices();
  // Records 2 and 5 are shown in rows 6 and 10: three fixed rows and a spacer shift the first
  // device by 4, a second spacer the next one by 5.
  m->sensors.data[2].unitIndex = 2;
  m->sensors.data[5].flags = 0;
  config.temperatureUnit = 1;
  FormSensorSetup form;
  // Three fixed rows, then per device a spacer and its name row, then its values.
  ASSERT_EQ(form.children.count, 3 + 2 * 2 + 4);
  EXPECT_EQ(rowOf(&form, 0x00A40001, 0), 4);
  EXPECT_EQ(rowOf(&form, 0x00A40001, 1), 5);
  EXPECT_EQ(rowOf(&form, 0x00B50002, 1), 10);
  Selectbox* speed = form.unitBoxes.data[5];
  ASSERT_NE(speed, nullptr);
  EXPECT_EQ(speed->count, 5);
  EXPECT_STREQ(speed->optionText(4), "kt.");
  ASSERT_NE(form.unitBoxes.data[6], nullptr);
  EXPECT_EQ(form.unitBoxes.data[6]->selected, 2);
  EXPECT_EQ(form.unitBoxes.data[7], nullptr) << "a temperature has no table";
  Row* temp = static_cast<Row*>(form.children.data[7]);
  // The unit cell shows the user's temperature unit, not the one in the record. The literal is
  // split because F would be read as part of the hex escape.
  EXPECT_STREQ(static_cast<Label*>(temp->children[2])->text.data, "\xC2\xB0" "F");
  EXPECT_EQ(form.logBoxes.data[5]->selected, 1);
  EXPECT_EQ(form.logBoxes.data[10]->selected, 0);
  // The caption counts records, names included, not the eleven rows.
  EXPECT_STREQ(form.countCaption.data, "(6)");
}

TEST_F(SensorSetup, UnitTablesMatchTheWholeUnitText) {
  struct Case {
    const char* unit;
    int count;
    const char* first;
  };
  for (const Case& c : {Case{"m/s", 5, "m/s"}, Case{"m", 5, "m"}, Case{"kPa", 5, "kPa"}, Case{"ml", 5, "ml"},
                        Case{"mlM", 4, "ml/m"}, Case{"mm", 0, nullptr}, Case{"M", 0, nullptr},
                        Case{"", 0, nullptr}}) {
    // Starting from -1 shows that the count is also written when no table is found; it must then
    // be 0.
    int count = -1;
    // The whole text has to match, case included: mm must not find the table for m, nor M. The
    // spelling mlM has its own table, which starts with ml/m.
    const char* const* table = sensorsetup::unitTable(c.unit, &count);
    EXPECT_EQ(count, c.count) << c.unit;
    if (c.first) {
      ASSERT_NE(table, nullptr) << c.unit;
      EXPECT_STREQ(table[0], c.first) << c.unit;
    } else {
      EXPECT_EQ(table, nullptr) << c.unit;
    }
  }
}

TEST_F(SensorSetup, LoggingAndUnitChoicesAreStored) {
  twoDevices();
  // Cleared first, so that the check after the keys proves that the choices marked the model as
  // changed.
  m->changed = 0;
  auto* form = new FormSensorSetup();
  // The climb row: its unit box first, then its logging box.
  form->setFocus(true, 5);
  // UP at tick 6 takes the unit from 0 to 1 and ENTER keeps it. UP at tick 10 then leads to the
  // logging box, where DOWN at tick 14 turns logging from 1 to 0.
  runKeys(form,
          {{2, BUTTON_ENTER}, {4, BUTTON_ENTER}, {6, BUTTON_UP}, {8, BUTTON_ENTER}, {10, BUTTON_UP},
           {12, BUTTON_ENTER}, {14, BUTTON_DOWN}, {16, BUTTON_ENTER}},
          24);
  EXPECT_EQ(m->changed, 1);
  const Telemetry& climb = m->sensors.data[1];
  EXPECT_EQ(climb.unitIndex, 1);
  EXPECT_EQ(climb.flags & Telemetry::SAVING, 0);
  EXPECT_EQ(m->sensors.data[2].flags & Telemetry::SAVING, Telemetry::SAVING) << "other rows unchanged";
}

TEST_F(SensorSetup, ReceiverLoggingSwitchesTheModelFlag) {
  // The receiver has no sensor record, so its logging choice is a bit in the model's option word.
  // It is set first so that switching it off can be seen.
  m->optionWord = uint16_t(m->optionWord | Model::OW_LOG_RX);
  auto* form = new FormSensorSetup();
  form->setFocus(true, 1);
  runKeys(form, {{2, BUTTON_ENTER}, {4, BUTTON_DOWN}, {6, BUTTON_ENTER}}, 10);
  EXPECT_EQ(m->optionWord & Model::OW_LOG_RX, 0);
}

TEST_F(SensorSetup, DeletingKeepsNameRowsOnlyWhileTheDeviceHasValues) {
  struct Case {
    const char* what;
    std::vector<std::pair<uint32_t, uint8_t>> deletions;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {"one value", {{0x00A40001, 2}}, {"1.0", "1.1", "1.3", "2.0", "2.1"}},
      {"the last value takes the name", {{0x00B50002, 1}}, {"1.0", "1.1", "1.2", "1.3"}},
      {"a name keeps the values", {{0x00A40001, 0}}, {"1.1", "1.2", "1.3", "2.0", "2.1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearVector(m->sensors);
    twoDevices();
    auto* form = new FormSensorSetup();
    std::map<unsigned, uint32_t> keys;
    unsigned tick = 2;
    // Stays at -1 if the callback is not run, which would fail the check at the end.
    int rows = -1;
    for (const auto& d : c.deletions) {
      const int row = rowOf(form, d.first, d.second);
      ASSERT_GE(row, 0);
      form->setFocus(true, row);
      keys[tick] = BUTTON_F4;
      tick += 2;
    }
    // The row count is read in the callback, while the form is still open.
    runKeys(form, keys, tick + 4, [&] { rows = form->children.count; });
    EXPECT_EQ(sensorKeys(), c.left);
    EXPECT_GT(rows, 3);
  }
}

TEST_F(SensorSetup, DeletedSensorsStayDeletedWhileTheFormIsOpen) {
  twoDevices();
  // Telemetry recreates the record at tick 10; the next periodic pass removes it again.
  // Every tick is 50 ms of the clock.
  auto* again = new FormSensorSetup();
  again->setFocus(true, rowOf(again, 0x00A40001, 2));
  // Starts as true so that the test fails if the form closes before tick 40.
  bool seen = true;
  runForm(again, [&](unsigned tick) {
    // Releasing the keys at each tick makes F4 a single short press instead of one that is held.
    testhost::releaseAllKeys();
    testhost::advance(50);
    if (tick == 2) testhost::pressKeys(BUTTON_F4);
    if (tick == 10) addSensor(0x00A40001, 2, "Altitude", "m");
    // From tick 10 to tick 40 the clock moves 1.5 seconds, which gives the periodic pass time to
    // remove the new record before the table is read.
    if (tick >= 40) {
      seen = false;
      for (int i = 0; i < m->sensors.count; ++i)
        if (m->sensors.data[i].id == 0x00A40001 && m->sensors.data[i].param == 2) seen = true;
      return true;
    }
    return false;
  });
  EXPECT_FALSE(seen);
  // Once the form is closed the sensor may come back.
  addSensor(0x00A40001, 2, "Altitude", "m");
  FormSensorSetup reopened;
  // The list of deleted sensors ends with the form that made it, so a new form shows the sensor
  // again.
  EXPECT_GE(rowOf(&reopened, 0x00A40001, 2), 0);
}

TEST_F(SensorSetup, FixedRowsCannotBeDeleted) {
  twoDevices();
  for (int row : {0, 1, 2}) {
    auto* form = new FormSensorSetup();
    form->setFocus(true, row);
    SoftKeyType f4 = SOFTKEY_EMPTY;
    // Entry 3 is the soft key for F4. Its type is copied while the form is open; for rows 1 and 2
    // it must be shown as disabled.
    runKeys(form, {{2, BUTTON_F4}}, 6, [&] { f4 = form->softKeys[3].type; });
    EXPECT_EQ(m->sensors.count, 6) << row;
    if (row > 0) { EXPECT_EQ(f4, SOFTKEY_IMAGE_DISABLED) << row; }
  }
}

TEST_F(SensorSetup, AutoAskedWithYesEmptiesTheTable) {
  struct Case {
    uint32_t answer;
    int left;
  };
  // F1 asks before anything is removed: ESC keeps all six records, F5 confirms and empties the
  // table. The answer comes at tick 8, when the question is already open.
  for (const Case& c : {Case{BUTTON_ESC, 6}, Case{BUTTON_F5, 0}}) {
    clearVector(m->sensors);
    twoDevices();
    auto* form = new FormSensorSetup();
    std::string caption;
    int rows = -1;
    runKeys(form, {{2, BUTTON_F1}, {8, c.answer}}, 14, [&] {
      caption = form->countCaption.data;
      rows = form->children.count;
    });
    EXPECT_EQ(m->sensors.count, c.left);
    if (c.left == 0) {
      EXPECT_EQ(caption, "(0)");
      EXPECT_EQ(rows, 3);
    }
  }
}

TEST_F(SensorSetup, RenamingADeviceStoresTheTextOnlyWhileItsRecordExists) {
  struct Case {
    const char* what;
    bool removeWhileOpen;
    const char* label;
  };
  for (const Case& c : {Case{"kept", false, "Glider"}, Case{"gone", true, nullptr}}) {
    SCOPED_TRACE(c.what);
    clearVector(m->sensors);
    twoDevices();
    auto* form = new FormSensorSetup();
    form->setFocus(true, rowOf(form, 0x00B50002, 0));
    std::string shown;
    runForm(form, [&](unsigned tick) {
      testhost::releaseAllKeys();
      if (tick == 2) testhost::pressKeys(BUTTON_ENTER);
      if (tick == 6) {
        // The text entry opened by ENTER is on top of the form stack. If it is not, returning true
        // ends the run with a failure instead of using a null pointer.
        auto* entry = dynamic_cast<FormTextbox*>(formVec.data[formVec.count - 1]);
        if (!entry) {
          ADD_FAILURE() << "no text entry opened";
          return true;
        }
        EXPECT_STREQ(entry->text.data, "Rx");
        entry->text.assign("Glider");
        if (c.removeWhileOpen) {
          // The device being renamed disappears while its text entry is open, and another record
          // takes index 0. Storing by an old index or pointer would rename that one, so the record
          // has to be looked up again on confirmation.
          clearVector(m->sensors);
          addSensor(0x00A40001, 0, "Vario");
        }
        testhost::pressKeys(BUTTON_F5);
      }
      if (tick >= 12) {
        // Six ticks after F5 the row is looked up anew, because the form may have rebuilt its
        // rows.
        const int row = rowOf(form, 0x00B50002, 0);
        if (row >= 0) shown = static_cast<Label*>(static_cast<Row*>(form->children.data[row])->children[0])->text.data;
        return true;
      }
      return false;
    });
    int index = -1;
    m->startEditing();
    Telemetry* rx = m->getTelemetryByIdPtr(0x00B50002, 0, &index);
    if (c.label) {
      ASSERT_NE(rx, nullptr);
      EXPECT_STREQ(rx->label, c.label);
      // Besides the new text, renaming sets a flag on the record that marks its label as kept.
      EXPECT_EQ(rx->flags & Telemetry::LABEL_KEPT, Telemetry::LABEL_KEPT);
      EXPECT_EQ(shown, c.label);
    } else {
      EXPECT_EQ(rx, nullptr);
      EXPECT_STREQ(m->sensors.data[0].label, "Vario");
    }
    m->finishEditing(false);
  }
}

TEST_F(SensorSetup, DebugShowsTheDeviceIdLowHalfFirst) {
  addSensor(0x00030002, 0, "Gps");
  config.debug = 1;
  FormSensorSetup form;
  // Row 4 is the first name row: three fixed rows and a spacer come before it.
  Row* row = static_cast<Row*>(form.children.data[4]);
  EXPECT_STREQ(static_cast<Label*>(row->children[0])->text.data, "Gps [00002:00003]");
}

TEST_F(SensorSetup, LiveValueText) {
  struct Case {
    const char* what;
    uint8_t type;
    uint8_t decimals;
    int32_t value;
    uint8_t age;
    uint8_t flags;
    uint32_t second;
    bool running;
    const char* unit;
    const char* shown;
  };
  // Degrees are in the high half and thousandths of a minute in the low half: 49 and 12345 give 49
  // degrees 12.345 minutes.
  const uint32_t gps = (49u << 16) | 12345u;
  // Day, month and two-digit year from the high byte down: 14, 12 and 26 become 2026/12/14. Times
  // are packed the same way as hour, minute and second. The record's decimals tell the two apart:
  // 1 for a date, 0 for a time.
  const uint32_t date = (14u << 16) | (12u << 8) | 26u;
  const uint32_t time = (7u << 16) | (5u << 8) | 9u;
  // In the position and date cases the decimals choose the form of the text, and they are shown
  // even though the model is not running. Plain numbers need a running model: -125 with 1 decimal
  // is -12.5V, or a dash when stopped. A value that was received but is now too old alternates
  // with the dash, visible in odd seconds; one never received stays a dash.
  const Case cases[] = {
      {"gps north", Telemetry::TYPE_GPS, 0, int32_t(gps), 0, 0, 0, false, "", "49\xC2\xB0" "12.345'N"},
      {"gps west", Telemetry::TYPE_GPS, 3, int32_t(gps), 0, 0, 0, false, "", "49\xC2\xB0" "12.345'W"},
      {"date", Telemetry::TYPE_DATE_TIME, 1, int32_t(date), 0, 0, 0, false, "", "2026/12/14"},
      {"time", Telemetry::TYPE_DATE_TIME, 0, int32_t(time), 0, 0, 0, false, "", "7:05:09"},
      {"current value", 0, 1, -125, 0, 0, 2, true, "V", "-12.5V"},
      {"not running", 0, 1, -125, 0, 0, 2, false, "V", "-"},
      {"old value, odd second", 0, 0, 42, Telemetry::kNoValue, Telemetry::RECEIVED, 3, true, "V", "42V"},
      {"old value, even second", 0, 0, 42, Telemetry::kNoValue, Telemetry::RECEIVED, 4, true, "V", "-"},
      {"never received", 0, 0, 42, Telemetry::kNoValue, 0, 3, true, "V", "-"},
  };
  for (const Case& c : cases) {
    Telemetry t(0x00A40001, 1);
    t.dataType = c.type;
    t.decimals = c.decimals;
    t.value = c.value;
    t.age = c.age;
    t.flags = c.flags;
    strcpy(t.unit, c.unit);
    String s;
    sensorsetup::valueText(t, c.second, c.running, &s);
    EXPECT_STREQ(s.data, c.shown) << c.what;
  }
}

TEST_F(SensorSetup, TheMenuCodeOpensTheForm) {
  Form* form = createMenuForm(MENU_SENSORS);
  ASSERT_NE(form, nullptr);
  EXPECT_NE(dynamic_cast<FormSensorSetup*>(form), nullptr);
  // The form was created but not put on the stack, so the test has to delete it.
  delete form;
}

}  // namespace

namespace {

// The screen after drawing the form the way the stack does (several passes, so the list has
// finished scrolling to the focused row).
std::vector<uint32_t> drawnSensorForm(Form& form) {
  std::vector<uint32_t> out;
  for (int pass = 0; pass < 12; ++pass) {
    // Cleared before each pass, so that rows drawn at an earlier scroll position leave no pixels
    // behind.
    testhost::screen::clear(0);
    DisplayAdapter screen;
    screen.setDimensions(0, 0, 480, 480);
    DisplayAdapter area(&screen);
    form.doPrintSequence(&area);
  }
  // Stored row by row, so pixel (x, y) is at y * 480 + x, which the comparison relies on.
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x) out.push_back(testhost::screen::pixel(x, y));
  return out;
}

// Only the live value differs between a stopped and a running model: every changed pixel lies
// in one box of at most 95 pixels ending near x = 300 of the list, one text line high.
TEST_F(SensorSetup, LiveValueIsDrawnInItsBoxBesideTheFocusedRow) {
  twoDevices();
  Telemetry& climb = m->sensors.data[1];
  climb.value = 125;
  climb.decimals = 1;
  // An age of 0 makes the value current. An old one would depend on the second of drawing and
  // could show the same dash as the stopped model.
  climb.age = 0;
  FormSensorSetup form;
  form.setFocus(true, rowOf(&form, 0x00A40001, 1));
  m->stateWord = 1;
  const std::vector<uint32_t> stopped = drawnSensorForm(form);
  m->stateWord = 4;
  const std::vector<uint32_t> running = drawnSensorForm(form);
  // The box starts inside out, so the first changed pixel sets all four edges, and x2 still at -1
  // means that nothing changed.
  int x1 = 480, y1 = 480, x2 = -1, y2 = -1;
  for (int y = 0; y < 480; ++y)
    for (int x = 0; x < 480; ++x)
      if (stopped[size_t(y * 480 + x)] != running[size_t(y * 480 + x)]) {
        x1 = std::min(x1, x);
        x2 = std::max(x2, x);
        y1 = std::min(y1, y);
        y2 = std::max(y2, y);
      }
  ASSERT_GE(x2, 0) << "the value changes the drawing";
  // Both edges belong to the box, hence the + 1: pixels 206 to 300 are 95 wide.
  EXPECT_LE(x2 - x1 + 1, 95);
  EXPECT_GE(x1, 200);
  EXPECT_LE(x2, 330);
  // The height limit is taken from the font, with two pixels to spare, so it follows a change of
  // font size.
  EXPECT_LE(y2 - y1 + 1, Font::getFontHeight(Font::getFont(0)) + 2);
}

}  // namespace
