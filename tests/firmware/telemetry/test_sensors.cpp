// Sensor records and the model's sensor table: value rules, unit choice, sorting and lookups.
#include "telemetrytest.h"

namespace {

// The label is copied with strcpy, so it must fit the record's label field together with its
// terminator. With the default argument the copy writes just the terminator and the label is
// empty.
Telemetry record(uint32_t id, uint8_t param, const char* label = "") {
  Telemetry t(id, param);
  strcpy(t.label, label);
  return t;
}

}  // namespace

TEST(TelemetryRecord, ANewRecordSavesAndHasNoValue) {
  const Telemetry t(300, 2);
  EXPECT_EQ(t.flags, Telemetry::SAVING);
  // An age of 255 goes with having no value; the reset and failed-lookup tests below check for the
  // same number.
  EXPECT_EQ(t.age, 255);
  EXPECT_FALSE(t.hasValue());
  const Telemetry empty;
  EXPECT_EQ(empty.id, 0u);
  EXPECT_EQ(empty.param, 0);
  EXPECT_EQ(empty.flags, Telemetry::SAVING);
}

TEST(TelemetryRecord, FirstValueFillsEveryCopy) {
  Telemetry t(300, 1);
  // The arguments are data type, value and decimals. With no earlier value to compare against, the
  // extremes and the reference must all take -42 itself; an extreme left at its initial 0 would
  // show up as a maximum above the value.
  t.setValue(1, -42, 2);
  EXPECT_EQ(t.value, -42);
  EXPECT_EQ(t.reference, -42);
  EXPECT_EQ(t.minimum, -42);
  EXPECT_EQ(t.maximum, -42);
  EXPECT_EQ(t.first, -42);
  EXPECT_EQ(t.decimals, 2);
  EXPECT_EQ(t.dataType, 1);
  EXPECT_EQ(t.age, 0);
  EXPECT_EQ(t.flags & (Telemetry::RECEIVED | Telemetry::NEW_VALUE), Telemetry::RECEIVED | Telemetry::NEW_VALUE);
}

TEST(TelemetryRecord, FewerDecimalsRescaleMinimumAndMaximumFirst) {
  Telemetry t(300, 1);
  t.setValue(1, 125, 1);  // 12.5
  // Going from one decimal to none divides the stored extremes by ten before the new value is
  // compared: 125 becomes 12, the half being cut off, and then 125 counts as 125 whole units and
  // raises the maximum.
  t.setValue(1, 125, 0);
  EXPECT_EQ(t.minimum, 12);
  EXPECT_EQ(t.maximum, 125);
  EXPECT_EQ(t.reference, 125);
  EXPECT_EQ(t.first, 125);
}

TEST(TelemetryRecord, MoreDecimalsScaleUpAndTheReferenceFollowsOnlyChanges) {
  Telemetry t(300, 1);
  t.setValue(1, 30, 0);
  t.setValue(1, 20, 0);
  EXPECT_EQ(t.reference, 30) << "same decimals and type: the reference stays";
  // One more decimal multiplies the extremes 20 and 30 by ten, giving 200 and 300. The new 255
  // lies between them, so neither moves, while the change of decimals alone is enough to move the
  // reference.
  t.setValue(1, 255, 1);
  EXPECT_EQ(t.minimum, 200);
  EXPECT_EQ(t.maximum, 300);
  EXPECT_EQ(t.reference, 255);
  t.setValue(4, 260, 1);
  EXPECT_EQ(t.reference, 260) << "a new data type moves the reference";
}

TEST(TelemetryRecord, TimeAndGpsValuesAreNotRescaled) {
  Telemetry t(300, 1);
  t.setValue(Telemetry::TYPE_GPS, 1000, 0);
  // Rescaling for the extra decimal would turn the stored 1000 into 10000, leaving 2000 as the
  // minimum and 10000 as the maximum. The plain comparison of 1000 with 2000 shows that the step
  // is left out for this type.
  t.setValue(Telemetry::TYPE_GPS, 2000, 1);
  EXPECT_EQ(t.minimum, 1000);
  EXPECT_EQ(t.maximum, 2000);
  EXPECT_EQ(t.reference, 2000);
}

TEST(TelemetryRecord, ResetForgetsTheValueButAGpsRecordKeepsItsPosition) {
  Telemetry t(300, 1);
  t.setValue(1, 77, 0);
  t.reset();
  EXPECT_EQ(t.value, 0);
  EXPECT_EQ(t.maximum, 0);
  EXPECT_EQ(t.age, 255);
  EXPECT_FALSE(t.flags & Telemetry::RECEIVED);

  Telemetry gps(300, 2);
  gps.setValue(Telemetry::TYPE_GPS, 4812345, 0);
  // Only the value survives here. Age and flags are cleared as for other types, so a reader has to
  // look at these to know that the position is an old one.
  gps.reset();
  EXPECT_EQ(gps.value, 4812345);
  EXPECT_EQ(gps.age, 255);
  EXPECT_FALSE(gps.flags & (Telemetry::RECEIVED | Telemetry::NEW_VALUE));
}

class UnitTest : public TelemetryTest {};

TEST_F(UnitTest, ConvertedUnitByUnitIndex) {
  struct Case {
    const char* unit;
    uint8_t index;
    int fahrenheit;
    const char* shown;
  };
  // The degree strings are split in two because a C or F right after the escape would be read as a
  // further hex digit. Converted temperatures carry byte 0xDF before the F, unconverted ones keep
  // 0xB0.
  const Case cases[] = {
      {"m", 2, 0, "ft."},         {"m", 7, 0, "m"},       {"m/s", 1, 0, "km/h"},   {"kPa", 4, 0, "b"},
      {"ml", 3, 0, "floz"},       {"mlM", 3, 0, "gpm"},   {"mlM", 4, 0, "mlM"},    {"\xB0" "C", 0, 1, "\xDF" "F"},
      {"\xB0" "C", 0, 0, "\xB0" "C"}, {"A", 3, 1, "A"},
  };
  // What an index means depends on the unit: 3 turns ml into floz but mlM into gpm. An index
  // without a conversion for the unit, such as 7 for m, leaves the text as it is. Temperature
  // follows the config setting instead, and that setting does not touch other units such as A.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.index));
    config.temperatureUnit = c.fahrenheit;
    Telemetry t(300, 1);
    strcpy(t.unit, c.unit);
    t.unitIndex = c.index;
    EXPECT_STREQ(t.getConvertedUnit(), c.shown);
  }
}

TEST(TelemetryText, CutsEndOnCharacterBoundaries) {
  char out[5];
  // The last argument limits the bytes copied, not the characters, and leaves out the terminator.
  // Two letters and a two-byte é make exactly 4, which with the terminator fills all five bytes of
  // the buffer.
  copyUtf8Cut(out, sizeof out, "ab\xC3\xA9" "cd", 4);  // "abé" fits
  EXPECT_STREQ(out, "ab\xC3\xA9");
  copyUtf8Cut(out, sizeof out, "abc\xC3\xA9", 4);  // é would be split
  EXPECT_STREQ(out, "abc");
  // Here the buffer is the tighter limit: five bytes leave room for four of text. One euro sign
  // takes three, and the first byte of the second must not be copied alone.
  copyUtf8Cut(out, sizeof out, "\xE2\x82\xAC\xE2\x82\xAC", 10);  // two euro signs: one fits
  EXPECT_STREQ(out, "\xE2\x82\xAC");
  copyUtf8Cut(out, sizeof out, "xy", 1);
  EXPECT_STREQ(out, "x");
}

class SensorTable : public TelemetryTest {};

TEST_F(SensorTable, LookupsSortTheTableByDeviceThenParam) {
  // The keys are deliberately out of order, and two devices appear twice so that the parameter has
  // to decide. 0x90000000 has its top bit set, so a signed comparison would put it first instead
  // of last.
  const uint32_t ids[][2] = {{700, 2}, {500, 1}, {700, 1}, {0x90000000u, 1}, {500, 0}};
  for (const auto& k : ids) appendItem(m->sensors, record(k[0], uint8_t(k[1])));
  // The start value -2 is neither a position nor the -1 of a failed lookup, so the check proves
  // that the call wrote the index. The index refers to the table after sorting: 700/1 was appended
  // third and also ends up third, behind 500/0 and 500/1.
  int index = -2;
  Telemetry* t = m->getTelemetryByIdPtr(700, 1, &index);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(index, 2);
  const std::vector<std::pair<uint32_t, int>> order = {{500, 0}, {500, 1}, {700, 1}, {700, 2}, {0x90000000u, 1}};
  ASSERT_EQ(m->sensors.count, 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(m->sensors.data[i].id, order[i].first) << i;
    EXPECT_EQ(m->sensors.data[i].param, order[i].second) << i;
  }
  EXPECT_EQ(m->getTelemetryByIdPtr(700, 3, &index), nullptr);
  EXPECT_EQ(index, -1);
  EXPECT_EQ(m->getTelemetry(4)->id, 0x90000000u) << "ids compare unsigned";
  EXPECT_EQ(m->getTelemetry(5), nullptr);
  EXPECT_EQ(m->getTelemetry(-1), nullptr);
}

TEST_F(SensorTable, AnEmptyTableFindsNothing) {
  int index = 0;
  EXPECT_EQ(m->getTelemetryByIdPtr(500, 1, &index), nullptr);
  EXPECT_EQ(index, -1);
  // The lookup by value has no null to return, so a miss gives a default record, recognisable by
  // id 0 and age 255.
  const Telemetry t = m->getTelemetryById(500, 1);
  EXPECT_EQ(t.id, 0u);
  EXPECT_EQ(t.age, 255);
}

TEST_F(SensorTable, InnerIdsAnswerFromTheDeviceSlots) {
  // Parameters of id 14 count the slots from 1, so slot 2 answers as 14/3. The device id and
  // parameter stored in the slot differ on purpose: the record must carry the requested pair, not
  // 0x1234 and 7.
  IQSParam& slot = m->deviceValues[2];
  slot.deviceId = 0x1234;
  slot.param = 7;
  slot.sizeState = 2;
  slot.decimals = 1;
  slot.age = 4;
  strcpy(slot.label, "Servo A");
  strcpy(slot.unit, "A");
  const int16_t v = -123;
  memcpy(slot.value, &v, 2);

  const Telemetry t = m->getTelemetryById(14, 3);
  EXPECT_EQ(t.id, 14u);
  EXPECT_EQ(t.param, 3);
  EXPECT_EQ(t.flags, Telemetry::SAVING | Telemetry::DEVICE_SLOT | Telemetry::RECEIVED);
  EXPECT_STREQ(t.label, "Servo A");
  EXPECT_STREQ(t.unit, "A");
  EXPECT_EQ(t.value, -123);
  EXPECT_EQ(t.reference, -123);
  EXPECT_EQ(t.decimals, 1);
  EXPECT_EQ(t.age, 4);

  // Parameter 0 lies below the first slot, 17 lies beyond the last one that answers, and 50 is an
  // id found neither in the table nor among the slots.
  for (const auto& k : {std::pair<uint32_t, uint8_t>{14, 17}, {14, 0}, {50, 1}}) {
    const Telemetry none = m->getTelemetryById(k.first, k.second);
    EXPECT_EQ(none.id, 0u) << k.first << "/" << int(k.second);
    EXPECT_EQ(none.age, 255);
  }
  slot.age = 255;
  EXPECT_FALSE(m->getInnerTelemetry(14, 3).flags & Telemetry::RECEIVED);
}

TEST_F(SensorTable, AllValuesAreTheTableAndTheActiveSlots) {
  appendItem(m->sensors, record(500, 1, "Alt"));
  appendItem(m->sensors, record(500, 2, "Vario"));
  m->deviceValues[0].deviceId = 9;
  m->deviceValues[0].param = 1;
  m->deviceValues[5].deviceId = 9;  // no param: not active
  m->deviceValues[7].deviceId = 9;
  m->deviceValues[7].param = 4;
  Vector<Telemetry> all;
  // Table records come first, then the active slots in slot order. Slots 0 and 7 therefore land at
  // positions 2 and 3, with parameters 1 and 8 from their slot numbers rather than the stored 1
  // and 4.
  m->getTelemetryAll(all);
  ASSERT_EQ(all.count, 4);
  EXPECT_STREQ(all.data[1].label, "Vario");
  EXPECT_EQ(all.data[2].id, 14u);
  EXPECT_EQ(all.data[2].param, 1);
  EXPECT_EQ(all.data[3].param, 8);
}

TEST_F(SensorTable, DevicesOfTheSameNameAreNumbered) {
  appendItem(m->sensors, record(900, 0, "Sensor"));
  appendItem(m->sensors, record(600, 0, "Sensor"));
  appendItem(m->sensors, record(700, 0, "GPS"));
  appendItem(m->sensors, record(600, 1, "Sensor"));
  // Numbers follow the sorted order, not the order of appending: 600 becomes 1 and 900 becomes 2,
  // although 900 was added first. A record counts as a device when its parameter is 0, and a name
  // that occurs once gets 0.
  m->sensors.sort();
  EXPECT_EQ(m->getSensorLabelOrder(m->getTelemetryByIdPtr(600, 0, nullptr)), 1);
  EXPECT_EQ(m->getSensorLabelOrder(m->getTelemetryByIdPtr(900, 0, nullptr)), 2);
  EXPECT_EQ(m->getSensorLabelOrder(m->getTelemetryByIdPtr(700, 0, nullptr)), 0);
  EXPECT_EQ(m->getSensorLabelOrder(m->getTelemetryByIdPtr(600, 1, nullptr)), 0) << "values are not devices";
  EXPECT_EQ(m->getSensorLabelOrder(nullptr), 0);
}

TEST_F(SensorTable, ResetTelemetryForgetsEveryValue) {
  appendItem(m->sensors, record(500, 1));
  appendItem(m->sensors, record(500, 2));
  m->sensors.data[0].setValue(1, 5, 0);
  m->sensors.data[1].setValue(1, 6, 0);
  // Both records hold different non-zero values beforehand, so a reset that stopped after the
  // first one would be noticed.
  m->resetTelemetry();
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(m->sensors.data[i].age, 255);
    EXPECT_EQ(m->sensors.data[i].value, 0);
  }
}
