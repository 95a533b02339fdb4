// The graph components of the first generation's forms: the curve editor (a 101 x 101 graph of
// a function or mixer curve of up to 9 points, with a live marker of the input), its small
// read-only preview for a list row, and the 13-point balance editor over -150 % to +150 % of
// the input (300 x 80). The shapes and their editing rules are shared with the second
// generation (ui/curveshape.h); these classes draw them and map the keys.
#pragma once

#include <stdint.h>

#include "runtime/font.h"
#include "ui/curveshape.h"
#include "ui/formcomponent.h"

class Poly;

class Curvebox : public FormComponent, public CurveShape {
public:
  static constexpr int kGraph = 101;

  Poly* poly;
  int16_t markerX = 50;
  int16_t markerY = 50;
  Font_Enum font;

  explicit Curvebox(Font_Enum font);
  ~Curvebox() override;
  Curvebox(const Curvebox&) = delete;
  Curvebox& operator=(const Curvebox&) = delete;

  void setType(CurveType type, bool reset);
  void setValues(CurveType type, const int8_t* xs, const int8_t* ys);
  // Moves the marker to an input and output on the +-4000 scale.
  void setPoint(int16_t input, int16_t output);
  void setThrottle(bool on) { setOption(THROTTLE, on); }
  void setSmooth(bool on) { setOption(SMOOTH, on); }
  void setXLimits(int16_t minimum, int16_t maximum);

  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool setFocus(bool focus) override;
  bool buttonClicked(ButtonCode code, int count) override;

private:
  void printCurve(DisplayAdapter* graph);
};

class CurveSmallbox : public FormComponent {
public:
  int8_t count = 0;
  const CurveType* type = nullptr;  // the three belong to the owning form's model data
  const int8_t* x = nullptr;
  const int8_t* y = nullptr;
  Font_Enum font;

  explicit CurveSmallbox(Font_Enum font);

  void setValues(const CurveType* type, const int8_t* xs, const int8_t* ys);
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class Balancebox : public FormComponent, public BalanceShape {
public:
  int16_t markerX = 150;
  int16_t markerY = 40;
  int16_t xMin = -150;
  int16_t xMax = 150;
  int16_t actualPoint = 0;
  int16_t lastInput = 0;
  Font_Enum font;
  Poly* poly;

  explicit Balancebox(Font_Enum font);
  ~Balancebox() override;
  Balancebox(const Balancebox&) = delete;
  Balancebox& operator=(const Balancebox&) = delete;

  void setValues(const int8_t* values13);
  // The marker at an input and output on the +-4000 scale.
  void setPoint(int16_t input, int16_t output);
  // The marker on the curve at an input; with `smoothing` (follow) it also picks the point
  // nearest the input while one is selected.
  void setPoint(int16_t input);
  int16_t getActualPoint() const { return actualPoint; }

  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool setFocus(bool focus) override;
  bool buttonClicked(ButtonCode code, int count) override;

private:
  bool leave();
  // Pixels of the graph that the 12 segments take.
  int graphWidth() const;
};
