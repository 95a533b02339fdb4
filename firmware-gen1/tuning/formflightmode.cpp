/*
 * Lists the model's flight modes with name, delay, switch and sound, and opens further forms to
 * add a mode or to change one mode's options. Rows and stored modes are numbered differently, so a
 * row goes through modeOfRow() before the model is touched. The last row is the default mode,
 * which has no switch and keeps its place. Changes are made by flightmodes functions between
 * startEditing() and finishEditing(), whose argument says whether settings changed. After a move
 * or a visit to another form the list is built anew, since order and count may differ.
 */
#include "tuning/formflightmode.h"

#include <string.h>

#include "menus/flightmodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formfilebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kFmYes = 8,
  kFmNo = 9,
  kFmOk = 10,
  kFmBack = 11,
  kFmEsc = 24,
  kFmSeconds = 27,
  kFmTitle = 65,
  kFmLabel = 138,
  kFmDelay = 139,
  kFmSwitch = 140,
  kFmCopyQuestion = 281,
  kFmReallyDelete = 351,
  kFmApplyChanges = 360,
  kFmSetDefault = 362,
  kFmResetAll = 363,
  kFmDelete = 364,
  kFmAnnounce = 584,
};
constexpr uint8_t kFmHelp = 27;

const Image* fmSoundPicture(const FlightMode& mode) {
  return flightmodes::hasSound(mode) ? &Images::ReproOn : &Images::ReproOff;
}

Buttonbox* fmPicture(const Image* image) {
  auto* b = new Buttonbox(image);
  b->disableFocus(true);
  return b;
}

}  // namespace

// ---- The list

Form* FormFlightMode::instance(void*) { return new FormFlightMode(nullptr); }

FormFlightMode::FormFlightMode(Model* m)
    : model(m ? m : config.getModel()), title_(text(kFmTitle)), ok_(text(kFmOk)), seconds_(text(kFmSeconds)) {
  buttons[0] = {KEY_PICTURE, &Images::ButtonDown};
  buttons[1] = {KEY_PICTURE, &Images::ButtonUp};
  buttons[2] = {KEY_PICTURE, &Images::Add};
  buttons[3] = {KEY_PICTURE, &Images::Options};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kFmHelp);
  setTitle(&title_);
  Row* heading = new Row(4);
  // The delay caption starts a little before its column so that it has the room of its longer
  // translations; the switch caption starts at its column's edge.
  heading->addComponent(new Label(text(kFmLabel), false, 30, FONT_14x18_BOLD), 120);
  heading->addComponent(new Label(text(kFmDelay), false, 0, FONT_14x18_BOLD), 75);
  heading->addComponent(new Label(text(kFmSwitch), false, 0, FONT_14x18_BOLD), 75);
  heading->addComponent(fmPicture(&Images::Note));
  heading->disableFocus(true);
  setFirstRow(heading);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = selectedIndexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  // Has to precede buildMenu(), which takes the row numbers from here. There are ten strings, so
  // the list can number ten modes.
  for (int i = 0; i < 10; ++i) numbers_[i].int2string(i + 1, 0, 2, '.', false);
  if (model) activeMode = model->currentFlightMode;
  buildMenu();
  checkButtons();
}

// Gives -1 when no row has the focus or the index lies outside the list; callers test for it or
// pass it on as no mode.
int FormFlightMode::focusedRow() {
  const int i = content->focusedIndex;
  return i >= 0 && i < content->count() ? i : -1;
}

int FormFlightMode::modeOfRow(int row) const { return flightmodes::modeOfRow(model, row); }

void FormFlightMode::buildMenu() {
  const int remembered = content->focusedIndex;
  content->clearComponents();
  labels.count = delays.count = switches.count = sounds.count = 0;
  if (!model) return;
  model->startEditing();
  // Has an edit of its own so that opening the list counts as a change of the model only when a
  // switch was really dropped.
  const bool dropped = flightmodes::dropDefaultSwitch(model);
  model->finishEditing(dropped);

  model->startEditing();
  const int n = model->flightModeCount;
  for (int r = 0; r < n; ++r) {
    FlightMode& mode = model->flightModes[modeOfRow(r)];
    BigRow* row = new BigRow(5);
    row->addComponent(new Label(numbers_[r].data, true, 2, FONT_14x18), 25);
    auto* label = new Textbox(mode.name, flightmodes::kLabelLength, FONT_14x18);
    label->callback = changedCallback;
    label->callbackContext = this;
    row->addComponent(label, 105);
    // The delay is stored in tenths: a value of 15 is shown as 1.5 with the seconds text behind
    // it.
    auto* delay = new Intbox32(0, flightmodes::kMaxDelay, mode.delay, 1, 3, &seconds_, FONT_14x18);
    delay->setDecimals(1);
    delay->boxFlags |= Intbox32::NO_LIST_ICON;
    delay->callback = changedCallback;
    delay->callbackContext = this;
    row->addComponent(delay, 65);
    auto* sw = new Inputbox(&mode.modeSwitch, FONT_14x18);
    sw->callback = changedCallback;
    sw->callbackContext = this;
    // The default mode applies when no switch selects another, so its box is emptied, hidden and
    // locked. It is still appended to switches, because changedCallback() reads the four vectors
    // by row number.
    if (r == n - 1) {
      sw->switchItem.reset();
      sw->setVisible(false);
      sw->disableFocus(true);
    }
    row->addComponent(sw, 75);
    auto* sound = new Buttonbox(fmSoundPicture(mode));
    sound->callback = btnCallback;
    sound->callbackContext = this;
    row->addComponent(sound);
    content->addComponent(row);
    labels.append(label);
    delays.append(delay);
    switches.append(sw);
    sounds.append(sound);
  }
  model->finishEditing(false);
  const int rows = content->count();
  if (rows == 0) return;
  // Keeps the focus near its old place when rows have gone: with row 4 remembered and four rows
  // left, it goes to row 3. If that row refuses the focus, the one above is tried.
  int focus = remembered < 0 ? 0 : remembered >= rows ? rows - 1 : remembered;
  if (!content->setFocus(true, focus) && focus > 0) content->setFocus(true, focus - 1);
}

// The default mode in the last row does not move, and no mode moves below it. With four rows, down
// is offered on rows 0 and 1, up on rows 1 and 2. Adding ends at Model::kFlightModes.
void FormFlightMode::checkButtons() {
  const int f = focusedRow();
  const int r = content->count();
  buttons[0].kind = f >= 0 && f < r - 2 ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  buttons[1].kind = f > 0 && f < r - 1 ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  buttons[2].kind = model && model->flightModeCount < Model::kFlightModes ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  buttons[3].kind = f >= 0 && f < r ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
}

void FormFlightMode::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormFlightMode*>(context)->checkButtons();
}

// Finds the row by the focus and not by the sender, then writes name, delay and switch together. A
// row without a mode, or one beyond the filled vectors, is ignored.
void FormFlightMode::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFlightMode*>(context);
  const int r = self->focusedRow();
  const int mode = self->modeOfRow(r);
  if (mode < 0 || r >= self->labels.count) return;
  Model* m = self->model;
  m->startEditing();
  flightmodes::writeRow(m, mode, self->labels.data[r]->text.data, self->delays.data[r]->value,
                        self->switches.data[r]->switchItem);
  m->finishEditing(true);
}

void FormFlightMode::btnCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFlightMode*>(context);
  auto* button = static_cast<Buttonbox*>(sender);
  const int r = self->focusedRow();
  const int mode = self->modeOfRow(r);
  if (!button->selected) return;
  // Uses up the press before the mode is tested, so it cannot act again later.
  button->selected = 0;
  if (mode < 0) return;
  Model* m = self->model;
  char current[FlightMode::kAudioSize];
  m->startEditing();
  // The sound's name is copied out so that the model is not kept in editing while the user chooses
  // a file.
  memcpy(current, m->flightModes[mode].audio, sizeof current);
  m->finishEditing(false);

  // Declared before the picker, which works on its names, and therefore destroyed after it.
  SoundFileList list;
  FileSelectbox picker(list.names(), list.count(), FONT_14x18);
  const int found = list.indexFor(current);
  picker.count = int16_t(list.count());
  picker.setIndex(found);
  // Leaving the picker or choosing the same sound again changes nothing.
  if (!FormFilebox::pick(&picker) || picker.index == found) return;
  // The sound is no change of the model's settings: it is saved with the next change.
  m->startEditing();
  flightmodes::setSound(m->flightModes[mode], list.storedName(picker.index));
  button->image = fmSoundPicture(m->flightModes[mode]);
  m->finishEditing(false);
}

bool FormFlightMode::buttonClicked(ButtonCode code, int) {
  const int f = focusedRow();
  FormManager* fm = FormManager::instance(nullptr);
  switch (code) {
    case BTN_F1:
    case BTN_F2: {
      const bool down = code == BTN_F1;
      model->startEditing();
      const bool moved = down ? flightmodes::moveDown(model, f) : flightmodes::moveUp(model, f);
      model->finishEditing(moved);
      if (moved) {
        // The focus moves first because buildMenu() remembers the focused index and restores it;
        // the focus thus travels with the moved mode.
        content->setFocus(true, down ? f + 1 : f - 1);
        buildMenu();
      }
      checkButtons();
      return true;
    }
    case BTN_F3: {
      if (model->flightModeCount >= Model::kFlightModes) return true;
      // Without a focused row -1 is passed, which makes the form add a fresh mode without asking
      // whether to copy.
      fm->addForm(new FormFlightModeEdit(model, f >= 0 ? modeOfRow(f) : -1), true);
      const int64_t added = fm->result;
      buildMenu();
      // A new mode is expected just above the default one, which is the second row from the end:
      // with five rows after adding, row 3.
      if (added && content->count() >= 2) content->setFocus(true, content->count() - 2);
      checkButtons();
      return true;
    }
    case BTN_F4:
      if (f >= 0 && f < content->count()) {
        fm->addForm(new FormFlightModeOptions(model, modeOfRow(f)), true);
        // Rebuilt in any case, since the options can delete the mode, make it the default or reset
        // the modes.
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

bool FormFlightMode::timerCallback() {
  if (model) activeMode = model->currentFlightMode;
  return true;
}

// ---- Adding a mode

FormFlightModeEdit::FormFlightModeEdit(Model* m, int highlighted)
    : model(m ? m : config.getModel()), index(highlighted), title_(text(kFmTitle)), esc_(text(kFmEsc)),
      no_(text(kFmNo)), yes_(text(kFmYes)) {
  setHelp(kFmHelp);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // With no mode to copy there is nothing to ask. The fresh mode is added and the form removed
  // from within the constructor, before any key or text is set up.
  if (!model || !model->getFlightMode(index)) {
    addFresh();
    return;
  }
  buttons[0] = {KEY_TEXT, &esc_};
  buttons[2] = {KEY_TEXT, &no_};
  buttons[4] = {KEY_TEXT, &yes_};
  content->addComponent(new Spacer(-1, 30));
  content->addComponent(new Label(text(kFmCopyQuestion), false, 10, FONT_14x18));
  content->addComponent(new Spacer(-1, 8));
  content->addComponent(new Label(model->flightModes[index].name.data, false, 10, FONT_14x18_BOLD));
}

void FormFlightModeEdit::addFresh() {
  if (model) {
    model->startEditing();
    // The list reads this result to decide whether to move its focus, so it is set only when a
    // mode was really added.
    if (flightmodes::addFresh(model)) result = 1;
    model->finishEditing(true);
  }
  removeForm();
}

bool FormFlightModeEdit::buttonClicked(ButtonCode code, int) {
  switch (code) {
    // Yes adds a copy of the highlighted mode, No (F3) a fresh one; Esc leaves without adding and
    // without setting result.
    case BTN_F5:
      model->startEditing();
      if (flightmodes::addCopy(model, index)) result = 1;
      model->finishEditing(true);
      removeForm();
      return true;
    case BTN_F3:
      addFresh();
      return true;
    case BTN_F1:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- One mode's options

FormFlightModeOptions::FormFlightModeOptions(Model* m, int modeIndex)
    : model(m ? m : config.getModel()), mode(modeIndex), title_(text(kFmTitle)), back_(text(kFmBack)),
      ok_(text(kFmOk)) {
  buttons[0] = {KEY_TEXT, &back_};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kFmHelp);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  FlightMode* fmode = model ? model->getFlightMode(mode) : nullptr;
  if (!fmode) return;
  model->startEditing();
  content->addComponent(new Label(fmode->name.data, false, 0, FONT_14x18_BOLD));  // 0
  content->addComponent(new Spacer(-1, 8));                                     // 1
  content->addComponent(new Label(text(kFmAnnounce), false, 0, FONT_14x18_BOLD));  // 2
  Row* row = new Row(4);                                                        // 3
  row->addComponent(fmPicture(&Images::ReproOn), 30);
  soundBox = new FileSelectbox(sounds_.names(), sounds_.count(), FONT_14x18);
  const int found = sounds_.indexFor(fmode->audio);
  soundBox->files = sounds_.names();
  soundBox->count = int16_t(sounds_.count());
  soundBox->setIndex(found);
  soundBox->callback = selectedIndexChanged;
  soundBox->callbackContext = this;
  row->addComponent(soundBox, 125);
  row->addComponent(new Label(text(kFmSwitch), true, 5, FONT_14x18), 90);
  // This switch belongs to the model and not to the mode, so the same one appears in the options
  // of the other modes too.
  switchBox = new Inputbox(&model->flightModeAnnounceSwitch, FONT_14x18);
  switchBox->callback = selectedIndexChanged;
  switchBox->callbackContext = this;
  row->addComponent(switchBox, 65);
  content->addComponent(row);
  content->addComponent(new Spacer(-1, 8));  // 4
  const int actions[3] = {kFmSetDefault, kFmDelete, kFmResetAll};
  // k is also the action number for offers() and apply(), and the line's distance from
  // LINE_SET_DEFAULT. Rows added above have to shift that constant as well.
  for (int k = 0; k < 3; ++k) {  // 5, 6, 7
    auto* line = new Label(text(actions[k]), false, 0, FONT_14x18);
    line->disableFocus(false);
    // An action that does not fit the mode is hidden and locked but still added, so the lines
    // after it keep their numbers.
    line->setVisible(flightmodes::offers(mode, k));
    if (!flightmodes::offers(mode, k)) line->disableFocus(true);
    content->addComponent(line);
  }
  model->finishEditing(false);
}

// Serves the sound box and the switch box alike and writes both values, whichever changed.
void FormFlightModeOptions::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormFlightModeOptions*>(context);
  Model* m = self->model;
  m->startEditing();
  if (FlightMode* fmode = m->getFlightMode(self->mode))
    flightmodes::setSound(*fmode, self->sounds_.storedName(self->soundBox->index));
  m->flightModeAnnounceSwitch = self->switchBox->switchItem;
  m->finishEditing(true);
}

bool FormFlightModeOptions::buttonClicked(ButtonCode code, int) {
  const int line = content->focusedIndex;
  switch (code) {
    case BTN_F5:
      // Above the action lines F5 simply closes the form; on one of them it falls through and does
      // the same as Enter.
      if (line < LINE_SET_DEFAULT) {
        removeForm();
        return true;
      }
      [[fallthrough]];
    case BTN_ENTER: {
      const int action = line - LINE_SET_DEFAULT;
      // Enter on a line without an action is swallowed, while F5 is reported as not handled.
      if (action < 0 || action > flightmodes::RESET_ALL) return code == BTN_ENTER;
      if (!flightmodes::offers(mode, action)) return true;
      // Ordered by action number: set default, delete, reset all. The delete question has no
      // second text.
      static const int kQuestions[3][2] = {{kFmApplyChanges, kFmSetDefault}, {kFmReallyDelete, 0},
                                           {kFmApplyChanges, kFmResetAll}};
      // A refusal keeps the form open and the model untouched.
      if (!tuneform::ask(kQuestions[action][0], kQuestions[action][1])) return true;
      model->startEditing();
      flightmodes::apply(model, mode, action);
      model->finishEditing(true);
      // Closes after an action because the index in mode may no longer stand for the mode whose
      // name is shown.
      removeForm();
      return true;
    }
    case BTN_F1:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormFlightModeOptions::printForm(DisplayAdapter* a) {
  // A rule across the form, 5 pixels in from either side. Its height is fixed, so it does not
  // follow when the rows above change in height.
  Form::setColor(a, ColorRole(1));
  a->line(5, 70, int16_t(width - 5), 70);
}
