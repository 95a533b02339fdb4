/*
 * Lists the telemetry alarms and edits one of them at a time. FormAlarms turns a focused line into
 * an alarm index by taking off LINE_FIRST_ALARM, and rebuilds its rows after an alarm is added,
 * deleted or edited. FormAlarmEdit copies the record into its boxes once; later the callbacks
 * carry box changes into the record, and a timer refreshes the live value. The record is looked up
 * by index inside each startEditing and finishEditing pair, and finishEditing gets true when the
 * edit is to be kept. Receiver voltage alarms use the same editor with fewer lines and no sensor
 * box.
 */
#include "audio/formalarms.h"

#include <string.h>

#include <initializer_list>

#include "audio/alarmedit.h"
#include "audio/formalarmmorse.h"
#include "menus/menucodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "system-screens/systemhooks.h"
#include "telemetry/picklist.h"
#include "ui/displayadapter.h"
#include "ui/chartbox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

// These are message numbers for text(). kAlVibrationFirst begins a run of eight: vibrations 1 to 8
// take messages 631 to 638, so the run must stay unbroken.
enum : int {
  kAlOff = 7,
  kAlOk = 10,
  kAlEdit = 12,
  kAlVolt = 34,
  kAlEnabled = 242,
  kAlVoltageRx = 258,
  kAlTitle = 354,
  kAlCondition = 358,
  kAlApply = 360,
  kAlSensor = 370,
  kAlFile = 373,
  kAlRepeat = 374,
  kAlMorse = 402,
  kAlThrottleIdle = 404,
  kAlAlarm = 432,
  kAlSwitch = 472,
  kAlVoice = 486,
  kAlVibration = 630,
  kAlVibrationFirst = 631,
  kAlPreflight = 664,
};
constexpr int kAlHelpPage = 6;
// The order matters: index 0 stands for a cleared VAR_GREATER flag and index 1 for a set one.
const char* const kConditionTexts[2] = {"X <= ", "X > "};
// The condition's 70 pixels and the vibration's 150 hold their texts beside the list icon with
// a margin smaller than the usual 10.
constexpr uint8_t kAlNarrowBoxPadding = 4;

const Image* tick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// The delete button depends on the focused line, so the buttons are worked out again whenever the
// frame reports a new index.
void frameIndexChanged(void* context, FormComponent*) { static_cast<FormAlarms*>(context)->checkButtons(); }

}  // namespace

// ---- FormAlarms -------------------------------------------------------------------------------

FormAlarms::FormAlarms() : model(config.getModel()), title_(text(kAlTitle)), edit_(text(kAlEdit)), ok_(text(kAlOk)) {
  setHelp(kAlHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->callback = frameIndexChanged;
  content->callbackContext = this;
  buildMenu();
  checkButtons();
}

int FormAlarms::alarmCount() { return alarmedit::alarmCount(model); }

void FormAlarms::buildMenu() {
  // Clearing the frame loses the focus, so the line is noted first and looked for again after the
  // rebuild.
  const int remembered = content->focusedIndex;
  content->clearComponents();
  content->addComponent(new LinkSmall(text(kAlMorse), -1, false, 10, FONT_14x18));
  content->addComponent(new Spacer(-1, 10));
  model->startEditing();
  for (int i = 0; AlarmSound* a = model->getAlarm(i); ++i) {
    Row* row = new Row(4);
    String number;
    number.int2string(i + 1, 0, 2, '.', false);
    row->addComponent(new Label(number.data, true, 0, FONT_14x18), 30);
    String label, condition;
    alarmedit::describe(model, *a, label, condition);
    row->addComponent(new Label(label.data ? label.data : "", FONT_14x18), 120);
    row->addComponent(new Label(condition.data ? condition.data : "", FONT_14x18), 110);
    auto* active = new Buttonbox(tick(a->flagsB & AlarmSound::ACTIVE));
    // The tick only shows the state here; it is changed in the editor, so the focus passes it by.
    active->disableFocus(true);
    row->addComponent(active, 50);
    content->addComponent(row);
  }
  model->finishEditing(false);
  const int last = content->count() - 1;
  const int at = remembered < 0 ? 0 : remembered;
  if (at > last || !content->setFocus(true, at)) content->setFocusBack(true, at > last ? last : at - 1);
}

void FormAlarms::checkButtons() {
  const int line = content->focusedIndex;
  // On the Morse link this passes -2 and on the spacer -1, so canDelete has to cope with negative
  // indexes.
  const bool deletable = alarmedit::canDelete(model, line - LINE_FIRST_ALARM);
  buttons[1] = {alarmCount() < Model::kMaxAlarms ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE), &Images::Add};
  buttons[2] = {deletable ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE), &Images::Delete};
  buttons[3] = {KEY_TEXT, &edit_};
  buttons[4] = {KEY_TEXT, &ok_};
}

void FormAlarms::openEditor(int index) { FormManager::instance(nullptr)->addForm(new FormAlarmEdit(index), true); }

bool FormAlarms::buttonClicked(ButtonCode code, int) {
  const int line = content->focusedIndex;
  switch (code) {
    case BTN_F2: {
      const int added = alarmedit::addAlarm(model);
      // A negative index means that no alarm was added, so no editor is opened.
      if (added < 0) return true;
      openEditor(added);
      // The rebuild comes after the editor because the new row shows the label, condition and tick
      // that were set there. The focus then moves to the last line, where the new alarm stands.
      buildMenu();
      content->setFocusBack(true, content->count() - 1);
      checkButtons();
      return true;
    }
    case BTN_F3:
      if (!alarmedit::deleteAlarm(model, line - LINE_FIRST_ALARM)) return true;
      buildMenu();
      checkButtons();
      return true;
    case BTN_F4:
    case BTN_ENTER:
      // Lines that are neither the link nor an alarm, such as the spacer, open nothing. The Morse
      // form needs no rebuild afterwards, since the list shows none of its settings.
      if (line == LINE_MORSE) {
        FormManager::instance(nullptr)->addForm(new FormAlarmMorse(), true);
      } else if (line >= LINE_FIRST_ALARM && line - LINE_FIRST_ALARM < alarmCount()) {
        openEditor(line - LINE_FIRST_ALARM);
        buildMenu();
      }
      checkButtons();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- FormAlarmEdit ----------------------------------------------------------------------------

FormAlarmEdit::FormAlarmEdit(int i) : model(config.getModel()), index(i), title_(text(kAlAlarm)), ok_(text(kAlOk)) {
  // No sound is played: F1 starts the vibration, F2 does nothing.
  buttons[0] = {KEY_PICTURE, &Images::PlayButton};
  buttons[1] = {KEY_PICTURE, &Images::StopButton};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kAlHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  model->startEditing();
  // The kind of alarm must be known before the sensor list and the boxes are made, because both
  // depend on it.
  if (AlarmSound* a = alarm()) receiverAlarm = alarmedit::isReceiverAlarm(*a);
  model->finishEditing(false);
  // Names and entries are filled side by side, so one index of the sensor box serves both. For a
  // receiver alarm both stay empty.
  if (!receiverAlarm) appendTelemetry(model, sensorNames, sensorEntries, alarmedit::kPickFlags);
  vibrationTexts[0] = new String(text(kAlOff));
  for (int v = 1; v < kVibrations; ++v) vibrationTexts[v] = new String(text(kAlVibrationFirst + v - 1));
  // The boxes take pointers to the lists and texts prepared above, so these must be complete by
  // now.
  buildMenu();
  checkButtons();
  checkValue();
  updateValue();
  // From here on box changes count as input. Opening the form must not write to the record through
  // the callbacks.
  loading = 0;
}

FormAlarmEdit::~FormAlarmEdit() {
  // The boxes point at the lists and texts: they go first.
  delete content;
  // The base class destructor still follows and must not meet the deleted frame.
  content = nullptr;
  for (unsigned i = 0; i < sensorNames.count; ++i) delete sensorNames.data[i];
  for (String* s : vibrationTexts) delete s;
}

// The pointer is fetched anew for each use and can be null when the model has no alarm at this
// index; callers check for that.
AlarmSound* FormAlarmEdit::alarm() { return model->getAlarm(index); }

void FormAlarmEdit::buildMenu() {
  model->startEditing();
  AlarmSound* a = alarm();
  // Works on a copy so that the bracket can be closed before the boxes are made. Without a record
  // the boxes show a default alarm.
  const AlarmSound shown = a ? *a : AlarmSound();
  model->finishEditing(false);
  // Boxes passed through watch report to selectedIndexChanged, which stores their values together.
  // The tick boxes made by check flip single bits and have callbacks of their own.
  auto watch = [this](FormComponent* box) {
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    return box;
  };
  auto check = [this](bool on, ComponentCallback changed) {
    auto* b = new Buttonbox(tick(on));
    b->callback = changed;
    b->callbackContext = this;
    return b;
  };
  auto labelled = [this](int message, int16_t labelWidth, FormComponent* box, int16_t boxWidth) {
    Row* r = new Row(2);
    r->addComponent(new Label(text(message), FONT_14x18), labelWidth);
    r->addComponent(box, boxWidth);
    content->addComponent(r);
    return r;
  };
  // 0: the watched value
  if (receiverAlarm) {
    // No sensor box is made here, so sensorBox stays null, and the other methods test it before
    // use.
    lines[LINE_SENSOR] = labelled(kAlSensor, 100, new Label(text(kAlVoltageRx), true, 0, FONT_14x18), 210);
  } else {
    sensorBox = new TelemetrySelectBox(sensorEntries, sensorNames, FONT_14x18, false);
    sensorBox->setIndex(alarmedit::sensorEntry(sensorEntries, shown));
    lines[LINE_SENSOR] = labelled(kAlSensor, 100, watch(sensorBox), 210);
  }
  // 1: enabled; 2: a gap
  enabledBox = check(shown.flagsB & AlarmSound::ACTIVE, enabledChanged);
  lines[LINE_ENABLED] = labelled(kAlEnabled, 270, enabledBox, -1);
  lines[LINE_SEPARATOR] = new Spacer(-1, 8);
  content->addComponent(lines[LINE_SEPARATOR]);
  // 3: condition and threshold
  conditionBox = new CharSelectbox(kConditionTexts, 2, FONT_14x18);
  conditionBox->padding = kAlNarrowBoxPadding;
  // A receiver alarm is held at index 0, "X <= ", and its box is hidden below, so the condition
  // cannot be changed.
  conditionBox->setIndex(!receiverAlarm && (shown.flagsA & AlarmSound::VAR_GREATER) ? 1 : 0);
  if (receiverAlarm) {
    conditionBox->setVisible(false);
    conditionBox->disableFocus(true);
  }
  thresholdBox = new Intbox32(-alarmedit::kThresholdLimit, alarmedit::kThresholdLimit, shown.value, 1, 3, nullptr,
                              FONT_14x18);
  if (receiverAlarm) {
    thresholdBox->setDecimals(2);
    model->startEditing();
    // The decimals go into the record as well as the box, because checkValue later sets the box
    // from the record.
    if (AlarmSound* r = alarm()) r->decimals = 2;
    model->finishEditing(false);
  }
  Row* condition = new Row(3);
  condition->addComponent(new Label(text(kAlCondition), FONT_14x18), 140);
  condition->addComponent(watch(conditionBox), 70);
  condition->addComponent(watch(thresholdBox), 100);
  content->addComponent(condition);
  lines[LINE_CONDITION] = condition;
  // 4: the live value
  valueLine = new Label("()", true, 10, FONT_14x18);
  valueLine->setCenterAlignment(true);
  content->addComponent(valueLine);
  lines[LINE_VALUE] = valueLine;
  // 5: the sound file; a stored name the card lacks is shown and kept
  const int file = files.indexFor(shown.file);
  fileBox = new FileSelectbox(files.names(), files.count(), FONT_14x18);
  fileBox->setIndex(file);
  lines[LINE_FILE] = labelled(kAlFile, 150, watch(fileBox), -1);
  // 6: the activation switch
  switchBox = new Inputbox(&shown.alarmSwitch, FONT_14x18);
  lines[LINE_SWITCH] = labelled(kAlSwitch, 240, watch(switchBox), -1);
  // 7: repeat, "3x" beside it while it is 2
  Row* repeat = new Row(3);
  repeat->addComponent(new Label(text(kAlRepeat), FONT_14x18), 250);
  repeatLabel = new Label("3x", FONT_14x18);
  // Repeat has three kinds of display: 0 shows no tick, 2 shows the tick with "3x", and another
  // value shows the tick alone.
  repeatLabel->setVisible(alarmedit::repeat(shown) == 2);
  repeat->addComponent(repeatLabel, 20);
  repeatBox = check(alarmedit::repeat(shown) != 0, repeatChanged);
  repeat->addComponent(repeatBox, -1);
  content->addComponent(repeat);
  lines[LINE_REPEAT] = repeat;
  // 8 to 10: voice, throttle idle, pre-flight
  voiceBox = check(shown.flagsB & AlarmSound::VOICE, enabledChanged);
  lines[LINE_VOICE] = labelled(kAlVoice, 270, voiceBox, -1);
  throttleBox = check(shown.flagsA & AlarmSound::THROTTLE_IDLE, enabledChanged);
  lines[LINE_THROTTLE] = labelled(kAlThrottleIdle, 270, throttleBox, -1);
  preflightBox = check(shown.flagsB & AlarmSound::PREFLIGHT, enabledChanged);
  lines[LINE_PREFLIGHT] = labelled(kAlPreflight, 270, preflightBox, -1);
  // 11: vibration
  vibrationBox = new KeyValueSelectbox(vibrationTexts, nullptr, kVibrations, FONT_14x18);
  vibrationBox->padding = kAlNarrowBoxPadding;
  // Only 0 to 8 have a text, so a stored 9 or more is shown as entry 0.
  vibrationBox->setValue(int16_t(shown.vibration < kVibrations ? shown.vibration : 0));
  lines[LINE_VIBRATION] = labelled(kAlVibration, 160, watch(vibrationBox), -1);
  // Needs the whole lines array filled, since it walks through the entries from LINE_SEPARATOR to
  // the end.
  updateVisibility();
  content->setFocus(true, LINE_SENSOR);
}

void FormAlarmEdit::updateVisibility() {
  const bool active = alarmedit::isActive(model, index);
  // The sensor and enabled lines are not touched, so a switched-off alarm can be switched on
  // again.
  for (int l = LINE_SEPARATOR; l < LINE_COUNT; ++l) lines[l]->setVisible(active);
  // This has to follow the loop above, which would otherwise show these lines again for an active
  // receiver alarm.
  if (receiverAlarm)
    for (int l : {LINE_VALUE, LINE_SWITCH, LINE_REPEAT, LINE_PREFLIGHT}) lines[l]->setVisible(false);
}

void FormAlarmEdit::checkButtons() {
  // Entry 0 of the file box counts as no file and turns the picture inactive.
  buttons[0].kind = fileBox && fileBox->index > 0 ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE);
}

// Brings decimals, step and unit of the threshold box in line with the watched value. It runs once
// at the start and again after each stored change, as another sensor can bring another unit.
void FormAlarmEdit::checkValue() {
  const uint8_t saved = loading;
  // Setting the box could fire its callback and store a half-updated state. The former value is
  // restored at the end because the constructor calls this while loading is still 1.
  loading = 1;
  model->startEditing();
  AlarmSound* a = alarm();
  unit_.clear();
  if (a) {
    thresholdBox->setDecimals(a->decimals);
    if (receiverAlarm) {
      // With two decimals, a step of 10 moves the threshold by 0.10, for example from 350 (3.50)
      // to 360 (3.60).
      thresholdBox->step = 10;
      unit_.assign(text(kAlVolt));
    } else if (sensorBox && sensorBox->index > 0) {
      const TimerTelemList& e = sensorEntries.data[sensorBox->index];
      const Telemetry t = model->getTelemetryById(uint32_t(e.id), e.param);
      thresholdBox->step = 1;
      alarmedit::appendText(unit_, t.unit, e.kind());
    } else {
      thresholdBox->step = 1;
      // Without a sensor there is nothing to compare with, so the box goes back to 0 and no unit
      // is shown.
      thresholdBox->setValue(0, true);
    }
  }
  model->finishEditing(false);
  // The box gets a pointer to the text, which is why unit_ is a member and not a local string.
  thresholdBox->setToAppend(unit_.length ? unit_.data : nullptr);
  loading = saved;
}

void FormAlarmEdit::updateValue() {
  model->startEditing();
  AlarmSound* a = alarm();
  // The flag is read while the bracket is open, but the label is changed only after it is closed.
  const bool active = a && (a->flagsB & AlarmSound::ACTIVE);
  if (a && sensorBox) alarmedit::formatValueLine(model, *a, valueText_);
  model->finishEditing(false);
  valueLine->setLabel(valueText_.data ? valueText_.data : "");
  // Visibility is set on each timer call too, so this must agree with updateVisibility: a receiver
  // alarm has no sensor box and its value line stays hidden.
  valueLine->setVisible(active && sensorBox != nullptr);
}

void FormAlarmEdit::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAlarmEdit*>(context);
  if (self->loading) return;
  Model* m = self->model;
  AlarmSound* a = alarmedit::beginEdit(m, self->index);
  // There is no finishEditing on this path, so it relies on beginEdit leaving no bracket open when
  // it returns null.
  if (!a) return;
  if (self->sensorBox && sender == self->sensorBox) {
    const int pick = self->sensorBox->index;
    // Entry 0 and an index outside the list are passed on as null, meaning no sensor. The pick
    // comes first, so the box values written below replace what it may set in the same fields.
    alarmedit::pickValue(m, *a, pick > 0 && pick < int(self->sensorEntries.count) ? &self->sensorEntries.data[pick] : nullptr);
  }
  // From here the condition, threshold, switch and vibration are all stored, whichever box sent
  // the change. A new watched box needs its own line here.
  if (self->receiverAlarm || self->conditionBox->index == 0) a->flagsA &= uint8_t(~AlarmSound::VAR_GREATER);
  else a->flagsA |= AlarmSound::VAR_GREATER;
  a->value = self->thresholdBox->value;
  a->alarmSwitch = self->switchBox->switchItem;
  // The file only from its own box: a name the card lacks stays stored otherwise.
  if (sender == self->fileBox)
    copyString(a->file, self->files.storedName(self->fileBox->index), AlarmSound::kFileSize - 1);
  a->vibration = uint8_t(self->vibrationBox->selectedValue());
  m->finishEditing(true);
  // These calls follow finishEditing because checkValue opens a bracket of its own.
  self->checkValue();
  self->checkButtons();
}

void FormAlarmEdit::enabledChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAlarmEdit*>(context);
  auto* box = static_cast<Buttonbox*>(sender);
  if (!tuneform::takeClick(self->loading, 0, box)) return;
  Model* m = self->model;
  m->startEditing();
  AlarmSound* a = self->alarm();
  // The sender selects the flag byte and the bit within it. THROTTLE_IDLE is in flagsA, the other
  // three are in flagsB, and an unknown sender leaves bits null and changes nothing.
  uint8_t* bits = nullptr;
  uint8_t bit = 0;
  if (a) {
    if (box == self->enabledBox) bits = &a->flagsB, bit = AlarmSound::ACTIVE;
    else if (box == self->voiceBox) bits = &a->flagsB, bit = AlarmSound::VOICE;
    else if (box == self->throttleBox) bits = &a->flagsA, bit = AlarmSound::THROTTLE_IDLE;
    else if (box == self->preflightBox) bits = &a->flagsB, bit = AlarmSound::PREFLIGHT;
  }
  bool on = bits && !(*bits & bit);
  // The bracket is closed before the question, so the model is not held while the user decides.
  // The pointer in bits is not followed after this.
  m->finishEditing(false);
  if (!bits) return;
  // Idling the throttle is asked first.
  if (on && box == self->throttleBox) on = tuneform::ask(kAlApply, kAlThrottleIdle);
  m->startEditing();
  // The record is looked up again, as the earlier pointer belongs to the closed bracket.
  if ((a = self->alarm()) != nullptr) {
    uint8_t* target = box == self->throttleBox ? &a->flagsA : &a->flagsB;
    *target = uint8_t(on ? *target | bit : *target & ~bit);
  }
  m->finishEditing(a != nullptr);
  box->image = tick(on);
  // Only the enabled flag decides which lines are visible, so the other boxes skip this.
  if (box == self->enabledBox) self->updateVisibility();
}

void FormAlarmEdit::repeatChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAlarmEdit*>(context);
  if (!tuneform::takeClick(self->loading, 0, sender)) return;
  Model* m = self->model;
  m->startEditing();
  AlarmSound* a = self->alarm();
  // stepRepeat changes the record and returns the new state, from which both the tick and the "3x"
  // label are set.
  const uint8_t next = a ? alarmedit::stepRepeat(*a) : 0;
  m->finishEditing(a != nullptr);
  self->repeatBox->image = tick(next != 0);
  self->repeatLabel->setVisible(next == 2);
}

bool FormAlarmEdit::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      alarmedit::playVibration(model, index);
      return true;
    case BTN_F2:
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormAlarmEdit::timerCallback() {
  checkButtons();
  updateValue();
  return true;
}

void FormAlarmEdit::printForm(DisplayAdapter* a) {
  // The separator under the first two lines scrolls with them.
  DisplayAdapter rows(a);
  // listSurface prepares the copied adapter and returns the offset p, which is taken off both
  // coordinates. With p = 5 the line starts at x 0 and y 42. The width comes from the adapter
  // passed in, not from the copy.
  const int p = listSurface(&rows);
  rows.line(5 - p, 47 - p, int(a->width) - 6 - p, 47 - p);
}
