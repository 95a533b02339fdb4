#include "tuning/formdifferential.h"

#include "menus/menutable.h"
#include "menus/wingmix.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "tuning/groupflags.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {
enum : int { TXT_DIFF_TITLE = 367, TXT_DIFF_ADJUST = 447, TXT_DIFF_UP = 368, TXT_DIFF_DOWN = 369,
             TXT_DIFF_APPLY = 443 };
constexpr int kDiffMax = wingmix::kDiffMax;

Intbox32* diffBox(int lo, int hi, int initial, int places) {
  auto* b = new Intbox32(lo, hi, initial, 1, uint8_t(places), &locale.get(LocaleMessages(TXT_PERCENT)),
                         Font_Enum(0));
  b->setOption(Intbox32::HIDE_ICON, true);
  return b;
}

void diffCopy(Model* model, int from, int to, void*) { wingmix::copyDiff(model, from, to); }
}  // namespace

Form* FormDifferential::instance(void*) { return new FormDifferential(); }

FormDifferential::FormDifferential() : AeroTuneForm(config.getModel()) {
  setSymKey();
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(2, SOFTKEY_TEXT_DISABLED, &text(TXT_DIFF_APPLY));
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  setTitle(&text(TXT_DIFF_TITLE));
  model->startEditing();
  n = model->getServoCount(1);
  const bool aero = model->modelType == MODEL_AERO;
  model->finishEditing(false);
  if (n > 4) n = 4;

  Row* head = new Row();
  head->disableFocus(true);
  head->addComponent(new Label(text(TXT_CONTROL).data, false, 10, Font_Enum(0)));
  Label* adj = new Label(text(TXT_DIFF_ADJUST).data, false, 10, Font_Enum(0));
  adj->alignment = Label::ALIGN_CENTRED;
  // Over the adjust box, which the two spacers below keep between the control and the scope.
  head->addComponent(fillsRow(adj));
  head->addComponent(new Label(text(TXT_MODE).data, false, 10, Font_Enum(0)));
  addComponent(head);

  Row* r = new Row();
  controlBox = new Inputbox(nullptr, Font_Enum(0));
  r->addComponent(controlBox);
  r->addComponent(new Spacer(0, 0));
  adjustBox = diffBox(-100, 100, 0, 4);
  r->addComponent(adjustBox);
  r->addComponent(new Spacer(0, 0));
  scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
  r->addComponent(scopeButton, 50);
  addComponent(r);
  addComponent(new Spacer(0, 2));
  addComponent(divider(0xFF000000u, false));

  const int16_t w = columnWidth(n);
  Row* cols = new Row();
  cols->disableFocus(true);
  // The row's name takes the width the value columns leave, as in the heading.
  cols->addComponent(fillsRow(new Spacer(0, 0)));
  for (int k = 0; k < n; ++k) {
    columnTexts[k].assign("S");
    columnTexts[k].int2string(k + 1, 0, 0, '.', false);
    cols->addComponent(new Label(columnTexts[k].data, true, 10, Font_Enum(0)), w);
  }
  addComponent(cols);
  Intbox32** rowsBoxes[2] = {upBoxes, downBoxes};
  for (int side = 0; side < 2; ++side) {
    Row* row = new Row();
    row->addComponent(fillsRow(new Label(text(side == 0 ? TXT_DIFF_UP : TXT_DIFF_DOWN).data, false, 10, Font_Enum(1))));
    for (int k = 0; k < n; ++k) {
      rowsBoxes[side][k] = diffBox(0, kDiffMax, 100, 3);
      rowsBoxes[side][k]->setChangeCallback(&selectedIndexChanged, this);
      row->addComponent(rowsBoxes[side][k], w);
    }
    addComponent(row);
    if (side == 0) addComponent(new Spacer(0, Font::getFontHeight(Font::getFont(3))));
  }
  controlBox->setChangeCallback(&selectedControlChanged, this);
  adjustBox->setChangeCallback(&selectedControlChanged, this);
  scopeButton->setChangeCallback(&globalLocalChanged, this);

  if (!scope::appliesOrClose(aero)) return;
  setValues();
}

void FormDifferential::setApplyKey(bool active) {
  setButton(2, active ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &text(TXT_DIFF_APPLY));
}

void FormDifferential::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    for (int k = 0; k < n; ++k) {
      upBoxes[k]->setValue(fm->aDiffPos[k], true);
      downBoxes[k]->setValue(fm->aDiffNeg[k], true);
    }
    scopeButton->picture = scope::picture(scope::aileronDiffFlag(model).isSet());
    adjustBox->setValue(fm->aDiffVal, true);
    controlBox->item = fm->aDiffSwitch;
    setApplyKey(fm->aDiffSwitch.isAssigned() && fm->aDiffVal != 0);
  }
  model->finishEditing(false);
}

void FormDifferential::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDifferential*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  scope::Loading guard(self->loading);
  m->startEditing();
  FlightMode* shown = m->getFlightMode(self->shownFlightMode);
  int up[4] = {}, down[4] = {}, side = -1, column = -1;
  for (int k = 0; k < self->n; ++k) {
    up[k] = self->upBoxes[k]->value;
    down[k] = self->downBoxes[k]->value;
    if (sender == self->upBoxes[k]) side = 0, column = k;
    if (sender == self->downBoxes[k]) side = 1, column = k;
  }
  wingmix::editDiff(m, self->shownFlightMode, self->n, up, down, side, column, SymmetricDisp_Get() != 0);
  for (int k = 0; shown && k < self->n; ++k) {
    if (sender == self->upBoxes[k] || sender == self->downBoxes[k]) continue;
    self->upBoxes[k]->setValue(shown->aDiffPos[k], true);
    self->downBoxes[k]->setValue(shown->aDiffNeg[k], true);
  }
  m->finishEditing(true);
}

void FormDifferential::selectedControlChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormDifferential*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  scope::Loading guard(self->loading);
  m->startEditing();
  const bool any = m->getFlightMode(self->shownFlightMode) != nullptr;
  wingmix::writeDiffAdjust(m, self->shownFlightMode, self->controlBox->item, int8_t(self->adjustBox->value));
  self->setApplyKey(any && self->controlBox->item.isAssigned() && self->adjustBox->value != 0);
  m->finishEditing(true);
}

void FormDifferential::globalLocalChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormDifferential*>(context);
  if (!self) return;
  scope::toggle(self->model, self->shownFlightMode, self->loading, self->scopeButton,
                scope::aileronDiffFlag(self->model), &diffCopy, nullptr);
}

void FormDifferential::apply() {
  if (!controlBox->item.isAssigned() || adjustBox->value == 0 || shownFlightMode < 0) return;
  scope::Loading guard(loading);
  model->startEditing();
  int up[4] = {}, down[4] = {};
  for (int j = 0; j < n; ++j) {
    up[j] = upBoxes[j]->value;
    down[j] = downBoxes[j]->value;
  }
  wingmix::applyDiff(model, shownFlightMode, n, up, down, wingmix::diffAdjust(controlBox->item, adjustBox->value));
  if (FlightMode* shown = model->getFlightMode(shownFlightMode))
    for (int j = 0; j < n; ++j) {
      upBoxes[j]->setValue(shown->aDiffPos[j], true);
      downBoxes[j]->setValue(shown->aDiffNeg[j], true);
    }
  adjustBox->setValue(0, true);
  setApplyKey(false);
  model->finishEditing(true);
}

bool FormDifferential::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F3) {
    apply();
    return true;
  }
  return handleAeroKeys(code, true);
}

int FormDifferential::previewUp(int box, int adjust, int brake) { return wingmix::effectiveUp(box, adjust, brake); }

int FormDifferential::previewDown(int box, int adjust, int brake) { return wingmix::effectiveDown(box, adjust, brake); }

void FormDifferential::printForm(DisplayAdapter* s) {
  Form::printForm(s);
  if (n < 1) return;
  const int adjust = wingmix::diffAdjust(controlBox->item, adjustBox->value);
  int brake[4] = {};
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode))
    for (int k = 0; k < n; ++k) brake[k] = wingmix::brakeShare(model, *fm, k);
  model->finishEditing(false);
  Current_Color = 0xFF777777u;
  const Font_Enum f3 = Font::getFont(3);
  const int w = 10 * s->width() / (10 * n + 15);
  const int pct = Font::getFontWidth(Font::getFont(0), text(TXT_PERCENT).data, 0x7FFFFFFF);
  const int topUp = getComponentsTop(indexOfChild(upBoxes[0]->parent) + 1) - scrollPosition;
  const int topDown = getComponentsTop(indexOfChild(downBoxes[0]->parent) + 1) - scrollPosition;
  for (int k = 0; k < n; ++k) {
    const int right = s->width() - pct - (n - 1 - k) * w;
    for (int side = 0; side < 2; ++side) {
      String t("(");
      const int v = side == 0 ? previewUp(upBoxes[k]->value, adjust, brake[k])
                              : previewDown(downBoxes[k]->value, adjust, brake[k]);
      t.int2string(v, 0, 3, '.', false);
      t.append(")");
      const int tw = Font::getFontWidth(f3, t.data, 0x7FFFFFFF);
      s->string(s->offsetX() + right - tw, s->offsetY() + (side == 0 ? topUp : topDown), t.data, f3);
    }
  }
}
