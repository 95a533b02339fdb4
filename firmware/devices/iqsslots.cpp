#include "devices/iqsslots.h"

#include <string.h>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"

namespace iqsslots {

namespace {

// The device's name from the table into out; false when the table does not know it.
bool deviceName(uint32_t id, String* out) {
  Model* model = config.getModel();
  const bool took = model && model->startEditingIf();
  const Device* d = Model::getDeviceStruct()->getDeviceById(id);
  if (d) {
    char name[Device::kNameSize];
    memcpy(name, d->name, sizeof name);
    name[Device::kNameSize - 1] = 0;
    out->append(name);
  }
  if (took) model->finishEditing(false);
  return d != nullptr;
}

// What a model file keeps of a slot differs between the two entries.
bool storedDiffers(const IQSParam& a, const IQSParam& b) {
  return a.selector2 != b.selector2 || a.byte6 != b.byte6 || (a.sizeState & 0x0F) != (b.sizeState & 0x0F) ||
         a.decimals != b.decimals || strncmp(a.label, b.label, sizeof a.label) != 0 ||
         strncmp(a.unit, b.unit, sizeof a.unit) != 0;
}

}  // namespace

const String& message(int id) { return locale.get(LocaleMessages(id)); }

bool used(const IQSParam* slot) { return slot && slot->deviceId != 0 && slot->param != 0; }

void slotDeviceText(const IQSParam* slot, String* out) {
  out->clear();
  if (!used(slot)) return;
  if (deviceName(slot->deviceId, out))
    out->append(" ");
  else
    out->assign(" ...  ");
  out->append(message(kMsgPin));
  out->append(" ");
  out->int2string(slot->param, 0, 0, '.', false);
}

void headerDeviceText(const IQSParam& e, String* out) {
  out->clear();
  if (!deviceName(e.deviceId, out)) out->assign(" ... ");
  out->append(": ");
  out->int2string(e.param, 0, 0, '.', false);
}

void headerLabelText(const IQSParam& e, bool valuesShown, String* out) {
  out->assign(e.label);
  if (!valuesShown) out->append("  >>");
}

void numberText(const IQSParam& e, String* out) {
  out->clear();
  out->int2string(e.byte6, 0, 0, '.', false);
  out->append(")");
}

void valueText(const IQSParam& e, String* out) {
  out->clear();
  out->int2string(e.getValue(), uint8_t(e.decimals), 0, '.', false);
}

Reading reading(const IQSParam& slot) {
  Reading r;
  if (slot.age == IQSParam::kNoFreshValue) return r;
  r.fresh = true;
  memcpy(r.unit, slot.unit, sizeof r.unit);
  r.unit[IQSParam::kUnitSize - 1] = 0;
  r.decimals = slot.decimals;
  r.value = slot.getValue();
  return r;
}

bool followHeld(Model* model, const IQSParam& e, bool* changed) {
  if (!model) return false;
  uint8_t held = 0;
  IQSParam* stored = model->findIQSTelemetryParam(e, &held);
  if (!stored) return false;
  if (storedDiffers(*stored, e)) *changed = true;
  model->setIQSTelemetryParam(held, e);
  return true;
}

bool choose(Model* model, int slot, const IQSParam& entry) {
  if (!model) return false;
  model->startEditing();
  uint8_t held = 0;
  const bool stored =
      model->findIQSTelemetryParam(entry, &held) == nullptr && model->setIQSTelemetryParam(uint8_t(slot), entry);
  model->finishEditing(true);
  return stored;
}

bool clear(Model* model, int slot) {
  if (!model || slot < 0 || !used(model->getIQSTelemetryParam(slot))) return false;
  model->startEditing();
  model->setIQSTelemetryParam(uint8_t(slot), IQSParam());
  model->finishEditing(true);
  return true;
}

const IQSParam* entryOf(IQSTelemetry* decoder, const Vector<IQSKey>& rowKeys, int row) {
  if (row < 0 || row >= int(rowKeys.count)) return nullptr;
  const IQSKey& k = rowKeys[unsigned(row)];
  return decoder->findValue(k.deviceId, k.pin, k.offset);
}

PickerStep pickerKey(IQSTelemetry* decoder, uint32_t code, const IQSParam* focused, bool* detail) {
  switch (code) {
    case 1:  // F1
      decoder->reset();
      return PICK_REBUILD;
    case 64:  // ENTER
      if (!focused || focused->byte6 != 0) return PICK_NONE;
      if (*detail) return PICK_HANDLED;
      decoder->discoverDevice(focused->deviceId, focused->param);
      *detail = true;
      return PICK_REBUILD;
    case 16:  // F5
    case 32:  // ESC
      if (!*detail) return PICK_CLOSE;
      *detail = false;
      decoder->setDiscoveryState(IQS_LIST_DEVICES);
      return PICK_REBUILD;
    default:
      return PICK_NONE;
  }
}

}  // namespace iqsslots
