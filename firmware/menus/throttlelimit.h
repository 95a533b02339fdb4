// Rules the throttle-limit forms of both generations share: the values a flight mode shows
// (unset limits as 120 % up and 100 % down), the "G-THRLim" scope, and the gauge's marks. The
// forms only draw and map keys. Callers hold the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace throttlelimit {

struct Values {
  SwitchItem control{true, true};
  uint8_t upper = 120;
  uint8_t lower = 100;
  uint8_t delayUp = 0;
  uint8_t delayDown = 0;
  int8_t expo = 0;
};

// A helicopter model.
bool applies(Model* model);
bool global(Model* model);
// The flight mode's values as the form shows them: a stored limit of 0 shows as 120 (upper)
// or 100 (lower).
Values shown(Model* model, int mode);
// Writes the values through the model's setter (every mode while global).
void write(Model* model, int mode, const Values& v);
// The stored values of `from` written once more: while global they reach every mode.
void reapply(Model* model, int from);
// Inverts "G-THRLim"; going global copies the shown mode into every other mode. The new state.
bool toggleGlobal(Model* model, int shown);
// The gauge's y of a limit mark: 85 is 0 %, 70 pixels for 200 %, upwards for the upper limit.
int markY(int percent, bool upper);

}  // namespace throttlelimit
