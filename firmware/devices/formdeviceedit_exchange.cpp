// The device configuration form's links and commands and its 20 ms step: the exchange with the
// device runs in the shared session; the form shows its failures and the fail-safe "Apply".
#include "devices/devices.h"
#include "devices/formdeviceedit.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"

namespace {

enum : int { kDevExMsgApplyChanges = 360 };

}  // namespace

uint16_t FormDeviceEdit::focusedItem() {
  for (FormComponent* c = getFocusedComponent(); c && c != this; c = c->parent) {
    const int at = componentIndex(c);
    if (at >= 0) return uint16_t(at);
  }
  return 0;
}

void FormDeviceEdit::LinkClicked(void* context, FormComponent* sender) {
  FormDeviceEdit* self = static_cast<FormDeviceEdit*>(context);
  GuiParam* item = nullptr;
  const Command* command = self ? self->linkPressed(sender, &item) : nullptr;
  if (!command) return;
  if (command->flags & Command::CONFIRM) {
    FormManager* fm = FormManager::instance();
    fm->addForm(new FormYesNo(&text(kDevExMsgApplyChanges), &command->label, nullptr, 0, false, 0), true);
    if (fm->formResult == 0) return;
  }
  self->queueCommand(*command, *item);
  Form::setStatusMessage(&command->label, 2);
}

bool FormDeviceEdit::timerCallback() {
  // A form whose device was not there when it opened is closing: it exchanges nothing.
  if (!model || !deviceStruct || pageStack.count == 0) return false;
  int seconds = 0;
  const int failed = step(&seconds);
  if (failed) {
    Form::setStatusMessage(&text(failed), seconds);
    Form::removeForm();
    return true;
  }
  checkButtons();
  return true;
}
