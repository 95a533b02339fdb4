// Volumes of the audio output, 0-100, and its mute flag: set by the settings, read by the
// sound output.
#pragma once

#include <stdint.h>

#include "runtime/configtypes.h"

extern uint8_t AUDIO_mute;
extern uint8_t AUDIO_beepVolume;
extern uint8_t AUDIO_varioVolume;
extern uint8_t AUDIO_playbackVolume;

// The output volume that a volume control sets (beep, vario, playback); null for the master
// volume, which only mutes.
uint8_t* audioVolume(VolumeControl which);
