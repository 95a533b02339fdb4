#include "menus/setupstep.h"

#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/images.h"

const String& text(int messageId) { return locale.get(LocaleMessages(messageId)); }

SetupStepForm::SetupStepForm(Model* m)
    : model(m ? m : config.getModel()),
      inSequence((model->originFlags & Model::OF_NEW_MODEL) != 0) {}

int64_t SetupStepForm::returnValue() {
  if (inSequence && backPressed) return STEP_BACK;
  return nextPressed ? STEP_NEXT : 0;
}

void SetupStepForm::setStepButtons() {
  if (inSequence) {
    setButton(0, SOFTKEY_IMAGE, &Images::Backward);
    setButton(4, SOFTKEY_IMAGE, &Images::Forward);
  } else {
    setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  }
}

bool SetupStepForm::handleStepKeys(ButtonCode code) {
  if (code == BUTTON_ESC || (code == BUTTON_F1 && inSequence)) {
    backPressed = true;
    Form::removeForm();
    return true;
  }
  if (code == BUTTON_F5) {
    if (inSequence) nextPressed = true;
    Form::removeForm();
    return true;
  }
  return false;
}

Frame* addGroupFrame(Frame* parent, bool spaced) {
  if (spaced) parent->addComponent(new Spacer(0, 5));
  // The group only frames its rows: the focus goes to them, never to the frame itself.
  Frame* f = new Frame(-1, 5, false, false);
  f->setBorder(BORDER_ROUNDED, COLOR_ROW, true, 6, true);
  parent->addComponent(f);
  return f;
}
