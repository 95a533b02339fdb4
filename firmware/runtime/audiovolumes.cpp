#include "runtime/audiovolumes.h"

uint8_t AUDIO_mute = 0;
uint8_t AUDIO_beepVolume = 100;
uint8_t AUDIO_varioVolume = 100;
uint8_t AUDIO_playbackVolume = 100;
