// Servo set-up: subtrim, travels, limits, reverse, delays and the balance curve of one servo
// at a time against its live output; and its options form, which chooses the telemetry value
// the main screen shows in its clock panel.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Intbox32;
class Selectbox;
class Label;
class Balancebox;
class Row;
class TelemetrySelectBox;

class FormServoParams : public Form {
public:
  // Null: the current model.
  explicit FormServoParams(Model* model);
  ~FormServoParams() override;
  static Form* instance(void* unused);

  // Shows servo `index`; the caller has opened the editing bracket, this closes it.
  void setValues(int index);
  Row* createIntbox(Intbox32** box, int messageId, int16_t minimum, int16_t maximum, int16_t value);
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  static void changedCallback(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);

  Model* model;
  int shown = 0;
  bool loading = true;
  Vector<String*> servoNames;
  String channelCaption;
  String infoText;
  Label* nameLabel = nullptr;
  Intbox32* liveBox = nullptr;
  Frame* content = nullptr;
  Selectbox* servoBox = nullptr;
  Intbox32* subtrimBox = nullptr;
  Intbox32* maxPositiveBox = nullptr;
  Intbox32* maxNegativeBox = nullptr;
  Intbox32* limitPositiveBox = nullptr;
  Intbox32* limitNegativeBox = nullptr;
  Selectbox* reverseBox = nullptr;
  Intbox32* delayPositiveBox = nullptr;
  Intbox32* delayNegativeBox = nullptr;
  Label* infoLabel = nullptr;
  Balancebox* balanceBox = nullptr;

private:
  bool pointMode() const;
  void showServo(int index);
  void followStick(int previous, int current);
  String* reverseTexts[2] = {};
};

class FormServoParamsEdit : public Form {
public:
  explicit FormServoParamsEdit(FormServoParams* owner);
  ~FormServoParamsEdit() override;

  void buildMenu();
  void setValues();
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);

  FormServoParams* owner;
  Vector<TimerTelemList> entries;
  Vector<String*> names;
  TelemetrySelectBox* box = nullptr;
  bool loading = false;
};
