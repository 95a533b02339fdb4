// The background checks of the tick: the screenshot switch, the confirmation of device
// commands and the receiver check. They open their questions themselves, as nested forms.
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/media.h"
#include "runtime/radio.h"
#include "system/formpower.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"

namespace {
// Calls of checkReceiverBind left until the next RC switch reminder may appear; it counts down to
// 0 and stays there.
int16_t notifyRXTimeout = 0;
// Calls counted towards the next watchdog restart; the counter below holds the restarts since the
// last warning.
uint16_t powerRXTimeout = 0;
uint8_t warningPowerRxTimeout = 0;

constexpr int16_t kRejectMs = 8000;
constexpr int16_t kRebindMs = 16000;
constexpr int16_t kDeviceQuestionMs = 5000;
constexpr int16_t kBindSignalQuestionMs = 10000;
constexpr int16_t kReceiverKeyDelayMs = 2000;
constexpr uint16_t kPairingWatchdogTicks = 50;
constexpr uint16_t kSilentSwitchWatchdogTicks = 150;
constexpr uint8_t kWatchdogRestarts = 6;

enum : LocaleMessages {
  MSG_ANTENNA = 377,
  MSG_USE_RECEIVER = 438,
  MSG_OTHER_RECEIVER = 439,
  MSG_CHECK_RC_SWITCH = 516,
  MSG_CHECK_SIGNAL = 581,
  MSG_WRONG_MODEL = 612,
  MSG_RC_SWITCH_INACTIVE = 642,
  MSG_SCREENSHOT = 707,
  MSG_FILE_CORRUPTED = 319,
};

// "RXn: " and the identity's two 16-bit halves, each right-aligned in 5 places.
void appendIdentity(String& out, int receiver, uint32_t id) {
  out.append(receiver == 1 ? "RX1: " : "RX2: ");
  out.uint2string(id & 0xFFFF, 0, 5, '.', false);
  out.append(':');
  out.uint2string(id >> 16, 0, 5, '.', false);
}

// Pushes a question; its answer, 0 when it could not be shown.
int64_t ask(FormYesNo* question) {
  FormManager* fm = FormManager::instance();
  if (fm->addForm(question, true) != FormManager::ADD_OK) return 0;
  return fm->formResult;
}

void setOriginRejected(Model* m) {
  m->startEditing();
  m->originFlags |= Model::OF_RX_REJECTED;
  m->finishEditing(false);
}

// Used where the user gets no choice: the rejection is recorded as after a refusal, but with twice
// the timeout, 16000 against 8000.
void rebind(Model* m) {
  config.setRebindTX();
  setOriginRejected(m);
  rejectTimeout = kRebindMs;
  FormManager::instance()->removeAllRequested = 1;
}
}  // namespace

void FormManager::resetChecks() {
  notifyRXTimeout = 0;
  powerRXTimeout = 0;
  warningPowerRxTimeout = 0;
}

void FormManager::checkScreenshot() {
  SwitchItem& sw = config.screenshotSwitch;
  const bool assigned = sw.isAssigned();
  const int16_t value = assigned ? sw.getValue() : 0;
  if (value <= 0) {
    // The latch allows one picture per move of the switch from off to on. Without an assigned
    // switch it is set, so a switch that is already on when it gets assigned must go off once
    // before it can trigger.
    screenshotLatch = assigned ? 0 : 1;
    return;
  }
  if (screenshotLatch) return;
  if (assigned) {
    String text(locale.get(MSG_SCREENSHOT));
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

// Handles the first command waiting for confirmation; further ones wait for later calls. What the
// question needs is copied inside the editing bracket, and the bracket is closed before the
// question opens, so the model is not held while the user thinks.
void FormManager::checkDeviceCommand(Model* m) {
  m->startEditing();
  int index = -1;
  String label, deviceName;
  uint32_t deviceId = 0;
  uint16_t number = 0;
  for (int i = 0;; ++i) {
    DeviceControlCommand* c = m->getDeviceCommand(i);
    if (!c) break;
    if (c->confirmPending) {
      index = i;
      deviceId = c->deviceId;
      number = c->commandNumber;
      label.assign(c->label);
      if (Device* d = Model::getDeviceStruct()->getDeviceById(deviceId))
        deviceName.assign(d->name);
      break;
    }
  }
  m->finishEditing(false);
  if (index < 0) return;

  powerFormDisabled = 1;
  const bool yes =
      ask(new FormYesNo(&locale.get(MSG_APPLY_CHANGES), &label, &deviceName, kDeviceQuestionMs,
                        false, 0)) != 0;
  m->startEditing();
  DeviceControlCommand* c = m->getDeviceCommand(index);
  // The list may have changed while the question was open, so the answer counts only if the same
  // index still holds the same device and command number. Otherwise it is dropped.
  if (c && c->deviceId == deviceId && c->commandNumber == number) {
    // Cleared for a no as well, or the same question would come back on the next call.
    c->confirmPending = 0;
    c->active = yes ? 1 : 0;
    c->toSend = yes ? 1 : 0;
  }
  m->finishEditing(false);
  powerFormDisabled = 0;
}

// Settles a newly detected receiver first and returns, so the low signal notice and the RC switch
// checks run only in calls without such a decision.
void FormManager::checkReceiverBind(Model* m, int16_t) {
  if (notifyRXTimeout > 0) --notifyRXTimeout;

  uint8_t which = 0;
  uint32_t id1 = 0, id2 = 0;
  m->startEditing();
  const bool decide = m->isNewReceiverDetected(&which, &id1, &id2);
  m->finishEditing(false);
  if (decide) {
    powerFormDisabled = 1;
    String ids;
    if (which & 1) appendIdentity(ids, 1, id1);
    if ((which & 3) == 3) ids.append(", ");
    if (which & 2) appendIdentity(ids, 2, id2);
    // A bit of which marks each receiver found: 1 for RX1, 2 for RX2, 4 for RX900. Known means
    // that the model already holds an id in a slot that was detected now.
    const bool known = ((which & 1) && m->receiverId1) || ((which & 2) && m->receiverId2);
    const bool bound900 = (m->radioFlags & Model::RF_RX900) && m->receiverId900;
    const bool rx900 = (which & 4) != 0;
    // A conflict that involves the RX900 gets a notice and a rebind, with no choice. For example,
    // which 1 with receiverId1 set and an RX900 bound lands here, while which 4 on a model with
    // nothing bound rebinds without a notice.
    if ((bound900 && known) || (rx900 && (bound900 || known))) {
      ask(new FormYesNo(&locale.get(MSG_WRONG_MODEL), nullptr, nullptr, 0, true, 0));
      ignoreHeldKeys = 1;
      rebind(m);
    } else if (rx900) {
      rebind(m);
    } else {
      if (known) {
        ask(new FormYesNo(&locale.get(MSG_WRONG_MODEL), nullptr, nullptr, 0, true, 0));
        ignoreHeldKeys = 1;
      }
      const bool yes = ask(new FormYesNo(&locale.get(MSG_USE_RECEIVER), &locale.get(MSG_OTHER_RECEIVER),
                                         &ids, 0, false, kReceiverKeyDelayMs)) != 0;
      if (yes) {
        m->startEditing();
        m->clearReceiverDifferent(id1, id2);
        m->finishEditing(true);
      } else {
        if (which & 1) config.setRejectRX1();
        if (which & 2) config.setRejectRX2();
        if (which & 4) config.setRejectRX900();
        setOriginRejected(m);
        rejectTimeout = kRejectMs;
        removeAllRequested = 1;
      }
    }
    powerFormDisabled = 0;
    return;
  }

  if (const uint8_t code = config.getRxBindLowSignal()) {
    String text("Rx");
    // Codes 1 and 2 name receiver 1, higher ones receiver 2, so code 3 reads "Rx2".
    text.append(code <= 2 ? '1' : '2');
    text.append(' ');
    text.append(locale.get(MSG_ANTENNA));
    text.append(" < 8");
    ask(new FormYesNo(&locale.get(MSG_LOW_SIGNAL), &text, &locale.get(MSG_CHECK_SIGNAL),
                      kBindSignalQuestionMs, true, 0));
  }

  // RC switch: the state the model asks for against the one the receiver reports.
  m->startEditing();
  const bool used = (m->receiverStatus & Model::RS_RCSWITCH_USED) != 0;
  const bool switchAssigned = m->rcSwitchItem.isAssigned();
  bool requested = used && switchAssigned && m->rcSwitchItem.getValue() > 0;
  const bool oneShot = (m->rcSwitchBits & Model::RCB_ONE_SHOT_OFF) != 0;
  // A one-shot off is used up here. It asks for off even while the switch is on, and counts as a
  // change even when the requested state was off before.
  if (oneShot) {
    m->rcSwitchBits &= uint8_t(~Model::RCB_ONE_SHOT_OFF);
    requested = false;
  }
  const bool reports = (rxPowerStatus & 0x80) != 0;
  const bool reported = (rxPowerStatus & 0x01) != 0;
  const bool changed = oneShot || requested != ((m->rcSwitchBits & Model::RCB_REQUESTED) != 0);
  // Read before the bit is overwritten below; the end of the method needs the old state to notice
  // the receiver going off.
  const bool wasReported = (m->rcSwitchBits & Model::RCB_REPORTED) != 0;
  if (reported)
    m->rcSwitchBits |= Model::RCB_REPORTED;
  else
    m->rcSwitchBits &= uint8_t(~Model::RCB_REPORTED);

  const bool pairing = (m->receiverStatus & Model::RS_RCSWITCH_PAIRING) != 0;
  uint16_t limit = 0;
  if (used && pairing)
    limit = kPairingWatchdogTicks;
  else if (used && m->rcSwitchId != 0 && !reports)
    limit = kSilentSwitchWatchdogTicks;
  if (limit) {
    // Each expiry restarts discovery, and the sixth in a row also shows the warning. A silent
    // switch reaches it after 6 x 150 = 900 calls, a pairing one after 6 x 50 = 300.
    if (++powerRXTimeout >= limit) {
      powerRXTimeout = 0;
      config.setDiscoveryTX3(false);
      if (++warningPowerRxTimeout >= kWatchdogRestarts) {
        Form::setStatusMessage(&locale.get(MSG_RC_SWITCH_INACTIVE), 1);
        warningPowerRxTimeout = 0;
      }
    }
  } else {
    powerRXTimeout = 0;
    warningPowerRxTimeout = 0;
  }

  if (changed) {
    powerFormDisabled = 1;
    if (requested != reported && reports && m->stateWord == 4 && !pairing && m->rcSwitchId != 0) {
      // The question runs its own editing bracket.
      m->finishEditing(false);
      FormManager* fm = FormManager::instance();
      const bool yes = fm->addForm(new FormPowerRx(requested, oneShot), true) == FormManager::ADD_OK &&
                       fm->formResult != 0;
      // Holds back the reminder below for 120 calls after a yes and 50 otherwise. Both start under
      // 150, so the discovery step at 150 is skipped in this round.
      notifyRXTimeout = yes ? 120 : 50;
      m->startEditing();
    }
    // The switch is read again because it may have moved during the question. After a one-shot off
    // with the switch still on, this stores on, so the next call sees no change and does not ask
    // to switch on again.
    const bool nowRequested = used && switchAssigned && m->rcSwitchItem.getValue() > 0;
    if (nowRequested)
      m->rcSwitchBits |= Model::RCB_REQUESTED;
    else
      m->rcSwitchBits &= uint8_t(~Model::RCB_REQUESTED);
    powerFormDisabled = 0;
  } else if (requested != reported && switchAssigned) {
    // While the mismatch lasts, the reminder repeats every 220 calls, and discovery is started 70
    // calls after each one, when the countdown passes 150.
    if (notifyRXTimeout == 0) {
      Form::setStatusMessage(&locale.get(MSG_CHECK_RC_SWITCH), 1);
      notifyRXTimeout = 220;
      powerFormRequest = 0;
    } else if (notifyRXTimeout == 150) {
      config.setDiscoveryTX3(false);
    }
  }
  m->finishEditing(false);

  // The receiver went off as the power form asked: now ask the switch-off question.
  if (wasReported && !reported && powerFormRequest) {
    powerFormDisabled = 1;
    FormManager::instance()->addForm(new FormPower(0, false), true);
    powerFormDisabled = 0;
    powerFormRequest = 0;
  }

  // This hardware has no external microphone input.
  if (config.getSelectedMicrophone() != 0) config.setSelectedMicrophone(0);
}
