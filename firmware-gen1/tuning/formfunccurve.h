// "Function Curves": every function's curve picture, delays, flight-mode delay flag and scope,
// and the curve editor of one function.
#pragma once

#include <stdint.h>

#include "tuning/formcurveeditor.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Curvebox;
class CurveSmallbox;
class Intbox;
class Model;
class Selectbox;

class FormFuncCurveDisplay : public Form {
public:
  FormFuncCurveDisplay();
  static Form* instance(void* unused);

  void buildMenu();
  void setValues();
  void checkButtons();
  int focusedLine();

  static void indexChanged(void* context, FormComponent* sender);
  static void curveClicked(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void delayStatusChanged(void* context, FormComponent* sender);
  static void globalIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  // The flight mode whose values are on screen and which edits are written to; -1 without a model.
  int16_t shownFlightMode = -1;
  // Nonzero while the form fills its own widgets; the edit callbacks then write nothing.
  uint8_t loading = 0;
  // Entry i of this and the next four vectors belongs to function i; buildMenu empties and fills
  // them together.
  Vector<CurveSmallbox*> pictures;
  Vector<Intbox*> delaysNeg, delaysPos;
  Vector<Buttonbox*> fmDelays, scopes;

private:
  String title_, ok_;
};

// Supplies the base editor with the steps that depend on a function: loading, storing, smoothing
// and the marker.
class FormFunctionCurve : public FormCurveEditor {
public:
  FormFunctionCurve(Model* model, int function);

  void buildMenu();
  void setValues() override;
  void storeCurve(CurveType type, const int8_t* xs, const int8_t* ys) override;
  int toggleSmooth() override;
  void setMarker() override;

  // Position in the model's function list, as getFunction takes it, not a function code.
  int functionIndex;

private:
  String label_;
};
