#include "tuning/formairbrake.h"

#include <initializer_list>

#include "menus/airbrakeset.h"
#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "tuning/formairbraileron.h"
#include "tuning/formairbrelevator.h"
#include "tuning/formairbrtuning.h"
#include "tuning/groupflags.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"

namespace {
enum : int { TXT_AB_TITLE = 441, TXT_AB_OFFSET = 465, TXT_AB_DELAY = 165, TXT_AB_AILERONS = 470,
             TXT_AB_ELEVATOR = 467, TXT_AB_TUNING = 469 };

Intbox32* airbrakeBox(int hi, int places, int message, int decimals) {
  auto* b = new Intbox32(0, hi, 0, 1, uint8_t(places), &locale.get(LocaleMessages(message)), Font_Enum(0));
  b->setOption(Intbox32::HIDE_ICON, true);
  if (decimals) b->setDecimals(decimals);
  return b;
}
}  // namespace

void copyAirbrakeGroup(Model* model, int from, int to, void*) { airbrake::copyGroup(model, from, to); }

Form* FormAirbrake::instance(void*) { return new FormAirbrake(); }

FormAirbrake::FormAirbrake() : AeroTuneForm(config.getModel()) {
  setSymKey();
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  setTitle(&text(TXT_AB_TITLE));
  buildMenu();
  model->startEditing();
  const bool applies = airbrake::applies(model);
  model->finishEditing(false);
  if (!scope::appliesOrClose(applies)) return;
  setValues();
}

void FormAirbrake::buildMenu() {
  Row* head = new Row();
  head->disableFocus(true);
  head->addComponent(new Label(text(TXT_CONTROL).data, false, 10, Font_Enum(0)));
  head->addComponent(new Label(text(TXT_AB_OFFSET).data, true, 10, Font_Enum(0)), 96);
  Label* delay = new Label(text(TXT_AB_DELAY).data, false, 10, Font_Enum(0));
  delay->alignment = Label::ALIGN_CENTRED;
  head->addComponent(delay, 154);
  head->addComponent(new Label(text(TXT_MODE).data, true, 10, Font_Enum(0)), 82);
  addComponent(head);

  Row* r = new Row();
  controlBox = new Inputbox(nullptr, Font_Enum(0));
  r->addComponent(controlBox);
  r->addComponent(new Spacer(10, 0), 10);
  offsetBox = airbrakeBox(100, 4, TXT_PERCENT, 0);
  r->addComponent(offsetBox, 86);
  r->addComponent(new Spacer(10, 0), 10);
  delayInBox = airbrakeBox(250, 4, TXT_SECONDS, 1);
  r->addComponent(delayInBox, 72);
  delayOutBox = airbrakeBox(250, 4, TXT_SECONDS, 1);
  r->addComponent(delayOutBox, 72);
  r->addComponent(new Spacer(10, 0), 10);
  scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
  r->addComponent(scopeButton, 72);
  addComponent(r);
  addComponent(new Spacer(0, 2));
  addComponent(divider(COLOR_TEXT, true));
  addComponent(new Spacer(0, 10));
  const int messages[3] = {TXT_AB_AILERONS, TXT_AB_ELEVATOR, TXT_AB_TUNING};
  for (int i = 0; i < 3; ++i) {
    links[i] = new LinkSmall(text(messages[i]), false, 10, Font_Enum(1));
    links[i]->setChangeCallback(&linkClicked, this);
    addComponent(links[i]);
  }
  for (FormComponent* c : {static_cast<FormComponent*>(controlBox), static_cast<FormComponent*>(offsetBox),
                           static_cast<FormComponent*>(delayInBox), static_cast<FormComponent*>(delayOutBox)})
    c->setChangeCallback(&confIndexChanged, this);
  scopeButton->setChangeCallback(&globalLocalChanged, this);
}

void FormAirbrake::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    delayOutBox->setValue(fm->brakeDelayPos, true);
    delayInBox->setValue(fm->brakeDelayNeg, true);
    offsetBox->setValue(fm->brakeOffset, true);
    controlBox->item = fm->brakeSwitch;
    scopeButton->picture = scope::picture(scope::airbrakeFlag(model).isSet());
  }
  model->finishEditing(false);
}

void FormAirbrake::confIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAirbrake*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  m->startEditing();
  airbrake::writeControl(m, self->shownFlightMode, self->controlBox->item, self->offsetBox->value,
                         self->delayInBox->value, self->delayOutBox->value);
  m->finishEditing(true);
}

void FormAirbrake::globalLocalChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAirbrake*>(context);
  if (!self) return;
  scope::toggle(self->model, self->shownFlightMode, self->loading, self->scopeButton,
                scope::airbrakeFlag(self->model), &copyAirbrakeGroup, nullptr);
}

void FormAirbrake::linkClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAirbrake*>(context);
  if (!self || !sender) return;
  Form* detail = nullptr;
  if (sender == self->links[0]) detail = new FormAirbrAileron(self->model);
  else if (sender == self->links[1]) detail = new FormAirbrElevator(self->model);
  else if (sender == self->links[2]) detail = new FormAirbrTuning(self->model);
  if (detail) FormManager::instance()->addForm(detail, true);
  self->setSymKey();
}

bool FormAirbrake::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  return handleAeroKeys(code, true);
}
