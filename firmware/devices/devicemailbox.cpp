// The device layer's receive path: unsolicited device data goes to a one-packet mailbox that
// the device-telemetry decoder empties.
#include <string.h>

#include "devices/devices.h"

namespace {
constexpr uint8_t kMinPacket = 2;
constexpr uint8_t kMaxPacket = 30;
constexpr uint8_t kUnsolicitedLetter = 'j';
}  // namespace

bool DeviceStruct::receivePacket(const uint8_t* packet, uint8_t length) {
  if (!packet || length < kMinPacket || length > kMaxPacket) return false;
  if (length > 2 && packet[0] == 0 && packet[1] == kUnsolicitedLetter) {
    const uint8_t n = packet[2];
    if (n > kMailboxSize || n + 3 > length) return false;
    memcpy(mailbox_, packet + 3, n);
    mailboxLength_ = n;
    mailboxFull_ = true;
    return true;
  }
  return false;
}

bool DeviceStruct::getIQSTelemetry(uint8_t* data, uint8_t* length, uint8_t* flag) {
  if (!mailboxFull_) return false;
  if (data) memcpy(data, mailbox_, mailboxLength_);
  if (length) *length = mailboxLength_;
  if (flag) *flag = 0;
  mailboxFull_ = false;
  return true;
}
