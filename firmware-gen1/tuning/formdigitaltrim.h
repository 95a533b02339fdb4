// "Digital Trim": the six digital trims of the shown flight mode on a function page and a mode
// page, their scopes, and the trim memory.
#pragma once

#include <stdint.h>

#include "model/flightmode.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox;
class Label;
class Model;
class Selectbox;

class FormDigitalTrim : public Form {
public:
  enum Page : uint8_t { PAGE_FUNCTION = 0, PAGE_MODE = 1 };
  static constexpr int kTrims = FlightMode::kTrims;

  struct TrimLine {
    BigRow* row = nullptr;
    Inputbox* control = nullptr;  // trims 5 and 6
    Selectbox* target = nullptr;
    Buttonbox* scope = nullptr;
    Intbox* value = nullptr;
    Intbox* stored = nullptr;
    Selectbox* mode = nullptr;
    Intbox* step = nullptr;
    Intbox* negative = nullptr;
    Intbox* positive = nullptr;
  };

  FormDigitalTrim();
  ~FormDigitalTrim() override;
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void checkModeVisibility(FlightMode* mode);
  void checkButtons();
  int focusedTrim();

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalIndexChanged(void* context, FormComponent* sender);
  static void pageChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  Page page = PAGE_FUNCTION;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  // A page turn asked by a wrap of a line's focus: 1 focus the first cell after it, 2 the last.
  uint8_t turnRequest = 0;
  TrimLine lines[kTrims];
  Vector<String*> targetTexts;
  Vector<int16_t> targetCodes;
  String* modeTexts[5] = {};

private:
  void refreshValues();
  String title_, trim_, ok_;
};

class FormDigitalTrimSettings : public Form {
public:
  enum : int { LINE_STORE_ONE = 2, LINE_STORE_ALL = 3, LINE_CLEAR_ONE = 4, LINE_CLEAR_ALL = 5 };

  FormDigitalTrimSettings(Model* model, int trim);
  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }

  Model* model;
  int trim;
  Label* functionLabel = nullptr;

private:
  String title_, esc_, ok_, heading_;
};
