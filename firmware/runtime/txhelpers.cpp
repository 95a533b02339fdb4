/*
 * Turns telemetry values, sizes and identifiers into numbers and text for display. A sensor's base
 * unit string and its unit index together give a quantity type, and that type selects the label
 * table and the coefficient table, so both must keep the same order of units. The text functions
 * append to the caller's string; loadStringFromRavlet alone clears it first.
 */
#include "runtime/txhelpers.h"

#include <stdio.h>
#include <string.h>

#include "gen_traits.h"
#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/sdram.h"

const char* const DistanceUnits[5] = {"m", "km", "ft.", "yd.", "mi."};
const char* const SpeedUnits[5] = {"m/s", "km/h", "ft/s", "mph", "kt."};
const char* const PressureUnits[5] = {"kPa", "hPa", "psi", "atm", "b"};
const char* const VolumeUnits[5] = {"ml", "l", "hl", "floz", "gal"};
const char* const FlowUnits[4] = {"ml/m", "l/m", "oz/m", "gpm"};
// Each coefficient multiplies a value given in the first unit of its row: 1500 m at index 1
// becomes 1500 * 0.001 = 1.5 km.
const float DistanceCoeffs[5] = {1.0f, 0.001f, 3.28084f, 1.09361f, gen::kMileCoeff};
const float SpeedCoeffs[5] = {1.0f, 3.6f, 3.28084f, 2.23694f, 1.94384f};
const float PressureCoeffs[5] = {1.0f, 10.0f, gen::kPsiCoeff, gen::kAtmCoeff, 0.01f};
const float VolumeCoeffs[5] = {1.0f, 0.001f, 0.00001f, 0.033814f, gen::kGallonCoeff};
const float FlowCoeffs[4] = {1.0f, 0.001f, 0.03381f, gen::kGallonMinuteCoeff};

McuRecord DEVICES[kMcuCount] = {};
McuRecord* DEVICES_B = DEVICES;
const char* const MCU_ID_STR[kMcuCount] = {"SWR", "SWL", "TXP", "TXS", "PWR", "GUI",
                                           "COM", "TXB", "EXF", "",    "ESP"};
// Holds the indexes of MCU_ID_STR except 9, whose name is empty; the closing 255 is no valid
// index.
const uint8_t MCU_ID_ORDER[] = {5, 6, 2, 3, 7, 0, 1, 4, 8, 10, 255};

String BT("BT");
String Mic("MIC");
String MP3("MP3");
String Vibr("Bzzz");

namespace {

bool unitIs(const Telemetry* t, const char* unit) { return strcmp(t->unit, unit) == 0; }

}  // namespace

// An index beyond the quantity's table yields TELEMETRY_OTHER, so a caller that gets a table type
// may look up its unit without another bounds check.
uint8_t GetTelemetryType(const Telemetry* t) {
  if (!t) return TELEMETRY_OTHER;
  const uint8_t index = t->unitIndex;
  if (unitIs(t, "m") && index <= 4) return TELEMETRY_DISTANCE;
  if (unitIs(t, "m/s") && index <= 4) return TELEMETRY_SPEED;
  // Only the second byte is compared, so a degree sign coded as 0xB0 or as 0xDF passes alike. The
  // index is not limited here because temperature has no table.
  if (strlen(t->unit) == 2 && t->unit[1] == 'C') return TELEMETRY_TEMPERATURE;
  if (unitIs(t, "kPa") && index <= 4) return TELEMETRY_PRESSURE;
  if (unitIs(t, "ml") && index <= 4) return TELEMETRY_VOLUME;
  if (unitIs(t, "mlM") && index < 4) return TELEMETRY_FLOW;
  return TELEMETRY_OTHER;
}

// An index outside the table, or a type without conversion, returns the value unchanged.
float ConvertTelemetryVal(float value, uint8_t type, uint8_t index) {
  switch (type) {
    case TELEMETRY_DISTANCE: return index < 5 ? value * DistanceCoeffs[index] : value;
    case TELEMETRY_SPEED: return index < 5 ? value * SpeedCoeffs[index] : value;
    case TELEMETRY_PRESSURE: return index < 5 ? value * PressureCoeffs[index] : value;
    case TELEMETRY_VOLUME: return index < 5 ? value * VolumeCoeffs[index] : value;
    case TELEMETRY_FLOW: return index < 4 ? value * FlowCoeffs[index] : value;
    // Every index but 0 means Fahrenheit: 25 becomes 25 * 9 / 5 + 32 = 77.
    case TELEMETRY_TEMPERATURE: return index != 0 ? value * 9 / 5 + 32 : value;
    default: return value;
  }
}

void appendUnitFromTelemetry(String& out, const Telemetry* t) {
  if (!t) return;
  const uint8_t i = t->unitIndex;
  switch (GetTelemetryType(t)) {
    case TELEMETRY_DISTANCE: out.append(DistanceUnits[i]); return;
    case TELEMETRY_SPEED: out.append(SpeedUnits[i]); return;
    case TELEMETRY_PRESSURE: out.append(PressureUnits[i]); return;
    case TELEMETRY_VOLUME: out.append(VolumeUnits[i]); return;
    case TELEMETRY_FLOW: out.append(FlowUnits[i]); return;
    case TELEMETRY_TEMPERATURE:
      if (i != 0) {
        // The literal is split because F is a hexadecimal digit: written in one piece, the escape
        // would read on as \xB0F.
        out.append("\xC2\xB0" "F");
        return;
      }
      // Celsius leaves the switch and prints the sensor's own unit text, whose single-byte degree
      // sign is converted below.
      break;
    default: break;
  }
  appendStringFromRavlet(out, t->unit);
}

// Multiplies by 3.2808 in 64-bit integers and rounds to the nearest foot; the second parameter is
// ignored. For -100 the product -3280800 gives q = -328 and r = -800, corrected to -329 and 9200,
// and the rounding step brings it back to -328.
int metresToFeet(int metres, uint8_t) {
  const int64_t num = int64_t(metres) * 32808;
  int64_t q = num / 10000;
  int64_t r = num % 10000;
  if (r < 0) {  // floor division, so halves round down on both sides of zero
    q--;
    r += 10000;
  }
  if (r > 5000) q++;
  return int(q);
}

// The value is scaled by ten to the power of decimals, so the offset 32 is scaled likewise: 215
// with one decimal (21.5 degrees) gives 1935 / 5 + 320 = 707, that is 70.7. Fifths have no exact
// half, so a remainder of 3 or 4 rounds away from zero.
int celsiusToFahrenheit(int value, uint8_t decimals) {
  const int64_t nine = int64_t(value) * 9;
  int64_t q = nine / 5;
  const int64_t r = nine % 5;
  if (r >= 3) q++;
  if (r <= -3) q--;
  int64_t offset = 32;
  for (int i = 0; i < decimals; i++) offset *= 10;
  return int(q + offset);
}

void appendStringFromRavlet(String& out, const char* text) {
  if (!text) return;
  // Bytes are read as unsigned; as signed chars, those from 0x80 up would be negative and pass the
  // test for plain characters.
  for (const uint8_t* p = reinterpret_cast<const uint8_t*>(text); *p; p++) {
    const uint8_t c = *p;
    if (c < 126) out.append(char(c));
    else if (c == 126) out.append("\xC2\xBB");
    else if (c == 127) out.append("\xC2\xAB");
    else if (c == 0xB0 || c == 0xDF) out.append("\xC2\xB0");
    else out.append('?');
  }
}

void appendStringFromRavlet(String& out, const char* text, bool utf8) {
  if (utf8) out.append(text);
  else appendStringFromRavlet(out, text);
}

void loadStringFromRavlet(String& out, const char* text) {
  out.clear();
  appendStringFromRavlet(out, text);
}

// Counts tenths of a unit, with 102 bytes standing for a tenth of a KB and 104448 (102 * 1024) for
// a tenth of an MB; the added half rounds. 2048 bytes give 2100 / 102 = 20, shown as 2.0KB. From
// 996353 bytes on, the rounded MB figure reaches 1.0.
void appendFileSize(String& out, int bytes) {
  if (bytes < 996353) {
    out.int2string((bytes + 52) / 102, 1, 0, '.', false);
    out.append("KB");
  } else {
    // The sum is formed in 64 bits because adding 52224 to a size near the int limit would
    // overflow.
    out.int2string(int((int64_t(bytes) + 52224) / 104448), 1, 0, '.', false);
    out.append("MB");
  }
}

void fillExtRam(String& out, const char* label) {
  out.append(label);
  appendFileSize(out, int(get_used_size(sdram_heap)));
  out.append(" / ");
  appendFileSize(out, int(get_max_size(sdram_heap)));
}

void fillIntRam(String& out, const char* label) {
  out.append(label);
  out.append("N/A");
}

void appendTxName(String& out) { out.append(gen::kTxName); }

// The low 16 bits come first: 0x00020001 puts 1 before the colon and 2 after it.
void appendID(String& out, unsigned id) {
  out.uint2string(id & 0xFFFF, 0, 5, '.', true);
  out.append(':');
  out.uint2string(id >> 16, 0, 5, '.', true);
}

void appendLogRowHeader(String& out, unsigned time, uint16_t a, uint16_t b) {
  out.uint2string(time, 0, 9, '.', true);
  out.append(';');
  out.uint2string(a, 0, 5, '.', true);
  out.uint2string(b, 0, 5, '.', true);
  out.append(';');
}

void appendLogRowHeader(String& out, unsigned time, unsigned id) {
  appendLogRowHeader(out, time, uint16_t(id & 0xFFFF), uint16_t(id >> 16));
}

void TurnOff() {
  config.setOnline(false);
  config.setTurnOff();
}

