/*
 * Shows a row of up to four trim values for each function in the flight mode now active, and
 * writes edits back to the model. buildMenu makes the rows and ends in setValues, which fills them
 * from the specs of shownFlightMode; timerCallback fills them again when the active mode changes.
 * While loading is set, changedCallback does nothing, so values set by the form are not written
 * back as edits.
 */
#include "tuning/formflighttrim.h"

#include "menus/flightmodes.h"
#include "menus/menutable.h"
#include "runtime/config.h"
#include "tuning/flightscope.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

using namespace tune;

namespace {

// Handed to scope::toggle as a callback. The context points to a local variable of
// globalLocalIndexChanged holding the function's index, so it must not be kept beyond that call.
void flightTrimCopy(Model* model, int from, int to, void* context) {
  flightmodes::copyTrim(model, from, to, *static_cast<int*>(context));
}

}  // namespace

Form* FormFlightTrim::instance(void*) { return new FormFlightTrim(); }

FormFlightTrim::FormFlightTrim() : model(config.getModel()) {
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  helpPage = 28;
  setTitle(&tx(TM_FLIGHT_MODE_TRIM));
  backgroundFlag = 6;
  // The list's margin, which its rows keep from the form's edges.
  constexpr int16_t kListMargin = 5;
  Row* header = new Row();
  // The function's label and an empty cell take the width the value columns leave; the cell at
  // the right stands for the rows' last cell and the list's margin beside it.
  header->addComponent(new Spacer(0, 0));
  header->addComponent(new Label("S1", true, 0, Font_Enum(1)), 62);
  header->addComponent(new Label("S2", true, 0, Font_Enum(1)), 62);
  header->addComponent(new Label("S3", true, 0, Font_Enum(1)), 62);
  header->addComponent(new Label("S4", true, 0, Font_Enum(1)), 62);
  // The heading stands outside the list and has to make up for its margin: 67 for the rows' scope
  // cell plus 5 gives 72. The 62 of the value columns also matches buildMenu.
  header->addComponent(new Spacer(0, 0), 67 + kListMargin);
  header->disableFocus(true);
  addComponent(header);
  list = new Frame(-1, kListMargin, true, false);
  list->setChangeCallback(&indexChanged, this);
  addScrollingList(list);
  // Must come before buildMenu, whose call of setValues looks up the specs by this mode.
  shownFlightMode = scope::activeMode(model);
  buildMenu();
  styleKeys();
}

int FormFlightTrim::focusedRow() { return tune::focusedRow(list); }

void FormFlightTrim::styleKeys() {
  setButton(0, SymmetricDisp_Get() ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &tx(TM_SYM));
  setButton(2, textKey(focusedRow() >= 0), &tx(TM_CLR));
}

void FormFlightTrim::buildMenu() {
  const int remembered = list->focusIndex;
  scope::Loading guard(loading);
  list->clearComponents();
  rowCount = 0;
  model->startEditing();
  // The loop ends at the first index without a function, so row i is function i. The callbacks
  // rely on this when they use the focused row as a function index.
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
    TrimRow& r = rows[rowCount++];
    // Clears what an earlier build left, so boxes past the servo count are null; setValues tests
    // for that.
    r = TrimRow();
    r.servos = flightmodes::trimColumns(model, i);
    Row* row = new Row();
    row->addComponent(functionName(f->label));
    for (int k = 0; k < 4; ++k) {
      if (k < r.servos) {
        r.boxes[k] = new Intbox32(-125, 125, 0, 1, 4, &tx(TM_PERCENT), Font_Enum(0));
        r.boxes[k]->setOption(Intbox32::HIDE_ICON, true);  // edited in place: no list icon
        r.boxes[k]->setChangeCallback(&changedCallback, this);
        row->addComponent(r.boxes[k], 62);
      } else {
        // Spacers keep the scope button in its column: two servos give two boxes and two spacers,
        // 4 x 62 = 248 as in a full row.
        row->addComponent(new Spacer(0, 0), 62);
      }
    }
    r.scope = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
    r.scope->setChangeCallback(&globalLocalIndexChanged, this);
    row->addComponent(r.scope, 67);
    list->addComponent(row);
  }
  model->finishEditing(false);
  // Stands after finishEditing because setValues opens the model itself.
  setValues();
  list->focusNear(remembered);
}

// If the mode or a spec is missing, the boxes keep their values, but the scope pictures are still
// brought up to date.
void FormFlightTrim::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  for (int i = 0; i < rowCount; ++i) {
    FunctionSpec* s = mode ? mode->getSpec(i) : nullptr;
    for (int k = 0; k < 4; ++k)
      if (rows[i].boxes[k] && s) rows[i].boxes[k]->setValue(s->phaseTrim[k], true);
    const ModelFunction* f = model->getFunction(i);
    rows[i].scope->picture = scope::picture(f && flightmodes::trimGlobal(model, i));
  }
  model->finishEditing(false);
}

void FormFlightTrim::indexChanged(void* context, FormComponent*) {
  static_cast<FormFlightTrim*>(context)->styleKeys();
}

// Finds the edited column by comparing the sender with the row's boxes; a sender that is none of
// them writes nothing.
void FormFlightTrim::changedCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFlightTrim*>(context);
  const int b = self->focusedRow();
  if (self->loading || b < 0 || b >= self->rowCount) return;
  TrimRow& r = self->rows[b];
  int k = -1;
  for (int j = 0; j < 4; ++j)
    if (r.boxes[j] == sender) k = j;
  if (k < 0) return;
  Model* m = self->model;
  scope::Loading guard(self->loading);
  m->startEditing();
  int values[flightmodes::kTrimColumns] = {};
  for (int j = 0; j < r.servos && j < flightmodes::kTrimColumns; ++j) values[j] = r.boxes[j]->value;
  flightmodes::writeTrim(m, self->shownFlightMode, b, k, values);
  // writeTrim gets the whole row and may alter the entries beside the edited one. Those boxes are
  // brought into line here, while box k keeps what the user set. The guard stops these calls from
  // starting another write.
  for (int j = 0; j < r.servos && j < flightmodes::kTrimColumns; ++j)
    if (j != k && r.boxes[j]->value != values[j]) r.boxes[j]->setValue(values[j], true);
  m->finishEditing(true);
}

void FormFlightTrim::globalLocalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFlightTrim*>(context);
  int b = self->focusedRow();
  if (b < 0 || b >= self->rowCount) return;
  ModelFunction* f = self->model->getFunction(b);
  if (!f) return;
  scope::toggle(self->model, self->shownFlightMode, self->loading, static_cast<Buttonbox*>(sender),
                scope::Flag{&f->flags, ModelFunction::G_TRIM}, &flightTrimCopy, &b);
}

// Refills the boxes only when scope::follow reports another mode, so an edit in progress is
// otherwise left alone.
bool FormFlightTrim::timerCallback() {
  if (!scope::follow(model, &shownFlightMode)) return false;
  setValues();
  return true;
}

bool FormFlightTrim::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
      SymmetricDisp_Toggle();
      styleKeys();
      return true;
    case BUTTON_F2:
      openOutputMonitor();
      return true;
    case BUTTON_F3: {
      const int b = focusedRow();
      if (b < 0 || b >= rowCount) return true;
      model->startEditing();
      flightmodes::clearTrim(model, shownFlightMode, b);
      model->finishEditing(true);
      // clearTrim changes the model and not the boxes, so they have to be read again.
      setValues();
      return true;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
