/*
 * Starts, stops and reports servo sweeps, and switches the transmitter's output power for the
 * range test. A sweep lives in each servo's test fields, which later servo steps advance, so
 * nothing here has to keep running. Access to those fields is bracketed by startEditing and
 * finishEditing, except in servoTestable, which leaves that to its caller.
 */
#include "model/servotest.h"

#include <stdio.h>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"

bool servoTestable(Model* model, int i) {
  return i >= 0 && i < model->servos.count && model->servos.data[i].servoCode >= kServoTestFirstOutput;
}

bool servoTestStart(Model* model, const bool* on, int count, int16_t speed) {
  model->startEditing();
  bool running = false;
  for (int i = 0; i < model->servos.count; ++i) {
    // The count test comes first, so on may be shorter than the servo list; the remaining servos
    // are stopped.
    if (i < count && on[i] && servoTestable(model, i)) {
      model->servos.data[i].startServoTest(speed);
      running = true;
    } else {
      model->servos.data[i].stopServoTest();
    }
  }
  model->finishEditing(false);
  return running;
}

void servoTestStopAll(Model* model) {
  model->startEditing();
  for (int i = 0; i < model->servos.count; ++i) model->servos.data[i].stopServoTest();
  model->finishEditing(false);
}

bool servoTestRunning(Model* model, int i, int16_t* speed) {
  model->startEditing();
  const bool running = i >= 0 && i < model->servos.count && (model->servos.data[i].flags & ModelServo::TEST_RUNNING);
  // When the output isn't sweeping, *speed stays unchanged.
  if (running && speed) *speed = model->servos.data[i].testSpeed;
  model->finishEditing(false);
  return running;
}

bool rangeTestToggle() {
  if (config.isLowPower()) {
    config.setHighPower();
    return false;
  }
  config.setLowPower();
  return true;
}

bool rangeTestEnd() {
  const bool reduced = config.isLowPower();
  config.setHighPower();
  return reduced;
}

// out holds three characters and the terminator; snprintf cuts anything longer.
void signalLevelText(uint8_t raw, char out[4]) {
  if (raw == 0)
    snprintf(out, 4, "-");
  else
    snprintf(out, 4, "%u", unsigned(getSignalFromRaw(raw)));
}
