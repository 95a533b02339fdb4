/*
 * Lists, describes and changes the model's device commands for forms that only draw them.
 * Functions that open the model's editing bracket close it with true after storing and with false
 * after reading; source and channelText open none and leave that to their caller. A command is
 * known by its index in the model, which rows returns between the -1 entries of the headings.
 */
#include "devices/devicecommands.h"

#include <stdio.h>
#include <string.h>

#include "devices/devices.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/fwstring.h"

namespace devicecommands {

bool Overview::addOpened(Command* command) {
  // Having nothing to store counts as success, so false means that add failed.
  if (!command || !model) return true;
  addedIndex = add(model, command);
  return addedIndex >= 0;
}

int channelCount(Model* model) {
  if (!model) return 0;
  return (model->commonBits & Model::CB_24CH) ? kChannelsMax : 16;
}

void channelText(Model* model, int k, String* out) {
  const ModelServo* servo = model->getServo(k);
  setServoLabel(model, servo ? servo->servoCode : 0, k, out);
}

int add(Model* model, Command* command) {
  if (!model || !command) return -1;
  int index = -1;
  model->startEditing();
  const int rc = model->addDeviceCommand(command, &index);
  model->finishEditing(true);
  return rc != 0 ? -1 : index;
}

void rows(Model* model, Vector<int16_t>* out) {
  out->setSize(0);
  if (!model) return;
  model->startEditing();
  uint32_t lastDevice = 0;
  for (int i = 0;; ++i) {
    const DeviceControlCommand* c = model->getDeviceCommand(i);
    if (!c) break;
    // Only neighbours are compared: devices A, A, B give -1, 0, 1, -1, 2. The test for i == 0
    // gives a first command with device id 0 its heading too.
    if (i == 0 || c->deviceId != lastDevice) {
      out->append(-1);
      lastDevice = c->deviceId;
    }
    out->append(int16_t(i));
  }
  model->finishEditing(false);
}

void deviceName(uint32_t id, String* out) {
  const Device* d = Model::getDeviceStruct()->getDeviceById(id);
  if (d && d->name[0]) {
    // The copy gets its own final 0, so a name that fills the whole field still ends.
    char name[Device::kNameSize];
    memcpy(name, d->name, sizeof name);
    name[Device::kNameSize - 1] = 0;
    out->assign(name);
  } else {
    out->assign("...");
  }
}

void idText(uint32_t id, String* out) {
  char s[24];
  // The low half comes first: id 0x00020001 shows 1 on the left and 2 on the right.
  snprintf(s, sizeof s, " [ %5u:%5u ]", unsigned(id & 0xFFFF), unsigned(id >> 16));
  out->assign(s);
}

void headingText(uint32_t id, String* out) {
  out->clear();
  const Device* d = Model::getDeviceStruct()->getDeviceById(id);
  if (d && d->name[0]) {
    char name[Device::kNameSize];
    memcpy(name, d->name, sizeof name);
    name[Device::kNameSize - 1] = 0;
    out->assign(name);
  }
  String ids;
  idText(id, &ids);
  out->append(ids);
}

bool source(Model* model, int index, char* text, int size, int16_t* value) {
  const DeviceControlCommand* c = model ? model->getDeviceCommand(index) : nullptr;
  if (!c) return false;
  c->getDescription(text, size);
  *value = int16_t(c->getRawValue());
  return true;
}

int remove(Model* model, int index) {
  if (!model) return 0;
  model->startEditing();
  const int rc = model->deleteDeviceCommand(index);
  model->finishEditing(true);
  return rc;
}

EditorRows editorRows(uint8_t options, uint8_t mode) {
  EditorRows r;
  if (!(options & DeviceControlCommand::ENABLE_SWITCH)) return r;
  // A command that can't be proportional has the control as its one input, whatever mode is
  // stored.
  if (!(options & DeviceControlCommand::PROPORTIONAL)) {
    r.modes = 1;
    r.control = true;
    return r;
  }
  r.modes = 3;
  r.modeFocusable = true;
  // The stored mode shows one of the three rows; a value outside the three shows none.
  r.control = mode == DeviceControlCommand::INPUT_CONTROL;
  r.channel = mode == DeviceControlCommand::INPUT_CHANNEL;
  r.constant = mode == DeviceControlCommand::INPUT_CONSTANT;
  return r;
}

uint8_t options(Model* model, int index, uint8_t* mode) {
  *mode = 0;
  if (!model) return 0;
  model->startEditing();
  const DeviceControlCommand* c = model->getDeviceCommand(index);
  uint8_t o = 0;
  if (c) {
    // Flags and mode are copied out so that no pointer into the model outlives the bracket.
    o = uint8_t(c->flags & (DeviceControlCommand::ENABLE_SWITCH | DeviceControlCommand::PROPORTIONAL));
    *mode = c->inputType;
  }
  model->finishEditing(false);
  return o;
}

void storeMode(Model* model, int index, int mode) {
  if (!model || mode < 0 || mode > DeviceControlCommand::INPUT_CONSTANT) return;
  model->startEditing();
  if (DeviceControlCommand* c = model->getDeviceCommand(index)) c->inputType = uint8_t(mode);
  model->finishEditing(true);
}

void storeInput(Model* model, int index, const SwitchItem& control, int constant, int channel) {
  if (!model) return;
  model->startEditing();
  if (DeviceControlCommand* c = model->getDeviceCommand(index)) {
    c->control = control;
    // The copied control may carry proportional flags from the form, which this command must not
    // keep.
    if (!(c->flags & DeviceControlCommand::PROPORTIONAL))
      c->control.flags &= uint8_t(~(SwitchItem::PROPORTIONAL | SwitchItem::PROPORTIONAL_ALLOWED));
    // A constant out of range moves to the nearest limit, 200 to 125, while a channel out of range
    // becomes 0, so 25 does not turn into 24.
    c->constant = int8_t(constant < kConstantMin ? kConstantMin : constant > kConstantMax ? kConstantMax : constant);
    c->channel = uint8_t(channel < 0 || channel > kChannelsMax ? 0 : channel);
  }
  model->finishEditing(true);
}

}  // namespace devicecommands
