// What the toolkit asks of the rooms above it. The form stack's tick runs their per-tick
// services at fixed points of its order and opens the power form; the header bar shows the
// applications' own items. The rooms that own them fill the entries when the firmware starts
// (installFirmwareServices, system/firmwareservices.h); an entry left null does nothing.
#pragma once

#include <stdint.h>

class DisplayAdapter;
class Form;
class Model;
struct AudioItem;

struct TickServices {
  // Says a status message that was just posted.
  static bool (*statusMessageSound)();
  // Plays the queued sounds.
  static void (*soundQueue)(int16_t elapsedMs);
  // The applications' loop step.
  static void (*appsStep)();
  // Queues a timer's announcement that fell due, as its vibration report allows.
  static void (*timerSound)(const AudioItem& item, uint8_t vibrationReport);
  // Reloads the model's applications when one of them asked for it.
  static void (*appsReload)(Model* model);
  // A charger is plugged in.
  static bool (*chargerPresent)();
  // The power form: "Yes" waits delayMs; chargingOff when the charger asks to switch off.
  static Form* (*powerForm)(int16_t delayMs, bool chargingOff);
};

struct HeaderApps {
  // The applications run.
  static bool (*running)();
  // The application has an item of that index for the header.
  static bool (*hasItem)(uint32_t appId, uint8_t index);
  // The application draws its item into the area.
  static void (*drawItem)(uint32_t appId, uint8_t index, DisplayAdapter* area);
};
