/*
 * Fills the toolkit's hooks with the functions that play sounds, build the power form and serve
 * applications, so the toolkit can call them without including their headers.
 */
#include "system/firmwareservices.h"

#include "audio/soundqueue.h"
#include "audio/voice.h"
#include "lua/appservices.h"
#include "system/formpower.h"
#include "telemetry/audioitem.h"
#include "ui/servicehooks.h"

void installFirmwareServices() {
  TickServices::statusMessageSound = playStatusMessageSound;
  TickServices::soundQueue = [](int16_t elapsedMs) { soundQueue.tick(elapsedMs); };
  TickServices::timerSound = [](const AudioItem& item, uint8_t vibrationReport) {
    playAudioItem(item, vibrationReport, false);
  };
  TickServices::chargerPresent = FormPower::chargerPresent;
  // Each call creates a new FormPower, returned as a plain Form.
  TickServices::powerForm = [](int16_t delayMs, bool chargingOff) -> Form* {
    return new FormPower(delayMs, chargingOff);
  };
  installAppServices();
}
