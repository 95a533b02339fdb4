// The transmitter-wide voice-command settings kept in "./Config.jsn" and what the recogniser
// last heard; the audio room does the work.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/timeseries.h"
#include "runtime/vector.h"

class Json;
struct JsonKeyValue;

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
