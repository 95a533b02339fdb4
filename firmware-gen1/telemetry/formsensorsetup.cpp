#include "telemetry/formsensorsetup.h"

#include "telemetry/formsensortransmitter.h"
#include "telemetry/sensorsetup.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "runtime/txhelpers.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/images.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kSsYes = 8, kSsNo = 9, kSsOk = 10, kSsAuto = 17, kSsTitle = 72, kSsLogging = 260,
             kSsSensor = 370, kSsResetQuestion = 375, kSsReceiver = 471, kSsTransmitterInfo = 572 };
constexpr uint8_t kSsHelp = 60;
constexpr int kSsBoxX = 215, kSsBoxW = 95, kSsTextRight = 300, kSsLowRow = 89;

}  // namespace

Form* FormSensorSetup::instance(void*) { return new FormSensorSetup(); }

FormSensorSetup::FormSensorSetup()
    : model(config.getModel()), deleted(sensorsetup::kMaxDeleted), title_(text(kSsTitle)), ok_(text(kSsOk)),
      auto_(text(kSsAuto)) {
  deleted.count = 0;
  noYesTexts_[0].assign(text(kSsNo));
  noYesTexts_[1].assign(text(kSsYes));
  noYes_[0] = &noYesTexts_[0];
  noYes_[1] = &noYesTexts_[1];
  setTitle(&title_);
  setHelp(kSsHelp);
  buttons[0] = {KEY_TEXT, &auto_};
  buttons[2] = {KEY_TEXT, &countCaption};
  buttons[3] = {KEY_PICTURE_INACTIVE, &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = frameIndexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  buildMenu();
}

FormSensorSetup::~FormSensorSetup() = default;

void FormSensorSetup::addRow(FormComponent* row, const Telemetry* t, Selectbox* log, CharSelectbox* unit,
                             Label* label) {
  content->addComponent(row);
  rowSensors.append(t ? TimerTelemList(DISPLAYED_SENSOR, int32_t(t->id), t->param) : TimerTelemList());
  logBoxes.append(log);
  unitBoxes.append(unit);
  labels.append(label);
}

void FormSensorSetup::buildMenu() {
  const int noted = content->focusedIndex;
  content->clearComponents();
  rowSensors.count = 0;
  logBoxes.count = 0;
  unitBoxes.count = 0;
  labels.count = 0;

  // "Logging" heads the row's last 140 pixels, "Sensor" the 170 before them; a margin of 9
  // leaves "Enregistrement" its room and ends the heading over the selectors' list icons.
  constexpr int16_t kLoggingWidth = 140, kLoggingMargin = 9;
  Row* head = new Row(2);
  head->addComponent(new Label(text(kSsSensor), FONT_14x18_BOLD), int16_t(310 - kLoggingWidth));
  head->addComponent(new Label(text(kSsLogging), true, kLoggingMargin, FONT_14x18_BOLD), kLoggingWidth);
  addRow(head, nullptr, nullptr, nullptr, nullptr);

  model->startEditing();
  Row* receiver = new Row(2);
  receiver->addComponent(new Label(text(kSsReceiver), FONT_14x18), 240);
  receiverBox = new Selectbox(noYes_, 2, FONT_14x18, true);
  receiverBox->setIndex((model->optionWord & Model::OW_LOG_RX) ? 1 : 0);
  receiverBox->callback = selectedIndexChanged;
  receiverBox->callbackContext = this;
  receiver->addComponent(receiverBox, -1);
  addRow(receiver, nullptr, nullptr, nullptr, nullptr);

  Row* transmitter = new Row(2);
  transmitter->addComponent(new Label(text(kSsTransmitterInfo), FONT_14x18), 250);
  transmitter->addComponent(new Label(">>", FONT_14x18), -1);
  addRow(transmitter, nullptr, nullptr, nullptr, nullptr);

  const int n = sensorsetup::count(model);
  for (int i = 0; i < n; ++i) {
    const Telemetry* t = model->getTelemetry(i);
    if (t->param == 0) {
      addRow(new Spacer(0, 8), nullptr, nullptr, nullptr, nullptr);
      Row* r = new Row(2);
      String name("");
      sensorsetup::deviceNameText(*t, &name);
      r->addComponent(new Label(name, FONT_14x18_BOLD), 280);
      auto* edit = new Buttonbox(&Images::EditIcon);
      edit->callback = nameChanged;
      edit->callbackContext = this;
      r->addComponent(edit, 20);
      addRow(r, t, nullptr, nullptr, nullptr);
      continue;
    }
    Row* r = new Row(4);
    String number("");
    number.uint2string(t->param, 0, 0, '.', false);
    r->addComponent(new Label(number.data, true, 0, FONT_14x18), 35);
    String label("");
    loadStringFromRavlet(label, t->label);
    Label* name = new Label(label, FONT_14x18);
    r->addComponent(name, 115);
    int count = 0;
    CharSelectbox* unitBox = nullptr;
    if (const char* const* table = sensorsetup::unitTable(t->unit, &count)) {
      unitBox = new CharSelectbox(table, count, FONT_14x18);
      unitBox->setIndex(t->unitIndex < count ? t->unitIndex : 0);
      unitBox->callback = selectedIndexChanged;
      unitBox->callbackContext = this;
      r->addComponent(unitBox, -1);
    } else {
      String unit("");
      sensorsetup::unitText(t->unit, &unit);
      r->addComponent(new Label(unit.data, true, 16, FONT_14x18), -1);
    }
    auto* logBox = new Selectbox(noYes_, 2, FONT_14x18, true);
    logBox->setIndex((t->flags & Telemetry::SAVING) ? 1 : 0);
    logBox->callback = selectedIndexChanged;
    logBox->callbackContext = this;
    r->addComponent(logBox, -1);
    addRow(r, t, logBox, unitBox, name);
  }
  builtCount = n;
  model->finishEditing(false);

  countCaption.assign("(");
  countCaption.uint2string(unsigned(n), 0, 0, '.', false);
  countCaption.append(")");
  buttons[2].kind = n >= Model::kMaxSensors ? KEY_TEXT_INACTIVE : KEY_TEXT;
  const int at = noted < 0 ? 0 : noted;
  if (!content->setFocus(true, at)) content->setFocusBack(true, at - 1);
  checkButtons();
}

void FormSensorSetup::checkButtons() {
  buttons[3].kind = content->focusedIndex < kFixedRows ? KEY_PICTURE_INACTIVE : KEY_PICTURE;
}

void FormSensorSetup::frameIndexChanged(void* context, FormComponent*) {
  static_cast<FormSensorSetup*>(context)->checkButtons();
}

void FormSensorSetup::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSensorSetup*>(context);
  Vector<sensorsetup::RowChoice> rows;
  for (int row = 0; row < int(self->rowSensors.count); ++row) {
    const Selectbox* log = self->logBoxes.data[row];
    if (!log) continue;
    const TimerTelemList& s = self->rowSensors.data[row];
    const CharSelectbox* unit = self->unitBoxes.data[row];
    rows.append({uint32_t(s.id), s.param, log->index == 1, unit ? unit->index : 0});
  }
  Model* m = self->model;
  m->startEditing();
  sensorsetup::applyChoices(m, self->receiverBox->index == 1, rows.data, int(rows.count));
  m->finishEditing(true);
}

void FormSensorSetup::nameChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSensorSetup*>(context);
  static_cast<Buttonbox*>(sender)->selected = 0;
  const int row = self->content->focusedIndex;
  if (row < 0 || row >= int(self->rowSensors.count)) return;
  const TimerTelemList s = self->rowSensors.data[row];
  if (s.kind() != DISPLAYED_SENSOR || s.param != 0) return;
  Model* m = self->model;
  String name("");
  m->startEditing();
  Telemetry* t = sensorsetup::find(m, uint32_t(s.id), s.param);
  if (t) appendStringFromRavlet(name, t->label);
  m->finishEditing(false);
  if (!t) return;
  auto* box = new FormTextbox(&name, sensorsetup::kNameLength, false);
  FormManager::instance(nullptr)->addForm(box, true);
  m->startEditing();
  t = sensorsetup::find(m, uint32_t(s.id), s.param);
  if (t && t->param == 0) {
    t->setLabel(name.data, sensorsetup::kNameLength);
    t->flags = uint8_t(t->flags | Telemetry::LABEL_KEPT);
    auto* r = static_cast<Row*>(self->content->getComponent(row));
    if (auto* l = dynamic_cast<Label*>(r->getComponent(0))) l->setLabel(name);
  }
  m->finishEditing(true);
}

bool FormSensorSetup::buttonClicked(ButtonCode code, int) {
  FormManager* fm = FormManager::instance(nullptr);
  const int row = content->focusedIndex;
  switch (code) {
    case BTN_F1: {
      String question(text(kSsResetQuestion));
      fm->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
      if (fm->result == 1) {
        model->startEditing();
        model->sensors.count = 0;
        model->finishEditing(true);
        deleted.count = 0;
        builtCount = 0;
        buildMenu();
      }
      return true;
    }
    case BTN_F4: {
      if (row < 0 || row >= int(rowSensors.count)) return true;
      if (sensorsetup::deleteRow(model, &deleted, rowSensors.data[row])) buildMenu();
      return true;
    }
    case BTN_ENTER:
      if (row != ROW_TRANSMITTER) return false;
      fm->addForm(new FormSensorTransmitter(model), true);
      content->setFocus(true, ROW_TRANSMITTER);  // ENTER took the focus into the row
      return false;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormSensorSetup::timerCallback() {
  const int n = sensorsetup::refreshRows(
      model, &deleted, rowSensors,
      [](void* context, int row, const String& name) {
        if (Label* label = static_cast<FormSensorSetup*>(context)->labels.data[row]) label->setLabel(name);
      },
      this);
  if (n != builtCount) {
    buildMenu();
    return true;
  }
  checkButtons();
  return false;
}

void FormSensorSetup::printForm(DisplayAdapter* a) {
  const int row = content->focusedIndex;
  if (row < kFixedRows || row >= int(rowSensors.count)) return;
  const TimerTelemList s = rowSensors.data[row];
  if (s.kind() != DISPLAYED_SENSOR || s.param == 0) return;
  String shown("");
  model->startEditing();
  const Telemetry* t = sensorsetup::find(model, uint32_t(s.id), s.param);
  if (t) sensorsetup::valueText(*t, Config::getTimestamp(), model->stateWord == sensorsetup::kModelRunning, &shown);
  model->finishEditing(false);
  if (!t) return;
  const int h = Font::getFontHeight(FONT_14x18) + 2;
  // The row's top in the list as it is scrolled now.
  const int top = content->getComponentsTop(row) - content->scrollPos;
  const int y = top > kSsLowRow ? top - h : top + content->getComponent(row)->getHeight();
  setColor(a, ColorRole(6));
  a->filledRectangle(kSsBoxX, y, kSsBoxW, h);
  setColor(a, ColorRole(1));
  a->string(kSsTextRight - Font::getFontWidth(FONT_14x18, shown.data, -1), y + 1, shown, FONT_14x18);
}
