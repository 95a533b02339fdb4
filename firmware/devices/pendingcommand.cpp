#include "devices/pendingcommand.h"

#include "devices/devices.h"
#include "model/model.h"

bool findPendingDeviceCommand(Model& m, PendingDeviceCommand* out) {
  m.startEditing();
  bool found = false;
  for (int i = 0;; ++i) {
    DeviceControlCommand* c = m.getDeviceCommand(i);
    if (!c) break;
    if (!c->confirmPending) continue;
    out->index = i;
    out->deviceId = c->deviceId;
    out->number = c->commandNumber;
    out->label.assign(c->label);
    if (Device* d = Model::getDeviceStruct()->getDeviceById(c->deviceId)) out->deviceName.assign(d->name);
    found = true;
    break;
  }
  m.finishEditing(false);
  return found;
}

void answerPendingDeviceCommand(Model& m, const PendingDeviceCommand& pending, bool yes) {
  m.startEditing();
  DeviceControlCommand* c = m.getDeviceCommand(pending.index);
  if (c && c->deviceId == pending.deviceId && c->commandNumber == pending.number) {
    c->confirmPending = 0;
    c->active = yes ? 1 : 0;
    c->toSend = yes ? 1 : 0;
  }
  m.finishEditing(false);
}
