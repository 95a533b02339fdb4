/*
 * Gives the hooks their null start before any run-time initialiser can fill them.
 */
#include "runtime/settingshooks.h"

void (*SettingsHooks::colorProfileChanged)(uint8_t profile) = nullptr;
void (*SettingsHooks::receiverCheckDelayed)(int16_t ms) = nullptr;
void (*SettingsHooks::appsRestarted)() = nullptr;
