// The curve editors of the fine-tuning forms (a function's curve, a free mix's curve, the
// airbrake's elevator curve): a left column with the form's own rows, the curve type, the
// smoothing and the scope picture, and the curve editor beside it following the flight mode
// shown. A form gives the rows above the curve type, where its curve is stored and its marker.
#pragma once

#include <stdint.h>

#include "model/records.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Curvebox;
class Model;
class Selectbox;

class FormCurveEditor : public Form {
public:
  // `types`: how many curve types the selector offers (the first of the twelve).
  FormCurveEditor(Model* model, int titleId, uint8_t help, int types);
  ~FormCurveEditor() override;

  // The selector, the smoothing row, the scope picture and the editor, after the form's rows;
  // `gap` pixels of space after the selector and after the smoothing row; the scope picture
  // is a row of its own unless the form draws it itself (`scopeRow` false).
  void addCurveRows(bool global, int16_t gap, bool scopeRow = true);
  // Shows a stored curve; a locked curve shows no type and none of the three can be focused.
  void showCurve(CurveType type, const int8_t* xs, const int8_t* ys, bool smooth, bool locked);

  // Fills the form from the shown flight mode (callbacks suppressed by the caller's guard).
  virtual void setValues() = 0;
  // Stores the edited curve (inside the model's editing bracket).
  virtual void storeCurve(CurveType type, const int8_t* xs, const int8_t* ys) = 0;
  // Inverts the stored smoothing: the new state, or -1 without a curve to change.
  virtual int toggleSmooth() = 0;
  // Places the live marker (inside the model's editing bracket).
  virtual void setMarker() {}
  // The soft keys by the editor's selected point.
  virtual void checkButtons();

  static void typeChangedCallback(void* context, FormComponent* sender);
  static void changedCallback(void* context, FormComponent* sender);
  static void smoothButtonClicked(void* context, FormComponent* sender);
  // F5 and ESC close; F3 and F4 without a selected point do nothing.
  bool buttonClicked(ButtonCode code, int count) override;
  // Follows the active flight mode, moves the marker and refreshes the soft keys.
  bool timerCallback() override;
  int getTimeout() override { return 100; }

  Model* model;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;
  Selectbox* typeBox = nullptr;
  Buttonbox* smoothButton = nullptr;
  Buttonbox* scopePicture = nullptr;
  Curvebox* curve = nullptr;

protected:
  String title_, ok_;

private:
  int typeCount_;
  String* types_[12] = {};
};
