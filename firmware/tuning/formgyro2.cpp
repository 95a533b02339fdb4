#include "tuning/formgyro2.h"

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
enum : int { TXT_GYRO_TITLE = 339 };
constexpr uint8_t kGyroHelpPage = 32;

struct GyroCopy {
  int gyro;
  int index;
};

void gyroCopy(Model* model, int from, int to, void* context) {
  const auto* c = static_cast<const GyroCopy*>(context);
  gyrogov::copy(model, from, to, c->gyro, c->index);
}
}  // namespace

const int16_t FormGyro2::kCodes[3] = {12, 33, 34};

Form* FormGyro2::instance(void*) { return new FormGyro2(); }

FormGyro2::FormGyro2() : AeroTuneForm(config.getModel()) {
  setTitle(&text(TXT_GYRO_TITLE));
  helpPage = kGyroHelpPage;
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  model->startEditing();
  for (int g = 0; g < 3; ++g) gyros[g].find(model, kCodes[g]);
  model->finishEditing(false);
  bool first = true;
  for (PositionBlock& b : gyros) {
    if (!b.exists) continue;
    if (!first) addComponent(divider(0xFF000000u, false));
    first = false;
    b.build(this, -100, 100, -100, 100, 5, true, &selectedIndexChanged, &globalLocalChanged, this);
  }
  timerCallback();
}

void FormGyro2::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  FlightMode* fm = model->getFlightMode(shownFlightMode);
  for (int g = 0; g < 3; ++g) {
    PositionBlock& b = gyros[g];
    if (!b.exists || b.position < 0) continue;
    b.showPosition();
    if (!fm) continue;
    b.tuneBox->item = fm->gyroSwitches[g][b.position];
    if (FunctionSpec* spec = fm->getSpec(b.index)) {
      b.valueBox->setValue(spec->curveY[b.position], true);
      b.rangeBox->setValue(spec->weights[b.position], true);
      b.scopeButton->picture = scope::picture(scope::gyroFlag(model, g).isSet());
    }
  }
  model->finishEditing(false);
}

bool FormGyro2::timerCallback() {
  bool changedNow = false;
  model->startEditing();
  for (PositionBlock& b : gyros) changedNow = b.look(model) || changedNow;
  model->finishEditing(false);
  if (scope::follow(model, &shownFlightMode)) changedNow = true;
  if (changedNow) setValues();
  return true;
}

void FormGyro2::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormGyro2*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  m->startEditing();
  for (int g = 0; g < 3; ++g) {
    PositionBlock& b = self->gyros[g];
    if (!b.exists || b.position < 0 || b.position > 2) continue;
    gyrogov::Setting s;
    s.value = b.valueBox->value;
    s.tuning = b.rangeBox->value;
    s.tuningSwitch = b.tuneBox->item;
    gyrogov::write(m, self->shownFlightMode, g, b.index, b.position, s);
  }
  m->finishEditing(true);
}

void FormGyro2::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormGyro2*>(context);
  if (!self) return;
  for (int g = 0; g < 3; ++g) {
    PositionBlock& b = self->gyros[g];
    if (!b.exists || sender != b.scopeButton) continue;
    GyroCopy copy{g, b.index};
    scope::toggle(self->model, self->shownFlightMode, self->loading, b.scopeButton,
                  scope::gyroFlag(self->model, g), &gyroCopy, &copy);
  }
}

bool FormGyro2::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    removeForm();
    return true;
  }
  return false;
}

void FormGyro2::printForm(DisplayAdapter* s) {
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  Form::printForm(s);
  int values[3] = {};
  model->startEditing();
  for (int g = 0; g < 3; ++g)
    if (const ModelFunction* f = gyros[g].exists ? model->getFunction(gyros[g].index) : nullptr)
      values[g] = f->curvePercent;
  model->finishEditing(false);
  int k = 0;
  for (int g = 0; g < 3; ++g) {
    if (!gyros[g].exists) continue;
    // Each value stands in its gyro's edit row: on its focus bar in the bar's text colour.
    FormComponent* row = gyros[g].valueBox ? gyros[g].valueBox->parent : nullptr;
    Form::setColor(s, row && row->hasFocus() ? COLOR_FOCUS_TEXT : COLOR_TEXT);
    String t("(");
    t.int2string(values[g], 0, 4, '.', false);
    t.append(")");
    s->string(s->offsetX() + 107, s->offsetY() + 48 + 67 * k, t.data, Font::getFont(3));
    ++k;
  }
  Form::setColor(s, COLOR_TEXT);
  s->line(s->offsetX() + 160, s->offsetY(), s->offsetX() + 160, s->offsetY() + s->height(), 1);
}
