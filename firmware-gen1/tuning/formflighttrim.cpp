/*
 * Shows one row per model function, with a trim box for each of its servos and a scope button, and
 * writes edits straight back to the model. buildMenu creates the rows together with a parallel
 * TrimRow list, so a row number is also the function index. setValues then fills the boxes from
 * the shown flight mode, and the callbacks write to the function of the focused row. Trims are
 * read and written between startEditing and finishEditing, which gets true after a change and
 * false after reading. While loading is set, the callbacks ignore what the form itself puts into
 * the boxes.
 */
#include "tuning/formflighttrim.h"

#include "menus/finetune.h"
#include "menus/flightmodes.h"
#include "menus/menucodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kFtOk = 10, kFtSym = 23, kFtPercent = 26, kFtClr = 41, kFtTitle = 66 };
constexpr uint8_t kFtHelp = 28;
constexpr int kFtColumn = 44;

}  // namespace

Form* FormFlightTrim::instance(void*) { return new FormFlightTrim(); }

FormFlightTrim::FormFlightTrim()
    : model(config.getModel()), title_(text(kFtTitle)), sym_(text(kFtSym)), clr_(text(kFtClr)), ok_(text(kFtOk)),
      percent_(text(kFtPercent)) {
  // Entry n belongs to key F(n+1): entry 2 is the clear key handled as BTN_F3, and entry 3 is not
  // set.
  buttons[0] = {KEY_TEXT, &sym_};
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[2] = {KEY_TEXT, &clr_};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kFtHelp);
  setTitle(&title_);
  Row* heading = new Row(4);
  const char* const columns[4] = {"S1", "S2", "S3", "S4"};
  // The first cell is 100 wider because each function row starts with a name cell of that width
  // before its first 44-wide trim box.
  for (int k = 0; k < 4; ++k)
    heading->addComponent(new Label(columns[k], true, 2, FONT_14x18_BOLD), int16_t(kFtColumn + (k ? 0 : 100)));
  heading->disableFocus(true);
  setFirstRow(heading);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = indexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  // Must be set before buildMenu, whose setValues reads the trims of this flight mode; -1 stands
  // for no model.
  shownFlightMode = model ? int16_t(model->currentFlightMode) : -1;
  buildMenu();
  checkButtons();
}

// Deletes the TrimRow records only; the boxes they point to were handed to the rows in content.
FormFlightTrim::~FormFlightTrim() {
  for (int i = 0; i < rows.count; ++i) delete rows.data[i];
}

// The index is checked against both lists, so a result other than -1 can index rows and serve as
// the function index.
int FormFlightTrim::focusedRow() {
  const int i = content->focusedIndex;
  return i >= 0 && i < content->count() && i < rows.count ? i : -1;
}

// Rebuilds rows and records from scratch and then tries to put the focus back on the row that had
// it.
void FormFlightTrim::buildMenu() {
  const uint8_t before = loading;
  loading = 1;
  const int remembered = content->focusedIndex;
  content->clearComponents();
  for (int i = 0; i < rows.count; ++i) delete rows.data[i];
  rows.count = 0;
  if (model) {
    model->startEditing();
    // The first index without a function ends the loop, so row i, rows.data[i] and function i stay
    // the same number.
    for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
      auto* r = new TrimRow;
      r->servos = flightmodes::trimColumns(model, i);
      BigRow* row = new BigRow(6);
      auto* label = new Label(f->label.data, FONT_14x18);
      label->padding = 0;
      row->addComponent(label, 100);
      for (int k = 0; k < flightmodes::kTrimColumns; ++k) {
        // A function with two servos gets two boxes and two spacers, which keeps the scope button
        // in its column. boxes[2] and boxes[3] then stay null, so loops over boxes must stop at
        // servos.
        if (k < r->servos) {
          auto* box = new Intbox(-flightmodes::kTrimLimit, flightmodes::kTrimLimit, 0, 1, 4, nullptr, FONT_14x18);
          box->setToAppend(&percent_);
          box->boxFlags |= Intbox::NO_LIST_ICON;
          box->callback = changedCallback;
          box->callbackContext = this;
          r->boxes[k] = box;
          row->addComponent(box, kFtColumn);
        } else {
          row->addComponent(new Spacer(kFtColumn, 0), kFtColumn);
        }
      }
      r->scope = new Buttonbox(&Images::Global);
      r->scope->callback = globalLocalIndexChanged;
      r->scope->callbackContext = this;
      row->addComponent(r->scope);
      content->addComponent(row);
      rows.append(r);
    }
    model->finishEditing(false);
  }
  setValues();
  // If the remembered row can't take the focus, for example because the list became shorter, row 0
  // gets it.
  if (content->count() && !content->setFocus(true, remembered < 0 ? 0 : remembered)) content->setFocus(true, 0);
  loading = before;
}

void FormFlightTrim::setValues() {
  if (!model) return;
  // The old value is put back at the end, not 0, because buildMenu calls this while its own
  // loading is still on.
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  for (int i = 0; i < rows.count; ++i) {
    // Without a flight mode or record the boxes keep their numbers, but the scope icon is still
    // refreshed.
    FunctionSpec* s = mode ? mode->getSpec(i) : nullptr;
    for (int k = 0; k < rows.data[i]->servos; ++k)
      if (s) rows.data[i]->boxes[k]->setValue(s->phaseTrim[k], true);
    rows.data[i]->scope->image = flightmodes::trimGlobal(model, i) ? &Images::Global : &Images::Single;
  }
  model->finishEditing(false);
  loading = before;
}

void FormFlightTrim::checkButtons() {
  buttons[0].kind = SymmetricDisp_Get() ? KEY_TEXT_MARKED : KEY_TEXT;
  buttons[2].kind = focusedRow() >= 0 ? KEY_TEXT : KEY_TEXT_INACTIVE;
}

void FormFlightTrim::indexChanged(void* context, FormComponent*) {
  static_cast<FormFlightTrim*>(context)->checkButtons();
}

// Sends the values of the whole row plus the edited column to writeTrim, then shows what the array
// holds for the other servos. The write goes to shownFlightMode, the mode whose numbers are on
// screen, even if the active mode has just changed.
void FormFlightTrim::changedCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFlightTrim*>(context);
  const int b = self->focusedRow();
  if (self->loading || b < 0) return;
  TrimRow& r = *self->rows.data[b];
  int edited = -1;
  int values[flightmodes::kTrimColumns] = {};
  for (int k = 0; k < r.servos; ++k) {
    values[k] = r.boxes[k]->value;
    if (r.boxes[k] == sender) edited = k;
  }
  if (edited < 0) return;
  Model* m = self->model;
  self->loading = 1;
  m->startEditing();
  flightmodes::writeTrim(m, self->shownFlightMode, b, edited, values);
  m->finishEditing(true);
  // The edited box already shows its value; loading is still 1 here, so setting the others doesn't
  // start another write.
  for (int k = 0; k < r.servos; ++k)
    if (k != edited) r.boxes[k]->setValue(int16_t(values[k]), true);
  self->loading = 0;
}

void FormFlightTrim::globalLocalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFlightTrim*>(context);
  auto* button = static_cast<Buttonbox*>(sender);
  const int b = self->focusedRow();
  if (self->loading || b < 0 || !button->selected) return;
  // Cleared before the question, so one click is handled once even if the answer is no.
  button->selected = 0;
  Model* m = self->model;
  // Only the step from single to global is confirmed; a refusal leaves model and icon as they
  // were.
  if (button->image == &Images::Single && !tuneform::askGoingGlobal()) return;
  m->startEditing();
  flightmodes::flipTrimScope(m, self->shownFlightMode, b);
  m->finishEditing(true);
  self->setValues();
}

bool FormFlightTrim::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      SymmetricDisp_Toggle();
      checkButtons();
      return true;
    case BTN_F2:
      if (Form* monitor = createMenuForm(MC_RECEIVER_OUTPUT, nullptr))
        FormManager::instance(nullptr)->addForm(monitor, true);
      return true;
    case BTN_F3: {
      // A focused row implies a model, since rows are created only when there is one.
      const int b = focusedRow();
      if (b < 0) return true;
      model->startEditing();
      flightmodes::clearTrim(model, shownFlightMode, b);
      model->finishEditing(true);
      setValues();
      return true;
    }
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormFlightTrim::timerCallback() {
  if (model && int16_t(model->currentFlightMode) != shownFlightMode) {
    shownFlightMode = int16_t(model->currentFlightMode);
    setValues();
  }
  return true;
}
