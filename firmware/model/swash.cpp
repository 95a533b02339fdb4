// Swash-plate mixing: collective pitch, cyclic elevator and cyclic roll into servos 281 to
// 284 by swash type, phase angle, lever length and swash ring.
#include <math.h>

#include "model/model.h"
#include "model/pipeline.h"
#include "runtime/fwmath.h"

using pipeline::sat16;

namespace {

// Phase of a swash servo in degrees.
int servoPhase(int k, int32_t type, int rotation, int angle, bool rear) {
  // Type 1 places four servos a quarter turn apart.
  if (type == 1) {
    static const int kPhases[4] = {0, 90, 180, -90};
    return rotation + kPhases[k];
  }
  // The other mixed types place three servos: with rotation 0 and angle 120 they stand at 0, 120
  // and -120, or with rear set at 180, 60 and -60. The fourth gets 0.
  switch (k) {
    case 0: return rear ? rotation + 180 : rotation;
    case 1: return rotation + (rear ? 180 - angle : angle);
    case 2: return rotation - (rear ? 180 - angle : angle);
    default: return 0;
  }
}

}  // namespace

// Below swash type 2, every servo blends collective, elevator and roll by its angle. From type 2
// on nothing is blended: 281 takes roll, 282 elevator and 283 collective. Copters and heliFlag 1
// overwrite the model's swashType with 2.
int16_t Model::assignCollectiveServo(ModelFunction& pitch, ModelServo& servo, FlightMode& mode,
                                     int16_t index, int16_t tickMs, int16_t transition, bool modeChanged) {
  int ei = -1, ri = -1;
  ModelFunction* e = getFunctionById(FUNC_CYCLIC_ELEVATOR, &ei);
  ModelFunction* r = getFunctionById(FUNC_CYCLIC_ROLL, &ri);
  if (modelType == MODEL_COPTER || heliFlag == 1) swashType = 2;
  const int32_t type = swashType;
  // A servo that names the function directly is treated as 281.
  const int code = (servo.servoCode >= 281 && servo.servoCode <= 284) ? servo.servoCode : 281;
  const int k = code - 281;

  const int pitchTrim = pipeline::phaseOffset(mode, index, pitch, 0);
  int val = 0, off = 0, dig = 0;
  int32_t trimMode = 0;
  if (type < 2) {
    // Only the stick share is scaled: an output of 4000 at 50 % gives 2000, and the mix is added
    // in full.
    val = swashCollective * pitch.output / 100 + getMixOutput(pitch, mode, 0, true);
    off = pitchTrim * swashCollective / 100;
    dig = servoTrim(pitch, false, &trimMode) * swashCollective / 100;
  } else if (code == 283) {
    val = pitch.output + getMixOutput(pitch, mode, 0, true);
    off = pitchTrim;
    dig = servoTrim(pitch, false, &trimMode);
  }

  const int phi = servoPhase(k, type, servoRotation, servoAngle, (commonBits & CB_SERVO_REAR) != 0);

  // Cyclic inputs, cut to the swash ring when it is on.
  int ele = e ? e->output + getMixOutput(*e, mode, 0, true) : 0;
  int roll = r ? r->output + getMixOutput(*r, mode, 0, true) : 0;
  // Limits the combined tilt while keeping its direction. At ring 100, elevator and roll of 4000
  // each have a radius of about 5657, which is cut to 4000, leaving 2828 each.
  if ((optionBits1 & 0x10) && e && r) {
    const float x = float(ele), y = float(roll);
    const float theta = atan2f(y, x);
    float radius = sqrtf(x * x + y * y);
    const float ring = 4000.0f * swashRingValue / 100.0f;
    if (radius > ring) radius = ring;
    ele = int(radius * cosf(theta));
    roll = int(radius * sinf(theta));
  }

  if (e) {
    const int eTrim = pipeline::phaseOffset(mode, ei, *e, 0);
    if (type < 2) {
      const int lever = leverLengths[k];
      // The elevator acts by the cosine of the servo's angle, with its sign turned. With icos(phi)
      // at 4000, lever 100, swashElevator 60 and ele 4000, it adds -2400.
      val += ((lever * (icos(phi) * ele / 4000)) / -100 * swashElevator) / 100;
      const int dE = servoTrim(*e, false, nullptr);
      // In a blend the cyclic digital trims go into the offset, scaled like the stick, so
      // centreShift and trimMode stay the collective's.
      off += lever * ((dE + eTrim) * swashElevator / -100 * icos(phi) / 4000) / 100;
    } else if (code == 282) {
      val += ele;
      off += eTrim;
      dig += servoTrim(*e, false, &trimMode);
    }
  }
  if (r) {
    const int rTrim = pipeline::phaseOffset(mode, ri, *r, 0);
    if (type < 2) {
      const int lever = leverLengths[k];
      // Roll acts by the sine, so a servo at angle 0 doesn't follow it.
      val += lever * (isin(phi) * roll / 4000) / 100 * swashAileron / 100;
      const int dR = servoTrim(*r, false, nullptr);
      off += lever * (isin(phi) * ((rTrim + dR) * swashAileron / 100) / 4000) / 100;
    } else if (code == 281) {
      val += roll;
      off += rTrim;
      dig += servoTrim(*r, false, &trimMode);
    }
  }

  // getValue reads these three fields, so they must be written first.
  servo.assignOffset = sat16(off);
  servo.centreShift = sat16(dig);
  servo.trimMode = trimMode;
  return servo.getValue(this, FUNC_PITCH, sat16(val), tickMs, transition, modeChanged);
}
