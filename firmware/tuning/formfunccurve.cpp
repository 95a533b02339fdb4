/*
 * Lists the curve, delays and scope of every function for the flight mode now active, and edits
 * one function's curve in a second form with a graph. In both forms buildMenu creates the
 * components and setValues fills them from the spec of shownFlightMode, with loading set so that
 * callbacks can tell this from the user's edits. The timers repeat setValues when the active mode
 * changes. Edits go to the model through the funccurve functions, and the list is filled again
 * once the editor has closed.
 */
#include "tuning/formfunccurve.h"

#include "menus/funccurve.h"
#include "menus/menutable.h"
#include "runtime/config.h"
#include "tuning/flightscope.h"
#include "tuning/formmixer.h"
#include "tuning/scopepictures.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/curvebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

using namespace tune;

namespace {

// A curve of this type can be looked at but not changed: the list hides its picture, and the
// editor takes the focus from its controls.
constexpr CurveType kCurveNotEditable = funccurve::kFixedCurve;

// Going global: the shown mode's delays, smoothing and curve into the other mode.
void funcCurveCopy(Model* model, int from, int to, void* context) {
  // The context is the address of a local row number in globalIndexChanged and is good only during
  // the call of scope::toggle.
  funccurve::copyCurve(model, from, to, *static_cast<int*>(context));
}

}  // namespace

// ---- The overview ----

Form* FormFuncCurveDisplay::instance(void*) { return new FormFuncCurveDisplay(); }

FormFuncCurveDisplay::FormFuncCurveDisplay() : model(config.getModel()) {
  scope::Loading guard(loading);
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(3, SOFTKEY_IMAGE, &Images::Curve);
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  setTitle(&tx(TM_FUNCTION_CURVES));
  backgroundFlag = 6;
  Row* head = new Row();
  // The function's label takes the width the columns leave: the columns stand where the
  // separator lines are drawn, whatever the label's width.
  head->addComponent(fillsRow(new Label(tx(TM_FUNCTION).data, false, 10, Font_Enum(1))));
  Label* curveHead = new Label(tx(TM_CURVE).data, false, 0, Font_Enum(1));
  curveHead->alignment = Label::ALIGN_CENTRED;
  head->addComponent(curveHead, 77);
  Label* delayHead = new Label(tx(TM_DELAY_HEAD).data, false, 0, Font_Enum(1));
  delayHead->alignment = Label::ALIGN_CENTRED;
  // One heading covers both delay boxes of a row, 2 x 67 = 134. The next one covers the two 48
  // wide buttons and the list's margin of 5, which makes 101.
  head->addComponent(delayHead, 134);
  head->addComponent(new Label(tx(TM_FM_DELAY).data, false, 0, Font_Enum(1)), 101);
  head->disableFocus(true);
  header = nullptr;
  addComponent(head);
  list = new Frame(-1, 5, true, false);
  list->setChangeCallback(&indexChanged, this);
  addScrollingList(list);
  // Needed before buildMenu, which ends by filling the rows for this mode.
  shownFlightMode = scope::activeMode(model);
  buildMenu();
  if (list->componentCount() > 0) list->setFocus(true, 0);
  checkButtons();
}

int FormFuncCurveDisplay::focusedRow() { return tune::focusedRow(list); }

void FormFuncCurveDisplay::buildMenu() {
  list->clearComponents();
  rowCount = 0;
  model->startEditing();
  // Rows follow the function index without gaps, which lets the callbacks pass the focused row on
  // as a function index.
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
    CurveRow& r = rows[rowCount++];
    Row* row = new Row();
    row->addComponent(functionName(f->label));
    r.picture = new CurveSmallbox(Font_Enum(0));
    r.picture->setChangeCallback(&curveClicked, this);
    row->addComponent(r.picture, 77);
    Intbox32* boxes[2];
    // Both boxes are made alike; their order in the array decides that the negative delay stands
    // left of the positive one. Values are in tenths, so the limit of 250 reads 25.0.
    for (Intbox32*& b : boxes) {
      b = new Intbox32(0, 250, 0, 1, 4, &tx(TM_SECONDS), Font_Enum(0));
      b->setDecimals(1);
      b->setOption(Intbox32::HIDE_ICON, true);
      b->setChangeCallback(&selectedIndexChanged, this);
      row->addComponent(b, 67);
    }
    r.delayNeg = boxes[0];
    r.delayPos = boxes[1];
    r.fmDelay = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
    r.fmDelay->setChangeCallback(&delayStatusChanged, this);
    row->addComponent(r.fmDelay, 48);
    r.scope = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
    r.scope->setChangeCallback(&globalIndexChanged, this);
    row->addComponent(r.scope, 48);
    list->addComponent(row);
  }
  model->finishEditing(false);
  setValues();
}

void FormFuncCurveDisplay::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  for (int i = 0; mode && i < rowCount; ++i) {
    FunctionSpec* s = mode->getSpec(i);
    const ModelFunction* f = model->getFunction(i);
    // A row whose function or spec is missing keeps its cells as they are, and the loop goes on
    // with the next one.
    if (!s || !f) continue;
    CurveRow& r = rows[i];
    r.fmDelay->picture = (s->options & FunctionSpec::FM_DELAY) ? &Images::ConfirmSmall : &Images::RejectSmall;
    r.delayPos->setValue(s->delayPos, true);
    r.delayNeg->setValue(s->delayNeg, true);
    r.scope->picture = scope::picture(f->flags & ModelFunction::G_CURVE);
    r.picture->setVisible(s->curveType != kCurveNotEditable);
    // The picture gets no values for a fixed curve, since it has just been hidden.
    if (s->curveType != kCurveNotEditable) r.picture->setValues(&s->curveType, s->curveX, s->curveY);
  }
  model->finishEditing(false);
}

void FormFuncCurveDisplay::checkButtons() { setButton(3, imageKey(focusedRow() >= 0), &Images::Curve); }

void FormFuncCurveDisplay::indexChanged(void* context, FormComponent*) {
  static_cast<FormFuncCurveDisplay*>(context)->checkButtons();
}

bool FormFuncCurveDisplay::timerCallback() {
  if (!scope::follow(model, &shownFlightMode)) return false;
  setValues();
  return true;
}

// F4 calls this too, with a null sender, so the function is found by the focus alone. addForm
// comes back when the editor has closed, and setValues then shows what was changed there.
void FormFuncCurveDisplay::curveClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int r = self->focusedRow();
  if (r < 0) return;
  FormManager::instance()->addForm(new FormFunctionCurve(self->model, r), true);
  self->setValues();
}

void FormFuncCurveDisplay::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  const int r = self->focusedRow();
  // setValues holds loading while it fills the boxes, and such changes must not be stored.
  if (scope::ignored(self->loading, self->shownFlightMode) || r < 0 || r >= self->rowCount) return;
  Model* m = self->model;
  m->startEditing();
  // The boxes run from 0 to 250, so the casts to uint8_t lose nothing. Both delays are written
  // whichever of them changed.
  funccurve::writeDelays(m, self->shownFlightMode, r, uint8_t(self->rows[r].delayNeg->value),
                         uint8_t(self->rows[r].delayPos->value));
  m->finishEditing(true);
}

int FormFuncCurveDisplay::linkedFunctions(int row, int out[3]) { return funccurve::linkedFunctions(model, row, out); }

// Must be called with the model open for editing, as both callers do. One switch can reach several
// functions: the helper lists up to three of them in set and returns how many there are.
void FormFuncCurveDisplay::writeFmDelay(int row, bool on, bool forceAll) {
  int set[3];
  const int n = funccurve::writeFmDelay(model, shownFlightMode, row, on, forceAll, set);
  // The pictures of all functions reached are changed, not just that of the given row. The test
  // against rowCount keeps a function without a row from being used as an index.
  for (int k = 0; k < n; ++k)
    if (set[k] < rowCount) rows[set[k]].fmDelay->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
}

void FormFuncCurveDisplay::delayStatusChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  auto* b = static_cast<Buttonbox*>(sender);
  if (!scope::takeClick(self->loading, self->shownFlightMode, b)) return;
  const int r = self->focusedRow();
  if (r < 0) return;
  Model* m = self->model;
  m->startEditing();
  FlightMode* mode = m->getFlightMode(self->shownFlightMode);
  // Passes the opposite of the stored bit, so a press on a set option clears it.
  if (FunctionSpec* s = mode ? mode->getSpec(r) : nullptr)
    self->writeFmDelay(r, !(s->options & FunctionSpec::FM_DELAY), false);
  m->finishEditing(true);
}

void FormFuncCurveDisplay::globalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFuncCurveDisplay*>(context);
  int r = self->focusedRow();
  if (r < 0) return;
  ModelFunction* f = self->model->getFunction(r);
  if (!f) return;
  // A result other than 1 ends the matter here. After a 1, the delay option is written again with
  // the value it already has, so it does not flip; unlike in delayStatusChanged, forceAll is true.
  if (scope::toggle(self->model, self->shownFlightMode, self->loading, static_cast<Buttonbox*>(sender),
                    scope::Flag{&f->flags, ModelFunction::G_CURVE}, &funcCurveCopy, &r) != 1)
    return;
  Model* m = self->model;
  m->startEditing();
  FlightMode* mode = m->getFlightMode(self->shownFlightMode);
  if (FunctionSpec* s = mode ? mode->getSpec(r) : nullptr)
    self->writeFmDelay(r, (s->options & FunctionSpec::FM_DELAY) != 0, true);
  m->finishEditing(true);
}

bool FormFuncCurveDisplay::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F2:
      openOutputMonitor();
      return true;
    case BUTTON_F4:
      if (focusedRow() >= 0) curveClicked(this, nullptr);
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormFuncCurveDisplay::printForm(DisplayAdapter* s) {
  // The components are drawn first, so that the separator lines come out on top of them.
  Form::printForm(s);
  const int W = s->width(), m = 5, sb = list->sliderRoom();
  FormComponent* head = getComponent(0);
  // The lines scroll with the list: they start at the heading's bottom (the heading stands
  // inside the form's margin: its descenders reach that far) and end with the last row, which
  // the list's scrolling moves up, or with the list's own bottom when rows lie below it.
  const int top = margin + (head && head->isVisible() ? FormComponent::heightOf(head) : 0) - scrollPosition;
  // Both lines are measured from the right edge and stand 48 apart, the width of the delay
  // option's column. With W = 320 and no slider room, x1 is 320 - 50 - 5 = 265 and x2 is 217.
  const int x1 = W - 50 - m - sb, x2 = W - 98 - m - sb;
  const int ox = s->offsetX(), oy = s->offsetY();
  // rest is the height of the rows from the scroll position on, and the smaller of rest and shown
  // counts. Rows 200 high, scrolled by 60 in a list 180 high, leave 140, so the lines end with the
  // last row; rows 300 high leave 240, and 180 is used.
  const int rest = list->getComponentsHeight() - list->scrollPosition, shown = heightOf(list);
  const int bottom = top + (rest < shown ? rest : shown) - list->margin;
  Form::setColor(s, ColorRole(1));
  s->line(ox + x1, oy + top, ox + W, oy + top, 1);
  s->line(ox + x1, oy + top, ox + x1, oy + bottom, 0);
  s->line(ox + x2, oy + top, ox + x2, oy + bottom, 0);
}

// ---- The curve editor ----

FormFunctionCurve::FormFunctionCurve(Model* m, int f) : model(m ? m : config.getModel()), functionIndex(f) {
  scope::Loading guard(loading);
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonRight);
  setButton(2, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(3, SOFTKEY_IMAGE, &Images::ButtonUp);
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  setTitle(&tx(TM_FUNCTION_CURVES));
  backgroundFlag = 6;
  setLayout(FRAME_LAYOUT_SIDE, 180, -1, -1, -1);
  shownFlightMode = scope::activeMode(model);
  buildMenu();
  loading = 0;
  // Called once directly, so that the marker and the soft keys are right before the first timer
  // tick.
  timerCallback();
}

void FormFunctionCurve::buildMenu() {
  model->startEditing();
  ModelFunction* f = model->getFunction(functionIndex);
  // The label is given title.data, so the text is kept in a member. The bytes are UTF-8 quote
  // marks: a function labelled Aileron gives »Aileron«, and without a function the marks stand
  // alone.
  title.assign("\xC2\xBB");
  if (f) title.append(f->label);
  title.append("\xC2\xAB");
  const bool global = f && (f->flags & ModelFunction::G_CURVE);
  model->finishEditing(false);
  addComponent(new Label(title.data, false, 10, Font_Enum(1)));
  addComponent(new Spacer(0, 10));
  addComponent(new Label(tx(TM_CURVE_TYPE).data, false, 10, Font_Enum(1)));
  Row* type = new Row();
  // A position in this list is not the stored curve type; curveToIndex and indexToCurve translate
  // between them.
  typeBox = new Selectbox(curveTypeTexts(), 12, Font_Enum(0), false);
  typeBox->setChangeCallback(&typeChangedCallback, this);
  type->addComponent(typeBox);
  addComponent(type);
  addComponent(new Spacer(0, 8));
  Row* smooth = new Row();
  smooth->addComponent(new Label(tx(TM_SMOOTH).data, false, 10, Font_Enum(0)));
  smoothButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
  smoothButton->setChangeCallback(&smoothButtonClicked, this);
  smooth->addComponent(smoothButton, 50);
  addComponent(smooth);
  addComponent(new Spacer(0, 18));
  Row* scopeRow = new Row();
  // For display only: the row takes no focus, and setValues does not update the picture. The scope
  // is changed in the list form.
  scopeImage = new Buttonbox(nullptr, scope::picture(global), Font_Enum(0));
  scopeRow->addComponent(scopeImage);
  scopeRow->disableFocus(true);
  addComponent(scopeRow);
  curve = new Curvebox(Font_Enum(0));
  curve->setChangeCallback(&changedCallback, this);
  addComponent(curve);
  setValues();
}

void FormFunctionCurve::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  FunctionSpec* s = mode ? mode->getSpec(functionIndex) : nullptr;
  ModelFunction* f = model->getFunction(functionIndex);
  if (s && f) {
    const bool fixed = s->curveType == kCurveNotEditable;
    // The focus is set in both directions, because the next flight mode may bring an editable
    // curve after a fixed one.
    curve->disableFocus(fixed);
    typeBox->disableFocus(fixed);
    smoothButton->disableFocus(fixed);
    if (fixed) {
      // Shows no type as chosen; typeChangedCallback ignores a negative selection.
      typeBox->setIndex(-1);
    } else {
      typeBox->setIndex(curveToIndex(s->curveType));
      curve->setValues(s->curveType, s->curveX, s->curveY);
      curve->setSmooth((s->options & FunctionSpec::SMOOTH_CURVE) != 0);
      curve->setThrottle(f->code == FUNC_THROTTLE);
      smoothButton->picture = (s->options & FunctionSpec::SMOOTH_CURVE) ? &Images::ConfirmSmall : &Images::RejectSmall;
    }
    // Stands outside the branch above, so the marker is placed for a fixed curve as well. The
    // percentage is scaled by 40: 100 becomes 4000.
    curve->setPoint(f->delayState, int16_t(f->curvePercent * 40));
  }
  model->finishEditing(false);
}

// Hands the type to the curve box and leaves the model alone; changedCallback is the place where
// type and points are stored together.
void FormFunctionCurve::typeChangedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFunctionCurve*>(context);
  if (self->loading || self->typeBox->selected < 0) return;
  self->curve->setType(indexToCurve(self->typeBox->selected), true);
}

void FormFunctionCurve::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormFunctionCurve*>(context);
  if (self->loading) return;
  Model* m = self->model;
  m->startEditing();
  CurveType type = 0;
  // getValues fills both arrays, so they need room for all points of a curve.
  int8_t xs[9], ys[9];
  self->curve->getValues(&type, xs, ys);
  funccurve::writeCurve(m, self->shownFlightMode, self->functionIndex, type, xs, ys);
  m->finishEditing(true);
}

void FormFunctionCurve::smoothButtonClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormFunctionCurve*>(context);
  auto* b = static_cast<Buttonbox*>(sender);
  if (!scope::takeClick(self->loading, self->shownFlightMode, b)) return;
  Model* m = self->model;
  m->startEditing();
  // The option is toggled only if record finds an entry for this function and mode. Button and
  // graph then both follow the state toggleSmooth returns, so they cannot show different things.
  if (funccurve::record(m, self->shownFlightMode, self->functionIndex)) {
    const bool on = funccurve::toggleSmooth(m, self->shownFlightMode, self->functionIndex);
    b->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
    self->curve->setSmooth(on);
  }
  m->finishEditing(true);
}

// Unlike the list's timer this one works on every tick: the marker follows the function while the
// flight mode stays the same, and the soft keys follow the selected point and the number of
// points.
bool FormFunctionCurve::timerCallback() {
  if (scope::follow(model, &shownFlightMode)) setValues();
  model->startEditing();
  if (ModelFunction* f = model->getFunction(functionIndex)) curve->setPoint(f->delayState, int16_t(f->curvePercent * 40));
  model->finishEditing(false);
  setCurveKeys(*this, curve->selected, curve->count);
  return true;
}

bool FormFunctionCurve::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    removeForm();
    return true;
  }
  // The arrow keys get no handling of their own here; those the base form did not take are
  // reported as unhandled.
  return false;
}
