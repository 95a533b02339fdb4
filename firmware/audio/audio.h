// Audio output volumes, the model's vario settings, the voice engine carried by the language
// tables, and the transmitter-wide voice-command settings kept in "./Config.jsn".
#pragma once

#include <stdint.h>

#include "audio/timeseries.h"
#include "audio/voice.h"
#include "model/switchitem.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Json;
struct JsonKeyValue;

// Volumes of the audio output, 0-100, and its mute flag.
extern uint8_t AUDIO_mute;
extern uint8_t AUDIO_beepVolume;
extern uint8_t AUDIO_varioVolume;
extern uint8_t AUDIO_playbackVolume;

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


// The transmitter-wide voice-command state: names, word templates, learning, the last match,
// and the recogniser's sensitivity and volume. Slot 0 is the keyword, 1-15 the commands.
class VoiceRecognitionData {
public:
  static constexpr int kCommands = 16;
  static constexpr int kTemplates = 3;

  String commandNames[kCommands];
  TimeSeries templates[kCommands][kTemplates];  // in memory only, empty at start
  float distances[kCommands][kTemplates] = {};   // of the last heard word
  bool waiting = false;
  bool learning = false;
  uint8_t learnCommand = 0;
  uint8_t learnTemplate = 0;  // 0-2, the template filled next
  float bestDistance = 0;
  int bestTemplate = 0;        // slot * 3 + template
  int recognisedCommand = -1;  // the slot recognised last; -1 none
  uint8_t sensitivity = 50;  // percent, "VoiceSens"
  uint8_t volume = 50;       // percent, "VoiceVol"

  // Learning of one slot starts (command >= 0) or ends (command < 0).
  void setLearning(bool learn, int command);
  bool isWaiting() const { return learning && waiting; }
  // Adds "VoiceSens", "VoiceVol" and "VoiceRec" to the open object of w.
  void save(Json& w) const;
  // Reads the three keys from the members of the configuration object; 0.
  int load(Vector<JsonKeyValue*>* members);
  // Empties the slot's three templates and deletes their sample files.
  void reset(int slot);
  // "./Voice/Samples/VCss-t.bin" of slot 0-15 and template 1-3.
  static void samplePath(char* out, int size, int slot, int templateNo);
};
