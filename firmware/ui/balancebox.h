// Two graph components: the servo balance editor (13 corrections at -150 % to +150 % of the
// input, a Catmull-Rom curve with a live crosshair; a change can pull its neighbours along),
// and a bar chart of sample values with axis labels from a small label language.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/chartlabels.h"
#include "ui/component.h"
#include "ui/curveshape.h"
#include "ui/fonttypes.h"

class Poly;

class Balancebox : public FormComponent, public BalanceShape {
public:
  int16_t markerY = 40;
  int16_t output = 0;
  int16_t input = 0;      // the crosshair's source
  int16_t editInput = 0;  // taken when edit mode starts
  Font_Enum font;
  Poly* poly;

  explicit Balancebox(Font_Enum font);
  ~Balancebox() override;

  void setValues(const int8_t* values13);
  // Evaluates the curve at the input (+-4000 = +-100 %) and moves the crosshair.
  void setPoint(int16_t input);
  void applyValueChange(int delta);

  int16_t componentHeight() const override { return 100; }
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;

private:
  void endEdit();
  void notify();
};

class Chartbox : public FormComponent, public chart::ChartValues {
public:
  Font_Enum font;
  String label;
  int16_t width;
  int16_t height;

  Chartbox(const String& label, uint8_t count, int16_t width, int16_t height, Font_Enum font);

  // "L" appends the minimum, "H" the maximum (with the decimals): true; otherwise false.
  bool addValue(String* out, char which) const;

  int16_t componentHeight() const override { return height; }
  void printComponent(DisplayAdapter* surface, bool focused) override;

private:
  void printDescription(DisplayAdapter* surface);
};
