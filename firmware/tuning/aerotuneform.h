// What the aeroplane fine-tuning forms share: the model and the flight mode shown (following
// the active one every 100 ms), the loading guard, the keys F1 "Sym.", F2 output monitor and
// F5/ESC, and the rows of per-servo number boxes whose edits move the whole row while the
// symmetric display is on.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "ui/form.h"

class Intbox32;
class Row;

class AeroTuneForm : public Form {
public:
  explicit AeroTuneForm(Model* model);

  // Fills the components from the shown flight mode.
  virtual void setValues() = 0;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

  // F1 (when the form has "Sym."): toggles the symmetric display; F2: the output monitor;
  // F5 and ESC close. False for any other key.
  bool handleAeroKeys(ButtonCode code, bool hasSym);
  // F1 "Sym." in the style of the symmetric-display flag.
  void setSymKey();

  Model* model;
  int16_t shownFlightMode = -1;
  uint8_t loading = 0;

  // Width of one servo column for n columns.
  static int16_t columnWidth(int n) { return int16_t(4500 / (10 * n + 15)); }
  // The label of the model's function, else the message.
  static void functionName(Model* model, int16_t code, int message, String& out);
  // A divider line one pixel high across the form.
  static Frame* divider(uint32_t colour, bool isRole);
};

// An edit of one box in a row of per-servo values: with the symmetric display on, every
// value of the row moves by the same difference (each held to lo..hi); else every value takes
// its own box. T is the stored type.
template <typename T>
void symmetricRowEdit(T* values, Intbox32* const* boxes, int n, int delta, int lo, int hi,
                      bool symmetric);
