#include "devices/formdeviceoptions.h"

#include "model/model.h"
#include "system-screens/systemhooks.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kOptMsgOk = 10, kOptMsgBack = 11 };
constexpr int16_t kOptCaptionWidth = 250;
constexpr int16_t kOptRowHeight = 20;
constexpr int16_t kOptRowPadding = 5;

Row* optLinkRow(const char* caption) {
  Row* row = new Row(2);
  row->height = uint16_t(kOptRowHeight);
  row->padding = kOptRowPadding;
  row->addComponent(new Label(caption, false, 0, 0), kOptCaptionWidth);
  row->addComponent(new Label(">>", false, 0, 0), -1);
  return row;
}

}  // namespace

FormDeviceOptions::FormDeviceOptions(Model* m, uint32_t deviceId)
    : model(m), title_(text(deviceoptions::kMsgTitle)), back_(text(kOptMsgBack)), ok_(text(kOptMsgOk)) {
  buttons[0] = {KEY_TEXT, &back_};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  if (model) model->startEditing();
  if (const Device* d = Model::getDeviceStruct()->getDeviceById(deviceId)) device = *d;
  if (model) model->finishEditing(false);
  buildMenu();
}

void FormDeviceOptions::buildMenu() {
  content->clearComponents();
  String header;
  deviceoptions::headerText(device, &header);
  content->addComponent(new Label(header.data, false, 0, 1));
  content->addComponent(new Spacer(-1, 15));
  content->addComponent(optLinkRow(text(deviceoptions::kMsgExport)));
  content->addComponent(optLinkRow(text(deviceoptions::kMsgImport)));
  const bool files = (device.features & Device::kFeatureFiles) != 0;
  if (files) content->addComponent(optLinkRow(text(deviceoptions::kMsgFiles)));
  content->addComponent(new Spacer(-1, files ? 10 : 30));
  String info;
  deviceoptions::infoText(device, &info);
  Row* row = new Row(1);
  row->padding = 0;
  row->addComponent(new Label(info.data, true, 0, 3), -1);
  row->disableFocus(true);
  content->addComponent(row);
  content->setFocus(true, 2);
}

bool FormDeviceOptions::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ENTER:
      result = deviceoptions::optionOfRow(device, content->focusedIndex);
      removeForm();
      return true;
    case BTN_F1:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
