// Volumes of the audio output, 0-100, and its mute flag: set by the settings, read by the
// sound output.
#pragma once

#include <stdint.h>

extern uint8_t AUDIO_mute;
extern uint8_t AUDIO_beepVolume;
extern uint8_t AUDIO_varioVolume;
extern uint8_t AUDIO_playbackVolume;
