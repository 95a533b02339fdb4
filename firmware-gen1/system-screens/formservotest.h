// "Servo & Range Test": sweeps the chosen outputs of the active model at a chosen speed (the
// sweep runs on after the form closes, until F4) and switches the transmitter into reduced
// power for the range test, showing the antennas' levels and the links' quality meanwhile.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Intbox;
class Label;
class Model;

class FormServoTest : public Form {
public:
  Model* model;
  Vector<Buttonbox*> toggles;
  Intbox* speedBox = nullptr;
  Buttonbox* powerButton = nullptr;
  Label* antennas = nullptr;
  bool running = false;

  FormServoTest();
  ~FormServoTest() override;
  static Form* instance(void*);

  void setValues();
  static void changeCallback(void* context, FormComponent* sender);
  static void powerCallback(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 200; }
  bool timerCallback() override;
  void printForm(DisplayAdapter* adapter) override;

private:
  void setKeys();
  String title_, start_, stop_, ok_, rangeTest_, seconds_;
};
