// The swash mix rules both generations' forms follow: the rows' labels, the rates and ring
// written into a helicopter, and the live point of the swashplate picture.
#pragma once

#include <math.h>

#include "runtime/fwstring.h"

class Model;

// Row 0 roll, 1 elevator, 2 collective: the model's function name, else the message (read
// inside the caller's edit bracket).
void swashRateLabel(Model* model, int row, String* out);
// For a helicopter: the three rates and the ring value (the model marked changed either way).
void storeSwashRates(Model* model, int roll, int elevator, int collective, int ringValue);
// For a helicopter: the swash ring on or off (the model marked changed either way).
void toggleSwashRing(Model* model);
bool swashRingOn(const Model* model);

// The live point in the 101 x 101 picture (centre 50, 50) for roll r and elevator e of +-4000:
// without the ring r / 80 and e / 80; with it the vector limited to 4000 x ringValue / 100,
// computed in the generation's floating-point type and truncated to pixels.
template <typename Real>
void swashLivePoint(int r, int e, bool ring, int ringValue, int* x, int* y) {
  if (!ring) {
    *x = 50 + r / 80;
    *y = 50 - e / 80;
    return;
  }
  const Real limit = Real(ringValue) / Real(100) * Real(4000);
  const Real length = Real(sqrt(Real(r) * Real(r) + Real(e) * Real(e)));
  const Real a = Real(atan2(Real(r), Real(e)));
  const Real t = length < limit ? length : limit;
  *x = 50 + int(Real(sin(a)) * t / Real(80));
  *y = 50 - int(Real(cos(a)) * t / Real(80));
}
