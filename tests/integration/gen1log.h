// What the first generation's log writer is given by fw1_write_log and what a reader must find
// in the log it writes: the header block of a model with a control item, a receiver, a
// device value and two devices' sensors. Plain C++ for both sides.
#pragma once

#include <stdint.h>

#include "samplelog.h"

namespace gen1log {

// 2024-03-15 09:05:03 on the host's clock.
constexpr uint64_t kClock = 1710493503000ull;
constexpr const char* kLogPath = "Log/20240315/09-05-03.log";
constexpr const char* kModelName = "Marlet border";
constexpr const char* kControlLabel = "Brake";  // logical switch 1, "Save-Ctrl" item 1
constexpr uint32_t kReceiver = 0x00020001;
constexpr const char* kReceiverName = "R7X";
constexpr uint32_t kSlotDevice = 0x11223344;
constexpr int kSlot = 3;  // written as value 203
constexpr const char* kSlotLabel = "Current";
constexpr const char* kSlotUnit = "A";
constexpr uint8_t kSlotKind = 2;

constexpr uint32_t kVario = 0x0005A401;  // sends unscrambled
constexpr uint32_t kGps = 0x00070000;    // sends scrambled
using Var = samplelog::Var;
constexpr Var kVars[] = {
    {kVario, 1, "Climb", "m/s", true},
    {kVario, 2, "Alt", "m", true},
    {kVario, 3, "Hidden", "V", false},
    {kGps, 1, "Dist", "km", true},
};

}  // namespace gen1log
