/*
 * Lets the settings reach the model layer without depending on it: each hook is a captureless
 * function that looks up the current model or control when called. Hooks that need a model test
 * for null first.
 */
#include "model/modelhooks.h"

#include <string.h>

#include "model/control.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/voicecommands.h"

namespace {

// The voice recogniser's commands and last recognised command, kept in "./Config.jsn".
VoiceRecognitionData voiceData;

}  // namespace

int saveCurrentModel() {
  Model* m = config.getModel();
  if (!m) return 0;
  const int rc = m->save(true);
  // The settings are touched only after a successful save, and only when the name is set and
  // differs from the stored one.
  if (rc == 0 && m->fileName[0] && strcmp(m->fileName, config.modelFile) != 0)
    config.setModelFile(m->fileName);
  return rc;
}

void installModelHooks() {
  ConfigHooks& h = Config::hooks;
  h.loadSwitch = Model::loadSwitch;
  h.saveSwitch = Model::saveSwitch;
  h.switchValue = [](SwitchItem* item) { return item->getValue(); };
  h.setControlType = [](int control, int32_t type) {
    if (control >= 0 && control < Control::kCount) config.controls.setControlType(control, ControlType(type));
  };
  h.controlType = [](int control) -> int32_t {
    // An unknown control reports type -1, which keeps it apart from a real type, whereas its value
    // reads as 0.
    return control >= 0 && control < Control::kCount ? int32_t(config.controls.item(control).type) : -1;
  };
  h.controlValue = [](int control) -> int16_t {
    return control >= 0 && control < Control::kCount ? config.controls.item(control).value : 0;
  };
  h.controlCount = [] { return Control::kCount; };
  // Models made here are released by the deleteModel hook below, so new and delete stay paired.
  h.createModel = []() -> Model* { return new Model(Model::kServoCount); };
  h.deleteModel = [](Model* model) { delete model; };
  h.stopLogging = [] {
    if (Model* m = config.getModel()) m->stopTelemetry();
  };
  h.isSignal = [] {
    Model* m = config.getModel();
    return m && m->receiverLinkUp(config.trainerMode);
  };
  h.pipelineState = []() -> uint16_t {
    Model* m = config.getModel();
    return m ? uint16_t(m->stateWord) : 0;
  };
  // The flight timer runs while the timers are started (the main screen's timer key).
  h.flightTimerRunning = [] { return timerButtonState == 1; };
  // Set before the settings are loaded, since the load hook skips the voice keys while this
  // pointer is null.
  config.voiceData = &voiceData;
  h.loadVoiceData = [](Vector<JsonKeyValue*>* members) {
    if (config.voiceData) config.voiceData->load(members);
  };
  h.saveVoiceData = [](Json& json) {
    if (config.voiceData) config.voiceData->save(json);
  };
}
