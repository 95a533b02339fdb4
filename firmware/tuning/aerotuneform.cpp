#include "tuning/aerotuneform.h"

#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "menus/wingmix.h"
#include "runtime/locale.h"
#include "tuning/flightscope.h"
#include "tuning/tunetexts.h"
#include "ui/intbox.h"

namespace {
enum : int { TXT_AERO_SYM = 23 };
}  // namespace

AeroTuneForm::AeroTuneForm(Model* m) : model(m) { shownFlightMode = scope::activeMode(model); }

bool AeroTuneForm::timerCallback() {
  if (scope::follow(model, &shownFlightMode)) setValues();
  return true;
}

void AeroTuneForm::setSymKey() {
  setButton(0, SymmetricDisp_Get() ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &text(TXT_AERO_SYM));
}

bool AeroTuneForm::handleAeroKeys(ButtonCode code, bool hasSym) {
  switch (code) {
    case BUTTON_F1:
      if (!hasSym) return false;
      SymmetricDisp_Toggle();
      setSymKey();
      return true;
    case BUTTON_F2:
      tune::openOutputMonitor();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

void AeroTuneForm::functionName(Model* m, int16_t code, int message, String& out) {
  const ModelFunction* f = m->getFunctionById(code);
  if (f && f->label.data[0]) out.assign(f->label);
  else out.assign(text(message));
}

Frame* AeroTuneForm::divider(uint32_t colour, bool isRole) {
  Frame* f = new Frame(-1, 0, false, false);
  f->fixedHeight = 1;
  f->setBorder(BORDER_RECTANGLE, colour, isRole, colour, isRole);
  return f;
}

template <typename T>
void symmetricRowEdit(T* values, Intbox32* const* boxes, int n, int delta, int lo, int hi,
                      bool symmetric) {
  int given[4] = {};
  for (int j = 0; j < n && j < 4; ++j) given[j] = boxes[j] ? boxes[j]->value : 0;
  wingmix::rowEdit(values, given, n < 4 ? n : 4, delta, lo, hi, symmetric);
}
template void symmetricRowEdit<int8_t>(int8_t*, Intbox32* const*, int, int, int, int, bool);
template void symmetricRowEdit<int16_t>(int16_t*, Intbox32* const*, int, int, int, int, bool);
