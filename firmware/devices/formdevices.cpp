/*
 * Shows the device table as an indented tree and opens what belongs to the focused device.
 * buildMenu copies the table into snapshot and adds the device rows before the power switch link,
 * so one focusIndex serves both the children and rows. The keys look up the focused device in that
 * copy and hand its id on to the forms they open. The timer refreshes the online marks and
 * rebuilds the page when refreshStates asks for it.
 */
#include "devices/formdevices.h"

#include <stdio.h>
#include <string.h>

#include "devices/deviceimages.h"
#include "devices/devicelist.h"
#include "devices/devicesettings.h"
#include "devices/formdeviceedit.h"
#include "devices/formfiletransfer.h"
#include "devices/forminputdevicebox.h"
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

const Image* devListStatus(DeviceState state) {
  return state == DEVICE_ACTIVE ? &Images::ConfirmSmall : &Images::RejectSmall;
}

}  // namespace

FormDevices::AppFormFactory FormDevices::appFormFactory = nullptr;

Form* FormDevices::instance(void*) { return new FormDevices(); }

FormDevices::FormDevices() : model(config.getModel()) {
  setButton(0, SOFTKEY_IMAGE, &Images::Add);
  setButton(1, SOFTKEY_IMAGE, &Images::Browser);
  setButton(2, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(3, SOFTKEY_IMAGE, commandLinkPicture());
  setButton(4, SOFTKEY_TEXT, &text(devicelist::kMsgOk));
  helpPage = kHelpPage;
  setTitle(&text(devicelist::kMsgTitle));
  devicelist::prepareModel(model);
  if (FormPassword::locked() && !FormPassword::unlock()) Form::removeForm();
  buildMenu();
  checkButtons();
}

FormDevices::~FormDevices() {
  clearComponents();
  Form::enableLuaLoad(0);
}

void FormDevices::rowText(const Device& d, String* out) { devicelist::rowText(d, out); }

void FormDevices::buildMenu() {
  // Taken before the children go, so that the new page can focus the same position; if rows have
  // moved, that may be a different device.
  const int previous = focusIndex;
  clearComponents();
  devicelist::takeCopy(model, &snapshot);
  // The entries point to status boxes of the previous rows, so they are dropped before listDevices
  // fills the list again.
  rows.setSize(0);
  listDevices();
  String caption(text(devicelist::kMsgRcSwitch));
  caption.append(" >>");
  LinkSmall* link = new LinkSmall(caption, false, 12, Font::getFont(0));
  link->setChangeCallback(&FormDevices::selectedIndexChanged, this);
  // Added after the device rows, the link gets index rows.count, which focusedDevice answers with
  // null. Placed first, it would shift each row against its entry in rows.
  addComponent(link);
  if (children.count) {
    int want = previous < 0 ? 0 : previous;
    // With three devices the children are 0 to 3: a previous index of 5 is out of range and the
    // focus goes to the front, as it does when the wanted child refuses it.
    if (want >= int(children.count) || !children[unsigned(want)]->setFocus()) focusFront(0);
  }
}

void FormDevices::listDevices() {
  devicelist::walkTree(snapshot, devicelist::underParent,
                       [this](const Device& d, uint32_t parent, int depth) { addDeviceRow(d, parent, depth); });
}

void FormDevices::addDeviceRow(const Device& d, uint32_t parent, int depth) {
  String label;
  rowText(d, &label);
  Row* row = new Row();
  // Eight pixels for each level: a device at depth 2 is moved in by 16.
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
  // A device without a protocol shows "N/A" in place of the arrow, but its row is built and listed
  // like the others.
  Label* more = d.protocol ? new Label(">>", true, 0, Font::getFont(0)) : new Label("N/A", true, 0, Font::getFont(1));
  more->disableFocus(true);
  row->addComponent(more);
  addComponent(row);
  // Appended once for each row added, which keeps rows[i] and child i the same device.
  DeviceRow entry;
  entry.id = d.id;
  entry.statusBox = status;
  rows.append(entry);
}

bool FormDevices::timerCallback() {
  // A changed state only swaps the picture in the existing box. A true result means that is not
  // enough, and buildMenu then replaces the snapshot, the rows and the box pointers together.
  if (devicelist::refreshStates(model, snapshot, rows, [](DeviceRow& row, DeviceState state) {
        row.statusBox->picture = devListStatus(state);
      }))
    buildMenu();
  checkButtons();
  return false;
}

// The result points into snapshot, so it must not be kept across buildMenu, which fills that list
// anew.
const Device* FormDevices::focusedDevice() {
  if (focusIndex < 0 || focusIndex >= int(rows.count)) return nullptr;
  const int at = devicelist::find(snapshot, rows[unsigned(focusIndex)].id);
  return at < 0 ? nullptr : &snapshot[unsigned(at)];
}

void FormDevices::checkButtons() {
  const Device* d = focusedDevice();
  // This changes only the look of the key; the F2 branch tests the feature again before it opens
  // the browser.
  setButton(1, d && (d->features & Device::kFeatureFiles) ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Browser);
}

uint32_t FormDevices::unusedManualId(DeviceStruct* table) { return devicelist::unusedManualId(table); }

void FormDevices::addSimulatedDevice() {
  Vector<DeviceDesc> database;
  Vector<String*> texts;
  const int rc = devicelist::databaseEntries(&database, &texts);
  if (rc != 0) {
    // The error code selects the message: a code of 2 shows text kMsgResultBase + 2.
    Form::setStatusMessage(&text(devicelist::kMsgResultBase + rc), 3);
    return;
  }
  Selectbox* picker = new Selectbox(texts.data, int(texts.count), Font::getFont(0), false);
  // Starting at -1 lets an unmade choice be told from entry 0. The box is never added to the page:
  // the ENTER sent to it below opens the choice, and selected is read as soon as that call
  // returns.
  picker->setIndex(-1);
  picker->pickerMode = 1;
  picker->buttonClicked(BUTTON_ENTER, 1);
  const int chosen = picker->selected;
  delete picker;
  // The strings belong to this method. They go after the picker, which was given their array.
  for (unsigned i = 0; i < texts.count; ++i) delete texts[i];
  // The new device is attached to the focused one, so with the focus on the link nothing is added.
  const Device* parent = focusedDevice();
  if (chosen < 0 || chosen >= int(database.count) || !parent) return;
  if (devicelist::addSimulated(model, snapshot, *parent, database[unsigned(chosen)])) buildMenu();
}

// True means the key is dealt with, also when there is nothing to open; false makes the ENTER
// branch show the "no configuration" message.
bool FormDevices::openDevice(uint32_t id) {
  const devicelist::Opening o = devicelist::openDevice(model, id);
  FormManager* fm = FormManager::instance();
  switch (o.kind) {
    case devicelist::Opening::NOTHING:
      return true;
    case devicelist::Opening::EDIT:
      fm->addForm(new FormDeviceEdit(model, Model::getDeviceStruct(), id), true);
      return true;
    case devicelist::Opening::APP:
      if (!appFormFactory) return false;
      fm->addForm(appFormFactory(o.appId, 1, o.appName, id), true);
      return true;
    default:
      return false;
  }
}

bool FormDevices::buttonClicked(ButtonCode code, int count) {
  // The base form sees the key first and may move the focus, so the browser key is set again for
  // the row now focused.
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
        // The reset is enclosed in an edit of the model, which is finished before buildMenu takes
        // its new copy of the table.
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
      Form::setStatusMessage(&text(devicelist::kMsgNoConfiguration), 3);
      return false;
    }
    default:
      return false;
  }
}

void FormDevices::selectedIndexChanged(void*, FormComponent*) {
  FormManager::instance()->addForm(new FormPowerSwitchSetting(), true);
}
