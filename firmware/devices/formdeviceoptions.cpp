/*
 * Builds a menu page from a private copy of one device record and turns the focused row into an
 * option number when the user confirms. The constructor copies the record between startEditing and
 * finishEditing, and buildMenu then lays out the rows from that copy, without going back to the
 * table. The choice is left in result, which returnValue hands to the caller once the form has
 * closed.
 */
#include "devices/formdeviceoptions.h"

#include "devices/deviceoptionstext.h"
#include "menus/setupstep.h"
#include "model/model.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

enum : int { kOptMsgOk = 10, kOptMsgBack = 11, kOptMsgTitle = 42, kOptMsgExport = 550,
             kOptMsgImport = 551, kOptMsgFiles = 704 };

Row* optLinkRow(const String& caption) {
  Row* row = new Row();
  Label* name = new Label(caption.data, false, 10, Font::getFont(0));
  Label* arrow = new Label(">>", true, 0, Font::getFont(0));
  // Neither label takes the focus, so it rests on the row as a whole.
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
  // With an unknown id, device keeps its default values and the page is built from those.
  if (const Device* d = Model::getDeviceStruct()->getDeviceById(deviceId)) device = *d;
  if (model) model->finishEditing(false);
  buildMenu();
}

void FormDeviceOptions::buildMenu() {
  clearComponents();
  String header;
  deviceoptions::headerText(device, &header);
  addComponent(new Label(header.data, false, 10, Font::getFont(1)));
  addComponent(new Spacer(-1, 15));
  addComponent(optLinkRow(text(kOptMsgExport)));
  addComponent(optLinkRow(text(kOptMsgImport)));
  if (device.features & Device::kFeatureFiles) addComponent(optLinkRow(text(kOptMsgFiles)));
  addComponent(new Spacer(-1, 30));
  String info;
  deviceoptions::infoText(device, &info);
  Row* row = new Row();
  row->addComponent(new Label(info.data, true, 0, Font::getFont(3)));
  row->disableFocus(true);
  addComponent(row);
  // The header is component 0 and the spacer 1, so 2 is the export row.
  focusFront(2);
}

bool FormDeviceOptions::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ENTER:
      // The device is passed along because the files row exists only with kFeatureFiles. F1 and
      // ESC leave result at OPTION_NONE.
      result = deviceoptions::optionOfRow(device, focusIndex);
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
