#include "tuning/flightscope.h"

#include "runtime/locale.h"
#include "tuning/scopepictures.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"

namespace {

enum : int { kScopeMsgApply = 360, kScopeMsgGlobal = 207 };

}  // namespace

namespace scope {

int16_t activeMode(Model* model) {
  if (!model) return -1;
  const bool own = model->startEditingIf();
  const int16_t active = int16_t(model->getFlightMode(model->currentFlightMode) ? model->currentFlightMode : -1);
  if (own) model->finishEditing(false);
  return active;
}

bool follow(Model* model, int16_t* shown) {
  const int16_t active = activeMode(model);
  if (active == *shown) return false;
  *shown = active;
  return true;
}

bool takeClick(uint8_t loading, int16_t shown, Buttonbox* button) {
  if (ignored(loading, shown) || !button || !button->selected) return false;
  button->selected = 0;
  return true;
}

const Image* picture(bool global) { return global ? &Images::Global : &Images::Single; }

bool appliesOrClose(bool applies) {
  if (!applies) Form::removeForm();
  return applies;
}

bool confirmGlobal() {
  FormManager* fm = FormManager::instance();
  fm->formResult = 0;
  fm->addForm(new FormYesNo(&locale.get(LocaleMessages(kScopeMsgApply)),
                            &locale.get(LocaleMessages(kScopeMsgGlobal)), nullptr, 0, false, 0),
              true);
  return fm->formResult != 0;
}

int toggle(Model* model, int16_t shown, uint8_t loading, Buttonbox* button, Flag flag, CopyFn copy,
           void* context, uint8_t options) {
  if (!model || !takeClick(loading, shown, button)) return 0;
  bool toGlobal;
  if (options & ASK_BY_FLAG) {
    model->startEditing();
    toGlobal = !flag.isSet();
    model->finishEditing(false);
  } else {
    toGlobal = button->picture != &Images::Global;
  }
  if (toGlobal && !confirmGlobal()) return 0;

  model->startEditing();
  flag.flip();
  const bool global = flag.isSet();
  button->picture = picture(global);
  if (global && copy) {
    if (options & COPY_ONCE) {
      copy(model, shown, -1, context);
    } else {
      for (int i = 0; model->getFlightMode(i); ++i)
        if (i != shown) copy(model, shown, i, context);
    }
  }
  model->finishEditing(true);
  return global ? 1 : 2;
}

}  // namespace scope
