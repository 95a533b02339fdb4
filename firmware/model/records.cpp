/*
 * Holds the function names and the starting values of the model's records, and decodes the raw
 * value of an IQSParam. Some resets assign a fresh object, which also covers fields added later;
 * others set field by field, so a new field must be added there by hand. Labels the user can keep
 * are saved across the reset where the code says so.
 */
#include "model/records.h"

#include <string.h>

#include "model/devicerecords.h"
#include "model/vario.h"

// Order matters and texts repeat: "Rol" stands at 8 and 38, so a name does not lead back to one
// index.
const char* const FUNC_NAMES[43] = {
    "...", "Ail", "Ele", "Rud", "Thr", "Brk", "Flp", "Gea", "Rol", "Ele", "Pit",
    "Yaw", "Gy1", "Gov", "U1",  "U2",  "U3",  "U4",  "U5",  "U6",  "U7",  "U8",
    "U9",  "U10", "U11", "U12", "U13", "U14", "U15", "U16", "",    "But", "Snp",
    "Gy2", "Gy3", "Trm", "TrZ", "Mod", "Rol", "Pit", "Yaw", "TrS", "TrR",
};

// Also the source of the defaults that specAt makes when a mode has no spec at an index. Both
// rates of each pair start at 100, and the throttle alone starts without FM_DELAY.
FunctionSpec::FunctionSpec(int16_t code) : functionId(code) {
  for (auto& r : rate) r[0] = r[1] = 100;
  options = uint8_t(SYM | (code == FUNC_THROTTLE ? 0 : FM_DELAY));
}




// The negative side is stored with its sign, and the limits of 125 leave room beyond the maxima of
// 100.
void ModelServo::init() {
  servoCode = -1;
  middle = 0;
  maxPositive = 100;
  maxNegative = -100;
  limitPositive = 125;
  limitNegative = -125;
  failSafe = 0;
  delayPositive = 0;
  delayNegative = 0;
  memset(curve, 0, sizeof curve);
  offset = 0;
  testSpeed = 0;
  flags = TEST_UP;
  testPosition = 0;
  lagStep = 0;
  outputNumber = 0;
  monitorValue = 0;
  lastValue = 0;
  lastValueNoCurve = 0;
  assignOffset = 0;
  centreShift = 0;
  trimMode = 0;
  functionAt = -1;
}



void Timer::restart() {
  time = initTime;
  lapCount = -1;
  // Only the first lap is cleared; later entries keep their old values.
  laps[0] = 0;
}

void Timer::resetShort() {
  if (resetType() == RESET_SHORT) restart();
}

void Timer::resetLong() {
  if (resetType() == RESET_LONG) restart();
}



void LogicSwitch::resetSettings() {
  // The assignment below overwrites the whole object, so the name is set aside first and put back
  // after it.
  char keep[sizeof shortName];
  memcpy(keep, shortName, sizeof keep);
  *this = LogicSwitch();
  memcpy(shortName, keep, sizeof keep);
}



void TelemetryControl::resetSettings() {
  TelemetryControl fresh;
  // The label goes into the fresh object first, so the assignment brings it back with the
  // defaults.
  fresh.label.assign(label);
  *this = fresh;
}



void Sequencer::reset() { *this = Sequencer(); }

void LuaControl::reset() {
  appId = 0;
  number = 0;
  label.clear();
  memset(unit, 0, sizeof unit);
  value = 0;
  smoothing = 0;
  registered = 0;
  transitionTime = 0;
  target = 0;
}



void AudioPlayerSetting::reset() { *this = AudioPlayerSetting(); }

void Vario::reset() {
  mode = MODE_OFF;
  for (int i = 0; i < kSettings; i++) settings[i] = VarioSettings();
  toneValue = 0;
  climbing = 0;
  sw.reset();
  // Tested after the switch's reset, so it goes by the permission that the reset leaves.
  if (sw.flags & SwitchItem::PROPORTIONAL_ALLOWED) sw.flags |= SwitchItem::PROPORTIONAL;
}

void IQSParam::reset() {
  deviceId = 0;
  param = 0;
  selector2 = 0;
  byte6 = 0;
  valueOffset = 0;
  sizeState = 0;
  decimals = 0;
  age = kNoFreshValue;
  memset(label, 0, sizeof label);
  memset(unit, 0, sizeof unit);
  memset(value, 0, sizeof value);
  minimum = 0;
  maximum = 0;
}

// The low nibble of sizeState is the size in bytes and the high nibble is ignored. Values are
// signed: one byte 0xFE gives -2. Other sizes, including the 0 set by reset, give 0.
int32_t IQSParam::getValue() const {
  switch (sizeState & 0x0F) {
    case 1:
      return int8_t(value[0]);
    case 2: {
      int16_t v;
      memcpy(&v, value, 2);
      return v;
    }
    case 4: {
      int32_t v;
      memcpy(&v, value, 4);
      return v;
    }
    default:
      return 0;
  }
}
