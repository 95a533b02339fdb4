// What the device list ("Device Explorer") of either generation does with the device table and
// the model, apart from drawing: the row texts, the copy of the table and when it is stale, the
// model's receivers, simulated devices from the database and what a device's ENTER opens.
#pragma once

#include <stdint.h>

#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;
struct DeviceDesc;

namespace devicelist {

constexpr int kNameColumns = 14;
constexpr int kHelpPage = 15;
enum : int {
  kMsgOk = 10,
  kMsgResultBase = 313,
  kMsgNoConfiguration = 332,
  kMsgRcSwitch = 517,
  kMsgTitle = 548,
};
constexpr const char* kNoPorts = "Not enough EXT ports of parent device";

// "<name or [low:high]>" padded to 14 characters, then "[port]" for a device on a port.
void rowText(const Device& device, String* out);
// A free id for a device added by hand: 1 to 65534 and not in the table (the random pick, or
// the next free one after it); 0 when none is free.
uint32_t unusedManualId(DeviceStruct* table);
// Position of the device in the copy, or -1.
int find(const Vector<Device>& copy, uint32_t id);

// On opening: the receivers the model has not paired take the ids the emulator answers for
// (a paired receiver keeps its own id, so saving the model never loses it); an empty table is
// reset; the model's receivers are registered.
void prepareModel(Model* model);
// The table copied into `copy`.
void takeCopy(Model* model, Vector<Device>* copy);
// True when the table holds other devices (by id and hardware) than the copy.
bool tableChanged(Model* model, const Vector<Device>& copy);
// Walks the copy as a tree from the top: each device under `parent` that `listed(device,
// parent)` accepts goes to visit(device, parent, depth), then the devices under it. The table
// holds kMaxDevices records, so a deeper walk means a device is its own ancestor: it ends there.
template <class Listed, class Visit>
void walkTree(const Vector<Device>& copy, Listed listed, Visit visit, uint32_t parent = 0, int depth = 0) {
  if (depth >= DeviceStruct::kMaxDevices) return;
  for (unsigned i = 0; i < copy.count; ++i) {
    const Device d = copy[i];
    if (!listed(d, parent)) continue;
    visit(d, parent, depth);
    if (d.id != parent) walkTree(copy, listed, visit, d.id, depth + 1);
  }
}
// The device list's rows: every device in the table under its parent.
inline bool underParent(const Device& d, uint32_t parent) { return d.id != 0 && d.parent == parent; }

// A device list's timer tick: true when the table no longer matches the copy (the caller
// rebuilds); otherwise each row's device state (by the row's `id`) goes to `show(row, state)`
// with the model's editing held. ModelT is Model, complete where used.
template <class ModelT, class Row, class Show>
bool refreshStates(ModelT* model, const Vector<Device>& copy, Vector<Row>& rows, Show show) {
  if (tableChanged(model, copy)) return true;
  DeviceStruct* table = ModelT::getDeviceStruct();
  if (model) model->startEditing();
  for (unsigned i = 0; i < rows.count; ++i) show(rows[i], table->getDeviceState(rows[i].id));
  if (model) model->finishEditing(false);
  return false;
}
// F3: the table emptied and the model's receivers registered again.
void resetTable(Model* model);

// The device database as picker texts ("<name padded to 16>0xHHHH <file>"); 0 or the reader's
// result code (the caller shows message 313 + code). The caller deletes the texts.
int databaseEntries(Vector<DeviceDesc>* database, Vector<String*>* texts);
// The port a device added under the parent would take: one above the highest in use.
int nextPort(const Vector<Device>& copy, uint32_t parentId);
// Adds the database entry as a simulated device under the parent; false (and the status
// message) when the parent has no port left.
bool addSimulated(Model* model, const Vector<Device>& copy, const Device& parent, const DeviceDesc& entry);

// What ENTER on a device opens.
struct Opening {
  enum Kind : uint8_t { NOTHING, EDIT, APP, FAILED } kind = NOTHING;
  uint32_t appId = 0;
  const char* appName = nullptr;
};
// Looks up the device's description ("./Devices/<name>.jsn") or its app ("./Apps/<name>.lua",
// ".lc", ".lc2"; the first file found is loaded, listed in the model and must have a form).
Opening openDevice(Model* model, uint32_t id);

}  // namespace devicelist
