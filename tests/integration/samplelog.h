// The scripted telemetry session that fw_write_sample_log plays through the firmware's log
// writer, and what a reader must find in the log it writes. Plain C++: the firmware-side
// program and the companion-side test both include it.
#pragma once

#include <stdint.h>

#include <string>

namespace samplelog {

// 2026-01-27 15:25:25.952 UTC; the low 32 bits of the clock are 1000000.
constexpr uint64_t kClock = 1769526525952ull + 1000000ull;
constexpr const char* kLogPath = "Log/20260127/15-25-25.log";
constexpr const char* kModelName = "Cross border";
constexpr int kTicks = 27;  // the writer runs once a tick, 20 ms apart

constexpr uint32_t kVario = 0x0005A401;     // sends unscrambled
constexpr uint32_t kGps = 0x00070000;       // sends scrambled
constexpr uint32_t kReceiver = 0x00020001;  // the model's receiver
constexpr uint32_t kServo = 0x11223344;     // device-telemetry slot 2

// Sensors the devices announce. Units as a reader shows them: the vario's temperature unit
// is sent as the terminal-device degree byte 0xB0.
struct Var {
  uint32_t id;
  uint8_t param;
  const char* label;
  const char* unit;
  bool logged;
};
constexpr Var kVars[] = {
    {kVario, 1, "Climb", "m/s", true}, {kVario, 2, "Alt", "m", true},   {kVario, 3, "Temp", "\xC2\xB0" "C", true},
    {kVario, 4, "Hidden", "", false},  {kGps, 1, "Dist", "km", true},   {kGps, 2, "Count", "", true},
    {kGps, 3, "Semi;Lbl", "m;s", true},  // the bus carries no line breaks
};

// A reader finds a line break of a label or unit, and a ";" of a unit, as "|": they would
// end the row or the label early.
inline std::string shownText(const char* text, bool unit) {
  std::string out;
  for (const char* p = text; *p; ++p) out += (*p == '\n' || (unit && *p == ';')) ? '|' : *p;
  return out;
}

// Values sent before the writer's call of `tick` (1-based), with the data type of the item.
struct Sample {
  int tick;
  uint32_t id;
  uint8_t param;
  uint8_t type;
  uint8_t decimals;
  int32_t value;
};
constexpr Sample kSamples[] = {
    {2, kVario, 1, 1, 2, 123},       {2, kVario, 2, 1, 0, -5},           {4, kVario, 3, 0, 1, -12},
    {4, kVario, 4, 1, 0, 77},        {6, kGps, 1, 4, 2, 1000000},        {6, kGps, 2, 8, 0, -123456789},
    {9, kVario, 1, 1, 2, -4000},     {9, kVario, 2, 1, 0, 8191},         {9, kVario, 3, 0, 3, 31},
    {15, kGps, 2, 12, 2, 2000000000}, {20, kVario, 2, 1, 0, 7},      {12, kGps, 3, 1, 1, 42},
};

// The device message sent before call 5 and how it is shown.
constexpr int kMessageTick = 5;
constexpr const char* kVarioName = "MVario";
constexpr const char* kMessageText = "Low battery";
constexpr const char* kMessageShown = "MVario: Low battery";
constexpr uint8_t kMessageClass = 3;
constexpr uint8_t kMessageType = 65;

// The servo's value arrives before call 8 and is logged every 200 ms (calls 11 and 22) as
// param 200 + slot.
constexpr int kServoTick = 8;
constexpr uint8_t kServoParam = 201;
constexpr int32_t kServoValue = -1000;
constexpr uint8_t kServoDecimals = 1;
constexpr int kServoRowTicks[] = {11, 22};

// The receiver's values, logged every 500 ms (call 26).
constexpr int kReceiverRowTick = 26;
constexpr uint16_t kVoltage = 512;  // hundredths of a volt
constexpr uint8_t kAntenna1 = 30;   // level 8
constexpr uint8_t kAntenna2 = 5;    // level 2
constexpr uint8_t kQuality = 97;

// A reader's times start at the first data row.
constexpr int kFirstRowTick = 2;
constexpr int64_t relativeTime(int tick) { return int64_t(tick - kFirstRowTick) * 20; }

}  // namespace samplelog
