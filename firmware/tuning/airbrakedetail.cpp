#include "tuning/airbrakedetail.h"

#include "menus/airbrakeset.h"
#include "menus/setupstep.h"
#include "runtime/locale.h"
#include "tuning/groupflags.h"
#include "ui/images.h"

namespace {
enum : int { TXT_ABD_APPLY = 443 };
}  // namespace

AirbrakeDetailForm::AirbrakeDetailForm(Model* m, bool sym) : AeroTuneForm(m), hasSym(sym) {
  if (hasSym) setSymKey();
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(2, SOFTKEY_TEXT_DISABLED, &text(TXT_ABD_APPLY));
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  model->startEditing();
  const airbrake::Servos counts = airbrake::servos(model);
  na = counts.ailerons;
  nf = counts.flaps;
  ne = counts.elevators;
  applies = airbrake::applies(model);
  model->finishEditing(false);
}

bool AirbrakeDetailForm::global() const { return scope::airbrakeFlag(model).isSet(); }

void AirbrakeDetailForm::setApplyKey() {
  model->startEditing();
  const bool available = model->isAirbrakeAdjustAvailable();
  model->finishEditing(false);
  setButton(2, available ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &text(TXT_ABD_APPLY));
}

void AirbrakeDetailForm::apply() {
  model->startEditing();
  const bool changedNow = airbrake::apply(model, shownFlightMode);
  model->finishEditing(changedNow);
  setValues();
}

bool AirbrakeDetailForm::timerCallback() {
  AeroTuneForm::timerCallback();
  setApplyKey();
  return true;
}

bool AirbrakeDetailForm::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F3) {
    apply();
    return true;
  }
  return handleAeroKeys(code, hasSym);
}
