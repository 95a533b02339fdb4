/*
 * Runs the receiver checks of one tick in a fixed order: foreign receiver, signal at binding, RC
 * switch, microphone. A foreign receiver ends the tick, because its dialogs may have changed the
 * model or closed the forms. Model fields are touched between startEditing and finishEditing, and
 * the bracket is closed before a dialog opens. Counters that must last between ticks are in State;
 * texts, questions and form flags come through Dialogs.
 */
#include "model/receivercheck.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwstring.h"
#include "runtime/radio.h"

namespace ReceiverCheck {

namespace {

enum : int {
  MSG_ANTENNA = 377,
  MSG_LOW_SIGNAL = 433,
  MSG_USE_RECEIVER = 438,
  MSG_OTHER_RECEIVER = 439,
  MSG_CHECK_RC_SWITCH = 516,
  MSG_CHECK_SIGNAL = 581,
  MSG_WRONG_MODEL = 612,
  MSG_RC_SWITCH_INACTIVE = 642,
  MSG_EXTERNAL_MICROPHONE = 645,
};

// "RXn: " and the identity's two 16-bit halves, each right-aligned in 5 places.
void appendIdentity(String& out, int receiver, uint32_t id) {
  out.append(receiver == 1 ? "RX1: " : "RX2: ");
  out.uint2string(id & 0xFFFF, 0, 5, '.', false);
  out.append(':');
  out.uint2string(id >> 16, 0, 5, '.', false);
}

// Opens its own editing bracket, so newReceiver calls it, directly or through rebind, after
// closing its own.
void setOriginRejected(Model* m) {
  m->startEditing();
  m->originFlags |= Model::OF_RX_REJECTED;
  m->finishEditing(false);
}

// Leaves the user no choice: the rebind is requested, the refusal is noted in the model, and the
// forms close with the longer of the two silent times.
void rebind(Model* m, const Dialogs& d) {
  config.setRebindTX();
  setOriginRejected(m);
  *d.rejectTimeout = kRebindMs;
  d.unwind();
}

void wrongModel(const Dialogs& d) {
  d.ask(d.message(MSG_WRONG_MODEL), nullptr, nullptr, 0, true, 0);
  d.ignoreHeldKeys();
}

// A receiver other than the model's own: true when the check ends for this tick.
bool newReceiver(Model* m, const Dialogs& d) {
  // Bit 0 of which stands for RX1, bit 1 for RX2 and bit 2 for the 900 receiver; id1 and id2 go
  // with the first two.
  uint8_t which = 0;
  uint32_t id1 = 0, id2 = 0;
  m->startEditing();
  const bool decide = m->isNewReceiverDetected(&which, &id1, &id2);
  m->finishEditing(false);
  if (!decide) return false;
  *d.powerFormDisabled = 1;
  String ids;
  if (which & 1) appendIdentity(ids, 1, id1);
  if ((which & 3) == 3) ids.append(", ");
  if (which & 2) appendIdentity(ids, 2, id2);
  // Known means that the model already has an identifier in a slot where a different receiver
  // answered, so the model is probably the wrong one.
  const bool known = ((which & 1) && m->receiverId1) || ((which & 2) && m->receiverId2);
  const bool bound900 = (m->radioFlags & Model::RF_RX900) && m->receiverId900;
  const bool rx900 = (which & 4) != 0;
  // Any clash that involves a 900 receiver, bound or answering, warns and rebinds without a
  // question. A 900 receiver on a model with no identifier in the way rebinds without the warning.
  // Example: which = 1 with receiverId1 and receiverId900 bound warns and rebinds; without the 900
  // binding it warns and then asks.
  if ((bound900 && known) || (rx900 && (bound900 || known))) {
    wrongModel(d);
    rebind(m, d);
  } else if (rx900) {
    rebind(m, d);
  } else {
    if (known) wrongModel(d);
    const bool yes = d.ask(d.message(MSG_USE_RECEIVER), d.message(MSG_OTHER_RECEIVER), ids.data, 0, false,
                           kReceiverKeyDelayMs);
    if (yes) {
      m->startEditing();
      // Accepting passes on both identifiers; one that was not reported is still 0 unless the
      // detection set it.
      m->clearReceiverDifferent(id1, id2);
      m->finishEditing(true);
    } else {
      if (which & 1) config.setRejectRX1();
      if (which & 2) config.setRejectRX2();
      if (which & 4) config.setRejectRX900();
      setOriginRejected(m);
      *d.rejectTimeout = kRejectMs;
      d.unwind();
    }
  }
  *d.powerFormDisabled = 0;
  return true;
}

void bindSignal(const Dialogs& d) {
  // Code 0 means nothing to report; 1 and 2 name Rx1 and higher codes Rx2.
  const uint8_t code = config.getRxBindLowSignal();
  if (!code) return;
  String text("Rx");
  text.append(code <= 2 ? '1' : '2');
  text.append(' ');
  text.append(d.message(MSG_ANTENNA));
  text.append(" < 8");
  d.ask(d.message(MSG_LOW_SIGNAL), text.data, d.message(MSG_CHECK_SIGNAL), kBindSignalQuestionMs, true, 0);
}

// The RC switch: the state the model asks for against the one the receiver reports.
void rcSwitch(State& s, Model* m, const Dialogs& d) {
  m->startEditing();
  const bool used = (m->receiverStatus & Model::RS_RCSWITCH_USED) != 0;
  const bool switchAssigned = m->rcSwitchItem.isAssigned();
  bool requested = used && switchAssigned && m->rcSwitchItem.getValue() > 0;
  const bool oneShot = (m->rcSwitchBits & Model::RCB_ONE_SHOT_OFF) != 0;
  // A one-shot off is used up here: its bit is cleared, the request counts as off whatever the
  // switch says, and the tick is handled as a change.
  if (oneShot) {
    m->rcSwitchBits &= uint8_t(~Model::RCB_ONE_SHOT_OFF);
    requested = false;
  }
  const bool reports = (rxPowerStatus & 0x80) != 0;
  const bool reported = (rxPowerStatus & 0x01) != 0;
  const bool changed = oneShot || requested != ((m->rcSwitchBits & Model::RCB_REQUESTED) != 0);
  // Must be read before the bit is overwritten below, since the switch-off at the end is
  // recognised by comparing the two.
  const bool wasReported = (m->rcSwitchBits & Model::RCB_REPORTED) != 0;
  if (reported) m->rcSwitchBits |= Model::RCB_REPORTED;
  else m->rcSwitchBits &= uint8_t(~Model::RCB_REPORTED);

  const bool pairing = (m->receiverStatus & Model::RS_RCSWITCH_PAIRING) != 0;
  uint16_t limit = 0;
  // Pairing has the shorter limit, 50 ticks against 150 for a paired switch that does not answer.
  // The status text comes after six expiries in a row, that is 300 or 900 ticks.
  if (used && pairing) limit = kPairingWatchdogTicks;
  else if (used && m->rcSwitchId != 0 && !reports) limit = kSilentSwitchWatchdogTicks;
  if (limit) {
    if (++s.powerRXTimeout >= limit) {
      s.powerRXTimeout = 0;
      config.setDiscoveryTX3(false);
      if (++s.warningPowerRxTimeout >= kWatchdogRestarts) {
        d.status(d.message(MSG_RC_SWITCH_INACTIVE), 1);
        s.warningPowerRxTimeout = 0;
      }
    }
  } else {
    // One tick without a reason to wait clears both counters, so only an unbroken silence reaches
    // the warning.
    s.powerRXTimeout = 0;
    s.warningPowerRxTimeout = 0;
  }

  if (changed) {
    *d.powerFormDisabled = 1;
    // The question needs a real disagreement and a paired switch that is answering; otherwise the
    // change is just recorded.
    if (requested != reported && reports && m->stateWord == 4 && !pairing && m->rcSwitchId != 0) {
      // The question runs its own editing bracket.
      m->finishEditing(false);
      const bool yes = d.powerQuestion(requested, oneShot);
      // Holds back the reminder below, for longer after a Yes. Both values are under 150, so the
      // discovery call there waits for the first reminder.
      s.notifyRXTimeout = yes ? 120 : 50;
      m->startEditing();
    }
    // The switch is read again because it may have moved while the question was open. The one-shot
    // override is left out, so a switch still on is stored as on and is no new change on the next
    // tick.
    const bool nowRequested = used && switchAssigned && m->rcSwitchItem.getValue() > 0;
    if (nowRequested) m->rcSwitchBits |= Model::RCB_REQUESTED;
    else m->rcSwitchBits &= uint8_t(~Model::RCB_REQUESTED);
    *d.powerFormDisabled = 0;
  } else if (requested != reported && switchAssigned) {
    if (s.notifyRXTimeout == 0) {
      d.status(d.message(MSG_CHECK_RC_SWITCH), 1);
      // run counts this down once per tick, so the discovery call at 150 comes 70 ticks after the
      // reminder, and the next reminder 150 ticks after that.
      s.notifyRXTimeout = 220;
      *d.powerFormRequest = 0;
    } else if (s.notifyRXTimeout == 150) {
      config.setDiscoveryTX3(false);
    }
  }
  m->finishEditing(false);

  // The receiver went off as the power form asked: now the power form again.
  if (wasReported && !reported && *d.powerFormRequest) {
    *d.powerFormDisabled = 1;
    d.powerForm();
    *d.powerFormDisabled = 0;
    *d.powerFormRequest = 0;
  }
}

// Selection 0 means no external microphone. Once a choice is made it stays nonzero, so the
// question is not repeated until the microphone is removed, which sets it back to 0.
void microphone(const Dialogs& d) {
  if (!d.externalMicrophone) {
    if (config.getSelectedMicrophone() != 0) config.setSelectedMicrophone(0);
    return;
  }
  const bool present = (config.getPowerStatus() & 1) != 0;
  if (!present) {
    if (config.getSelectedMicrophone() != 0) config.setSelectedMicrophone(0);
    return;
  }
  if (config.getSelectedMicrophone() != 0) return;
  uint8_t mode = config.getMicrophoneMode();
  // Only mode 0 asks: Yes selects 2, and No selects 1, which also counts as a choice made.
  if (mode == 0)
    mode = d.ask(d.message(MSG_EXTERNAL_MICROPHONE), nullptr, nullptr, kMicrophoneQuestionMs, false, 0) ? 2 : 1;
  config.setSelectedMicrophone(mode);
}

}  // namespace

void run(State& s, Model* m, const Dialogs& d) {
  if (!m) return;
  // Counted before the early return, so the pause also runs down on ticks taken up by a foreign
  // receiver.
  if (s.notifyRXTimeout > 0) --s.notifyRXTimeout;
  if (newReceiver(m, d)) return;
  bindSignal(d);
  rcSwitch(s, m, d);
  microphone(d);
}

}  // namespace ReceiverCheck
