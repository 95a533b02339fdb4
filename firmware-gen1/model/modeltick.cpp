#include "model/modeltick.h"

#include "hal/hal.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/vector.h"

ModelTickHooks& modelTickHooks() {
  static ModelTickHooks hooks;
  return hooks;
}

void runModelTick(int16_t elapsed) {
  Model* m = config.getModel();
  if (!m) return;
  ModelTickHooks& hooks = modelTickHooks();
  config.checkSystemAlarms(elapsed);
  config.updateVolumes();
  if (hooks.soundsAndLog) hooks.soundsAndLog(elapsed);
  m->checkTrims(elapsed);
  if (hooks.luaStep) hooks.luaStep();

  m->startEditing();
  VibrationReportType vibration = 0;
  const AudioItem* timerSound = m->getActualTimerSound(&vibration);
  // The last start-up check passed in the previous tick: the model runs.
  if (m->stateWord == 3) m->stateWord = 4;
  m->finishEditing(false);
  if (timerSound && hooks.playTimerSound) hooks.playTimerSound(*timerSound, uint8_t(vibration));

  m->startEditing();
  m->updateValues();
  txBusBridgeRun(elapsed);
  m->updateSwitches(elapsed);
  m->updateSequencer(elapsed);
  m->updateTimers(elapsed);
  m->updateAuxiliary(elapsed);
  Vector<int16_t> channels;  // grows by 8 as the servos are appended
  m->transform(channels, elapsed);
  m->finishEditing(false);
}

// The first generation's auxiliary step has no radio part: its modules follow the settings.
void Model::updateRadioState() {}
