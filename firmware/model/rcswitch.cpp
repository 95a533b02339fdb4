/*
 * Edits and reads the RC switch fields of a model: the used and pairing flags in receiverStatus,
 * the identifier, the polarity bit and the two sound names. Pairing runs from startPairing through
 * one stepPairing call per tick, with the caller holding the remaining time. It ends when the
 * pairing flag is cleared elsewhere or the time runs out, and pairPicture shows the state from the
 * same fields.
 */
#include "model/rcswitch.h"

#include <strings.h>

#include "model/model.h"
#include "runtime/fwmath.h"
#include "runtime/fwstring.h"
#include "runtime/rxpower.h"

namespace RcSwitch {

bool enabled(const Model* m) { return m && (m->receiverStatus & Model::RS_RCSWITCH_USED) != 0; }
bool pairing(const Model* m) { return m && (m->receiverStatus & Model::RS_RCSWITCH_PAIRING) != 0; }

// The low half comes first: 0x00010002 shows 2 before the colon and 1 after it.
void formatId(uint32_t id, String* out) {
  out->assign("ID: ");
  out->uint2string(id & 0xFFFFu, 0, 5, '.', true);
  out->append(':');
  out->uint2string(id >> 16, 0, 5, '.', true);
}

// Binary search, so names must be in strcasecmp order. A miss and a hit on entry 0 both give 0,
// and so does an empty list.
int findSound(const char* const* names, int count, const char* name) {
  if (!name || !name[0]) return 0;
  int lo = 0, hi = count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = strcasecmp(names[mid], name);
    if (c == 0) return mid;
    if (c < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  return 0;
}

// Entry 0 is the "no sound" choice, which matches what findSound gives for an unknown name.
void storeSound(Model* m, bool switchedOn, const char* const* names, int count, int entry) {
  char* target = switchedOn ? m->rcSwitchText1 : m->rcSwitchText2;
  if (entry <= 0 || entry >= count) {
    target[0] = 0;
    return;
  }
  copyString(target, names[entry], Model::kFileNameSize - 1);
}

void enable(Model* m) { m->receiverStatus |= Model::RS_RCSWITCH_USED; }

// The pairing flag and the other bits of rcSwitchBits keep their values.
void disable(Model* m) {
  m->receiverStatus &= uint8_t(~Model::RS_RCSWITCH_USED);
  m->rcSwitchId = 0;
  m->rcSwitchChannel = 0;
  m->rcSwitchBits &= uint8_t(~Model::RCB_INVERTED);
  m->rcSwitchItem.reset();
}

void toggleInverted(Model* m) { m->rcSwitchBits ^= Model::RCB_INVERTED; }

void startPairing(Model* m) { m->restartPairingTX3(); }

// Returns true just when the pairing flag was found cleared before the time was up; running out of
// time clears the flag here and returns false. A wait of 5000 ms with ticks of 100 ms runs out on
// the fiftieth call.
bool stepPairing(Model* m, int16_t* leftMs, int16_t tickMs) {
  if (*leftMs <= 0) return false;
  if (!pairing(m)) {
    *leftMs = 0;
    return true;
  }
  *leftMs = int16_t(*leftMs - tickMs);
  if (*leftMs > 0) return false;
  *leftMs = 0;
  m->receiverStatus &= uint8_t(~Model::RS_RCSWITCH_PAIRING);
  return false;
}

// An identifier wins over the pairing flag, so the picture stops blinking as soon as one is
// stored.
PairPicture pairPicture(const Model* m, bool blinkOn) {
  if (m->rcSwitchId != 0) return PAIR_CONFIRM;
  if (!pairing(m)) return PAIR_REJECT;
  return blinkOn ? PAIR_CONFIRM : PAIR_WAIT;
}

void sendPower(Model* m, bool turnOn) {
  sendRxPowerCommand(turnOn ? 1 : 0, (m->rcSwitchBits & Model::RCB_INVERTED) != 0);
}

bool questionExpired(Model* m, bool turnOn, bool requested, int ticks) {
  if (requested) return false;
  const bool on = m->rcSwitchItem.getValue() > 0;
  // The time-out is passed at tick 51, not 50; a switch moved away from the asked position ends
  // the question at once.
  return ticks > kQuestionTicks || on != turnOn;
}

}  // namespace RcSwitch
