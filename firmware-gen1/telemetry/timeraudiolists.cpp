/*
 * Keeps the four timer sound lists, gives the settings pointers to them and sets a hook that fills
 * each list from the file of the same index.
 */
#include "telemetry/timeraudiolists.h"

#include "runtime/config.h"

const char* const kTimerAudioFiles[4] = {"./TimerB1.jsn", "./TimerB2.jsn", "./TimerV.jsn", "./TimerV2.jsn"};
static_assert(Config::kAudioLists == 4, "one file for each list");

namespace {

// Built on the first call, so the lists exist whenever they are asked for; callers must pass 0 to
// 3.
Vector<AudioItem>& list(int index) {
  static Vector<AudioItem> lists[Config::kAudioLists] = {
      Vector<AudioItem>(Config::kAudioListSize), Vector<AudioItem>(Config::kAudioListSize),
      Vector<AudioItem>(Config::kAudioListSize), Vector<AudioItem>(Config::kAudioListSize)};
  return lists[index];
}

}  // namespace

Vector<AudioItem>* timerAudioList(int index) {
  return index >= 0 && index < Config::kAudioLists ? &list(index) : nullptr;
}

void installTimerAudioLists() {
  for (int i = 0; i < Config::kAudioLists; i++) config.setAudioTimerList(i, &list(i));
  Config::hooks.loadTimerAudio = [] {
    for (int i = 0; i < Config::kAudioLists; i++) loadTimeAudio(kTimerAudioFiles[i], list(i));
  };
}
