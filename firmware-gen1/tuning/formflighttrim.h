// "Flight Mode Trim": the fixed trims of every function's servos in the active flight mode,
// per function global or single across the flight modes.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Intbox;
class Model;

class FormFlightTrim : public Form {
public:
  struct TrimRow {
    Intbox* boxes[4] = {};
    Buttonbox* scope = nullptr;
    int servos = 0;
  };

  FormFlightTrim();
  ~FormFlightTrim() override;
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void checkButtons();
  int focusedRow();

  static void changedCallback(void* context, FormComponent* sender);
  static void globalLocalIndexChanged(void* context, FormComponent* sender);
  static void indexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }

  Model* model;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  Vector<TrimRow*> rows;

private:
  String title_, sym_, clr_, ok_, percent_;
};
