/*
 * Lists the model's functions, one row each, and lets the user name, bind, add and delete them.
 * The four box vectors run parallel to model->functions: entry r of each belongs to function r.
 * Whatever adds, removes or rebinds functions must therefore be followed by buildMenu, which sorts
 * the functions and recreates all rows. Edits in a row go straight into the model through
 * changedCallback, so leaving the form needs no separate save.
 */
#include "menus/3_formfunctionassignment.h"

#include "menus/functiondefaults.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formtextbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/textbox.h"

namespace {

// Limits the label both in the row's text box and in the entry form for a new function.
constexpr int kLabelLength = 15;

}  // namespace

// ---- Default sets (shared with the first generation) -----------------------------------

void FormFunctionAssignment::setFunction(ModelFunction& f, int16_t code, int labelMessage) {
  functiondefaults::setFunction(f, code, labelMessage);
}
void FormFunctionAssignment::assignDefault(Model* m) { functiondefaults::assignDefault(m); }
void FormFunctionAssignment::assignDefaultAero(Model* m) { functiondefaults::assignDefaultAero(m); }
void FormFunctionAssignment::assignDefaultHeli(Model* m) { functiondefaults::assignDefaultHeli(m); }
void FormFunctionAssignment::assignDefaultCopter(Model* m) { functiondefaults::assignDefaultCopter(m); }
void FormFunctionAssignment::assignDefaultGeneral(Model* m) { functiondefaults::assignDefaultGeneral(m); }
void FormFunctionAssignment::reAssignDefault(Model* m) { functiondefaults::reAssignDefault(m); }

// ---- The form --------------------------------------------------------------------------

Form* FormFunctionAssignment::instance(void*) { return new FormFunctionAssignment(nullptr); }

FormFunctionAssignment::FormFunctionAssignment(Model* m) : SetupStepForm(m) {
  // The image matches what buttonClicked does with F1: a step back in the sequence, otherwise the
  // form for converting switches.
  setButton(0, SOFTKEY_IMAGE, inSequence ? &Images::Backward : &Images::Options);
  setButton(1, SOFTKEY_TEXT, &text(TXT_AUTO));
  setButton(2, SOFTKEY_IMAGE, &Images::Add);
  setButton(3, SOFTKEY_IMAGE, &Images::Delete);
  if (inSequence) setButton(4, SOFTKEY_IMAGE, &Images::Forward);
  else setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  helpPage = 48;
  setTitle(&text(TXT_FUNCTIONS_ASSIGNMENT));
  backgroundFlag = 6;
  margin = 0;

  // An empty cell after the label takes the room the fixed columns leave: the control, trim
  // and trim-limit columns stand at the same places in the heading and in every row.
  Row* heading = new Row();
  heading->addComponent(new Label(text(TXT_FUNCTION).data, true, 0, Font_Enum(1)));
  heading->addComponent(new Spacer(0, 0));
  heading->addComponent(new Label(text(TXT_CONTROL).data, true, 0, Font_Enum(1)), 101);
  heading->addComponent(new Label(text(TXT_TRIM).data, true, 0, Font_Enum(1)), 86);
  heading->addComponent(new Label(text(TXT_TRIM_MAX).data, true, 0, Font_Enum(1)), 106);
  heading->disableFocus(true);
  addComponent(heading);

  rows = new Frame(-1, 0, true, false);
  rows->setChangeCallback(&indexChangedCallback, this);
  addScrollingList(rows);

  // Comes before buildMenu so that default functions added here get their rows at once.
  assignDefault(model);
  buildMenu();
  // buildMenu may have put the focus on the last row; a newly opened form starts at the first.
  if (rows->componentCount() > 0) rows->setFocus(true, 0);
}

// focusIndex alone is not enough, since it can hold a row number while the focus is outside the
// list. In that case the result is -1.
int FormFunctionAssignment::focusedRow() {
  if (!rows->hasFocusInside() && !rows->hasFocus()) return -1;
  return rows->focusIndex;
}

void FormFunctionAssignment::buildMenu() {
  // Read before the rows are cleared, so the focus can return to the same position afterwards.
  const int remembered = rows->focusIndex;
  rows->clearComponents();
  // The vectors point to boxes of the removed rows, so they are emptied together with them.
  labelBoxes.setSize(0);
  controlBoxes.setSize(0);
  trimBoxes.setSize(0);
  trimMaxBoxes.setSize(0);

  model->startEditing();
  // Sorting has to precede the loop: row i stands for function i, and changedCallback and
  // deleteFunction use the row number as the function index.
  model->sortFunctions();
  for (int i = 0; i < model->functions.count; ++i) {
    ModelFunction& f = model->functions.data[i];
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 2, '.', false);
    row->addComponent(new Label(number.data, true, 0, Font_Enum(0)));
    Textbox* label = new Textbox(f.label, kLabelLength, Font_Enum(0), false);
    label->narrowsToFit = true;
    Inputbox* control = new Inputbox(&f.control, Font_Enum(0));
    Inputbox* trim = new Inputbox(&f.trimControl, Font_Enum(0));
    Intbox32* trimMax = new Intbox32(-100, 100, f.trimMax, 1, 3,
                                     &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
    // The limit has no meaning without a trim control. The box is still created, so trimMaxBoxes
    // keeps one entry per function and changedCallback can show it later.
    trimMax->setVisible(f.trimControl.isAssigned());
    FormComponent* boxes[4] = {label, control, trim, trimMax};
    for (FormComponent* c : boxes) c->setChangeCallback(&changedCallback, this);
    row->addComponent(label);
    row->addComponent(new Spacer(0, 0));
    // The widths 101, 86 and 106 repeat those of the heading and have to be changed together with
    // them.
    row->addComponent(control, 101);
    row->addComponent(trim, 86);
    row->addComponent(trimMax, 106);
    rows->addComponent(row);
    labelBoxes.append(label);
    controlBoxes.append(control);
    trimBoxes.append(trim);
    trimMaxBoxes.append(trimMax);
  }
  model->finishEditing(false);

  const int n = rows->componentCount();
  // If the old position no longer exists, the last row gets the focus: after deleting index 5 of
  // six functions, n is 5 and index 4 is focused.
  if (remembered >= 0 && remembered < n) rows->setFocus(true, remembered);
  else if (n > 0) rows->setFocus(true, n - 1);
  checkButtons();
}

// Goes by the focused row, not by the sender, and writes all four values of that row whichever box
// changed. Without a focused row nothing is stored.
void FormFunctionAssignment::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFunctionAssignment*>(context);
  const int r = self->focusedRow();
  if (r < 0 || r >= self->labelBoxes.count) return;
  Model* m = self->model;
  m->startEditing();
  if (r < m->functions.count) {
    ModelFunction& f = m->functions.data[r];
    f.control = self->controlBoxes.data[r]->item;
    f.trimControl = self->trimBoxes.data[r]->item;
    f.trimMax = uint8_t(self->trimMaxBoxes.data[r]->value);
    f.label = self->labelBoxes.data[r]->text;
    // Assigning or removing the trim control shows or hides the limit at once, without a rebuild.
    self->trimMaxBoxes.data[r]->setVisible(f.trimControl.isAssigned());
  }
  m->finishEditing(true);
}

void FormFunctionAssignment::indexChangedCallback(void* context, FormComponent*) {
  // The delete key depends on the focused row, so it has to follow each move in the list.
  static_cast<FormFunctionAssignment*>(context)->checkButtons();
}

// Adding needs both room in the list and a free user code; deleting needs a focused row. This only
// sets how the keys look, and addUserFunction and deleteFunction test the conditions again
// themselves.
void FormFunctionAssignment::checkButtons() {
  const bool full = model->functions.count >= model->functions.capacity ||
                    model->findFreeUserFunction() < 0;
  softKeys[2].type = full ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE;
  softKeys[3].type = focusedRow() < 0 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE;
}

void FormFunctionAssignment::addUserFunction() {
  model->startEditing();
  const int code = model->findFreeUserFunction();
  bool added = false;
  if (code > 0 && model->functions.count < model->functions.capacity) {
    ModelFunction f{int16_t(code)};
    if (f.control.flags & SwitchItem::PROPORTIONAL_ALLOWED) f.control.flags |= SwitchItem::PROPORTIONAL;
    added = model->addFunction(f) == RESULT_OK;
  }
  model->finishEditing(true);
  if (!added) return;
  ModelFunction* f = model->getFunctionById(int16_t(code));
  if (f) {
    // The entry form works on a copy, so the model is not held in editing while the user types.
    String label(f->label);
    FormManager::instance()->addForm(Textbox::createEntry(&label, kLabelLength, Textbox::NORMAL, false, false), true);
    model->startEditing();
    // Looked up again by its code, because the pointer from before the entry form need not be
    // valid any more.
    if ((f = model->getFunctionById(int16_t(code)))) f->label = label;
    model->finishEditing(true);
  }
  buildMenu();
  if (rows->componentCount() > 0) rows->setFocus(true, rows->componentCount() - 1);
}

void FormFunctionAssignment::deleteFunction() {
  const int r = focusedRow();
  if (r < 0 || r >= model->functions.count) return;
  // Code and label are copied before the question is shown; the deletion then goes by code and
  // does not depend on the row.
  const int16_t code = model->functions.data[r].code;
  String label(model->functions.data[r].label);
  const bool user = code >= FUNC_USER_FIRST && code <= FUNC_USER_LAST;
  FormManager* fm = FormManager::instance();
  // The question differs because the outcome does: a user function is gone for good, while a
  // default function that the model's type calls for is put back by assignDefault below with its
  // default settings.
  fm->addForm(new FormYesNo(&text(user ? TXT_REALLY_DELETE : TXT_ASSIGN_AUTO), &label, nullptr, 0,
                            false, 0),
              true);
  if (fm->formResult == 0) return;
  model->startEditing();
  model->deleteFunction(code);
  model->finishEditing(true);
  assignDefault(model);
  buildMenu();
}

bool FormFunctionAssignment::buttonClicked(ButtonCode code, int count) {
  // The base class may have moved the focus with this key, so the soft keys are brought up to
  // date.
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F1:
      if (inSequence) return handleStepKeys(BUTTON_ESC);
      // No model: the current one, in the mode that can be cancelled.
      openExternalForm(EXT_CONVERT_SWITCHES, true, nullptr);
      // The rows hold boxes made from the earlier controls, so they are rebuilt after the other
      // form returns.
      buildMenu();
      return true;
    case BUTTON_F2:
      fm->addForm(new FormYesNo(&text(TXT_ASSIGN_AUTO), &text(TXT_DIGITAL_TRIMS_RESET), nullptr, 0,
                                false, 0),
                  true);
      // A result of 0 means the question was declined, and the assignments then stay as they are.
      if (fm->formResult != 0) {
        reAssignDefault(model);
        buildMenu();
      }
      return true;
    case BUTTON_F3:
      addUserFunction();
      return true;
    case BUTTON_F4:
      deleteFunction();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      return handleStepKeys(code);
    default:
      return false;
  }
}
