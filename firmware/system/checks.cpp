// The background checks of the tick: the screenshot switch, the confirmation of device
// commands and the receiver check. They open their questions themselves, as nested forms.
#include "devices/devices.h"
#include "devices/pendingcommand.h"
#include "model/model.h"
#include "model/receivercheck.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/media.h"
#include "runtime/radio.h"
#include "system/formpower.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"

namespace {
// Outlives the single tick: ReceiverCheck::run gets the same state on each call, until resetChecks
// replaces it with a fresh one.
ReceiverCheck::State receiverState;

constexpr int16_t kDeviceQuestionMs = 5000;

enum : LocaleMessages {
  MSG_SCREENSHOT_SAVED = 707,
  MSG_FILE_CORRUPTED = 319,
};

// Pushes a question; its answer, 0 when it could not be shown.
int64_t ask(FormYesNo* question) {
  FormManager* fm = FormManager::instance();
  if (fm->addForm(question, true) != FormManager::ADD_OK) return 0;
  return fm->formResult;
}
}  // namespace

void FormManager::resetChecks() { receiverState = ReceiverCheck::State(); }

// The latch allows one picture per switching-on: it is set after a save and cleared when the
// assigned switch falls to 0 or below. Without an assigned switch it is held at 1, so a switch
// that is already on when assigned must first go off before it takes a picture.
void FormManager::checkScreenshot() {
  SwitchItem& sw = config.screenshotSwitch;
  const bool assigned = sw.isAssigned();
  const int16_t value = assigned ? sw.getValue() : 0;
  if (value <= 0) {
    screenshotLatch = assigned ? 0 : 1;
    return;
  }
  if (screenshotLatch) return;
  if (assigned) {
    String text(locale.get(MSG_SCREENSHOT_SAVED));
    text.append(": ");
    if (Media::MediaImage::SaveBitmap(&screenAdapter, nullptr) == 0) {
      text.append("  ");
      text.append(locale.get(MSG_OK));
      Form::setStatusMessage(&text, 2);
    } else {
      text.append(locale.get(MSG_FILE_CORRUPTED));
      Form::setStatusMessage(&text, 3);
    }
  }
  screenshotLatch = 1;
}

void FormManager::checkDeviceCommand(Model* m) {
  PendingDeviceCommand pending;
  if (!findPendingDeviceCommand(*m, &pending)) return;
  // Stays set until the answer has been passed on; a return added in between would leave it set.
  powerFormDisabled = 1;
  // A question that could not be shown gives 0 and therefore counts as no.
  const bool yes = ask(new FormYesNo(&locale.get(MSG_APPLY_CHANGES), &pending.label, &pending.deviceName,
                                     kDeviceQuestionMs, false, 0)) != 0;
  answerPendingDeviceCommand(*m, pending, yes);
  powerFormDisabled = 0;
}

void FormManager::checkReceiverBind(Model* m, int16_t) {
  // Built once, on the first call, when the addresses of the three fields at its end are taken
  // too. The lambdas capture nothing and reach the form manager through instance().
  static const ReceiverCheck::Dialogs dialogs = {
      [](int id) -> const char* { return locale.get(id).data; },
      [](const char* question, const char* title, const char* detail, int16_t timeoutMs, bool okOnly,
         int16_t keyDelayMs) {
        // A null title or detail still gets an empty String here, but the form receives null for
        // it and can tell a missing text from an empty one. The Strings live until ask returns.
        String q(question), t(title ? title : ""), d(detail ? detail : "");
        return ask(new FormYesNo(&q, title ? &t : nullptr, detail ? &d : nullptr, timeoutMs, okOnly, keyDelayMs)) != 0;
      },
      [](bool turnOn, bool requested) {
        FormManager* fm = FormManager::instance();
        // True only when the form could be added and ended with a result other than 0.
        return fm->addForm(new FormPowerRx(turnOn, requested), true) == FormManager::ADD_OK && fm->formResult != 0;
      },
      [] { FormManager::instance()->addForm(new FormPower(0, false), true); },
      [](const char* text, int seconds) { Form::setStatusMessage(text, seconds); },
      [] { FormManager::instance()->removeAllRequested = 1; },
      [] { FormManager::instance()->ignoreHeldKeys = 1; },
      false,  // this hardware has no external microphone input
      &powerFormDisabled,
      &powerFormRequest,
      &rejectTimeout,
  };
  ReceiverCheck::run(receiverState, m, dialogs);
}
