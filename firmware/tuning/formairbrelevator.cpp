#include "tuning/formairbrelevator.h"

#include "menus/airbrakeset.h"
#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "runtime/locale.h"
#include "tuning/flightscope.h"
#include "ui/buttonbox.h"
#include "ui/curvebox.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {
enum : int { TXT_ABE_TITLE = 467, TXT_ABE_CURVE_TYPE = 153, TXT_ABE_SMOOTH = 691, TXT_ABE_SYM = 23,
             TXT_ABE_APPLY = 443 };
const int kAbeTypeMessages[6] = {154, 301, 161, 162, 163, 164};
constexpr int kAbeTypes = airbrake::kCurveTypes;

}  // namespace

int FormAirbrElevator::selectorIndex(CurveType type) { return airbrake::curvePosition(type); }

FormAirbrElevator::FormAirbrElevator(Model* m) : AirbrakeDetailForm(m, true) {
  setTitle(&text(TXT_ABE_TITLE));
  setLayout(FRAME_LAYOUT_SIDE, 197, -1, -1, -1);
  buildMenu();
  if (!scope::appliesOrClose(applies)) return;
  setValues();
  timerCallback();
}

void FormAirbrElevator::buildMenu() {
  static String* typeNames[kAbeTypes];
  for (int i = 0; i < kAbeTypes; ++i) typeNames[i] = &locale.get(LocaleMessages(kAbeTypeMessages[i]));
  for (int k = 0; k < ne; ++k) {
    Row* r = new Row();
    names[k].assign("S");
    names[k].int2string(k + 1, 0, 0, '.', false);
    r->addComponent(new Label(names[k].data, false, 10, Font_Enum(1)));
    boxes[k] = new Intbox32(-200, 200, 0, 1, 4, &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
    boxes[k]->setOption(Intbox32::HIDE_ICON, true);
    boxes[k]->setChangeCallback(&selectedIndexChanged, this);
    r->addComponent(boxes[k]);
    previews[k] = new Label("(    )", true, 0, Font_Enum(3));
    r->addComponent(previews[k]);
    addComponent(r);
  }
  addComponent(new Spacer(0, 8));
  addComponent(new Label(text(TXT_ABE_CURVE_TYPE).data, false, 10, Font_Enum(1)));
  Row* typeRow = new Row();
  typeBox = new Selectbox(typeNames, kAbeTypes, Font_Enum(0), false);
  typeBox->setChangeCallback(&typeChangedCallback, this);
  typeRow->addComponent(typeBox);
  addComponent(typeRow);
  Row* smoothRow = new Row();
  smoothRow->addComponent(new Label(text(TXT_ABE_SMOOTH).data, false, 10, Font_Enum(0)));
  smoothButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
  smoothButton->setChangeCallback(&smoothButtonClicked, this);
  smoothRow->addComponent(smoothButton, 40);
  addComponent(smoothRow);
  addComponent(new Spacer(0, 18));
  Row* scopeRow = new Row();
  scopeRow->disableFocus(true);
  scopePicture = new Buttonbox(nullptr, scope::picture(global()), Font_Enum(0));
  scopePicture->disableFocus(true);
  scopeRow->addComponent(scopePicture);
  addComponent(scopeRow);
  curve = new Curvebox(Font_Enum(0));
  curve->setXLimits(0, 100);
  curve->setChangeCallback(&frameIndexChanged, this);
  addComponent(curve);
}

void FormAirbrElevator::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    for (int k = 0; k < ne; ++k) boxes[k]->setValue(fm->brakeMix[8 + k], true);
    const bool line = fm->brakeElevCurveType == kLineType;
    curve->setValues(fm->brakeElevCurveType, fm->brakeElevCurveX, fm->brakeElevCurveY);
    curve->setSmooth(fm->brakeSmoothing != 0);
    typeBox->setIndex(selectorIndex(fm->brakeElevCurveType));
    curve->disableFocus(line);
    typeBox->disableFocus(line);
    smoothButton->disableFocus(line);
    smoothButton->picture = fm->brakeSmoothing ? &Images::ConfirmSmall : &Images::RejectSmall;
  }
  model->finishEditing(false);
  checkButtons();
}

bool FormAirbrElevator::timerCallback() {
  AeroTuneForm::timerCallback();
  model->startEditing();
  const int t = airbrake::tuningValue(model);
  const FlightMode* active = model->getFlightMode(model->currentFlightMode);
  const int percentage = active ? active->brakeAdjust[2] : 0;
  int16_t input, output;
  airbrake::elevatorMarker(model, &input, &output);
  curve->setPoint(input, output);
  model->finishEditing(false);
  for (int k = 0; k < ne; ++k) {
    previewTexts[k].assign("(");
    int v = 0;
    if (airbrake::preview(boxes[k]->value, t, percentage, airbrake::kTravel, &v)) previewTexts[k].int2string(v, 0, 4, '.', false);
    else previewTexts[k].append("    ");
    previewTexts[k].append(")");
    previews[k]->text.assign(previewTexts[k]);
  }
  checkButtons();
  return true;
}

void FormAirbrElevator::checkButtons() {
  if (curve->selected < 0) {
    setSymKey();
    setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
    setApplyKey();
    setButton(3, SOFTKEY_EMPTY, static_cast<const Image*>(nullptr));
    return;
  }
  const bool inner = curve->selected > 0 && curve->selected < curve->count - 1;
  setButton(0, inner ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonLeft);
  setButton(1, inner ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonRight);
  setButton(2, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(3, SOFTKEY_IMAGE, &Images::ButtonUp);
}

bool FormAirbrElevator::buttonClicked(ButtonCode code, int count) {
  const bool taken = Form::buttonClicked(code, count);
  checkButtons();
  if (taken) return true;
  return AirbrakeDetailForm::buttonClicked(code, count);
}

void FormAirbrElevator::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAirbrElevator*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  scope::Loading guard(self->loading);
  m->startEditing();
  FlightMode* shown = m->getFlightMode(self->shownFlightMode);
  int values[4] = {};
  int column = -1;
  for (int k = 0; k < self->ne; ++k) {
    values[k] = self->boxes[k]->value;
    if (sender == self->boxes[k]) column = k;
  }
  airbrake::editElevator(m, self->shownFlightMode, self->ne, values, column, SymmetricDisp_Get() != 0);
  for (int k = 0; shown && k < self->ne; ++k)
    if (sender != self->boxes[k]) self->boxes[k]->setValue(shown->brakeMix[8 + k], true);
  m->finishEditing(true);
}

void FormAirbrElevator::typeChangedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormAirbrElevator*>(context);
  if (!self || self->typeBox->selected < 0) return;
  self->curve->setType(indexToCurve(self->typeBox->selected), true);
}

void FormAirbrElevator::frameIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAirbrElevator*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  m->startEditing();
  CurveType type;
  int8_t xs[9], ys[9];
  self->curve->getValues(&type, xs, ys);
  const bool write = airbrake::writeCurve(m, self->shownFlightMode, type, xs, ys);
  m->finishEditing(write);
}

void FormAirbrElevator::smoothButtonClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormAirbrElevator*>(context);
  if (!self || !self->smoothButton->selected) return;
  self->smoothButton->selected = 0;
  if (scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  m->startEditing();
  if (!m->getFlightMode(self->shownFlightMode)) {
    m->finishEditing(false);
    return;
  }
  const bool on = airbrake::toggleSmoothing(m, self->shownFlightMode);
  self->smoothButton->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
  self->curve->setSmooth(on);
  m->finishEditing(true);
}
