// What the settings ask of the rooms above them. The room that owns a service fills its hook
// when it is linked; a hook left null does nothing.
#pragma once

#include <stdint.h>

struct SettingsHooks {
  // The screens draw with another colour profile.
  static void (*colorProfileChanged)(uint8_t profile);
  // Another model has become the active one: the receiver check waits ms, the running
  // applications start again.
  static void (*receiverCheckDelayed)(int16_t ms);
  static void (*appsRestarted)();
};
