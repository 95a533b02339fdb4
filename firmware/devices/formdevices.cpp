#include "devices/formdevices.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "devices/deviceimages.h"
#include "devices/devicesettings.h"
#include "devices/formdeviceedit.h"
#include "devices/formfiletransfer.h"
#include "devices/forminputdevicebox.h"
#include "lua/lua.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "system/formpassword.h"
#include "system/formpowerswitch.h"
#include "system/systemimages.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  kDevListMsgOk = 10,
  kDevListMsgResultBase = 313,
  kDevListMsgNoConfiguration = 332,
  kDevListMsgRcSwitch = 517,
  kDevListMsgTitle = 548,
};

constexpr const char* kDevListNoPorts = "Not enough EXT ports of parent device";
constexpr int kDevListEntryName = 16;

const Image* devListStatus(DeviceState state) {
  return state == DEVICE_ACTIVE ? &Images::ConfirmSmall : &Images::RejectSmall;
}

int devListFind(const Vector<Device>& v, uint32_t id) {
  for (unsigned i = 0; i < v.count; ++i)
    if (v[i].id == id) return int(i);
  return -1;
}

// "<folder>/<name><ext>" when the name may become a file name and the file is not empty.
bool devListFile(const char* folder, const char* name, const char* ext, String* path) {
  if (!isSafeDeviceFileName(name)) return false;
  path->assign(folder);
  path->append('/');
  path->append(name);
  path->append(ext);
  FileFolder info;
  return fileInfo(path->data, &info) && info.size > 0;
}

}  // namespace

FormDevices::AppFormFactory FormDevices::appFormFactory = nullptr;

Form* FormDevices::instance(void*) { return new FormDevices(); }

FormDevices::FormDevices() : model(config.getModel()) {
  setButton(0, SOFTKEY_IMAGE, &Images::Add);
  setButton(1, SOFTKEY_IMAGE, &Images::Browser);
  setButton(2, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(3, SOFTKEY_IMAGE, commandLinkPicture());
  setButton(4, SOFTKEY_TEXT, &text(kDevListMsgOk));
  helpPage = kHelpPage;
  setTitle(&text(kDevListMsgTitle));
  DeviceStruct* table = Model::getDeviceStruct();
  if (model) {
    // The emulator's bus bridge answers for these receivers itself.
    model->startEditing();
    model->receiverId1 = bus::kSimReceiverB;
    model->receiverId2 = bus::kSimReceiverA;
    model->receiverId900 = bus::kSimReceiverC;
    const bool empty = table->deviceCount() == 0;
    model->finishEditing(false);
    if (empty) model->resetDevices();
    model->startEditing();
    model->setBasicDevices();
    model->finishEditing(false);
  }
  if (FormPassword::locked() && !FormPassword::unlock()) Form::removeForm();
  buildMenu();
  checkButtons();
}

FormDevices::~FormDevices() {
  clearComponents();
  Form::enableLuaLoad(0);
}

void FormDevices::rowText(const Device& d, String* out) {
  char name[Device::kNameSize];
  memcpy(name, d.name, sizeof name);
  name[Device::kNameSize - 1] = 0;
  if (name[0]) {
    out->assign(name);
  } else {
    char ids[24];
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

void FormDevices::buildMenu() {
  const int previous = focusIndex;
  clearComponents();
  DeviceStruct* table = Model::getDeviceStruct();
  if (model) model->startEditing();
  snapshot.setSize(0);
  for (int i = 0; i < table->deviceCount(); ++i)
    if (const Device* d = table->getDevice(i)) snapshot.append(*d);
  if (model) model->finishEditing(false);
  rows.setSize(0);
  listDevices(0, 0);
  String caption(text(kDevListMsgRcSwitch));
  caption.append(" >>");
  LinkSmall* link = new LinkSmall(caption, false, 12, Font::getFont(0));
  link->setChangeCallback(&FormDevices::selectedIndexChanged, this);
  addComponent(link);
  if (children.count) {
    int want = previous < 0 ? 0 : previous;
    if (want >= int(children.count) || !children[unsigned(want)]->setFocus()) focusFront(0);
  }
}

void FormDevices::listDevices(uint32_t parent, uint8_t depth) {
  // The table holds 16 records: deeper means a device is its own ancestor.
  if (depth >= DeviceStruct::kMaxDevices) return;
  for (unsigned i = 0; i < snapshot.count; ++i) {
    const Device d = snapshot[i];
    if (d.id == 0 || d.parent != parent) continue;
    String label;
    rowText(d, &label);
    Row* row = new Row();
    if (depth > 0) row->addComponent(new Spacer(-1, 1), int16_t(8 * depth));
    if (parent != 0) {
      Buttonbox* tree = new Buttonbox(nullptr, &Images::TreeL, Font::getFont(0));
      tree->disableFocus(true);
      row->addComponent(tree, 20);
    }
    Label* name = new Label(label.data, false, 10, Font::getFont(0));
    name->disableFocus(true);
    row->addComponent(name);
    Buttonbox* status = new Buttonbox(nullptr, devListStatus(d.state), Font::getFont(0));
    status->disableFocus(true);
    row->addComponent(status);
    Label* more = d.protocol ? new Label(">>", true, 0, Font::getFont(0)) : new Label("N/A", true, 0, Font::getFont(1));
    more->disableFocus(true);
    row->addComponent(more);
    addComponent(row);
    DeviceRow entry;
    entry.id = d.id;
    entry.statusBox = status;
    rows.append(entry);
    if (d.id != parent) listDevices(d.id, uint8_t(depth + 1));
  }
}

bool FormDevices::timerCallback() {
  DeviceStruct* table = Model::getDeviceStruct();
  if (model) model->startEditing();
  const bool sameCount = table->deviceCount() == int(snapshot.count);
  bool changed = !sameCount;
  for (int i = 0; !changed && i < table->deviceCount(); ++i) {
    const Device* d = table->getDevice(i);
    const int at = d ? devListFind(snapshot, d->id) : -1;
    changed = at < 0 || snapshot[unsigned(at)].hw != d->hw;
  }
  if (sameCount)
    for (unsigned i = 0; i < rows.count; ++i)
      rows[i].statusBox->picture = devListStatus(table->getDeviceState(rows[i].id));
  if (model) model->finishEditing(false);
  if (changed) buildMenu();
  checkButtons();
  return false;
}

const Device* FormDevices::focusedDevice() {
  if (focusIndex < 0 || focusIndex >= int(rows.count)) return nullptr;
  const int at = devListFind(snapshot, rows[unsigned(focusIndex)].id);
  return at < 0 ? nullptr : &snapshot[unsigned(at)];
}

void FormDevices::checkButtons() {
  const Device* d = focusedDevice();
  setButton(1, d && (d->features & Device::kFeatureFiles) ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Browser);
}

uint32_t FormDevices::unusedManualId(DeviceStruct* table) {
  uint32_t id = uint32_t(rand()) % bus::kLastManualId;
  // A random pick may meet a device already added: the next free one is taken instead.
  for (uint32_t tries = 0; tries < bus::kLastManualId; ++tries) {
    if (id != 0 && !table->getDeviceById(id)) return id;
    id = (id + 1) % bus::kLastManualId;
  }
  return 0;
}

void FormDevices::addSimulatedDevice() {
  Vector<DeviceDesc> database;
  DeviceSettings* reader = new DeviceSettings();
  const int rc = reader->getDeviceDatabase(&database);
  delete reader;
  if (rc != 0) {
    Form::setStatusMessage(&text(kDevListMsgResultBase + rc), 3);
    return;
  }
  Vector<String*> texts;
  for (unsigned i = 0; i < database.count; ++i) {
    String* t = new String(database[i].name);
    while (t->length < kDevListEntryName) t->append(' ');
    char hw[12];
    snprintf(hw, sizeof hw, "0x%04X ", unsigned(database[i].hw));
    t->append(hw);
    t->append(database[i].file);
    texts.append(t);
  }
  Selectbox* picker = new Selectbox(texts.data, int(texts.count), Font::getFont(0), false);
  picker->setIndex(-1);
  picker->pickerMode = 1;
  picker->buttonClicked(BUTTON_ENTER, 1);
  const int chosen = picker->selected;
  delete picker;
  for (unsigned i = 0; i < texts.count; ++i) delete texts[i];
  const Device* parent = focusedDevice();
  if (chosen < 0 || chosen >= int(database.count) || !parent) return;
  int port = 0;
  for (unsigned i = 0; i < snapshot.count; ++i)
    if (snapshot[i].id != 0 && snapshot[i].parent == parent->id && snapshot[i].port > port) port = snapshot[i].port;
  ++port;
  if (port > parent->cntExt) {
    Form::setStatusMessage(kDevListNoPorts, 3);
    return;
  }
  const DeviceDesc& entry = database[unsigned(chosen)];
  char name[Device::kNameSize] = {};
  strncpy(name, entry.name.data ? entry.name.data : "", Device::kNameSize - 1);
  DeviceStruct* table = Model::getDeviceStruct();
  if (model) model->startEditing();
  const uint32_t id = unusedManualId(table);
  if (id) table->addDevice(id, entry.hw, parent->id, uint8_t(port), entry.protocol, 0, name, 10, 10, 0);
  if (model) model->finishEditing(false);
  buildMenu();
}

bool FormDevices::openDevice(uint32_t id) {
  Device device;
  bool found = false;
  if (model) model->startEditing();
  if (const Device* d = Model::getDeviceStruct()->getDeviceById(id)) {
    device = *d;
    found = true;
  }
  if (model) model->finishEditing(false);
  if (!found || device.protocol == 0) return true;
  device.name[Device::kNameSize - 1] = 0;
  FormManager* fm = FormManager::instance();
  String path;
  if (devListFile("./Devices", device.name, ".jsn", &path)) {
    fm->addForm(new FormDeviceEdit(model, Model::getDeviceStruct(), id), true);
    return true;
  }
  static const char* const kExtensions[] = {".lua", ".lc", ".lc2"};
  for (const char* ext : kExtensions) {
    if (!devListFile("./Apps", device.name, ext, &path)) continue;
    // Only the first file found is tried.
    uint32_t appId = 0;
    if (Lua::loadSingleFile(path.data, &appId, 3) != 0) return false;
    Lua::AppData* app = Lua::getAppById(appId);
    if (!app) return false;
    if (model) {
      model->startEditing();
      bool listed = false;
      for (unsigned i = 0; i < model->luaApps.count; ++i) listed = listed || model->luaApps[i].appId == appId;
      if (!listed) model->luaApps.append(LuaAppCfg(appId));
      model->finishEditing(true);
    }
    if (!Lua::getForm(appId, 1, nullptr) || !appFormFactory) return false;
    fm->addForm(appFormFactory(appId, 1, app->name, id), true);
    return true;
  }
  return false;
}

bool FormDevices::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  switch (code) {
    case BUTTON_F1:
      addSimulatedDevice();
      return true;
    case BUTTON_F2: {
      const Device* d = focusedDevice();
      if (d && d->id != 0 && (d->features & Device::kFeatureFiles))
        FormManager::instance()->addForm(new FormFileTransferDialog(model, Model::getDeviceStruct(), d->id), true);
      return true;
    }
    case BUTTON_F3:
      if (model) {
        model->startEditing();
        model->resetDevices();
        model->finishEditing(false);
      }
      buildMenu();
      return true;
    case BUTTON_F4:
      FormManager::instance()->addForm(new FormInputDevicebox(nullptr), true);
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_ENTER: {
      const Device* d = focusedDevice();
      if (!d || d->id == 0) return false;
      if (openDevice(d->id)) return true;
      Form::setStatusMessage(&text(kDevListMsgNoConfiguration), 3);
      return false;
    }
    default:
      return false;
  }
}

void FormDevices::selectedIndexChanged(void*, FormComponent*) {
  FormManager::instance()->addForm(new FormPowerSwitchSetting(), true);
}
