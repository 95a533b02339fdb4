// The four timer sound lists of the settings ("./TimerB1.jsn", "./TimerB2.jsn", "./TimerV.jsn"
// and "./TimerV2.jsn"), read when the settings are loaded.
#pragma once

#include "runtime/vector.h"
#include "telemetry/audioitem.h"

// The files of the lists, in the settings' list order.
extern const char* const kTimerAudioFiles[4];

// The list of index 0-3 (nullptr outside).
Vector<AudioItem>* timerAudioList(int index);
// Hands the lists to the settings and has Config::load read their files.
void installTimerAudioLists();
