/*
 * Gives the device list screens their operations on the shared device table and the model. The
 * screens work on a copy: takeCopy fills it, tableChanged tells when it is stale, and nextPort and
 * addSimulated choose ports from it, so it should be fresh when they run. Functions that read or
 * change the table hold the model's editing bracket if there is a model, while unusedManualId
 * relies on its caller for that. openDevice looks for a description file first and then for an app
 * to load.
 */
#include "devices/devicelist.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "devices/devicesettings.h"
#include "lua/lua.h"
#include "model/model.h"
#include "runtime/files.h"
#include "runtime/statussink.h"

namespace devicelist {

namespace {

constexpr int kEntryName = 16;
constexpr int kStatusSeconds = 3;

// "<folder>/<name><ext>" when the name may become a file name and the file is not empty.
bool nonEmptyFile(const char* folder, const char* name, const char* ext, String* path) {
  if (!isSafeDeviceFileName(name)) return false;
  path->assign(folder);
  path->append('/');
  path->append(name);
  path->append(ext);
  FileFolder info;
  return fileInfo(path->data, &info) && info.size > 0;
}

}  // namespace

void rowText(const Device& d, String* out) {
  char name[Device::kNameSize];
  memcpy(name, d.name, sizeof name);
  // The name is cut at its last byte in case the record fills the whole array without a zero.
  name[Device::kNameSize - 1] = 0;
  if (name[0]) {
    out->assign(name);
  } else {
    char ids[24];
    // The low half comes first: id 0x00120003 gives "[    3:   18]", 13 characters that the
    // padding brings to 14.
    snprintf(ids, sizeof ids, "[%5u:%5u]", unsigned(d.id & 0xFFFF), unsigned(d.id >> 16));
    out->assign(ids);
  }
  while (out->length < kNameColumns) out->append(' ');
  if (d.port != 0) {
    char n[8];
    snprintf(n, sizeof n, "[%u]", unsigned(d.port));
    out->append(n);
  }
}

// Starts at a random id and steps upwards, wrapping to 0, which is skipped. The loop visits each
// remainder once, so 0 comes back only when every id is taken.
uint32_t unusedManualId(DeviceStruct* table) {
  uint32_t id = uint32_t(rand()) % bus::kLastManualId;
  for (uint32_t tries = 0; tries < bus::kLastManualId; ++tries) {
    if (id != 0 && !table->getDeviceById(id)) return id;
    id = (id + 1) % bus::kLastManualId;
  }
  return 0;
}

int find(const Vector<Device>& v, uint32_t id) {
  for (unsigned i = 0; i < v.count; ++i)
    if (v[i].id == id) return int(i);
  return -1;
}

void prepareModel(Model* model) {
  if (!model) return;
  DeviceStruct* table = Model::getDeviceStruct();
  model->startEditing();
  if (model->receiverId1 == 0) model->receiverId1 = bus::kSimReceiverB;
  if (model->receiverId2 == 0) model->receiverId2 = bus::kSimReceiverA;
  if (model->receiverId900 == 0) model->receiverId900 = bus::kSimReceiverC;
  const bool empty = table->deviceCount() == 0;
  model->finishEditing(false);
  if (empty) model->resetDevices();
  model->startEditing();
  model->setBasicDevices();
  model->finishEditing(false);
}

// The whole table is copied within one bracket, so the rows belong to the same moment.
void takeCopy(Model* model, Vector<Device>* copy) {
  DeviceStruct* table = Model::getDeviceStruct();
  if (model) model->startEditing();
  copy->setSize(0);
  for (int i = 0; i < table->deviceCount(); ++i)
    if (const Device* d = table->getDevice(i)) copy->append(*d);
  if (model) model->finishEditing(false);
}

// Order, names, ports and states do not count as a change. With equal counts it is enough to look
// up each table record in the copy.
bool tableChanged(Model* model, const Vector<Device>& copy) {
  DeviceStruct* table = Model::getDeviceStruct();
  if (model) model->startEditing();
  bool changed = table->deviceCount() != int(copy.count);
  for (int i = 0; !changed && i < table->deviceCount(); ++i) {
    const Device* d = table->getDevice(i);
    const int at = d ? find(copy, d->id) : -1;
    changed = at < 0 || copy[unsigned(at)].hw != d->hw;
  }
  if (model) model->finishEditing(false);
  return changed;
}

void resetTable(Model* model) {
  if (!model) return;
  model->startEditing();
  model->resetDevices();
  model->finishEditing(false);
}

// Texts are appended in database order, so with both vectors empty at the start, text i describes
// entry i. On an error no text is added.
int databaseEntries(Vector<DeviceDesc>* database, Vector<String*>* texts) {
  DeviceSettings* reader = new DeviceSettings();
  const int rc = reader->getDeviceDatabase(database);
  delete reader;
  if (rc != 0) return rc;
  for (unsigned i = 0; i < database->count; ++i) {
    const DeviceDesc& e = (*database)[i];
    String* t = new String(e.name);
    while (t->length < kEntryName) t->append(' ');
    char hw[12];
    snprintf(hw, sizeof hw, "0x%04X ", unsigned(e.hw));
    t->append(hw);
    t->append(e.file);
    texts->append(t);
  }
  return 0;
}

// Gaps are not filled: ports 1 and 3 in use give 4, and no children give 1. Records with id 0 are
// skipped, so they do not occupy a port.
int nextPort(const Vector<Device>& copy, uint32_t parentId) {
  int port = 0;
  for (unsigned i = 0; i < copy.count; ++i)
    if (copy[i].id != 0 && copy[i].parent == parentId && copy[i].port > port) port = copy[i].port;
  return port + 1;
}

bool addSimulated(Model* model, const Vector<Device>& copy, const Device& parent, const DeviceDesc& entry) {
  const int port = nextPort(copy, parent.id);
  // A parent with cntExt 4 and its port 4 in use would need port 5 and is refused.
  if (port > parent.cntExt) {
    StatusSink::post(kNoPorts, kStatusSeconds);
    return false;
  }
  char name[Device::kNameSize] = {};
  // The array starts zeroed and its last byte is left out of the copy, so a long name is cut but
  // still terminated.
  strncpy(name, entry.name.data ? entry.name.data : "", Device::kNameSize - 1);
  DeviceStruct* table = Model::getDeviceStruct();
  if (model) model->startEditing();
  // The id is picked and used within the same bracket, so nothing can take it in between. The new
  // device gets cntExt 0 and therefore cannot be a parent itself.
  const uint32_t id = unusedManualId(table);
  if (id) table->addDevice(id, entry.hw, parent.id, uint8_t(port), entry.protocol, 0, name, 10, 10, 0);
  if (model) model->finishEditing(false);
  return true;
}

Opening openDevice(Model* model, uint32_t id) {
  Opening result;
  Device device;
  bool found = false;
  if (model) model->startEditing();
  if (const Device* d = Model::getDeviceStruct()->getDeviceById(id)) {
    // The record is copied so that the bracket can close before the file and app work below.
    device = *d;
    found = true;
  }
  if (model) model->finishEditing(false);
  if (!found || device.protocol == 0) return result;
  device.name[Device::kNameSize - 1] = 0;
  String path;
  if (nonEmptyFile("./Devices", device.name, ".jsn", &path)) {
    result.kind = Opening::EDIT;
    return result;
  }
  // Set in advance so that each early return below reports a failure; APP replaces it once the
  // form exists.
  result.kind = Opening::FAILED;
  static const char* const kExtensions[] = {".lua", ".lc", ".lc2"};
  for (const char* ext : kExtensions) {
    if (!nonEmptyFile("./Apps", device.name, ext, &path)) continue;
    // Only the first file found is tried.
    uint32_t appId = 0;
    if (Lua::loadSingleFile(path.data, &appId, 3) != 0) return result;
    Lua::AppData* app = Lua::getAppById(appId);
    if (!app) return result;
    if (model) {
      model->startEditing();
      bool listed = false;
      for (unsigned i = 0; i < model->luaApps.count; ++i) listed = listed || model->luaApps[i].appId == appId;
      // An app already in the list is not added twice. It stays listed even if the form lookup
      // below fails.
      if (!listed) model->luaApps.append(LuaAppCfg(appId));
      model->finishEditing(true);
    }
    if (!Lua::getForm(appId, 1, nullptr)) return result;
    result.kind = Opening::APP;
    result.appId = appId;
    // This is a pointer and not a copy, so it is valid no longer than the app's own name.
    result.appName = app->name;
    return result;
  }
  return result;
}

}  // namespace devicelist
