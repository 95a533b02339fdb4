/*
 * Edits the functions of a model in a table: name, control, trim control and trim maximum.
 * buildMenu sorts the functions and makes one row for each, and changedCallback copies the focused
 * row back into the function with the same index. Adding, deleting and re-assigning change the
 * model first and then call buildMenu, so that rows and functions match again. The form also
 * serves as a step of the new-model sequence, where returnValue tells the caller whether to go
 * back or on. The static default functions pass straight to functiondefaults.
 */
#include "menus/formfunctionassignment.h"

#include "menus/functiondefaults.h"
#include "menus/modelsetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/formtextbox.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

#include <initializer_list>

namespace {

enum : int {
  kFaOk = 10,
  kFaAuto = 17,
  kFaPercent = 26,
  kFaFunctionsAssignment = 106,
  kFaTrim = 115,
  kFaTrimMax = 116,
  kFaControl = 133,
  kFaFunction = 142,
  kFaReallyDelete = 351,
  kFaAssignAutomatically = 396,
  kFaDigitalTrimsReset = 539,
};
// Limits the name both in the table and in the text form for a new function.
constexpr int kFunctionNameLength = 15;

// A trim control is assigned while it names a control or a source.
bool faTrimAssigned(const SwitchItem& item) { return item.id > 0 || item.source >= 0; }

}  // namespace

Form* FormFunctionAssignment::instance(void*) { return new FormFunctionAssignment(nullptr); }

void FormFunctionAssignment::assignDefault(Model* m) { functiondefaults::assignDefault(m); }
void FormFunctionAssignment::reAssignDefault(Model* m) { functiondefaults::reAssignDefault(m); }
void FormFunctionAssignment::setFunction(ModelFunction& f, int16_t code, int nameId) {
  functiondefaults::setFunction(f, code, nameId);
}
void FormFunctionAssignment::setFunctionOff(ModelFunction& f, int16_t code, int nameId) {
  functiondefaults::setFunctionOff(f, code, nameId);
}

// wizardMode is settled here from the model's OF_NEW_MODEL flag. It selects the pictures of the
// first and last key and what F1 and F5 do.
FormFunctionAssignment::FormFunctionAssignment(Model* m)
    : model(m ? m : config.getModel()),
      wizardMode((model->originFlags & Model::OF_NEW_MODEL) != 0),
      title_(text(kFaFunctionsAssignment)),
      auto_(text(kFaAuto)),
      ok_(text(kFaOk)),
      function_(text(kFaFunction)),
      control_(text(kFaControl)),
      trim_(text(kFaTrim)),
      trimMax_(text(kFaTrimMax)) {
  buttons[0] = {KEY_PICTURE, wizardMode ? &Images::Backward : &Images::Options};
  buttons[1] = {KEY_TEXT, &auto_};
  buttons[2] = {KEY_PICTURE, &Images::Add};
  buttons[3] = {KEY_PICTURE, &Images::Delete};
  buttons[4] = wizardMode ? SoftKey{KEY_PICTURE, &Images::Forward} : SoftKey{KEY_TEXT, &ok_};
  Row* heading = new Row(4);
  // The control caption ends a little past the control names, clear of the trim caption.
  heading->addComponent(new Label(function_.data, true, 10, 1), 96);
  heading->addComponent(new Label(control_.data, true, 5, 1), 84);
  // The trim captions start at their cells' left edges, so that each keeps to its own cell.
  heading->addComponent(new Label(trim_.data, false, 0, 1), 43);
  heading->addComponent(new Label(trimMax_.data, false, 0, 1), 85);
  setFirstRow(heading);
  setHelp(48);
  setTitle(&title_);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = indexChangedCallback;
  frame->callbackContext = this;
  setComponent(frame);
  // Comes before buildMenu so that the rows already show the assigned defaults.
  assignDefault(model);
  buildMenu();
}

// Rebuilds the whole table and tries to keep the focus on the same row. The four box lists are
// emptied with the content, as they point to boxes inside the rows.
void FormFunctionAssignment::buildMenu() {
  const int remembered = content->focusedIndex;
  content->clearComponents();
  nameBoxes.count = controlBoxes.count = trimBoxes.count = trimMaxBoxes.count = 0;
  model->startEditing();
  // Sorting must come before the loop: changedCallback later finds the function by its row number,
  // so the order may not change after the rows are made.
  model->sortFunctions();
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
    BigRow* row = new BigRow(5);
    String number;
    number.int2string(i + 1, 0, 2, '.', true);
    // Right-aligned against the label box: two digits fill the cell.
    Label* index = new Label(number.data, true, 0, 0);
    row->addComponent(index, 20);
    Textbox* name = new Textbox(String(f->label.data), kFunctionNameLength, 0);
    Inputbox* control = new Inputbox(&f->control, 0);
    control->padding = 3;
    Inputbox* trim = new Inputbox(&f->trimControl, 0);
    trim->padding = 3;
    Intbox* trimMax = new Intbox(-100, 100, 50, 1, 4, nullptr, 0);
    trimMax->setToAppend(text(kFaPercent));
    // The cast through int8_t reads the low byte as a signed number, so a stored 206 appears as
    // -50.
    trimMax->setValue(int16_t(int8_t(f->trimMax)), true);
    trimMax->boxFlags |= Intbox::NO_LIST_ICON;
    // A trim maximum means nothing without a trim control, so its box is hidden until one is
    // assigned.
    trimMax->setVisible(faTrimAssigned(f->trimControl));
    // All four boxes share one callback, which stores the complete row whichever box was changed.
    for (FormComponent* c : {static_cast<FormComponent*>(name), static_cast<FormComponent*>(control),
                             static_cast<FormComponent*>(trim), static_cast<FormComponent*>(trimMax)}) {
      c->callback = changedCallback;
      c->callbackContext = this;
    }
    row->addComponent(name, 110);
    row->addComponent(control, 60);
    row->addComponent(trim, 60);
    row->addComponent(trimMax, 60);
    content->addComponent(row);
    nameBoxes.append(name);
    controlBoxes.append(control);
    trimBoxes.append(trim);
    trimMaxBoxes.append(trimMax);
  }
  model->finishEditing(false);
  // The remembered row may be gone. If the last of eight rows, index 7, was deleted, setFocus
  // fails for 7 and the search goes back from 6. With no earlier focus the first row is tried.
  if (!content->setFocus(true, remembered < 0 ? 0 : remembered))
    content->setFocusBack(true, remembered - 1);
  checkButtons();
}

// Writes the four values of the focused row into its function and then shows or hides the trim
// maximum to suit the new trim control. The row comes from the focus, not from the sender.
void FormFunctionAssignment::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFunctionAssignment*>(context);
  const int r = self->content->focusedIndex;
  if (r < 0) return;
  Model* m = self->model;
  m->startEditing();
  ModelFunction* f = m->getFunction(r);
  if (f && r < self->controlBoxes.count) {
    f->control = *self->controlBoxes.data[r]->selectedSwitch();
    f->trimControl = *self->trimBoxes.data[r]->selectedSwitch();
    f->trimMax = decltype(f->trimMax)(self->trimMaxBoxes.data[r]->value);
    f->label = self->nameBoxes.data[r]->text;
    self->trimMaxBoxes.data[r]->setVisible(faTrimAssigned(f->trimControl));
  }
  m->finishEditing(true);
}

void FormFunctionAssignment::indexChangedCallback(void* context, FormComponent*) {
  static_cast<FormFunctionAssignment*>(context)->checkButtons();
}

// Adding needs both room in the function list and a free user code; if either is lacking the key
// is inactive. Deleting needs a focused row. Runs after each rebuild and on each change of focus.
void FormFunctionAssignment::checkButtons() {
  const bool full = model->functions.count >= model->functions.capacity ||
                    model->findFreeUserFunction() <= 0;
  buttons[2].kind = full ? KEY_PICTURE_INACTIVE : KEY_PICTURE;
  buttons[3].kind = content->focusedIndex < 0 ? KEY_PICTURE_INACTIVE : KEY_PICTURE;
}

// Outside the sequence this gives 0, even after ESC has set backPressed, since nextPressed is set
// by F5 in wizardMode alone.
int64_t FormFunctionAssignment::returnValue() {
  if (wizardMode && backPressed) return SETUP_BACK;
  return nextPressed ? SETUP_NEXT : 0;
}

// Adds a function under a free user code, asks for its name and focuses the last row. The limits
// are tested again here, because an inactive key picture does not by itself stop this call.
void FormFunctionAssignment::addUserFunction() {
  model->startEditing();
  const int code = model->findFreeUserFunction();
  if (code > 0 && model->functions.count < model->functions.capacity) {
    ModelFunction f;
    f.code = int16_t(code);
    if (f.control.flags & SwitchItem::PROPORTIONAL_ALLOWED) f.control.flags |= SwitchItem::PROPORTIONAL;
    if (model->addFunction(f) == 0) {
      // Editing is closed while the name is typed. The function is then looked up again by its
      // code, so no pointer into the list is kept across the text form.
      model->finishEditing(true);
      String name;
      if (ModelFunction* added = model->getFunctionById(int16_t(code))) name.assign(added->label.data);
      FormManager::instance(nullptr)->addForm(new FormTextbox(&name, kFunctionNameLength, false), true);
      model->startEditing();
      if (ModelFunction* added = model->getFunctionById(int16_t(code))) added->label = name;
      model->finishEditing(true);
      buildMenu();
      content->setFocus(true, content->count() - 1);
      // Opens editing again to pair with the finishEditing below, which also runs when nothing was
      // added.
      model->startEditing();
    }
  }
  model->finishEditing(true);
}

// Asks first, then removes the focused function and lets assignDefault run. A user function gets
// the question about deleting, any other the one about automatic assignment.
void FormFunctionAssignment::deleteFunction() {
  const int r = content->focusedIndex;
  ModelFunction* f = r >= 0 ? model->getFunction(r) : nullptr;
  // Code and name are taken before the question, and the function pointer is not used after it.
  // Without a function the code is 0, which the range test below keeps away from deleteFunction.
  const int16_t code = f ? f->code : 0;
  String name(f ? f->label.data : "");
  const bool user = code >= FUNC_USER_FIRST && code <= FUNC_USER_LAST;
  String question(text(user ? kFaReallyDelete : kFaAssignAutomatically));
  FormManager* manager = FormManager::instance(nullptr);
  manager->addForm(new FormYesNo(&question, &name, nullptr, 0, false, 0), true);
  // A result of 1 is a yes; anything else leaves the model as it was.
  if (manager->result != 1) return;
  model->startEditing();
  if (code >= 1 && code <= FUNC_LAST_NAMED) model->deleteFunction(code);
  model->finishEditing(true);
  assignDefault(model);
  buildMenu();
}

bool FormFunctionAssignment::buttonClicked(ButtonCode code, int) {
  FormManager* manager = FormManager::instance(nullptr);
  switch (code) {
    case BTN_F1:
      if (wizardMode) {
        backPressed = true;
        removeForm();
        return true;
      }
      // The form opened here works on the switches, so the table is built afresh afterwards to
      // show the present controls.
      runSetupForm(SF_CONVERT_SWITCHES, nullptr, nullptr);
      buildMenu();
      return false;
    case BTN_ESC:
      backPressed = true;
      removeForm();
      return true;
    case BTN_F2: {
      String question(text(kFaAssignAutomatically)), detail(text(kFaDigitalTrimsReset));
      // Re-assigning replaces the user's own choices, so it waits for a yes.
      manager->addForm(new FormYesNo(&question, &detail, nullptr, 0, false, 0), true);
      if (manager->result != 1) return false;
      reAssignDefault(model);
      buildMenu();
      return true;
    }
    case BTN_F3:
      addUserFunction();
      return true;
    case BTN_F4:
      deleteFunction();
      return true;
    case BTN_F5:
      if (wizardMode) nextPressed = true;
      removeForm();
      return true;
    default:
      return false;
  }
}
