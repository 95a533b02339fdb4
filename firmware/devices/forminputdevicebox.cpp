#include "devices/forminputdevicebox.h"

#include <stdio.h>
#include <string.h>

#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/config.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int { kIdbMsgOk = 10, kIdbMsgEdit = 12, kIdbMsgNone = 25, kIdbMsgPercent = 26, kIdbMsgMode = 38,
             kIdbMsgControl = 133, kIdbMsgValue = 149, kIdbMsgChannel = 243, kIdbMsgConstant = 301,
             kIdbMsgResultBase = 313, kIdbMsgReallyDelete = 351, kIdbMsgTitle = 559, kIdbMsgFull = 560 };

// The device's name from the table, or "...".
void idbDeviceName(uint32_t id, String* out) {
  const Device* d = Model::getDeviceStruct()->getDeviceById(id);
  if (d && d->name[0]) {
    char name[Device::kNameSize];
    memcpy(name, d->name, sizeof name);
    name[Device::kNameSize - 1] = 0;
    out->assign(name);
  } else {
    out->assign("...");
  }
}

Label* idbLabel(const char* s, bool right, int margin, int font) {
  Label* l = new Label(s, right, int16_t(margin), Font::getFont(font));
  l->disableFocus(true);
  return l;
}

Row* idbFieldRow(int caption, FormComponent* field) {
  Row* row = new Row();
  row->addComponent(idbLabel(text(caption).data, false, 10, 0), 160);
  row->addComponent(field);
  return row;
}

}  // namespace

// ---- Overview ----

FormInputDevicebox::FormInputDevicebox(Command* command) : model(config.getModel()) {
  setButton(2, SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(3, SOFTKEY_TEXT_DISABLED, &text(kIdbMsgEdit));
  setButton(4, SOFTKEY_TEXT, &text(kIdbMsgOk));
  setTitle(&text(kIdbMsgTitle));
  if (command && model) {
    int index = -1;
    model->startEditing();
    const int rc = model->addDeviceCommand(command, &index);
    model->finishEditing(true);
    if (rc != 0 || index < 0)
      Form::setStatusMessage(&text(kIdbMsgFull), 2);
    else
      addedIndex = index;
  }
  buildMenu();
  timerCallback();
}

int FormInputDevicebox::commandOfRow(int row) const {
  return row >= 0 && row < int(commands.count) ? commands[unsigned(row)] : -1;
}

void FormInputDevicebox::buildMenu() {
  const int previous = focusIndex;
  clearComponents();
  boxes.setSize(0);
  commands.setSize(0);
  int focusRow = -1;
  if (model) {
    model->startEditing();
    uint32_t lastDevice = 0;
    for (int i = 0;; ++i) {
      const DeviceControlCommand* c = model->getDeviceCommand(i);
      if (!c) break;
      if (i == 0 || c->deviceId != lastDevice) {
        String name;
        idbDeviceName(c->deviceId, &name);
        addComponent(idbLabel(name.data, false, 10, 1));
        boxes.append(nullptr);
        commands.append(-1);
        lastDevice = c->deviceId;
      }
      Row* row = new Row();
      char n[12];  // any int
      snprintf(n, sizeof n, "%d", i + 1);
      row->addComponent(idbLabel(n, true, 5, 0), 40);
      InputDevicebox* box = new InputDevicebox(nullptr, Font::getFont(0));
      box->disableFocus(true);
      row->addComponent(box, 150);
      row->addComponent(idbLabel(c->label.data, false, 10, 0));
      row->addComponent(idbLabel(">>", true, 10, 1));
      if (i == addedIndex) focusRow = int(children.count);
      addComponent(row);
      boxes.append(box);
      commands.append(int16_t(i));
    }
    model->finishEditing(false);
  }
  addedIndex = -1;
  if (focusRow >= 0 && focusFront(focusRow)) return;
  if (previous < 0 || !focusFront(previous)) focusFront(0);
}

void FormInputDevicebox::checkButtons() {
  const bool onCommand = commandOfRow(focusIndex) >= 0;
  setButton(2, onCommand ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(3, onCommand ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &text(kIdbMsgEdit));
}

bool FormInputDevicebox::timerCallback() {
  if (model) {
    model->startEditing();
    for (unsigned r = 0; r < boxes.count; ++r) {
      InputDevicebox* box = boxes[r];
      const DeviceControlCommand* c = model->getDeviceCommand(commands[r]);
      if (!box || !c) continue;
      c->getDescription(box->name, int(sizeof box->name));
      box->value = int16_t(c->getRawValue());
    }
    model->finishEditing(false);
  }
  checkButtons();
  return true;
}

void FormInputDevicebox::deleteFocused() {
  const int index = commandOfRow(focusIndex);
  if (index < 0 || !model) return;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&text(kIdbMsgReallyDelete), nullptr, nullptr, 0, false, 0), true);
  if (fm->formResult == 0) return;
  model->startEditing();
  const int rc = model->deleteDeviceCommand(index);
  model->finishEditing(true);
  if (rc != 0) Form::setStatusMessage(&text(kIdbMsgResultBase + rc), 3);
  buildMenu();
}

bool FormInputDevicebox::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  switch (code) {
    case BUTTON_F3:
      deleteFocused();
      break;
    case BUTTON_F4:
    case BUTTON_ENTER: {
      const int index = commandOfRow(focusIndex);
      if (index < 0) return code == BUTTON_F4;
      FormManager::instance()->addForm(new FormInputDeviceboxEdit(model, index), true);
      break;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
  checkButtons();
  return true;
}

// ---- One command's input ----

void FormInputDeviceboxEdit::idText(uint32_t id, String* out) {
  char s[24];
  snprintf(s, sizeof s, " [ %5u:%5u ]", unsigned(id & 0xFFFF), unsigned(id >> 16));
  out->assign(s);
}

FormInputDeviceboxEdit::FormInputDeviceboxEdit(Model* m, int i) : model(m), index(i) {
  titleText.assign(text(kIdbMsgTitle));
  setButton(4, SOFTKEY_TEXT, &text(kIdbMsgOk));
  addComponent(new Spacer(-1, 4));
  DeviceControlCommand* c = model ? model->getDeviceCommand(index) : nullptr;
  if (c) {
    options = uint8_t(c->flags & (DeviceControlCommand::ENABLE_SWITCH | DeviceControlCommand::PROPORTIONAL));
    titleText.assign(c->label.data);
    String heading;
    const Device* d = Model::getDeviceStruct()->getDeviceById(c->deviceId);
    if (d && d->name[0]) {
      char name[Device::kNameSize];
      memcpy(name, d->name, sizeof name);
      name[Device::kNameSize - 1] = 0;
      heading.assign(name);
    }
    String ids;
    idText(c->deviceId, &ids);
    heading.append(ids);
    addComponent(idbLabel(heading.data, false, 10, 1));
  }
  setTitle(&titleText);
  addComponent(new Spacer(-1, 8));

  static const char* kModeTexts[3];
  kModeTexts[0] = text(kIdbMsgControl).data;
  kModeTexts[1] = text(kIdbMsgChannel).data;
  kModeTexts[2] = text(kIdbMsgConstant).data;
  mode = new Selectbox(kModeTexts, 3, Font::getFont(0), true);
  mode->setChangeCallback(&FormInputDeviceboxEdit::modeChanged, this);
  modeRow = idbFieldRow(kIdbMsgMode, mode);
  addComponent(modeRow);

  control = new Inputbox(c ? &c->control : nullptr, Font::getFont(0));
  control->setChangeCallback(&FormInputDeviceboxEdit::inputChanged, this);
  controlRow = idbFieldRow(kIdbMsgControl, control);
  addComponent(controlRow);

  channelTexts[0] = new String(text(kIdbMsgNone));
  channelCount = 1;
  if (model) {
    const int n = (model->commonBits & Model::CB_24CH) ? kChannelsMax : 16;
    for (int k = 0; k < n; ++k) {
      String* s = new String();
      const ModelServo* servo = model->getServo(k);
      setServoLabel(model, servo ? servo->servoCode : 0, k, s);
      channelTexts[channelCount++] = s;
    }
  }
  channel = new Selectbox(channelTexts, channelCount, Font::getFont(0), true);
  channel->setChangeCallback(&FormInputDeviceboxEdit::inputChanged, this);
  channelRow = idbFieldRow(kIdbMsgChannel, channel);
  addComponent(channelRow);

  value = new Intbox32(-125, 125, 0, 1, 0, const_cast<String*>(&text(kIdbMsgPercent)), Font::getFont(0));
  value->setChangeCallback(&FormInputDeviceboxEdit::inputChanged, this);
  valueRow = idbFieldRow(kIdbMsgValue, value);
  addComponent(valueRow);

  setValues();
  checkButtons();
  focusFront(0);
}

FormInputDeviceboxEdit::~FormInputDeviceboxEdit() {
  clearComponents();
  for (int k = 0; k < channelCount; ++k) delete channelTexts[k];
}

void FormInputDeviceboxEdit::setValues() {
  const DeviceControlCommand* c = model ? model->getDeviceCommand(index) : nullptr;
  if (!c) return;
  filling = true;
  control->item = c->control;
  value->value = c->constant;
  value->savedValue = c->constant;
  channel->setIndex(c->channel < channelCount ? c->channel : 0);
  mode->setIndex(c->inputType <= DeviceControlCommand::INPUT_CONSTANT ? c->inputType : 0);
  filling = false;
}

void FormInputDeviceboxEdit::checkButtons() {
  const DeviceControlCommand* c = model ? model->getDeviceCommand(index) : nullptr;
  const int m = c ? c->inputType : 0;
  if (!(options & DeviceControlCommand::ENABLE_SWITCH)) {
    mode->setOptions(nullptr, 0);
    mode->disableFocus(true);
    modeRow->disableFocus(true);
    controlRow->setVisible(false);
    channelRow->setVisible(false);
    valueRow->setVisible(false);
    return;
  }
  const bool proportional = (options & DeviceControlCommand::PROPORTIONAL) != 0;
  mode->disableFocus(!proportional);
  modeRow->disableFocus(!proportional);
  if (!proportional) {
    controlRow->setVisible(true);
    channelRow->setVisible(false);
    valueRow->setVisible(false);
    return;
  }
  controlRow->setVisible(m == DeviceControlCommand::INPUT_CONTROL);
  channelRow->setVisible(m == DeviceControlCommand::INPUT_CHANNEL);
  valueRow->setVisible(m == DeviceControlCommand::INPUT_CONSTANT);
}

void FormInputDeviceboxEdit::modeChanged(void* context, FormComponent*) {
  FormInputDeviceboxEdit* self = static_cast<FormInputDeviceboxEdit*>(context);
  if (self->filling || !self->model) return;
  self->model->startEditing();
  if (DeviceControlCommand* c = self->model->getDeviceCommand(self->index))
    if (self->mode->selected >= 0) c->inputType = uint8_t(self->mode->selected);
  self->model->finishEditing(true);
  self->checkButtons();
}

void FormInputDeviceboxEdit::inputChanged(void* context, FormComponent*) {
  FormInputDeviceboxEdit* self = static_cast<FormInputDeviceboxEdit*>(context);
  if (self->filling || !self->model) return;
  self->model->startEditing();
  if (DeviceControlCommand* c = self->model->getDeviceCommand(self->index)) {
    c->control = self->control->item;
    if (!(self->options & DeviceControlCommand::PROPORTIONAL))
      c->control.flags &= uint8_t(~(SwitchItem::PROPORTIONAL | SwitchItem::PROPORTIONAL_ALLOWED));
    c->constant = int8_t(self->value->value);
    c->channel = uint8_t(self->channel->selected < 0 ? 0 : self->channel->selected);
  }
  self->model->finishEditing(true);
}

bool FormInputDeviceboxEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
