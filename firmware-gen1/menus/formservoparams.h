// "Servo Setup": the output settings of one channel at a time (centre, travels, limits,
// reverse, delays and the 13-point balancer), with the channel's live output, a focus that
// follows the output across the centre and a hold of the channel's function while the balancer
// is adjusted. The last step of the new-model sequence. Its options form chooses what the main
// screen's clock panel shows.
#pragma once

#include <stdint.h>

#include "menus/servosetup.h"
#include "model/records.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Balancebox;
class Intbox;
class Label;
class Model;
class Selectbox;
class TelemetrySelectBox;

class FormServoParams : public Form {
public:
  // Rows of the content frame, for the focus that follows the output.
  enum : int {
    ROW_CHANNEL = 0,
    ROW_SUBTRIM,
    ROW_MAX_POSITIVE = int(SERVO_ROW_MAX_POSITIVE),
    ROW_MAX_NEGATIVE = int(SERVO_ROW_MAX_NEGATIVE),
    ROW_LIMIT_POSITIVE = int(SERVO_ROW_LIMIT_POSITIVE),
    ROW_LIMIT_NEGATIVE = int(SERVO_ROW_LIMIT_NEGATIVE),
    ROW_REVERSE,
    ROW_SPACER,
    ROW_DELAYS,
    ROW_POINT,
    ROW_BALANCER
  };

  Model* model;
  bool wizardMode;
  uint8_t result = 0;
  int shown = -1;
  bool loading = false;
  String caption;
  Vector<String*> labels;
  Label* channelLabel;
  Intbox* liveBox;
  Selectbox* channelBox;
  Intbox* subtrimBox;
  Intbox* maxPositiveBox;
  Intbox* maxNegativeBox;
  Intbox* limitPositiveBox;
  Intbox* limitNegativeBox;
  Selectbox* reverseBox;
  Intbox* delayPositiveBox;
  Intbox* delayNegativeBox;
  Label* pointLabel;
  Balancebox* balancer;

  // Null: the active model.
  explicit FormServoParams(Model* model);
  ~FormServoParams() override;
  static Form* instance(void*);

  void setValues(int channel);
  void checkButtons();
  bool pointSelected() const;
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return wizardMode ? result : 0; }
  static void changedCallback(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);

  // The output in percent as the form shows it: v / 40, one more past a remainder of 20.
  static int outputPercent(int v);

private:
  Row* createIntbox(Intbox** box, int messageId, int16_t minimum, int16_t maximum, int16_t value);
  void followOutput(int previous, int current);
  void close();
  String title_, ok_, percent_, seconds_, no_, yes_, auto_, clr_;
  String* reverseOptions_[2];
};

class FormServoParamsEdit : public Form {
public:
  FormServoParams* owner;
  bool loading = false;
  Vector<TimerTelemList> entries;
  Vector<String*> names;
  TelemetrySelectBox* box = nullptr;

  explicit FormServoParamsEdit(FormServoParams* owner);
  ~FormServoParamsEdit() override;
  void buildMenu();
  void setValues();
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);

private:
  String title_, ok_;
};
