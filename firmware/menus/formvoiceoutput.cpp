/*
 * Edits the model's voice announcements in three forms: general settings, the receiver and sensor
 * table, and a list of single announcements. The first form opens the other two and hands them its
 * model. Controls write to the model from their change callbacks, inside a startEditing and
 * finishEditing pair whose argument tells whether something changed, so closing a form needs no
 * separate save. While a form fills its controls, a flag makes those callbacks return early. Tags
 * on the controls lead from a sender back to its model entry.
 */
#include "menus/formvoiceoutput.h"

#include "menus/listkeys.h"
#include "menus/setupstep.h"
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
#include "ui/telemetryselect.h"

namespace {

enum : int {
  VOX_TXT_OK = 10,
  VOX_TXT_NONE = 25,
  VOX_TXT_SECONDS = 27,
  VOX_TXT_TELEMETRY = 45,
  VOX_TXT_SWITCH = 140,
  VOX_TXT_TIMER = 182,
  VOX_TXT_VOLTAGE_RX = 258,
  VOX_TXT_SENSOR = 370,
  VOX_TXT_REPEAT = 374,
  VOX_TXT_ANTENNA = 377,
  VOX_TXT_TITLE = 474,
  // First of three consecutive texts: the priority names are read as 481, 482 and 483.
  VOX_TXT_LOW = 481,
};

constexpr int16_t kVoxSpace = 16;
constexpr int16_t kVoxLinkSpace = 4;
constexpr int16_t kVoxHeadingSpace = 8;
constexpr int16_t kVoxCheckWidth = 101;
constexpr int16_t kVoxPriorityWidth = 115;
constexpr int16_t kVoxNumberWidth = 53;
constexpr int32_t kVoxMaxTimeout = 120;
constexpr uint8_t kVoxPickFlags = 135;
constexpr uint8_t kVoxRxParamVoltage = 4;
constexpr uint8_t kVoxRxParamAntenna1 = 2;
constexpr uint8_t kVoxRxParamAntenna2 = 3;
constexpr uint8_t kVoxRxParamQuality = 12;

const Image* voxTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// The box does not pick its own tick or cross: each callback must replace the picture after
// changing the model. The tag identifies the row's value, and both check boxes of a row carry the
// same one.
Buttonbox* voxCheckBox(bool on, int16_t tag, ComponentCallback callback, void* context) {
  auto* box = new Buttonbox(nullptr, voxTick(on), Font::getFont(0));
  box->toggle = 1;
  box->tag = tag;
  box->setChangeCallback(callback, context);
  return box;
}

// The receiver value of a row: its trigger and repeat bits in the first byte, and where its
// two priority bits are.
struct VoxReceiverBits {
  uint8_t trigger, repeat;
  uint8_t priorityByte, priorityShift;
};
// Indexed by the row's tag, 0 to 2. All trigger and repeat bits are in byte 0, but priorities are
// spread out: row 0 uses bits 2 and 3 of byte 0, row 1 bits 0 and 1 of byte 1, row 2 bits 2 and 3
// of byte 1.
const VoxReceiverBits kVoxReceiverBits[3] = {
    {VoiceConfig::URX_TRIGGER, VoiceConfig::URX_REPEAT, 0, 2},
    {VoiceConfig::A1_TRIGGER, VoiceConfig::A1_REPEAT, 1, 0},
    {VoiceConfig::A2_TRIGGER, VoiceConfig::A2_REPEAT, 1, 2},
};

}  // namespace

// ---- FormVoiceOutput --------------------------------------------------------------------------

Form* FormVoiceOutput::instance(void*) { return new FormVoiceOutput(); }

// Builds the rows with filling still set, so that setting up the controls stores nothing. The flag
// is cleared as the very last step.
FormVoiceOutput::FormVoiceOutput() : model(config.getModel()) {
  setTitle(&text(VOX_TXT_TITLE));
  helpPage = 90;
  setButton(4, SOFTKEY_TEXT, &text(VOX_TXT_OK));
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  model->startEditing();
  VoiceConfig* vc = model->getVoiceConfig();
  // timerNames and timerIds run in parallel, with "none" and id 0 in front. A timer at model index
  // 2 is therefore choice 3, and both lists must always grow together.
  timerNames.append(new String(text(VOX_TXT_NONE)));
  timerIds.append(0);
  for (int i = 0; Timer* t = model->getTimer(i); ++i) {
    // A timer without a name is listed with the "none" text, yet keeps its own id and can be
    // selected.
    timerNames.append(new String(t->name.length ? t->name.data : text(VOX_TXT_NONE).data));
    timerIds.append(t->id);
  }
  int selected = 0;
  if (vc->timerId != 0) {
    const int index = model->getTimerIndexById(vc->timerId);
    if (index >= 0) selected = index + 1;
    else vc->timerId = 0;  // names no timer: shown as none, not counted as a change
  }

  Row* timer = new Row();
  timer->addComponent(new Label(text(VOX_TXT_TIMER).data, false, 10, bold));
  // The box works on the array of strings owned by this form, so the strings have to outlive it;
  // the destructor depends on this.
  timerBox = new Selectbox(timerNames.data, timerNames.count, font, false);
  timerBox->setIndex(selected);
  timerBox->setChangeCallback(&selectedIndexChanged, this);
  timer->addComponent(timerBox);
  timer->addComponent(new Label(text(VOX_TXT_SWITCH).data, false, 10, font));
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
  addComponent(new Label(text(VOX_TXT_TELEMETRY).data, false, 10, bold));
  Row* repeat = new Row();
  repeat->addComponent(new Label("Repeat every", false, 10, font));
  timeoutBox = new Intbox32(0, kVoxMaxTimeout, vc->timeout, 1, 3, &locale.get(LocaleMessages(VOX_TXT_SECONDS)), font);
  timeoutBox->setChangeCallback(&selectedIndexChanged, this);
  repeat->addComponent(timeoutBox);
  repeat->addComponent(new Label(text(VOX_TXT_SWITCH).data, false, 10, font));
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

  // Called after finishEditing because it opens an editing bracket of its own, as does
  // timerCallback below.
  showLapRow();
  setFocus(true, ROW_TIMER);
  // Called by hand once so that the first softkey has its caption before the first timer tick.
  timerCallback();
  filling = 0;
}

FormVoiceOutput::~FormVoiceOutput() {
  // The components go first, because timerBox was built on the strings deleted next.
  clearComponents();
  for (int i = 0; i < timerNames.count; ++i) delete timerNames.data[i];
}

// Shows the lap row only for a lap timer. Choice 0 and an id that yields no timer both count as
// "not laps".
void FormVoiceOutput::showLapRow() {
  model->startEditing();
  const int pick = timerBox->selected;
  const Timer* t = pick > 0 ? model->getTimer(model->getTimerIndexById(timerIds.data[pick])) : nullptr;
  const bool laps = t && t->type() == Timer::TYPE_LAPS;
  model->finishEditing(false);
  lapRow->setVisible(laps);
  // Hiding alone is not relied on: the row is also taken out of the focus order, so that the focus
  // cannot land on an invisible row.
  lapRow->disableFocus(!laps);
}

// Serves the timer, the timeout and all three switches. It does not ask which one changed but
// stores the whole set, so each control must hold its model value before filling is cleared.
void FormVoiceOutput::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  if (self->filling) return;
  Model* m = self->model;
  m->startEditing();
  VoiceConfig* vc = m->getVoiceConfig();
  const int pick = self->timerBox->selected;
  // The id is stored, not the list position. Choice 0 or an index outside the list gives 0,
  // meaning no timer.
  vc->timerId = pick > 0 && pick < self->timerIds.count ? self->timerIds.data[pick] : 0;
  vc->timerSwitch = self->timerSwitchBox->item;
  vc->repeatSwitch = self->repeatSwitchBox->item;
  vc->triggerSwitch = self->triggerSwitchBox->item;
  // The box is limited to 120, so the value fits into the byte.
  vc->timeout = uint8_t(self->timeoutBox->value);
  // Any change on this form resets the repeat counter, and the timerCallback call below shows the
  // new count at once.
  vc->repeatTimer = 0;
  m->finishEditing(true);
  self->showLapRow();
  self->timerCallback();
}

void FormVoiceOutput::lapIndexChanged() {
  model->startEditing();
  VoiceConfig* vc = model->getVoiceConfig();
  vc->timerPrevious = vc->timerPrevious ? 0 : 1;
  // The picture is taken from the value just stored, so the tick cannot drift from the model.
  lapBox->picture = voxTick(vc->timerPrevious);
  model->finishEditing(true);
}

void FormVoiceOutput::LinkClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  FormManager::instance()->addForm(new FormVoiceSensors(self->model), true);
}

void FormVoiceOutput::Link1Clicked(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  FormManager::instance()->addForm(new FormVoiceSingleOutput(self->model), true);
}

// Refreshes the counter on the first softkey. The division drops the remainder, so 4500 is shown
// as 4. The caption is a member because setButton gets its address, not a copy made here.
bool FormVoiceOutput::timerCallback() {
  model->startEditing();
  const int32_t counter = model->getVoiceConfig()->repeatTimer;
  model->finishEditing(false);
  f1Caption.clear();
  f1Caption.int2string(counter / 1000, 0, 3, '.', false);
  setButton(0, SOFTKEY_TEXT, &f1Caption);
  return true;
}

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
  // The title is kept in a member since setTitle is given its address, which a local string would
  // leave dangling.
  titleText.assign("Sensors & Variables");
  setTitle(&titleText);
  helpPage = 90;
  setButton(4, SOFTKEY_TEXT, &text(VOX_TXT_OK));
  for (int p = 0; p < 3; ++p) priorityTexts[p] = text(VOX_TXT_LOW + p).data;
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  Row* heading = new Row();
  heading->addComponent(new Label(text(VOX_TXT_SENSOR).data, false, 10, bold));
  heading->addComponent(new Label(text(VOX_TXT_REPEAT).data, false, 10, bold), kVoxCheckWidth);
  heading->addComponent(new Label("Trigger", false, 10, bold), kVoxCheckWidth);
  heading->addComponent(new Label("Priority", false, 10, bold), kVoxPriorityWidth);
  heading->disableFocus(true);
  addComponent(heading);

  // Builds one row of the table. All three controls get the same tag, so the callback learns the
  // value from the tag and the setting from the control's column. Changing the column order means
  // changing the COL_ constants with it.
  auto addRow = [&](const char* label, int16_t tag, bool repeat, bool trigger, int priority) {
    Row* row = new Row();
    row->addComponent(new Label(label, false, 10, font));
    row->addComponent(voxCheckBox(repeat, tag, &selectedIndexChanged, this), kVoxCheckWidth);
    row->addComponent(voxCheckBox(trigger, tag, &selectedIndexChanged, this), kVoxCheckWidth);
    auto* prio = new Selectbox(priorityTexts, 3, font, false);
    // A priority outside 0 to 2 is shown as the first choice; the stored value stays untouched
    // until the user selects one.
    prio->setIndex(priority < 0 || priority > 2 ? 0 : priority);
    prio->tag = tag;
    prio->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(prio, kVoxPriorityWidth);
    addComponent(row);
  };

  model->startEditing();
  const VoiceConfig* vc = model->getVoiceConfig();
  for (int r = 0; r < 3; ++r) {
    const VoxReceiverBits& b = kVoxReceiverBits[r];
    String label;
    if (r == 0) {
      label.assign(text(VOX_TXT_VOLTAGE_RX));
    } else {
      label.assign(text(VOX_TXT_ANTENNA));
      label.append(r == 1 ? " 1" : " 2");
    }
    // The priority is shifted down and masked to two bits. With byte 1 at 0x09, row 1 reads 0x09 &
    // 3 = 1 and row 2 reads (0x09 >> 2) & 3 = 2.
    addRow(label.data, int16_t(r), vc->receiverItems[0] & b.repeat, vc->receiverItems[0] & b.trigger,
           (vc->receiverItems[b.priorityByte] >> b.priorityShift) & 0x03);
  }
  for (int i = 0; Telemetry* t = model->getTelemetry(i); ++i) {
    // GPS values get no row, nor do date and time values whose decimals are not 0.
    if (t->dataType == Telemetry::TYPE_GPS || (t->dataType == Telemetry::TYPE_DATE_TIME && t->decimals != 0)) continue;
    String label;
    loadStringFromRavlet(label, t->label);
    // An entry with param 0 names a device. It becomes a bold heading that cannot take the focus
    // and gets no tag or place in rowIds; with data type 0 it is left out altogether.
    if (t->param == 0) {
      if (t->dataType == 0) continue;
      addComponent(new Spacer(0, kVoxHeadingSpace));
      Row* device = new Row();
      device->addComponent(new Label(label.data ? label.data : "", false, 10, bold));
      device->disableFocus(true);
      addComponent(device);
      continue;
    }
    // The tag takes rowIds.count before the appends below, so tag minus TAG_SENSOR is the index of
    // this very sensor. Appending first would shift each tag by one.
    addRow(label.data ? label.data : "", int16_t(TAG_SENSOR + rowIds.count), t->flags & Telemetry::REP,
           t->flags & Telemetry::TRIG, int(t->prio));
    rowIds.append(t->id);
    rowParams.append(t->param);
  }
  model->finishEditing(false);
  // Row 0 is the heading, so the focus starts on the receiver voltage.
  setFocus(true, 1);
  building = 0;
}

FormVoiceSensors::~FormVoiceSensors() = default;

// Finds the row of a sensor in two steps: id and param give the list index, then the tag of the
// repeat box identifies the row. Child positions cannot be computed from the index because spacers
// and device headings lie between the rows. Returns null when the sensor has no row.
Row* FormVoiceSensors::sensorRow(uint32_t id, uint8_t param) {
  for (int i = 0; i < rowIds.count; ++i) {
    if (rowIds.data[i] != id || rowParams.data[i] != param) continue;
    for (int c = 0; c < children.count; ++c) {
      auto* row = dynamic_cast<Row*>(children.data[c]);
      if (row && row->childCount > COL_PRIORITY && row->children[COL_REPEAT]->tag == TAG_SENSOR + i) return row;
    }
  }
  return nullptr;
}

// Handles all check boxes and priority boxes of the table. Tags below TAG_SENSOR mean one of the
// three receiver rows, higher ones an index into rowIds and rowParams.
void FormVoiceSensors::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceSensors*>(context);
  if (self->building || !sender) return;
  auto* row = static_cast<Row*>(sender->parent);
  if (!row || row->childCount <= COL_PRIORITY) return;
  const int column = row->indexOfChild(sender);
  const int tag = sender->tag;
  Model* m = self->model;
  m->startEditing();
  bool changed = false;
  if (tag < TAG_SENSOR) {
    const VoxReceiverBits& b = kVoxReceiverBits[tag];
    uint8_t* items = m->getVoiceConfig()->receiverItems;
    if (column == COL_REPEAT || column == COL_TRIGGER) {
      const uint8_t bit = column == COL_REPEAT ? b.repeat : b.trigger;
      // Flips just this bit; the other rows' flags and the priority of row 0 share the byte and
      // must survive.
      items[0] ^= bit;
      static_cast<Buttonbox*>(sender)->picture = voxTick(items[0] & bit);
    } else {
      const int p = static_cast<Selectbox*>(sender)->selected;
      // Clears the row's two bits and inserts the new priority. For row 2 with byte 1 at 0x09 and
      // priority 3: 0x09 & ~0x0C = 0x01, then 0x01 | 0x0C = 0x0D, so row 1 keeps its 1. A negative
      // selection counts as 0.
      items[b.priorityByte] = uint8_t((items[b.priorityByte] & ~(0x03 << b.priorityShift)) |
                                      ((p < 0 ? 0 : p) & 0x03) << b.priorityShift);
    }
    changed = true;
  } else if (tag - TAG_SENSOR < self->rowIds.count) {
    const int i = tag - TAG_SENSOR;
    // The sensor is looked up again by id and param rather than through a pointer kept from the
    // constructor. If it is no longer in the model, nothing is written and the edit ends as
    // unchanged.
    if (Telemetry* t = m->getTelemetryByIdPtr(self->rowIds.data[i], self->rowParams.data[i], nullptr)) {
      if (column == COL_REPEAT || column == COL_TRIGGER) {
        const uint8_t flag = column == COL_REPEAT ? Telemetry::REP : Telemetry::TRIG;
        t->flags ^= flag;
        static_cast<Buttonbox*>(sender)->picture = voxTick(t->flags & flag);
      } else {
        const int p = static_cast<Selectbox*>(sender)->selected;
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
  setTitle(&text(VOX_TXT_TITLE));
  helpPage = 90;
  setButton(4, SOFTKEY_TEXT, &text(VOX_TXT_OK));
  struct Fixed {
    uint8_t kind;
    uint8_t param;
  };
  // The choices that exist without any sensor. "None" must stay first, because itemFor and the
  // change callback both treat index 0 as no value.
  const Fixed fixed[kFixedItems] = {{DISPLAYED_NONE, 0},
                                    {DISPLAYED_SYSTEM, kVoxRxParamVoltage},
                                    {DISPLAYED_SYSTEM, kVoxRxParamAntenna1},
                                    {DISPLAYED_SYSTEM, kVoxRxParamAntenna2},
                                    {DISPLAYED_SYSTEM, kVoxRxParamQuality}};
  for (int k = 0; k < kFixedItems; ++k) {
    String* name = new String();
    switch (k) {
      case 0: name->assign(text(VOX_TXT_NONE)); break;
      case 1: name->assign(text(VOX_TXT_VOLTAGE_RX)); break;
      case 4: name->assign("Q (Rx1)"); break;
      default:
        name->assign(text(VOX_TXT_ANTENNA));
        name->append(k == 2 ? " 1" : " 2");
        break;
    }
    // Names and items are parallel lists: the box shows a name and the callback stores the item at
    // the same index. The names are allocated here and freed in the destructor.
    pickNames.append(name);
    pickItems.append(TimerTelemList(DisplayedType(fixed[k].kind), 0, fixed[k].param));
  }
  model->startEditing();
  // Adds the model's telemetry values to both lists behind the fixed ones. The lists are filled
  // once, while buildMenu may run many times on them.
  appendTelemetry(model, pickNames, pickItems, kVoxPickFlags);
  model->finishEditing(false);
  buildMenu();
}

FormVoiceSingleOutput::~FormVoiceSingleOutput() {
  // Rows are removed before the names are deleted, since their select boxes were built on
  // pickNames.
  clearComponents();
  for (int i = 0; i < pickNames.count; ++i) delete pickNames.data[i];
}

// Finds the choice for a stored announcement by kind, id and param. The system and sensor kinds
// count as equal here: an entry stored as sensor with id 0 and param 4 still matches the receiver
// voltage, which is listed as system. An empty entry and one without a match both give 0, shown as
// "none".
int FormVoiceSingleOutput::itemFor(const VoiceTelemetry& v) const {
  if (v.id == 0 && v.param == 0) return 0;
  auto same = [](uint8_t k) { return k == DISPLAYED_SYSTEM ? uint8_t(DISPLAYED_SENSOR) : k; };
  const uint8_t kind = v.kindFlags & VoiceTelemetry::KIND_MASK;
  for (int i = 0; i < pickItems.count; ++i) {
    const TimerTelemList& e = pickItems.data[i];
    if (e.param == v.param && uint32_t(e.id) == v.id && same(e.kind()) == same(kind)) return i;
  }
  return 0;
}

int FormVoiceSingleOutput::entryCount() {
  model->startEditing();
  const int n = model->voiceTelemetry.count;
  model->finishEditing(false);
  return n;
}

// Turns the focused row into an entry index by subtracting the rows above the list. Gives -1 on
// the heading, without a focus or beyond the last entry, which is what disables the delete key.
int FormVoiceSingleOutput::focusedEntry() {
  const int entry = focusIndex - ROW_FIRST;
  return entry >= 0 && entry < entryCount() ? entry : -1;
}

// Recreates all rows from the model. The focus position is noted before clearComponents, and
// building stays set until the rows are complete, so the callback ignores changes made here.
void FormVoiceSingleOutput::buildMenu() {
  building = 1;
  const int noted = focusIndex;
  clearComponents();
  const Font_Enum font = Font::getFont(0);
  const Font_Enum bold = Font::getFont(1);
  Row* heading = new Row();
  heading->addComponent(new Label("", false, 0, bold), kVoxNumberWidth);
  heading->addComponent(new Label(text(VOX_TXT_SWITCH).data, false, 10, bold));
  heading->addComponent(new Label(text(VOX_TXT_SENSOR).data, false, 10, bold));
  heading->disableFocus(true);
  addComponent(heading);
  model->startEditing();
  for (int i = 0; VoiceTelemetry* v = model->getVoiceTelemetry(i); ++i) {
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 0, '.', false);
    number.append(")");
    row->addComponent(new Label(number.data, false, 10, bold), kVoxNumberWidth);
    auto* sw = new Inputbox(&v->voiceSwitch, font);
    // Switch box and value box both carry the entry's index, and the callback uses it to find the
    // entry. Indices move when an entry is deleted, so the rows have to be rebuilt then.
    sw->tag = int16_t(i);
    sw->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(sw);
    auto* box = new TelemetrySelectBox(pickItems, pickNames, font, false);
    box->setIndex(itemFor(*v));
    box->tag = int16_t(i);
    box->setChangeCallback(&selectedIndexChanged, this);
    row->addComponent(box);
    addComponent(row);
  }
  model->finishEditing(false);
  // An earlier focus is only restored if it was on an entry row. This and checkButtons come after
  // finishEditing, because entryCount opens its own bracket.
  if (noted >= ROW_FIRST) focusNear(noted);
  building = 0;
  checkButtons();
}

// Stores a change from either box of a row. The fixed child positions, 1 for the switch and 2 for
// the value, follow the order in which buildMenu adds them.
void FormVoiceSingleOutput::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceSingleOutput*>(context);
  if (self->building || !sender) return;
  auto* row = static_cast<Row*>(sender->parent);
  if (!row || row->childCount < 3) return;
  Model* m = self->model;
  m->startEditing();
  VoiceTelemetry* v = m->getVoiceTelemetry(sender->tag);
  if (v) {
    // The switch is stored whichever box changed; rewriting the same switch does no harm, unlike
    // the value below.
    v->voiceSwitch = static_cast<Inputbox*>(row->children[1])->item;
    // The value only from its own box: an entry whose value the list lacks keeps it.
    const auto* box = static_cast<TelemetrySelectBox*>(row->children[2]);
    if (sender == box && box->selected >= 0 && box->selected < self->pickItems.count) {
      const TimerTelemList& e = self->pickItems.data[box->selected];
      // Choice 0 clears id, param and the kind bits, the form that itemFor reads back as "none".
      // For other choices only the bits under KIND_MASK are replaced, so further flags in the byte
      // stay.
      v->id = box->selected == 0 ? 0 : uint32_t(e.id);
      v->param = box->selected == 0 ? 0 : e.param;
      v->kindFlags = uint8_t((v->kindFlags & ~VoiceTelemetry::KIND_MASK) |
                             (box->selected == 0 ? 0 : e.kind() & VoiceTelemetry::KIND_MASK));
    }
  }
  // Marks the model as changed only if the entry still existed.
  m->finishEditing(v != nullptr);
}

void FormVoiceSingleOutput::checkButtons() {
  // Adding is disabled at the model's limit, deleting while no entry has the focus.
  setButton(2, entryCount() >= Model::kMaxVoiceTelemetry ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Add);
  setButton(3, focusedEntry() >= 0 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
}

bool FormVoiceSingleOutput::timerCallback() {
  checkButtons();
  return true;
}

bool FormVoiceSingleOutput::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    // A key handled by the base form may have moved the focus, so the delete key is brought up to
    // date before returning.
    checkButtons();
    return true;
  }
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  // The remaining keys go to the shared list handler, which is given the same limit as the add key
  // above and the model's functions for adding and deleting.
  return modelListKeys(this, code, Model::kMaxVoiceTelemetry, &Model::addVoiceTelemetry, &Model::deleteVoiceTelemetry);
}
