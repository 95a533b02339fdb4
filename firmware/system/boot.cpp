/*
 * Holds the start-up status and brings the last model into use by way of a scratch model, so that
 * a failed load leaves the active one untouched.
 */
#include "system/boot.h"

#include "model/model.h"
#include "runtime/config.h"
#include "system/formviolated.h"
#include "ui/formmanager.h"

uint8_t bldrOverwritten = 0;
uint8_t resetSource = 0;
ServiceMode service;

void resetBootState() {
  bldrOverwritten = 0;
  resetSource = 0;
  delete[] service.buffer;
  service.buffer = nullptr;
  service.idsChanged = 0;
}

int activateLastModel(bool receiverDelay) {
  // The count must be settled before the scratch model is built with it: -1 becomes 24.
  if (config.servoOutputCount < 0) config.servoOutputCount = int8_t(kServoOutputCapacity);
  Model* scratch = new Model(config.servoOutputCount);
  const int result = scratch->load(config.modelFile, false);
  if (result != 0) {
    delete scratch;
    return result;
  }
  Model* current = config.getModel();
  current->startEditing();
  *current = *scratch;
  // Binding follows the copy so that it works on the loaded data.
  current->bind();
  config.setRebindTX();
  current->checkRCSwitchStatus();
  if (receiverDelay) FormManager::instance()->setReceiverDifferentTimeout(1000);
  current->finishEditing(false);
  delete scratch;
  if (current->controlDifferent != 0) FormManager::instance()->addForm(new FormViolatedInputs(), true);
  return 0;
}
