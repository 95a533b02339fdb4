/*
 * Runs ReceiverCheck on the active model with one state that lasts from tick to tick and a
 * constant table of dialogs. The dialog functions look up the form manager at each call, open a
 * modal form on it and turn its result into an answer. Without a manager, a question counts as
 * answered no.
 */
#include "system-screens/receiverchecks.h"

#include "model/receivercheck.h"
#include "runtime/config.h"
#include "runtime/fwstring.h"
#include "system-screens/formpower.h"
#include "system-screens/formrcswitch.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"

namespace {

ReceiverCheck::State state;

bool ask(const char* question, const char* title, const char* detail, int16_t timeoutMs, bool okOnly,
         int16_t keyDelayMs) {
  FormManager* manager = FormManager::instance(nullptr);
  if (!manager) return false;
  // The form gets pointers to these local strings. They live long enough because addForm returns
  // only once the form has been answered.
  String q(question), t(title ? title : ""), d(detail ? detail : "");
  // Cleared so that a 1 left by an earlier form cannot pass for a yes.
  manager->result = 0;
  manager->addForm(new FormYesNo(&q, title ? &t : nullptr, detail ? &d : nullptr, timeoutMs, okOnly, keyDelayMs),
                   true);
  return manager->result == 1;
}

bool powerQuestion(bool turnOn, bool requested) {
  FormManager* manager = FormManager::instance(nullptr);
  if (!manager) return false;
  manager->addForm(new FormPowerRx(turnOn, requested), true);
  // Any nonzero result is a yes here, while ask accepts only 1.
  return manager->result != 0;
}

void powerForm() {
  if (FormManager* manager = FormManager::instance(nullptr)) manager->addForm(new FormPower(0, false), true);
}

// Filled by position: an entry must stay in the place of its member in Dialogs.
const ReceiverCheck::Dialogs kDialogs = {
    text,
    ask,
    powerQuestion,
    powerForm,
    [](const char* message, int seconds) { Form::setStatusMessage(message, seconds); },
    [] {
      if (FormManager* manager = FormManager::instance(nullptr)) manager->unwindRequest = 1;
    },
    [] {
      if (FormManager* manager = FormManager::instance(nullptr)) manager->ignoreHeldKeys = 1;
    },
    true,  // the power status tells when an external microphone is plugged in
    &powerFormDisabled,
    &powerFormRequest,
    &rejectTimeout,
};

}  // namespace

void runReceiverChecks(int16_t) { ReceiverCheck::run(state, config.getModel(), kDialogs); }

void resetReceiverChecks() { state = ReceiverCheck::State(); }
