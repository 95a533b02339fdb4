// Received telemetry: bus telemetry frames (labels, values, device messages, alarm codes) and
// device packets with device-telemetry values. Every length and count a packet carries is
// checked against the bytes received before it is used.
#include <stdio.h>
#include <string.h>

#include "audio/units.h"
#include "audio/voice.h"
#include "devices/devices.h"
#include "gen_traits.h"
#include "model/model.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/statussink.h"
#include "telemetry/telemetry.h"

using namespace telemetryframe;

// parseTelemetry stores the alarm byte of short alarm packets here. A vario code also sets
// varioAlarmTimeout to 0, even when the code repeats.
uint8_t morseAlarm = 0;
uint8_t varioAlarm = 0;
uint16_t varioAlarmTimeout = 0;

namespace {

constexpr int kMessageShown = 31;

using korvan::telemetrybus::decodeValue;
using korvan::telemetrybus::isLabelChar;
using korvan::telemetrybus::isUnitChar;
using korvan::telemetrybus::readLe;
using korvan::telemetrybus::valueSize;

}  // namespace

// Works in place, so parseTelemetry hands it a local copy and leaves the received packet as it
// came.
void crypt_data(uint8_t* buffer, uint8_t length) {
  korvan::telemetrybus::cryptData(buffer, length);
}

namespace {

// Data frame: up to 15 items from byte 8, each inside the body (which ends one byte before
// the end of the frame).
void parseDataFrame(Model& m, const uint8_t* f, int length, int L, uint32_t id) {
  const int bodyEnd = length - 1;
  int pos = kBodyStart;
  for (int items = 0; items < kMaxItems; ++items) {
    if (pos >= bodyEnd) return;
    const uint8_t head = f[pos];
    uint8_t param = uint8_t(head >> 4);
    const uint8_t type = uint8_t(head & 0x0F);
    int next = pos + 1;
    // A parameter of 0 in the high half means that the next byte holds the number. Head 0x35 is
    // parameter 3 of type 5, while head 0x05 takes its parameter from the following byte.
    if (param == 0) {
      if (next >= bodyEnd) return;
      param = f[next++];
    }
    const int size = valueSize(type);
    // This check has to come before decodeValue, which reads the value from the frame.
    if (next + size > bodyEnd) return;
    int32_t value;
    uint8_t decimals;
    decodeValue(type, f + next, &value, &decimals);
    // A value without a sensor record is passed over but its bytes are still skipped, so later
    // items stay aligned. Records are created by text frames, not here.
    if (m.sensors.count > 0)
      if (Telemetry* t = m.getTelemetryByIdPtr(id, param, nullptr)) t->setValue(type, value, decimals);
    pos = next + size;
    // The next item must start before the last byte of the frame.
    if (!(pos - kBodyStart + 6 < L)) return;
  }
}

void removeDevice(Model& m, uint32_t id) {
  // Runs from the end because removeAt moves later records down; counting up would skip the record
  // after a removed one. The device's name entry (parameter 0) goes too.
  for (int i = m.sensors.count - 1; i >= 0; --i)
    if (m.sensors.data[i].id == id) removeAt(m.sensors, i);
}

// Text frame: a sensor's label and unit.
void parseTextFrame(Model& m, const uint8_t* f, int length, uint32_t id) {
  if (length < 11) return;
  const uint8_t param = f[8];
  // The upper five bits give the label length and the lower three the unit length. 0x2A means 5
  // label bytes and 2 unit bytes, so the frame needs at least 18 bytes: 10 + 5 + 2 plus the last
  // byte.
  const int n = f[9] >> 3;
  const int u = f[9] & 0x07;
  if (10 + n + u > length - 1) return;  // label and unit lie inside the body
  // The unit follows the whole label; a label longer than this generation's labels is cut.
  constexpr int kLabelMax = gen::kSensorLabelBytes < Telemetry::kLabelSize - 1 ? gen::kSensorLabelBytes
                                                                               : Telemetry::kLabelSize - 1;
  const int labelUsed = n < kLabelMax ? n : kLabelMax;
  const int unitUsed = u < 4 ? u : 4;
  const uint8_t* label = f + 10;
  const uint8_t* unit = label + n;
  // One bad character drops the whole frame, before the model is touched. Characters beyond the
  // cut are not checked because they are not stored.
  for (int i = 0; i < labelUsed; ++i)
    if (!isLabelChar(label[i])) return;
  for (int i = 0; i < unitUsed; ++i)
    if (!isUnitChar(unit[i])) return;

  Telemetry fresh(id, param);
  memcpy(fresh.label, label, size_t(labelUsed));
  fresh.label[labelUsed] = 0;
  memcpy(fresh.unit, unit, size_t(unitUsed));
  fresh.unit[unitUsed] = 0;

  Telemetry* known = m.getTelemetryByIdPtr(id, param, nullptr);
  if (!known) {
    ConvertUnitLabels(&fresh);
    appendItem(m.sensors, fresh);
    // Sorting again after the append keeps a device's name entry ahead of its values, an order
    // appendTelemetry relies on when it prefixes device names.
    m.sensors.sort();
    return;
  }
  // A known name entry stays as it is, so a device name that arrives again does not replace the
  // stored one.
  if (param == 0) return;
  // The stored label was translated, so the received one must be translated as well; otherwise the
  // comparison would differ each time and remove the device.
  if (known->flags & Telemetry::LABEL_TRANSLATED) locale.voice().translateLabel(fresh.label);
  // A changed label means the stored set no longer fits the device. Its records are dropped rather
  // than renamed, and following text frames add them anew.
  if (strncmp(known->label, fresh.label, Telemetry::kLabelSize) != 0) removeDevice(m, id);
}

// Message frame: a device message on the status line.
void parseMessageFrame(const uint8_t* f, int length, uint32_t id) {
  if (length < 11) return;
  const uint8_t type = f[8];
  // The class is in the upper three bits and the text length in the lower five: 0x45 is class 2
  // with 5 bytes of text.
  const uint8_t cls = uint8_t(f[9] >> 5);
  int n = f[9] & 0x1F;
  if (n > kMaxMessageText) n = kMaxMessageText;
  if (10 + n > length - 1) return;  // the text lies inside the body
  char text[kMaxMessageText + 1];
  // The text in the frame has no terminator, so it is copied and closed before snprintf reads it
  // as a string.
  memcpy(text, f + 10, size_t(n));
  text[n] = 0;
  char shown[kMessageShown + 1];
  const Device* device = deviceSettings.getDeviceById(id);
  char full[Device::kNameSize + kMaxMessageText + 3];
  if (device) {
    snprintf(full, sizeof full, "%s: %s", device->name, text);
  } else {
    snprintf(full, sizeof full, "%s", text);
  }
  // The device name comes first, so the cut falls on the end of the message: a 10-byte name and ":
  // " leave 19 of the 31 bytes for the text.
  copyUtf8Cut(shown, sizeof shown, full, kMessageShown);
  StatusSink::post(shown, cls, type, StatusSink::kSeconds);
  telemetrylog::noteDeviceMessage(id, cls, type);
}

}  // namespace

// Sorts packets by their first byte into device packets and telemetry; other kinds are dropped.
// Within telemetry, the low half of byte 1 separates full frames from short alarm packets.
void Model::parseTelemetry(const uint8_t* packet, uint8_t length) {
  if (!packet || length < 2) return;
  // A receiver other than the bound one answers: nothing of it is used.
  if (receiverStatus & (RS_RX1_CONFIRM | RS_RX2_CONFIRM)) return;
  if (gen::kPacketsWaitFor900Pairing && (radioFlags & RF_RX900_PAIRING)) return;

  if (packet[0] == kKindDevice) {
    // A packet too short to hold the count gives 0, which skips the value parsing. The test for
    // more than 6 below matches the 7-byte minimum of parseIQSTelPacket.
    const uint8_t n = length > 3 ? packet[3] : 0;
    if (deviceSettings.receivePacket(packet + 1, uint8_t(length - 1)) && n > 6)
      parseIQSTelPacket(packet + 4, n);
    return;
  }
  if (packet[0] != kKindTelemetry) return;

  if ((packet[1] & 0x0F) != kTelemetryNibble) {
    if (length < 4) return;
    if (packet[2] == kMorseClass) {
      morseAlarm = packet[3];
    } else {
      varioAlarm = packet[3];
      varioAlarmTimeout = 0;
    }
    return;
  }

  if (length < 7) return;
  const int L = packet[2] & 0x3F;
  // The low six bits of byte 2 must agree with the received length, so a frame has at most 63 + 3
  // = 66 bytes. With L = 17 just 20 bytes are accepted.
  if (length != L + 3) return;
  uint8_t copy[256];
  const uint8_t* f = packet;
  if (packet[4] != kPlainMarker) {
    memcpy(copy, packet, length);
    crypt_data(copy + 2, uint8_t(length - 2));
    f = copy;
  }
  // Read through f, so identifier, type and body come from the processed copy when one was made.
  const uint32_t id = readLe(f + 3, 4);
  switch (f[2] >> 6) {
    case TYPE_DATA:
      // Values are taken only while the logging status is not 0; text and message frames do not
      // depend on it.
      if (config.loggingStatus != 0 && length >= 9 && L >= 7) parseDataFrame(*this, f, length, L, id);
      break;
    case TYPE_TEXT:
      parseTextFrame(*this, f, length, id);
      break;
    case TYPE_MESSAGE:
      parseMessageFrame(f, length, id);
      break;
    default:
      break;
  }
}

void Model::parseIQSTelPacket(const uint8_t* payload, uint8_t length) {
  if (!payload || length < 7) return;
  const uint32_t id = readLe(payload, 4);
  // The loop does not stop at a match, because several slots may take different values from the
  // same packet.
  for (IQSParam& slot : deviceValues) {
    if (slot.deviceId == 0 || slot.param == 0) continue;  // a free slot matches nothing
    if (slot.deviceId != id || slot.param != payload[4] || slot.selector2 != payload[5]) continue;
    const int size = slot.sizeState & 0x0F;
    // Values start at payload byte 7. A slot with offset 2 and size 4 therefore needs at least 13
    // bytes; a shorter packet leaves that slot unchanged.
    if (length < 7 + slot.valueOffset + size) continue;
    // Cleared first so that a value shorter than the buffer leaves no old bytes behind it.
    memset(slot.value, 0, sizeof slot.value);
    const bool known = size == 1 || size == 2 || size == 4;
    if (known) {
      memcpy(slot.value, payload + 7 + slot.valueOffset, size_t(size));
      slot.age = 0;
    }
    slot.sizeState |= 0x10;
    if (size <= 2) {
      const int16_t v = int16_t(slot.getValue());
      // Both limits at 0 stand for "nothing recorded yet". A first value of 120 then sets both to
      // 120 instead of leaving the minimum at 0.
      if (slot.minimum == 0 && slot.maximum == 0) {
        slot.minimum = slot.maximum = v;
      } else {
        if (v < slot.minimum) slot.minimum = v;
        if (v > slot.maximum) slot.maximum = v;
      }
    }
  }
}

// Compares device, parameter and value offset, but not selector2. Without a match the index
// becomes kDeviceValues, which setIQSTelemetryParam refuses.
IQSParam* Model::findIQSTelemetryParam(const IQSParam& p, uint8_t* index) {
  for (uint8_t i = 0; i < kDeviceValues; ++i) {
    IQSParam& s = deviceValues[i];
    if (s.deviceId == p.deviceId && s.param == p.param && s.valueOffset == p.valueOffset) {
      if (index) *index = i;
      return &s;
    }
  }
  if (index) *index = kDeviceValues;
  return nullptr;
}

bool Model::setIQSTelemetryParam(uint8_t index, const IQSParam& p) {
  if (index >= kDeviceValues) return false;
  deviceValues[index] = p;
  return true;
}
