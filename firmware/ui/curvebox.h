// The curve editor: a 151 x 151 graph of a function or mixer curve (up to 9 points, 13 curve
// types) with a live crosshair; Enter and Escape walk through the points, Up/Down (F4/F3)
// move the selected point up and down, F1/F2 an inner point sideways, Menu switches to steps
// of 10. And a small read-only preview of such a curve for a list row.
#pragma once

#include <stdint.h>

#include "ui/component.h"
#include "ui/curveshape.h"
#include "ui/fonttypes.h"

class Poly;

class Curvebox : public FormComponent, public CurveShape {
public:
  static constexpr int16_t kGraphSize = 151;

  Poly* poly;
  int16_t markerX = 75;
  int16_t markerY = 75;
  Font_Enum font;

  explicit Curvebox(Font_Enum font);
  ~Curvebox() override;

  void setType(CurveType type, bool initialise);
  void setValues(CurveType type, const int8_t* xs, const int8_t* ys);
  // Moves the crosshair to an input and output on the +-4000 scale.
  void setPoint(int16_t input, int16_t output);
  void setThrottle(bool on);
  void setSmooth(bool on);
  void setXLimits(int16_t minimum, int16_t maximum);

  int16_t componentHeight() const override { return 190; }
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool setFocus(bool focus) override;
  using FormComponent::setFocus;
  bool buttonClicked(ButtonCode code, int count) override;

private:
  void printCurve(DisplayAdapter* graph);
  void notify();
};

class CurveSmallbox : public FormComponent {
public:
  int8_t count = 0;
  const CurveType* type = nullptr;  // the three arrays belong to the owner
  const int8_t* x = nullptr;
  const int8_t* y = nullptr;
  Font_Enum font;

  explicit CurveSmallbox(Font_Enum font);

  void setValues(const CurveType* type, const int8_t* xs, const int8_t* ys);

  int16_t componentHeight() const override { return 18; }
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};
