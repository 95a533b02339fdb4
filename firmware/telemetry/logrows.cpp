// The second generation's log rows: time-stamped data rows of the receivers, the
// device-telemetry slots, the status messages and every logged sensor with a new value,
// besides the applications' rows.
#include <string.h>

#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/radio.h"
#include "runtime/txhelpers.h"
#include "telemetry/logwriter.h"
#include "ui/form.h"

namespace telemetrylog {

namespace {

constexpr uint16_t kReceiverPeriod = 500;
constexpr uint16_t kSlotPeriod = 200;
// The limit is inclusive: a last packet 1999 ms old still counts as live, while one 2000 ms old
// drops the receiver from the log.
constexpr uint16_t kLiveReceiverMs = 1999;
constexpr uint8_t kMessageParam = 15;
constexpr uint8_t kMessageType = 16;
// Data types of the values the writer reads itself.
constexpr uint8_t kType8 = 0;
constexpr uint8_t kType16 = 1;
constexpr uint8_t kType32 = 8;

// Both accumulators outlive the Writer, which is built anew each tick, and carry over from one log
// to the next until resetPeriodic.
uint16_t voltageTimeout = 0;
uint16_t txAlmTimeout = 0;

struct MessageSeen {
  uint32_t timeout = 0;
  char text[Form::kStatusCapacity] = {};
};
// Form::messageNew is not cleared here, so this copy is what keeps a message that stays on display
// from being logged again every tick.
MessageSeen lastMessage;

struct DeviceMessage {
  bool valid = false;
  uint32_t id = 0;
  uint8_t cls = 0;
  uint8_t type = 0;
  uint32_t timeout = 0;
};
DeviceMessage deviceMessage;

bool receiverValues(Writer& w, uint32_t now) {
  Model& m = w.model();
  if (!(m.optionWord & Model::OW_LOG_RX)) return true;
  struct Receiver {
    bool live;
    uint32_t id;
    uint16_t voltage;
    uint8_t antennaA;
    uint8_t antennaB;
    uint8_t quality;
    bool full;
  };
  const Receiver receivers[3] = {
      {packetTimeout1 <= kLiveReceiverMs, m.receiverId1, rxVoltage1, txAntenna1, txAntenna2, txPercent1, true},
      {m.isDual() && packetTimeout2 <= kLiveReceiverMs, m.receiverId2, rxVoltage2, txAntenna3, txAntenna4,
       txPercent2, true},
      {(m.radioFlags & Model::RF_RX900) && packetTimeout900 <= kLiveReceiverMs, m.receiverId900, rxVoltage900,
       0, 0, 0, false},
  };
  for (const Receiver& r : receivers) {
    if (!r.live || r.id == 0) continue;
    if (!w.endRow()) return false;
    // Voltage goes out as a raw integer with 2 decimals, so 512 reads back as 5.12. A full
    // receiver's four groups just fit kGroupsPerRow and share one row.
    if (!w.group(now, r.id, 1, kType16, 2, r.voltage)) return false;
    // The second-band receiver reports its voltage only.
    if (r.full) {
      if (!w.group(now, r.id, 2, kType8, 0, getSignalFromRaw(r.antennaA)) ||
          !w.group(now, r.id, 3, kType8, 0, getSignalFromRaw(r.antennaB)) ||
          !w.group(now, r.id, 4, kType16, 0, r.quality))
        return false;
    }
    if (!w.endRow()) return false;
  }
  return true;
}

bool slotValues(Writer& w, uint32_t now) {
  Model& m = w.model();
  // Indexed by the value's size in bytes; the zeros at 0 and 3 are never used because the loop
  // skips those sizes.
  static const uint8_t kTypeBySize[5] = {0, kType8, kType16, 0, kType32};
  for (int k = 0; k < Model::kDeviceValues; ++k) {
    const IQSParam& slot = m.deviceValues[k];
    const int size = slot.sizeState & 0x0F;
    if (slot.deviceId == 0 || slot.param == 0 || slot.age == IQSParam::kNoFreshValue) continue;
    if (size != 1 && size != 2 && size != 4) continue;
    // A negative count would wrap in the cast, -1 becoming 255, so it is logged as 0.
    const uint8_t decimals = uint8_t(slot.decimals < 0 ? 0 : slot.decimals);
    // The parameter comes from the slot's position, not from slot.param, and so matches the header
    // block: slot 3 is 203 in both.
    if (!w.group(now, slot.deviceId, uint8_t(kFirstSlotParam + k), kTypeBySize[size], decimals, slot.getValue()))
      return false;
  }
  return w.endRow();
}

bool messageRow(Writer& w, uint32_t now) {
  Model& m = w.model();
  String& row = w.row();
  const String& text = Form::statusMessage;
  if (!Form::messageNew || text.length == 0) return true;
  // The same text posted again with a different timeout counts as a new message and gets its own
  // row.
  if (Form::messageTimeout == lastMessage.timeout && strcmp(text.data, lastMessage.text) == 0) return true;
  // Remembered before the option is checked, so switching the option on later does not log a
  // message that was already showing.
  lastMessage.timeout = Form::messageTimeout;
  copyString(lastMessage.text, text.data, sizeof lastMessage.text - 1);
  if (!(m.optionWord & Model::OW_BIT9)) return true;  // "Log-Alms"
  uint32_t id = kTx;
  uint8_t cls = 0;
  const uint8_t type = Form::messageType;
  // The device is credited only while its note still fits the current message; once another
  // message changes the timeout or type, the row falls back to the transmitter's id.
  if (deviceMessage.valid && deviceMessage.timeout == Form::messageTimeout && deviceMessage.type == type) {
    id = deviceMessage.id;
    cls = deviceMessage.cls;
  }
  // The text cannot go through group(), which takes numbers, so the row is built by hand in the
  // same buffer; any open row must be written first or clear() would lose it.
  if (!w.endRow()) return false;
  row.clear();
  appendLogRowHeader(row, now, id);
  appendUint(row, kMessageParam);
  row.append(';');
  appendUint(row, kMessageType);
  row.append(";0;");
  appendField(row, text.data, text.length);
  row.append(';');
  appendUint(row, cls);
  row.append(';');
  appendUint(row, type);
  return w.writeRow();
}

bool sensorValues(Writer& w, uint32_t now) {
  Model& m = w.model();
  for (int i = 0; i < m.sensors.count; ++i) {
    Telemetry& t = m.sensors.data[i];
    if (!(t.flags & Telemetry::NEW_VALUE)) continue;
    // Cleared even for sensors that are not saved, so that turning saving on later does not log an
    // old value.
    t.flags &= uint8_t(~Telemetry::NEW_VALUE);
    if (!(t.flags & Telemetry::SAVING)) continue;
    if (!w.group(now, t.id, t.param, t.dataType, t.decimals, t.value)) return false;
  }
  return w.endRow();
}

}  // namespace

// A false result means the log is already closed, so the remaining steps are skipped. Each step
// also leaves no row open, because the next one reuses the same buffer.
void periodicRows(Writer& w, uint32_t now, uint32_t tickMs) {
  bool ok = true;
  if (voltageTimeout >= kReceiverPeriod) {
    // Subtracting keeps the remainder, and the tick that fires adds nothing: with 30 ms ticks, 17
    // of them reach 510, the 18th logs and leaves 10.
    voltageTimeout = uint16_t(voltageTimeout - kReceiverPeriod);
    ok = receiverValues(w, now);
  } else {
    voltageTimeout = uint16_t(voltageTimeout + tickMs);
  }
  if (!ok) return;
  if (txAlmTimeout >= kSlotPeriod) {
    txAlmTimeout = uint16_t(txAlmTimeout - kSlotPeriod);
    if (appRows().values && appRows().values(w.row(), &w.model().telemetryLog, now) != 0) {
      // The applications' callback reports its failure only by its result, so the log has to be
      // closed here.
      w.fail();
      return;
    }
    if (!slotValues(w, now)) return;
  } else {
    txAlmTimeout = uint16_t(txAlmTimeout + tickMs);
  }
  if (!messageRow(w, now)) return;
  sensorValues(w, now);
}

void noteDeviceMessage(uint32_t deviceId, uint8_t cls, uint8_t type) {
  deviceMessage.valid = true;
  deviceMessage.id = deviceId;
  deviceMessage.cls = cls;
  deviceMessage.type = type;
  // The timeout ties the note to the message on display, so this must be called after the message
  // is posted and before the next messageRow, which would otherwise log it under the transmitter.
  deviceMessage.timeout = Form::messageTimeout;
}

void resetPeriodic() {
  voltageTimeout = txAlmTimeout = 0;
  lastMessage = MessageSeen();
  deviceMessage = DeviceMessage();
}

}  // namespace telemetrylog
