/*
 * Lets the user edit a model's flight modes as rows of a list and opens two further forms from it,
 * one that adds a mode and one that works on a single mode. Row numbers and mode numbers differ,
 * so a row goes through modeOfRow before a mode is touched; the moves up and down take the row
 * number itself. Edits in a row are written back by callbacks that find the row by the focus.
 * Changes of order or number are followed by buildMenu, which makes the rows anew from the model.
 */
#include "tuning/formflightmode.h"

#include <string.h>
#include <strings.h>

#include "menus/flightmodes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/formfilebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"

using namespace tune;

namespace {

// The label column of the heading and the rows: the heading's "Label" stands over the names.
constexpr int16_t kFmLabelColumn = 140;

using flightmodes::hasSound;
using flightmodes::setSound;

// The vector owns its strings through bare pointers, so they are deleted one by one before the
// size is reset. The empty vector keeps a later call from deleting them twice.
void fmFreeStrings(Vector<String*>& v) {
  for (int i = 0; i < v.count; ++i) delete v.data[i];
  v.setSize(0);
}

}  // namespace

Form* FormFlightMode::instance(void*) { return new FormFlightMode(nullptr); }

FormFlightMode::FormFlightMode(Model* m) : model(m ? m : config.getModel()) {
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonUp);
  setButton(2, SOFTKEY_IMAGE, &Images::Add);
  setButton(3, SOFTKEY_IMAGE, &Images::Options);
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  setTitle(&tx(TM_FLIGHT_MODES));
  helpPage = 27;
  backgroundFlag = 6;

  // The widths 43, kFmLabelColumn, 120 and 91 are those buildMenu gives the cells of the rows.
  // Change them in both places, or the headings no longer stand over their columns.
  Row* header = new Row();
  header->addComponent(new Spacer(0, 0), 43);
  header->addComponent(new Label(tx(TM_LABEL).data, false, 0, Font_Enum(1)), kFmLabelColumn);
  header->addComponent(new Label(tx(TM_DELAY).data, false, 0, Font_Enum(1)), 120);
  header->addComponent(new Label(tx(TM_SWITCH).data, false, 0, Font_Enum(1)), 91);
  Buttonbox* note = new Buttonbox(nullptr, &Images::Note, Font_Enum(0));
  note->disableFocus(true);
  header->addComponent(note);
  header->addComponent(new Spacer(0, 0), 5);
  header->disableFocus(true);
  addComponent(header);

  list = new Frame(-1, 0, true, false);
  list->setChangeCallback(&listFocusChanged, this);
  addScrollingList(list);
  // The row labels are given numbers[r].data, so the texts are members that live as long as the
  // form, and they must be made before buildMenu runs. Entry 0 reads 1 and entry 9 reads 10.
  for (int i = 0; i < 10; ++i) numbers[i].int2string(i + 1, 0, 0, '.', false);
  buildMenu();
  checkButtons();
}

// The form owns the strings in soundFiles; soundNames holds bare pointers and is not freed.
FormFlightMode::~FormFlightMode() { fmFreeStrings(soundFiles); }

int FormFlightMode::focusedRow() { return tune::focusedRow(list); }

// With four modes, rows 0, 1 and 2 give modes 1, 2 and 3, and row 3 gives mode 0. The callbacks
// treat a negative result as no mode.
int FormFlightMode::modeOfRow(int row) const { return flightmodes::modeOfRow(model, row); }

// The focus index is read before the rows are cleared and put back at the end, so a caller can
// choose the row to be focused by setting the focus before the call.
void FormFlightMode::buildMenu() {
  const int remembered = list->focusIndex;
  list->clearComponents();
  // These vectors point into the rows just cleared. They are emptied so that the entries appended
  // below start at 0 again and index r means row r in all four.
  labels.setSize(0);
  delays.setSize(0);
  switches.setSize(0);
  sounds.setSize(0);

  // The default mode never has a switch: one it brought along (set as default) is dropped.
  model->startEditing();
  // The result is passed to finishEditing, so a rebuild that drops no switch is not reported as a
  // change.
  const bool dropped = flightmodes::dropDefaultSwitch(model);
  model->finishEditing(dropped);

  model->startEditing();
  const int n = model->flightModeCount;
  for (int r = 0; r < n; ++r) {
    const int i = modeOfRow(r);
    FlightMode& mode = model->flightModes[i];
    Row* row = new Row();
    row->addComponent(new Label(numbers[r].data, true, 5, Font_Enum(0)), 43);
    Textbox* label = new Textbox(mode.name, flightmodes::kLabelLength, Font_Enum(0), false);
    Intbox32* delay = new Intbox32(0, flightmodes::kMaxDelay, mode.delay, 1, 4, &tx(TM_SECONDS), Font_Enum(0));
    // The delay is kept in tenths: a stored 15 is shown as 1.5.
    delay->setDecimals(1);
    Inputbox* sw = new Inputbox(&mode.modeSwitch, Font_Enum(0));
    Buttonbox* sound =
        new Buttonbox(nullptr, hasSound(mode) ? &Images::ReproOn : &Images::ReproOff, Font_Enum(0));
    label->setChangeCallback(&changedCallback, this);
    delay->setChangeCallback(&changedCallback, this);
    sw->setChangeCallback(&changedCallback, this);
    sound->setChangeCallback(&btnCallback, this);
    row->addComponent(label, kFmLabelColumn);
    row->addComponent(delay, 120);
    // The default mode still gets a switch box, but a hidden one of no width that takes no focus.
    // This keeps switches in step with the other vectors, and changedCallback can read an item for
    // this row too. The spacer fills the 91 the box leaves free.
    if (i == 0) {
      sw->setVisible(false);
      sw->disableFocus(true);
      row->addComponent(sw, 0);
      row->addComponent(new Spacer(0, 0), 91);
    } else {
      row->addComponent(sw, 91);
    }
    row->addComponent(sound);
    list->addComponent(row);
    labels.append(label);
    delays.append(delay);
    switches.append(sw);
    sounds.append(sound);
  }
  model->finishEditing(false);

  // The remembered row may have gone with a deleted mode, or there was none yet; the first row
  // takes the focus then. An empty list gets no focus.
  const int rows = list->componentCount();
  if (remembered >= 0 && remembered < rows && list->getComponent(remembered)->isFocusable())
    list->setFocus(true, remembered);
  else if (rows > 0)
    list->setFocus(true, 0);
}

// The last row is the default mode, which stays where it is. With four rows, moving down is
// offered on rows 0 and 1 and moving up on rows 1 and 2. Without a focused row both move keys and
// the options key are off. buttonClicked tests the same limits again before it acts.
void FormFlightMode::checkButtons() {
  const int a = focusedRow();
  const int n = list->componentCount();
  setButton(0, imageKey(a >= 0 && a < n - 2), &Images::ButtonDown);
  setButton(1, imageKey(a >= 1 && a < n - 1), &Images::ButtonUp);
  setButton(2, imageKey(model->flightModeCount < Model::kFlightModes), &Images::Add);
  setButton(3, imageKey(a >= 0 && a < n), &Images::Options);
}

void FormFlightMode::listFocusChanged(void* context, FormComponent*) {
  static_cast<FormFlightMode*>(context)->checkButtons();
}

// Writes label, delay and switch of the focused row together, whichever of them changed.
void FormFlightMode::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFlightMode*>(context);
  const int r = self->focusedRow();
  const int i = self->modeOfRow(r);
  // The vectors have one length, so testing r against labels also covers delays and switches.
  if (i < 0 || r >= self->labels.count) return;
  Model* m = self->model;
  m->startEditing();
  flightmodes::writeRow(m, i, self->labels.data[r]->text.data, self->delays.data[r]->value,
                        self->switches.data[r]->item);
  m->finishEditing(true);
}

// Picks a sound for the focused row. The model is not held open for editing while the picker is
// shown, so the present name is copied out first and the choice is stored in a second, separate
// edit.
void FormFlightMode::btnCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFlightMode*>(context);
  auto* button = static_cast<Buttonbox*>(sender);
  const int r = self->focusedRow();
  const int i = self->modeOfRow(r);
  if (i < 0 || !button || !button->selected) return;
  // The press is used up here, so the button does not stay selected once the picker has closed.
  button->selected = 0;
  Model* m = self->model;
  char current[FlightMode::kAudioSize];
  m->startEditing();
  memcpy(current, m->flightModes[i].audio, sizeof current);
  m->finishEditing(false);

  soundChoices(self->soundFiles, self->soundNames);
  // The picker lives on this stack and is lent to the FormFilebox. That works because addForm,
  // called with true, comes back after the form has closed, and the choice is then read from the
  // picker.
  FileSelectbox picker(self->soundNames.data, self->soundNames.count, Font_Enum(0));
  // A stored name the list lacks is not preselected, so that confirming "..." stores it.
  const int found = findSound(self->soundNames, current);
  // An index of 0 counts as a hit only if the first name really equals the stored one, ignoring
  // case; otherwise it becomes -1. Other indexes are taken as they are.
  picker.setIndex(found == 0 && strcasecmp(self->soundNames.data[0], current) != 0 ? -1 : found);
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormFilebox(&picker), true);
  // A result of 0, or a choice that differs from the stored name in case alone, leaves the model
  // untouched.
  if (fm->formResult == 0) return;
  const char* chosen = picker.selectedValue();
  if (strcasecmp(chosen, current) == 0) return;
  m->startEditing();
  setSound(m->flightModes[i], chosen);
  // The row is not rebuilt here, so its picture is changed directly, after setSound because
  // hasSound reads the new name.
  button->picture = hasSound(m->flightModes[i]) ? &Images::ReproOn : &Images::ReproOff;
  m->finishEditing(true);
}

// The base form gets the key first. It may have moved the focus, so the soft keys are brought up
// to date even when nothing is left to do here.
bool FormFlightMode::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  const int a = focusedRow();
  const int n = list->componentCount();
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F1:
      if (a >= 0 && a < n - 2) {
        model->startEditing();
        flightmodes::moveDown(model, a);
        model->finishEditing(true);
        // The focus is set before buildMenu, which remembers and restores it, so it travels with
        // the mode: moving row 1 down leaves row 2 focused. The move up relies on the same order.
        list->setFocus(true, a + 1);
        buildMenu();
      }
      checkButtons();
      return true;
    case BUTTON_F2:
      if (a >= 1 && a < n - 1) {
        model->startEditing();
        flightmodes::moveUp(model, a);
        model->finishEditing(true);
        list->setFocus(true, a - 1);
        buildMenu();
      }
      checkButtons();
      return true;
    case BUTTON_F3: {
      if (model->flightModeCount >= Model::kFlightModes) return true;
      auto* edit = new FormFlightModeEdit(model, a >= 0 ? modeOfRow(a) : -1);
      fm->addForm(edit, true);
      const int64_t added = fm->formResult;
      buildMenu();
      // An appended mode shows just above the default mode, in the last row but one: with five
      // rows after adding, row 3 gets the focus.
      if (added != 0 && list->componentCount() >= 2) list->setFocus(true, list->componentCount() - 2);
      checkButtons();
      return true;
    }
    case BUTTON_F4:
      if (a >= 0 && a < n) {
        // The options form can delete, reset or reorder modes, so the rows are rebuilt however it
        // was left.
        fm->addForm(new FormFlightModeOptions(model, modeOfRow(a)), true);
        buildMenu();
      }
      checkButtons();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- Adding a mode ----

FormFlightModeEdit::FormFlightModeEdit(Model* m, int highlighted) : model(m ? m : config.getModel()), index(highlighted) {
  setTitle(&tx(TM_FLIGHT_MODES));
  helpPage = 27;
  // Without a highlighted mode there is no question to ask. The mode is added during construction,
  // and the return leaves out the question and its keys.
  if (!model->getFlightMode(index)) {
    addFromDefault();
    return;
  }
  setButton(0, SOFTKEY_TEXT, &tx(TM_ESC));
  setButton(2, SOFTKEY_TEXT, &tx(TM_NO));
  setButton(4, SOFTKEY_TEXT, &tx(TM_YES));
  addComponent(new Spacer(0, 30));
  addComponent(new Label(tx(TM_FM_COPY).data, false, 10, Font_Enum(0)));
  addComponent(new Spacer(0, 8));
  addComponent(new Label(model->flightModes[index].name.data, false, 10, Font_Enum(1)));
}

// The form closes whether or not a mode could be added; result stays 0 on failure, which tells the
// list not to move its focus.
void FormFlightModeEdit::addFromDefault() {
  model->startEditing();
  if (flightmodes::addFresh(model)) result = 1;
  model->finishEditing(true);
  removeForm();
}

bool FormFlightModeEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F5:
      model->startEditing();
      if (flightmodes::addCopy(model, index)) result = 1;
      model->finishEditing(true);
      removeForm();
      return true;
    case BUTTON_F3:
      addFromDefault();
      return true;
    case BUTTON_F1:
    case BUTTON_ESC:
      result = 0;
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- Options of one mode ----

FormFlightModeOptions::FormFlightModeOptions(Model* m, int modeIndex) : model(m ? m : config.getModel()), mode(modeIndex) {
  setTitle(&tx(TM_FLIGHT_MODES));
  helpPage = 27;
  setButton(0, SOFTKEY_TEXT, &tx(TM_BACK));
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  soundChoices(soundFiles, soundNames);
  FlightMode* fmode = model->getFlightMode(mode);
  // For an index that names no mode the form keeps its title and keys but gets no content, and
  // soundBox and switchBox stay null.
  if (!fmode) return;

  model->startEditing();
  // The numbers beside these lines are positions in the form. buttonClicked compares focusIndex
  // with 7, 8 and 9, so a component put in or taken out above the actions means changing the ROW_
  // values too.
  addComponent(new Label(fmode->name.data, false, 10, Font_Enum(1)));       // 0
  addComponent(new Spacer(0, 8));                                            // 1
  addComponent(new Label(tx(TM_ANNOUNCE_FM).data, false, 10, Font_Enum(1)));  // 2
  Row* row = new Row();                                                      // 3
  Buttonbox* speaker = new Buttonbox(nullptr, &Images::ReproOn, Font_Enum(0));
  speaker->disableFocus(true);
  row->addComponent(speaker);
  auto* sound = new FileSelectbox(soundNames.data, soundNames.count, Font_Enum(0));
  // The index is set before the callback is attached, so that filling the box is not taken for the
  // user's choice.
  sound->setIndex(findSound(soundNames, fmode->audio));
  sound->setChangeCallback(&selectedIndexChanged, this);
  soundBox = sound;
  row->addComponent(sound);
  row->addComponent(new Label(tx(TM_SWITCH).data, false, 10, Font_Enum(0)));
  switchBox = new Inputbox(&model->flightModeAnnounceSwitch, Font_Enum(0));
  switchBox->setChangeCallback(&selectedIndexChanged, this);
  row->addComponent(switchBox, 91);
  addComponent(row);
  addComponent(new Spacer(0, 5));  // 4
  Frame* line = new Frame(-1, 0, false, false);  // 5
  line->fixedHeight = 1;
  line->setBorder(BORDER_RECTANGLE, 1, true, 1, true);
  addComponent(line);
  addComponent(new Spacer(0, 8));  // 6
  const int actions[3] = {TM_SET_DEFAULT, TM_DELETE_FM, TM_RESET_ALL};
  for (int k = 0; k < 3; ++k) {  // 7, 8, 9
    Row* action = new Row();
    action->addComponent(new Label(tx(actions[k]).data, false, 10, Font_Enum(0)));
    // The default mode can be neither made default nor deleted. Its two rows are hidden rather
    // than left out, which keeps the reset action at position 9.
    if (mode == 0 && k < 2) action->setVisible(false);
    addComponent(action);
  }
  model->finishEditing(false);
}

FormFlightModeOptions::~FormFlightModeOptions() { fmFreeStrings(soundFiles); }

// Serves both boxes and writes both values. The sound belongs to this mode, while the switch is a
// field of the model and so is shared by all modes.
void FormFlightModeOptions::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormFlightModeOptions*>(context);
  Model* m = self->model;
  m->startEditing();
  if (FlightMode* fmode = m->getFlightMode(self->mode))
    setSound(*fmode, static_cast<FileSelectbox*>(self->soundBox)->selectedValue());
  if (self->switchBox) m->flightModeAnnounceSwitch = self->switchBox->item;
  m->finishEditing(true);
}

bool FormFlightModeOptions::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  const int focus = focusIndex;
  switch (code) {
    case BUTTON_ENTER:
      // After a confirmed action the form closes, because the mode number may then stand for
      // another mode or none. A refused question leaves the form open, but the key still counts as
      // handled.
      if (focus == ROW_SET_DEFAULT && mode != 0) {
        if (ask(&tx(TM_APPLY_CHANGES), &tx(TM_SET_DEFAULT))) {
          model->startEditing();
          flightmodes::apply(model, mode, flightmodes::SET_DEFAULT);
          model->finishEditing(true);
          removeForm();
        }
        return true;
      }
      if (focus == ROW_DELETE && mode != 0) {
        if (ask(&tx(TM_REALLY_DELETE), nullptr)) {
          model->startEditing();
          flightmodes::apply(model, mode, flightmodes::DELETE_MODE);
          model->finishEditing(true);
          removeForm();
        }
        return true;
      }
      if (focus == ROW_RESET) {
        if (ask(&tx(TM_APPLY_CHANGES), &tx(TM_RESET_ALL))) {
          model->startEditing();
          flightmodes::apply(model, mode, flightmodes::RESET_ALL);
          model->finishEditing(true);
          removeForm();
        }
        return true;
      }
      return false;
    case BUTTON_F5:
      // On the three action rows this key neither starts the action nor closes the form: Enter
      // starts it, and F1 or ESC leaves.
      if (focus >= ROW_SET_DEFAULT && focus <= ROW_RESET) return true;
      removeForm();
      return true;
    case BUTTON_F1:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
