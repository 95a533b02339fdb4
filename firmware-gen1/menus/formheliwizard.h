// "Heli Tuning": a helicopter's set-up forms in the order they are tuned, one link each;
// on the way it offers the idle flight modes and throttle or pitch curves per flight mode.
// F2 opens the output monitor, F3 the trainer. It closes at once for any other model.
#pragma once

#include <stdint.h>

#include "menus/heliwizard.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class DeviceStruct;
class Model;

class FormWizard : public Form {
public:
  FormWizard();
  static Form* instance(void*);

  void buildMenu();
  static void selectedIndexChanged(void* form, FormComponent* sender);
  static void indexChangedCallback(void* form, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 0; }
  bool timerCallback() override { return false; }
  void printForm(DisplayAdapter*) override {}
  int64_t returnValue() override { return 0; }
  // Runs the step of a line.
  void runStep(uint8_t step);

  // The flybarless unit's settings page (model, device table, device); set by the part that
  // builds it. Without it the device list opens.
  typedef Form* (*DeviceEditFactory)(Model* model, DeviceStruct* devices, uint32_t id);
  static DeviceEditFactory deviceEdit;

  Model* model;
  uint8_t rowCodes[HeliWizard::kMaxSteps] = {};
  int rowCount = 0;
  bool modesAsked = false;
  bool throttleAsked = false;
  bool pitchAsked = false;

private:
  void curveStep(int16_t code, uint8_t step, bool* asked);
  bool ask(int question, const char* first, const char* second);
  String title_, esc_, ok_;
  String texts_[HeliWizard::kMaxSteps];
};
