// "Vario": the mode of the vario tone, the switch choosing one of three settings sets, and the
// set it chooses (sensor, dead zone, range), followed live with the tone shown as a bar.
#pragma once

#include <stdint.h>

#include "audio/variosetup.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox;
class Label;
class Model;
class Selectbox;
class Vario;

class FormVario : public Form, public variosetup::FieldIndex {
public:
  enum : int { LINE_MODE = 0, LINE_SWITCH, LINE_SENSOR, LINE_DEAD_ZONE, LINE_RANGE, LINE_GAP1, LINE_GAP2, LINE_VALUE,
               LINE_COUNT };

  FormVario();
  ~FormVario() override;
  static Form* instance(void*) { return new FormVario(); }

  void buildMenu();
  void setValues();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  uint8_t shownSet = 0;
  uint8_t loading = 1;
  int visibility = -1;  // the state last applied
  FormComponent* lines[LINE_COUNT] = {};
  Selectbox* modeBox = nullptr;
  Inputbox* switchBox = nullptr;
  Buttonbox* enabledBox = nullptr;
  Selectbox* sensorBox = nullptr;
  Intbox* fields[FIELD_COUNT] = {};
  Label* unitLabels[2] = {};
  Label* valueLabel = nullptr;
  Intbox* toneBar = nullptr;

private:
  static void modeIndexChanged(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void enabledChanged(void* context, FormComponent* sender);
  int sensorIndex(uint32_t id, uint8_t param) const;
  int16_t tone();

  Vector<String*> sensorNames;
  Vector<uint32_t> sensorIds;
  Vector<uint8_t> sensorParams;
  String* modeTexts[4] = {};
  String title_, ok_, f1_;
};
