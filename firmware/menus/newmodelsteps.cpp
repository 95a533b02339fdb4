/*
 * Works out the next new-model step from the step left, its result and whether the swash mix
 * applies, keeping no state of its own.
 */
#include "menus/newmodelsteps.h"

#include "model/model.h"

bool newModelSwashStep(const Model* m) {
  return m && m->modelType == MODEL_HELI && m->swashType != Model::kSwashMechanical && m->heliFlag != 1;
}

void newModelSetType(Model* m, int type) {
  m->startEditing();
  // Choosing the same type again keeps the functions.
  if (m->modelType != type) {
    m->clearFunctions();
    m->modelType = type;
  }
  m->finishEditing(true);
}

int newModelStepAfter(int step, int64_t result, bool swash) {
  if (result == kNewModelNext) {
    if (step == NEW_MODEL_SERVOS) return swash ? NEW_MODEL_SWASH : NEW_MODEL_QUESTION;
    if (step == NEW_MODEL_SWASH) return NEW_MODEL_QUESTION;
    return step + 1;
  }
  // Back on the first step ends the sequence, as no step precedes it.
  if (result == kNewModelBack && step > NEW_MODEL_IMAGES) return step - 1;
  return NEW_MODEL_END;
}

int newModelStepBeforeQuestion(bool swash) { return swash ? NEW_MODEL_SWASH : NEW_MODEL_SERVOS; }
