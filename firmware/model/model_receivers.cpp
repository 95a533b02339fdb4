// Receivers and pairing, the device table's receivers, device commands and Morse alarms.
#include <string.h>

#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"

// ---- Binding and pairing ----

void Model::bind() {
  // Only marks the receivers as awaiting confirmation; the stored ids stay and config isn't told,
  // which startPairing does. While a bit is set, the matching receiver counts as different and
  // updateRadioState holds its transmission.
  receiverStatus |= RS_RX1_CONFIRM;
  if (isDual()) receiverStatus |= RS_RX2_CONFIRM;
  if (radioFlags & RF_RX900) radioFlags |= RF_RX900_PAIRING;
}

void Model::startPairing() {
  receiverStatus |= RS_RX1_CONFIRM;
  config.setPairingTX1();
  if (isDual()) {
    receiverStatus |= RS_RX2_CONFIRM;
    config.setPairingTX2();
  }
}

void Model::restartPairingTX1() {
  // With the id at 0 the receiver counts as different even after the confirmation bit is gone,
  // until a new id is stored.
  receiverId1 = 0;
  receiverStatus |= RS_RX1_CONFIRM;
  config.setPairingTX1();
}

void Model::restartPairingTX2() {
  receiverId2 = 0;
  receiverStatus |= RS_RX2_CONFIRM;
  config.setPairingTX2();
}

void Model::requestRcSwitchOff() {
  if ((receiverStatus & RS_RCSWITCH_USED) && rcSwitchId != 0) rcSwitchBits |= RCB_ONE_SHOT_OFF;
}

void Model::restartPairingTX3() {
  // isNewReceiverDetected stores a found id only over a 0, so the old one has to go.
  rcSwitchId = 0;
  rcSwitchChannel = 0;
  receiverStatus |= RS_RCSWITCH_PAIRING;
  config.setPairingTX3();
}

void Model::restartPairingTX900() {
  receiverId900 = 0;
  radioFlags |= RF_RX900_PAIRING;
  config.setPairingTX900();
}

bool Model::isReceiver1Different() const {
  if ((receiverStatus & RS_RX1_CONFIRM) || receiverId1 == 0) return true;
  // In dual modes 0 and 3 each receiver depends on the other's id as well: receiverId1 stored and
  // receiverId2 at 0 makes both different.
  if (isDual() && (dualMode() == 0 || dualMode() == 3)) return receiverId2 == 0;
  return false;
}

bool Model::isReceiver2Different() const {
  if ((receiverStatus & RS_RX2_CONFIRM) || receiverId2 == 0) return true;
  if (isDual() && (dualMode() == 0 || dualMode() == 3)) return receiverId1 == 0;
  return false;
}

bool Model::isReceiver900Different() const {
  // Pairing is tested first, so it counts even with RF_RX900 unset; without either, no receiver is
  // expected and none differs.
  if (radioFlags & RF_RX900_PAIRING) return true;
  if (!(radioFlags & RF_RX900)) return false;
  return receiverId900 == 0;
}

// Returns true when a received identity needs a decision. receiverDifferent is used up: each
// return path sets it to 0. The parts run in order, since later ones test the confirmation bits as
// the earlier ones left them.
bool Model::isNewReceiverDetected(uint8_t* which, uint32_t* newId1, uint32_t* newId2) {
  const auto confirming1 = [this] { return (receiverStatus & RS_RX1_CONFIRM) != 0; };
  const auto confirming2 = [this] { return (receiverStatus & RS_RX2_CONFIRM) != 0; };
  const auto endConfirmations = [this] {
    receiverStatus &= uint8_t(~(RS_RX1_CONFIRM | RS_RX2_CONFIRM));
    receiverStatus |= RS_IDS_CHANGED;
  };
  uint8_t found = 0;
  bool r = false;
  if (which) *which = 0;

  // RC-switch receiver.
  if (rxIdentifier3 != 0 && (receiverStatus & RS_RCSWITCH_PAIRING)) {
    if (rcSwitchId == 0) {
      rcSwitchId = rxIdentifier3;
      rcSwitchChannel = rxSwitchChannel;
    }
    receiverStatus &= uint8_t(~RS_RCSWITCH_PAIRING);
  }
  // 900 MHz pairing.
  if (rxIdentifier900 != 0 && (radioFlags & RF_RX900_PAIRING) && receiverId900 == 0) {
    // The first id heard after restartPairingTX900 is taken at once, and the device table is
    // rebuilt for it.
    receiverId900 = rxIdentifier900;
    radioFlags &= uint8_t(~RF_RX900_PAIRING);
    receiverStatus |= RS_IDS_CHANGED;
    resetDevices();
  }
  if (stateWord != 4) {
    receiverDifferent = 0;
    return false;
  }

  if (confirming1()) {
    if (rxIdentifier1 != 0 && receiverDifferent) {
      found |= 1;
      if (newId1) *newId1 = rxIdentifier1;
      r = true;
    }
  } else if (!confirming2() && !(radioFlags & RF_RX900_PAIRING)) {
    receiverDifferent = 0;
    return false;
  }

  const TrainerMode trainer = config.trainerMode;
  if (isDual() || trainer == TRAINER_TEACHER) {
    if (rxIdentifier2 != 0 && receiverDifferent && confirming2()) {
      found |= 2;
      if (newId2) *newId2 = rxIdentifier2;
      r = true;
    }
  }

  // Confirmations of a dual model. step8: 0 skipped, 1 in full, 2 only the receiver-2 test.
  int step8 = 1;
  if (isDual()) {
    bool matched = false;
    const uint8_t mode = dualMode();
    // In these modes each receiver is confirmed by itself: if receiver 1 reports its stored id,
    // its bit is cleared while receiver 2's may stay set.
    if (mode == 1 || mode == 2) {
      if (rxIdentifier1 != 0 && rxIdentifier1 == receiverId1 && (found & 1) && confirming1()) {
        receiverStatus &= uint8_t(~RS_RX1_CONFIRM);
        receiverStatus |= RS_IDS_CHANGED;
        r = false;
      }
      if (rxIdentifier2 != 0 && rxIdentifier2 == receiverId2 && (found & 2) && confirming2()) {
        receiverStatus &= uint8_t(~RS_RX2_CONFIRM);
        receiverStatus |= RS_IDS_CHANGED;
        r = false;
      }
      // Receiver 1 alone, with its stored id, isn't new; matched keeps the receiver-2 case below
      // from running.
      if (rxIdentifier2 == 0 && rxIdentifier1 == receiverId1) {
        r = false;
        matched = true;
      }
    } else if (rxIdentifier1 == receiverId1 && rxIdentifier2 == 0) {
      r = false;
      matched = true;
    }
    // Only receiver 2 answers, with its stored id. Receiver 1's tests would find nothing, so step8
    // leaves at most the receiver-2 match, and that only under noBindCheck.
    if (!matched && rxIdentifier1 == 0 && rxIdentifier2 == receiverId2) {
      r = false;
      step8 = config.noBindCheck ? 2 : 0;
    }
  }

  // Matching identities.
  if (config.noBindCheck) {
    // With noBindCheck one matching id is enough to end both confirmations and the 900 MHz
    // pairing.
    const bool match2 = rxIdentifier2 != 0 && rxIdentifier2 == receiverId2;
    const bool match1 = step8 == 1 && rxIdentifier1 != 0 && rxIdentifier1 == receiverId1;
    if ((match1 || match2) && confirming1()) {
      radioFlags &= uint8_t(~RF_RX900_PAIRING);
      endConfirmations();
      r = false;
    }
  } else if (step8 == 1 && rxIdentifier1 != 0) {
    if (rxIdentifier1 == receiverId1 && (trainer == TRAINER_OFF || trainer == TRAINER_STUDENT) &&
        confirming1()) {
      endConfirmations();
      r = false;
    }
    // Teacher and double-path modes need both ids to match and both confirmations pending; off and
    // student are content with receiver 1.
    if ((trainer == TRAINER_TEACHER || trainer == TRAINER_DOUBLE_PATH) && rxIdentifier2 != 0 &&
        rxIdentifier2 == receiverId2 && rxIdentifier1 == receiverId1 && confirming1() &&
        confirming2()) {
      endConfirmations();
      r = false;
    }
  }

  // 900 MHz receiver.
  if ((radioFlags & RF_RX900) && rxIdentifier900 != 0 && (radioFlags & RF_RX900_PAIRING)) {
    // A stored id of 0 was replaced earlier and ended pairing there, so this one was stored
    // before, as after bind(). Another id is reported as bit 4.
    if (rxIdentifier900 == receiverId900) {
      radioFlags &= uint8_t(~RF_RX900_PAIRING);
      receiverStatus |= RS_IDS_CHANGED;
      if (config.noBindCheck) {
        endConfirmations();
        r = false;
      }
    } else if (receiverDifferent) {
      found |= 4;
      r = true;
    }
  }

  // which can be non-zero although the result is false: a receiver found and then confirmed by its
  // stored id keeps its bit.
  if (which) *which = found;
  receiverDifferent = 0;
  return r;
}

// An id of 0 means no news. On a dual model ids 7 and 0 settle receiver 1 and leave receiver 2
// waiting; on a single one both confirmations end, and the second id is kept only for a teacher.
void Model::clearReceiverDifferent(uint32_t id1, uint32_t id2) {
  if (isDual()) {
    if (id1 != 0) {
      receiverId1 = id1;
      receiverStatus &= uint8_t(~RS_RX1_CONFIRM);
    }
    if (id2 != 0) {
      receiverId2 = id2;
      receiverStatus &= uint8_t(~RS_RX2_CONFIRM);
    }
  } else {
    if (id1 != 0) receiverId1 = id1;
    if (id2 != 0 && config.trainerMode == TRAINER_TEACHER) receiverId2 = id2;
    receiverStatus &= uint8_t(~(RS_RX1_CONFIRM | RS_RX2_CONFIRM));
  }
  resetDevices();
  receiverStatus |= RS_IDS_CHANGED;
}

void Model::resetDevices() {
  clearDevices();
  setBasicDevices();
}

// ---- Device commands ----

DeviceControlCommand* Model::getDeviceCommand(int index) { return checkedAt(deviceCommands, index); }

DeviceControlCommand* Model::getDeviceCommandByCommandId(const Command& c) {
  for (int i = 0; i < deviceCommands.count; ++i) {
    DeviceControlCommand& d = deviceCommands.data[i];
    if (d.deviceId == c.deviceId && d.commandNumber == c.commandNumber && d.commandByte == c.commandByte)
      return &d;
  }
  return nullptr;
}

namespace {

// Decides what counts as a duplicate for both addDeviceCommand overloads: device and command byte,
// whatever the command number.
int findStored(const Vector<DeviceControlCommand>& list, uint32_t deviceId, uint8_t commandByte) {
  for (int i = 0; i < list.count; ++i)
    if (list.data[i].deviceId == deviceId && list.data[i].commandByte == commandByte) return i;
  return -1;
}

// A copied command may carry state from elsewhere; a stored one starts with zeros and previousOn
// at 1.
void clearRuntime(DeviceControlCommand& d) {
  d.currentValue = 0;
  d.repeatCounter = 0;
  d.confirmPending = 0;
  d.active = 0;
  d.toSend = 0;
  d.previousOn = 1;
}

}  // namespace

int Model::addDeviceCommand(DeviceControlCommand& c) {
  if (findStored(deviceCommands, c.deviceId, c.commandByte) >= 0) return RESULT_OK;
  if (!appendItem(deviceCommands, c)) return RESULT_NO_MEMORY;
  clearRuntime(deviceCommands.data[deviceCommands.count - 1]);
  return RESULT_OK;
}

int Model::addDeviceCommand(Command* c, int* index) {
  int dummy;
  if (!index) index = &dummy;
  *index = -1;
  if (!c) return RESULT_BAD_INDEX;
  const int stored = findStored(deviceCommands, c->deviceId, c->commandByte);
  if (stored >= 0) {
    *index = stored;
    return RESULT_OK;
  }
  DeviceControlCommand d;
  d.deviceId = c->deviceId;
  d.commandNumber = c->commandNumber;
  d.commandByte = c->commandByte;
  d.secondByte = c->secondByte;
  // Only the low three bits are kept, so 0x0D becomes 0x05; bit 0x02 is also passed to the
  // SwitchItem below.
  d.flags = uint8_t(c->flags & 0x07);
  d.byte = c->byte;
  d.value = c->value;
  d.label.assign(c->label);
  d.control = SwitchItem((c->flags & 0x02) != 0, false);
  clearRuntime(d);
  if (!appendItem(deviceCommands, d)) return RESULT_NO_MEMORY;
  // The sort may move the new entry away from the end, hence the search for its index.
  deviceCommands.sort();
  // Binary search on (device, command number), then the neighbours with that key for the
  // entry with this command byte.
  int lo = 0, hi = deviceCommands.count - 1, hit = -1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const DeviceControlCommand& e = deviceCommands.data[mid];
    if (e.deviceId == d.deviceId && e.commandNumber == d.commandNumber) {
      hit = mid;
      break;
    }
    if (e < d) lo = mid + 1;
    else hi = mid - 1;
  }
  if (hit >= 0) {
    while (hit > 0 && !(deviceCommands.data[hit - 1] < d)) --hit;
    // Say entries 4 to 6 share the key and the search hit 5: hit has gone back to 4, and this loop
    // tries 4, 5 and 6 for the command byte.
    for (; hit < deviceCommands.count && !(d < deviceCommands.data[hit]); ++hit) {
      if (deviceCommands.data[hit].commandByte == d.commandByte) {
        *index = hit;
        break;
      }
    }
  }
  return RESULT_OK;
}

int Model::deleteDeviceCommand(int index) {
  return removeAt(deviceCommands, index) ? RESULT_OK : RESULT_BAD_INDEX;
}

// ---- Morse alarms ----

void Model::setMorseAlarm(int letter, const char* file) {
  if (letter < 0 || letter >= kMorseLetters || !file) return;
  // Reads at most kFileNameSize bytes; a result equal to that means no terminator was found, and
  // the old name stays.
  const size_t n = strnlen(file, kFileNameSize);
  if (n >= size_t(kFileNameSize)) return;  // longer than the 14-character field
  memcpy(morseFiles[letter], file, n + 1);
}

const char* Model::getMorseAlarm(int letter) const {
  if (letter < 0 || letter >= kMorseLetters) return nullptr;
  return morseFiles[letter];
}

void Model::setSingleMorseAlarmStatus(int letter, bool on) {
  if (letter < 0 || letter >= kMorseLetters) return;
  // One bit per letter: letter 3 uses mask 8, so kMorseLetters can't exceed the 32 bits.
  const uint32_t bit = 1u << letter;
  morseEnabled = on ? (morseEnabled | bit) : (morseEnabled & ~bit);
}

bool Model::getSingleMorseAlarmStatus(int letter) const {
  if (letter < 0 || letter >= kMorseLetters) return false;
  return (morseEnabled >> letter) & 1u;
}

void Model::linkIdentities(String out[3], TrainerMode trainer) const {
  static constexpr const char* kNone = "      -";
  out[0].assign("TXP: ");
  appendID(out[0], receiverId1);
  out[1].assign("TXS: ");
  if (trainer == TRAINER_TEACHER || trainer == TRAINER_DOUBLE_PATH) appendID(out[1], receiverId2);
  else out[1].append(kNone);
  out[2].assign("TXB: ");
  if (radioFlags & RF_RX900) appendID(out[2], receiverId900);
  else out[2].append(kNone);
}

// Whether packets arrive from the model's receivers: the model runs, and by its receiver set-up
// (one or two receivers, the dual mode), the receivers' confirmation bits and the trainer mode.
bool Model::receiverLinkUp(TrainerMode trainer) const {
  if (stateWord != 4) return false;
  const bool awaiting1 = (receiverStatus & Model::RS_RX1_CONFIRM) != 0;
  if (optionWord & Model::OW_HF_DOUBLE) {
    // A receiver awaiting confirmation counts as silent, however fresh its packets.
    const bool silent1 = packetTimeout1 >= kPacketSilentMs || awaiting1;
    const bool silent2 = packetTimeout2 >= kPacketSilentMs || (receiverStatus & Model::RS_RX2_CONFIRM);
    // Mode 0 needs both receivers, 1 the first, 2 the second; otherwise either will do.
    switch (commonBits & Model::CB_DUAL_MODE_MASK) {
      case 0: return !(silent1 || silent2);
      case 1: return !silent1;
      case 2: return !silent2;
      default: return !(silent1 && silent2);
    }
  }
  // For a teacher only receiver 1's packets count, and a pending confirmation doesn't matter.
  if (trainer == TRAINER_TEACHER) return packetTimeout1 < kPacketSilentMs;
  // Packets on either path are enough here, but receiver 1 must not await confirmation.
  if (packetTimeout1 >= kPacketSilentMs && packetTimeout2 >= kPacketSilentMs) return false;
  return !awaiting1;
}

// Whether packets arrive from the 900 MHz receiver: the model runs and the receiver is
// neither silent nor being paired.
bool Model::receiver900LinkUp() const {
  return stateWord == 4 && packetTimeout900 < kPacketSilentMs && !(radioFlags & RF_RX900_PAIRING);
}

