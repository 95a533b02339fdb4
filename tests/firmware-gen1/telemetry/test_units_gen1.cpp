// The first generation's unit conversion of a sensor record: its own coefficients of miles,
// psi, atmospheres and gallons, and a Fahrenheit temperature shown as "F".
#include <string.h>

#include "audio/units.h"
#include "gen1_telemetry_fixture.h"

namespace {

class Gen1Units : public Gen1TelemetryTest {
protected:
  // A record whose four values are v, with one of the third value differing (minimum).
  static Telemetry record(const char* unit, int32_t v, uint8_t decimals, uint8_t choice) {
    Telemetry t(0xA821, 1);
    strcpy(t.unit, unit);
    t.decimals = decimals;
    t.value = t.reference = t.maximum = v;
    t.minimum = -v;
    t.unitIndex = choice;
    return t;
  }
};

}  // namespace

TEST_F(Gen1Units, FamiliesByChoice) {
  struct Case {
    const char* unit;
    int32_t v;
    uint8_t choice;
    const char* shown;
    int32_t out;
    uint8_t index;  // the unit index afterwards
  };
  const Case cases[] = {
      {"m/s", 100, 1, "km/h", 360, 1},
      {"m", 1500, 1, "km", 2, 1},  // decimals stay: 1.5 km rounds away from zero
      {"m", 1500, 7, "m", 1500, 0},
      {"mlM", 1234, 0, "ml/m", 1234, 0},
      {"mlM", 1234, 4, "ml/m", 1234, 0},
      // This generation's own coefficients (single precision).
      {"m", 100000000, 4, "mi.", 62137, 4},
      {"kPa", 100000000, 2, "psi", 14503789, 2},
      {"kPa", 10000000, 3, "atm", 98692, 3},
      {"ml", 100000000, 4, "gal", 26417, 4},
      {"mlM", 100000000, 3, "gpm", 26410, 3},
      // Not a family: whole texts only.
      {"V", 1234, 2, "V", 1234, 2},
      {"km", 1234, 1, "km", 1234, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.unit) + " " + std::to_string(c.choice));
    Telemetry t = record(c.unit, c.v, 1, c.choice);
    ConvertTelemValues(&t);
    EXPECT_STREQ(t.unit, c.shown);
    EXPECT_EQ(t.value, c.out);
    EXPECT_EQ(t.reference, c.out);
    EXPECT_EQ(t.maximum, c.out);
    EXPECT_EQ(t.minimum, -c.out);
    EXPECT_EQ(t.unitIndex, c.index);
    EXPECT_EQ(t.decimals, 1);
  }
}

TEST_F(Gen1Units, FahrenheitIsTheLetterAloneAndOnlyWhenChosen) {
  config.temperatureUnit = 1;
  Telemetry t = record("\xDF" "C", 250, 1, 0);
  ConvertTelemValues(&t);
  EXPECT_EQ(t.value, 770);
  EXPECT_EQ(t.minimum, -130);  // -25.0 C is -13.0 F
  EXPECT_STREQ(t.unit, "F");
  // Three bytes ending in C are not a temperature.
  Telemetry wide = record("m" "\xDF" "C", 250, 1, 0);
  ConvertTelemValues(&wide);
  EXPECT_EQ(wide.value, 250);
  config.temperatureUnit = 0;
  Telemetry off = record("\xDF" "C", 250, 1, 0);
  ConvertTelemValues(&off);
  EXPECT_EQ(off.value, 250);
  EXPECT_STREQ(off.unit, "\xDF" "C");
}
