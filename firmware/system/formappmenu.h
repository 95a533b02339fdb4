// The applications menu and the main-screen settings of the current model.
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Inputbox;
class TelemetrySelectBox;

class FormAppMenu : public Form {
public:
  FormAppMenu();
  static Form* instance(void* unused);
  bool buttonClicked(ButtonCode code, int count) override;
  static void indexChangedCallback(void* context, FormComponent* sender);
};

class FormMainScreenSettings : public Form {
public:
  static constexpr int kMaxEntries = 256;

  Vector<TimerTelemList> entries;
  Vector<String*> names;
  Inputbox* previousBox = nullptr;
  Inputbox* followingBox = nullptr;
  TelemetrySelectBox* topBarBox = nullptr;
  uint8_t loading = 0;

  FormMainScreenSettings();
  ~FormMainScreenSettings() override;
  static Form* instance(void* unused);

  // Appends a name; false (and the name freed) when the list cannot take it.
  bool appendZetaParamItem(String* name);
  void setValues();
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
};
