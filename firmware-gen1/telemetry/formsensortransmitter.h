// "Transmitter status info": whether the log holds the transmitter's alarms and messages, and
// the four controls whose positions it logs (stored by the shared sensor set-up rules).
#pragma once

#include <stdint.h>

#include "telemetry/sensorsetup.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Inputbox;
class Selectbox;

class FormSensorTransmitter : public Form {
public:
  Model* model;
  Selectbox* alarmsBox = nullptr;
  Inputbox* controls[sensorsetup::kLoggedControls] = {};

  explicit FormSensorTransmitter(Model* model);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 0; }
  bool timerCallback() override { return false; }
  int64_t returnValue() override { return 0; }

private:
  String title_, ok_, noYesTexts_[2];
  String* noYes_[2];
};
