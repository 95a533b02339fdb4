/*
 * Implements a list of all functions with curve picture, two delays, flight-mode delay flag and
 * scope, and the curve editor of one function that opens from it. The list keeps its widgets in
 * parallel vectors indexed by function number, and its callbacks find the function through the
 * focused line. Both forms fetch the record of the shown flight mode through the funccurve helpers
 * and write through them too. After the editor has been opened the list reads its values again,
 * and a timer reloads them when the flight mode changes.
 */
#include "tuning/formfunccurve.h"

#include "menus/funccurve.h"
#include "menus/menucodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/systemhooks.h"
#include "ui/curvebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kFcOk = 10,
  kFcSeconds = 27,
  kFcTitle = 70,
  kFcFunction = 142,
  kFcDelayHead = 165,
  kFcGlobal = 207,
  kFcApplyChanges = 360,
  kFcCurve = 366,
  kFcFmDelay = 444,
};
constexpr int16_t kFcFmDelayWidth = 75;

const Image* fcOption(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }
const Image* fcScope(bool global) { return global ? &Images::Global : &Images::Single; }

// The stored number counts tenths: 15 shows as 1.5 and the limit 250 as 25.0. That limit also
// keeps the value within the uint8_t that selectedIndexChanged casts to.
Intbox* fcDelayBox(FormFuncCurveDisplay* form) {
  auto* box = new Intbox(0, 250, 0, 1, 4, nullptr, FONT_14x18);
  box->setToAppend(text(kFcSeconds));
  box->setDecimals(1);
  box->boxFlags |= Intbox::NO_LIST_ICON;
  box->callback = FormFuncCurveDisplay::selectedIndexChanged;
  box->callbackContext = form;
  return box;
}

}  // namespace

// ---- The overview

Form* FormFuncCurveDisplay::instance(void*) { return new FormFuncCurveDisplay(); }

FormFuncCurveDisplay::FormFuncCurveDisplay() : model(config.getModel()), title_(text(kFcTitle)), ok_(text(kFcOk)) {
  // Stays on until the list is filled and focused, so setting up the boxes can't write to the
  // model. The setValues call inside buildMenu restores the 1 it finds.
  loading = 1;
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[3] = {KEY_PICTURE, &Images::Curve};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(54);
  setTitle(&title_);
  Row* heading = new Row(4);
  // The captions start at their cells' edges, as the function names below do.
  heading->addComponent(new Label(text(kFcFunction), false, 0, FONT_14x18_BOLD), 78);
  heading->addComponent(new Label(text(kFcCurve), false, 0, FONT_14x18_BOLD), 62);
  heading->addComponent(new Label(text(kFcDelayHead), false, 0, FONT_14x18_BOLD), 101);
  // The last caption stands over the narrow button columns: it starts at the column line and
  // takes the small bold font, in which every language's text fits the cell.
  auto* fmDelay = new Label(text(kFcFmDelay), false, 0, FONT_10x12_BOLD);
  fmDelay->height = uint16_t(Font::getFontHeight(FONT_14x18_BOLD));
  heading->addComponent(fmDelay, kFcFmDelayWidth);
  setFirstRow(heading);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = indexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  // Comes before buildMenu because the values loaded there belong to this flight mode.
  shownFlightMode = model ? int16_t(model->currentFlightMode) : -1;
  buildMenu();
  if (content->count()) content->setFocus(true, 0);
  loading = 0;
  timerCallback();
  checkButtons();
}

// Gives the focused line, which is also the function index, or -1 when the list is empty or
// nothing has the focus.
int FormFuncCurveDisplay::focusedLine() {
  const int i = content->focusedIndex;
  return i >= 0 && i < content->count() ? i : -1;
}

void FormFuncCurveDisplay::buildMenu() {
  // The counts go to 0 together with the widgets, so no vector still lists a box that has left the
  // form.
  pictures.count = delaysNeg.count = delaysPos.count = fmDelays.count = scopes.count = 0;
  content->clearComponents();
  if (!model) return;
  model->startEditing();
  // Each pass appends exactly one entry to all five vectors; leaving one out would shift the later
  // lines against their functions.
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
    BigRow* row = new BigRow(6);
    row->addComponent(new Label(f->label.data, false, 0, FONT_14x18), 100);
    auto* picture = new CurveSmallbox(FONT_14x18);
    picture->callback = curveClicked;
    picture->callbackContext = this;
    // 5 pixels narrower than the heading's cell, so the delays end at the column line.
    row->addComponent(picture, 35);
    Intbox* neg = fcDelayBox(this);
    Intbox* pos = fcDelayBox(this);
    row->addComponent(neg, 50);
    row->addComponent(pos, 50);
    // The icons given here are placeholders until setValues at the end picks the right ones.
    auto* fm = new Buttonbox(&Images::ConfirmSmall);
    fm->callback = delayStatusChanged;
    fm->callbackContext = this;
    row->addComponent(fm, 30);
    auto* scope = new Buttonbox(&Images::Global);
    scope->callback = globalIndexChanged;
    scope->callbackContext = this;
    row->addComponent(scope, 50);
    content->addComponent(row);
    pictures.append(picture);
    delaysNeg.append(neg);
    delaysPos.append(pos);
    fmDelays.append(fm);
    scopes.append(scope);
  }
  model->finishEditing(false);
  setValues();
}

void FormFuncCurveDisplay::setValues() {
  if (!model) return;
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  for (int i = 0; i < pictures.count; ++i) {
    FunctionSpec* s = funccurve::record(model, shownFlightMode, i);
    // A function without a record keeps what its line showed before, and the remaining lines are
    // still filled.
    if (!s) continue;
    fmDelays.data[i]->image = fcOption(s->options & FunctionSpec::FM_DELAY);
    delaysPos.data[i]->setValue(s->delayPos, true);
    delaysNeg.data[i]->setValue(s->delayNeg, true);
    scopes.data[i]->image = fcScope(funccurve::global(model, i));
    // A fixed curve has no picture: it is hidden and its points are not loaded.
    const bool fixed = s->curveType == funccurve::kFixedCurve;
    pictures.data[i]->setVisible(!fixed);
    if (!fixed) pictures.data[i]->setValues(&s->curveType, s->curveX, s->curveY);
  }
  model->finishEditing(false);
  loading = before;
}

// Entry 3 is F4, which opens the editor and needs a focused line.
void FormFuncCurveDisplay::checkButtons() { buttons[3].kind = focusedLine() >= 0 ? KEY_PICTURE : KEY_PICTURE_INACTIVE; }

void FormFuncCurveDisplay::indexChanged(void* context, FormComponent*) {
  static_cast<FormFuncCurveDisplay*>(context)->checkButtons();
}

// Serves both a click on the picture and the F4 key, which passes no sender; the line therefore
// comes from the focus.
void FormFuncCurveDisplay::curveClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int line = self->focusedLine();
  if (line < 0) return;
  FormManager::instance(nullptr)->addForm(new FormFunctionCurve(self->model, line), true);
  // The editor may have changed the curve, so the pictures are loaded again.
  self->setValues();
}

// Shared by both delay boxes of a line: whichever changed, the pair is written together. The check
// against delaysNeg.count also covers a form without a model, where the vectors are empty.
void FormFuncCurveDisplay::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int line = self->focusedLine();
  if (self->loading || self->shownFlightMode < 0 || line < 0 || line >= self->delaysNeg.count) return;
  Model* m = self->model;
  m->startEditing();
  funccurve::writeDelays(m, self->shownFlightMode, line, uint8_t(self->delaysNeg.data[line]->value),
                         uint8_t(self->delaysPos.data[line]->value));
  m->finishEditing(true);
}

void FormFuncCurveDisplay::delayStatusChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int line = self->focusedLine();
  if (line < 0 || !tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  Model* m = self->model;
  m->startEditing();
  if (FunctionSpec* s = funccurve::record(m, self->shownFlightMode, line)) {
    // The new state is the opposite of the stored flag, not of the icon on screen.
    const bool on = !(s->options & FunctionSpec::FM_DELAY);
    int linked[3];
    const int n = funccurve::writeFmDelay(m, self->shownFlightMode, line, on, false, linked);
    // writeFmDelay reports in linked the lines to redraw, at most three; they all take the same
    // new icon, and numbers beyond the list are skipped.
    for (int k = 0; k < n; ++k)
      if (linked[k] < self->fmDelays.count) self->fmDelays.data[linked[k]]->image = fcOption(on);
  }
  m->finishEditing(true);
}

void FormFuncCurveDisplay::globalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int line = self->focusedLine();
  if (line < 0 || !tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  Model* m = self->model;
  m->startEditing();
  // The scope is read in an editing section of its own, closed before the question, so the model
  // isn't held open while the user decides.
  const bool wasGlobal = funccurve::global(m, line);
  m->finishEditing(false);
  // Only going from single to global needs a confirmation; the way back happens at once.
  if (!wasGlobal && !tuneform::ask(kFcApplyChanges, kFcGlobal)) return;
  m->startEditing();
  static_cast<Buttonbox*>(sender)->image = fcScope(funccurve::toggleGlobal(m, self->shownFlightMode, line));
  m->finishEditing(true);
  // A change of scope can change which values apply, so the lines are read again.
  self->setValues();
}

// F4 is handled here and counts as used even without a focused line; the other keys go to the
// shared monitorKeys.
bool FormFuncCurveDisplay::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F4) return tuneform::monitorKeys(this, code);
  if (focusedLine() >= 0) curveClicked(this, nullptr);
  return true;
}

bool FormFuncCurveDisplay::timerCallback() {
  // follow gets the address of shownFlightMode so that it can update it; a reload happens only
  // when it returns true.
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  return true;
}

void FormFuncCurveDisplay::printForm(DisplayAdapter* a) {
  // The vertical lines end with the rows, not at the bottom of the form. They stand 30 apart, the
  // width of the delay flag's cell.
  const int lines = content->getComponentsHeight();
  Form::setColor(a, ColorRole(1));
  a->line(240, 0, 240, lines);
  a->line(270, 0, 270, lines);
  a->line(270, 0, int(a->width), 0);
}

// ---- The editor of one function

FormFunctionCurve::FormFunctionCurve(Model* m, int function)
    : FormCurveEditor(m, kFcTitle, 54, 12), functionIndex(function) {
  // Called here and not left to the base constructor, because virtual calls made there would not
  // yet reach this class's setValues and setMarker. loading drops to 0 only when the rows are
  // filled.
  buildMenu();
  loading = 0;
  checkButtons();
}

void FormFunctionCurve::buildMenu() {
  model->startEditing();
  ModelFunction* f = model->getFunction(functionIndex);
  // Puts the name between angle quotes, so a function called Flap reads »Flap«; if the function is
  // missing, only the quotes remain.
  label_.assign("\xC2\xBB");
  if (f) label_.append(f->label.data);
  label_.append("\xC2\xAB");
  const bool global = funccurve::global(model, functionIndex);
  model->finishEditing(false);
  content->addComponent(new Label(label_, FONT_14x18_BOLD));
  content->addComponent(new Spacer(-1, 10));
  addCurveRows(global, 8);
  setValues();
  content->setFocus(true, 0);
}

void FormFunctionCurve::setMarker() {
  // The percentage is scaled by 40 for the curve's vertical axis: 50 becomes 2000 and 100 becomes
  // 4000.
  if (ModelFunction* f = model->getFunction(functionIndex)) curve->setPoint(f->delayState, int16_t(f->curvePercent * 40));
}

void FormFunctionCurve::setValues() {
  ModelFunction* f = model->getFunction(functionIndex);
  // Leaves before loading and the editing section are touched, so nothing has to be undone.
  if (!f) return;
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FunctionSpec* s = funccurve::record(model, shownFlightMode, functionIndex)) {
    // The last argument tells showCurve that the curve is of the fixed type.
    showCurve(s->curveType, s->curveX, s->curveY, s->options & FunctionSpec::SMOOTH_CURVE,
              s->curveType == funccurve::kFixedCurve);
    curve->setThrottle(f->code == FUNC_THROTTLE);
  }
  setMarker();
  model->finishEditing(false);
  loading = before;
}

void FormFunctionCurve::storeCurve(CurveType type, const int8_t* xs, const int8_t* ys) {
  funccurve::writeCurve(model, shownFlightMode, functionIndex, type, xs, ys);
}

// Three results: -1 when there is no record and nothing was toggled, otherwise 1 for smoothing now
// on and 0 for off.
int FormFunctionCurve::toggleSmooth() {
  if (!funccurve::record(model, shownFlightMode, functionIndex)) return -1;
  return funccurve::toggleSmooth(model, shownFlightMode, functionIndex) ? 1 : 0;
}
