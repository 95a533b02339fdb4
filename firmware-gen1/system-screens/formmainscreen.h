// "Main Screen": the current model's switches that page the main screen back and forth, and
// the value its clock panel shows instead of the clock.
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Inputbox;
class Model;
class TelemetrySelectBox;

class FormMainScreenSettings : public Form {
public:
  // Pick-list sections of the model's own values: timers, sensors and the rest.
  static constexpr uint8_t kPickSections = 197;

  FormMainScreenSettings();
  ~FormMainScreenSettings() override;
  static Form* instance(void*);

  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter*) override {}
  bool timerCallback() override { return false; }
  int getTimeout() override { return 0; }

  Model* model;
  Inputbox* previousInput = nullptr;
  Inputbox* followingInput = nullptr;
  TelemetrySelectBox* clockBox = nullptr;
  Vector<TimerTelemList> entries;
  Vector<String*> names;
  bool updating = false;

private:
  void buildMenu();
  void setValues();
  static void selectedIndexChanged(void* form, FormComponent* sender);
  String title_, ok_;
};
