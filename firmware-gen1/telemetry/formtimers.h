// The model's timers: the list (add, delete, edit, options), the detail form of one timer and
// the power-up reset and model time options. The rules are shared with the second generation
// (telemetry/timersetup); every change is written into the model at once.
#pragma once

#include <stdint.h>

#include "telemetry/timersetup.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Inputbox;
class Selectbox;
class Textbox;
class Timebox;

class FormTimers : public Form {
public:
  Model* model;

  FormTimers();
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 100; }

private:
  int focusedTimer();
  void editFocused();
  String title_, edit_, ok_;
};

class FormTimersEdit : public Form {
public:
  Model* model;
  int16_t index;
  // The ten editing components, in the order of their rows.
  Textbox* labelBox = nullptr;
  Timebox *initialBox = nullptr, *targetBox = nullptr;
  Selectbox *typeBox = nullptr, *reportBox = nullptr, *vibrationBox = nullptr;
  Inputbox *switchBox = nullptr, *resetSwitchBox = nullptr;
  Selectbox *resetTypeBox = nullptr, *modesBox = nullptr;
  Row* vibrationRow = nullptr;
  String caption;  // F1: minutes and seconds of the timer
  uint8_t building = 1;

  FormTimersEdit(Model* model, int index);
  ~FormTimersEdit() override;

  void setValues();
  static void changedCallback(void* context, FormComponent* sender);
  void updateVibrationRowVisibility();
  bool timerCallback() override;
  int getTimeout() override { return 200; }
  bool buttonClicked(ButtonCode code, int count) override;

private:
  String title_, ok_;
  String* typeTexts[3] = {};
  String* reportTexts[timersetup::kReportChoices] = {};
  String* vibrationTexts[3] = {};
  String* resetTexts[2] = {};
  Vector<String*> modeTexts;
};

class FormTimerOptions : public Form {
public:
  Model* model;
  Selectbox* resetBox = nullptr;

  FormTimerOptions();
  ~FormTimerOptions() override;
  static Form* instance(void*);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;

private:
  String title_, clear_, ok_;
  String* resetTexts[3] = {};
};
