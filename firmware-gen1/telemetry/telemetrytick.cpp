/*
 * Hands one tick's elapsed milliseconds to the sound, voice and audio steps, with the telemetry
 * save check last.
 */
#include "telemetry/telemetrytick.h"

#include "audio/soundqueue.h"
#include "model/model.h"

void runTelemetrySteps(Model& model, int16_t elapsedMs) {
  model.updateEventSounds(elapsedMs);
  model.updateAlarmSounds(elapsedMs);
  model.updateVoiceOutput(elapsedMs);
  model.updateAudioPlayer(elapsedMs);
  soundQueue.tick(elapsedMs);
  model.checkSaveTelemetry(elapsedMs);
}
