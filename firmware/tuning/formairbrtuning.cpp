#include "tuning/formairbrtuning.h"

#include "menus/airbrakeset.h"
#include "menus/setupstep.h"
#include "runtime/locale.h"
#include "tuning/flightscope.h"
#include "ui/buttonbox.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {
enum : int { TXT_ABT_TITLE = 441, TXT_ABT_TUNING = 469, TXT_ABT_DIFF = 466, TXT_ABT_FLAPS = 112 };

Intbox32* abtBox() {
  return new Intbox32(-100, 100, 0, 1, 4, &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
}
}  // namespace

FormAirbrTuning::FormAirbrTuning(Model* m) : AirbrakeDetailForm(m, false) {
  setButton(0, SOFTKEY_EMPTY, static_cast<const Image*>(nullptr));
  setTitle(&text(TXT_ABT_TITLE));
  buildMenu();
  if (!scope::appliesOrClose(applies)) return;
  setValues();
}

void FormAirbrTuning::buildMenu() {
  Row* scopeRow = new Row();
  scopeRow->disableFocus(true);
  Buttonbox* picture = new Buttonbox(nullptr, scope::picture(global()), Font_Enum(0));
  picture->disableFocus(true);
  scopeRow->addComponent(picture);
  addComponent(scopeRow);
  addComponent(new Label(text(TXT_ABT_TUNING).data, false, 10, Font_Enum(1)));
  Row* control = new Row();
  control->addComponent(new Label(text(TXT_CONTROL).data, false, 10, Font_Enum(0)));
  controlBox = new Inputbox(nullptr, Font_Enum(0));
  control->addComponent(controlBox);
  addComponent(control);
  for (int i = 0; i < 4; ++i) {
    adjustBoxes[i] = abtBox();
    adjustBoxes[i]->setChangeCallback(&confIndexChanged, this);
  }
  controlBox->setChangeCallback(&confIndexChanged, this);
  Row* diff = new Row();
  diff->addComponent(new Label(text(TXT_ABT_DIFF).data, false, 10, Font_Enum(0)));
  adjustBoxes[3]->margin = 10;
  diff->addComponent(adjustBoxes[3]);
  addComponent(diff);
  addComponent(new Spacer(0, 5));
  addComponent(divider(COLOR_TEXT, true));
  model->startEditing();
  functionName(model, 1, TXT_AILERONS, names[0]);
  functionName(model, 6, TXT_ABT_FLAPS, names[1]);
  functionName(model, 2, TXT_ELEVATOR, names[2]);
  model->finishEditing(false);
  Row* heads = new Row();
  heads->disableFocus(true);
  heads->addComponent(new Label(names[0].data, true, 5, Font_Enum(0)));
  Label* flaps = new Label(names[1].data, false, 0, Font_Enum(0));
  flaps->alignment = Label::ALIGN_CENTRED;
  heads->addComponent(flaps);
  heads->addComponent(new Label(names[2].data, true, 5, Font_Enum(0)));
  addComponent(heads);
  Row* values = new Row();
  values->addComponent(adjustBoxes[0], 110);
  values->addComponent(new Spacer(0, 0));
  values->addComponent(adjustBoxes[1], 110);
  values->addComponent(new Spacer(0, 0));
  values->addComponent(adjustBoxes[2], 110);
  addComponent(values);
}

void FormAirbrTuning::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    controlBox->item = fm->brakeAdjustSwitch;
    for (int i = 0; i < 4; ++i) adjustBoxes[i]->setValue(fm->brakeAdjust[i], true);
  }
  model->finishEditing(false);
  setApplyKey();
}

void FormAirbrTuning::confIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAirbrTuning*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  m->startEditing();
  int8_t amounts[4];
  for (int i = 0; i < 4; ++i) amounts[i] = int8_t(self->adjustBoxes[i]->value);
  airbrake::writeTuning(m, self->shownFlightMode, self->controlBox->item, amounts);
  m->finishEditing(true);
  self->setApplyKey();
}
