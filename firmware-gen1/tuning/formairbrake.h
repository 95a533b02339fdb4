// "Butterfly" (FormAirbrake): the airbrake control, its offset and delays, the scope and the
// links to its three detail forms: the aileron and flap travels at full brake with the change
// of the aileron differential (FormAirbrAileron), the elevator compensation and its curve
// (FormAirbrElevator), and the in-flight tuning with "Apply" (FormAirbrTuning).
#pragma once

#include <stdint.h>

#include "menus/airbrakeset.h"
#include "tuning/formcurveeditor.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox;
class Label;
class LinkSmall;
class Model;

// What the airbrake forms share: the model, the flight mode shown (following the active one),
// the servo counts, the keys F1 "Sym." (when the form has it), F2 the output monitor, F3
// "Apply" (in the detail forms), F5 and ESC.
class AirbrakeForm : public Form {
public:
  AirbrakeForm(Model* model, int titleId, bool sym, bool apply);

  virtual void setValues() = 0;
  // After the form's rows: closes at once for a model without an airbrake, else fills them.
  void open();
  // F3 "Apply" normal while the tuning would change something, else greyed.
  void setApplyKey();
  // "Apply": the tuning of the shown mode becomes its stored travels; the form refills itself.
  void apply();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  // Draws the scope picture at (x, y).
  void drawScope(DisplayAdapter* adapter, int x, int y);

  Model* model;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  bool applies = false;
  airbrake::Servos servos{0, 0, 0};

protected:
  String title_, sym_, apply_, ok_;

private:
  bool hasSym_, hasApply_;
};

class FormAirbrake : public AirbrakeForm {
public:
  FormAirbrake();
  static Form* instance(void*) { return new FormAirbrake(); }

  void buildMenu();
  void setValues() override;
  static void confIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  static void linkClicked(void* context, FormComponent* sender);
  void printForm(DisplayAdapter* adapter) override;

  Inputbox* controlBox = nullptr;
  Intbox* offsetBox = nullptr;
  Intbox* delayNegBox = nullptr;
  Intbox* delayPosBox = nullptr;
  Buttonbox* scopeButton = nullptr;
  LinkSmall* links[3] = {};

private:
  String linkTexts_[3];
};

class FormAirbrAileron : public AirbrakeForm {
public:
  explicit FormAirbrAileron(Model* model);

  void buildMenu();
  void setValues() override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  void printForm(DisplayAdapter* adapter) override;

  int columns = 1;
  // Rows: aileron travels, differential changes, flap travels (null past the row's servos).
  Intbox* boxes[3][4] = {};

private:
  String names_[2], captions_[4];
};

class FormAirbrElevator : public FormCurveEditor {
public:
  explicit FormAirbrElevator(Model* model);

  void buildMenu();
  void setValues() override;
  void storeCurve(CurveType type, const int8_t* xs, const int8_t* ys) override;
  int toggleSmooth() override;
  void setMarker() override;
  void checkButtons() override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  void printForm(DisplayAdapter* adapter) override;

  bool applies = false;
  int n = 0;
  Intbox* boxes[4] = {};
  Label* previews[4] = {};

private:
  String sym_, apply_, captions_[4];
};

class FormAirbrTuning : public AirbrakeForm {
public:
  explicit FormAirbrTuning(Model* model);

  void buildMenu();
  void setValues() override;
  static void confIndexChanged(void* context, FormComponent* sender);
  void printForm(DisplayAdapter* adapter) override;

  Inputbox* controlBox = nullptr;
  // Amounts: aileron, flap, elevator, differential.
  Intbox* amountBoxes[4] = {};

private:
  String names_[3];
};
