// The model's vario: its mode, switch and the three sets of settings that the model file keeps.
// The tone value is the audio room's (audio/vario.cpp).
#pragma once

#include <stdint.h>

#include "model/switchitem.h"

// One set of vario settings, chosen by the vario switch position.
struct VarioSettings {
  uint8_t enabled = 0;
  uint32_t sensorId = 0;
  uint8_t sensorParam = 0;
  int32_t deadZonePos = 0;  // 0 or positive
  int32_t deadZoneNeg = 0;  // 0 or negative
  int32_t minimum = -10;
  int32_t center = 0;
  int32_t maximum = 10;
  uint8_t decimals = 0;  // 0-5
};

// The model's vario.
class Vario {
public:
  enum : uint32_t { MODE_OFF = 0, MODE_ALARMS = 1, MODE_SENSOR = 2, MODE_APP = 3 };
  static constexpr int kSettings = 3;

  uint32_t mode = MODE_OFF;
  SwitchItem sw{true, false};
  VarioSettings settings[kSettings];
  int16_t toneValue = 0;
  uint8_t climbing = 0;

  Vario() { reset(); }
  // Mode off, default sets, silent, switch unassigned and proportional.
  void reset();
  // The set of switch position index (0-2); set 0 for a larger index.
  VarioSettings& getSettings(uint8_t index) { return settings[index < kSettings ? index : 0]; }
  // The set the switch position selects: 0 without a switch; a switch gives 0 or 1, a
  // proportional one 0, 1 or 2 (a control by its two thresholds, other sources by sign).
  uint8_t getCurrentSettingsIndex();
  // The tone value -100..100 of the current model's vario from its source; 0 while off, not
  // running or the set is disabled (unavailable then stays true). Preview only looks; otherwise
  // the smoothing advances by elapsedMs. climbing and continuous may be null.
  int16_t getAlarmValue(uint8_t* climbing, bool preview, bool* unavailable, int16_t elapsedMs,
                        bool* continuous = nullptr);

  // Tone targets of the alarm letters 64 ('@') to 84 ('T'); 0 for any other code.
  static int16_t letterTarget(uint8_t letter);
  // Tone target of a sensor value v (already in the set's decimals) against the set's range.
  static int16_t sensorTarget(const VarioSettings& s, int64_t v);
};
