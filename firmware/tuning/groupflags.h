// The scope flags of the aeroplane, snap-roll, throttle-limit, gyro and governor groups: the
// bits of the model's flag bytes that the model file stores as "G-ADiff", "G-VTail" ...
#pragma once

#include "menus/gyrogovernor.h"
#include "tuning/flightscope.h"

namespace scope {
inline Flag aileronDiffFlag(Model* m) { return {&m->globalBits, 0x10}; }   // "G-ADiff"
inline Flag vTailFlag(Model* m) { return {&m->globalBits, 0x08}; }         // "G-VTail"
inline Flag deltaFlag(Model* m) { return {&m->globalBits, 0x04}; }         // "G-Delta"
inline Flag ailevatorFlag(Model* m) { return {&m->globalBits, 0x02}; }     // "G-Ailvator"
inline Flag airbrakeFlag(Model* m) { return {&m->globalBits, Model::GB_G_ABRAKE}; }
inline Flag throttleLimitFlag(Model* m) { return {&m->globalBits, Model::GB_G_THRLIM}; }
inline Flag snapRollFlag(Model* m) { return {&m->receiverStatus, Model::RS_G_SNAPROLL}; }
// Gyro 0, 1, 2: "G-Gyro", "G-Gyro2", "G-Gyro3"; "G-Governor".
inline Flag gyroFlag(Model* m, int gyro) {
  Flag f;
  f.byte = gyrogov::scopeByte(m, gyro, &f.mask);
  return f;
}
inline Flag governorFlag(Model* m) { return gyroFlag(m, gyrogov::kGovernor); }
}  // namespace scope
