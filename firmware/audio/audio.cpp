/*
 * Keeps the voice-command settings and their recorded templates. Sensitivity, volume and command
 * names travel through the JSON settings, while a template's samples sit in SDRAM and have a file
 * of their own, and reset removes both.
 */
#include "audio/audio.h"

#include <stdio.h>

#include "runtime/files.h"
#include "runtime/json.h"
#include "runtime/sdram.h"

void TimeSeries::destroy() {
  if (frames) tlsf_free(frames, sdram_heap);
  // Clearing the pointer makes a second call do nothing.
  frames = nullptr;
  length = 0;
}

void VoiceRecognitionData::setLearning(bool learn, int command) {
  // A negative command ends learning whatever learn says; each call starts again at template 0.
  learning = command >= 0 ? learn : false;
  learnCommand = command >= 0 ? uint8_t(command) : 0;
  learnTemplate = 0;
  waiting = false;
}

void VoiceRecognitionData::samplePath(char* out, int size, int slot, int templateNo) {
  // The slot counts from 0 and the template number from 1: slot 0 with template 2 gives
  // "VC01-2.bin".
  snprintf(out, size_t(size), "./Voice/Samples/VC%02d-%d.bin", slot + 1, templateNo);
}

void VoiceRecognitionData::reset(int slot) {
  if (slot < 0 || slot >= kCommands) return;
  for (int t = 0; t < kTemplates; t++) {
    templates[slot][t].destroy();
    char path[48];
    samplePath(path, sizeof path, slot, t + 1);
    unlinkFile(path);  // a missing file is fine
  }
}

void VoiceRecognitionData::save(Json& w) const {
  w.openObjectVar("VoiceSens");
  w.addInt(sensitivity);
  w.closeObjectVar();
  w.openObjectVar("VoiceVol");
  w.addInt(volume);
  w.closeObjectVar();
  w.openObjectVar("VoiceRec");
  w.openArray();
  // The position in the array is the only link between a name and its command.
  for (int i = 0; i < kCommands; i++) w.addString(commandNames[i].data);
  w.closeArray();
  w.closeObjectVar();
}

int VoiceRecognitionData::load(Vector<JsonKeyValue*>* members) {
  // Limits a number to one byte: 300 becomes 255 and -5 becomes 0. A missing key keeps the current
  // setting.
  auto clampByte = [](int32_t v) { return uint8_t(v < 0 ? 0 : (v > 255 ? 255 : v)); };
  if (int32_t* v = Json::findInt(members, "VoiceSens")) sensitivity = clampByte(*v);
  if (int32_t* v = Json::findInt(members, "VoiceVol")) volume = clampByte(*v);
  if (Vector<JsonValue*>* names = Json::findArray(members, "VoiceRec")) {
    for (int i = 0; i < kCommands; i++) {
      String* s = Json::findString(names, i);
      // A shorter array leaves the remaining names unchanged.
      if (!s) break;
      commandNames[i].assign(*s);
    }
  }
  return 0;
}
