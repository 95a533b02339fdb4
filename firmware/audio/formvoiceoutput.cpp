/*
 * Lets the user choose what the radio speaks: a main form for the timer, the repeat period and the
 * switches, which opens one form with a row per sensor and another with a row per single
 * announcement. Change callbacks receive the form as context and write to the model between
 * startEditing and finishEditing, which gets true after a change and false after a mere read. In
 * the two lists the sender's tag leads back to the entry. A flag in each form silences the shared
 * callback while boxes are being built, so filling them stores nothing.
 */
#include "audio/formvoiceoutput.h"

#include "audio/listkeys.h"
#include "menus/setupstep.h"
#include "audio/voicesetup.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "telemetry/picklist.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"

namespace {

constexpr int16_t kVoxSpace = 16;
constexpr int16_t kVoxLinkSpace = 4;
constexpr int16_t kVoxHeadingSpace = 8;
// Heading and rows of the sensor list take their column widths from the same constants, so a
// change here moves both together.
constexpr int16_t kVoxCheckWidth = 101;
constexpr int16_t kVoxPriorityWidth = 115;
constexpr int16_t kVoxNumberWidth = 53;
constexpr int16_t kVoxSwitchWidth = 101;

const Image* voxTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// The box shows its state only by its picture, so a callback that toggles the value must also set
// the picture again from voxTick. The tag tells that callback which entry the box belongs to.
Buttonbox* voxCheckBox(bool on, int16_t tag, ComponentCallback callback, void* context) {
  auto* box = new Buttonbox(nullptr, voxTick(on), Font::getFont(0));
  box->toggle = 1;
  box->tag = tag;
  box->setChangeCallback(callback, context);
  return box;
}

}  // namespace

// ---- FormVoiceOutput --------------------------------------------------------------------------

Form* FormVoiceOutput::instance(void*) { return new FormVoiceOutput(); }

// Builds the boxes from the model's present values within one edit, which ends with
// finishEditing(false) because nothing is stored here.
FormVoiceOutput::FormVoiceOutput() : model(config.getModel()) {
  setTitle(&text(voicesetup::TXT_TITLE));
  helpPage = 90;
  setButton(4, SOFTKEY_TEXT, &text(voicesetup::TXT_OK));
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  model->startEditing();
  VoiceConfig* vc = model->getVoiceConfig();
  // The names go to the box and the ids stay in the form: storeOutput and lapTimer need timerIds
  // to turn the selected index back into a timer.
  const int selected = voicesetup::timerChoices(model, timerNames, timerIds);

  Row* timer = new Row();
  timer->addComponent(new Label(text(voicesetup::TXT_TIMER).data, false, 10, bold));
  timerBox = new Selectbox(timerNames.data, timerNames.count, font, false);
  timerBox->setIndex(selected);
  timerBox->setChangeCallback(&selectedIndexChanged, this);
  timer->addComponent(timerBox);
  timer->addComponent(new Label(text(voicesetup::TXT_SWITCH).data, false, 10, font));
  timerSwitchBox = new Inputbox(&vc->timerSwitch, font);
  timerSwitchBox->setChangeCallback(&selectedIndexChanged, this);
  timer->addComponent(timerSwitchBox);
  addComponent(timer);

  lapRow = new Row();
  lapRow->addComponent(new Label("Report previous lap", false, 10, font));
  lapBox = new Buttonbox(nullptr, voxTick(vc->timerPrevious), font);
  lapBox->clickAction = Delegate<void()>::from<FormVoiceOutput, &FormVoiceOutput::lapIndexChanged>(this);
  lapRow->addComponent(lapBox);
  addComponent(lapRow);

  addComponent(new Spacer(0, kVoxSpace));
  addComponent(new Label(text(voicesetup::TXT_TELEMETRY).data, false, 10, bold));
  Row* repeat = new Row();
  repeat->addComponent(new Label("Repeat every", false, 10, font));
  timeoutBox = new Intbox32(0, voicesetup::kMaxTimeout, vc->timeout, 1, 3,
                            &locale.get(LocaleMessages(voicesetup::TXT_SECONDS)), font);
  timeoutBox->setChangeCallback(&selectedIndexChanged, this);
  repeat->addComponent(timeoutBox);
  repeat->addComponent(new Label(text(voicesetup::TXT_SWITCH).data, false, 10, font));
  repeatSwitchBox = new Inputbox(&vc->repeatSwitch, font);
  repeatSwitchBox->setChangeCallback(&selectedIndexChanged, this);
  repeat->addComponent(repeatSwitchBox);
  addComponent(repeat);
  Row* trigger = new Row();
  trigger->addComponent(new Label("Trigger switch", false, 10, font));
  triggerSwitchBox = new Inputbox(&vc->triggerSwitch, font);
  triggerSwitchBox->setChangeCallback(&selectedIndexChanged, this);
  trigger->addComponent(triggerSwitchBox);
  addComponent(trigger);

  addComponent(new Spacer(0, kVoxSpace));
  auto* sensors = new LinkSmall("Sensors & Variables >>", false, 10, font);
  sensors->setChangeCallback(&LinkClicked, this);
  addComponent(sensors);
  addComponent(new Spacer(0, kVoxLinkSpace));
  auto* single = new LinkSmall("Single voice announcements >>", false, 10, font);
  single->setChangeCallback(&Link1Clicked, this);
  addComponent(single);
  model->finishEditing(false);

  // Reads timerBox and changes lapRow, so both must exist. It opens an edit of its own, which is
  // why the one above is closed first.
  showLapRow();
  setFocus(true, ROW_TIMER);
  // Called directly so that F1 has its caption at once and not only after the first timeout.
  timerCallback();
  // From here on selectedIndexChanged stores what it is told; until now it returned at once.
  filling = 0;
}

// The form owns the name strings, and the timer box was given their array. The components
// therefore go first, then the strings.
FormVoiceOutput::~FormVoiceOutput() {
  clearComponents();
  for (int i = 0; i < timerNames.count; ++i) delete timerNames.data[i];
}

// Only some timers have laps. A hidden row is also taken out of the focus order, or the user could
// land on a row that is not shown.
void FormVoiceOutput::showLapRow() {
  model->startEditing();
  const bool laps = voicesetup::lapTimer(model, timerIds, timerBox->selected);
  model->finishEditing(false);
  lapRow->setVisible(laps);
  lapRow->disableFocus(!laps);
}

// Serves the timer box, the period and the three switch boxes. Each call stores all five values,
// whichever box reported.
void FormVoiceOutput::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  if (self->filling) return;
  Model* m = self->model;
  m->startEditing();
  // The last field is true only when the period box itself was changed, so storeOutput can tell an
  // edited period from one merely passed along.
  voicesetup::storeOutput(*m->getVoiceConfig(), self->timerIds,
                          {self->timerBox->selected, self->timerSwitchBox->item, self->repeatSwitchBox->item,
                           self->triggerSwitchBox->item, self->timeoutBox->value, sender == self->timeoutBox});
  m->finishEditing(true);
  // Another timer may gain or lose the lap row, and the F1 caption is derived from the model, so
  // both are refreshed after the store.
  self->showLapRow();
  self->timerCallback();
}

// Any nonzero value counts as on and becomes 0; 0 becomes 1. The picture is set in the same step,
// as it is the only sign of the state.
void FormVoiceOutput::lapIndexChanged() {
  model->startEditing();
  VoiceConfig* vc = model->getVoiceConfig();
  vc->timerPrevious = vc->timerPrevious ? 0 : 1;
  lapBox->picture = voxTick(vc->timerPrevious);
  model->finishEditing(true);
}

// Hands over this form's model, so that the new form edits the same one.
void FormVoiceOutput::LinkClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  FormManager::instance()->addForm(new FormVoiceSensors(self->model), true);
}

void FormVoiceOutput::Link1Clicked(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  FormManager::instance()->addForm(new FormVoiceSingleOutput(self->model), true);
}

// Runs on the form's timeout and after each stored change. The caption lives in a member because
// setButton is given its address.
bool FormVoiceOutput::timerCallback() {
  voicesetup::repeatCaption(model, f1Caption);
  setButton(0, SOFTKEY_TEXT, &f1Caption);
  return true;
}

// The base class sees the key first; F5 and ESC close the form only if it did not use them.
bool FormVoiceOutput::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}

// ---- FormVoiceSensors -------------------------------------------------------------------------

FormVoiceSensors::FormVoiceSensors(Model* m) : model(m ? m : config.getModel()) {
  // The title is kept in a member, as setTitle is given its address.
  titleText.assign("Sensors & Variables");
  setTitle(&titleText);
  helpPage = 90;
  setButton(4, SOFTKEY_TEXT, &text(voicesetup::TXT_OK));
  // Relies on the three priority texts having consecutive ids from TXT_LOW on. The index in this
  // array is also the priority value, 0 to 2.
  for (int p = 0; p < 3; ++p) priorityTexts[p] = text(voicesetup::TXT_LOW + p).data;
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  Row* heading = new Row();
  heading->addComponent(new Label(text(voicesetup::TXT_SENSOR).data, false, 10, bold));
  heading->addComponent(new Label(text(voicesetup::TXT_REPEAT).data, false, 10, bold), kVoxCheckWidth);
  heading->addComponent(new Label("Trigger", false, 10, bold), kVoxCheckWidth);
  heading->addComponent(new Label("Priority", false, 10, bold), kVoxPriorityWidth);
  heading->disableFocus(true);
  addComponent(heading);
  list = new Frame(-1, 0, true, false);
  addScrollingList(list);

  // All three boxes of a row carry the same tag. The callback finds the entry by the tag and the
  // kind of value by the column.
  auto addRow = [&](const char* label, int16_t tag, bool repeat, bool trigger, int priority) {
    Row* row = new Row();
    row->addComponent(new Label(label, false, 10, font));
    row->addComponent(voxCheckBox(repeat, tag, &selectedIndexChanged, this), kVoxCheckWidth);
    row->addComponent(voxCheckBox(trigger, tag, &selectedIndexChanged, this), kVoxCheckWidth);
    auto* prio = new Selectbox(priorityTexts, 3, font, false);
    // A priority outside 0 to 2 is shown as the first choice; the model keeps its own value until
    // the user picks another.
    prio->setIndex(priority < 0 || priority > 2 ? 0 : priority);
    prio->tag = tag;
    prio->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(prio, kVoxPriorityWidth);
    list->addComponent(row);
  };

  // Rows appear in the order in which sensorRows reports them. A device heading becomes a single
  // label that cannot take the focus.
  voicesetup::sensorRows(model, [&](const voicesetup::SensorRow& r) {
    const char* label = r.label.data ? r.label.data : "";
    if (r.kind == voicesetup::HEADING) {
      list->addComponent(new Spacer(0, kVoxHeadingSpace));
      Row* device = new Row();
      device->addComponent(new Label(label, false, 10, bold));
      device->disableFocus(true);
      list->addComponent(device);
      return;
    }
    // Receiver values use their own number, below TAG_SENSOR, as the tag and need no entry in
    // rowIds.
    if (r.receiver >= 0) {
      addRow(label, int16_t(r.receiver), r.repeat, r.trigger, r.priority);
      return;
    }
    // The tag is taken before the appends: the first sensor gets 3 + 0 = 3 and index 0, the second
    // 4 and index 1. Appending first would make each tag point one entry too far.
    addRow(label, int16_t(TAG_SENSOR + rowIds.count), r.repeat, r.trigger, r.priority);
    rowIds.append(r.id);
    rowParams.append(r.param);
  });
  list->setFocus(true, 0);
  building = 0;
}

FormVoiceSensors::~FormVoiceSensors() = default;

// Finds the index of the pair first, then the row whose tag is TAG_SENSOR plus that index. The
// position in the list would not do, since headings and spacers stand between the rows.
Row* FormVoiceSensors::sensorRow(uint32_t id, uint8_t param) {
  for (int i = 0; i < rowIds.count; ++i) {
    if (rowIds.data[i] != id || rowParams.data[i] != param) continue;
    for (int c = 0; c < list->children.count; ++c) {
      auto* row = dynamic_cast<Row*>(list->children.data[c]);
      // A device heading has one child only, so the count must be checked before the repeat column
      // is read.
      if (row && row->childCount > COL_PRIORITY && row->children[COL_REPEAT]->tag == TAG_SENSOR + i) return row;
    }
  }
  return nullptr;
}

void FormVoiceSensors::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceSensors*>(context);
  if (self->building || !sender) return;
  auto* row = static_cast<Row*>(sender->parent);
  // A full row has four children: label, repeat, trigger and priority.
  if (!row || row->childCount <= COL_PRIORITY) return;
  const int column = row->indexOfChild(sender);
  const int tag = sender->tag;
  Model* m = self->model;
  m->startEditing();
  bool changed = false;
  // Tags 0 to 2 are receiver values, kept in the voice configuration; from 3 on, tag minus 3 is
  // the index in rowIds and rowParams.
  if (tag < TAG_SENSOR) {
    VoiceConfig& vc = *m->getVoiceConfig();
    if (column == COL_REPEAT || column == COL_TRIGGER)
      static_cast<Buttonbox*>(sender)->picture = voxTick(voicesetup::toggleReceiver(vc, tag, column == COL_REPEAT));
    else
      voicesetup::setReceiverPriority(vc, tag, static_cast<Selectbox*>(sender)->selected);
    changed = true;
  } else if (tag - TAG_SENSOR < self->rowIds.count) {
    const int i = tag - TAG_SENSOR;
    // The sensor is looked up again by id and parameter at each change. If the model does not find
    // it, nothing is stored and finishEditing gets false.
    if (Telemetry* t = m->getTelemetryByIdPtr(self->rowIds.data[i], self->rowParams.data[i], nullptr)) {
      if (column == COL_REPEAT || column == COL_TRIGGER) {
        static_cast<Buttonbox*>(sender)->picture = voxTick(voicesetup::toggleSensor(*t, column == COL_REPEAT));
      } else {
        const int p = static_cast<Selectbox*>(sender)->selected;
        // A negative selection is stored as priority 0.
        t->prio = p < 0 ? 0 : p;
      }
      changed = true;
    }
  }
  m->finishEditing(changed);
}

bool FormVoiceSensors::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}

// ---- FormVoiceSingleOutput --------------------------------------------------------------------

FormVoiceSingleOutput::FormVoiceSingleOutput(Model* m) : model(m ? m : config.getModel()) {
  setTitle(&text(voicesetup::TXT_TITLE));
  helpPage = 90;
  setButton(4, SOFTKEY_TEXT, &text(voicesetup::TXT_OK));
  model->startEditing();
  // Fills two lists that belong together: the box shows pickNames, and storePick uses the selected
  // index on pickItems.
  voicesetup::pickList(model, pickNames, pickItems);
  model->finishEditing(false);
  const Font_Enum bold = Font::getFont(1);
  Row* heading = new Row();
  heading->addComponent(new Label("", false, 0, bold), kVoxNumberWidth);
  // The switch column has a fixed width in the heading and the rows: each heading stands over
  // its column, the value list taking the rest.
  heading->addComponent(new Label(text(voicesetup::TXT_SWITCH).data, false, 10, bold), kVoxSwitchWidth);
  heading->addComponent(fillsRow(new Label(text(voicesetup::TXT_SENSOR).data, false, 10, bold)));
  heading->disableFocus(true);
  addComponent(heading);
  list = new Frame(-1, 0, true, false);
  addScrollingList(list);
  buildMenu();
}

FormVoiceSingleOutput::~FormVoiceSingleOutput() {
  // The rows contain boxes built on pickNames, so they are removed before the strings are deleted.
  clearComponents();
  for (int i = 0; i < pickNames.count; ++i) delete pickNames.data[i];
}

int FormVoiceSingleOutput::itemFor(const VoiceTelemetry& v) const { return voicesetup::itemFor(pickItems, v); }

// Asks the model each time instead of counting rows, so the answer holds even before buildMenu has
// caught up.
int FormVoiceSingleOutput::entryCount() {
  model->startEditing();
  const int n = model->voiceTelemetry.count;
  model->finishEditing(false);
  return n;
}

// Row and entry numbers are equal because buildMenu adds one row per entry, in order. With -1 the
// delete key is greyed and modelListKeys deletes nothing.
int FormVoiceSingleOutput::focusedEntry() {
  if (!list->hasFocusInside() && !list->hasFocus()) return -1;
  const int entry = list->focusIndex;
  return entry >= 0 && entry < entryCount() ? entry : -1;
}

// Must run after each add or delete, because the tags are entry positions: once entry 1 of three
// is deleted, the former entry 2 answers to tag 1.
void FormVoiceSingleOutput::buildMenu() {
  building = 1;
  // Noted before the rows are cleared, so that the focus can return to about the same place.
  const int noted = list->focusIndex;
  list->clearComponents();
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  model->startEditing();
  // Ends at the first index for which the model has no entry. Numbers shown start at 1, so entry 0
  // reads "1)".
  for (int i = 0; VoiceTelemetry* v = model->getVoiceTelemetry(i); ++i) {
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 0, '.', false);
    number.append(")");
    row->addComponent(new Label(number.data, false, 10, bold), kVoxNumberWidth);
    auto* sw = new Inputbox(&v->voiceSwitch, font);
    sw->tag = int16_t(i);
    sw->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(sw, kVoxSwitchWidth);
    auto* box = new TelemetrySelectBox(pickItems, pickNames, font, false);
    box->setIndex(itemFor(*v));
    box->tag = int16_t(i);
    box->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(fillsRow(box));
    list->addComponent(row);
  }
  model->finishEditing(false);
  if (noted >= 0) list->focusNear(noted);
  building = 0;
  checkButtons();
}

void FormVoiceSingleOutput::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceSingleOutput*>(context);
  if (self->building || !sender) return;
  auto* row = static_cast<Row*>(sender->parent);
  // A row has three children: number, switch box and value box. The code below reads the last two
  // by position.
  if (!row || row->childCount < 3) return;
  Model* m = self->model;
  m->startEditing();
  VoiceTelemetry* v = m->getVoiceTelemetry(sender->tag);
  if (v) {
    v->voiceSwitch = static_cast<Inputbox*>(row->children[1])->item;
    // The value only from its own box: an entry whose value the list lacks keeps it.
    const auto* box = static_cast<TelemetrySelectBox*>(row->children[2]);
    if (sender == box) voicesetup::storePick(*v, self->pickItems, box->selected);
  }
  // If the entry is gone, nothing was written and the edit ends as unchanged.
  m->finishEditing(v != nullptr);
}

// Add is greyed at the maximum and delete without a focused entry, the same two conditions under
// which modelListKeys ignores the keys.
void FormVoiceSingleOutput::checkButtons() {
  setButton(2, entryCount() >= Model::kMaxVoiceTelemetry ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Add);
  setButton(3, focusedEntry() >= 0 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
}

bool FormVoiceSingleOutput::timerCallback() {
  checkButtons();
  return true;
}

bool FormVoiceSingleOutput::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    // The base class may have moved the focus, which decides whether delete is available.
    checkButtons();
    return true;
  }
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  // F3 and F4 are handled there through this form's entryCount, focusedEntry and buildMenu; for
  // other keys it returns false.
  return modelListKeys(this, code, Model::kMaxVoiceTelemetry, &Model::addVoiceTelemetry, &Model::deleteVoiceTelemetry);
}
