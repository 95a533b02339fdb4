/*
 * Holds the audio output levels, which start at full and unmuted, and picks the one that a control
 * sets.
 */
#include "runtime/audiovolumes.h"

uint8_t AUDIO_mute = 0;
uint8_t AUDIO_beepVolume = 100;
uint8_t AUDIO_varioVolume = 100;
uint8_t AUDIO_playbackVolume = 100;

uint8_t* audioVolume(VolumeControl which) {
  switch (which) {
    case VOLUME_BEEP: return &AUDIO_beepVolume;
    case VOLUME_VARIO: return &AUDIO_varioVolume;
    case VOLUME_PLAYBACK: return &AUDIO_playbackVolume;
    default: return nullptr;
  }
}
