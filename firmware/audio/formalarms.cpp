/*
 * Shows the model's alarms as a list and edits one of them in a second form. The list's rows hold
 * finished texts, so they are rebuilt from the model after each edit, and a row's position gives
 * its alarm's index. In the editor, lists and number fields write through changed, and tick boxes
 * through their toggle methods. Each of these opens its own editing bracket and fetches the alarm
 * again by index.
 */
#include "audio/formalarms.h"

#include <string.h>

#include <initializer_list>

#include "audio/units.h"
#include "audio/alarmedit.h"
#include "audio/formalarmmorse.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/txhelpers.h"
#include "telemetry/picklist.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/frame.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"

namespace {

enum : int {
  ALM_TXT_OFF = 7,
  ALM_TXT_OK = 10,
  ALM_TXT_EDIT = 12,
  ALM_TXT_VOLT = 34,
  ALM_TXT_ENABLED = 242,
  ALM_TXT_VOLTAGE_RX = 258,
  ALM_TXT_TITLE = 354,
  ALM_TXT_CONDITION = 358,
  ALM_TXT_APPLY = 360,
  ALM_TXT_SENSOR = 370,
  ALM_TXT_FILE = 373,
  ALM_TXT_REPEAT = 374,
  ALM_TXT_MORSE = 402,
  ALM_TXT_THROTTLE_IDLE = 404,
  ALM_TXT_ALARM = 432,
  ALM_TXT_SWITCH = 472,
  ALM_TXT_VOICE = 486,
  ALM_TXT_VIBRATION = 630,
  ALM_TXT_VIBRATION_FIRST = 631,
  ALM_TXT_PREFLIGHT = 664,
};

constexpr int16_t kAlarmNumberWidth = 38;
constexpr int16_t kAlarmTextWidth = 144;

using alarmedit::isReceiverAlarm;

const Image* alarmTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

Buttonbox* alarmCheckBox(bool on) { return new Buttonbox(nullptr, alarmTick(on), Font::getFont(0)); }

}  // namespace

// ---- FormAlarms -------------------------------------------------------------------------------

Form* FormAlarms::instance(void*) { return new FormAlarms(); }

FormAlarms::FormAlarms() : model(config.getModel()) {
  setTitle(&text(ALM_TXT_TITLE));
  helpPage = 6;
  buildMenu();
  if (children.count > 0) setFocus(true, 0);
  checkButtons();
}

int FormAlarms::alarmCount() { return alarmedit::alarmCount(model); }

void FormAlarms::describe(Model* m, const AlarmSound& a, String& label, String& condition) {
  alarmedit::describe(m, a, label, condition);
}

void FormAlarms::buildMenu() {
  // Noted before the rows are removed, so the focus can return to the same place in the new list.
  const int noted = focusIndex;
  clearComponents();
  const Font_Enum font = Font::getFont(0);
  // The Morse link and the spacer are children 0 and 1, so alarm 0 is child 2; ROW_FIRST_ALARM has
  // to agree with this order.
  addComponent(new LinkSmall(text(ALM_TXT_MORSE), false, 10, font));
  addComponent(new Spacer(0, 10));
  model->startEditing();
  for (int i = 0; AlarmSound* a = model->getAlarm(i); ++i) {
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 2, '.', false);
    row->addComponent(new Label(number.data, true, 0, font), kAlarmNumberWidth);
    String label, condition;
    describe(model, *a, label, condition);
    // A text that describe left empty may have no buffer, so the label gets "" instead.
    row->addComponent(new Label(label.data ? label.data : "", false, 10, font));
    row->addComponent(new Label(condition.data ? condition.data : "", false, 10, font), kAlarmTextWidth);
    Buttonbox* active = alarmCheckBox(a->flagsB & AlarmSound::ACTIVE);
    // The tick only shows the state; it is changed in the editor.
    active->disableFocus(true);
    row->addComponent(active);
    addComponent(row);
  }
  model->finishEditing(false);
  if (noted >= 0) focusNear(noted);
}

void FormAlarms::checkButtons() {
  const int n = alarmCount();
  const int focus = focusIndex;
  setButton(1, n >= Model::kMaxAlarms ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Add);
  // Deleting starts at the second alarm: this form never offers it for the first, whatever
  // canDelete would allow. The F3 key makes the same test.
  setButton(2, focus > ROW_FIRST_ALARM ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(3, SOFTKEY_TEXT, &text(ALM_TXT_EDIT));
  setButton(4, SOFTKEY_TEXT, &text(ALM_TXT_OK));
}

void FormAlarms::openEditor(int index) {
  FormManager::instance()->addForm(new FormAlarmEdit(index), true);
}

bool FormAlarms::buttonClicked(ButtonCode code, int count) {
  // The base form goes first; a key it handles may move the focus, and the softkeys depend on
  // that.
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  const int focus = focusIndex;
  switch (code) {
    case BUTTON_F2: {
      const int added = alarmedit::addAlarm(model);
      // With the list full the key is consumed and nothing opens.
      if (added < 0) return true;
      // The alarm is already in the model when its editor opens. The list is rebuilt afterwards
      // and the focus set to the last row, which is where a new alarm stands.
      openEditor(added);
      buildMenu();
      focusNear(children.count - 1);
      checkButtons();
      return true;
    }
    case BUTTON_F3:
      // The focus test comes first, so deleteAlarm gets an index of at least 1 here.
      if (focus <= ROW_FIRST_ALARM || !alarmedit::deleteAlarm(model, focus - ROW_FIRST_ALARM)) return true;
      buildMenu();
      checkButtons();
      return true;
    case BUTTON_F4:
    case BUTTON_ENTER:
      if (focus == ROW_MORSE) {
        FormManager::instance()->addForm(new FormAlarmMorse(), true);
      } else if (focus >= ROW_FIRST_ALARM && focus - ROW_FIRST_ALARM < alarmCount()) {
        openEditor(focus - ROW_FIRST_ALARM);
      } else {
        // The spacer or a missing focus: the key is consumed without effect.
        return true;
      }
      buildMenu();
      checkButtons();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

// ---- FormAlarmEdit ----------------------------------------------------------------------------

FormAlarmEdit::FormAlarmEdit(int index_) : model(config.getModel()), index(index_), receiverAlarm(false) {
  setTitle(&text(ALM_TXT_ALARM));
  helpPage = 6;
  const Font_Enum font = Font::getFont(0);
  model->startEditing();
  AlarmSound* a = model->getAlarm(index);
  if (!a) {
    model->finishEditing(false);
    return;
  }
  // Decided once for the life of the form. A receiver alarm gets no sensor list, so its watched
  // value cannot be changed here.
  receiverAlarm = isReceiverAlarm(*a);
  // The receiver voltage is edited in volts with two decimals.
  if (receiverAlarm) a->decimals = 2;
  // Names and entries are filled side by side, so one index from the selection box addresses both.
  if (!receiverAlarm) appendTelemetry(model, sensorNames, sensorEntries, alarmedit::kPickFlags);

  // 0: the value
  if (receiverAlarm) {
    rows[ROW_SENSOR] = addLabelledRow(this, ALM_TXT_SENSOR, new Label(text(ALM_TXT_VOLTAGE_RX).data, false, 10, font));
  } else {
    sensorBox = new TelemetrySelectBox(sensorEntries, sensorNames, font, false);
    sensorBox->setIndex(sensorEntry(*a));
    sensorBox->setChangeCallback(&changed, this);
    rows[ROW_SENSOR] = addLabelledRow(this, ALM_TXT_SENSOR, sensorBox);
  }
  // 1: enabled
  enabledBox = alarmCheckBox(a->flagsB & AlarmSound::ACTIVE);
  enabledBox->clickAction = Delegate<void()>::from<FormAlarmEdit, &FormAlarmEdit::toggleEnabled>(this);
  rows[ROW_ENABLED] = addPictureRow(this, ALM_TXT_ENABLED, enabledBox);
  // 2: separator
  Frame* line = new Frame(-1, 0, false, false);
  line->fixedHeight = 1;
  line->setBorder(BORDER_RECTANGLE, 1, true, 1, true);
  addComponent(line);
  rows[ROW_SEPARATOR] = line;
  // 3: condition and threshold
  conditionTexts[0] = "X <= ";
  conditionTexts[1] = "X > ";
  conditionBox = new Selectbox(conditionTexts, 2, font, false);
  conditionBox->setIndex(!receiverAlarm && (a->flagsA & AlarmSound::VAR_GREATER) ? 1 : 0);
  conditionBox->setChangeCallback(&changed, this);
  if (receiverAlarm) {
    // A receiver alarm always compares as "below"; its hidden box still takes its place in the row
    // beside the threshold.
    conditionBox->setVisible(false);
    conditionBox->disableFocus(true);
  }
  // The limits apply to the number without its decimal point: 125 with one decimal stands for
  // 12.5. The decimals and the unit are set later by setThresholdField.
  thresholdBox = new Intbox32(-alarmedit::kThresholdLimit, alarmedit::kThresholdLimit, a->value, 1, 4, nullptr, font);
  thresholdBox->setChangeCallback(&changed, this);
  Row* condition = addLabelledRow(this, ALM_TXT_CONDITION, conditionBox);
  condition->addComponent(thresholdBox);
  rows[ROW_CONDITION] = condition;
  // 4: live value
  valueLine = new Label("", false, 10, Font::getFont(3));
  valueLine->alignment = Label::ALIGN_CENTRED;
  addComponent(valueLine);
  rows[ROW_VALUE] = valueLine;
  // 5: file
  const int file = files.indexFor(a->file);
  fileBox = new FileSelectbox(files.names(), files.count(), font);
  fileBox->setIndex(file);
  fileBox->setChangeCallback(&changed, this);
  rows[ROW_FILE] = addLabelledRow(this, ALM_TXT_FILE, fileBox);
  // 6: activation switch
  switchBox = new Inputbox(&a->alarmSwitch, font);
  // The switch reaches the alarm when changed copies the box's item into it.
  switchBox->setChangeCallback(&changed, this);
  rows[ROW_SWITCH] = addLabelledRow(this, ALM_TXT_SWITCH, switchBox);
  // 7: repeat
  repeatLabel = new Label("3x", false, 10, Font::getFont(1));
  // Repeat has three states: 0 shows no tick, 1 the tick alone and 2 the tick with "3x".
  repeatLabel->setVisible(alarmedit::repeat(*a) == 2);
  repeatBox = alarmCheckBox(alarmedit::repeat(*a) != 0);
  repeatBox->clickAction = Delegate<void()>::from<FormAlarmEdit, &FormAlarmEdit::toggleRepeat>(this);
  Row* repeat = addLabelledRow(this, ALM_TXT_REPEAT, repeatLabel);
  repeat->addComponent(repeatBox);
  rows[ROW_REPEAT] = repeat;
  // 8 to 10: voice, throttle idle, pre-flight
  voiceBox = alarmCheckBox(a->flagsB & AlarmSound::VOICE);
  voiceBox->clickAction = Delegate<void()>::from<FormAlarmEdit, &FormAlarmEdit::toggleVoice>(this);
  rows[ROW_VOICE] = addPictureRow(this, ALM_TXT_VOICE, voiceBox);
  throttleBox = alarmCheckBox(a->flagsA & AlarmSound::THROTTLE_IDLE);
  throttleBox->clickAction = Delegate<void()>::from<FormAlarmEdit, &FormAlarmEdit::toggleThrottle>(this);
  rows[ROW_THROTTLE] = addPictureRow(this, ALM_TXT_THROTTLE_IDLE, throttleBox);
  preflightBox = alarmCheckBox(a->flagsB & AlarmSound::PREFLIGHT);
  preflightBox->clickAction = Delegate<void()>::from<FormAlarmEdit, &FormAlarmEdit::togglePreflight>(this);
  rows[ROW_PREFLIGHT] = addPictureRow(this, ALM_TXT_PREFLIGHT, preflightBox);
  // 11: vibration
  vibrationTexts[0] = text(ALM_TXT_OFF).data;
  // Entry 1 takes text 631, entry 2 takes 632 and so on, so these texts must stay consecutive in
  // the language table.
  for (int i = 1; i < kVibrations; ++i) vibrationTexts[i] = text(ALM_TXT_VIBRATION_FIRST + i - 1).data;
  vibrationBox = new Selectbox(vibrationTexts, kVibrations, font, false);
  // A stored number beyond the list shows as off.
  vibrationBox->setIndex(a->vibration < kVibrations ? a->vibration : 0);
  vibrationBox->setChangeCallback(&changed, this);
  rows[ROW_VIBRATION] = addLabelledRow(this, ALM_TXT_VIBRATION, vibrationBox);
  model->finishEditing(false);

  // Called after the bracket is closed, because this and the next two steps that read the alarm
  // open their own.
  setThresholdField();
  updateVisibility(true);
  setFocus(true, ROW_SENSOR);
  setButton(1, SOFTKEY_IMAGE, &Images::StopButton);
  setButton(4, SOFTKEY_TEXT, &text(ALM_TXT_OK));
  // Fills the value line and the softkeys at once instead of waiting for the first timer tick.
  timerCallback();
  // From here on changes in the boxes are written to the alarm.
  initialising = 0;
}

FormAlarmEdit::~FormAlarmEdit() {
  // The form owns the name strings that appendTelemetry put in the list.
  for (int i = 0; i < sensorNames.count; ++i) delete sensorNames.data[i];
}

// To be called inside an editing bracket; the methods fetch the pointer anew in each bracket and
// do not keep it.
AlarmSound* FormAlarmEdit::alarm() { return model->getAlarm(index); }

int FormAlarmEdit::sensorEntry(const AlarmSound& a) const { return alarmedit::sensorEntry(sensorEntries, a); }

void FormAlarmEdit::setThresholdField() {
  // Holds off changed while the box is adjusted. The old value is restored rather than 0, so a
  // call from the constructor leaves the form still initialising.
  const uint8_t saved = initialising;
  initialising = 1;
  model->startEditing();
  AlarmSound* a = alarm();
  unitText.clear();
  if (a) {
    if (receiverAlarm) {
      thresholdBox->setDecimals(2);
      // With two decimals a step of 10 is 0.10 V.
      thresholdBox->step = 10;
      unitText.assign(text(ALM_TXT_VOLT));
    } else if (sensorBox && sensorBox->selected > 0) {
      const TimerTelemList& e = sensorEntries.data[sensorBox->selected];
      const Telemetry t = model->getTelemetryById(uint32_t(e.id), e.param);
      // Taken from the alarm, where pickValue has put the decimals of a newly picked value.
      thresholdBox->setDecimals(a->decimals);
      thresholdBox->step = 1;
      alarmedit::appendText(unitText, t.unit, e.kind());
    } else {
      thresholdBox->setDecimals(0);
      thresholdBox->step = 1;
      // With no value picked the box goes back to 0; this method does not write the alarm.
      thresholdBox->setValue(0, true);
    }
  }
  // The text is a member, so the pointer stays valid after this method returns.
  thresholdBox->setToAppend(unitText.length ? unitText.data : nullptr);
  model->finishEditing(false);
  initialising = saved;
}

void FormAlarmEdit::updateVisibility(bool opening) {
  const bool active = alarmedit::isActive(model, index);
  // The value and enabled rows are left out, so an alarm that is off can be switched on again. On
  // opening, the separator stays as it was built; later calls switch it along with the rows below
  // it.
  for (int r = opening ? ROW_CONDITION : ROW_SEPARATOR; r < ROW_COUNT; ++r) rows[r]->setVisible(active);
  // Must follow the loop, which would otherwise show these rows again for an active receiver
  // alarm.
  if (receiverAlarm)
    for (int r : {ROW_VALUE, ROW_SWITCH, ROW_REPEAT, ROW_PREFLIGHT}) rows[r]->setVisible(false);
}

// Serves all the lists and number fields: whichever one changed, the alarm is written from all of
// them except the file.
void FormAlarmEdit::changed(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAlarmEdit*>(context);
  if (self->initialising) return;
  Model* m = self->model;
  AlarmSound* a = alarmedit::beginEdit(m, self->index);
  if (!a) return;
  if (self->sensorBox) {
    const int pick = self->sensorBox->selected;
    // Entry 0 and an index outside the list both count as no value. An unchanged pick alters
    // nothing, so this may run on every change.
    alarmedit::pickValue(m, *a, pick > 0 && pick < self->sensorEntries.count ? &self->sensorEntries.data[pick] : nullptr);
  }
  if (self->receiverAlarm) {
    // Sets both on each change, so a receiver alarm stays a "below" comparison in hundredths of a
    // volt.
    a->flagsA &= uint8_t(~AlarmSound::VAR_GREATER);
    a->decimals = 2;
  } else if (self->conditionBox->selected == 1) {
    a->flagsA |= AlarmSound::VAR_GREATER;
  } else {
    a->flagsA &= uint8_t(~AlarmSound::VAR_GREATER);
  }
  a->value = self->thresholdBox->value;
  a->alarmSwitch = self->switchBox->item;
  // The file only from its own list: a name the list shows as "..." stays stored otherwise.
  if (sender == self->fileBox) copyString(a->file, self->files.storedName(self->fileBox->selected), AlarmSound::kFileSize - 1);
  // A box without a selection reports a negative index, which is stored as 0, no vibration.
  a->vibration = uint8_t(self->vibrationBox->selected < 0 ? 0 : self->vibrationBox->selected);
  // Closed before setThresholdField, which opens a bracket of its own and reads the decimals just
  // stored.
  m->finishEditing(true);
  self->setThresholdField();
  self->checkButtons();
}

void FormAlarmEdit::toggleEnabled() {
  model->startEditing();
  AlarmSound* a = alarm();
  if (a) {
    a->flagsB ^= AlarmSound::ACTIVE;
    enabledBox->picture = alarmTick(a->flagsB & AlarmSound::ACTIVE);
  }
  // With no alarm at this index nothing was changed, so the bracket ends with false; the other
  // toggles do the same.
  model->finishEditing(a != nullptr);
  // Runs after the bracket because isActive opens one itself and reads the new state.
  updateVisibility(false);
}

void FormAlarmEdit::toggleRepeat() {
  model->startEditing();
  AlarmSound* a = alarm();
  if (a) {
    const uint8_t next = alarmedit::stepRepeat(*a);
    repeatBox->picture = alarmTick(next != 0);
    repeatLabel->setVisible(next == 2);
  }
  model->finishEditing(a != nullptr);
}

void FormAlarmEdit::toggleVoice() {
  model->startEditing();
  AlarmSound* a = alarm();
  if (a) {
    a->flagsB ^= AlarmSound::VOICE;
    voiceBox->picture = alarmTick(a->flagsB & AlarmSound::VOICE);
  }
  model->finishEditing(a != nullptr);
}

void FormAlarmEdit::toggleThrottle() {
  model->startEditing();
  AlarmSound* a = alarm();
  const bool on = a && (a->flagsA & AlarmSound::THROTTLE_IDLE);
  // Closed before the question, so the model is not held in editing while the dialog waits for an
  // answer.
  model->finishEditing(false);
  if (!a) return;
  // Only switching on asks for confirmation; switching off takes effect at once.
  if (!on) {
    FormManager* fm = FormManager::instance();
    // Cleared first so that a result left by an earlier dialog cannot pass for a Yes; 0 after the
    // dialog leaves the alarm as it was.
    fm->formResult = 0;
    fm->addForm(new FormYesNo(&text(ALM_TXT_APPLY), &text(ALM_TXT_THROTTLE_IDLE), nullptr, 0, false, 0), true);
    if (fm->formResult == 0) return;
  }
  model->startEditing();
  // Fetched again because the earlier pointer belonged to a bracket that has been closed.
  if ((a = alarm()) != nullptr) {
    a->flagsA ^= AlarmSound::THROTTLE_IDLE;
    throttleBox->picture = alarmTick(a->flagsA & AlarmSound::THROTTLE_IDLE);
  }
  model->finishEditing(a != nullptr);
}

void FormAlarmEdit::togglePreflight() {
  model->startEditing();
  AlarmSound* a = alarm();
  if (a) {
    a->flagsB ^= AlarmSound::PREFLIGHT;
    preflightBox->picture = alarmTick(a->flagsB & AlarmSound::PREFLIGHT);
  }
  model->finishEditing(a != nullptr);
}

void FormAlarmEdit::formatValueLine(Model* m, const AlarmSound& a, String& out) { alarmedit::formatValueLine(m, a, out); }

bool FormAlarmEdit::timerCallback() {
  model->startEditing();
  AlarmSound* a = alarm();
  const bool active = a && (a->flagsB & AlarmSound::ACTIVE);
  // Formatted inside the bracket, where the alarm pointer may be used; the label takes the
  // finished text afterwards.
  if (a && !receiverAlarm) formatValueLine(model, *a, valueText);
  model->finishEditing(false);
  valueLine->text.assign(valueText.data ? valueText.data : "");
  // Also hides the line when the alarm no longer exists, so the text of the last tick does not
  // stay on screen.
  valueLine->setVisible(active && !receiverAlarm);
  checkButtons();
  return true;
}

// Entry 0 is "..." and does not count as a chosen file.
bool FormAlarmEdit::hasChosenFile() { return fileBox && fileBox->selected > 0; }

// Plays the vibration stored in the alarm, not the box's selection; changed has stored a new pick
// by then.
void FormAlarmEdit::play() { alarmedit::playVibration(model, index); }
