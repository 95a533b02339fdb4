#include "telemetry/formsensorsetup.h"

#include <string.h>

#include "audio/units.h"
#include "telemetry/sensorsetup.h"
#include "menus/setupstep.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/forminfo.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  SNS_TXT_YES = 8,
  SNS_TXT_NO = 9,
  SNS_TXT_OK = 10,
  SNS_TXT_AUTO = 17,
  SNS_TXT_TITLE = 72,
  SNS_TXT_LOGGING = 260,
  SNS_TXT_SENSOR = 370,
  SNS_TXT_RESET_QUESTION = 375,
  SNS_TXT_DIRECTIONS = 376,
  SNS_TXT_RECEIVER = 471,
  SNS_TXT_TRANSMITTER_INFO = 572,
};

constexpr int16_t kSensorNumberWidth = 38;
constexpr int16_t kSensorSpacer = 8;
}  // namespace

Form* FormSensorSetup::instance(void*) { return new FormSensorSetup(); }

FormSensorSetup::FormSensorSetup() : model(config.getModel()) {
  setTitle(&text(SNS_TXT_TITLE));
  noYes[0] = text(SNS_TXT_NO).data;
  noYes[1] = text(SNS_TXT_YES).data;
  buildMenu();
}

void FormSensorSetup::addRow(FormComponent* row, uint32_t id, int param, Selectbox* log, Selectbox* unit,
                             Label* label) {
  addComponent(row);
  rowSensors.append(param < 0 ? TimerTelemList() : TimerTelemList(DISPLAYED_SENSOR, int32_t(id), uint8_t(param)));
  logBoxes.append(log);
  unitBoxes.append(unit);
  labels.append(label);
}

void FormSensorSetup::buildMenu() {
  const int noted = focusIndex;
  clearComponents();
  clearVector(rowSensors);
  clearVector(logBoxes);
  clearVector(unitBoxes);
  clearVector(labels);
  const Font_Enum font0 = Font::getFont(0), font1 = Font::getFont(1);
  model->startEditing();

  Row* head = new Row();
  head->addComponent(new Label(text(SNS_TXT_SENSOR).data, false, 10, font1));
  head->addComponent(new Label(text(SNS_TXT_LOGGING).data, true, 10, font1));
  head->disableFocus(true);
  addRow(head, 0, -1, nullptr, nullptr, nullptr);

  Row* rx = new Row();
  rx->addComponent(new Label(text(SNS_TXT_RECEIVER).data, false, 10, font0));
  receiverBox = new Selectbox(noYes, 2, font0, true);
  receiverBox->setIndex((model->optionWord & Model::OW_LOG_RX) ? 1 : 0);
  receiverBox->setChangeCallback(&selectedIndexChanged, this);
  rx->addComponent(receiverBox);
  addRow(rx, 0, -1, nullptr, nullptr, nullptr);

  LinkSmall* info = new LinkSmall(text(SNS_TXT_TRANSMITTER_INFO), false, 10, font0);
  info->setChangeCallback(
      [](void* context, FormComponent*) {
        auto* self = static_cast<FormSensorSetup*>(context);
        FormManager::instance()->addForm(new FormSensorTransmitter(self->model), true);
      },
      this);
  addRow(info, 0, -1, nullptr, nullptr, nullptr);

  int n = 0;
  for (; Telemetry* t = model->getTelemetry(n); ++n) {
    if (t->param == 0) {
      addRow(new Spacer(0, kSensorSpacer), 0, -1, nullptr, nullptr, nullptr);
      Row* r = new Row();
      String name;
      sensorsetup::deviceNameText(*t, &name);
      r->addComponent(new Label(name.data, false, 10, font1));
      Buttonbox* edit = new Buttonbox(nullptr, &Images::EditIcon, font0);
      edit->clickAction = Delegate<void()>(this, [](const void* o) {
        static_cast<FormSensorSetup*>(const_cast<void*>(o))->renameFocused();
      });
      r->addComponent(edit);
      addRow(r, t->id, 0, nullptr, nullptr, nullptr);
      continue;
    }
    Row* r = new Row();
    String number;
    number.uint2string(t->param, 0, 0, '.', false);
    r->addComponent(new Label(number.data, true, 5, font0), kSensorNumberWidth);
    String label;
    loadStringFromRavlet(label, t->label);
    Label* labelBox = new Label(label.data, false, 10, font0);
    r->addComponent(labelBox);
    int count = 0;
    Selectbox* unitBox = nullptr;
    if (const char* const* table = sensorsetup::unitTable(t->unit, &count)) {
      unitBox = new Selectbox(table, count, font0, true);
      unitBox->setIndex(t->unitIndex < count ? t->unitIndex : 0);
      unitBox->setChangeCallback(&selectedIndexChanged, this);
      r->addComponent(unitBox);
    } else {
      String unit;
      sensorsetup::unitText(t->unit, &unit);
      r->addComponent(new Label(unit.data, true, 10, font0));
    }
    Selectbox* logBox = new Selectbox(noYes, 2, font0, true);
    logBox->setIndex((t->flags & Telemetry::SAVING) ? 1 : 0);
    logBox->setChangeCallback(&selectedIndexChanged, this);
    r->addComponent(logBox);
    addRow(r, t->id, t->param, logBox, unitBox, labelBox);
  }
  builtCount = n;
  model->finishEditing(false);

  countCaption.clear();
  countCaption.append('(');
  countCaption.uint2string(unsigned(n), 0, 0, '.', false);
  countCaption.append(')');
  if (children.count > 0) {
    int at = noted < 0 ? 0 : noted >= children.count ? children.count - 1 : noted;
    while (at > 0 && !children.data[at]->isFocusable()) --at;
    if (!children.data[at]->isFocusable()) at = 1;
    setFocus(true, at);
  }
  checkButtons();
}

bool FormSensorSetup::focusOnFixedRow() const { return focusIndex < kFixedRows; }

void FormSensorSetup::checkButtons() {
  setButton(0, SOFTKEY_TEXT, &text(SNS_TXT_AUTO));
  setButton(1, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
  setButton(2, builtCount >= Model::kMaxSensors ? SOFTKEY_TEXT_DISABLED : SOFTKEY_TEXT, &countCaption);
  setButton(3, focusOnFixedRow() ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(SNS_TXT_OK));
}

void FormSensorSetup::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSensorSetup*>(context);
  Vector<sensorsetup::RowChoice> rows;
  for (int row = 0; row < self->rowSensors.count; ++row) {
    const Selectbox* log = self->logBoxes.data[row];
    if (!log) continue;
    const TimerTelemList& s = self->rowSensors.data[row];
    const Selectbox* unit = self->unitBoxes.data[row];
    rows.append({uint32_t(s.id), s.param, log->selected == 1, unit ? unit->selected : 0});
  }
  Model* m = self->model;
  m->startEditing();
  sensorsetup::applyChoices(m, self->receiverBox->selected == 1, rows.data, int(rows.count));
  m->finishEditing(true);
}

void FormSensorSetup::renameFocused() {
  if (focusIndex < 0 || focusIndex >= rowSensors.count) return;
  const TimerTelemList s = rowSensors.data[focusIndex];
  if (s.kind() != DISPLAYED_SENSOR || s.param != 0) return;
  String name(Telemetry::kLabelSize);
  model->startEditing();
  Telemetry* t = sensorsetup::find(model, uint32_t(s.id), s.param, nullptr);
  if (t) loadStringFromRavlet(name, t->label);
  model->finishEditing(false);
  if (!t) return;
  FormManager* fm = FormManager::instance();
  fm->addForm(Textbox::createEntry(&name, sensorsetup::kNameLength, Textbox::NORMAL, false, false), true);
  if (fm->formResult == 0) return;
  model->startEditing();
  t = sensorsetup::find(model, uint32_t(s.id), s.param, nullptr);
  if (t && t->param == 0) {
    t->setLabel(name.data, Telemetry::kLabelSize - 1);
    t->flags = uint8_t(t->flags | Telemetry::LABEL_KEPT);
    // The row stays (this runs inside its button): only its text changes.
    Row* row = static_cast<Row*>(children.data[focusIndex]);
    if (row->childCount > 0) sensorsetup::deviceNameText(*t, &static_cast<Label*>(row->children[0])->text);
  }
  model->finishEditing(true);
}

bool FormSensorSetup::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F1:
      fm->addForm(new FormYesNo(&text(SNS_TXT_RESET_QUESTION), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult != 0) {
        model->startEditing();
        clearVector(model->sensors);
        model->finishEditing(true);
        clearVector(deleted);
        buildMenu();
      }
      return true;
    case BUTTON_F4: {
      if (focusIndex < kFixedRows || focusIndex >= rowSensors.count) return true;
      if (sensorsetup::deleteRow(model, &deleted, rowSensors.data[focusIndex])) buildMenu();
      return true;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

bool FormSensorSetup::timerCallback() {
  const int n = sensorsetup::refreshRows(
      model, &deleted, rowSensors,
      [](void* context, int row, const String& name) {
        if (Label* label = static_cast<FormSensorSetup*>(context)->labels.data[row]) label->text.assign(name);
      },
      this);
  if (n != builtCount) {
    buildMenu();
    return true;
  }
  checkButtons();
  return false;
}

void FormSensorSetup::printForm(DisplayAdapter* surface) {
  Form::printForm(surface);
  if (focusIndex < kFixedRows || focusIndex >= rowSensors.count) return;
  const TimerTelemList s = rowSensors.data[focusIndex];
  if (s.kind() != DISPLAYED_SENSOR || s.param == 0) return;
  String shown;
  model->startEditing();
  const Telemetry* t = sensorsetup::find(model, uint32_t(s.id), s.param, nullptr);
  if (t) sensorsetup::valueText(*t, Config::getTimestamp(), model->stateWord == sensorsetup::kModelRunning, &shown);
  model->finishEditing(false);
  if (!t) return;
  const Font_Enum font = Font::getFont(0);
  const int h = Font::getFontHeight(font) + 2;
  int w = widget::textWidth(shown, font) + 20;
  if (w < 95) w = 95;
  // The top of the focused row inside the visible list.
  const int rowTop = getComponentsTop(focusIndex) - scrollPosition;
  const int rowHeight = getComponentsTop(focusIndex + 1) - getComponentsTop(focusIndex);
  const int y = rowTop <= 89 ? rowTop + rowHeight : rowTop - h;
  const int ox = surface->offsetX(), oy = surface->offsetY();
  setColor(surface, ColorRole(0));
  surface->filledRectangle(ox + 310 - w, oy + y, w, h);
  setColor(surface, ColorRole(1));
  widget::drawText(surface, 300 - widget::textWidth(shown, font), y + 1, shown.data, font);
}
