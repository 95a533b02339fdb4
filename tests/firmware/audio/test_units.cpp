// The sensor-id range table and the conversion of sensor values to the user's units.
#include <cstring>
#include <string>

#include "../telemetry/telemetrytest.h"
#include "audio/units.h"

namespace {

// Builds a sensor record whose value, reference, minimum and maximum are equal, so one expected
// number covers the four fields a conversion has to change. choice is the index of the display
// unit within the family of unit.
Telemetry record(const char* unit, int32_t v, uint8_t decimals, uint8_t choice = 0) {
  Telemetry t(0xA821, 1);
  strcpy(t.unit, unit);
  t.decimals = decimals;
  t.value = t.reference = t.minimum = t.maximum = v;
  t.unitIndex = choice;
  return t;
}

}  // namespace

TEST(SensorRanges, RowsByIdAtTheirEdges) {
  struct Case {
    uint16_t id;
    int row;
  };
  // The pairs sit on both sides of the borders: 0xA300 is row 18 and the next id row 17, while
  // 0xA6A9 still belongs to row 0 and 0xA6AA to none. Ids outside the table give -1.
  for (const Case& c : {Case{0xA300, 18}, Case{0xA301, 17}, Case{0xA544, 0}, Case{0xA6A9, 0},
                        Case{0xA6AA, -1}, Case{0, -1}, Case{0xFFFF, -1}, Case{0xA834, 3}, Case{0xA835, 4},
                        Case{0xA911, 16}, Case{0xA928, 16}, Case{0xA929, -1}, Case{0xA954, 19},
                        Case{0xA424, 20}, Case{0xAA81, 21}, Case{0xAA83, 21}, Case{0xAA84, -1}})
    EXPECT_EQ(ID_indextab(c.id), c.row) << std::hex << c.id;
}

TEST(SensorRanges, RangesOfSharedAndOwnTriples) {
  struct Case {
    uint8_t row, type;
    int32_t min, max;
    uint8_t decimals;
  };
  // Limits are integers scaled by the decimals: row 4, type 2 is 0 to 60.0, and row 21, type 5 is
  // 1.000 to 2.000. The triple -1, 0, 0 stands for no range. Rows past the table get it too, among
  // them 255, which is what the -1 of ID_indextab() becomes in a uint8_t.
  for (const Case& c : {
           Case{2, 0, -999, 999, 1},       Case{2, 6, -1, 0, 0},          Case{0, 3, -999, 999, 1},
           Case{0, 0, 32, 84, 1},          Case{4, 2, 0, 600, 1},         Case{9, 4, -550, 3000, 1},
           Case{11, 2, 0, 1000, 1},        Case{13, 7, 1, 6, 0},          Case{13, 9, 0, 99, 1},
           Case{15, 2, 40, 60, 1},         Case{15, 3, -20, 125, 0},      Case{1, 5, -200, 8000, 0},
           Case{1, 14, 0, 750, 1},         Case{1, 15, -1, 0, 0},         Case{16, 8, -100, 100, 0},
           Case{17, 7, -1000, 1000, 1},    Case{17, 17, 0, 8000, 2},      Case{18, 5, -1000, 1000, 1},
           Case{18, 18, 0, 750, 1},        Case{19, 7, -1000, 20000, 1},  Case{20, 1, -9999, 9999, 2},
           Case{20, 15, -9999, 9999, 2},   Case{21, 0, -9999, 9999, 2},   Case{21, 5, 1000, 2000, 3},
           Case{21, 10, 0, 10, 0},         Case{21, 11, -1, 0, 0},        Case{22, 0, -1, 0, 0},
           Case{255, 0, -1, 0, 0}}) {
    EXPECT_EQ(ID_minrange(c.row, c.type), c.min) << int(c.row) << "/" << int(c.type);
    EXPECT_EQ(ID_maxrange(c.row, c.type), c.max) << int(c.row) << "/" << int(c.type);
    EXPECT_EQ(ID_pointrange(c.row, c.type), c.decimals) << int(c.row) << "/" << int(c.type);
  }
}

class UnitConversion : public TelemetryTest {};

TEST_F(UnitConversion, FamiliesByChoice) {
  struct Case {
    const char* unit;
    int32_t v;
    uint8_t choice;
    const char* shown;
    int32_t out;
  };
  // The number of decimals stays, so results are rounded in the sensor's own scale: -10.0 m/s is
  // -22.37 mph and is stored as -224, and 100.0 ml is 0.1 l, stored as 1. Choice 7 lies outside
  // the family of m and changes nothing. Choice 4 for mlM alters the text but not the number.
  for (const Case& c : {Case{"m", 100, 2, "ft.", 328}, Case{"m", 100, 7, "m", 100}, Case{"m/s", 100, 1, "km/h", 360},
                        Case{"m/s", -100, 3, "mph", -224}, Case{"kPa", 1000, 2, "psi", 145},
                        Case{"ml", 1000, 1, "l", 1}, Case{"mlM", 1000, 4, "ml/m", 1000}, Case{"km", 100, 2, "km", 100}}) {
    Telemetry t = record(c.unit, c.v, 1, c.choice);
    ConvertTelemValues(&t);
    EXPECT_STREQ(t.unit, c.shown) << c.unit << " " << int(c.choice);
    EXPECT_EQ(t.value, c.out) << c.unit;
    EXPECT_EQ(t.reference, c.out);
    EXPECT_EQ(t.minimum, c.out);
    EXPECT_EQ(t.maximum, c.out);
    EXPECT_EQ(t.decimals, 1);
  }
}

TEST_F(UnitConversion, FahrenheitIsTheTextTheSensorRecordShows) {
  struct Case {
    int32_t v;
    uint8_t decimals;
    int32_t out;
  };
  // Temperatures follow this global setting and not the record's unitIndex, which stays 0 here.
  config.temperatureUnit = 1;
  // The offset of 32 is scaled by the decimals as well: 25.0 gives 250 * 9 / 5 + 320 = 770. For 1
  // the exact result is 33.8, rounded to 34.
  for (const Case& c : {Case{250, 1, 770}, Case{-10, 0, 14}, Case{1, 0, 34}}) {
    // The literal is split because C is a hex digit: written together, the escape would swallow it
    // and no longer denote the single byte 0xDF.
    Telemetry t = record("\xDF" "C", c.v, c.decimals);
    // The text is taken before the conversion, which overwrites the record's unit.
    const std::string shown = t.getConvertedUnit();
    ConvertTelemValues(&t);
    EXPECT_EQ(t.value, c.out) << c.v;
    EXPECT_STREQ(t.unit, shown.c_str()) << "one text for a converted temperature";
  }
  config.temperatureUnit = 0;
  Telemetry t = record("\xDF" "C", 250, 1);
  ConvertTelemValues(&t);
  EXPECT_EQ(t.value, 250);
  EXPECT_STREQ(t.unit, "\xDF" "C");
}

TEST_F(UnitConversion, NewSensorsInMetresGetFeetWhenPreferred) {
  config.distanceUnit = 1;
  for (const char* unit : {"m", "m/s", "km"}) {
    // The choice starts at 4, so the expected 0 or 2 shows that the function wrote it. Feet are
    // choice 2 for m; km has no counterpart and falls back to 0.
    Telemetry t = record(unit, 1, 0, 4);
    ConvertUnitLabels(&t);
    EXPECT_EQ(t.unitIndex, strcmp(unit, "km") == 0 ? 0 : 2) << unit;
  }
  // With the metric setting, a leftover choice is reset to 0 and not kept.
  config.distanceUnit = 0;
  Telemetry t = record("m", 1, 0, 4);
  ConvertUnitLabels(&t);
  EXPECT_EQ(t.unitIndex, 0);
}
