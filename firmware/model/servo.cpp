// One servo output: sequencer override, servo test, travel with the tick's trims, centre,
// flight-mode transition lag, slew, correction curve and limits; the output labels.
#include <stdlib.h>

#include "model/model.h"
#include "model/pipeline.h"
#include "model/servostep.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"

// The curve is a correction, not a replacement: curveOf interpolates thirteen points, 1000 apart
// from -6000 to 6000 and worth 40 per unit, and adds a tenth of the result to a. A point of 10
// shifts the output there by 40, and an all-zero curve returns a unchanged.
int16_t ModelServo::applyCurve(int16_t a) const { return pipeline::curveOf(*this, a); }

// The sweep starts at centre, going up. servoStep moves it by tickMs * 8000 / (speed * 100) a
// tick, so speed is the end-to-end time in tenths of a second: speed 20 with a 10 ms tick gives 40
// a tick, 2 seconds for 8000. At speed 0 the input is kept, but lag and slew are still skipped.
void ModelServo::startServoTest(int16_t speed) {
  flags = uint8_t(flags | TEST_RUNNING | TEST_UP);
  testSpeed = speed;
  testPosition = 0;
}

// testPosition must return to 0 because outside a test servoStep keeps the flight-mode lag in the
// same field: a left-over sweep position would be walked off as a lag. lastValueNoCurve stays, so
// slew starts from where the sweep ended.
void ModelServo::stopServoTest() {
  flags = uint8_t((flags & ~TEST_RUNNING) | TEST_UP);
  testSpeed = 0;
  testPosition = 0;
}

// One copy for every servo assignment of the tick (not inlined into each): the tick runs
// through less code and misses the instruction cache less often.
__attribute__((noinline)) int16_t ModelServo::getValue(Model* model, int16_t functionCode, int16_t input,
                                                       int16_t tickMs, int16_t transitionTime,
                                                       bool startTransition) {
  // Each call moves sweep, lag and slew on by one tick, so a servo gets one call per tick, after
  // its trims are written.
  return pipeline::servoStep(*this, model, functionCode, input, tickMs, transitionTime, startTransition);
}

// ---- Output labels ----

namespace {

enum : int {
  MSG_DOTS = 25,
  MSG_MODE = 38,
  MSG_ELEVATOR = 108,
  MSG_RUDDER = 109,
  MSG_THROTTLE = 110,
  MSG_AIRBRAKE = 111,
  MSG_GEAR = 113,
  MSG_AILERON = 120,
  MSG_FLAP = 121,
  MSG_ENGINE = 122,
  MSG_SWASH_ROLL = 296,
  MSG_TAIL_YAW = 298,
  MSG_COLLECTIVE = 299,
  MSG_GYRO = 300,
  MSG_SWASH = 302,
  MSG_GOVERNOR = 341,
  MSG_SWASH_ELEVATOR = 449,
  MSG_GIMBAL = 618,
  MSG_COPTER_ROLL = 668,
  MSG_COPTER_PITCH = 669,
  MSG_COPTER_YAW = 670,
  MSG_COPTER_THROTTLE = 671,
};

// The label of the function with that code, or the language text when there is none.
void functionOr(Model* model, int16_t code, int message, String& out) {
  // With a negative message there is no fallback, and a missing function leaves the text empty.
  if (ModelFunction* f = model->getFunctionById(code)) out.append(f->label);
  else if (message >= 0) out.append(locale.get(message));
}

void padNumber(String& out, int n) {
  if (out.utfSize() < 10) out.append(' ');
  out.int2string(n, 0, 0, '.', false);
}

}  // namespace

// The tests run upwards, so each bound relies on the ones before it. The result is appended to
// out; code 304 and codes above 310 match no branch and leave only the number, such as " (5)" for
// index 4.
void setServoLabel(Model* model, int16_t code, int index, String* out) {
  String text(64);
  const bool copter = model->modelType == MODEL_COPTER;
  const bool heli = model->modelType == MODEL_HELI;
  if (code <= 256) {
    text.append(locale.get(MSG_DOTS));
  } else if (code <= 260) {
    if (copter) {
      functionOr(model, FUNC_AILERON, MSG_COPTER_ROLL, text);
    } else {
      text.append(locale.get(MSG_AILERON));
      text.append(' ');
      text.int2string(code - 256, 0, 0, '.', false);
    }
  } else if (code <= 264) {
    text.append(locale.get(MSG_FLAP));
    text.append(' ');
    text.int2string(code - 260, 0, 0, '.', false);
  } else if (code <= 266) {
    functionOr(model, FUNC_RUDDER, copter ? MSG_COPTER_YAW : MSG_RUDDER, text);
    if (!copter) padNumber(text, code - 264);
  } else if (code <= 270) {
    functionOr(model, FUNC_ELEVATOR, copter ? MSG_COPTER_PITCH : MSG_ELEVATOR, text);
    if (!copter) padNumber(text, code - 266);
  } else if (code <= 274) {
    if (heli || copter) {
      functionOr(model, FUNC_THROTTLE, copter ? MSG_COPTER_THROTTLE : MSG_THROTTLE, text);
    } else {
      functionOr(model, FUNC_THROTTLE, MSG_ENGINE, text);
      padNumber(text, code - 270);
    }
  } else if (code <= 278) {
    functionOr(model, FUNC_GEAR, MSG_GEAR, text);
    padNumber(text, code - 274);
  } else if (code <= 280) {
    functionOr(model, FUNC_AIRBRAKE, MSG_AIRBRAKE, text);
    padNumber(text, code - 278);
  } else if (code <= 284) {
    // Here the outputs carry roll, elevator and collective unmixed. heliFlag is tested too because
    // it forces swash type 2 in assignCollectiveServo, which may not have run yet.
    if (heli && (model->swashType == 2 || model->heliFlag == 1)) {
      if (code == 281) functionOr(model, FUNC_CYCLIC_ROLL, MSG_SWASH_ROLL, text);
      else if (code == 282) functionOr(model, FUNC_CYCLIC_ELEVATOR, MSG_SWASH_ELEVATOR, text);
      else if (code == 283) functionOr(model, FUNC_PITCH, MSG_COLLECTIVE, text);
    } else if (heli) {
      text.append(locale.get(MSG_SWASH));
      text.append(' ');
      text.int2string(code - 280, 0, 0, '.', false);
    }
  } else if (code == 285) {
    functionOr(model, FUNC_TAIL_ROTOR, MSG_TAIL_YAW, text);
  } else if (code == 286) {
    functionOr(model, FUNC_GOVERNOR, MSG_GOVERNOR, text);
  } else if (code == 287) {
    functionOr(model, FUNC_GYRO, MSG_GYRO, text);
  } else if (code <= 303) {
    // Codes 288 to 303 are functions 14 to 29, as in kServoFunctions.
    functionOr(model, int16_t(code - 274), -1, text);
  } else if (code == 305 || code == 306) {
    if (ModelFunction* f = model->getFunctionById(code == 305 ? FUNC_GYRO2 : FUNC_GYRO3)) {
      text.append(f->label);
    } else {
      text.append(locale.get(MSG_GYRO));
      text.paddingTo(10, false, ' ');
      text.append(code == 305 ? "2" : "3");
    }
  } else if (code >= 307 && code <= 309) {
    // Relies on the roll, pitch and yaw function codes following one another.
    if (ModelFunction* f = model->getFunctionById(int16_t(code - 307 + FUNC_COPTER_ROLL))) {
      text.append(f->label);
    } else {
      text.append(locale.get(MSG_GIMBAL));
      text.append(code == 307 ? " R" : code == 308 ? " P" : " Y");
    }
  } else if (code == 310) {
    functionOr(model, FUNC_COPTER_MODE, MSG_MODE, text);
  }
  text.append(" (");
  text.int2string(index + 1, 0, 0, '.', false);
  text.append(')');
  out->append(text);
}
