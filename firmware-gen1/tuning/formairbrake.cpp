/*
 * Shows and edits the air brake settings of the flight mode being shown, with a main form that
 * opens separate forms for ailerons and flaps, for the elevator and for tuning. Values go from the
 * model to the boxes in setValues, and the box callbacks write them back through the airbrake
 * functions. Both bracket their model work with startEditing and finishEditing, whose argument
 * tells whether something changed. The loading flag keeps setValues from being taken for user
 * input. The elevator form builds on the curve editor, so it repeats steps that the others inherit
 * from AirbrakeForm.
 */
#include "tuning/formairbrake.h"

#include <stdio.h>

#include "menus/finetune.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/systemhooks.h"
#include "ui/curvebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kAbOk = 10,
  kAbSym = 23,
  kAbPercent = 26,
  kAbSeconds = 27,
  kAbMode = 38,
  kAbAilerons = 107,
  kAbElevator = 108,
  kAbFlaps = 112,
  kAbControl = 133,
  kAbDelay = 165,
  kAbGlobal = 207,
  kAbApplyChanges = 360,
  kAbTitle = 441,
  kAbApply = 443,
  kAbOffset = 465,
  kAbDiffAdjust = 466,
  kAbElevatorTitle = 467,
  kAbTuning = 469,
  kAbAileronTitle = 470,
};
constexpr uint8_t kAbHelp = 14;
constexpr uint32_t kAbGrey = 0xFF777777u;
// The row names' column of the aileron and flap travels; the boxes share the rest of 310.
constexpr int16_t kAbNameWidth = 110;

const Image* abScope(bool global) { return global ? &Images::Global : &Images::Single; }

Intbox* abBox(int lo, int hi, int unit, int decimals, ComponentCallback callback, void* context) {
  auto* box = new Intbox(int16_t(lo), int16_t(hi), 0, 1, 4, nullptr, FONT_14x18);
  box->setToAppend(text(unit));
  if (decimals) box->setDecimals(decimals);
  box->boxFlags |= Intbox::NO_LIST_ICON;
  box->callback = callback;
  box->callbackContext = context;
  return box;
}

// "(" + the travel with the tuning in effect (four characters) + ")", or "(    )" while the
// amount is 0.
void abPreview(int box, int value, int amount, int limit, char* out, size_t size) {
  // The padding to four characters keeps the text as long as the blank form: 5 gives "(   5)" and
  // -125 gives "(-125)".
  int v = 0;
  if (airbrake::preview(box, value, amount, limit, &v)) snprintf(out, size, "(%4d)", v);
  else snprintf(out, size, "(    )");
}

// The label of the model's function, else the message.
void abFunctionName(Model* model, int16_t code, int message, String& out) {
  // Copies the text, so the caller may use it after finishEditing. A missing function and an empty
  // label both fall back to the message.
  const ModelFunction* f = model->getFunctionById(code);
  out.assign(f && f->label.data[0] ? f->label.data : text(message));
}

}  // namespace

// ---- What the four forms share

AirbrakeForm::AirbrakeForm(Model* m, int titleId, bool sym, bool apply)
    : model(m ? m : config.getModel()), title_(text(titleId)), sym_(text(kAbSym)), apply_(text(kAbApply)),
      ok_(text(kAbOk)), hasSym_(sym), hasApply_(apply) {
  // Box callbacks are ignored until open() clears this flag, so filling the boxes during
  // construction writes nothing to the model.
  loading = 1;
  if (hasSym_) tuneform::symKey(this, &sym_);
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  if (hasApply_) buttons[2] = {KEY_TEXT_INACTIVE, &apply_};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kAbHelp);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  shownFlightMode = int16_t(model->currentFlightMode);
  // The servo counts are read once here, because the aileron form lays out its boxes from them in
  // its own constructor.
  model->startEditing();
  servos = airbrake::servos(model);
  applies = airbrake::applies(model);
  model->finishEditing(false);
}

// The derived constructors call this last, after buildMenu, since setValues writes into the boxes
// that buildMenu creates; called from the base constructor, it would not reach the derived class.
// If the air brake does not apply, the form removes itself and loading stays 1, so box callbacks
// still change nothing.
void AirbrakeForm::open() {
  if (!applies) {
    removeForm();
    return;
  }
  setValues();
  loading = 0;
}

// Forms without the apply key keep buttons[2] as it is. This method opens its own editing bracket,
// so callers run it after their finishEditing.
void AirbrakeForm::setApplyKey() {
  if (!hasApply_) return;
  model->startEditing();
  const bool available = model->isAirbrakeAdjustAvailable();
  model->finishEditing(false);
  buttons[2] = {available ? KEY_TEXT : KEY_TEXT_INACTIVE, &apply_};
}

void AirbrakeForm::apply() {
  model->startEditing();
  const bool changed = airbrake::apply(model, shownFlightMode);
  model->finishEditing(changed);
  setValues();
}

// F3 is taken here before the shared handlers see it, and only by forms with an apply key. The
// other keys go to mixKeys or monitorKeys, depending on whether the form has the symmetry key.
bool AirbrakeForm::buttonClicked(ButtonCode code, int) {
  if (code == BTN_F3 && hasApply_) {
    apply();
    return true;
  }
  if (hasSym_) return tuneform::mixKeys(this, code, &sym_);
  return tuneform::monitorKeys(this, code);
}

// Reloads the boxes only when follow reports a change, so a running entry is not overwritten at
// each call. The apply key is checked each time, as its availability can change while the flight
// mode stays the same.
bool AirbrakeForm::timerCallback() {
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  setApplyKey();
  return true;
}

void AirbrakeForm::drawScope(DisplayAdapter* a, int x, int y) {
  model->startEditing();
  const bool global = airbrake::global(model);
  model->finishEditing(false);
  a->bitmap(*abScope(global), x, y);
}

// ---- "Butterfly"

FormAirbrake::FormAirbrake() : AirbrakeForm(nullptr, kAbTitle, true, false) {
  buildMenu();
  open();
}

// The number given to BigRow equals the components added to it, so a new column means raising it.
// By the given widths the delay caption runs from 145 to 260, over the two delay boxes at 147 to
// 243.
void FormAirbrake::buildMenu() {
  BigRow* captions = new BigRow(4);
  // The captions take no inner margin: each keeps to the room over its column.
  captions->addComponent(new Label(text(kAbControl), false, 0, FONT_14x18), 74);
  captions->addComponent(new Label(text(kAbOffset), true, 0, FONT_14x18), 71);
  auto* delay = new Label(text(kAbDelay), FONT_14x18);
  delay->setCenterAlignment(true);
  captions->addComponent(delay, 115);
  captions->addComponent(new Label(text(kAbMode), false, 0, FONT_14x18));
  captions->disableFocus(true);
  content->addComponent(captions);

  BigRow* row = new BigRow(7);
  controlBox = new Inputbox(nullptr, FONT_14x18);
  controlBox->callback = confIndexChanged;
  controlBox->callbackContext = this;
  row->addComponent(controlBox, 80);
  offsetBox = abBox(0, 100, kAbPercent, 0, confIndexChanged, this);
  row->addComponent(offsetBox, 55);
  row->addComponent(new Spacer(12, 0), 12);
  delayNegBox = abBox(0, 250, kAbSeconds, 1, confIndexChanged, this);
  row->addComponent(delayNegBox, 48);
  delayPosBox = abBox(0, 250, kAbSeconds, 1, confIndexChanged, this);
  row->addComponent(delayPosBox, 48);
  row->addComponent(new Spacer(20, 0), 20);
  scopeButton = new Buttonbox(&Images::Global);
  scopeButton->callback = globalLocalChanged;
  scopeButton->callbackContext = this;
  row->addComponent(scopeButton, 50);
  content->addComponent(row);
  content->addComponent(new Spacer(-1, 15));
  const int targets[3] = {kAbAileronTitle, kAbElevatorTitle, kAbTuning};
  for (int i = 0; i < 3; ++i) {
    linkTexts_[i].assign(text(targets[i]));
    linkTexts_[i].append(">>");
    links[i] = new LinkSmall(linkTexts_[i], 300, FONT_14x18_BOLD);
    links[i]->callback = linkClicked;
    links[i]->callbackContext = this;
    content->addComponent(links[i]);
  }
}

// The earlier loading value is restored, not cleared: during construction it is already 1 and has
// to stay so until open() ends. Without a flight mode the boxes keep their old values.
void FormAirbrake::setValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    delayNegBox->setValue(fm->brakeDelayNeg, true);
    delayPosBox->setValue(fm->brakeDelayPos, true);
    offsetBox->setValue(fm->brakeOffset, true);
    controlBox->switchItem = fm->brakeSwitch;
    scopeButton->image = abScope(airbrake::global(model));
  }
  model->finishEditing(false);
  loading = before;
}

void FormAirbrake::confIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAirbrake*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  Model* m = self->model;
  m->startEditing();
  airbrake::writeControl(m, self->shownFlightMode, self->controlBox->switchItem, self->offsetBox->value,
                         self->delayNegBox->value, self->delayPosBox->value);
  m->finishEditing(true);
}

// Going from single to global asks first, and a refusal leaves both model and picture as they
// were; going back to single does not ask. The new picture comes from toggleGlobal's result, not
// from flipping the old one.
void FormAirbrake::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAirbrake*>(context);
  if (!tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  if (self->scopeButton->image == &Images::Single && !tuneform::ask(kAbApplyChanges, kAbGlobal)) return;
  Model* m = self->model;
  m->startEditing();
  self->scopeButton->image = abScope(airbrake::toggleGlobal(m, self->shownFlightMode));
  m->finishEditing(true);
}

void FormAirbrake::linkClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAirbrake*>(context);
  Form* detail = nullptr;
  if (sender == self->links[0]) detail = new FormAirbrAileron(self->model);
  else if (sender == self->links[1]) detail = new FormAirbrElevator(self->model);
  else if (sender == self->links[2]) detail = new FormAirbrTuning(self->model);
  if (detail) FormManager::instance(nullptr)->addForm(detail, true);
  // Set up again once addForm returns, because the aileron and elevator forms work with the same
  // symmetry setting and may have left it changed.
  tuneform::symKey(self, &self->sym_);
}

void FormAirbrake::printForm(DisplayAdapter* a) {
  Form::setColor(a, ColorRole(1));
  a->line(5, 48, int(a->width) - 6, 48);
}

// ---- Ailerons and flaps

FormAirbrAileron::FormAirbrAileron(Model* m) : AirbrakeForm(m, kAbAileronTitle, true, true) {
  // The larger servo group sets the columns, with at least 1 because the column width is divided
  // by it. Two ailerons and four flaps give 4. The counts must not exceed 4, the size of a row in
  // the value arrays.
  columns = servos.ailerons > servos.flaps ? servos.ailerons : servos.flaps;
  if (columns < 1) columns = 1;
  buildMenu();
  open();
}

void FormAirbrAileron::buildMenu() {
  // The 200 left beside the names is shared out: 4 columns get 50 each, 3 get 66 and 1 gets all
  // 200.
  const int16_t w = int16_t((310 - kAbNameWidth) / columns);
  BigRow* captions = new BigRow(int16_t(columns + 1));
  captions->addComponent(new Spacer(kAbNameWidth, 0), kAbNameWidth);
  for (int c = 0; c < columns; ++c) {
    captions_[c].assign("S");
    captions_[c].append(char('1' + c));
    captions->addComponent(new Label(captions_[c].data, true, 0, FONT_10x12_BOLD), w);
  }
  captions->disableFocus(true);
  content->addComponent(captions);
  model->startEditing();
  abFunctionName(model, FUNC_AILERON, kAbAilerons, names_[0]);
  abFunctionName(model, FUNC_FLAP, kAbFlaps, names_[1]);
  model->finishEditing(false);
  // The row order is the first index of boxes and has to agree with airbrake::travel, editTravels
  // and the arrays in printForm: 0 aileron travel, 1 differential, 2 flap travel.
  const struct {
    const char* label;
    Font_Enum font;
    int count, limit;
  } rows[3] = {{names_[0].data, FONT_14x18_BOLD, servos.ailerons, airbrake::kTravel},
               {text(kAbDiffAdjust), FONT_14x18, servos.ailerons, airbrake::kDiff},
               {names_[1].data, FONT_14x18_BOLD, servos.flaps, airbrake::kTravel}};
  for (int r = 0; r < 3; ++r) {
    if (r) content->addComponent(new Spacer(-1, 18));
    BigRow* row = new BigRow(int16_t(columns + 1));
    row->addComponent(new Label(rows[r].label, rows[r].font), kAbNameWidth);
    // A group with fewer servos than columns leaves entries of boxes without a box, which is why
    // the other methods test each pointer.
    for (int c = 0; c < rows[r].count; ++c) {
      boxes[r][c] = abBox(-rows[r].limit, rows[r].limit, kAbPercent, 0, selectedIndexChanged, this);
      row->addComponent(boxes[r][c], w);
    }
    content->addComponent(row);
  }
}

void FormAirbrAileron::setValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode))
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        if (boxes[r][c]) boxes[r][c]->setValue(int16_t(airbrake::travel(*fm, r, c)), true);
  model->finishEditing(false);
  setApplyKey();
  loading = before;
}

// Collects the whole grid, with 0 where no box exists, and the sender's place in it. editTravels
// gets the symmetry setting and may change other travels too, so the other boxes are read back
// from the model afterwards; the sender is left out because it already holds the entered value.
void FormAirbrAileron::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAirbrAileron*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  int values[3][4] = {};
  int row = -1, column = -1;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c)
      if (Intbox* b = self->boxes[r][c]) {
        values[r][c] = b->value;
        if (b == sender) row = r, column = c;
      }
  Model* m = self->model;
  m->startEditing();
  self->loading = 1;
  airbrake::editTravels(m, self->shownFlightMode, self->columns, values, row, column, SymmetricDisp_Get() != 0);
  if (FlightMode* shown = m->getFlightMode(self->shownFlightMode))
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c)
        if (self->boxes[r][c] && self->boxes[r][c] != sender)
          self->boxes[r][c]->setValue(int16_t(airbrake::travel(*shown, r, c)), true);
  self->loading = 0;
  m->finishEditing(true);
}

void FormAirbrAileron::printForm(DisplayAdapter* a) {
  model->startEditing();
  const int t = airbrake::tuningValue(model);
  const FlightMode* active = model->getFlightMode(model->currentFlightMode);
  // brakeAdjust is ordered aileron, flap, elevator, differential, while the rows here are aileron,
  // differential, flap, hence the indices 0, 3, 1. Without an active flight mode the amounts are
  // 0.
  const int amounts[3] = {active ? active->brakeAdjust[0] : 0, active ? active->brakeAdjust[3] : 0,
                          active ? active->brakeAdjust[1] : 0};
  model->finishEditing(false);
  const int limits[3] = {airbrake::kTravel, airbrake::kDiff, airbrake::kTravel};
  const int ys[3] = {41, 81, 120};
  const int w = int(width);
  const int percent = Font::getFontWidth(FONT_14x18, text(kAbPercent), -1);
  a->setColor(kAbGrey);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < columns; ++c) {
      if (!boxes[r][c]) continue;
      char shown[16];
      abPreview(boxes[r][c]->value, t, amounts[r], limits[r], shown, sizeof shown);
      const int tw = Font::getFontWidth(FONT_10x12_BOLD, shown, -1);
      // Right-aligns the preview to its column. With a width of 310 and 4 columns the column edges
      // are 160, 210, 260 and 310, and the text ends one percent sign's width before them.
      a->string(w - (columns - c - 1) * ((w - kAbNameWidth) / columns) - tw - percent, ys[r], shown, FONT_10x12_BOLD);
    }
  drawScope(a, 5, 125);
}

// ---- Elevator

FormAirbrElevator::FormAirbrElevator(Model* m)
    : FormCurveEditor(m, kAbElevatorTitle, kAbHelp, airbrake::kCurveTypes), sym_(text(kAbSym)), apply_(text(kAbApply)) {
  // n has to be known before buildMenu, which makes one row per elevator servo. The closing
  // timerCallback call fills the previews at once instead of at the first timer run.
  model->startEditing();
  n = airbrake::servos(model).elevators;
  applies = airbrake::applies(model);
  model->finishEditing(false);
  buildMenu();
  if (!applies) {
    removeForm();
    return;
  }
  setValues();
  loading = 0;
  timerCallback();
}

void FormAirbrElevator::buildMenu() {
  for (int k = 0; k < n; ++k) {
    BigRow* row = new BigRow(3);
    captions_[k].assign("S");
    captions_[k].append(char('1' + k));
    row->addComponent(new Label(captions_[k].data, FONT_14x18_BOLD), 33);
    boxes[k] = abBox(-airbrake::kTravel, airbrake::kTravel, kAbPercent, 0, selectedIndexChanged, this);
    row->addComponent(boxes[k], 52);
    previews[k] = new Label("(    )", true, 0, FONT_10x12_BOLD);
    row->addComponent(previews[k], 48);
    content->addComponent(row);
  }
  content->addComponent(new Spacer(-1, 8));
  addCurveRows(false, 0, false);
  curve->setXLimits(0, 100);
  content->setFocus(true, 0);
}

void FormAirbrElevator::setValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    // Elevator travels start at entry 8 of brakeMix, so S2 (k = 1) is entry 9.
    for (int k = 0; k < n; ++k) boxes[k]->setValue(fm->brakeMix[8 + k], true);
    showCurve(fm->brakeElevCurveType, fm->brakeElevCurveX, fm->brakeElevCurveY, fm->brakeSmoothing != 0,
              fm->brakeElevCurveType == airbrake::kLockedCurve);
  }
  model->finishEditing(false);
  loading = before;
  checkButtons();
}

void FormAirbrElevator::storeCurve(CurveType type, const int8_t* xs, const int8_t* ys) {
  airbrake::writeCurve(model, shownFlightMode, type, xs, ys);
}

// Returns -1 without a flight mode, which keeps that case apart from the 1 or 0 taken from
// toggleSmoothing.
int FormAirbrElevator::toggleSmooth() {
  if (!model->getFlightMode(shownFlightMode)) return -1;
  return airbrake::toggleSmoothing(model, shownFlightMode) ? 1 : 0;
}

void FormAirbrElevator::setMarker() {
  int16_t input, output;
  airbrake::elevatorMarker(model, &input, &output);
  curve->setPoint(input, output);
}

// The key row has two sets. With a selection in the curve the keys show arrows and the base class
// gets the last word; otherwise they show symmetry, servo display and apply, and F4 is blank.
void FormAirbrElevator::checkButtons() {
  if (curve->hasSelection()) {
    buttons[0] = {KEY_PICTURE, &Images::ButtonLeft};
    buttons[1] = {KEY_PICTURE, &Images::ButtonRight};
    buttons[2] = {KEY_PICTURE, &Images::ButtonDown};
    buttons[3] = {KEY_PICTURE, &Images::ButtonUp};
    FormCurveEditor::checkButtons();
    return;
  }
  tuneform::symKey(this, &sym_);
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  model->startEditing();
  const bool available = model->isAirbrakeAdjustAvailable();
  model->finishEditing(false);
  buttons[2] = {available ? KEY_TEXT : KEY_TEXT_INACTIVE, &apply_};
  buttons[3] = {KEY_EMPTY, nullptr};
}

// Works as the aileron form's callback does, but with a single row: with three elevators and S2
// edited, column is 1, and S1 and S3 are reloaded from brakeMix entries 8 and 10.
void FormAirbrElevator::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormAirbrElevator*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  int values[4] = {};
  int column = -1;
  for (int k = 0; k < self->n; ++k) {
    values[k] = self->boxes[k]->value;
    if (self->boxes[k] == sender) column = k;
  }
  Model* m = self->model;
  m->startEditing();
  self->loading = 1;
  airbrake::editElevator(m, self->shownFlightMode, self->n, values, column, SymmetricDisp_Get() != 0);
  if (FlightMode* shown = m->getFlightMode(self->shownFlightMode))
    for (int k = 0; k < self->n; ++k)
      if (self->boxes[k] != sender) self->boxes[k]->setValue(shown->brakeMix[8 + k], true);
  self->loading = 0;
  m->finishEditing(true);
}

// A selection decides first, since F3 then belongs to the curve editor; without one it applies the
// tuning. F4 is swallowed while its key is blank. checkButtons runs after every key because the
// key may have made or ended a selection.
bool FormAirbrElevator::buttonClicked(ButtonCode code, int count) {
  bool taken = true;
  if (curve->hasSelection()) {
    taken = FormCurveEditor::buttonClicked(code, count);
  } else if (code == BTN_F3) {
    model->startEditing();
    const bool changed = airbrake::apply(model, shownFlightMode);
    model->finishEditing(changed);
    setValues();
  } else if (code == BTN_F4) {
    taken = true;
  } else {
    taken = tuneform::mixKeys(this, code, &sym_);
  }
  checkButtons();
  return taken;
}

// The previews are labels, so they are recomputed here rather than drawn in printForm as in the
// aileron form. They combine the boxes' values with the current flight mode's elevator amount,
// brakeAdjust[2].
bool FormAirbrElevator::timerCallback() {
  FormCurveEditor::timerCallback();
  model->startEditing();
  const int t = airbrake::tuningValue(model);
  const FlightMode* active = model->getFlightMode(model->currentFlightMode);
  const int amount = active ? active->brakeAdjust[2] : 0;
  model->finishEditing(false);
  for (int k = 0; k < n; ++k) {
    char shown[16];
    abPreview(boxes[k]->value, t, amount, airbrake::kTravel, shown, sizeof shown);
    previews[k]->setLabel(shown);
  }
  return true;
}

void FormAirbrElevator::printForm(DisplayAdapter* a) {
  model->startEditing();
  const bool global = airbrake::global(model);
  model->finishEditing(false);
  a->bitmap(*abScope(global), 137, 3);
}

// ---- Tuning

FormAirbrTuning::FormAirbrTuning(Model* m) : AirbrakeForm(m, kAbTitle, false, true) {
  buildMenu();
  open();
}

void FormAirbrTuning::buildMenu() {
  content->addComponent(new Spacer(-1, 10));
  content->addComponent(new Label(text(kAbTuning), FONT_14x18_BOLD));
  BigRow* control = new BigRow(2);
  control->addComponent(new Label(text(kAbControl), FONT_14x18), 230);
  controlBox = new Inputbox(nullptr, FONT_14x18);
  controlBox->callback = confIndexChanged;
  controlBox->callbackContext = this;
  control->addComponent(controlBox, 80);
  content->addComponent(control);
  // The boxes are created together in the order of brakeAdjust, so one index serves both; the
  // differential box, number 3, is then placed in a row of its own above the others.
  for (int i = 0; i < 4; ++i) amountBoxes[i] = abBox(-airbrake::kDiff, airbrake::kDiff, kAbPercent, 0, confIndexChanged, this);
  BigRow* diff = new BigRow(2);
  diff->addComponent(new Label(text(kAbDiffAdjust), FONT_14x18), 230);
  diff->addComponent(amountBoxes[3], 80);
  content->addComponent(diff);
  content->addComponent(new Spacer(-1, 15));
  model->startEditing();
  abFunctionName(model, FUNC_AILERON, kAbAilerons, names_[0]);
  abFunctionName(model, FUNC_FLAP, kAbFlaps, names_[1]);
  abFunctionName(model, FUNC_ELEVATOR, kAbElevator, names_[2]);
  model->finishEditing(false);
  BigRow* captions = new BigRow(3);
  for (int i = 0; i < 3; ++i) captions->addComponent(new Label(names_[i].data, true, 0, FONT_14x18), 100);
  captions->disableFocus(true);
  content->addComponent(captions);
  BigRow* amounts = new BigRow(6);
  // With these gaps the 75 wide boxes span 22 to 97, 129 to 204 and 236 to 311, roughly under the
  // three 100 wide captions.
  const int16_t gaps[3] = {22, 32, 32};
  for (int i = 0; i < 3; ++i) {
    amounts->addComponent(new Spacer(gaps[i], 0), gaps[i]);
    amounts->addComponent(amountBoxes[i], 75);
  }
  content->addComponent(amounts);
}

void FormAirbrTuning::setValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    controlBox->switchItem = fm->brakeAdjustSwitch;
    for (int i = 0; i < 4; ++i) amountBoxes[i]->setValue(fm->brakeAdjust[i], true);
  }
  model->finishEditing(false);
  setApplyKey();
  loading = before;
}

void FormAirbrTuning::confIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormAirbrTuning*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  int8_t amounts[4];
  // Narrowing to int8_t needs kDiff, the limit of these boxes, to stay within 127.
  for (int i = 0; i < 4; ++i) amounts[i] = int8_t(self->amountBoxes[i]->value);
  Model* m = self->model;
  m->startEditing();
  airbrake::writeTuning(m, self->shownFlightMode, self->controlBox->switchItem, amounts);
  m->finishEditing(true);
  self->setApplyKey();
}

void FormAirbrTuning::printForm(DisplayAdapter* a) {
  drawScope(a, 275, 0);
  Form::setColor(a, ColorRole(1));
  a->line(5, 85, int(a->width) - 6, 85);
}
