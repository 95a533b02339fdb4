// The settings' audio part: the voice-command data and the timers' announcement lists that
// the settings own, made, loaded and saved here.
#include "audio/audio.h"
#include "runtime/config.h"
#include "runtime/json.h"
#include "telemetry/audioitem.h"

namespace {
const char* const kAudioFiles[Config::kAudioLists] = {"./TimerB1.jsn", "./TimerB2.jsn",
                                                      "./TimerV.jsn", "./TimerV2.jsn"};
}  // namespace

void Config::createAudioData() {
  for (int i = 0; i < kAudioLists; i++) audioLists[i] = new Vector<AudioItem>(kAudioListSize);
  voiceData = new VoiceRecognitionData();
}

void Config::deleteAudioData() {
  delete voiceData;
  voiceData = nullptr;
  for (int i = kAudioLists - 1; i >= 0; i--) {
    delete audioLists[i];
    audioLists[i] = nullptr;
  }
}

void Config::loadAudioData(Vector<JsonKeyValue*>* members) {
  voiceData->load(members);
  for (int i = 0; i < kAudioLists; i++) loadTimeAudio(kAudioFiles[i], *audioLists[i]);
}

void Config::saveVoiceData(Json& json) { voiceData->save(json); }
