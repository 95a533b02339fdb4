// Servo assignment: which function each servo serves and how the function's outputs, mirror
// output, free mixes, trims, differential, airbrake, snap roll and tail geometry combine
// into it.
#include "model/model.h"
#include "model/pipeline.h"

using pipeline::phaseOffset;
using pipeline::sat16;

namespace {

// Function codes of servo codes 257 to 310.
const uint8_t kServoFunctions[54] = {
    1,  1,  1,  1,                                      // 257-260 aileron
    6,  6,  6,  6,                                      // 261-264 flap
    3,  3,                                              // 265-266 rudder
    2,  2,  2,  2,                                      // 267-270 elevator
    4,  4,  4,  4,                                      // 271-274 throttle
    7,  7,  7,  7,                                      // 275-278 gear
    5,  5,                                              // 279-280 airbrake
    10, 10, 10, 10,                                     // 281-284 swash plate
    11, 13, 12,                                         // 285-287 tail, governor, gyro 1
    14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, // 288-303 user functions
    0,                                                  // 304 none
    33, 34, 38, 39, 40, 37,                             // 305-310
};

// Position of a servo within its group; a servo that names the function directly (codes 1 to
// 42) takes position 0.
int groupPos(int16_t servoCode, int first, int size) {
  // Code 259 in the group starting at 257 gives 2. The result indexes four-entry groups of weights
  // and airbrake slots, so it must stay below size.
  return (servoCode >= first && servoCode < first + size) ? servoCode - first : 0;
}

// servoStep reads these fields in the same tick, so they must be written before getValue. The
// offset shifts the whole travel, while the mode decides where the digital trim acts: in mode 0 it
// moves the centre and fades to nothing at both ends.
void writeTrims(ModelServo& servo, int offset, int digital, int32_t mode) {
  servo.assignOffset = sat16(offset);
  servo.centreShift = sat16(digital);
  servo.trimMode = mode;
}

}  // namespace

// The result 0 means no function: it comes from code 304, from codes between the named functions
// and 257, and from those above 310. The caller then feeds the servo 0.
int16_t Model::convertServoToFunction(int16_t servoCode) {
  if (servoCode >= 257 && servoCode <= 310) return kServoFunctions[servoCode - 257];
  if (servoCode >= 1 && servoCode <= FUNC_LAST_NAMED) return servoCode;
  return 0;
}

// The trim comes from the active flight mode, not from the one handed to the assignment. Without
// an active mode the result is 0 and *mode is left alone, so callers set it to 0 first. Pass null
// when adding a second function's trim, so that it can't change the trim mode of the servo's own
// function.
int Model::servoTrim(ModelFunction& f, bool inverted, int32_t* mode) {
  const FlightMode* active = getActualFlightMode(false);
  if (!active) return 0;
  TrimMode m = TrimMode(mode ? *mode : 0);
  const int v = passTrimSum(*active, f.code, inverted, mode ? &m : nullptr);
  if (mode) *mode = int32_t(m);
  return v;
}

// Sets up the shared lookups for one pass over the servos and puts the former ones back
// afterwards. Without a flight mode nothing is appended to channels.
void Model::loadOutputs(Vector<int16_t>& channels, FlightMode* mode, bool modeChanged, int16_t tickMs) {
  if (!mode) return;
  // Each servo side sums the mixes into its function: they are grouped by function once here.
  pipeline::MixLists lists;
  const pipeline::MixLists* const outer = mixLists;
  // When the lists can't be built, mixLists keeps its former value.
  if (lists.build(mixes)) mixLists = &lists;
  // The outputs the sequencers override, so that the other servos skip the search.
  uint32_t sequenced = 0;
  for (const Sequencer& q : sequencers)
    if (q.outputNumber >= 1 && q.outputNumber <= 32) sequenced |= 1u << (q.outputNumber - 1);
  const uint32_t outerSequenced = sequencedOutputs;
  sequencedOutputs = sequenced;
  loadServoOutputs(channels, *mode, modeChanged, tickMs);
  sequencedOutputs = outerSequenced;
  // This must be undone before returning, because lists lives on this stack frame and the pointer
  // would dangle.
  mixLists = outer;
}

// Appends exactly one channel per servo, on the early paths too, so a channel's place in this pass
// matches the servo's index. Each assignment writes the servo's trims, then calls getValue, which
// steps it.
void Model::loadServoOutputs(Vector<int16_t>& channels, FlightMode& flightMode, bool modeChanged, int16_t tickMs) {
  FlightMode* const mode = &flightMode;
  for (int i = 0; i < servos.count; ++i) {
    ModelServo& servo = servos.data[i];
    // servoStep uses this zero-based number to ask for a sequencer override, so it must be set
    // before any getValue call.
    servo.outputNumber = uint8_t(i);
    const int16_t code = servo.servoCode;
    // The lock repeats the last output without a step, so sweep, lag and slew stand still as well.
    // A servo that names the throttle function directly isn't caught here but in
    // assignThrotleServo.
    if ((optionWord & OW_THROTTLE_LOCK) && code >= 271 && code <= 274) {
      pipeline::appendChannel(channels, servo.getLastValue());
      continue;
    }
    const int16_t f = convertServoToFunction(code);
    int m = -1;
    ModelFunction* function = getFunctionByHint(f, servo.functionAt, &m);
    if (!function) {
      // A servo without a function still steps, with input 0, so that a sequencer or the servo
      // test can move it.
      pipeline::appendChannel(channels, servo.getValue(this, f, 0, tickMs, 0, false));
      continue;
    }
    pipeline::SpecScratch scratch;
    const FunctionSpec& spec = pipeline::specAt(*mode, m, f, scratch);
    // A time of 0 turns the transition lag off in servoStep. The delay counts tenths of a second:
    // a jump of 4000 with delay 20 and a 10 ms tick moves 4000 * 10 / 2000 = 20 a tick, which
    // takes 2 seconds.
    const int16_t transition = (spec.options & FunctionSpec::FM_DELAY) ? mode->delay : int16_t(0);
    const int16_t index = int16_t(m);
    int16_t value;
    switch (function->code) {
      case FUNC_AILERON: value = assignAileronServo(*function, servo, *mode, index, tickMs, transition, modeChanged); break;
      case FUNC_ELEVATOR: value = assignElevatorServo(*function, servo, *mode, index, tickMs, transition, modeChanged); break;
      case FUNC_RUDDER: value = assignRudderServo(*function, servo, *mode, index, tickMs, transition, modeChanged); break;
      case FUNC_THROTTLE: value = assignThrotleServo(*function, servo, *mode, index, tickMs, transition, modeChanged); break;
      case FUNC_AIRBRAKE: value = assignAirbrakeServo(*function, servo, *mode, index, tickMs, transition, modeChanged); break;
      case FUNC_FLAP: value = assignFlapServo(*function, servo, *mode, index, tickMs, transition, modeChanged); break;
      case FUNC_GEAR: value = assignGearServo(*function, servo, *mode, index, tickMs, transition, modeChanged); break;
      case FUNC_PITCH: value = assignCollectiveServo(*function, servo, *mode, index, tickMs, transition, modeChanged); break;
      case FUNC_TAIL_ROTOR:
      case FUNC_GYRO:
      case FUNC_GOVERNOR:
      case FUNC_GYRO2:
      case FUNC_GYRO3:
      case FUNC_COPTER_MODE:
      case FUNC_COPTER_ROLL:
      case FUNC_COPTER_PITCH:
      case FUNC_COPTER_YAW:
        value = assignHeliServo(*function, servo, *mode, index, tickMs, transition, modeChanged);
        break;
      default:
        value = assignUserServo(*function, servo, *mode, index, tickMs, transition, modeChanged);
        break;
    }
    pipeline::appendChannel(channels, value);
  }
}

// Computes one aileron or elevon servo. Servos on the first side add the function's output; those
// on the mirror side negate output, mixes, airbrake and trims, but not the snap roll.
int16_t Model::assignAileronServo(ModelFunction& a, ModelServo& servo, FlightMode& mode, int16_t index,
                                  int16_t tickMs, int16_t transition, bool modeChanged) {
  const int n = getServoCount(FUNC_AILERON);
  const int i = groupPos(servo.servoCode, 257, 4);
  const int snap = getSnapRollValue(mode, FUNC_AILERON);
  // With two servos the second is the mirror side. With three or four, positions 0 and 1 form the
  // first side and 2 and 3 the mirror side.
  const bool first = i == 0 || (i == 1 && n > 2);

  // Elevons carry the elevator too.
  int aW = 100, eOff = 0, eDig = 0, eOut = 0;
  // For elevons the weights are percentages: ailevator[i] for the elevator and ailevator[4 + i]
  // for the aileron. Otherwise aW stays 100 and the elevator terms stay 0, so the divisions by 100
  // below change nothing.
  if (tailType == 4) {
    const int eW = mode.ailevator[i];
    aW = mode.ailevator[4 + i];
    int ei = -1;
    if (ModelFunction* e = getFunctionById(FUNC_ELEVATOR, &ei)) {
      // Airbrake slots 8 to 11 are the elevator's, also used by assignElevatorServo; 0 to 3 belong
      // to the ailerons and 4 to 7 to the flaps.
      const int ein = e->output + getMixOutput(*e, mode, uint8_t(i), first) + getAirbrakeValue(mode, int16_t(8 + i));
      eOff = phaseOffset(mode, ei, *e, i) * eW;
      // The elevator terms stay multiplied by their weight and are divided once, together with the
      // aileron share, so rounding happens once.
      eDig = eW * servoTrim(*e, false, nullptr);
      eOut = eW * ein;
    }
  }
  const int off = (aW * phaseOffset(mode, index, a, i) + eOff) / 100;
  int32_t trimMode = 0;
  int value;
  if (first) {
    const int dig = (aW * servoTrim(a, false, &trimMode) + eDig) / 100;
    writeTrims(servo, off, dig, trimMode);
    int u = getMixOutput(a, mode, uint8_t(i), true);
    // Differential and airbrake need servos that can move apart, so a single aileron servo gets
    // neither.
    if (n > 1)
      u += mode.getAileronDiffered(this, sat16(a.output + snap), int16_t(i), false) + getAirbrakeValue(mode, int16_t(i));
    else
      u += a.output + snap;
    // With both weights at 50, u = 2000 and an elevator sum of 1000 give (2000 * 50 + 50 * 1000) /
    // 100 = 1500.
    value = (u * aW + eOut) / 100;
  } else {
    // The division by -100 negates the trim for the mirror side: a trim of 50 at weight 100
    // becomes 5000 / -100 = -50.
    const int dig = (servoTrim(a, true, &trimMode) * aW + eDig) / -100;
    writeTrims(servo, -off, dig, trimMode);
    const int u = getMixOutput(a, mode, uint8_t(i), false);
    // The snap roll goes in with the same sign as on the first side, while the mirror output is
    // negated before the differential is applied.
    const int v = mode.getAileronDiffered(this, sat16(snap - a.mirrorOutput), int16_t(i), true) -
                  getAirbrakeValue(mode, int16_t(i));
    value = ((v - u) * aW - eOut) / 100;
  }
  return servo.getValue(this, FUNC_AILERON, sat16(value), tickMs, transition, modeChanged);
}

// Serves codes 265 and 266; any other code returns 0 without stepping the servo. The second rudder
// negates output, mix and trims but takes the snap roll unchanged.
int16_t Model::assignRudderServo(ModelFunction& r, ModelServo& servo, FlightMode& mode, int16_t index,
                                 int16_t tickMs, int16_t transition, bool modeChanged) {
  if (servo.servoCode != 265 && servo.servoCode != 266) return 0;
  const int p = servo.servoCode - 265;
  const int snap = getSnapRollValue(mode, FUNC_RUDDER);
  const int off = phaseOffset(mode, index, r, p);
  int32_t trimMode = 0;
  int value;
  if (p == 0) {
    writeTrims(servo, off, servoTrim(r, false, &trimMode), trimMode);
    value = getMixOutput(r, mode, 0, true) + r.output + snap;
  } else {
    writeTrims(servo, -off, -servoTrim(r, true, &trimMode), trimMode);
    value = snap - r.mirrorOutput - getMixOutput(r, mode, 1, false);
  }
  return servo.getValue(this, r.code, sat16(value), tickMs, transition, modeChanged);
}

// Serves codes 279 and 280; any other code returns 0 without stepping the servo. The second servo
// runs opposite to the first: a mirror output of 1000 with a mix of 200 gives -1200.
int16_t Model::assignAirbrakeServo(ModelFunction& b, ModelServo& servo, FlightMode& mode, int16_t index,
                                   int16_t tickMs, int16_t transition, bool modeChanged) {
  if (servo.servoCode != 279 && servo.servoCode != 280) return 0;
  const int p = servo.servoCode - 279;
  const int off = phaseOffset(mode, index, b, p);
  int32_t trimMode = 0;
  // Read before writeTrims, because this call also sets the trimMode passed there.
  const int dig = servoTrim(b, false, &trimMode);
  int value;
  if (p == 0) {
    writeTrims(servo, off, dig, trimMode);
    value = getMixOutput(b, mode, 0, true) + b.output;
  } else {
    writeTrims(servo, -off, -dig, trimMode);
    value = -b.mirrorOutput - getMixOutput(b, mode, 1, false);
  }
  return servo.getValue(this, b.code, sat16(value), tickMs, transition, modeChanged);
}

int16_t Model::assignFlapServo(ModelFunction& f, ModelServo& servo, FlightMode& mode, int16_t index,
                               int16_t tickMs, int16_t transition, bool modeChanged) {
  const int p = groupPos(servo.servoCode, 261, 4);
  // The same split as for the ailerons: the second flap changes to the first side once there are
  // more than two.
  const bool first = p == 0 || (p == 1 && getServoCount(FUNC_FLAP) > 2);
  const int off = phaseOffset(mode, index, f, p);
  int32_t trimMode = 0;
  const int dig = servoTrim(f, false, &trimMode);
  const int brake = getAirbrakeValue(mode, int16_t(4 + p));
  int value;
  if (first) {
    writeTrims(servo, off, dig, trimMode);
    value = getMixOutput(f, mode, uint8_t(p), true) + brake + f.output;
  } else {
    writeTrims(servo, -off, -dig, trimMode);
    // On the mirror side everything is negated: mirror output 1000, mix 200 and brake 300 give
    // -1500.
    value = -f.mirrorOutput - getMixOutput(f, mode, uint8_t(p), false) - brake;
  }
  return servo.getValue(this, f.code, sat16(value), tickMs, transition, modeChanged);
}

// Every gear servo follows the plain output in the same direction, with mixes taken for its own
// position. Only the offset is written; centreShift and trimMode keep what they held.
int16_t Model::assignGearServo(ModelFunction& g, ModelServo& servo, FlightMode& mode, int16_t index,
                               int16_t tickMs, int16_t transition, bool modeChanged) {
  const int p = groupPos(servo.servoCode, 275, 4);
  servo.assignOffset = sat16(phaseOffset(mode, index, g, p));
  const int value = getMixOutput(g, mode, uint8_t(p), true) + g.output;
  return servo.getValue(this, g.code, sat16(value), tickMs, transition, modeChanged);
}

int16_t Model::assignThrotleServo(ModelFunction& t, ModelServo& servo, FlightMode& mode, int16_t index,
                                  int16_t tickMs, int16_t transition, bool modeChanged) {
  // Holds the output for servos that reach this point by naming the function directly; codes 271
  // to 274 were already held in loadServoOutputs.
  if (optionWord & OW_THROTTLE_LOCK) return servo.getLastValue();
  const int p = groupPos(servo.servoCode, 271, 4);
  // The first half, rounded up, follows the main output: of three servos, positions 0 and 1 do and
  // position 2 takes the mirror output. Unlike the ailerons, the mirror output isn't negated.
  const bool first = p < (getServoCount(FUNC_THROTTLE) + 1) / 2;
  int off = phaseOffset(mode, index, t, p);
  int value = first ? t.output + getMixOutput(t, mode, uint8_t(p), true)
                    : t.mirrorOutput + getMixOutput(t, mode, uint8_t(p), false);
  int dig = servoTrim(t, false, nullptr);
  if (modelType == MODEL_AERO || modelType == MODEL_HELI || modelType == MODEL_COPTER ||
      (optionWord & OW_MOTOR_SINGLE_DIRECTION)) {
    // One unit of idle is 40, or 1 % of 4000, so 5 raises the low end by 200. It joins the digital
    // trim and so fades towards full throttle.
    if (throttleIdleSwitch.isAssigned() && throttleIdleSwitch.getValue() > 0) dig += throttleIdleValue * 40;
    // Tested after idle so that cut wins: clearing off and dig keeps trim and idle from lifting
    // the motor above the cut value.
    if (throttleCutSwitch.isAssigned() && throttleCutSwitch.getValue() > 0) {
      value = throttleCutValue;
      off = 0;
      dig = 0;
    }
    // The limiter runs last and therefore also receives the cut value. It works on an int16_t in
    // place, hence the saturated copy.
    if (modelType == MODEL_HELI) {
      int16_t limited = sat16(value);
      limitThrottle(&mode, &limited);
      value = limited;
    }
  }
  // Mode 2 is fixed for the throttle: the digital trim acts fully at -4000 and not at all at 4000,
  // so trimming idle leaves the top end alone.
  writeTrims(servo, off, dig, 2);
  return servo.getValue(this, t.code, sat16(value), tickMs, transition, modeChanged);
}

// Uses position 0 whatever the servo code, so several servos on one function get the same input,
// trims and mixes.
int16_t Model::assignHeliServo(ModelFunction& h, ModelServo& servo, FlightMode& mode, int16_t index,
                               int16_t tickMs, int16_t transition, bool modeChanged) {
  int32_t trimMode = 0;
  const int dig = servoTrim(h, false, &trimMode);
  writeTrims(servo, phaseOffset(mode, index, h, 0), dig, trimMode);
  const int value = getMixOutput(h, mode, 0, true) + h.output;
  return servo.getValue(this, h.code, sat16(value), tickMs, transition, modeChanged);
}

int16_t Model::assignUserServo(ModelFunction& u, ModelServo& servo, FlightMode& mode, int16_t index,
                               int16_t tickMs, int16_t transition, bool modeChanged) {
  // Other functions without a case in loadServoOutputs end here too. They get input 0 but still
  // step.
  if (u.code < FUNC_USER_FIRST || u.code > FUNC_USER_LAST)
    return servo.getValue(this, u.code, 0, tickMs, transition, modeChanged);
  return assignHeliServo(u, servo, mode, index, tickMs, transition, modeChanged);
}

// Only position 0 is the main side; sigma reverses each other servo as a whole, snap roll and
// airbrake included.
int16_t Model::assignElevatorServo(ModelFunction& e, ModelServo& servo, FlightMode& mode, int16_t index,
                                   int16_t tickMs, int16_t transition, bool modeChanged) {
  const int i = groupPos(servo.servoCode, 267, 4);
  const bool main = i == 0;
  const int sigma = main ? 1 : -1;
  const int snap = getSnapRollValue(mode, FUNC_ELEVATOR);
  const int l = snap + (main ? e.output : e.mirrorOutput) + getAirbrakeValue(mode, int16_t(8 + i)) +
                getMixOutput(e, mode, uint8_t(i), main);
  const int off = phaseOffset(mode, index, e, i);
  int32_t trimMode = 0;
  const int dig = servoTrim(e, false, &trimMode);

  // Tail mixing: V-tail with the rudder, ailevator with the aileron.
  ModelFunction* x = nullptr;
  int xi = -1, oW = 0;
  if (tailType == 1) {
    x = getFunctionById(FUNC_RUDDER, &xi);
    // The V-tail takes the rudder share with its sign turned, whereas the ailevator adds the
    // aileron share as it is.
    oW = -mode.ailevator[4 + i];
  } else if (tailType == 2) {
    x = getFunctionById(FUNC_AILERON, &xi);
    oW = mode.ailevator[4 + i];
  }
  // Without tail mixing, or when the model lacks the partner function, the servo is a plain
  // elevator and the weights aren't used.
  if (!x) {
    writeTrims(servo, sigma * off, sigma * dig, trimMode);
    return servo.getValue(this, e.code, sat16(sigma * l), tickMs, transition, modeChanged);
  }
  const int eW = mode.ailevator[i];
  const int o = getMixOutput(*x, mode, uint8_t(i), main) + (main ? x->output : x->mirrorOutput);
  const int xOff = phaseOffset(mode, xi, *x, i);
  // The partner's trim is read for the servo's side, and the null keeps trimMode as the elevator
  // set it.
  const int xDig = servoTrim(*x, !main, nullptr);
  writeTrims(servo, sigma * (oW * xOff + eW * off) / 100, sigma * (oW * xDig + eW * dig) / 100, trimMode);
  // On a V-tail with both weights at 50, an elevator sum of 2000 and a rudder of 1000 give the
  // main servo (-50 * 1000 + 50 * 2000) / 100 = 500.
  return servo.getValue(this, e.code, sat16(sigma * (oW * o + eW * l) / 100), tickMs, transition,
                             modeChanged);
}
