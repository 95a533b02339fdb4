#include "devices/formdeviceoptions.h"

#include <stdio.h>

#include "menus/setupstep.h"
#include "model/model.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/row.h"

uint16_t BTEA_FileDate = 0;
uint8_t BTEA_FileVersion = 0;

namespace {

enum : int { kOptMsgOk = 10, kOptMsgBack = 11, kOptMsgTitle = 42, kOptMsgVersion = 228, kOptMsgExport = 550,
             kOptMsgImport = 551, kOptMsgFiles = 704 };

Row* optLinkRow(const String& caption) {
  Row* row = new Row();
  Label* name = new Label(caption.data, false, 10, Font::getFont(0));
  Label* arrow = new Label(">>", true, 0, Font::getFont(0));
  name->disableFocus(true);
  arrow->disableFocus(true);
  row->addComponent(name);
  row->addComponent(arrow);
  return row;
}

}  // namespace

FormDeviceOptions::FormDeviceOptions(Model* m, uint32_t deviceId) : model(m) {
  setButton(0, SOFTKEY_TEXT, &text(kOptMsgBack));
  setButton(4, SOFTKEY_TEXT, &text(kOptMsgOk));
  setTitle(&text(kOptMsgTitle));
  if (model) model->startEditing();
  if (const Device* d = Model::getDeviceStruct()->getDeviceById(deviceId)) device = *d;
  if (model) model->finishEditing(false);
  buildMenu();
}

void FormDeviceOptions::headerText(const Device& d, String* out) {
  char ids[24];
  snprintf(ids, sizeof ids, " [%5u:%5u]", unsigned(d.id & 0xFFFF), unsigned(d.id >> 16));
  char name[Device::kNameSize];
  memcpy(name, d.name, sizeof name);
  name[Device::kNameSize - 1] = 0;
  out->assign(name);
  out->append(ids);
}

void FormDeviceOptions::infoText(const Device& d, String* out) {
  char date[24];
  snprintf(date, sizeof date, "%u/%02u/%02u | ", unsigned(1980 + (BTEA_FileDate >> 9)),
           unsigned((BTEA_FileDate >> 5) & 0x0F), unsigned(BTEA_FileDate & 0x1F));
  out->assign(date);
  out->append(text(kOptMsgVersion));
  char fw[40];
  snprintf(fw, sizeof fw, " FW %2X.%02X, CFG %u", unsigned(d.verH), unsigned(d.verL), unsigned(BTEA_FileVersion));
  out->append(fw);
}

void FormDeviceOptions::buildMenu() {
  clearComponents();
  String header;
  headerText(device, &header);
  addComponent(new Label(header.data, false, 10, Font::getFont(1)));
  addComponent(new Spacer(-1, 15));
  addComponent(optLinkRow(text(kOptMsgExport)));
  addComponent(optLinkRow(text(kOptMsgImport)));
  if (device.features & Device::kFeatureFiles) addComponent(optLinkRow(text(kOptMsgFiles)));
  addComponent(new Spacer(-1, 30));
  String info;
  infoText(device, &info);
  Row* row = new Row();
  row->addComponent(new Label(info.data, true, 0, Font::getFont(3)));
  row->disableFocus(true);
  addComponent(row);
  focusFront(2);
}

bool FormDeviceOptions::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ENTER:
      if (focusIndex == 2) result = OPTION_EXPORT;
      else if (focusIndex == 3) result = OPTION_IMPORT;
      else if (focusIndex == 4 && (device.features & Device::kFeatureFiles)) result = OPTION_FILES;
      Form::removeForm();
      return true;
    case BUTTON_F1:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}
