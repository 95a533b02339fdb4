// The model's device commands at run time: each tick every command works out its value, and
// the values that are due go to the bus devices as register writes, one device per packet,
// values of neighbouring command numbers merged into runs.
#pragma once

#include <stdint.h>

class Model;
struct DeviceControlCommand;

// Run-time fields of a command, kept in the record's run-time members.
namespace devicecommand {

int16_t currentValue(const DeviceControlCommand& c);
bool toSend(const DeviceControlCommand& c);
void clearToSend(DeviceControlCommand& c);
bool confirmPending(const DeviceControlCommand& c);
bool active(const DeviceControlCommand& c);

// Refreshes the command's value from its input (control, servo channel or constant), counts
// its repeat interval and sets its send flag when the value is due.
void updateCommandValue(DeviceControlCommand& c, Model& model);
// True when the device's answer to the write is awaited (the command is not proportional).
bool isNeededResponse(const DeviceControlCommand& c);
// The number written into a register of `size` bytes.
int32_t getCommandValue(const DeviceControlCommand& c, uint8_t size);

}  // namespace devicecommand

// The write packets of one tick.
class DeviceRequests {
public:
  static constexpr int kPayloadSize = 22;
  static constexpr uint8_t kSendsAnswered = 15;

  // One tick: every command once, starting after the one that ended the last packet queued
  // when the previous tick stopped at a full queue or sent more than one packet, else at the
  // first command.
  void update(Model& model);
  void reset() { scanStart_ = 0; }
  // The command the next scan starts with.
  uint8_t scanStart() const { return scanStart_; }

private:
  uint8_t scanStart_ = 0;
};

extern DeviceRequests deviceRequests;
