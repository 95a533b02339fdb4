#include "devices/formdevices.h"

#include <string.h>

#include "devices/devicelist.h"
#include "devices/devicerows.h"
#include "devices/devicesettings.h"
#include "devices/formdeviceedit.h"
#include "devices/formexplorer.h"
#include "devices/formfiletransfer.h"
#include "devices/forminputdevicebox.h"
#include "devices/inputdevicebox.h"
#include "devices/formiqstelemetry.h"
#include "lua/formluaapp.h"
#include "menus/formheliwizard.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formrcswitch.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

constexpr int kDevStatusSeconds = 3;

}  // namespace

Form* FormDevices::instance(void*) { return new FormDevices(); }

FormDevices::FormDevices()
    : model(config.getModel()), title_(text(devicelist::kMsgTitle)), ok_(text(devicelist::kMsgOk)) {
  buttons[0] = {KEY_PICTURE, &Images::Add};
  buttons[1] = {KEY_PICTURE_INACTIVE, &Images::Browser};
  buttons[2] = {KEY_PICTURE, &Images::Refresh};
  buttons[3] = {KEY_PICTURE, &Images::CmdLinkSorel};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(devicelist::kHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  devicelist::prepareModel(model);
  if (config.isLocked()) {
    openLaterForm(LF_PASSWORD, true, 0);
    if (config.isLocked()) removeForm();
  }
  buildMenu();
  checkButtons();
}

FormDevices::~FormDevices() { enableLuaLoad(0); }

bool FormDevices::isDeviceIndex(int index) const { return index >= 0 && index < content->count() - 1; }

const Device* FormDevices::focusedDevice() const {
  const int index = content->focusedIndex;
  if (!isDeviceIndex(index) || index >= int(rows.count)) return nullptr;
  const int at = devicelist::find(copy, rows[unsigned(index)].id);
  return at < 0 ? nullptr : &copy[unsigned(at)];
}

void FormDevices::buildMenu() {
  const int previous = content->focusedIndex;
  content->clearComponents();
  devicelist::takeCopy(model, &copy);
  rows.setSize(0);
  listDevices();
  String caption(text(devicelist::kMsgRcSwitch));
  caption.append(" >>");
  LinkSmall* link = new LinkSmall(caption.data, -1, false, 0, 0);
  link->callback = selectedIndexChanged;
  link->callbackContext = this;
  content->addComponent(link);
  if (!content->setFocus(true, previous > 0 ? previous : 0)) content->setFocusBack(true, content->count() - 1);
}

void FormDevices::listDevices() {
  devicelist::walkTree(copy, devicelist::underParent,
                       [this](const Device& d, uint32_t parent, int depth) { addDeviceRow(d, parent, depth); });
}

void FormDevices::addDeviceRow(const Device& d, uint32_t parent, int depth) {
  String label;
  devicelist::rowText(d, &label);
  BigRow* row = new BigRow(5);
  if (depth > 0) row->addComponent(new Spacer(-1, 1), int16_t(8 * depth));
  if (parent != 0) row->addComponent(devicePicture(&Images::TreeL), 20);
  row->addComponent(new Label(label.data, false, 0, 0), int16_t(parent == 0 ? 230 : 210 - 8 * depth));
  Buttonbox* state = devicePicture(devicePresence(d.state));
  row->addComponent(state, 30);
  if (d.protocol) row->addComponent(new Label(">>", true, 12, 0), 40);
  else row->addComponent(new Label("N/A", true, 12, 1), 50);
  content->addComponent(row);
  DeviceRow entry;
  entry.id = d.id;
  entry.stateBox = state;
  rows.append(entry);
}

bool FormDevices::timerCallback() {
  if (devicelist::refreshStates(model, copy, rows, [](DeviceRow& row, DeviceState state) {
        row.stateBox->image = devicePresence(state);
      }))
    buildMenu();
  checkButtons();
  return false;
}

void FormDevices::checkButtons() {
  const Device* d = focusedDevice();
  buttons[1].kind = d && (d->features & Device::kFeatureFiles) ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
}

void FormDevices::addSimulatedDevice() {
  Vector<DeviceDesc> database;
  Vector<String*> texts;
  const int rc = devicelist::databaseEntries(&database, &texts);
  if (rc != 0) {
    setStatusMessage(text(devicelist::kMsgResultBase + rc), kDevStatusSeconds);
    return;
  }
  Selectbox* picker = new Selectbox(texts.data, int(texts.count), 0, false);
  picker->setIndex(-1);
  picker->boxFlags |= ListBox::USE_PICKER;
  picker->buttonClicked(BTN_ENTER, 1);
  const int chosen = picker->selectedIndex();
  delete picker;
  for (unsigned i = 0; i < texts.count; ++i) delete texts[i];
  const Device* parent = focusedDevice();
  if (chosen < 0 || chosen >= int(database.count) || !parent) return;
  if (devicelist::addSimulated(model, copy, *parent, database[unsigned(chosen)])) buildMenu();
}

void FormDevices::openDevice(uint32_t id) {
  const devicelist::Opening o = devicelist::openDevice(model, id);
  switch (o.kind) {
    case devicelist::Opening::NOTHING:
      return;
    case devicelist::Opening::EDIT:
      FormManager::instance(nullptr)->addForm(new FormDeviceEdit(model, Model::getDeviceStruct(), id), true);
      return;
    case devicelist::Opening::APP: {
      String title(o.appName ? o.appName : "");
      FormManager::instance(nullptr)->addForm(new FormLuaApp(o.appId, 1, &title, id), true);
      return;
    }
    default:
      setStatusMessage(text(devicelist::kMsgNoConfiguration), kDevStatusSeconds);
  }
}

bool FormDevices::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      addSimulatedDevice();
      return false;
    case BTN_F2: {
      const Device* d = focusedDevice();
      if (d && d->id != 0 && (d->features & Device::kFeatureFiles))
        FormManager::instance(nullptr)->addForm(new FormFileTransferDialog(model, Model::getDeviceStruct(), d->id), true);
      return false;
    }
    case BTN_F3:
      devicelist::resetTable(model);
      buildMenu();
      return true;
    case BTN_F4:
      FormManager::instance(nullptr)->addForm(new FormInputDevicebox(nullptr), true);
      return false;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    case BTN_ENTER: {
      const Device* d = focusedDevice();
      if (d) openDevice(d->id);
      return false;
    }
    default:
      return false;
  }
}

void FormDevices::selectedIndexChanged(void*, FormComponent*) {
  if (FormManager* m = FormManager::instance(nullptr)) m->addForm(new FormPowerSwitchSetting(), true);
}

void registerDeviceForms() {
  registerMenuForm(MC_DEVICES, FormDevices::instance);
  registerMenuForm(MC_FILE_BROWSER, FormExplorer::instance);
  registerLaterForm(LF_DEVICE_LIST, [](int) -> Form* { return new FormDevices(); });
  registerServoTelemetryForms();
  InputDevicebox::deviceFormFactory = &FormInputDevicebox::forCommand;
  // The helicopter assistant's flybarless line opens the unit's own pages.
  FormWizard::deviceEdit = [](Model* model, DeviceStruct* devices, uint32_t id) -> Form* {
    return new FormDeviceEdit(model, devices, id);
  };
}
