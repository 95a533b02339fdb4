// The model's telemetry alarms: the list form (Morse link, add, delete, edit) and the editor
// of one alarm. Every change is written into the model at once inside its editing bracket.
#pragma once

#include <stdint.h>

#include "audio/soundfiles.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class FileSelectbox;
class Inputbox;
class Intbox32;
class Label;
class Row;
class Selectbox;
class TelemetrySelectBox;

class FormAlarms : public Form {
public:
  enum : int { ROW_MORSE = 0, ROW_FIRST_ALARM = 2 };

  Model* model;

  FormAlarms();
  static Form* instance(void*);

  // Rebuilds the rows, keeping the focus on the same row index where it can.
  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;

  // The number, sensor label and condition texts of alarm row content (the tests read them).
  static void describe(Model* m, const AlarmSound& a, String& label, String& condition);

private:
  int alarmCount();
  void openEditor(int index);
};

class FormAlarmEdit : public SoundFileForm {
public:
  enum : int {
    ROW_SENSOR = 0,
    ROW_ENABLED,
    ROW_SEPARATOR,
    ROW_CONDITION,
    ROW_VALUE,
    ROW_FILE,
    ROW_SWITCH,
    ROW_REPEAT,
    ROW_VOICE,
    ROW_THROTTLE,
    ROW_PREFLIGHT,
    ROW_VIBRATION,
    ROW_COUNT
  };
  static constexpr int kVibrations = 9;

  Model* model;
  int index;
  bool receiverAlarm;
  FormComponent* rows[ROW_COUNT] = {};
  TelemetrySelectBox* sensorBox = nullptr;
  Buttonbox* enabledBox = nullptr;
  Selectbox* conditionBox = nullptr;
  Intbox32* thresholdBox = nullptr;
  Label* valueLine = nullptr;
  FileSelectbox* fileBox = nullptr;
  Inputbox* switchBox = nullptr;
  Label* repeatLabel = nullptr;
  Buttonbox* repeatBox = nullptr;
  Buttonbox* voiceBox = nullptr;
  Buttonbox* throttleBox = nullptr;
  Buttonbox* preflightBox = nullptr;
  Selectbox* vibrationBox = nullptr;
  String valueText;
  uint8_t initialising = 1;

  FormAlarmEdit(int index);
  ~FormAlarmEdit() override;

  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  // The live value line of an alarm against the model's sensor.
  static void formatValueLine(Model* m, const AlarmSound& a, String& out);

protected:
  bool hasChosenFile() override;
  // Starts the alarm's vibration pattern, with a file chosen or not (there is no sound output).
  void play() override;

private:
  AlarmSound* alarm();
  static void changed(void* context, FormComponent* sender);
  void toggleEnabled();
  void toggleRepeat();
  void toggleVoice();
  void toggleThrottle();
  void togglePreflight();
  void setThresholdField();
  void updateVisibility(bool opening);
  // The pick-list entry of the alarm's value; 0 ("...") when none matches.
  int sensorEntry(const AlarmSound& a) const;

  Vector<String*> sensorNames;
  Vector<TimerTelemList> sensorEntries;
  SoundFileList files;
  String unitText;
  const char* conditionTexts[2] = {};
  const char* vibrationTexts[kVibrations] = {};
};
