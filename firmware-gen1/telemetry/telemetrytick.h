// The model's sound, voice and telemetry-log steps of one tick, in the order the form
// manager's tick runs them after the system alarms and volumes: event sounds (with the
// flight-mode announcement and the sounds of controls), alarms, voice output, the audio player
// (sounds are timed, not played) and the log writer with the ageing of values. The tick's
// later steps (trims, timers, the auxiliary step ending with the device requests) belong to
// the pipeline (the device requests are Model::updateAuxiliary).
#pragma once

#include <stdint.h>

class Model;

void runTelemetrySteps(Model& model, int16_t elapsedMs);
