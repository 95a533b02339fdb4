#include "tuning/formgovernor.h"

#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "tuning/groupflags.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"

namespace {
enum : int { TXT_GOV_TITLE = 342 };
constexpr uint8_t kGovHelpPage = 32;

void governorCopy(Model* model, int from, int to, void* context) {
  gyrogov::copy(model, from, to, gyrogov::kGovernor, *static_cast<const int*>(context));
}
}  // namespace

Form* FormGovernor::instance(void*) { return new FormGovernor(); }

FormGovernor::FormGovernor() : AeroTuneForm(config.getModel()) {
  setTitle(&text(TXT_GOV_TITLE));
  helpPage = kGovHelpPage;
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  model->startEditing();
  governor.find(model, kCode);
  model->finishEditing(false);
  if (governor.exists)
    governor.build(this, -10, 110, -50, 50, 24, false, &selectedIndexChanged, &globalLocalChanged, this);
  timerCallback();
}

void FormGovernor::setValues() {
  scope::Loading guard(loading);
  PositionBlock& b = governor;
  if (!b.exists || b.position < 0) return;
  model->startEditing();
  b.showPosition();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    b.tuneBox->item = fm->governorSwitches[b.position];
    if (FunctionSpec* spec = fm->getSpec(b.index)) {
      b.valueBox->setValue(speedShown(spec->curveY[b.position]), true);
      b.rangeBox->setValue(rangeShown(spec->weights[b.position]), true);
      b.scopeButton->picture = scope::picture(scope::governorFlag(model).isSet());
    }
  }
  model->finishEditing(false);
}

bool FormGovernor::timerCallback() {
  if (governor.exists) {
    model->startEditing();
    const bool moved = governor.look(model);
    model->finishEditing(false);
    if (moved) {
      shownFlightMode = scope::activeMode(model);
      setValues();
      return true;
    }
  }
  if (scope::follow(model, &shownFlightMode)) setValues();
  return true;
}

void FormGovernor::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormGovernor*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  PositionBlock& b = self->governor;
  Model* m = self->model;
  m->startEditing();
  if (b.exists && b.position >= 0 && b.position <= 2) {
    gyrogov::Setting s;
    s.value = b.valueBox->value;
    s.tuning = b.rangeBox->value;
    s.tuningSwitch = b.tuneBox->item;
    gyrogov::write(m, self->shownFlightMode, gyrogov::kGovernor, b.index, b.position, s);
  }
  m->finishEditing(true);
}

void FormGovernor::globalLocalChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormGovernor*>(context);
  if (!self || !self->governor.exists) return;
  scope::toggle(self->model, self->shownFlightMode, self->loading, self->governor.scopeButton,
                scope::governorFlag(self->model), &governorCopy, &self->governor.index);
}

bool FormGovernor::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    removeForm();
    return true;
  }
  return false;
}

void FormGovernor::printForm(DisplayAdapter* s) {
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  Form::printForm(s);
  if (governor.exists) {
    // The value stands in the edit row: on its focus bar in the bar's text colour.
    Form::setColor(s, governor.valueBox->parent && governor.valueBox->parent->hasFocus() ? COLOR_FOCUS_TEXT : COLOR_TEXT);
    int value = 0;
    model->startEditing();
    if (const ModelFunction* f = model->getFunction(governor.index)) value = speedShown(f->curvePercent);
    model->finishEditing(false);
    String t("(");
    t.int2string(value, 0, 4, '.', false);
    t.append(")");
    s->string(s->offsetX() + 107, s->offsetY() + 48, t.data, Font::getFont(3));
  }
  Form::setColor(s, COLOR_TEXT);
  s->line(s->offsetX() + 160, s->offsetY(), s->offsetX() + 160, s->offsetY() + s->height(), 1);
}
