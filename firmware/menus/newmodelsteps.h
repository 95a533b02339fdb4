// The order of the new-model sequence, shared by both generations' New Model forms: image and
// colours, basic properties, functions, servo assignment, the swash mix (only for a helicopter
// whose swash plate the transmitter mixes), then the question whether to create the model.
#pragma once

#include <stdint.h>

class Model;

enum NewModelStep : int {
  NEW_MODEL_END = 0,  // the user left the sequence
  NEW_MODEL_IMAGES = 1,
  NEW_MODEL_BASIC,
  NEW_MODEL_FUNCTIONS,
  NEW_MODEL_SERVOS,
  NEW_MODEL_SWASH,
  NEW_MODEL_QUESTION,
};

// The results a step hands back.
constexpr int64_t kNewModelBack = 1;
constexpr int64_t kNewModelNext = 5;

// Whether the model gets the swash mix step: a helicopter whose swash plate is not mechanical
// and that has no Vantor unit.
bool newModelSwashStep(const Model* model);
// The type chosen on the first step (in its own editing bracket): a model of another type loses
// its functions.
void newModelSetType(Model* model, int type);
// The step that follows a step left with `result` (Next, Back, or anything else: the end).
int newModelStepAfter(int step, int64_t result, bool swash);
// The step that "No" to the question goes back to.
int newModelStepBeforeQuestion(bool swash);
