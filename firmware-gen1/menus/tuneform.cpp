/*
 * Helpers that the fine-tuning forms call from their own drawing and key handling. They keep no
 * state: the form, model, captions and shown flight mode belong to the caller and are changed in
 * place. Key handlers return true when they used the key, and mixKeys passes whatever it does not
 * use on to monitorKeys.
 */
#include "menus/tuneform.h"

#include "menus/finetune.h"
#include "menus/funccurve.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/curvebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/textcomponents.h"

namespace tuneform {

bool ask(int question, int heading) {
  // The form is given pointers to these locals. That works because addForm runs it modally and
  // returns only after it has closed.
  String q(text(question)), h(heading ? text(heading) : "");
  FormManager* manager = FormManager::instance(nullptr);
  manager->addForm(new FormYesNo(&q, heading ? &h : nullptr, nullptr, 0, false, 0), true);
  return manager->result == 1;
}

// 360 "Apply changes?", 207 "Global".
bool askGoingGlobal() { return ask(360, 207); }

// The sender must be a Buttonbox, as the cast is unchecked. Clearing selected makes one press
// count once; a press turned away during loading stays set.
bool takeClick(uint8_t loading, int16_t shown, FormComponent* sender) {
  auto* b = static_cast<Buttonbox*>(sender);
  if (loading || shown < 0 || !b || !b->selected) return false;
  b->selected = 0;
  return true;
}

// Storing the new mode makes the next call return false: with 0 shown and mode 2 active, the first
// call returns true and the second false.
bool follow(Model* model, int16_t* shown) {
  if (!model || int16_t(model->currentFlightMode) == *shown) return false;
  *shown = int16_t(model->currentFlightMode);
  return true;
}

void openOutputMonitor() {
  if (Form* monitor = createMenuForm(MC_RECEIVER_OUTPUT, nullptr)) FormManager::instance(nullptr)->addForm(monitor, true);
}

void symKey(Form* form, String* sym) { form->buttons[0] = {SymmetricDisp_Get() ? KEY_TEXT_MARKED : KEY_TEXT, sym}; }

bool monitorKeys(Form* form, ButtonCode code) {
  switch (code) {
    case BTN_F2:
      openOutputMonitor();
      return true;
    case BTN_F5:
    case BTN_ESC:
      form->removeForm();
      return true;
    default:
      return false;
  }
}

bool mixKeys(Form* form, ButtonCode code, String* sym) {
  if (code != BTN_F1) return monitorKeys(form, code);
  SymmetricDisp_Toggle();
  // The key is rebuilt after the toggle, so its frame shows the new state.
  symKey(form, sym);
  return true;
}

void curveEditorSetup(Form* form, String* ok) {
  form->buttons[0] = {KEY_PICTURE, &Images::ButtonLeft};
  form->buttons[1] = {KEY_PICTURE, &Images::ButtonRight};
  form->buttons[2] = {KEY_PICTURE, &Images::ButtonDown};
  form->buttons[3] = {KEY_PICTURE, &Images::ButtonUp};
  form->buttons[4] = {KEY_TEXT, ok};
  Frame* frame = new Frame(int16_t(form->width), int16_t(form->height), 5, true, true);
  frame->setLayout(LAYOUT_LABEL_COLUMN, 133);
  form->setComponent(frame);
}

void curveEditorKeys(Form* form, const Curvebox* curve) {
  const bool any = curve->hasSelection();
  // With 5 points, 1 to 3 are inner. Points 0 and 4 can move only up and down, so their left and
  // right keys go inactive.
  const bool inner = any && curve->selected > 0 && curve->selected < curve->count - 1;
  form->buttons[0].kind = form->buttons[1].kind = inner ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  form->buttons[2].kind = form->buttons[3].kind = any ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
}

void curveTypeTexts(String* out[12]) {
  // The caller owns these strings; filling the array again without freeing it first would lose
  // them.
  for (int i = 0; i < 12; ++i) out[i] = new String(text(funccurve::kCurveTypeTexts[i]));
}

void freeCurveTypeTexts(String* texts[12]) {
  for (int i = 0; i < 12; ++i) {
    delete texts[i];
    // Nulling the entries makes a second call harmless.
    texts[i] = nullptr;
  }
}

}  // namespace tuneform
