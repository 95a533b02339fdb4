// The pick list of displayable values: sections by flags, labels and choices in step.
#include <gtest/gtest.h>

#include "devices/devices.h"
#include "telemetry/picklist.h"
#include "telemetrytest.h"

namespace {

// Builds the pick list with different section flags and compares its texts and choices with the
// expected ones. The list is two vectors filled in parallel, so entry i of one belongs to entry i
// of the other, and build checks that their counts agree. The labels are heap strings owned by the
// fixture, which frees them before each build and at the end. Sensors come from received text
// frames, while timers and device slots are written straight into the model.
class PickList : public TelemetryTest {
protected:
  void TearDown() override {
    clear();
    // The callback is shared by the whole program; left set, it would add its entries to lists
    // built by later tests.
    picklist::setLuaValues(nullptr);
    TelemetryTest::TearDown();
  }
  void build(uint8_t flags) {
    clear();
    appendTelemetry(m, labels, choices, flags);
    // A failed assertion only leaves this helper, not the test that called it.
    ASSERT_EQ(labels.count, choices.count);
  }
  void clear() {
    for (unsigned i = 0; i < labels.count; ++i) delete labels[i];
    labels.count = 0;
    choices.count = 0;
  }
  std::vector<std::string> texts() const {
    std::vector<std::string> out;
    for (unsigned i = 0; i < labels.count; ++i) out.push_back(labels.data[i]->data);
    return out;
  }
  Vector<String*> labels;
  Vector<TimerTelemList> choices;
};

TEST_F(PickList, EmptyChoiceAndSystemValues) {
  build(picklist::EMPTY);
  EXPECT_EQ(texts(), std::vector<std::string>{"..."});
  EXPECT_EQ(choices[0], TimerTelemList(DISPLAYED_NONE, 0));

  build(picklist::ALL);
  const std::vector<std::string> want = {"...",        "Flight Modes", "Voltage Rx", "Tx Battery",
                                         "Antenna",    "Antenna 900MHz", "User Name", "Ravlet",
                                         "Model Time", "Trim",         "Model image"};
  EXPECT_EQ(texts(), want);
  const int32_t ids[] = {1, 4, 9, 2, 13, 5, 7, 10, 8, 11};
  // Choice 0 is the empty entry, so system value i stands at i + 1.
  for (int i = 0; i < 10; ++i) EXPECT_EQ(choices[unsigned(i) + 1], TimerTelemList(DISPLAYED_SYSTEM, ids[i])) << i;

  config.debug = 1;
  build(picklist::SYSTEM);
  // Without the empty entry the ten system values start at 0, and debug mode adds Memory behind
  // them at index 10.
  ASSERT_EQ(labels.count, 11u);
  EXPECT_EQ(texts().back(), "Memory");
  EXPECT_EQ(choices[10], TimerTelemList(DISPLAYED_SYSTEM, 6));
}

TEST_F(PickList, TimersSensorsAndDeviceValues) {
  m->startEditing();
  Timer named;
  named.name.assign("Flight");
  m->addTimer(named);
  m->addTimer(Timer());
  m->finishEditing(true);
  // Parameter 0 names the device, and that name becomes the prefix of its values. RPM's device has
  // none, so its label stands alone.
  learn(frames::kPlainDevice, 0, "MVario", "");
  learn(frames::kPlainDevice, 1, "Climb", "m/s");
  learn(0x00070000, 1, "RPM", "");  // no device entry of its own
  learn(frames::kPlainDevice, 3, "Clock", "");
  // A date or time value is held back unless its flag is given, so Clock is missing from the first
  // list and present in the last.
  sensor(frames::kPlainDevice, 3)->dataType = Telemetry::TYPE_DATE_TIME;
  IQSParam& slot = m->deviceValues[2];
  slot.deviceId = 0x11223344;
  slot.param = 4;
  strcpy(slot.label, "Load");
  strcpy(slot.unit, "A");
  IQSParam& known = m->deviceValues[4];
  known.deviceId = 0x55667788;
  known.param = 1;
  strcpy(known.label, "Temp");
  strcpy(known.unit, "C");
  ASSERT_EQ(deviceSettings.addDevice(0x55667788, 0, 1, 1, 0, 0, "Servo7"), 0);

  build(picklist::TIMERS | picklist::SENSORS | picklist::DEVICE_VALUES);
  const std::vector<std::string> want = {"Timer: Flight", "Timer: ...", "MVario: Climb [m/s]", "RPM []",
                                         " ... Pin 4: Load [A]", "Servo7 Pin 1: Temp [C]"};
  EXPECT_EQ(texts(), want);
  m->startEditing();
  // Choices refer to timers by id, not by position, so they are compared with the ids the model
  // gave out.
  EXPECT_EQ(choices[0], TimerTelemList(DISPLAYED_TIMER, m->getTimer(0)->id));
  EXPECT_EQ(choices[1], TimerTelemList(DISPLAYED_TIMER, m->getTimer(1)->id));
  m->finishEditing(false);
  EXPECT_EQ(choices[2], TimerTelemList(DISPLAYED_SENSOR, int32_t(frames::kPlainDevice), 1));
  EXPECT_EQ(choices[3], TimerTelemList(DISPLAYED_SENSOR, 0x00070000, 1));
  // Device values are stored as system value 14 with the slot position as parameter: slot 2
  // becomes 3 and slot 4 becomes 5.
  EXPECT_EQ(choices[4], TimerTelemList(DISPLAYED_SYSTEM, 14, 3));  // positions count from 1
  EXPECT_EQ(choices[5], TimerTelemList(DISPLAYED_SYSTEM, 14, 5));

  // Date, time and GPS values only with their flag.
  build(picklist::SENSORS | picklist::DATE_AND_GPS);
  EXPECT_EQ(texts(), (std::vector<std::string>{"MVario: Climb [m/s]", "MVario: Clock []", "RPM []"}));
}

TEST_F(PickList, ConvertedUnitsAndApplicationValues) {
  learn(frames::kPlainDevice, 2, "Alt", "m");
  // The record keeps its own unit m; only the flag for converted units makes the list show the
  // chosen one, ft. for index 2.
  sensor(frames::kPlainDevice, 2)->unitIndex = 2;
  build(picklist::SENSORS);
  EXPECT_EQ(texts(), std::vector<std::string>{"Alt [m]"});
  build(picklist::SENSORS | picklist::CONVERTED_UNITS);
  EXPECT_EQ(texts(), std::vector<std::string>{"Alt [ft.]"});

  // The callback must append one label and one choice together, or the two vectors would no longer
  // match.
  picklist::setLuaValues([](Vector<String*>& l, Vector<TimerTelemList>& c) {
    l.append(new String("Height"));
    c.append(TimerTelemList(DISPLAYED_LUA, 0x1234, 2, true));
  });
  build(picklist::EMPTY | picklist::LUA | picklist::SENSORS);
  EXPECT_EQ(texts(), (std::vector<std::string>{"...", "Height", "Alt [m]"}));
  EXPECT_EQ(choices[1], TimerTelemList(DISPLAYED_LUA, 0x1234, 2, true));
  // The callback is still set here, but without the LUA flag it adds nothing.
  build(picklist::SENSORS);
  EXPECT_EQ(labels.count, 1u);
}

}  // namespace
