#include "devices/forminputdevicebox.h"

#include "devices/devicecommands.h"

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

using namespace devicecommands;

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

FormInputDevicebox::FormInputDevicebox(Command* command) : Overview(config.getModel()) {
  setButton(2, SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(3, SOFTKEY_TEXT_DISABLED, &text(kMsgEdit));
  setButton(4, SOFTKEY_TEXT, &text(kMsgOk));
  setTitle(&text(kMsgTitle));
  if (!addOpened(command)) Form::setStatusMessage(&text(kMsgFull), 2);
  buildMenu();
  timerCallback();
}

void FormInputDevicebox::buildMenu() {
  const int previous = focusIndex;
  clearComponents();
  boxes.setSize(0);
  commands.setSize(0);
  int focusRow = -1;
  Vector<int16_t> listed;
  devicecommands::rows(model, &listed);
  if (model) {
    model->startEditing();
    for (unsigned r = 0; r < listed.count; ++r) {
      if (listed[r] < 0) {
        String name;
        deviceName(model->getDeviceCommand(listed[r + 1])->deviceId, &name);
        addComponent(idbLabel(name.data, false, 10, 1));
        boxes.append(nullptr);
        commands.append(-1);
        continue;
      }
      const int i = listed[r];
      const DeviceControlCommand* c = model->getDeviceCommand(i);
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
  setButton(3, onCommand ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &text(kMsgEdit));
}

bool FormInputDevicebox::timerCallback() {
  devicecommands::refresh(model, commands, boxes);
  checkButtons();
  return true;
}

void FormInputDevicebox::deleteFocused() {
  const int index = commandOfRow(focusIndex);
  if (index < 0 || !model) return;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&text(kMsgReallyDelete), nullptr, nullptr, 0, false, 0), true);
  if (fm->formResult == 0) return;
  const int rc = remove(model, index);
  if (rc != 0) Form::setStatusMessage(&text(kMsgResultBase + rc), 3);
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

void FormInputDeviceboxEdit::idText(uint32_t id, String* out) { devicecommands::idText(id, out); }

FormInputDeviceboxEdit::FormInputDeviceboxEdit(Model* m, int i) : model(m), index(i) {
  titleText.assign(text(kMsgTitle));
  setButton(4, SOFTKEY_TEXT, &text(kMsgOk));
  addComponent(new Spacer(-1, 4));
  DeviceControlCommand* c = model ? model->getDeviceCommand(index) : nullptr;
  if (c) {
    options = uint8_t(c->flags & (DeviceControlCommand::ENABLE_SWITCH | DeviceControlCommand::PROPORTIONAL));
    titleText.assign(c->label.data);
    String heading;
    headingText(c->deviceId, &heading);
    addComponent(idbLabel(heading.data, false, 10, 1));
  }
  setTitle(&titleText);
  addComponent(new Spacer(-1, 8));

  static const char* kModeTexts[3];
  kModeTexts[0] = text(kMsgControl).data;
  kModeTexts[1] = text(kMsgChannel).data;
  kModeTexts[2] = text(kMsgConstant).data;
  mode = new Selectbox(kModeTexts, 3, Font::getFont(0), true);
  mode->setChangeCallback(&FormInputDeviceboxEdit::modeChanged, this);
  modeRow = idbFieldRow(kMsgMode, mode);
  addComponent(modeRow);

  control = new Inputbox(c ? &c->control : nullptr, Font::getFont(0));
  control->setChangeCallback(&FormInputDeviceboxEdit::inputChanged, this);
  controlRow = idbFieldRow(kMsgControl, control);
  addComponent(controlRow);

  channelTexts[0] = new String(text(kMsgNone));
  channelCount = 1;
  const int channels = devicecommands::channelCount(model);
  for (int k = 0; k < channels; ++k) {
    String* s = new String();
    channelText(model, k, s);
    channelTexts[channelCount++] = s;
  }
  channel = new Selectbox(channelTexts, channelCount, Font::getFont(0), true);
  channel->setChangeCallback(&FormInputDeviceboxEdit::inputChanged, this);
  channelRow = idbFieldRow(kMsgChannel, channel);
  addComponent(channelRow);

  value = new Intbox32(-125, 125, 0, 1, 0, const_cast<String*>(&text(kMsgPercent)), Font::getFont(0));
  value->setChangeCallback(&FormInputDeviceboxEdit::inputChanged, this);
  valueRow = idbFieldRow(kMsgValue, value);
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
  uint8_t m = 0;
  devicecommands::options(model, index, &m);
  const EditorRows r = editorRows(options, m);
  if (r.modes == 0) mode->setOptions(nullptr, 0);
  mode->disableFocus(!r.modeFocusable);
  modeRow->disableFocus(!r.modeFocusable);
  controlRow->setVisible(r.control);
  channelRow->setVisible(r.channel);
  valueRow->setVisible(r.constant);
}

void FormInputDeviceboxEdit::modeChanged(void* context, FormComponent*) {
  FormInputDeviceboxEdit* self = static_cast<FormInputDeviceboxEdit*>(context);
  if (self->filling || !self->model) return;
  storeMode(self->model, self->index, self->mode->selected);
  self->checkButtons();
}

void FormInputDeviceboxEdit::inputChanged(void* context, FormComponent*) {
  FormInputDeviceboxEdit* self = static_cast<FormInputDeviceboxEdit*>(context);
  if (self->filling || !self->model) return;
  storeInput(self->model, self->index, self->control->item, self->value->value, self->channel->selected);
}

bool FormInputDeviceboxEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
