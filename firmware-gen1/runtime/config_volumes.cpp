// The settings' volumes: the master volume and its mute, the beep, vario and playback volumes
// that follow their controls, and the control that stops playback.
#include "runtime/config.h"

namespace {

// The switches that carry the volume controls, in VolumeControl order.
constexpr Config::SwitchSlot kVolumeSlots[VOLUME_CONTROL_COUNT] = {
    Config::SW_MASTER_VOLUME, Config::SW_BEEP_VOLUME, Config::SW_VARIO_VOLUME,
    Config::SW_PLAYBACK_VOLUME};

// The volume a control's value asks for; -1 while it is near enough to the current one.
int newVolume(int16_t value, uint8_t current, int factor) {
  if (value < 0) value = 0;
  const int distance = value - current * factor + 100;
  if (distance >= -100 && distance <= 100) return -1;
  return value / factor;
}

}  // namespace

void Config::resetVolumes() {
  beepVolume = varioVolume = playbackVolume = 100;
  if (hooks.applyVolume) {
    hooks.applyVolume(VOLUME_BEEP, 100);
    hooks.applyVolume(VOLUME_VARIO, 100);
    hooks.applyVolume(VOLUME_PLAYBACK, 100);
  }
  playbackStopped = false;
}

void Config::setVolume(uint8_t volume) {
  masterVolume = volume;
  soundEnabled = volume != 0;
  if (hooks.setMute) hooks.setMute(volume == 0);
  markModified();
}

void Config::setMute(bool mute) {
  soundEnabled = !mute;
  markModified();
}

void Config::setVolumeValue(VolumeControl which, uint8_t value) {
  uint8_t* target = which == VOLUME_BEEP    ? &beepVolume
                    : which == VOLUME_VARIO ? &varioVolume
                    : which == VOLUME_PLAYBACK ? &playbackVolume
                                               : nullptr;
  if (which == VOLUME_MASTER) {
    setVolume(value);
    return;
  }
  if (!target) return;
  *target = value;
  if (hooks.applyVolume) hooks.applyVolume(which, value);
  markModified();
}

SwitchItem* Config::getVolumeControl(VolumeControl which) {
  return which >= 0 && which < VOLUME_CONTROL_COUNT ? &switches[kVolumeSlots[which]] : nullptr;
}

void Config::setVolumeControl(VolumeControl which, const SwitchItem& item) {
  if (which < 0 || which >= VOLUME_CONTROL_COUNT) return;
  switches[kVolumeSlots[which]] = item;
  keptSwitchText_[kVolumeSlots[which]][0] = 0;
  markModified();
}

void Config::setPlaybackStopSw(const SwitchItem& item) {
  switches[SW_PLAYBACK_STOP] = item;
  keptSwitchText_[SW_PLAYBACK_STOP][0] = 0;
  markModified();
}

void Config::updateVolumes() {
  if (hooks.switchValue) {
    for (VolumeControl v = 0; v < VOLUME_CONTROL_COUNT; v++) {
      SwitchItem* item = getVolumeControl(v);
      if (!item->isAssigned()) continue;
      const int factor = v == VOLUME_MASTER ? 250 : 40;
      const int volume = newVolume(hooks.switchValue(item), getVolumeValue(v), factor);
      if (volume >= 0) setVolumeValue(v, uint8_t(volume));
    }
  }
  SwitchItem& stop = switches[SW_PLAYBACK_STOP];
  playbackStopped = stop.isAssigned() && hooks.switchValue && hooks.switchValue(&stop) > 0;
}
