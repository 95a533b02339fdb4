// The model's vario: mode, switch and, for the settings set the switch selects, the sensor,
// dead zones and range, with the current tone value shown as a bar.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "audio/variosetup.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox32;
class Label;
class Selectbox;

class FormVario : public Form, public variosetup::FieldIndex {
public:
  enum : int {
    ROW_MODE = 0,
    ROW_SWITCH,
    ROW_SENSOR,
    ROW_DEAD_ZONE,
    ROW_RANGE,
    ROW_SPACER,
    ROW_DIRECTION,
    ROW_VALUE,
    ROW_COUNT
  };

  Model* model;
  Selectbox* modeBox = nullptr;
  Inputbox* switchBox = nullptr;
  Buttonbox* enabledBox = nullptr;
  Selectbox* sensorBox = nullptr;
  Intbox32* fields[FIELD_COUNT] = {};
  Label* unitLabels[2] = {};
  Label* valueLabel = nullptr;
  Intbox32* toneBar = nullptr;
  uint8_t activeSet = 0;
  String f1Caption;

  FormVario();
  ~FormVario() override;
  static Form* instance(void*);

  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;

  // The range a sensor gets when it is chosen: from the range table, the climb-rate entries'
  // own ranges, or -100/0/100 for a sensor the table does not know.
  static void sensorRange(uint32_t id, uint8_t param, int32_t* minimum, int32_t* center, int32_t* maximum,
                          int* decimals);
  // Whether the table marks the sensor as a climb rate.
  static bool isClimbRate(uint32_t id, uint8_t param);

private:
  static void changed(void* context, FormComponent* sender);
  void commonChange(FormComponent* sender);
  void pickClimbSensor();
  void toggleEnabled();
  void fill();
  void updateVisibility();
  void updateF1();
  int sensorIndex(uint32_t id, uint8_t param) const;

  Vector<String*> sensorNames;
  Vector<uint32_t> sensorIds;
  Vector<uint8_t> sensorParams;
  const char* modeTexts[4] = {};
  uint8_t filling = 1;
};
