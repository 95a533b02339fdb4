// The default function sets of the four model types, shared by both generations' function
// assignment forms: completing a model's functions for its type, and binding the existing
// default functions to their proposed controls again.
#pragma once

#include <stdint.h>

class Model;
struct ModelFunction;

namespace functiondefaults {

// Adds the missing default functions of the model's type and removes the gyro, governor and
// gimbal functions that its settings switch off; inside one edit bracket.
void assignDefault(Model* model);
void assignDefaultAero(Model* model);
void assignDefaultHeli(Model* model);
void assignDefaultCopter(Model* model);
void assignDefaultGeneral(Model* model);

// Re-binds the existing default functions to their proposed controls (and removes those the
// settings switch off), then resets the digital trims of every flight mode.
void reAssignDefault(Model* model);
void reAssignDefaultAero(Model* model);
void reAssignDefaultHeli(Model* model);
void reAssignDefaultCopter(Model* model);
void reAssignDefaultGeneral(Model* model);
void reAssignDefaultGearGyro(Model* model, bool gear, bool gyro1, bool gyro2, bool gyro3);

// The code, the control proposed for it (centred, proportional where the control allows it)
// and, for a message id of the language table, the name.
void setFunction(ModelFunction& function, int16_t code, int nameId);
// The same bound to no control.
void setFunctionOff(ModelFunction& function, int16_t code, int nameId);

}  // namespace functiondefaults
