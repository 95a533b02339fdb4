// "View Inputs": the first page shows the sticks and the proportional controls live and
// calibrates them into "./Calib.jsn"; the second shows every switch and button and opens the
// set-up of the one chosen.
#pragma once

#include <stdint.h>

#include "model/calibrun.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
struct ControlItem;

class FormInputs : public Form {
public:
  FormInputs();
  ~FormInputs() override;
  static Form* instance(void*);

  // Counts the proportional controls and forgets every sample.
  void buildMenu();
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  void printControl2D(int x, int y, int16_t horizontal, int16_t vertical, DisplayAdapter* adapter);
  void printControl1D(int x, int y, int16_t value, int width, int height, DisplayAdapter* adapter);

  // Finishes a calibration: the wide ranges become the controls' calibration, the table is
  // saved (a failure is shown); 0 or the save's error.
  int finishCalibration();

  ControlItem* items;
  int proportionals = 0;  // controls of the two proportional kinds
  bool calibrating = false;
  CalibrationRun run;

private:
  void setKeys();
  String title_, calib_, esc_, ok_;
};

class FormInputs2 : public Form {
public:
  static constexpr int kPerRow = 6;

  FormInputs2();
  ~FormInputs2() override;

  void buildMenu();
  static void changedCallback(void* form, FormComponent* sender);
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return result; }

  ControlItem* items;
  Buttonbox** switchButtons = nullptr;  // grows by 8
  int16_t* listed = nullptr;      // the control behind each button
  int buttonCount = 0;
  int capacity = 0;
  bool rebuild = false;
  int result = 0;

private:
  String title_, ok_;
};
