// The model's voice output: the announced timer and its switch, the repeat period and the
// repeat and trigger switches; per value whether it is repeated or triggered and its priority;
// and the single announcements of chosen values on switches.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox32;
class Row;
class Selectbox;
class TelemetrySelectBox;

class FormVoiceOutput : public Form {
public:
  enum : int { ROW_TIMER = 0, ROW_LAP = 1 };

  Model* model;
  Selectbox* timerBox = nullptr;
  Inputbox* timerSwitchBox = nullptr;
  Row* lapRow = nullptr;
  Buttonbox* lapBox = nullptr;
  Intbox32* timeoutBox = nullptr;
  Inputbox* repeatSwitchBox = nullptr;
  Inputbox* triggerSwitchBox = nullptr;
  String f1Caption;

  FormVoiceOutput();
  ~FormVoiceOutput() override;
  static Form* instance(void*);

  bool timerCallback() override;
  int16_t getTimeout() override { return 200; }
  bool buttonClicked(ButtonCode code, int count) override;

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void LinkClicked(void* context, FormComponent* sender);
  static void Link1Clicked(void* context, FormComponent* sender);
  void lapIndexChanged();

private:
  void showLapRow();

  Vector<String*> timerNames;
  Vector<int16_t> timerIds;
  uint8_t filling = 1;
};

class FormVoiceSensors : public Form {
public:
  enum : int { COL_REPEAT = 1, COL_TRIGGER = 2, COL_PRIORITY = 3 };
  // Rows of the list that stand for a receiver value (0-2) or a sensor: tag of the row.
  enum : int16_t { TAG_URX = 0, TAG_A1 = 1, TAG_A2 = 2, TAG_SENSOR = 3 };

  Model* model;
  Frame* list = nullptr;  // the rows, scrolling beneath the heading

  explicit FormVoiceSensors(Model* model);
  ~FormVoiceSensors() override;
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);

  // The row of sensor (id, param); null when it has none.
  Row* sensorRow(uint32_t id, uint8_t param);

private:
  String titleText;
  Vector<uint32_t> rowIds;  // per sensor row, its device id and parameter
  Vector<uint8_t> rowParams;
  const char* priorityTexts[3] = {};
  uint8_t building = 1;
};

class FormVoiceSingleOutput : public Form {
public:
  static constexpr int kFixedItems = 5;

  Model* model;
  Frame* list = nullptr;  // one row per entry, scrolling beneath the heading

  explicit FormVoiceSingleOutput(Model* model);
  ~FormVoiceSingleOutput() override;

  void buildMenu();
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);

  // The pick-list item an entry shows: "..." for ID and Param 0, else the first item with its
  // identifier, parameter and kind (kinds 2 and 3 alike), else the first item.
  int itemFor(const VoiceTelemetry& v) const;
  const Vector<TimerTelemList>& items() const { return pickItems; }
  const Vector<String*>& itemNames() const { return pickNames; }

  void checkButtons();
  int focusedEntry();
  int entryCount();

private:

  Vector<String*> pickNames;
  Vector<TimerTelemList> pickItems;
  uint8_t building = 0;
};
