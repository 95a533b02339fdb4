// "Voice Output": the announced timer and its switch, the repeat interval and the repeat and
// trigger switches; "Sensors & Variables": which values are repeated or triggered and with
// which priority; and the list of single announcements, a switch and a value each. Every
// change goes into the model at once.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox;
class Row;
class Selectbox;
class TelemetrySelectBox;

class FormVoiceOutput : public Form {
public:
  enum : int { LINE_TIMER = 0, LINE_LAP, LINE_GAP, LINE_TELEMETRY, LINE_REPEAT, LINE_TRIGGER, LINE_GAP2,
               LINE_SENSORS, LINE_GAP3, LINE_SINGLE };

  FormVoiceOutput();
  ~FormVoiceOutput() override;
  static Form* instance(void*) { return new FormVoiceOutput(); }

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 200; }
  int64_t returnValue() override { return 0; }

  Model* model;
  uint8_t busy = 1;
  Selectbox* timerBox = nullptr;
  Inputbox* timerSwitchBox = nullptr;
  Row* lapRow = nullptr;
  Buttonbox* lapBox = nullptr;
  Intbox* timeoutBox = nullptr;
  Inputbox* repeatSwitchBox = nullptr;
  Inputbox* triggerSwitchBox = nullptr;
  String f1Caption;

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void lapIndexChanged(void* context, FormComponent* sender);
  static void Link1Clicked(void* context, FormComponent* sender);
  static void LinkClicked(void* context, FormComponent* sender);

private:
  void showLapRow();

  Vector<String*> timerNames;
  Vector<int16_t> timerIds;
  String title_, ok_, seconds_;
};

class FormVoiceSensors : public Form {
public:
  enum : int { COL_LABEL = 0, COL_REPEAT, COL_TRIGGER, COL_PRIORITY };

  explicit FormVoiceSensors(Model* model);
  ~FormVoiceSensors() override;

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return false; }
  int getTimeout() override { return 0; }
  int64_t returnValue() override { return 0; }

  Model* model;
  uint8_t busy = 1;
  // Per value row in order: the receiver rows 0 to 2, then the sensors; its id and parameter.
  Vector<Row*> rows;
  Vector<uint32_t> rowIds;
  Vector<uint8_t> rowParams;

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void frameIndexChanged(void*, FormComponent*) {}

private:
  String title_, ok_;
  String* priorityTexts[3] = {};
};

class FormVoiceSingleOutput : public Form {
public:
  explicit FormVoiceSingleOutput(Model* model = nullptr);
  ~FormVoiceSingleOutput() override;

  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }

  Model* model;
  uint8_t busy = 1;
  Vector<Inputbox*> switchBoxes;
  Vector<TelemetrySelectBox*> pickBoxes;
  Vector<String*> pickNames;
  Vector<TimerTelemList> pickItems;

  static void selectedIndexChanged(void* context, FormComponent* sender);

private:
  int focusedEntry() const;
  String title_, ok_;
};
