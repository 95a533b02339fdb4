// "Function Curves": every function's curve picture, delays, flight-mode-delay flag and
// scope, and the curve editor of one function.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Curvebox;
class CurveSmallbox;
class Intbox32;
class Selectbox;

class FormFuncCurveDisplay : public Form {
public:
  struct CurveRow {
    CurveSmallbox* picture = nullptr;
    Intbox32* delayNeg = nullptr;
    Intbox32* delayPos = nullptr;
    Buttonbox* fmDelay = nullptr;
    Buttonbox* scope = nullptr;
  };

  FormFuncCurveDisplay();
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void checkButtons();
  int focusedRow();
  // The function list positions that share the flight-mode delay with function `row`.
  int linkedFunctions(int row, int out[3]);

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void delayStatusChanged(void* context, FormComponent* sender);
  static void globalIndexChanged(void* context, FormComponent* sender);
  static void curveClicked(void* context, FormComponent* sender);
  static void indexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  void printForm(DisplayAdapter* surface) override;

  Model* model;
  Frame* header;
  Frame* list;
  CurveRow rows[Model::kMaxFunctions];
  int rowCount = 0;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;

private:
  void writeFmDelay(int row, bool on, bool allModes);
};

class FormFunctionCurve : public Form {
public:
  FormFunctionCurve(Model* model, int function);
  void buildMenu();
  void setValues();
  static void typeChangedCallback(void* context, FormComponent* sender);
  static void smoothButtonClicked(void* context, FormComponent* sender);
  static void changedCallback(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  Model* model;
  int functionIndex;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  Selectbox* typeBox = nullptr;
  Buttonbox* smoothButton = nullptr;
  Buttonbox* scopeImage = nullptr;
  Curvebox* curve = nullptr;

private:
  String title;
};
