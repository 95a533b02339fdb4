// Pieces of the device rows that the Device Explorer and the file explorer draw alike.
#pragma once

#include "devices/devices.h"
#include "ui/images.h"
#include "ui/textcomponents.h"

// The presence mark of a device: active, or not (answering through its parent or not at all).
inline const Image* devicePresence(DeviceState state) {
  return state == DEVICE_ACTIVE ? &Images::ConfirmSmall : &Images::RejectSmall;
}

// A picture in a row that never takes the focus.
inline Buttonbox* devicePicture(const Image* image) {
  Buttonbox* box = new Buttonbox(image);
  box->disableFocus(true);
  return box;
}
