/*
 * Gives the static hook pointers their storage; null is a constant initializer, so they already
 * hold it before the constructor of any static object runs and could fill or test them.
 */
#include "ui/servicehooks.h"

bool (*TickServices::statusMessageSound)() = nullptr;
void (*TickServices::soundQueue)(int16_t elapsedMs) = nullptr;
void (*TickServices::appsStep)() = nullptr;
void (*TickServices::timerSound)(const AudioItem& item, uint8_t vibrationReport) = nullptr;
void (*TickServices::appsReload)(Model* model) = nullptr;
bool (*TickServices::chargerPresent)() = nullptr;
Form* (*TickServices::powerForm)(int16_t delayMs, bool chargingOff) = nullptr;

bool (*HeaderApps::running)() = nullptr;
bool (*HeaderApps::hasItem)(uint32_t appId, uint8_t index) = nullptr;
void (*HeaderApps::drawItem)(uint32_t appId, uint8_t index, DisplayAdapter* area) = nullptr;
