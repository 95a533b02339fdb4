/*
 * Shows the model's device commands under a heading for each device, keeps their input values
 * current on a timer, and opens an editor for the focused one. In the list, content rows, commands
 * and boxes share one row number; buildMenu refills all three together, and the keys and the
 * refresh rely on that match. The editor has no save step: its field callbacks store a change in
 * the model at once. While the editor fills its own fields, the filling flag stops those callbacks
 * from storing.
 */
#include "devices/forminputdevicebox.h"

#include <stdio.h>

#include "devices/devicecommands.h"
#include "devices/devices.h"
#include "devices/inputdevicebox.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

using namespace devicecommands;

constexpr int16_t kIdbNumberWidth = 40;
constexpr int16_t kIdbInputWidth = 50;
constexpr int16_t kIdbNameWidth = 190;
constexpr int16_t kIdbArrowWidth = 30;

Label* idbLabel(const char* s, bool right, int padding, Font_Enum font) {
  return new Label(s ? s : "", right, int16_t(padding), font);
}

Row* idbFieldRow(int caption, FormComponent* field) {
  Row* row = new Row(2);
  row->addComponent(idbLabel(text(caption), false, 0, 0), -1);
  row->addComponent(field, -1);
  return row;
}

}  // namespace

// ---- Overview ----

FormInputDevicebox::FormInputDevicebox(Command* command)
    : Overview(config.getModel()), title_(text(kMsgTitle)), ok_(text(kMsgOk)), edit_(text(kMsgEdit)) {
  buttons[2] = {KEY_PICTURE_INACTIVE, &Images::Delete};
  buttons[3] = {KEY_TEXT_INACTIVE, &edit_};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // This comes before buildMenu so that a command stored here already has its row when the list is
  // made. On failure the form still opens, with a status message.
  if (!addOpened(command)) setStatusMessage(text(kMsgFull), 2);
  buildMenu();
  timerCallback();
}

// Rebuilds the whole list, so pointers to earlier rows or boxes must not be kept across a call.
// The focused row is read first because clearing the content drops the rows it refers to.
void FormInputDevicebox::buildMenu() {
  const int previous = content->focusedIndex;
  content->clearComponents();
  boxes.setSize(0);
  devicecommands::rows(model, &commands);
  int focusRow = -1;
  if (model) {
    model->startEditing();
    for (unsigned r = 0; r < commands.count; ++r) {
      // A negative entry stands for a heading and takes its device from the entry after it. With
      // entries -1, 4, 7, row 0 is headed by the device of command 4, so a heading must be
      // followed by a command.
      if (commands[r] < 0) {
        String name;
        deviceName(model->getDeviceCommand(commands[r + 1])->deviceId, &name);
        Row* heading = new Row(1);
        heading->addComponent(idbLabel(name.data, false, 0, 1), -1);
        heading->disableFocus(true);
        content->addComponent(heading);
        // The null entry keeps boxes in step with the rows; without it the boxes after a heading
        // would belong to the wrong commands.
        boxes.append(nullptr);
        continue;
      }
      const int i = commands[r];
      const DeviceControlCommand* c = model->getDeviceCommand(i);
      Row* row = new Row(4);
      char n[12];
      snprintf(n, sizeof n, "%d", i + 1);
      row->addComponent(idbLabel(n, true, 5, 0), kIdbNumberWidth);
      InputDevicebox* box = new InputDevicebox(nullptr, 0);
      // The box only displays here. Without focus of its own it does not take the ENTER that opens
      // the editor.
      box->disableFocus(true);
      row->addComponent(box, kIdbInputWidth);
      row->addComponent(idbLabel(c->label.data, false, 0, 0), kIdbNameWidth);
      row->addComponent(idbLabel(">>", false, 0, 1), kIdbArrowWidth);
      if (i == addedIndex) focusRow = int(r);
      content->addComponent(row);
      boxes.append(box);
    }
    model->finishEditing(false);
  }
  // The added command draws the focus for one build only; later builds return to the previous row.
  addedIndex = -1;
  // An added command's row wins over the previous focus. If row 5 had the focus and can't take it
  // any more, for instance after a deletion at the end, the search goes back from row 4.
  const int start = focusRow >= 0 ? focusRow : previous > 0 ? previous : 0;
  if (content->count() && !content->setFocus(true, start)) content->setFocusBack(true, start - 1);
}

// Delete and edit are active only on a command row; a heading gives a negative index.
void FormInputDevicebox::checkButtons() {
  const bool onCommand = commandOfRow(content->focusedIndex) >= 0;
  buttons[2] = {onCommand ? KEY_PICTURE : KEY_PICTURE_INACTIVE, &Images::Delete};
  buttons[3] = {onCommand ? KEY_TEXT : KEY_TEXT_INACTIVE, &edit_};
}

bool FormInputDevicebox::timerCallback() {
  devicecommands::refresh(model, commands, boxes);
  checkButtons();
  return true;
}

// The index is fetched before the question opens, and the result is read right after addForm,
// which therefore has to return only once the question is answered. A nonzero code from remove
// selects its message by offset, so 2 shows text kMsgResultBase + 2. The list is rebuilt in either
// case.
void FormInputDevicebox::deleteFocused() {
  const int index = commandOfRow(content->focusedIndex);
  if (index < 0 || !model) return;
  FormManager* fm = FormManager::instance(nullptr);
  String question(text(kMsgReallyDelete));
  fm->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
  if (fm->result == 0) return;
  const int rc = remove(model, index);
  if (rc != 0) setStatusMessage(text(kMsgResultBase + rc), 3);
  buildMenu();
}

bool FormInputDevicebox::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F3:
      deleteFocused();
      break;
    case BTN_F4:
    case BTN_ENTER: {
      const int index = commandOfRow(content->focusedIndex);
      // Without a command under the focus, F4 counts as handled but ENTER is passed on.
      if (index < 0) return code == BTN_F4;
      FormManager::instance(nullptr)->addForm(new FormInputDeviceboxEdit(model, index), true);
      buildMenu();
      break;
    }
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
  checkButtons();
  return true;
}

// ---- One command's input ----

FormInputDeviceboxEdit::FormInputDeviceboxEdit(Model* m, int i)
    : model(m), index(i), ok_(text(kMsgOk)), percent_(text(kMsgPercent)) {
  titleText.assign(text(kMsgTitle));
  buttons[4] = {KEY_TEXT, &ok_};
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->addComponent(new Spacer(-1, 4));
  SwitchItem assigned;
  uint8_t currentMode = 0;
  if (model) {
    model->startEditing();
    // Without a command the general title and an empty control assignment remain.
    if (const DeviceControlCommand* c = model->getDeviceCommand(index)) {
      String heading;
      headingText(c->deviceId, &heading);
      Label* device = idbLabel(heading.data, false, 0, 1);
      device->disableFocus(true);
      content->addComponent(device);
      titleText.assign(c->label.data);
      assigned = c->control;
    }
    model->finishEditing(false);
    options = devicecommands::options(model, index, &currentMode);
  }
  setTitle(&titleText);
  content->addComponent(new Spacer(-1, 8));

  // The order must follow the command's inputType, because setValues uses that number directly as
  // the list index.
  modeTexts[0] = new String(text(kMsgControl));
  modeTexts[1] = new String(text(kMsgChannel));
  modeTexts[2] = new String(text(kMsgConstant));
  mode = new Selectbox(modeTexts, 3, 0, true);
  mode->boxFlags |= ListBox::USE_PICKER;
  mode->callback = &FormInputDeviceboxEdit::frameIndexChanged;
  mode->callbackContext = this;
  modeRow = idbFieldRow(kMsgMode, mode);
  content->addComponent(modeRow);

  control = new Inputbox(&assigned, 0);
  control->callback = &FormInputDeviceboxEdit::selectedIndexChanged;
  control->callbackContext = this;
  controlRow = idbFieldRow(kMsgControl, control);
  content->addComponent(controlRow);

  // Entry 0 means no channel, so the channel at k sits at entry k + 1. With 16 channels there are
  // 17 entries, and stored values 0 to 16 are valid indexes.
  channelTexts.append(new String(text(kMsgNone)));
  const int channels = channelCount(model);
  for (int k = 0; k < channels; ++k) {
    String* s = new String();
    channelText(model, k, s);
    channelTexts.append(s);
  }
  channel = new Selectbox(channelTexts.data, int(channelTexts.count), 0, true);
  channel->boxFlags |= ListBox::USE_PICKER;
  channel->callback = &FormInputDeviceboxEdit::selectedIndexChanged;
  channel->callbackContext = this;
  channelRow = idbFieldRow(kMsgChannel, channel);
  content->addComponent(channelRow);

  value = new Intbox(kConstantMin, kConstantMax, 0, 1, 4, &percent_, 0);
  value->callback = &FormInputDeviceboxEdit::selectedIndexChanged;
  value->callbackContext = this;
  valueRow = idbFieldRow(kMsgValue, value);
  content->addComponent(valueRow);

  setValues();
  checkButtons();
  if (!content->setFocus(true, 0)) content->setFocusBack(true, content->count() - 1);
}

// The select boxes were given pointers to these strings, so the components go before the strings
// are deleted.
FormInputDeviceboxEdit::~FormInputDeviceboxEdit() {
  content->clearComponents();
  for (String* s : modeTexts) delete s;
  for (unsigned k = 0; k < channelTexts.count; ++k) delete channelTexts[k];
}

// Copies the stored command into the fields. A number outside its list shows entry 0: with 17
// channel entries, a stored channel of 20 appears as none. The filling flag keeps this fallback
// from being stored.
void FormInputDeviceboxEdit::setValues() {
  if (!model) return;
  model->startEditing();
  const DeviceControlCommand* c = model->getDeviceCommand(index);
  if (c) {
    filling = true;
    control->switchItem = c->control;
    value->setValue(c->constant, true);
    channel->setIndex(c->channel < channelTexts.count ? c->channel : 0);
    mode->setIndex(c->inputType <= DeviceControlCommand::INPUT_CONSTANT ? c->inputType : 0);
    filling = false;
  }
  model->finishEditing(false);
}

void FormInputDeviceboxEdit::checkButtons() {
  uint8_t m = 0;
  devicecommands::options(model, index, &m);
  const EditorRows r = editorRows(options, m);
  mode->setOptions(r.modes ? modeTexts : nullptr, r.modes);
  // With one mode offered the list holds just entry 0, whatever number the model has stored.
  if (r.modes) mode->setIndex(r.modes == 1 ? 0 : m);
  mode->disableFocus(!r.modeFocusable);
  modeRow->disableFocus(!r.modeFocusable);
  controlRow->setVisible(r.control);
  channelRow->setVisible(r.channel);
  valueRow->setVisible(r.constant);
}

void FormInputDeviceboxEdit::frameIndexChanged(void* context, FormComponent*) {
  FormInputDeviceboxEdit* self = static_cast<FormInputDeviceboxEdit*>(context);
  if (self->filling || !self->model) return;
  // checkButtons reads the mode back from the model, so storeMode comes first. It also sets the
  // mode box, and the flag keeps that from entering this callback again.
  self->filling = true;
  storeMode(self->model, self->index, self->mode->selectedIndex());
  self->checkButtons();
  self->filling = false;
}

void FormInputDeviceboxEdit::selectedIndexChanged(void* context, FormComponent*) {
  FormInputDeviceboxEdit* self = static_cast<FormInputDeviceboxEdit*>(context);
  if (self->filling || !self->model) return;
  // Whichever field changed, all three values are handed over, so hidden fields must keep the
  // values that setValues gave them.
  storeInput(self->model, self->index, self->control->switchItem, self->value->value, self->channel->selectedIndex());
}

bool FormInputDeviceboxEdit::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F5 || code == BTN_ESC) {
    removeForm();
    return true;
  }
  return false;
}
