// The fine-tuning benches' model: the current model made an aeroplane with its default
// functions, running.
#pragma once

#include "menus/functiondefaults.h"
#include "model/model.h"
#include "model/modelhooks.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "screen.h"

inline Model* benchAeroplane() {
  testhost::ensureSdramPool();
  config.reset();
  installModelHooks();
  SetColorProfile(0);
  Model* m = config.getModel();
  m->startEditing();
  m->modelType = MODEL_AERO;
  m->stateWord = 4;
  m->finishEditing(true);
  functiondefaults::assignDefault(m);
  return m;
}
