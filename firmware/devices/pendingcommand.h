// The device command of the active model that waits for the user's "Apply changes?": found
// for the question, then answered (confirmed or dropped).
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"

class Model;

struct PendingDeviceCommand {
  int index = -1;
  uint32_t deviceId = 0;
  uint16_t number = 0;
  String label;
  String deviceName;  // empty when the device is not described
};

// The first command waiting for confirmation, with its device's name; false when none waits.
bool findPendingDeviceCommand(Model& model, PendingDeviceCommand* out);
// The answer stored in that command, when the list still holds it at its place.
void answerPendingDeviceCommand(Model& model, const PendingDeviceCommand& pending, bool yes);
