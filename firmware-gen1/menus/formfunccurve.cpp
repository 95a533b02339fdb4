/*
 * Lists the model's functions with their curve, two delays, FM_DELAY option and global or single
 * scope, and opens an editor for the curve of one of them. Values travel from the funccurve record
 * of the shown flight mode through setValues into the boxes, and back through the box callbacks,
 * which write between startEditing and finishEditing(true). In both forms the loading flag keeps
 * filling the boxes from being taken for user input. On the timer both forms pass shownFlightMode
 * to tuneform::follow and reload when it returns true.
 */
#include "menus/formfunccurve.h"

#include "menus/funccurve.h"
#include "menus/menucodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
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
  kFcCurveType = 153,
  kFcDelayHead = 165,
  kFcGlobal = 207,
  kFcApplyChanges = 360,
  kFcCurve = 366,
  kFcFmDelay = 444,
  kFcSmooth = 691,
};

const Image* fcOption(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }
const Image* fcScope(bool global) { return global ? &Images::Global : &Images::Single; }

// Both delay columns use this box and share one callback, which stores the pair together. The
// range 0 to 250 fits the uint8_t casts made there, and with one decimal a value of 25 reads as
// 2.5.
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
  // Held at 1 until the rows are built and focused, so that a callback fired meanwhile does not
  // write to the model.
  loading = 1;
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[3] = {KEY_PICTURE, &Images::Curve};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(54);
  setTitle(&title_);
  Row* heading = new Row(4);
  heading->addComponent(new Label(text(kFcFunction), FONT_14x18_BOLD), 86);
  heading->addComponent(new Label(text(kFcCurve), FONT_14x18_BOLD), 58);
  heading->addComponent(new Label(text(kFcDelayHead), FONT_14x18_BOLD), 97);
  heading->addComponent(new Label(text(kFcFmDelay), FONT_14x18_BOLD), 75);
  setFirstRow(heading);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = indexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  // Without a model this stays -1, which selectedIndexChanged takes as a reason to return before
  // it uses the model.
  shownFlightMode = model ? int16_t(model->currentFlightMode) : -1;
  buildMenu();
  if (content->count()) content->setFocus(true, 0);
  loading = 0;
  timerCallback();
  checkButtons();
}

// Gives the focused row, or -1 when the focus lies outside the rows. The result also serves as
// function index and as index into the box lists.
int FormFuncCurveDisplay::focusedLine() {
  const int i = content->focusedIndex;
  return i >= 0 && i < content->count() ? i : -1;
}

// Builds one row per function until getFunction returns null. Row i, function i and entry i of the
// five box lists must stay in step, since the handlers use one number for all of them. Without a
// model the form stays empty.
void FormFuncCurveDisplay::buildMenu() {
  // The lists hold pointers to boxes inside the rows, so they are emptied together with the
  // content.
  pictures.count = delaysNeg.count = delaysPos.count = fmDelays.count = scopes.count = 0;
  content->clearComponents();
  if (!model) return;
  model->startEditing();
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
    BigRow* row = new BigRow(6);
    row->addComponent(new Label(f->label.data, FONT_14x18), 100);
    auto* picture = new CurveSmallbox(FONT_14x18);
    picture->callback = curveClicked;
    picture->callbackContext = this;
    row->addComponent(picture, 40);
    Intbox* neg = fcDelayBox(this);
    Intbox* pos = fcDelayBox(this);
    row->addComponent(neg, 50);
    row->addComponent(pos, 50);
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
  // Passes false because nothing was written; the handlers that change a function pass true.
  model->finishEditing(false);
  setValues();
}

// Refreshes the existing boxes from the records of the shown flight mode without rebuilding rows.
// The earlier loading value is put back at the end, because the constructor calls this with 1 and
// the handlers with 0.
void FormFuncCurveDisplay::setValues() {
  if (!model) return;
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  for (int i = 0; i < pictures.count; ++i) {
    FunctionSpec* s = funccurve::record(model, shownFlightMode, i);
    // A function without a record for this flight mode keeps what its row showed before.
    if (!s) continue;
    fmDelays.data[i]->image = fcOption(s->options & FunctionSpec::FM_DELAY);
    delaysPos.data[i]->setValue(s->delayPos, true);
    delaysNeg.data[i]->setValue(s->delayNeg, true);
    scopes.data[i]->image = fcScope(funccurve::global(model, i));
    // A function with the fixed curve type has no curve picture, but its delays, option and scope
    // are still shown.
    const bool fixed = s->curveType == funccurve::kFixedCurve;
    pictures.data[i]->setVisible(!fixed);
    if (!fixed) pictures.data[i]->setValues(&s->curveType, s->curveX, s->curveY);
  }
  model->finishEditing(false);
  loading = before;
}

void FormFuncCurveDisplay::checkButtons() { buttons[3].kind = focusedLine() >= 0 ? KEY_PICTURE : KEY_PICTURE_INACTIVE; }

void FormFuncCurveDisplay::indexChanged(void* context, FormComponent*) {
  static_cast<FormFuncCurveDisplay*>(context)->checkButtons();
}

// Reached from a click on a curve picture and from F4. F4 passes a null sender, so the sender must
// stay unused here.
void FormFuncCurveDisplay::curveClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int line = self->focusedLine();
  if (line < 0) return;
  FormManager::instance(nullptr)->addForm(new FormFunctionCurve(self->model, line), true);
  // The editor may have changed the curve, so the rows are read again once addForm returns.
  self->setValues();
}

// Finds the function by the focused row, not by the sender, and writes both delays even if one box
// changed. The loading test keeps values set by setValues from being written back.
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

// Inverts the FM_DELAY option of the focused function. The row is checked first, so takeClick is
// not called without one.
void FormFuncCurveDisplay::delayStatusChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int line = self->focusedLine();
  if (line < 0 || !tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  Model* m = self->model;
  m->startEditing();
  if (FunctionSpec* s = funccurve::record(m, self->shownFlightMode, line)) {
    const bool on = !(s->options & FunctionSpec::FM_DELAY);
    // writeFmDelay can report several functions that took the new state, and this array has room
    // for three indexes. If it returns 2 with indexes 1 and 4, the pictures of rows 1 and 4 both
    // change; an index beyond the rows is skipped.
    int linked[3];
    const int n = funccurve::writeFmDelay(m, self->shownFlightMode, line, on, false, linked);
    for (int k = 0; k < n; ++k)
      if (linked[k] < self->fmDelays.count) self->fmDelays.data[linked[k]]->image = fcOption(on);
  }
  m->finishEditing(true);
}

// Switches a function between one curve for all flight modes and one per flight mode. Going from
// single to global needs a yes to the question first; going from global to single happens at once.
void FormFuncCurveDisplay::globalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int line = self->focusedLine();
  if (line < 0 || !tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  Model* m = self->model;
  m->startEditing();
  const bool wasGlobal = funccurve::global(m, line);
  // Editing ends before the question is put and starts again after the answer, so it is not held
  // open while waiting for the user.
  m->finishEditing(false);
  if (!wasGlobal && !tuneform::ask(kFcApplyChanges, kFcGlobal)) return;
  m->startEditing();
  static_cast<Buttonbox*>(sender)->image = fcScope(funccurve::toggleGlobal(m, self->shownFlightMode, line));
  m->finishEditing(true);
  // The change of scope can alter which record applies, so the values are read again.
  self->setValues();
}

// F4 counts as handled even with no row focused; the other keys go to tuneform::monitorKeys.
bool FormFuncCurveDisplay::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F4) return tuneform::monitorKeys(this, code);
  if (focusedLine() >= 0) curveClicked(this, nullptr);
  return true;
}

bool FormFuncCurveDisplay::timerCallback() {
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  return true;
}

// The line positions follow the cell widths in buildMenu: 100 + 40 + 50 + 50 = 240 is where the
// FM_DELAY button starts, and 30 more gives 270, where the scope button starts. If a cell width
// changes, these must change too.
void FormFuncCurveDisplay::printForm(DisplayAdapter* a) {
  const int lines = content->getComponentsHeight();
  Form::setColor(a, ColorRole(1));
  a->line(240, 0, 240, lines);
  a->line(270, 0, 270, lines);
  a->line(270, 0, int(a->width), 0);
}

// ---- The editor of one function

FormFunctionCurve::FormFunctionCurve(Model* m, int function)
    : model(m ? m : config.getModel()), functionIndex(function), title_(text(kFcTitle)), ok_(text(kFcOk)) {
  // Stays 1 while buildMenu fills the boxes. The type texts must be ready before buildMenu, which
  // hands types_ to the select box.
  loading = 1;
  shownFlightMode = int16_t(model->currentFlightMode);
  setHelp(54);
  setTitle(&title_);
  tuneform::curveEditorSetup(this, &ok_);
  tuneform::curveTypeTexts(types_);
  buildMenu();
  loading = 0;
  checkButtons();
}

// Releases the texts that curveTypeTexts put into types_ in the constructor.
FormFunctionCurve::~FormFunctionCurve() { tuneform::freeCurveTypeTexts(types_); }

void FormFunctionCurve::buildMenu() {
  model->startEditing();
  ModelFunction* f = model->getFunction(functionIndex);
  label_.assign("\xC2\xBB");
  if (f) label_.append(f->label.data);
  label_.append("\xC2\xAB");
  // Read once for the scope picture below, which takes no focus and is not refreshed by setValues.
  const bool global = funccurve::global(model, functionIndex);
  model->finishEditing(false);
  content->addComponent(new Label(label_, FONT_14x18_BOLD));
  content->addComponent(new Spacer(-1, 10));
  content->addComponent(new Label(text(kFcCurveType), FONT_14x18_BOLD));
  Row* type = new Row(1);
  typeBox = new Selectbox(types_, 12, FONT_14x18, false);
  typeBox->height = 18;
  typeBox->padding = 5;
  typeBox->callback = typeChangedCallback;
  typeBox->callbackContext = this;
  type->addComponent(typeBox);
  content->addComponent(type);
  content->addComponent(new Spacer(-1, 8));
  Row* smooth = new Row(2);
  smooth->addComponent(new Label(text(kFcSmooth), FONT_14x18), 94);
  smoothButton = new Buttonbox(&Images::RejectSmall);
  smoothButton->callback = smoothButtonClicked;
  smoothButton->callbackContext = this;
  smooth->addComponent(smoothButton);
  content->addComponent(smooth);
  content->addComponent(new Spacer(-1, 18));
  Row* scope = new Row(1);
  auto* picture = new Buttonbox(fcScope(global));
  picture->disableFocus(true);
  scope->addComponent(picture, 40);
  scope->disableFocus(true);
  content->addComponent(scope);
  curve = new Curvebox(FONT_14x18);
  curve->callback = changedCallback;
  curve->callbackContext = this;
  content->addComponent(curve);
  setValues();
  content->setFocus(true, 0);
}

// Moves the marker on the curve to the function's present position; a curvePercent of 50 becomes
// 2000. Both callers have editing open around this call.
void FormFunctionCurve::setMarker() {
  if (ModelFunction* f = model->getFunction(functionIndex)) curve->setPoint(f->delayState, int16_t(f->curvePercent * 40));
}

// Loads type, points and smoothing of the shown flight mode into the boxes. With loading set,
// typeChangedCallback and changedCallback return early, so what is loaded is not stored again.
void FormFunctionCurve::setValues() {
  ModelFunction* f = model->getFunction(functionIndex);
  if (!f) return;
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FunctionSpec* s = funccurve::record(model, shownFlightMode, functionIndex)) {
    const bool fixed = s->curveType == funccurve::kFixedCurve;
    curve->disableFocus(fixed);
    typeBox->disableFocus(fixed);
    smoothButton->disableFocus(fixed);
    // A fixed curve cannot be edited: the three controls lose the focus, and the index -1 matches
    // no entry of the type list. The curve box keeps its earlier points.
    if (fixed) {
      typeBox->index = -1;
    } else {
      typeBox->setIndex(curveToIndex(s->curveType));
      curve->setValues(s->curveType, s->curveX, s->curveY);
      curve->setSmooth(s->options & FunctionSpec::SMOOTH_CURVE);
      curve->setThrottle(f->code == FUNC_THROTTLE);
      smoothButton->image = fcOption(s->options & FunctionSpec::SMOOTH_CURVE);
    }
  }
  setMarker();
  model->finishEditing(false);
  loading = before;
}

void FormFunctionCurve::checkButtons() { tuneform::curveEditorKeys(this, curve); }

// Hands the chosen type to the curve box and writes nothing to the model itself; storing is the
// work of changedCallback. A negative index means no type is selected.
void FormFunctionCurve::typeChangedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFunctionCurve*>(context);
  if (self->loading || self->typeBox->selectedIndex() < 0) return;
  self->curve->setType(indexToCurve(self->typeBox->selectedIndex()), true);
}

// Stores type and points together, as the curve box now holds them. Each array has room for nine
// points.
void FormFunctionCurve::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFunctionCurve*>(context);
  if (self->loading) return;
  CurveType type = 0;
  int8_t xs[9], ys[9];
  self->curve->getValues(&type, xs, ys);
  Model* m = self->model;
  m->startEditing();
  funccurve::writeCurve(m, self->shownFlightMode, self->functionIndex, type, xs, ys);
  m->finishEditing(true);
}

void FormFunctionCurve::smoothButtonClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFunctionCurve*>(context);
  if (!tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  Model* m = self->model;
  m->startEditing();
  // The toggle happens only if a record exists. Its result sets both the button picture and the
  // curve box, so the two agree with the model.
  if (funccurve::record(m, self->shownFlightMode, self->functionIndex)) {
    const bool on = funccurve::toggleSmooth(m, self->shownFlightMode, self->functionIndex);
    self->smoothButton->image = fcOption(on);
    self->curve->setSmooth(on);
  }
  m->finishEditing(true);
}

bool FormFunctionCurve::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    // F3 and F4 are reported as handled although nothing is done for them here.
    case BTN_F3:
    case BTN_F4:
      return true;
    default:
      return false;
  }
}

// The marker and the keys are refreshed on every call, the curve itself only when follow returns
// true.
bool FormFunctionCurve::timerCallback() {
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  model->startEditing();
  setMarker();
  model->finishEditing(false);
  checkButtons();
  return true;
}
