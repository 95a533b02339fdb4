/*
 * Builds the trainer page as one frame of rows and keeps its widgets, the model's trainer fields
 * and the radio modules in step. Changes in the boxes and in the table buttons reach store(),
 * which copies the widgets into the model; a new mode goes through modeChanged(), which sets row
 * visibility and then stores too. Pairing, backup and multimode presses take a separate path
 * through pressed(). The timer refreshes the pairing pictures, and printForm() supplies the live
 * values. Row numbers and the parallel widget vectors tie screen to model, so the order in which
 * the constructor adds things matters.
 */
#include "system-screens/formtrainer.h"

#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/formselectbox.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kTrOk = 10,
  kTrMode = 38,
  kTrTitle = 78,
  kTrControl = 133,
  kTrFunction = 142,
  kTrValue = 149,
  kTrSwitch = 239,
  kTrEnabled = 242,
  kTrChannel = 243,
  kTrPairPrimary = 436,
  kTrPairSecondary = 437,
  kTrDisableTx = 487,
  kTrAlarmAt = 488,
  kTrEmulated = 493,
  kTrMultimode = 663,
  kTrBackup = 677,
  kTrPair900 = 678,
};
constexpr int kTrHelpPage = 1;
constexpr int16_t kTrLiveRange = 4000;
// The mode and alarm selectors: a narrower inset leaves their long entries the room they need.
constexpr uint8_t kTrNarrowInset = 5;

const Image* onOff(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// A message number of 0 means the state has no note, which gives an empty label rather than a
// lookup of text 0.
const char* noteText(Trainer::FunctionTrainer t) {
  const int16_t message = Trainer::functionMessage(t);
  return message ? text(message) : "";
}

Label* caption(int message, Font_Enum font = FONT_14x18) { return new Label(text(message), font); }

// The callback decides the route of a press: selectedIndexChanged leads to store(),
// buttonIndexChanged to pressed(). Both clear the press with takePress(), so a button wired to
// either needs a branch there that recognises it.
Buttonbox* pictureButton(const Image* picture, void* form, ComponentCallback callback) {
  Buttonbox* b = new Buttonbox(picture);
  b->toggle = 1;
  b->callback = callback;
  b->callbackContext = form;
  return b;
}

Intbox* numberBox(int16_t minimum, int16_t maximum, int16_t value, uint8_t digits, String* unit, void* form) {
  Intbox* b = new Intbox(minimum, maximum, value, 1, digits, unit, FONT_14x18);
  b->callback = FormTrainer::selectedIndexChanged;
  b->callbackContext = form;
  return b;
}

// A press of a picture button: the box keeps no state of its own.
bool takePress(FormComponent* sender) {
  // The cast holds only for a Buttonbox, so callers pass just senders known to be picture buttons.
  // Clearing the flag here makes the next press arrive as selected again; a callback with the flag
  // clear is ignored.
  Buttonbox* b = static_cast<Buttonbox*>(sender);
  if (!b->selected) return false;
  b->selected = 0;
  return true;
}

}  // namespace

Form* FormTrainer::instance(void*) { return new FormTrainer(); }

FormTrainer::FormTrainer() : title_(text(kTrTitle)), ok_(text(kTrOk)), percent_("%") {
  // Key slot 4 belongs to BTN_F5 and slot 0 to BTN_F1, as buttonClicked() handles them.
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kTrHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // The texts are form members and the entry arrays point at them, so the pointers given to the
  // selectors stay valid for the life of the form.
  for (int i = 0; i < Trainer::kModes; ++i) {
    modeNames_[i].assign(text(Trainer::kModeMessages[i]));
    modeEntries_[i] = &modeNames_[i];
  }
  for (int i = 0; i < 4; ++i) {
    alarmNames_[i].assign(text(Trainer::kAlarmMessages[i]));
    alarmEntries_[i] = &alarmNames_[i];
  }
  for (int i = 0; i < 5; ++i) {
    blockNames_[i].assign(text(Trainer::kBlockMessages[i]));
    blockEntries_[i] = &blockNames_[i];
  }
  setOnlineKey();

  // Until this is cleared, the callbacks return at once. Otherwise a box that reports a change
  // during construction would make store() read boxes and vectors that do not exist yet.
  building = true;
  Model* m = config.getModel();
  m->startEditing();
  // [0] the mode
  Row* r = new Row(2);
  r->addComponent(caption(kTrMode, FONT_14x18_BOLD), 100);
  modeBox = new Selectbox(modeEntries_, Trainer::kModes, FONT_14x18_BOLD, true);
  modeBox->boxFlags |= ListBox::USE_PICKER;
  modeBox->padding = kTrNarrowInset;
  // Set before the callback is attached, so the starting position is not taken for a choice by the
  // user.
  setSelectedTrainerMode(Trainer::effectiveMode(m, config.trainerMode));
  modeBox->callback = modeChangeCallback;
  modeBox->callbackContext = this;
  r->addComponent(modeBox, 210);
  content->addComponent(r);
  // [1] the trainer switch
  r = new Row(2);
  r->addComponent(caption(kTrSwitch), -1);
  switchBox = new Inputbox(&m->trainerSwitch, FONT_14x18);
  switchBox->callback = selectedIndexChanged;
  switchBox->callbackContext = this;
  r->addComponent(switchBox, 80);
  content->addComponent(r);
  // [2] - [5] pairing and the 900 MHz backup
  const int pairTexts[4] = {kTrPairPrimary, kTrPairSecondary, kTrBackup, kTrPair900};
  // Button k sits in row 2 + k, which must match ROW_PAIR1 to ROW_PAIR900: k = 2 is the backup
  // switch in row 4. The others start with the reject picture and get their real one from the
  // timerCallback() call at the end of the constructor.
  for (int k = 0; k < 4; ++k) {
    r = new Row(2);
    r->addComponent(caption(pairTexts[k], k == 2 ? FONT_14x18_BOLD : FONT_14x18), 270);
    pairButtons[k] = pictureButton(&Images::RejectSmall, this, buttonIndexChanged);
    r->addComponent(pairButtons[k], 40);
    content->addComponent(r);
  }
  pairButtons[2]->image = onOff(m->radioFlags & Model::RF_RX900);
  // [6], [7] the double path's alarm
  content->addComponent(new Spacer(0, 4));
  r = new Row(2);
  r->addComponent(caption(kTrAlarmAt), 90);
  alarmBox = new Selectbox(alarmEntries_, 4, FONT_14x18, true);
  alarmBox->setIndex(m->dualMode());
  alarmBox->padding = kTrNarrowInset;
  alarmBox->callback = selectedIndexChanged;
  alarmBox->callbackContext = this;
  r->addComponent(alarmBox, 220);
  content->addComponent(r);
  // [8] the 24-channel multimode
  r = new Row(2);
  r->addComponent(caption(kTrMultimode), 270);
  multimodeButton = pictureButton(onOff(m->commonBits & Model::CB_24CH), this, buttonIndexChanged);
  r->addComponent(multimodeButton, 40);
  // Both sides are constants, so the row is settled here once and modeChanged() leaves it alone.
  r->setVisible(Model::kServoCount > Trainer::kMultimodeFrom);
  content->addComponent(r);
  // [9] the function table
  r = new Row(4);
  const int heads[4] = {kTrFunction, kTrEnabled, kTrValue, kTrChannel};
  const int16_t headWidths[4] = {117, 70, 53, 70};
  for (int k = 0; k < 4; ++k) r->addComponent(caption(heads[k], FONT_14x18_BOLD), headWidths[k]);
  r->disableFocus(true);
  content->addComponent(r);
  // Fixed for the life of the form: it is the number of function rows and also the offset of the
  // emulated controls in the shared vectors.
  functionCount = m->functions.count;
  for (int k = 0; k < functionCount; ++k) {
    ModelFunction& f = m->functions.data[k];
    // The widths add up to 100 + 60 + 16 + 20 + 44 + 80 = 320. The value box ends at 240, where
    // the Channel heading also begins (117 + 70 + 53), so a changed width needs its heading
    // checked.
    BigRow* b = new BigRow(6);
    b->addComponent(new Label(f.label.data, FONT_14x18), 100);
    const Trainer::FunctionTrainer t = Trainer::functionTrainer(f);
    Label* note = new Label(noteText(t), true, 2, FONT_10x12_BOLD);
    b->addComponent(note, 60);
    // The picture tells only off from not off. When cycleFunction() has more than one state that
    // is on, the note beside the button is what tells them apart.
    Buttonbox* on = pictureButton(onOff(t != Trainer::FT_OFF), this, selectedIndexChanged);
    b->addComponent(on, 16);
    InputViewbox* view = new InputViewbox(kTrLiveRange, 0);
    view->disableFocus(true);
    b->addComponent(view, 20);
    Intbox* value = numberBox(-100, 100, f.trainerValue, 4, &percent_, this);
    value->boxFlags |= Intbox::NO_LIST_ICON;
    b->addComponent(value, 44);
    Intbox* channel = numberBox(0, Model::kServoCount, f.trainerChannel, 2, nullptr, this);
    b->addComponent(channel, 80);
    content->addComponent(b);
    // These five appends keep index k the same in each vector. The notes and value boxes end with
    // the functions, while buttons, views and channel boxes go on with the emulated controls.
    notes.append(note);
    enabledButtons.append(on);
    views.append(view);
    valueBoxes.append(value);
    channelBoxes.append(channel);
  }
  // The emulated controls.
  content->addComponent(new Spacer(0, 15));
  Label* emulated = caption(kTrEmulated, FONT_14x18_BOLD);
  content->addComponent(emulated);
  // The headings take the room up to the next one: "Enabled" over the switch and its view,
  // "Channel" ending over the channel box.
  r = new Row(3);
  r->addComponent(caption(kTrControl, FONT_14x18_BOLD), 120);
  r->addComponent(caption(kTrEnabled, FONT_14x18_BOLD), 110);
  r->addComponent(new Label(text(kTrChannel), true, 0, FONT_14x18_BOLD), -1);
  r->disableFocus(true);
  content->addComponent(r);
  // Taken after the caption and headings are in, so that count() minus this value is the number of
  // emulated rows alone.
  emulatedFrom = content->count();
  for (int e = 0; e < Trainer::kEmulated; ++e) {
    TrainerOutput& out = m->trainerOutputs[e];
    BigRow* b = new BigRow(6);
    Inputbox* source = new Inputbox(&out.control, FONT_14x18);
    source->callback = selectedIndexChanged;
    source->callbackContext = this;
    // By the widths, the switch starts at 80 + 63 = 143 and its view ends at 199, both under the
    // Enabled heading, which spans 120 to 230. The channel box runs from 249 to 309.
    b->addComponent(source, 80);
    b->addComponent(new Spacer(63, 0), 63);
    Buttonbox* on = pictureButton(onOff(out.enable), this, selectedIndexChanged);
    b->addComponent(on, 20);
    InputViewbox* view = new InputViewbox(kTrLiveRange, 0);
    view->disableFocus(true);
    b->addComponent(view, 36);
    b->addComponent(new Spacer(50, 0), 50);
    Intbox* channel = numberBox(0, Model::kServoCount, out.channel, 2, nullptr, this);
    b->addComponent(channel, 60);
    content->addComponent(b);
    // This vector is indexed by e alone, the other three by functionCount + e. With 8 functions,
    // the third emulated control has its source at 2 and its button, view and channel box at 10.
    emulatedSwitches.append(source);
    enabledButtons.append(on);
    views.append(view);
    channelBoxes.append(channel);
  }
  // Closed before the first modeChanged(), because store() opens an editing pair of its own.
  m->finishEditing(false);
  building = false;
  // Called by hand to bring the rows in line with the starting mode. It works only after building
  // is cleared, and it also stores the widgets once.
  modeChangeCallback(this, modeBox);
  timerCallback();
  showContent(Trainer::transmitting());
  content->setFocus(true, 0);
}

FormTrainer::~FormTrainer() {
  // The widgets go while the strings and entry arrays they were given still exist, since members
  // are destroyed after this body. The null keeps later code, the base destructor included, from
  // finding a freed frame.
  delete content;
  content = nullptr;
}

FormComponent* FormTrainer::row(int index) { return content->getComponent(index); }

void FormTrainer::setSelectedTrainerMode(TrainerMode mode) { modeBox->setIndex(Trainer::modeIndex(mode)); }

TrainerMode FormTrainer::getSelectedTrainerMode() const { return Trainer::modeAt(modeBox->index); }

void FormTrainer::setOnlineKey() {
  buttons[0] = {KEY_PICTURE, Trainer::transmitting() ? &Images::Online : &Images::Offline};
}

void FormTrainer::modeChangeCallback(void* form, FormComponent*) {
  auto* self = static_cast<FormTrainer*>(form);
  if (!self->building) self->modeChanged();
}

// Applies the selected mode in a fixed order: tell the model, set the rows from the result, store
// the widgets, then rebind if needed. The rows and the backup picture are read after modeChosen(),
// so they show the model as that call leaves it.
void FormTrainer::modeChanged() {
  const TrainerMode mode = getSelectedTrainerMode();
  Model* m = config.getModel();
  Trainer::modeChosen(m, mode);
  const Trainer::Rows rows = Trainer::rowsFor(mode, m);
  row(ROW_SWITCH)->setVisible(rows.trainerSwitch);
  row(ROW_PAIR2)->setVisible(rows.pairSecondary);
  row(ROW_ALARM)->setVisible(rows.alarm);
  row(ROW_BACKUP)->setVisible(rows.backup);
  row(ROW_PAIR900)->setVisible(rows.pair900);
  pairButtons[2]->image = onOff(m->radioFlags & Model::RF_RX900);
  // Runs to the end of the frame, so the spacer, the emulated caption and its headings go and come
  // with the tables.
  for (int i = ROW_FUNCTION_HEADER; i < content->count(); ++i) row(i)->setVisible(rows.tables);
  FormComponent* header = row(ROW_FUNCTION_HEADER);
  // Column 0, the function names, stays in view whenever the tables do; only the columns after it
  // depend on the teacher's role.
  for (int c = 1; c <= 3; ++c) header->getComponent(c)->setVisible(rows.teacherColumns);
  for (int k = 0; k < functionCount; ++k) {
    notes.data[k]->setVisible(rows.teacherColumns);
    enabledButtons.data[k]->setVisible(rows.teacherColumns);
    valueBoxes.data[k]->setVisible(rows.teacherColumns);
  }
  // No sender, so no button matches and no function is cycled; only the present contents of the
  // boxes are written.
  store(nullptr);
  // Compared after store(), so effectiveMode() judges a model that already went through
  // storeMode(). If the choice is still not the mode in effect, the model is bound again and the
  // transmitter is told to rebind.
  if (mode != Trainer::effectiveMode(m, config.trainerMode)) {
    m->startEditing();
    m->bind();
    m->finishEditing(false);
    config.setRebindTX();
  }
}

void FormTrainer::selectedIndexChanged(void* form, FormComponent* sender) {
  auto* self = static_cast<FormTrainer*>(form);
  if (!self->building) self->store(sender);
}

// Writes the whole page, whichever widget changed; the sender matters only for the on/off buttons,
// whose press is an event and not a value to copy.
void FormTrainer::store(FormComponent* sender) {
  const TrainerMode mode = getSelectedTrainerMode();
  Model* m = config.getModel();
  m->startEditing();
  m->setTrainerSwitch(*switchBox->selectedSwitch());
  // Both limits are needed: the first guards the widget vectors, the second the model's table
  // should it have become shorter than when the page was built.
  for (int k = 0; k < functionCount && k < m->functions.count; ++k) {
    ModelFunction& f = m->functions.data[k];
    // The sender is compared first, so takePress() is never called on a box of another type.
    if (sender == enabledButtons.data[k] && takePress(sender)) {
      const Trainer::FunctionTrainer t = Trainer::cycleFunction(&f);
      notes.data[k]->setLabel(noteText(t));
      enabledButtons.data[k]->image = onOff(t != Trainer::FT_OFF);
    }
    f.trainerChannel = int8_t(channelBoxes.data[k]->value);
    // The box is limited to -100 to 100, which fits int8_t.
    f.trainerValue = int8_t(valueBoxes.data[k]->value);
  }
  // Holds once the constructor has added the complete set of emulated rows; the offsets below rely
  // on it.
  if (content->count() - emulatedFrom == Trainer::kEmulated) {
    for (int e = 0; e < Trainer::kEmulated; ++e) {
      TrainerOutput& out = m->trainerOutputs[e];
      const int k = functionCount + e;
      out.channel = int8_t(channelBoxes.data[k]->value);
      if (sender == enabledButtons.data[k] && takePress(sender)) {
        out.enable = out.enable ? 0 : 1;
        enabledButtons.data[k]->image = onOff(out.enable);
      }
      out.control = *emulatedSwitches.data[e]->selectedSwitch();
    }
  }
  Trainer::storeMode(m, mode, alarmBox->index);
  m->finishEditing(true);
}

void FormTrainer::buttonIndexChanged(void* form, FormComponent* sender) {
  auto* self = static_cast<FormTrainer*>(form);
  if (self->building || !takePress(sender)) return;
  self->pressed(static_cast<Buttonbox*>(sender));
}

// The two toggles take effect at once and show the state returned. The remaining three buttons
// start a pairing, whose outcome appears later through the timer.
void FormTrainer::pressed(Buttonbox* b) {
  Model* m = config.getModel();
  if (b == multimodeButton) {
    b->image = onOff(Trainer::toggleMultimode(m));
    return;
  }
  if (b == pairButtons[2]) {
    const bool on = Trainer::toggleBackup(m);
    b->image = onOff(on);
    row(ROW_PAIR900)->setVisible(on);
    return;
  }
  const Trainer::Module module = b == pairButtons[0]   ? Trainer::MODULE_PRIMARY
                                 : b == pairButtons[1] ? Trainer::MODULE_SECONDARY
                                                       : Trainer::MODULE_900;
  // The waiting picture stays because pairDelay, set below, keeps the timer from replacing it with
  // the state from before the press.
  b->image = &Images::WaitSmall;
  Trainer::startPairing(m, module);
  if (FormManager* manager = FormManager::instance(nullptr))
    manager->setReceiverDifferentTimeout(Trainer::kReceiverTimeoutMs);
  // Only a teacher pairing the secondary module gets a time window; stepTeacherWindow() works on
  // it at each tick.
  if (module == Trainer::MODULE_SECONDARY && getSelectedTrainerMode() == TRAINER_TEACHER)
    teacherWindow = Trainer::kTeacherWindowMs;
  pairDelay = Trainer::kPairDelayMs;
}

void FormTrainer::showContent(bool shown) { content->setVisible(shown); }

bool FormTrainer::timerCallback() {
  const bool on = Trainer::transmitting();
  // Follows modules that were switched on or off elsewhere while the page is open.
  if (on != content->isVisible()) showContent(on);
  Model* m = config.getModel();
  if (pairDelay > 0) {
    // May pass below zero when the delay is no multiple of the tick: 250 would go 150, 50, -50.
    // The pictures are refreshed from the following tick on.
    pairDelay = int16_t(pairDelay - kTickMs);
  } else {
    // Indexed by the result of pairPicture(), so the order must match its values 0 to 3; 0 leaves
    // the button without a picture.
    static const Image* const kPictures[] = {nullptr, &Images::ConfirmSmall, &Images::WaitSmall,
                                             &Images::RejectSmall};
    // The lowest bit of the time changes with each count, which gives pairPicture() an alternating
    // phase without a counter here.
    const bool odd = (Config::getTimestamp() & 1) != 0;
    const TrainerMode mode = getSelectedTrainerMode();
    m->startEditing();
    pairButtons[0]->image = kPictures[Trainer::pairPicture(m, Trainer::MODULE_PRIMARY, mode, odd)];
    pairButtons[1]->image = kPictures[Trainer::pairPicture(m, Trainer::MODULE_SECONDARY, mode, odd)];
    pairButtons[3]->image = kPictures[Trainer::pairPicture(m, Trainer::MODULE_900, mode, odd)];
    m->finishEditing(false);
  }
  Trainer::stepTeacherWindow(m, getSelectedTrainerMode(), &teacherWindow, kTickMs);
  return true;
}

void FormTrainer::printForm(DisplayAdapter* a) {
  if (!Trainer::transmitting()) {
    // Off the air the frame is hidden and this picture takes its place, centred: on a width of
    // 320, a picture 100 wide would start at 110. The text is written only if offlineText()
    // returns one.
    const Image& off = Images::OfflineSmall;
    Form::setColor(a, 1);
    a->bitmap(off, (int(a->width) - off.width) / 2, (int(a->height) - off.height) / 2);
    if (const char* blocked = Trainer::offlineText()) a->string(10, 130, blocked, FONT_14x18_BOLD);
    return;
  }
  const TrainerMode mode = getSelectedTrainerMode();
  Model* m = config.getModel();
  if (!Trainer::rowsFor(mode, m).tables) return;
  m->startEditing();
  // The live value follows the channel in the box, not the one in the model. The view boxes are
  // only given their values here.
  for (int k = 0; k < functionCount && k < m->functions.count; ++k)
    views.data[k]->value = Trainer::liveFunction(m->functions.data[k], mode, channelBoxes.data[k]->value);
  for (int e = 0; e < Trainer::kEmulated; ++e) {
    const int k = functionCount + e;
    views.data[k]->value = Trainer::liveEmulated(m->trainerOutputs[e], mode, channelBoxes.data[k]->value);
  }
  m->finishEditing(false);
}

bool FormTrainer::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    case BTN_F1: {
      // Switching on needs no question. Switching off asks first, below.
      if (!Trainer::transmitting()) {
        Trainer::switchOn();
        showContent(true);
        setOnlineKey();
        return true;
      }
      FormManager* manager = FormManager::instance(nullptr);
      if (!manager) return true;
      Model* m = config.getModel();
      uint8_t blocked = Trainer::kBlockedOffline;
      // A dual model or one with the 900 MHz receiver first chooses from the list what to switch
      // off; others keep the default.
      if (m->isDual() || (m->radioFlags & Model::RF_RX900)) {
        Selectbox list(blockEntries_, 5, FONT_14x18, false);
        list.setIndex(0);
        // The list is a local and the result is read straight after, so this relies on addForm()
        // with true returning only when that form has closed.
        manager->addForm(new FormSelectbox(&list), true);
        // Leaving the list without a result counts as entry 0. A value of 0 ends here, before the
        // question, with the modules untouched.
        blocked = Trainer::blockedFor(manager->result ? list.index : 0);
        if (blocked == 0) return true;
      }
      String question(text(kTrDisableTx));
      manager->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
      if (manager->result == 1) {
        Trainer::switchOff(blocked);
        showContent(false);
      }
      // Done after either answer, so the key shows the state really reached.
      setOnlineKey();
      return true;
    }
    default:
      return false;
  }
}
