#include "devices/formiqstelemetry.h"

#include <string.h>

#include "devices/iqsslots.h"

#include "menus/setupstep.h"
#include "model/model.h"
#include "runtime/config.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/frame.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

constexpr int16_t kIqfNumberWidth = 40;
constexpr int16_t kIqfDeviceWidth = 150;
constexpr int16_t kIqfLabelWidth = 190;
constexpr int16_t kIqfValueWidth = 100;
constexpr int16_t kIqfUnitWidth = 60;
constexpr int16_t kIqfButtonWidth = 40;
constexpr int kIqfWaitY = 80;
constexpr int kIqfLoadingY = 10;

Label* iqfLabel(const char* s, bool right, int margin, int font) {
  Label* l = new Label(s ? s : "", right, int16_t(margin), Font::getFont(font));
  l->disableFocus(true);
  return l;
}

Row* iqfHeader(int left, int right) {
  Row* row = new Row();
  row->addComponent(iqfLabel(text(left).data, false, 10, 1));
  row->addComponent(iqfLabel(text(right).data, true, 10, 1));
  row->disableFocus(true);
  return row;
}

}  // namespace

// ---- The model's slots ----

Form* FormIQSTelemetryModel::instance(void*) { return new FormIQSTelemetryModel(); }

FormIQSTelemetryModel::FormIQSTelemetryModel() : model(config.getModel()) {
  setTitle(&text(iqsslots::kMsgTitle));
  setButton(2, SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(iqsslots::kMsgOk));
  Row* header = iqfHeader(iqsslots::kMsgSensor, iqsslots::kMsgValue);
  addComponent(header);
  // The list below the header scrolls on its own; the header stays.
  list = new Frame(-1, 0, true, false);
  addScrollingList(list);
  buildMenu();
  list->setFocus(true, 0);
  timerCallback();
}

FormIQSTelemetryModel::~FormIQSTelemetryModel() { Form::enableLuaLoad(0); }

int FormIQSTelemetryModel::focusedSlot() {
  if (!list->hasFocusInside() && !list->hasFocus()) return -1;
  return list->focusIndex >= 0 && list->focusIndex < kSlots ? list->focusIndex : -1;
}

void FormIQSTelemetryModel::buildMenu() {
  const int remembered = list->focusIndex;
  list->clearComponents();
  const bool took = model->startEditingIf();
  for (int i = 0; i < kSlots; ++i) {
    const IQSParam* p = model->getIQSTelemetryParam(i);
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 0, '.', false);
    number.append(")");
    row->addComponent(iqfLabel(number.data, true, 5, 1), kIqfNumberWidth);
    String device;
    iqsslots::slotDeviceText(p, &device);
    devices[i] = iqfLabel(device.data, false, 5, 0);
    row->addComponent(devices[i], kIqfDeviceWidth);
    char label[IQSParam::kLabelSize];
    memcpy(label, p ? p->label : "", p ? sizeof label : 1);
    label[IQSParam::kLabelSize - 1] = 0;
    row->addComponent(iqfLabel(label, false, 5, 0));
    Intbox32* box = new Intbox32(-32000, 32000, 0, 1, 0, nullptr, Font::getFont(0));
    box->disableFocus(true);
    box->setOption(Intbox32::HIDE_ICON, true);
    row->addComponent(box, kIqfValueWidth);
    boxes[i] = box;
    list->addComponent(row);
  }
  if (took) model->finishEditing(false);
  list->focusNear(remembered < 0 ? 0 : remembered);
  timerCallback();
}

bool FormIQSTelemetryModel::timerCallback() {
  const bool took = model->startEditingIf();
  for (int i = 0; i < kSlots; ++i) {
    const IQSParam* p = model->getIQSTelemetryParam(i);
    Intbox32* box = boxes[i];
    if (!p || !box) continue;
    // A device announced after its slot was shown is named at once.
    if (devices[i]) iqsslots::slotDeviceText(p, &devices[i]->text);
    iqsslots::showReading(box, iqsslots::reading(*p));
  }
  if (took) model->finishEditing(false);
  checkButtons();
  return true;
}

void FormIQSTelemetryModel::checkButtons() {
  const int s = focusedSlot();
  const IQSParam* p = s >= 0 ? model->getIQSTelemetryParam(s) : nullptr;
  setButton(2, iqsslots::used(p) ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
}

bool FormIQSTelemetryModel::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  switch (code) {
    case BUTTON_F3: {
      if (!iqsslots::clear(model, focusedSlot())) return true;
      buildMenu();
      break;
    }
    case BUTTON_ENTER: {
      const int s = focusedSlot();
      if (s < 0) return false;
      FormManager::instance()->addForm(new FormIQSTelemetry(model, s), true);
      buildMenu();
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

// ---- Selection of a reported value ----

FormIQSTelemetry::FormIQSTelemetry(Model* m, int s) : model(m), slot(s), decoder(Model::getIQSTelemetry()) {
  setTitle(&text(iqsslots::kMsgTitle));
  setButton(0, SOFTKEY_IMAGE, &Images::Refresh);
  setButton(4, SOFTKEY_TEXT, &text(iqsslots::kMsgOk));
  header = iqfHeader(iqsslots::kMsgSensor, iqsslots::kMsgLogging);
  addComponent(header);
  // The list below the header scrolls on its own; the header stays.
  list = new Frame(-1, 0, true, false);
  addScrollingList(list);
  decoder->setDiscoveryState(IQS_LIST_DEVICES);
  buildMenu();
}

FormIQSTelemetry::~FormIQSTelemetry() { decoder->setDiscoveryState(IQS_NORMAL); }

const IQSParam* FormIQSTelemetry::entryOfRow(int row) { return iqsslots::entryOf(decoder, rowKeys, row); }

void FormIQSTelemetry::buildMenu() {
  const int remembered = list->focusIndex;
  list->clearComponents();
  rowKeys.setSize(0);
  valueLabels.setSize(0);
  buttons.setSize(0);
  builtCount = decoder->valueCount();
  const bool took = model && model->startEditingIf();
  bool changed = false;
  for (int i = 0; i < builtCount; ++i) {
    const IQSParam* e = decoder->value(i);
    if (!e) break;
    Row* row = new Row();
    Label* valueLabel = nullptr;
    Buttonbox* button = nullptr;
    if (e->byte6 == 0) {
      String device;
      iqsslots::headerDeviceText(*e, &device);
      valueLabel = iqfLabel(device.data, false, 10, 0);
      row->addComponent(valueLabel, kIqfDeviceWidth + kIqfNumberWidth);
      String label;
      iqsslots::headerLabelText(*e, deviceChosen, &label);
      row->addComponent(iqfLabel(label.data, false, 5, 0));
    } else {
      String number;
      iqsslots::numberText(*e, &number);
      row->addComponent(iqfLabel(number.data, true, 5, 1), kIqfNumberWidth);
      row->addComponent(iqfLabel(e->label, false, 5, 0), kIqfLabelWidth);
      String shown;
      iqsslots::valueText(*e, &shown);
      valueLabel = iqfLabel(shown.data, true, 5, 0);
      row->addComponent(valueLabel, kIqfValueWidth);
      row->addComponent(iqfLabel(e->unit, false, 5, 0), kIqfUnitWidth);
      const bool stored = iqsslots::followHeld(model, *e, &changed);
      button = new Buttonbox(nullptr, stored ? &Images::ConfirmSmall : &Images::RejectSmall, Font::getFont(0));
      button->clickAction = Delegate<void()>::from<FormIQSTelemetry, &FormIQSTelemetry::selectionClicked>(this);
      row->addComponent(button, kIqfButtonWidth);
    }
    list->addComponent(row);
    rowKeys.append(IQSKey{e->deviceId, e->param, e->valueOffset});
    valueLabels.append(valueLabel);
    buttons.append(button);
  }
  if (took) model->finishEditing(changed);
  if (list->componentCount() > 0) list->focusNear(remembered < 0 ? 0 : remembered);
}

void FormIQSTelemetry::refreshValues() {
  iqsslots::refreshValueTexts(decoder, rowKeys, valueLabels, [](Label& l) -> String& { return l.text; });
}

bool FormIQSTelemetry::timerCallback() {
  if (decoder->valueCount() != builtCount) {
    buildMenu();
    return true;
  }
  refreshValues();
  return true;
}

void FormIQSTelemetry::printForm(DisplayAdapter* surface) {
  Form::printForm(surface);
  if (list->componentCount() > 0) return;
  const int top = FormComponent::heightOf(header);
  DisplayAdapter below(surface);
  below.setDimensions(0, top, surface->width(), surface->height() - top);
  const Image& wait = Images::WaitSmall;
  below.drawBitmap(wait.data, (below.width() - wait.width) / 2, kIqfWaitY, wait.width, wait.height, uint8_t(255),
                   wait.format);
  Current_Color = GetColor(COLOR_TEXT);
  drawTextCentred(&below, text(iqsslots::kMsgLoading).data, kIqfLoadingY, Font::getFont(0));
}

void FormIQSTelemetry::selectionClicked() {
  const int row = list->focusIndex;
  if (row < 0 || row >= int(buttons.count)) return;
  Buttonbox* button = buttons[unsigned(row)];
  if (!button || !button->hasFocus()) return;
  button->selected = 0;
  select(row);
}

void FormIQSTelemetry::select(int row) {
  const IQSParam* e = entryOfRow(row);
  if (!e || !model) return;
  const IQSParam entry = *e;
  if (iqsslots::choose(model, slot, entry)) Form::removeForm();
}

bool FormIQSTelemetry::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (iqsslots::pickerKey(decoder, uint32_t(code), entryOfRow(list->focusIndex), &deviceChosen)) {
    case iqsslots::PICK_NONE:
      return false;
    case iqsslots::PICK_REBUILD:
      buildMenu();
      return true;
    case iqsslots::PICK_CLOSE:
      Form::removeForm();
      return true;
    default:
      return true;
  }
}
