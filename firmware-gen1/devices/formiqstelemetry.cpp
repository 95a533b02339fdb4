/*
 * Shows the model's telemetry slots with live readings and lets the user fill a slot from the
 * values that devices are sending. The slot list opens the picker for its focused slot and
 * rebuilds itself when the picker returns. While the picker is open the decoder stays in its
 * device listing state, and the destructor sets it back to normal. Both forms update existing
 * labels and boxes on their timer, so scrolling and focus stay put; the picker rebuilds its rows
 * only when the number of decoder values changes.
 */
#include "devices/formiqstelemetry.h"

#include <string.h>

#include "devices/iqsslots.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

using iqsslots::message;
constexpr int kIqgWaitY = 80;
constexpr int kIqgLoadingY = 10;
// The slot numbers stand 3 pixels in from their 30-pixel cell's right edge: the bold "10)" to
// "16)" take 27 pixels.
constexpr int kIqgNumberMargin = 3;

Label* iqgLabel(const char* s, bool right, int margin, Font_Enum font) {
  return new Label(s ? s : "", right, int16_t(margin), font);
}

// "Sensor" and the other column's title in the bold font.
Row* iqgHeader(int right, int16_t width) {
  Row* row = new Row(2);
  row->addComponent(iqgLabel(message(iqsslots::kMsgSensor).data, false, 10, 1), width);
  row->addComponent(iqgLabel(message(right).data, true, 10, 1), width);
  return row;
}

// Puts the focus back after a rebuild. If the remembered row can't take it, the search goes back
// from the row before; an empty frame is left alone.
void iqgFocus(Frame* frame, int remembered) {
  if (!frame->count()) return;
  const int at = remembered > 0 ? remembered : 0;
  if (!frame->setFocus(true, at)) frame->setFocusBack(true, at - 1);
}

}  // namespace

// ---- The model's slots ----

Form* FormIQSTelemetryModel::instance(void*) { return new FormIQSTelemetryModel(); }

FormIQSTelemetryModel::FormIQSTelemetryModel()
    : model(config.getModel()), title_(message(iqsslots::kMsgTitle)), ok_(message(iqsslots::kMsgOk)) {
  setTitle(&title_);
  buttons[2] = {KEY_PICTURE_INACTIVE, &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
  setFirstRow(iqgHeader(iqsslots::kMsgValue, -1));
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();
  checkButtons();
  timerCallback();
}

FormIQSTelemetryModel::~FormIQSTelemetryModel() { enableLuaLoad(0); }

// The row number serves directly as the slot number, because buildMenu makes a row for each slot,
// used or not.
int FormIQSTelemetryModel::focusedSlot() const {
  const int i = content->focusedIndex;
  return i >= 0 && i < kSlots ? i : -1;
}

// Makes all 16 rows even without a model, and replaces the pointers in devices and boxes that
// clearComponents left stale. The timer must not run between the two.
void FormIQSTelemetryModel::buildMenu() {
  const int remembered = content->focusedIndex;
  content->clearComponents();
  if (model) model->startEditing();
  for (int i = 0; i < kSlots; ++i) {
    const IQSParam* p = model ? model->getIQSTelemetryParam(i) : nullptr;
    Row* row = new Row(4);
    String number;
    number.int2string(i + 1, 0, 0, '.', false);
    number.append(")");
    row->addComponent(iqgLabel(number.data, true, kIqgNumberMargin, 1), 30);
    String device;
    iqsslots::slotDeviceText(p, &device);
    devices[i] = iqgLabel(device.data, false, 0, 0);
    row->addComponent(devices[i], 110);
    char label[IQSParam::kLabelSize] = {};
    if (p) memcpy(label, p->label, sizeof label);
    // Ends the text even when the stored label fills all its bytes.
    label[IQSParam::kLabelSize - 1] = 0;
    row->addComponent(iqgLabel(label, false, 0, 0), 90);
    Intbox* box = new Intbox(-32000, 32000, 0, 1, 0, nullptr, 0);
    // The box only shows the reading, so the focus stays with the row and ENTER opens the picker.
    box->disableFocus(true);
    box->boxFlags |= Intbox::NO_LIST_ICON;
    row->addComponent(box, 80);
    boxes[i] = box;
    content->addComponent(row);
  }
  if (model) model->finishEditing(false);
  iqgFocus(content, remembered);
}

bool FormIQSTelemetryModel::timerCallback() {
  if (model) model->startEditing();
  for (int i = 0; i < kSlots; ++i) {
    const IQSParam* p = model ? model->getIQSTelemetryParam(i) : nullptr;
    Intbox* box = boxes[i];
    // A slot without data keeps what it last showed.
    if (!p || !box) continue;
    // A device announced after its slot was shown is named at once.
    if (devices[i]) iqsslots::slotDeviceText(p, &devices[i]->label);
    iqsslots::showReading(box, iqsslots::reading(*p));
  }
  if (model) model->finishEditing(false);
  checkButtons();
  return true;
}

void FormIQSTelemetryModel::checkButtons() {
  const int s = focusedSlot();
  // Delete is active only when the focused slot is in use.
  buttons[2].kind = s >= 0 && model && iqsslots::used(model->getIQSTelemetryParam(s)) ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
}

bool FormIQSTelemetryModel::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F3:
      if (iqsslots::clear(model, focusedSlot())) buildMenu();
      break;
    case BTN_ENTER: {
      const int s = focusedSlot();
      if (s < 0) return false;
      FormManager::instance(nullptr)->addForm(new FormIQSTelemetry(model, uint8_t(s)), true);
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

// ---- The picker ----

FormIQSTelemetry::FormIQSTelemetry(Model* m, uint8_t s)
    : model(m),
      slot(s),
      decoder(Model::getIQSTelemetry()),
      title_(message(iqsslots::kMsgTitle)),
      ok_(message(iqsslots::kMsgOk)),
      keyText_(8) {
  setTitle(&title_);
  buttons[0] = {KEY_PICTURE, &Images::Refresh};
  buttons[2] = {KEY_TEXT, &keyText_};
  buttons[4] = {KEY_TEXT, &ok_};
  setFirstRow(iqgHeader(iqsslots::kMsgLogging, 150));
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // The listing state is set before the first build. The list may still be empty then; the timer
  // fills it as values arrive.
  decoder->setDiscoveryState(IQS_LIST_DEVICES);
  buildMenu();
}

FormIQSTelemetry::~FormIQSTelemetry() { decoder->setDiscoveryState(IQS_NORMAL); }

const IQSParam* FormIQSTelemetry::entryOfRow(int row) { return iqsslots::entryOf(decoder, rowKeys, row); }

// rowKeys, valueLabels and choices get one entry per row, in row order, so a row number finds its
// decoder entry, its label and its box. builtCount records the decoder's count for the timer to
// compare.
void FormIQSTelemetry::buildMenu() {
  const int remembered = content->focusedIndex;
  content->clearComponents();
  rowKeys.setSize(0);
  valueLabels.setSize(0);
  choices.setSize(0);
  builtCount = decoder->valueCount();
  if (model) model->startEditing();
  // Collects whether followHeld altered the model on any row, so that finishEditing at the end
  // reports a change only when there was one.
  bool changed = false;
  for (int i = 0; i < builtCount; ++i) {
    const IQSParam* e = decoder->value(i);
    if (!e) break;
    Label* valueLabel = nullptr;
    Buttonbox* choice = nullptr;
    // An entry with byte6 at 0 is a device heading and has no choice box; the others are values
    // that can be chosen.
    if (e->byte6 == 0) {
      Row* row = new Row(2);
      String device;
      iqsslots::headerDeviceText(*e, &device);
      valueLabel = iqgLabel(device.data, false, 0, 1);
      row->addComponent(valueLabel, 150);
      String label;
      iqsslots::headerLabelText(*e, detail, &label);
      row->addComponent(iqgLabel(label.data, true, 10, 1), 150);
      content->addComponent(row);
    } else {
      BigRow* row = new BigRow(5);
      String number;
      iqsslots::numberText(*e, &number);
      row->addComponent(iqgLabel(number.data, false, 0, 1), 30);
      row->addComponent(iqgLabel(e->label, false, 0, 0), 140);
      String shown;
      iqsslots::valueText(*e, &shown);
      valueLabel = iqgLabel(shown.data, true, 4, 0);
      row->addComponent(valueLabel, 60);
      row->addComponent(iqgLabel(e->unit, false, 0, 0), 30);
      const bool held = iqsslots::followHeld(model, *e, &changed);
      choice = new Buttonbox(held ? &Images::ConfirmSmall : &Images::RejectSmall);
      choice->callback = selectedIndexChanged;
      choice->callbackContext = this;
      row->addComponent(choice, 50);
      content->addComponent(row);
    }
    // The row keeps a key, not the entry's pointer, and entryOfRow looks the entry up again when
    // it is needed.
    rowKeys.append(IQSKey{e->deviceId, e->param, e->valueOffset});
    valueLabels.append(valueLabel);
    // Null for a heading, which keeps choices in step with the rows.
    choices.append(choice);
  }
  if (model) model->finishEditing(changed);
  iqgFocus(content, remembered);
  checkButtons();
}

void FormIQSTelemetry::checkButtons() { keyText_.clear(); }

bool FormIQSTelemetry::timerCallback() {
  // A changed count makes the labels and keys of the last build out of date, so the rows are made
  // anew instead of refreshed.
  if (decoder->valueCount() != builtCount) {
    buildMenu();
    return true;
  }
  iqsslots::refreshValueTexts(decoder, rowKeys, valueLabels, [](Label& l) -> String& { return l.label; });
  checkButtons();
  return false;
}

// Draws the waiting picture and text only while there are no rows. Both are centred: a picture 20
// wide on a form 320 wide starts at 150.
void FormIQSTelemetry::printForm(DisplayAdapter* a) {
  if (content->count() > 0) return;
  const Image& wait = Images::WaitSmall;
  a->bitmap(wait, (int(width) - wait.width) / 2, kIqgWaitY);
  const char* loading = message(iqsslots::kMsgLoading).data;
  a->string((int(width) - Font::getFontWidth(0, loading, -1)) / 2, kIqgLoadingY, loading, 0);
}

void FormIQSTelemetry::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* f = static_cast<FormIQSTelemetry*>(context);
  auto* box = static_cast<Buttonbox*>(sender);
  // Clears the box's own selection on each press; the tick or cross comes from the image picked in
  // buildMenu.
  box->selected = 0;
  const int row = f->content->focusedIndex;
  // Only the box of the focused row chooses.
  if (row < 0 || row >= int(f->choices.count) || f->choices[unsigned(row)] != box) return;
  const IQSParam* e = f->entryOfRow(row);
  if (!e) return;
  // A copy is passed on, so choose does not depend on the decoder's storage staying unchanged. The
  // picker closes only when choose succeeds.
  const IQSParam entry = *e;
  if (iqsslots::choose(f->model, f->slot, entry)) f->removeForm();
}

bool FormIQSTelemetry::buttonClicked(ButtonCode code, int) {
  // pickerKey can switch detail, which headerLabelText reads, so such a key asks for a rebuild.
  switch (iqsslots::pickerKey(decoder, uint32_t(code), entryOfRow(content->focusedIndex), &detail)) {
    case iqsslots::PICK_NONE:
      return false;
    case iqsslots::PICK_REBUILD:
      buildMenu();
      return true;
    case iqsslots::PICK_CLOSE:
      removeForm();
      return true;
    default:
      return true;
  }
}

void registerServoTelemetryForms() { registerMenuForm(MC_SERVO_TELEMETRY, FormIQSTelemetryModel::instance); }
