// The model's timers: the list form (add, delete, edit, options) and the detail form of one
// timer. Every change is written into the model at once inside its editing bracket.
#pragma once

#include <stdint.h>

#include "telemetry/timersetup.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Textbox;
class Timebox;
class Selectbox;
class Inputbox;
class Row;

class FormTimers : public Form {
public:
  Model* model;

  FormTimers();
  static Form* instance(void*);

  // Rebuilds the rows from the model's timers, keeping the focused row where it can.
  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;

  // The text of a timer type (Standard, Free-Running, Laps); "Standard" for unknown types.
  static const String& typeText(uint8_t type);

private:
  int timerCount();
  void editFocused();
};

class FormTimersEdit : public Form {
public:
  Model* model;
  int16_t index;
  Textbox* nameBox = nullptr;
  Timebox* initialBox = nullptr;
  Timebox* targetBox = nullptr;
  Selectbox* typeBox = nullptr;
  Selectbox* reportBox = nullptr;
  Selectbox* vibrationBox = nullptr;
  Inputbox* switchBox = nullptr;
  Inputbox* resetSwitchBox = nullptr;
  Selectbox* resetTypeBox = nullptr;
  Selectbox* modesBox = nullptr;
  Row* vibrationRow = nullptr;
  String caption;  // F1: minutes and seconds of the running timer
  uint8_t initialising = 1;

  FormTimersEdit(Model* model, int index);
  ~FormTimersEdit() override;

  void setValues();
  static void changedCallback(void* context, FormComponent* sender);
  void updateVibrationRowVisibility();
  bool timerCallback() override;
  int16_t getTimeout() override { return 200; }
  bool buttonClicked(ButtonCode code, int count) override;

  // "mm:ss" of a timer value in ms (its absolute value; hours are dropped).
  static void formatCaption(int32_t ms, String* out);

private:
  String reportVoiceUp;
  const char* typeTexts[3] = {};
  const char* reportTexts[timersetup::kReportChoices] = {};
  const char* vibrationTexts[3] = {};
  const char* resetTexts[2] = {};
  const char* modeTexts[Model::kFlightModes + 2] = {};
  int modeChoices = 0;
};
