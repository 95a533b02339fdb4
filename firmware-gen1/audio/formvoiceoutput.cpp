/*
 * Three forms edit a model's voice output: the main one for timer, repeat and trigger, one with
 * ticks and a priority per sensor, and one listing single announcements. The main form opens the
 * other two from its links. Each fills its frame in buildMenu with busy set, and the boxes report
 * to static callbacks that get the form back through the context pointer. Callbacks store between
 * startEditing and finishEditing, whose argument tells whether the model changed. Lists and texts
 * that the boxes point at belong to the form and are deleted after the frame.
 */
#include "audio/formvoiceoutput.h"

#include "audio/listrows.h"
#include "menus/tuneform.h"
#include "audio/voicesetup.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

constexpr int kVoHelpPage = 90;
// The timer row: the timer box draws its list icon at its cell's right edge, so the "Switch"
// caption takes the box's right margin as its own room ("Přepínač", "Schalter"); the icon and
// the caption's end stand where a 115-pixel box with a 10-pixel margin and a 60-pixel caption
// put them.
constexpr int16_t kVoTimerBoxWidth = 105;
constexpr int16_t kVoTimerSwitchWidth = 70;
// The sensor rows: the value names start at their cells' edge and take 5 pixels of the repeat
// tick's cell ("Spannung Rx"); the header's "Sensor" and the device headings start there too.
constexpr int16_t kVoSensorNameWidth = 105;
// Name, repeat, trigger and priority cells take 105 + 55 + 60 + 90 = 310 pixels, the same sum as
// the header's four cells.
constexpr int16_t kVoRepeatTickWidth = 55;
constexpr int16_t kVoTriggerTickWidth = 60;
// The header's captions stand 9 pixels in from their cells' right edges: the bold "Trigger"
// takes 61 of its 70 pixels.
constexpr int16_t kVoHeaderMargin = 9;
// Moved from the header's first cell to its second: 90 - 18 = 72 and 70 + 18 = 88 still end at
// 160, the right edge of the repeat ticks at 105 + 55.
constexpr int16_t kVoRepeatRoom = 18;
// The priority box's narrow cell: a small margin leaves "Medium", "Střední" and "Niedrig" their
// room beside the list icon.
constexpr uint8_t kVoPriorityPadding = 5;

const Image* voTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// Hooks a box up and returns it with its own type, so that the call can stand inside addComponent.
template <typename T>
T* voWatch(T* box, ComponentCallback changed, void* context) {
  box->callback = changed;
  box->callbackContext = context;
  return box;
}

Label* voRightLabel(const char* text, int16_t margin, Font_Enum font) { return new Label(text, true, margin, font); }

// Gives the focus back to line `at`, or to the line above it when that one cannot take it.
void voFocusNear(Frame* content, int at) {
  // With no lines last is -1 and there is nothing to focus.
  const int last = content->count() - 1;
  if (last < 0) return;
  if (at < 0) at = 0;
  if (at > last || !content->setFocus(true, at)) content->setFocusBack(true, at > last ? last : at - 1);
}

}  // namespace

// ---- FormVoiceOutput --------------------------------------------------------------------------

FormVoiceOutput::FormVoiceOutput()
    : model(config.getModel()),
      title_(text(voicesetup::TXT_TITLE)),
      ok_(text(voicesetup::TXT_OK)),
      seconds_(text(voicesetup::TXT_SECONDS)) {
  setHelp(kVoHelpPage);
  setTitle(&title_);
  buttons[4] = {KEY_TEXT, &ok_};
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  model->startEditing();
  // Done once, before buildMenu: the timer box is given the array inside timerNames, so the list
  // must be complete by then and outlive the box.
  voicesetup::timerChoices(model, timerNames, timerIds);
  model->finishEditing(false);
  buildMenu();
  // Called by hand so that F1 has its caption before the first timer tick.
  timerCallback();
  busy = 0;
}

FormVoiceOutput::~FormVoiceOutput() {
  // The boxes point at the lists: they go first.
  delete content;
  content = nullptr;
  // The vector holds plain pointers, so the strings have to be deleted one by one.
  for (unsigned i = 0; i < timerNames.count; ++i) delete timerNames.data[i];
}

// Builds the lines of the main form from the model's voice settings. Runs with busy set, so that
// setting up the boxes cannot store anything through selectedIndexChanged.
void FormVoiceOutput::buildMenu() {
  busy = 1;
  model->startEditing();
  VoiceConfig* vc = model->getVoiceConfig();
  // The chosen timer again: its list was made when the form opened.
  int chosen = 0;
  // Entry 0 is skipped and serves as the fallback. With ids 0, 5, 9 a stored 9 selects entry 2,
  // while a stored 0, or a timer no longer in the list, selects entry 0.
  for (unsigned i = 1; i < timerIds.count; ++i)
    if (vc->timerId != 0 && timerIds.data[i] == vc->timerId) chosen = int(i);

  Row* timer = new Row(4);
  timer->addComponent(new Label(text(voicesetup::TXT_TIMER), FONT_14x18_BOLD), 75);
  timerBox = new Selectbox(timerNames.data, int(timerNames.count), FONT_14x18, false);
  timerBox->setIndex(chosen);
  timerBox->padding = 0;
  timer->addComponent(voWatch(timerBox, selectedIndexChanged, this), kVoTimerBoxWidth);
  timer->addComponent(voRightLabel(text(voicesetup::TXT_SWITCH), 5, FONT_14x18), kVoTimerSwitchWidth);
  timerSwitchBox = new Inputbox(&vc->timerSwitch, FONT_14x18);
  timer->addComponent(voWatch(timerSwitchBox, selectedIndexChanged, this), -1);
  content->addComponent(timer);

  lapRow = new Row(2);
  lapRow->addComponent(new Label("Report previous lap", FONT_10x12_BOLD), 270);
  lapBox = new Buttonbox(voTick(vc->timerPrevious != 0));
  lapRow->addComponent(voWatch(lapBox, lapIndexChanged, this), -1);
  content->addComponent(lapRow);

  content->addComponent(new Spacer(-1, 4));
  content->addComponent(new Label(text(voicesetup::TXT_TELEMETRY), FONT_14x18_BOLD));

  Row* repeat = new Row(4);
  repeat->addComponent(new Label("Repeat every", FONT_14x18), 120);
  timeoutBox = new Intbox(0, int16_t(voicesetup::kMaxTimeout), int16_t(vc->timeout), 1, 3, &seconds_, FONT_14x18);
  timeoutBox->boxFlags |= Intbox::NO_LIST_ICON;
  repeat->addComponent(voWatch(timeoutBox, selectedIndexChanged, this), 50);
  auto* repeatSwitch = voRightLabel(text(voicesetup::TXT_SWITCH), 5, FONT_14x18);
  repeatSwitch->height = 18;
  repeat->addComponent(repeatSwitch, 80);
  repeatSwitchBox = new Inputbox(&vc->repeatSwitch, FONT_14x18);
  repeat->addComponent(voWatch(repeatSwitchBox, selectedIndexChanged, this), -1);
  content->addComponent(repeat);

  Row* trigger = new Row(2);
  trigger->addComponent(new Label("Trigger switch", FONT_14x18), 230);
  triggerSwitchBox = new Inputbox(&vc->triggerSwitch, FONT_14x18);
  trigger->addComponent(voWatch(triggerSwitchBox, selectedIndexChanged, this), -1);
  content->addComponent(trigger);
  // The model was only read for the boxes, so nothing is reported as changed.
  model->finishEditing(false);

  content->addComponent(new Spacer(-1, 8));
  String sensors("Sensors & Variables");
  sensors.append(" >>");
  auto* sensorsLink = new LinkSmall(sensors, -1, FONT_14x18);
  content->addComponent(voWatch(sensorsLink, Link1Clicked, this));
  content->addComponent(new Spacer(-1, 4));
  auto* singleLink = new LinkSmall(String("Single voice announcements >>"), -1, FONT_14x18);
  content->addComponent(voWatch(singleLink, LinkClicked, this));
  // Reads timerBox and switches lapRow, so both must exist by now.
  showLapRow();
  content->setFocus(true, LINE_TIMER);
  busy = 0;
}

// The lap line is shown only when lapTimer accepts the chosen entry. Hidden, it also loses its
// focus, so the cursor passes over it.
void FormVoiceOutput::showLapRow() {
  model->startEditing();
  const bool laps = voicesetup::lapTimer(model, timerIds, timerBox->index);
  model->finishEditing(false);
  lapRow->setVisible(laps);
  lapRow->disableFocus(!laps);
}

// Serves the timer, switch and timeout boxes alike: all values are stored together, then the lap
// line and the F1 caption are brought in step with them.
void FormVoiceOutput::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  if (self->busy) return;
  Model* m = self->model;
  m->startEditing();
  // The values go by position, and the three switches follow each other as timer, repeat, trigger;
  // swapping them would still compile. The last one tells storeOutput whether the timeout box is
  // what changed.
  voicesetup::storeOutput(*m->getVoiceConfig(), self->timerIds,
                          {self->timerBox->index, self->timerSwitchBox->switchItem, self->repeatSwitchBox->switchItem,
                           self->triggerSwitchBox->switchItem, self->timeoutBox->value, sender == self->timeoutBox});
  m->finishEditing(true);
  self->showLapRow();
  self->timerCallback();
}

void FormVoiceOutput::lapIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  // Leaves before the model is touched when takeClick does not accept the press.
  if (!tuneform::takeClick(self->busy, 0, sender)) return;
  Model* m = self->model;
  m->startEditing();
  VoiceConfig* vc = m->getVoiceConfig();
  // Any value but 0 counts as on and becomes 0, so the field holds 0 or 1 after a click.
  vc->timerPrevious = vc->timerPrevious ? 0 : 1;
  self->lapBox->image = voTick(vc->timerPrevious != 0);
  m->finishEditing(true);
}

void FormVoiceOutput::Link1Clicked(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  if (self->busy) return;
  FormManager::instance(nullptr)->addForm(new FormVoiceSensors(self->model), true);
}

void FormVoiceOutput::LinkClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormVoiceOutput*>(context);
  if (self->busy) return;
  FormManager::instance(nullptr)->addForm(new FormVoiceSingleOutput(self->model), true);
}

// Renews the F1 caption from the model. The button keeps a pointer to the text, so it has to be a
// member and not a local string.
bool FormVoiceOutput::timerCallback() {
  voicesetup::repeatCaption(model, f1Caption);
  buttons[0] = {KEY_TEXT, &f1Caption};
  return true;
}

// Only F5 and ESC are handled, and both close the form; changes were already stored as they were
// made.
bool FormVoiceOutput::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}

// ---- FormVoiceSensors -------------------------------------------------------------------------

FormVoiceSensors::FormVoiceSensors(Model* m)
    : model(m ? m : config.getModel()), title_("Sensors & Variables"), ok_(text(voicesetup::TXT_OK)) {
  setHelp(kVoHelpPage);
  setTitle(&title_);
  buttons[4] = {KEY_TEXT, &ok_};
  Row* head = new Row(4);
  // "Repeat" ends over its ticks as before; it takes room from the short "Sensor" caption, so
  // that the longer words for it ("Wiederh.", "Répéter") show whole.
  head->addComponent(new Label(text(voicesetup::TXT_SENSOR), false, 0, FONT_14x18_BOLD), 90 - kVoRepeatRoom);
  head->addComponent(voRightLabel(text(voicesetup::TXT_REPEAT), kVoHeaderMargin, FONT_14x18_BOLD), 70 + kVoRepeatRoom);
  head->addComponent(voRightLabel("Trigger", kVoHeaderMargin, FONT_14x18_BOLD), 70);
  head->addComponent(voRightLabel("Priority", kVoHeaderMargin, FONT_14x18_BOLD), 80);
  setFirstRow(head);
  // Reads three messages in a row from TXT_LOW on. Their order is the priority number: the
  // selector's index is stored as it is.
  for (int p = 0; p < 3; ++p) priorityTexts[p] = new String(text(voicesetup::TXT_LOW + p));
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->callback = frameIndexChanged;
  content->callbackContext = this;
  buildMenu();
}

FormVoiceSensors::~FormVoiceSensors() {
  // The priority boxes point at the texts: they go first.
  delete content;
  content = nullptr;
  for (String* s : priorityTexts) delete s;
}

// Builds the sensor rows from scratch. rows, rowIds and rowParams run in parallel: entry r of each
// describes the same row, and selectedIndexChanged finds the model's value through them.
void FormVoiceSensors::buildMenu() {
  busy = 1;
  // Must be read before the frame is emptied; voFocusNear uses it at the end to put the cursor
  // back.
  const int remembered = content->focusedIndex;
  content->clearComponents();
  // The row pointers belong to the components just cleared, so all three lists start again
  // together.
  rows.count = 0;
  rowIds.count = 0;
  rowParams.count = 0;
  // The cells must stay in this order, because selectedIndexChanged tells the ticks apart by their
  // place among the row's children.
  auto addRow = [this](const String& label, bool repeat, bool trigger, int priority, uint32_t id, uint8_t param) {
    Row* row = new Row(4);
    row->addComponent(new Label(label.data, false, 0, FONT_14x18), kVoSensorNameWidth);
    row->addComponent(voWatch(new Buttonbox(voTick(repeat)), selectedIndexChanged, this), kVoRepeatTickWidth);
    row->addComponent(voWatch(new Buttonbox(voTick(trigger)), selectedIndexChanged, this), kVoTriggerTickWidth);
    auto* prio = new Selectbox(priorityTexts, 3, FONT_14x18, false);
    prio->padding = kVoPriorityPadding;
    // A priority outside 0 to 2 is shown as entry 0.
    prio->setIndex(priority < 0 || priority > 2 ? 0 : priority);
    row->addComponent(voWatch(prio, selectedIndexChanged, this), 90);
    content->addComponent(row);
    rows.append(row);
    rowIds.append(id);
    rowParams.append(param);
  };
  // A heading adds a spacer and a label to the frame but no entry to rows. Line numbers and row
  // numbers therefore differ, and a row cannot be looked up by the focused line.
  voicesetup::sensorRows(model, [&](const voicesetup::SensorRow& r) {
    if (r.kind == voicesetup::HEADING) {
      content->addComponent(new Spacer(-1, 8));
      auto* device = new Label(r.label.data, false, 0, FONT_14x18_BOLD);
      device->disableFocus(true);
      content->addComponent(device);
      return;
    }
    addRow(r.label, r.repeat, r.trigger, r.priority, r.id, r.param);
  });
  busy = 0;
  voFocusNear(content, remembered);
}

// Handles both ticks and the priority box of every row. The row is found through the sender's
// parent; a sender whose parent is not in rows is ignored.
void FormVoiceSensors::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceSensors*>(context);
  if (self->busy || !sender) return;
  int r = -1;
  for (unsigned i = 0; i < self->rows.count; ++i)
    if (sender->parent == self->rows.data[i]) r = int(i);
  if (r < 0) return;
  Row* row = self->rows.data[r];
  const bool repeat = sender == row->children[COL_REPEAT];
  // What is neither of the two ticks is taken for the priority box, and the cast to Selectbox
  // below rests on that.
  const bool check = repeat || sender == row->children[COL_TRIGGER];
  if (check && !tuneform::takeClick(0, 0, sender)) return;
  const int priority = check ? 0 : static_cast<Selectbox*>(sender)->index;
  Model* m = self->model;
  m->startEditing();
  bool changed = false;
  // The first kReceiverRows entries are kept in the voice configuration under their row number;
  // later ones are looked up as telemetry by id and parameter. This holds only while sensorRows
  // reports the receiver's rows first.
  if (r < voicesetup::kReceiverRows) {
    VoiceConfig& vc = *m->getVoiceConfig();
    if (check) static_cast<Buttonbox*>(sender)->image = voTick(voicesetup::toggleReceiver(vc, r, repeat));
    else voicesetup::setReceiverPriority(vc, r, priority);
    changed = true;
  } else if (Telemetry* t = m->getTelemetryByIdPtr(self->rowIds.data[r], self->rowParams.data[r], nullptr)) {
    // A value whose entry has gone is left alone.
    if (check) static_cast<Buttonbox*>(sender)->image = voTick(voicesetup::toggleSensor(*t, repeat));
    else t->prio = uint8_t(priority < 0 ? 0 : priority);
    changed = true;
  }
  // Stays false when the telemetry entry was not found, so an untouched model is not reported as
  // changed.
  m->finishEditing(changed);
}

bool FormVoiceSensors::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}

// ---- FormVoiceSingleOutput --------------------------------------------------------------------

FormVoiceSingleOutput::FormVoiceSingleOutput(Model* m)
    : model(m ? m : config.getModel()), title_(text(voicesetup::TXT_TITLE)), ok_(text(voicesetup::TXT_OK)) {
  setHelp(kVoHelpPage);
  setTitle(&title_);
  buttons[2] = {KEY_PICTURE, &Images::Add};
  buttons[3] = {KEY_PICTURE, &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
  Row* head = new Row(2);
  head->addComponent(voRightLabel(text(voicesetup::TXT_SWITCH), 10, FONT_14x18_BOLD), 100);
  head->addComponent(voRightLabel(text(voicesetup::TXT_SENSOR), 0, FONT_14x18_BOLD), 190);
  setFirstRow(head);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  model->startEditing();
  // Made once per form: each pick box built by buildMenu uses these same two lists, also after
  // rows were added or deleted.
  voicesetup::pickList(model, pickNames, pickItems);
  model->finishEditing(false);
  buildMenu();
  checkButtons();
}

FormVoiceSingleOutput::~FormVoiceSingleOutput() {
  // The pick boxes point at the lists: they go first.
  delete content;
  content = nullptr;
  for (unsigned i = 0; i < pickNames.count; ++i) delete pickNames.data[i];
}

// Builds one line per announcement and nothing else, so line number, announcement number and the
// index in switchBoxes and pickBoxes are the same. focusedEntry and the delete key depend on that;
// a heading or spacer in this frame would shift them.
void FormVoiceSingleOutput::buildMenu() {
  busy = 1;
  const int remembered = content->focusedIndex;
  content->clearComponents();
  switchBoxes.count = 0;
  pickBoxes.count = 0;
  model->startEditing();
  // Runs until getVoiceTelemetry returns null for the first index past the end.
  for (int i = 0; VoiceTelemetry* v = model->getVoiceTelemetry(i); ++i) {
    Row* row = new Row(3);
    String number;
    number.int2string(i + 1, 0, 0, '.', false);
    number.append(")");
    row->addComponent(voRightLabel(number.data, 10, FONT_14x18_BOLD), 40);
    auto* sw = new Inputbox(&v->voiceSwitch, FONT_14x18);
    row->addComponent(voWatch(sw, selectedIndexChanged, this), 70);
    auto* pick = new TelemetrySelectBox(pickItems, pickNames, FONT_14x18_BOLD, false);
    pick->setIndex(voicesetup::itemFor(pickItems, *v));
    row->addComponent(voWatch(pick, selectedIndexChanged, this), 200);
    content->addComponent(row);
    switchBoxes.append(sw);
    pickBoxes.append(pick);
  }
  model->finishEditing(false);
  busy = 0;
  voFocusNear(content, remembered);
}

int FormVoiceSingleOutput::focusedEntry() const {
  const int r = content->focusedIndex;
  return r >= 0 && r < int(switchBoxes.count) ? r : -1;
}

// Hides the add key once the list has reached kMaxVoiceTelemetry, and the delete key while no
// announcement is focused.
void FormVoiceSingleOutput::checkButtons() {
  model->startEditing();
  const bool full = int(model->voiceTelemetry.count) >= Model::kMaxVoiceTelemetry;
  model->finishEditing(false);
  buttons[2].kind = full ? uint32_t(KEY_EMPTY) : uint32_t(KEY_PICTURE);
  buttons[3].kind = focusedEntry() >= 0 ? uint32_t(KEY_PICTURE) : uint32_t(KEY_EMPTY);
}

// Takes the announcement from the focus and not from the sender, so it relies on the changed box
// standing in the focused line.
void FormVoiceSingleOutput::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVoiceSingleOutput*>(context);
  const int r = self->focusedEntry();
  if (self->busy || r < 0) return;
  Model* m = self->model;
  m->startEditing();
  VoiceTelemetry* v = m->getVoiceTelemetry(r);
  if (v) {
    v->voiceSwitch = self->switchBoxes.data[r]->switchItem;
    // The value only from its own box: an announcement whose value the list lacks keeps it.
    if (sender == self->pickBoxes.data[r]) voicesetup::storePick(*v, self->pickItems, self->pickBoxes.data[r]->index);
  }
  // If the announcement no longer exists nothing was written, and the model is left unmarked.
  m->finishEditing(v != nullptr);
}

bool FormVoiceSingleOutput::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F3:
      // buildMenu is passed along for listrows to rebuild the rows with. The keys are checked
      // afterwards, since the new entry may have filled the list.
      listrows::addRow(model, &Model::addVoiceTelemetry, content, [this] { buildMenu(); });
      checkButtons();
      return true;
    case BTN_F4:
      // The focused entry may be -1 here. When deleteRow reports false, the key counts as not
      // handled and the buttons stay as they are.
      if (!listrows::deleteRow(model, &Model::deleteVoiceTelemetry, focusedEntry(), [this] { buildMenu(); }))
        return false;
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

// This form sets no focus callback on its frame, so the delete key follows the cursor through this
// timer.
bool FormVoiceSingleOutput::timerCallback() {
  checkButtons();
  return true;
}
