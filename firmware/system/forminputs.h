// "View Inputs": page 1 shows the proportional controls live and calibrates them into
// "./Calib.jsn"; page 2 shows the switch-type controls and opens a control's set-up.
#pragma once

#include <stdint.h>

#include "model/calibrun.h"
#include "ui/form.h"

class Buttonbox;
struct ControlItem;

class FormInputs : public Form {
public:
  static constexpr int16_t kTickMs = 100;

  ControlItem* items;
  bool calibrating = false;
  CalibrationRun run;

  FormInputs();
  static Form* instance(void* unused);

  void buildMenu();
  int16_t getTimeout() override { return kTickMs; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  // Applies the sampled ranges to the controls and saves the file; its result.
  int confirmCalibration();

private:
  void setKeys();
  void startCalibration();
  void printControl2D(int x, int y, int horizontal, int vertical, DisplayAdapter* surface);
  void printControl1D(int value, int x, const char* label, DisplayAdapter* surface);
};

class FormInputs2 : public Form {
public:
  static constexpr int kPerRow = 6;

  ControlItem* items;
  Buttonbox* buttons[26] = {};  // one a listed control, in table order
  int16_t listed[26] = {};      // control index of each button
  int16_t buttonCount = 0;
  bool rebuild = false;
  int result = 0;

  FormInputs2();

  void buildMenu();
  int16_t getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void changedCallback(void* context, FormComponent* sender);
};
