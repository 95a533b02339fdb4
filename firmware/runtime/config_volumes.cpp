/*
 * Keeps the master, beep, vario and playback volumes in step with the controls assigned to them
 * and with the values the audio output uses. updateVolumes polls the controls and takes over a
 * step only when follows accepts it, while setVolumeValue stores a value directly. Both pass the
 * master volume through applyMasterVolume and write the other three to the setting and its audio
 * copy together.
 */
#include "runtime/audiovolumes.h"
#include "runtime/config.h"

namespace {
// The control's value as a proportional position 0-4000.
int controlPosition(SwitchItem& item) {
  const int v = item.getValue();
  return v < 0 ? 0 : v;
}

// The step a control asks for, taken over only upward or more than 200 units downward.
bool follows(int v, int current, int unitsPerStep, int* wanted) {
  *wanted = v / unitsPerStep;
  // The margin keeps a jittering control from flipping between two steps. With volume 10 at 250
  // units per step, 2400 asks for 9 but is ignored, and 2299 is taken.
  if (*wanted == current) return false;
  return v > current * unitsPerStep || v < current * unitsPerStep - 200;
}
}  // namespace

void Config::resetVolumes() {
  beepVolume = varioVolume = playbackVolume = 100;
  AUDIO_beepVolume = AUDIO_varioVolume = AUDIO_playbackVolume = 100;
  playbackStopped = false;
  for (int i = 0; i < VOLUME_CONTROL_COUNT; i++) {
    SwitchItem& item = volumeControls[i];
    item.flags &= uint8_t(~SwitchItem::FULL_RANGE);
    if (item.flags & SwitchItem::PROPORTIONAL_ALLOWED) item.flags |= SwitchItem::PROPORTIONAL;
  }
}

void Config::updateVolumes() {
  int wanted;
  SwitchItem& master = volumeControls[VOLUME_MASTER];
  if (master.isAssigned() && follows(controlPosition(master), masterVolume, 250, &wanted)) {
    applyMasterVolume(uint8_t(wanted));
    markModified();
  }
  // A change of these three does not mark the settings modified; a change of the master above
  // does.
  for (VolumeControl which = VOLUME_BEEP; which <= VOLUME_PLAYBACK; which++) {
    SwitchItem& item = volumeControls[which];
    uint8_t* setting = which == VOLUME_BEEP ? &beepVolume
                       : which == VOLUME_VARIO ? &varioVolume
                                               : &playbackVolume;
    if (item.isAssigned() && follows(controlPosition(item), *setting, 40, &wanted)) {
      *setting = uint8_t(wanted);
      *audioVolume(which) = uint8_t(wanted);
    }
  }
  playbackStopped = playbackStopControl.isAssigned() && playbackStopControl.getValue() > 0;
}

void Config::setVolumeValue(VolumeControl which, uint8_t value) {
  switch (which) {
    case VOLUME_MASTER: applyMasterVolume(value); break;
    case VOLUME_BEEP: beepVolume = value; break;
    case VOLUME_VARIO: varioVolume = value; break;
    case VOLUME_PLAYBACK: playbackVolume = value; break;
    default: return;
  }
  // audioVolume can give null, in which case only the setting is stored.
  if (uint8_t* out = audioVolume(which)) *out = value;
  markModified();
}

SwitchItem* Config::getVolumeControl(VolumeControl which) {
  return which >= 0 && which < VOLUME_CONTROL_COUNT ? &volumeControls[which] : nullptr;
}

void Config::setVolumeControl(VolumeControl which, const SwitchItem& item) {
  if (which >= 0 && which < VOLUME_CONTROL_COUNT) volumeControls[which] = item;
  markModified();
}

void Config::setPlaybackStopSw(const SwitchItem& item) {
  playbackStopControl = item;
  markModified();
}
