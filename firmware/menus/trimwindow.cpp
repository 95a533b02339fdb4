#include "menus/trimwindow.h"

#include "model/model.h"

namespace {

constexpr int kTickMs = 100;
constexpr int kIdleCloseMs = 4999;

}  // namespace

bool trimAutoActive(Model* model) {
  const bool flag = (model->optionWord & Model::OW_AUTOTRIM) != 0;
  return flag && (!model->autotrimSwitch.isAssigned() || model->autotrimSwitch.getValue() > 0);
}

void trimWindowOpen(Model* model, TrimWindowState* state) {
  model->startEditing();
  SwitchItem& sw = model->autotrimSwitch;
  const bool flag = (model->optionWord & Model::OW_AUTOTRIM) != 0;
  state->shownOn = (!sw.isAssigned() || !flag) ? flag : sw.getValue() > 0;
  if (sw.isAssigned()) model->optionWord |= Model::OW_AUTOTRIM;
  model->finishEditing(false);
}

void trimWindowLeave(Model* model) {
  model->startEditing();
  model->optionWord &= uint16_t(~Model::OW_AUTOTRIM);
  model->finishEditing(true);
}

void trimWindowToggle(Model* model, const TrimWindowState& state) {
  model->startEditing();
  if (state.shownOn) model->optionWord &= uint16_t(~Model::OW_AUTOTRIM);
  else model->optionWord |= Model::OW_AUTOTRIM;
  model->finishEditing(false);
}

TrimWindowLook trimWindowTick(Model* model, TrimWindowState* state) {
  model->startEditing();
  const bool active = trimAutoActive(model);
  const bool hasSwitch = model->autotrimSwitch.isAssigned();
  const bool recent = (model->trimRunState >> 4) != 0;
  TrimWindowLook look = hasSwitch ? TRIM_AUTO_SWITCHED : TRIM_AUTO_OFF;
  state->shownOn = active;
  if (active) {
    state->idleMs = 0;
    look = TRIM_AUTO_ON;
  } else if (recent) {
    state->idleMs = kTickMs;
  } else {
    state->idleMs = int16_t(state->idleMs + kTickMs);
    if (state->idleMs > kIdleCloseMs) {
      model->optionWord &= uint16_t(~Model::OW_AUTOTRIM);
      look = TRIM_CLOSE;
    }
  }
  model->finishEditing(false);
  return look;
}

int trimWindowValue(Model* model, int slot, int16_t* function) {
  int16_t code = 0;
  int v = model->getTrim(slot, false, &code);
  if (function) *function = code;
  if (ModelFunction* f = model->getFunction(model->getFunctionIndexByTrimIndex(slot)))
    if (f->control.isAssigned() && f->control.isReversed()) v = -v;
  return v;
}
