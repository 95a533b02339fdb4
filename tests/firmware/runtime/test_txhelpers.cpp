/*
 * Checks the transmitter's helper functions: text and unit formatting, telemetry conversion, and
 * the move of switch assignments between hardware types. The formatting helpers append to a
 * String, which the tests turn into standard text for comparison. Telemetry cases go through small
 * records whose unit text and unit index together select the result. Tests that depend on settings
 * run in fixtures derived from SettingsTest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>

#include "korvan/shared.h"
#include "model/model.h"
#include "runtime/sdram.h"
#include "runtime/txhelpers.h"
#include "test_config.h"

namespace {

using testhost::str;

// Copies at most one byte less than the field holds, so the field's last byte keeps the value that
// constructing Telemetry gave it.
Telemetry sensor(const char* unit, uint8_t index) {
  Telemetry t;
  strncpy(t.unit, unit, sizeof t.unit - 1);
  t.unitIndex = index;
  return t;
}

// 996352 is the last size shown in KB; one byte more switches to MB.
TEST(TxHelpers, FileSizes) {
  const std::pair<int, const char*> cases[] = {
      {0, "0.0KB"},        {1024, "1.0KB"},      {996352, "976.8KB"},
      {996353, "1.0MB"},   {2097152, "2.0MB"},   {52428800, "50.2MB"},
  };
  for (const auto& c : cases) {
    String s;
    appendFileSize(s, c.first);
    EXPECT_EQ(str(s), c.second) << c.first;
  }
}

// Negative values round by magnitude just as positive ones do: -6.5616 gives -7, where plain
// truncation would give -6.
TEST(TxHelpers, MetresToFeetRoundsHalvesDown) {
  EXPECT_EQ(metresToFeet(10, 0), 33);
  EXPECT_EQ(metresToFeet(0, 0), 0);
  EXPECT_EQ(metresToFeet(1, 0), 3);     // 3.2808
  EXPECT_EQ(metresToFeet(2, 0), 7);     // 6.5616
  EXPECT_EQ(metresToFeet(-2, 0), -7);   // -6.5616
  EXPECT_EQ(metresToFeet(-1, 0), -3);   // -3.2808
  EXPECT_EQ(metresToFeet(1250, 0), 4101);  // 4101.0 exactly
}

// The second argument is the number of implied decimals, and the offset of 32 has to be scaled
// with it: 1000 with one decimal is 100.0, giving 1800 + 320 = 2120.
TEST(TxHelpers, CelsiusToFahrenheit) {
  EXPECT_EQ(celsiusToFahrenheit(100, 0), 212);
  EXPECT_EQ(celsiusToFahrenheit(1000, 1), 2120);
  EXPECT_EQ(celsiusToFahrenheit(0, 2), 3200);
  EXPECT_EQ(celsiusToFahrenheit(1, 0), 34);   // 1.8 rounds up
  EXPECT_EQ(celsiusToFahrenheit(2, 0), 36);   // 3.6 rounds up
  EXPECT_EQ(celsiusToFahrenheit(3, 0), 37);   // 5.4 rounds down
  EXPECT_EQ(celsiusToFahrenheit(-40, 0), -40);
  EXPECT_EQ(celsiusToFahrenheit(-1, 0), 30);  // -1.8 rounds to -2
}

TEST(TxHelpers, SignalLevels) {
  // Highest raw value of each level. The final 255 keeps level from running past the table.
  const int upper[10] = {1, 3, 6, 9, 12, 16, 20, 25, 31, 255};
  int level = 0;
  // The counter is an int because a uint8_t would wrap from 255 to 0 and the loop would never end.
  for (int raw = 0; raw <= 255; raw++) {
    if (raw > upper[level]) level++;
    ASSERT_EQ(getSignalFromRaw(uint8_t(raw)), level) << raw;
  }
  EXPECT_EQ(getSignalFromRaw(12), 4);
  EXPECT_EQ(getSignalFromRaw(13), 5);
}

// The low 16 bits are printed first and the high 16 bits second, each padded to five digits.
TEST(TxHelpers, Identifiers) {
  String s;
  appendID(s, (2u << 16) | 1u);
  EXPECT_EQ(str(s), "00001:00002");
  String t;
  appendID(t, 0xFFFFFFFFu);
  EXPECT_EQ(str(t), "65535:65535");
}

// The row number takes nine digits. The identifier follows without the colon of appendID, given
// either as two halves or as one combined value.
TEST(TxHelpers, LogRowHeader) {
  String s;
  appendLogRowHeader(s, 1234, 1, 2);
  EXPECT_EQ(str(s), "000001234;0000100002;");
  String t;
  appendLogRowHeader(t, 7, korvan::kTransmitterId);
  EXPECT_EQ(str(t), std::string("000000007;") + korvan::kTransmitterIdText + ";");
}

// By default single bytes are translated: 0xB0 and 0xDF both become °, and bytes with no
// counterpart become '?'. Passing true copies the bytes as UTF-8 unchanged. The load variant
// replaces the text where the append variant extends it.
TEST(TxHelpers, TerminalDeviceText) {
  String s;
  appendStringFromRavlet(s, "A~\x7F\xB0\xDF\x80z");
  EXPECT_EQ(str(s), "A\xC2\xBB\xC2\xAB\xC2\xB0\xC2\xB0?z");
  String u("x");
  appendStringFromRavlet(u, "\xC3\xA9", true);
  EXPECT_EQ(str(u), "x\xC3\xA9");
  appendStringFromRavlet(u, "\xC3", false);
  EXPECT_EQ(str(u), "x\xC3\xA9?");
  loadStringFromRavlet(u, "ok");
  EXPECT_EQ(str(u), "ok");
}

// The unit text alone does not decide the type; the index must also be in range for that unit. "m"
// accepts 4 but not 5, and "mlM" accepts 3 but not 4. The degree sign is the single byte 0xB0
// here, not UTF-8.
TEST(TxHelpers, TelemetryTypes) {
  struct Case {
    const char* unit;
    uint8_t index;
    uint8_t type;
  };
  const Case cases[] = {
      {"m", 0, TELEMETRY_DISTANCE},   {"m", 4, TELEMETRY_DISTANCE}, {"m", 5, TELEMETRY_OTHER},
      {"m/s", 1, TELEMETRY_SPEED},    {"\xB0" "C", 0, TELEMETRY_TEMPERATURE},
      {"kPa", 2, TELEMETRY_PRESSURE}, {"ml", 3, TELEMETRY_VOLUME},  {"mlM", 3, TELEMETRY_FLOW},
      {"mlM", 4, TELEMETRY_OTHER},    {"V", 0, TELEMETRY_OTHER},     {"km", 0, TELEMETRY_OTHER},
  };
  for (const Case& c : cases) {
    const Telemetry t = sensor(c.unit, c.index);
    EXPECT_EQ(GetTelemetryType(&t), c.type) << c.unit << " " << int(c.index);
  }
  EXPECT_EQ(GetTelemetryType(nullptr), TELEMETRY_OTHER);
}

// Index 0 keeps the value as measured, and higher indexes select other units: 10 m/s becomes 36
// km/h. TELEMETRY_OTHER ignores the index.
TEST(TxHelpers, UnitConversion) {
  EXPECT_FLOAT_EQ(ConvertTelemetryVal(1000, TELEMETRY_DISTANCE, 1), 1.0f);
  EXPECT_FLOAT_EQ(ConvertTelemetryVal(10, TELEMETRY_SPEED, 1), 36.0f);
  EXPECT_FLOAT_EQ(ConvertTelemetryVal(100, TELEMETRY_TEMPERATURE, 1), 212.0f);
  EXPECT_FLOAT_EQ(ConvertTelemetryVal(100, TELEMETRY_TEMPERATURE, 0), 100.0f);
  EXPECT_FLOAT_EQ(ConvertTelemetryVal(100, TELEMETRY_PRESSURE, 1), 1000.0f);
  EXPECT_FLOAT_EQ(ConvertTelemetryVal(1000, TELEMETRY_VOLUME, 1), 1.0f);
  EXPECT_FLOAT_EQ(ConvertTelemetryVal(1000, TELEMETRY_FLOW, 1), 1.0f);
  EXPECT_FLOAT_EQ(ConvertTelemetryVal(5, TELEMETRY_OTHER, 3), 5.0f);
  EXPECT_NEAR(ConvertTelemetryVal(100, TELEMETRY_DISTANCE, 2), 328.084f, 0.001f);
}

// An index outside the unit's range, such as 7 for "m", falls back to the sensor's own unit text.
// The degree byte comes out as UTF-8.
TEST(TxHelpers, UnitTexts) {
  struct Case {
    const char* unit;
    uint8_t index;
    const char* text;
  };
  const Case cases[] = {
      {"m", 2, "ft."},    {"m/s", 4, "kt."},        {"\xB0" "C", 1, "\xC2\xB0" "F"},
      {"\xB0" "C", 0, "\xC2\xB0" "C"}, {"kPa", 3, "atm"}, {"ml", 3, "floz"}, {"mlM", 3, "gpm"},
      {"V", 0, "V"},      {"m", 7, "m"},
  };
  for (const Case& c : cases) {
    const Telemetry t = sensor(c.unit, c.index);
    String s;
    appendUnitFromTelemetry(s, &t);
    EXPECT_EQ(str(s), c.text) << c.unit << " " << int(c.index);
  }
}

TEST(TxHelpers, NamesAndPredicates) {
  String s;
  appendTxName(s);
  EXPECT_EQ(str(s), "Korvan Mivor");
  String r;
  fillIntRam(r, "RAM: ");
  EXPECT_EQ(str(r), "RAM: N/A");
  EXPECT_TRUE(isSorelXX() && isMivor());
  EXPECT_FALSE(isFolvin() || isEphra() || isJorvec() || isKestin() || isDornet() || isCalvix() ||
               isVestra() || shutDownWhenCharging() || isFCC() || isJP() || isAU() || isTW());
  EXPECT_EQ(str(BT), "BT");
  EXPECT_EQ(str(Mic), "MIC");
  EXPECT_EQ(str(MP3), "MP3");
  EXPECT_EQ(str(Vibr), "Bzzz");
}

TEST(TxHelpers, ExternalRamUsesThePool) {
  String used, max;
  // The expected figures are read from the pool itself, since usage depends on what has been
  // allocated by then.
  appendFileSize(used, int(get_used_size(sdram_heap)));
  appendFileSize(max, int(get_max_size(sdram_heap)));
  String s;
  fillExtRam(s, "SDRAM: ");
  EXPECT_EQ(str(s), "SDRAM: " + str(used) + " / " + str(max));
}

class SwitchConversionTest : public SettingsTest {};

// An id is looked up in the source hardware's table, and the id at the same position of this
// transmitter's table is returned. Ids that are not found, unknown hardware, zero and negative ids
// come back unchanged.
TEST_F(SwitchConversionTest, IdsMoveByTablePosition) {
  EXPECT_EQ(getConvertedId(10, 680), 11);   // position 2 of the other table
  EXPECT_EQ(getConvertedId(12, 680), 15);   // position 8
  EXPECT_EQ(getConvertedId(30, 680), 30);   // not in the table
  EXPECT_EQ(getConvertedId(19, 653), 19);   // same table as this transmitter's
  EXPECT_EQ(getConvertedId(10, 1), 10);     // unknown hardware
  EXPECT_EQ(getConvertedId(0, 680), 0);
  EXPECT_EQ(getConvertedId(-3, 680), -3);
}

// The control index is the id minus one, so id 23 gives 22. When the two tables disagree on a
// control's direction, a switch has the sign of its value flipped, while a proportional control
// carries the change in its reversed flag.
TEST_F(SwitchConversionTest, SwitchesTakeTheNewControlAndItsSense) {
  SwitchItem sw(false, false);
  sw.setSwitchFunc(18, 19, 4000);  // reversed on hardware 653, not here
  EXPECT_EQ(ConvertSwitch(sw, 653, 23), 1);
  EXPECT_EQ(sw.id, 23);
  EXPECT_EQ(sw.controlIndex, 22);
  EXPECT_EQ(sw.value, -4000);

  SwitchItem same(false, false);
  same.setSwitchFunc(11, 12, -4000);
  ConvertSwitch(same, 653, 13);
  EXPECT_EQ(same.id, 13);
  EXPECT_EQ(same.value, -4000);

  SwitchItem prop(true, false);
  prop.setProportionalFunc(19, 20);
  ConvertSwitch(prop, 653, 20);
  EXPECT_TRUE(prop.isReversed());
  EXPECT_TRUE(prop.isProportional());
  EXPECT_EQ(prop.controlIndex, 19);
  ConvertSwitch(prop, 0, 21);  // source unknown: this transmitter's table, no change of sense
  EXPECT_TRUE(prop.isReversed());
  EXPECT_EQ(prop.id, 21);
}

TEST_F(SwitchConversionTest, OnlyPhysicalControlsAreConverted) {
  SwitchItem special(false, false);
  special.setSpecialFunc(5, 0, 0);
  // Keeps the whole item so that a change to any compared field is caught.
  const SwitchItem before = special;
  ConvertSwitch(special, 653, 12);
  EXPECT_EQ(special, before);

  SwitchItem sw(false, false);
  sw.setSwitchFunc(11, 12, 4000);
  ConvertSwitch(sw, 653, 0);
  EXPECT_FALSE(sw.isAssigned());
  EXPECT_EQ(sw.controlIndex, SwitchItem::kNoControl);
  // The previous conversion cleared the item, so it has to be assigned again before the next case.
  // Both id 0 and the unknown id 99 leave it unassigned.
  sw.setSwitchFunc(11, 12, 4000);
  ConvertSwitch(sw, 653, 99);
  EXPECT_FALSE(sw.isAssigned());
}

class TurnOffTest : public SettingsTest {};

// TurnOff returns nothing that is checked here, so its effect is read back from config: the radio
// must be offline and also marked as turning off.
TEST_F(TurnOffTest, TakesTheRadioOffLine) {
  TurnOff();
  EXPECT_FALSE(config.isOnline());
  EXPECT_TRUE(config.isTurningOff());
}

}  // namespace
