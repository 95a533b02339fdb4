// "Alarms": the model's telemetry alarms listed, added, deleted and edited, and "Alarm", the
// editor of one alarm with the watched value shown live. Every change goes into the model at
// once inside its editing bracket.
#pragma once

#include <stdint.h>

#include "audio/soundlist.h"
#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class CharSelectbox;
class FileSelectbox;
class Inputbox;
class Intbox32;
class KeyValueSelectbox;
class Label;
class Model;
class TelemetrySelectBox;

// Holds no copy of the alarms: the rows are built from the model, and the index of an alarm
// follows from its line.
class FormAlarms : public Form {
public:
  enum : int { LINE_MORSE = 0, LINE_FIRST_ALARM = 2 };

  FormAlarms();
  // Has the form of a creation function for menus; the argument is not used, and each call makes a
  // new form.
  static Form* instance(void*) { return new FormAlarms(); }

  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 0; }
  bool timerCallback() override { return false; }
  int64_t returnValue() override { return 0; }

  Model* model;

private:
  int alarmCount();
  void openEditor(int index);
  String title_, edit_, ok_;
};

// Edits the alarm at one fixed index. Changes are stored at once, so closing the form does not
// undo them.
class FormAlarmEdit : public Form {
public:
  // Numbers the rows in the order buildMenu adds them, and also indexes lines. updateVisibility
  // relies on LINE_SENSOR and LINE_ENABLED coming before LINE_SEPARATOR.
  enum : int {
    LINE_SENSOR = 0,
    LINE_ENABLED,
    LINE_SEPARATOR,
    LINE_CONDITION,
    LINE_VALUE,
    LINE_FILE,
    LINE_SWITCH,
    LINE_REPEAT,
    LINE_VOICE,
    LINE_THROTTLE,
    LINE_PREFLIGHT,
    LINE_VIBRATION,
    LINE_COUNT
  };
  // Counts "off" as entry 0, followed by eight vibrations.
  static constexpr int kVibrations = 9;

  explicit FormAlarmEdit(int index);
  ~FormAlarmEdit() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  // Position in the model's alarm list, from 0; the list form shows the same alarm as index + 1.
  int index;
  bool receiverAlarm = false;
  // Not zero while the form itself sets its boxes; the callbacks then store nothing.
  uint8_t loading = 1;
  FormComponent* lines[LINE_COUNT] = {};
  // Stays null for a receiver alarm, and is tested as a sign of that.
  TelemetrySelectBox* sensorBox = nullptr;
  Buttonbox* enabledBox = nullptr;
  CharSelectbox* conditionBox = nullptr;
  Intbox32* thresholdBox = nullptr;
  Label* valueLine = nullptr;
  FileSelectbox* fileBox = nullptr;
  Inputbox* switchBox = nullptr;
  Label* repeatLabel = nullptr;
  Buttonbox* repeatBox = nullptr;
  Buttonbox* voiceBox = nullptr;
  Buttonbox* throttleBox = nullptr;
  Buttonbox* preflightBox = nullptr;
  KeyValueSelectbox* vibrationBox = nullptr;

private:
  AlarmSound* alarm();
  void buildMenu();
  void checkButtons();
  void checkValue();
  void updateValue();
  void updateVisibility();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void enabledChanged(void* context, FormComponent* sender);
  static void repeatChanged(void* context, FormComponent* sender);

  // Owns its strings, which the destructor deletes after the boxes. Entry i belongs to entry i of
  // sensorEntries.
  Vector<String*> sensorNames;
  Vector<TimerTelemList> sensorEntries;
  SoundFileList files;
  String* vibrationTexts[kVibrations] = {};
  String title_, ok_, unit_, valueText_;
};
