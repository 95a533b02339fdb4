/*
 * Shows the dual rates and exponentials of the model's functions in a read-only list and edits one
 * function in a second form. The list reloads its values from the active flight mode at every tick
 * and opens the editor for the focused row. The editor follows the stick, the flight mode and the
 * rate position in force, moving the focus to the matching side and loading new values when mode
 * or position changes. Edits go from the boxes to the model through changedCallback, while the
 * on/off buttons change the model first and are then redrawn from it. Its drawing adds a plot of
 * the resulting curve with a marker at the stick position.
 */
#include "tuning/formdrexpo.h"

#include "model/model.h"
#include "runtime/config.h"
#include "tuning/flightscope.h"
#include "tuning/scopepictures.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/poly.h"
#include "ui/row.h"
#include "menus/menutable.h"

using namespace tune;

namespace {

// Copy step handed to scope::toggle. context is the address of the editor's functionIndex, so it
// must point to an int.
void drCopyRates(Model* model, int from, int to, void* context) {
  finetune::copyDrExpo(model, from, to, *static_cast<int*>(context));
}

}  // namespace

// ---- The list ----

Form* FormDrExpo::instance(void*) { return new FormDrExpo(); }

FormDrExpo::FormDrExpo() : model(config.getModel()) {
  scope::Loading guard(loading);
  setButton(3, SOFTKEY_TEXT, &tx(TM_EDIT));
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  setTitle(&tx(TM_DR_EXPO));
  backgroundFlag = 6;
  Row* header = new Row();
  // The function's label and an empty cell take the width the value columns leave, so the
  // values stand in the same columns whatever the label's width.
  header->addComponent(new Label(tx(TM_FUNCTION).data, false, 10, Font_Enum(1)));
  header->addComponent(new Spacer(0, 0));
  header->addComponent(new Label(tx(TM_DUAL_RATE_HEAD).data, false, 10, Font_Enum(1)), 134);
  header->addComponent(new Label(tx(TM_EXPONENTIAL).data, false, 10, Font_Enum(1)), 134);
  header->addComponent(new Spacer(0, 0), 43);
  header->disableFocus(true);
  addComponent(header);
  list = new Frame(-1, 5, true, false);
  addScrollingList(list);
  // The flight mode must be known and the list must exist before buildMenu, which loads the values
  // of that mode. styleEdit comes last because it depends on the row buildMenu has focused.
  shownFlightMode = scope::activeMode(model);
  buildMenu();
  styleEdit();
}

// The range is symmetric around 0 and four places hold "-125". The boxes take no focus, so the row
// as a whole is selected and editing happens in FormDrExpoEdit.
Intbox32* FormDrExpo::createIntbox(int16_t limit) {
  auto* box = new Intbox32(-limit, limit, 0, 1, 4, &tx(TM_PERCENT), Font_Enum(0));
  box->setOption(Intbox32::HIDE_ICON, true);
  box->disableFocus(true);
  return box;
}

int FormDrExpo::focusedRow() { return tune::focusedRow(list); }

void FormDrExpo::styleEdit() { setButton(3, textKey(focusedRow() >= 0), &tx(TM_EDIT)); }

// Rebuilds the rows together with five arrays that run parallel to them: entry i of each belongs
// to function i. The arrays are emptied along with the list because they point to its components.
void FormDrExpo::buildMenu() {
  rateNeg.setSize(0);
  ratePos.setSize(0);
  expoNeg.setSize(0);
  expoPos.setSize(0);
  scopes.setSize(0);
  // Read before the list is cleared, so that the same row can be focused again afterwards.
  const int remembered = list->focusIndex;
  list->clearComponents();
  model->startEditing();
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
    Row* row = new Row();
    row->addComponent(functionName(f->label));
    Intbox32* boxes[4] = {createIntbox(125), createIntbox(125), createIntbox(100), createIntbox(100)};
    row->addComponent(boxes[0], 67);
    row->addComponent(boxes[1], 67);
    // A throttle that works in one direction has no negative exponential. Its box is still created
    // and added, hidden and with no width, so that expoNeg keeps one entry per function. The
    // spacer of 72 holds the column.
    if (finetune::singleDirectionThrottle(model, f)) {
      boxes[2]->setVisible(false);
      row->addComponent(boxes[2], 0);
      row->addComponent(new Spacer(0, 0), 72);
    } else {
      row->addComponent(boxes[2], 72);
    }
    row->addComponent(boxes[3], 67);
    Buttonbox* scopeImage = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
    scopeImage->disableFocus(true);
    row->addComponent(scopeImage, 43);
    list->addComponent(row);
    rateNeg.append(boxes[0]);
    ratePos.append(boxes[1]);
    expoNeg.append(boxes[2]);
    expoPos.append(boxes[3]);
    scopes.append(scopeImage);
  }
  model->finishEditing(false);
  setValues();
  // The remembered row, else the first: a row is always focused and Edit acts on it.
  if (remembered >= 0 && remembered < list->componentCount()) list->setFocus(true, remembered);
  else if (list->componentCount() > 0) list->setFocus(true, 0);
}

void FormDrExpo::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FlightMode* mode = model->getFlightMode(shownFlightMode)) {
    // Bounded by both counts, because the specs come from the model now while the boxes date from
    // the last buildMenu.
    for (int i = 0; i < mode->specs.count && i < rateNeg.count; ++i) {
      int8_t rn, rp, en, ep;
      mode->specs.data[i].getRawDrExpo(&rn, &rp, &en, &ep);
      rateNeg.data[i]->setValue(rn, true);
      ratePos.data[i]->setValue(rp, true);
      expoNeg.data[i]->setValue(en, true);
      expoPos.data[i]->setValue(ep, true);
      scopes.data[i]->picture = scope::picture(finetune::drGlobal(model, i));
    }
  }
  model->finishEditing(false);
}

// Takes the active mode and reloads unconditionally. That is harmless to input, since none of the
// list's boxes can be edited.
bool FormDrExpo::timerCallback() {
  shownFlightMode = scope::activeMode(model);
  styleEdit();
  setValues();
  return true;
}

bool FormDrExpo::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F4:
    case BUTTON_ENTER: {
      const int row = focusedRow();
      if (row < 0) return false;
      FormManager::instance()->addForm(new FormDrExpoEdit(model, row), true);
      // The editor may have changed rates, exponentials or the scope, so the list is loaded again
      // once it has closed.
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

// ---- The editor ----

FormDrExpoEdit::FormDrExpoEdit(Model* m, int f) : model(m ? m : config.getModel()), functionIndex(f) {
  scope::Loading guard(loading);
  poly = new Poly();
  setButton(0, SymmetricDisp_Get() ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &tx(TM_SYM));
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(2, SOFTKEY_TEXT, &tx(TM_CLR));
  setButton(3, SOFTKEY_TEXT, &tx(TM_APPLY));
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  setTitle(&tx(TM_DR_EDIT));
  backgroundFlag = 6;
  setChangeCallback(&indexChanged, this);
  shownFlightMode = scope::activeMode(model);
  buildMenu();
  checkButtons();
  timerCallback();
}

// poly is not a component of the form, so it is deleted here.
FormDrExpoEdit::~FormDrExpoEdit() { delete poly; }

// Looked up at each use and not kept. The result can be null, so callers that follow the pointer
// check it first.
ModelFunction* FormDrExpoEdit::function() { return model->getFunction(functionIndex); }

// Depends on shownFlightMode, so after a mode change the next call gives the new mode's data. Null
// if the mode is not found.
FunctionSpec* FormDrExpoEdit::spec() {
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  return mode ? mode->getSpec(functionIndex) : nullptr;
}

bool FormDrExpoEdit::twoSided() { return !finetune::singleDirectionThrottle(model, function()); }

Intbox32* FormDrExpoEdit::createIntbox(int16_t minimum, int16_t maximum, int16_t initial) {
  auto* box = new Intbox32(minimum, maximum, initial, 1, 4, &tx(TM_PERCENT), Font_Enum(0));
  box->setOption(Intbox32::HIDE_ICON, true);
  box->setChangeCallback(&changedCallback, this);
  return box;
}

// Adds the rows in a fixed order. checkButtons and buttonClicked compare focusIndex with ROW_RATE
// and ROW_EXPO, so inserting a row above these two would send the keys to the wrong one.
void FormDrExpoEdit::buildMenu() {
  model->startEditing();
  ModelFunction* f = function();
  const int16_t code = f ? f->code : 0;
  title.assign("\xC2\xBB");
  if (f) title.append(f->label);
  title.append("\xC2\xAB");
  const bool single = finetune::singleDirectionThrottle(model, f);
  model->finishEditing(false);

  Row* r0 = new Row();
  r0->addComponent(new Label(title.data, false, 10, Font_Enum(1)));
  scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
  scopeButton->setChangeCallback(&globalLocalIndexChanged, this);
  r0->addComponent(scopeButton, 50);
  addComponent(r0);
  addComponent(new Spacer(0, 4));
  Row* r2 = new Row();
  positionLabel = new Label("", false, 10, Font_Enum(1));
  r2->addComponent(positionLabel);
  Buttonbox* dec = new Buttonbox(nullptr, &Images::Dec, Font_Enum(0));
  Buttonbox* inc = new Buttonbox(nullptr, &Images::Inc, Font_Enum(0));
  dec->disableFocus(true);
  inc->disableFocus(true);
  r2->addComponent(dec, 77);
  r2->addComponent(inc, 77);
  r2->disableFocus(true);
  addComponent(r2);
  Row* r3 = new Row();
  r3->addComponent(new Label(tx(TM_RATE).data, false, 10, Font_Enum(0)));
  rateNegBox = createIntbox(0, 125, 100);
  ratePosBox = createIntbox(0, 125, 100);
  r3->addComponent(rateNegBox, 77);
  r3->addComponent(ratePosBox, 77);
  addComponent(r3);
  Row* r4 = new Row();
  r4->addComponent(new Label(tx(TM_EXPONENTIAL).data, false, 10, Font_Enum(0)));
  expoNegBox = createIntbox(-100, 100, 0);
  expoPosBox = createIntbox(-100, 100, 0);
  // The box is created even when it is not used, because setValues and changedCallback go through
  // all four boxes without a null check.
  if (single) {
    expoNegBox->setVisible(false);
    expoNegBox->disableFocus(true);
  }
  r4->addComponent(expoNegBox, 77);
  r4->addComponent(expoPosBox, 77);
  addComponent(r4);
  Row* r5 = new Row();
  r5->addComponent(new Label(tx(TM_SWITCH).data, false, 10, Font_Enum(0)));
  switchBox = new Inputbox(nullptr, Font_Enum(0));
  switchBox->setChangeCallback(&changedCallback, this);
  r5->addComponent(switchBox);
  // The two on/off pictures stand in one column at the rows' right edge.
  Spacer* gap = new Spacer(0, 0);
  gap->setStretch(true);
  r5->addComponent(gap);
  r5->addComponent(new Label(tx(TM_PROP).data, false, 10, Font_Enum(0)));
  propButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
  propButton->setChangeCallback(&buttonChanged, this);
  r5->addComponent(propButton, kPictureCellWidth);
  addComponent(r5);
  // Only aileron and rudder get the symmetric row. For other functions symButton and symImage stay
  // null, which setValues tests.
  if (code == FUNC_AILERON || code == FUNC_RUDDER) {
    Row* r6 = new Row();
    r6->addComponent(new Label(tx(TM_SYMMETRIC_DR).data, false, 10, Font_Enum(0)));
    symImage = new Buttonbox(nullptr, &Images::DoubleDir, Font_Enum(0));
    symImage->disableFocus(true);
    r6->addComponent(symImage);
    Spacer* fill = new Spacer(0, 0);
    fill->setStretch(true);
    r6->addComponent(fill);
    symButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
    symButton->setChangeCallback(&buttonChanged, this);
    r6->addComponent(symButton, kPictureCellWidth);
    addComponent(r6);
  }
  setValues();
}

void FormDrExpoEdit::setValues() {
  {
    scope::Loading guard(loading);
    String text(tx(343));
    text.append(' ');
    // Positions count from 0 but are shown from 1: position 2 reads "3".
    text.append(char('1' + shownPosition));
    positionLabel->text.assign(text);
    model->startEditing();
    if (FunctionSpec* s = spec()) {
      const finetune::DrShown shown = finetune::drShown(*s, shownPosition);
      Intbox32* boxes[4] = {rateNegBox, ratePosBox, expoNegBox, expoPosBox};
      for (int k = 0; k < 4; ++k) boxes[k]->setValue(shown.values[k], true);
      switchBox->item = shown.rateSwitch;
      // This picture also serves as the on/off state: checkButtons and the F4 key compare it with
      // ConfirmSmall. A different picture for "on" would disable "Apply".
      propButton->picture = shown.proportional ? &Images::ConfirmSmall : &Images::RejectSmall;
      if (symButton) {
        symButton->picture = shown.symmetric ? &Images::ConfirmSmall : &Images::RejectSmall;
        symImage->picture = shown.symmetric ? &Images::SingleDir : &Images::DoubleDir;
      }
    }
    scopeButton->picture = scope::picture(finetune::drGlobal(model, functionIndex));
    model->finishEditing(false);
  }
  // Runs after the load because the key states depend on the switch and the picture just set.
  checkButtons();
}

// Does nothing unless from has the focus and to can take it, so callers may try both pairs in a
// row. An edit in progress moves along: if the rate's negative box is being edited, editing ends
// there and resumes in the positive box.
void FormDrExpoEdit::moveFocusTo(Intbox32* from, Intbox32* to) {
  if (!from->hasFocus() || !to->isFocusable() || !to->isVisible()) return;
  const bool editing = from->isEditing();
  from->setEditing(false);
  to->setFocus();
  if (editing) to->setEditing(true);
}

void FormDrExpoEdit::checkButtons() {
  setButton(2, textKey(focusIndex == ROW_RATE || focusIndex == ROW_EXPO), &tx(TM_CLR));
  // "Apply" needs both an assigned switch and proportional operation.
  const bool apply = !switchBox->isUnassigned() && propButton->picture == &Images::ConfirmSmall;
  setButton(3, textKey(apply), &tx(TM_APPLY));
  const finetune::DrLocked locked = finetune::drLocked(twoSided());
  // The focus has to leave the negative boxes before they are barred from it below; otherwise it
  // would stay on a box that can no longer be selected.
  if (locked.rateNeg) {
    moveFocusTo(rateNegBox, ratePosBox);
    moveFocusTo(expoNegBox, expoPosBox);
  }
  rateNegBox->disableFocus(locked.rateNeg);
  expoNegBox->disableFocus(locked.expoNeg);
}

void FormDrExpoEdit::indexChanged(void* context, FormComponent*) {
  static_cast<FormDrExpoEdit*>(context)->checkButtons();
}

bool FormDrExpoEdit::timerCallback() {
  model->startEditing();
  // The sign of the result tells the side the stick is on, and 0 leaves the focus where it is.
  // lastInput and lastOutput are filled in as well, and printForm places its marker from them.
  const int side = finetune::followStick(model, functionIndex, &lastInput, &lastOutput);
  model->finishEditing(false);
  if (side > 0) {
    moveFocusTo(rateNegBox, ratePosBox);
    moveFocusTo(expoNegBox, expoPosBox);
  } else if (side < 0) {
    moveFocusTo(ratePosBox, rateNegBox);
    moveFocusTo(expoPosBox, expoNegBox);
  }
  // The mode is updated first, because the rate position is then determined for shownFlightMode.
  const bool modeChanged = scope::follow(model, &shownFlightMode);
  model->startEditing();
  const int position = finetune::drPositionInForce(model, shownFlightMode, functionIndex, shownPosition);
  model->finishEditing(false);
  // Loading only after a change keeps the regular ticks from overwriting a value the user is
  // entering.
  if (position != shownPosition || modeChanged) {
    shownPosition = position;
    setValues();
  }
  return true;
}

// Writes all four boxes and the switch, whichever of them changed. Calls made during loading or
// with no row focused are ignored.
void FormDrExpoEdit::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormDrExpoEdit*>(context);
  if (self->loading || self->focusIndex < 0) return;
  Model* m = self->model;
  // Changing the partner box below could call this method again; the guard makes such a call
  // return at once.
  scope::Loading guard(self->loading);
  m->startEditing();
  ModelFunction* f = self->function();
  FunctionSpec* s = self->spec();
  if (f && s) {
    int8_t old[4];
    // The values still in the model are the ones before the edit. symmetricCarry needs them beside
    // the new ones, so they are read before writeDrExpo replaces them.
    s->getRawDrExpo(&old[0], &old[1], &old[2], &old[3], self->shownPosition);
    Intbox32* boxes[4] = {self->rateNegBox, self->ratePosBox, self->expoNegBox, self->expoPosBox};
    int values[4];
    for (int i = 0; i < 4; ++i) values[i] = boxes[i]->value;
    if (SymmetricDisp_Get()) {
      for (int edited : {finetune::DR_RATE_NEG, finetune::DR_RATE_POS, finetune::DR_EXPO_NEG, finetune::DR_EXPO_POS}) {
        // The focused box is the one being edited. Its partner differs in the lowest bit: index 2,
        // the negative exponential, goes with 3, the positive one, as 0 goes with 1. This ties the
        // order of the boxes array to the DR_ constants.
        if (!boxes[edited]->hasFocus()) continue;
        finetune::symmetricCarry(old, values, edited);
        boxes[edited ^ 1]->setValue(values[edited ^ 1], false);
      }
    }
    finetune::writeDrExpo(m, self->shownFlightMode, self->functionIndex, self->shownPosition, values,
                          self->switchBox->item);
  }
  m->finishEditing(true);
}

// Changes the model only; setValues then takes the pictures from there, which also updates the
// "Apply" key.
void FormDrExpoEdit::buttonChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDrExpoEdit*>(context);
  auto* button = static_cast<Buttonbox*>(sender);
  if (!scope::takeClick(self->loading, self->shownFlightMode, button)) return;
  Model* m = self->model;
  m->startEditing();
  ModelFunction* f = self->function();
  FunctionSpec* s = self->spec();
  if (f && s) {
    if (button == self->propButton) finetune::toggleProportional(m, self->shownFlightMode, self->functionIndex);
    else if (button == self->symButton) finetune::toggleSymmetric(m, self->shownFlightMode, self->functionIndex);
  }
  m->finishEditing(true);
  self->setValues();
}

void FormDrExpoEdit::globalLocalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDrExpoEdit*>(context);
  Model* m = self->model;
  ModelFunction* f = self->function();
  if (!f) return;
  // toggle gets the address of the function's flags together with the G_DR bit, plus the copy
  // routine and the function index it needs as context.
  scope::toggle(m, self->shownFlightMode, self->loading, static_cast<Buttonbox*>(sender),
                scope::Flag{&f->flags, ModelFunction::G_DR}, &drCopyRates, &self->functionIndex,
                scope::ASK_BY_FLAG);
}

bool FormDrExpoEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    // A key handled by the base form may have moved the focus or altered a setting, so the key
    // states are worked out again.
    checkButtons();
    return true;
  }
  switch (code) {
    case BUTTON_F1:
      // The symmetry setting is kept outside this form, so it outlasts the editor and the
      // constructor reads it when styling the key.
      SymmetricDisp_Toggle();
      setButton(0, SymmetricDisp_Get() ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &tx(TM_SYM));
      checkButtons();
      return true;
    case BUTTON_F2:
      openOutputMonitor();
      return true;
    case BUTTON_F3: {
      const int row = focusIndex;
      // "CLR" acts on the focused pair: the rates in ROW_RATE, otherwise the exponentials. In
      // other rows the key is consumed without effect.
      if (row != ROW_RATE && row != ROW_EXPO) return true;
      model->startEditing();
      if (function()) finetune::clearDrExpo(model, shownFlightMode, functionIndex, shownPosition, row == ROW_RATE);
      model->finishEditing(true);
      setValues();
      return true;
    }
    case BUTTON_F4: {
      // The same condition as in checkButtons, repeated because the key press arrives here even
      // while "Apply" is shown inactive.
      if (switchBox->isUnassigned() || propButton->picture != &Images::ConfirmSmall) return true;
      model->startEditing();
      finetune::fixProportional(model, shownFlightMode, functionIndex);
      model->finishEditing(true);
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

void FormDrExpoEdit::printForm(DisplayAdapter* s) {
  const int W = s->width(), H = s->height();
  Form::setColor(s, ColorRole(6));
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), W, H, 5);
  DisplayAdapter rows(s);
  // The rows are drawn into a narrower surface so that they stay clear of the plot. With a width
  // of 480 they get 316, and the plot covers 320 to 475.
  rows.setDimensions(0, 0, W - 164, H);
  Form::printForm(&rows);

  DisplayAdapter box(s);
  box.setDimensions(W - 160, 10, 156, 260);
  const int ox = box.offsetX(), oy = box.offsetY();
  Current_Color = 0xFF777777;
  box.line(ox, oy + 130, ox + 155, oy + 130, 1);
  box.line(ox + 78, oy, ox + 78, oy + 260, 1);
  // The ticks mark 100 percent: they lie 78 above and below the centre line at 130, which gives 52
  // and 208.
  box.line(ox + 75, oy + 52, ox + 81, oy + 52, 1);
  box.line(ox + 75, oy + 208, ox + 81, oy + 208, 1);
  Form::setColor(&box, ColorRole(1));
  box.roundedRectangle(ox, oy, 156, 260, 0);

  model->startEditing();
  FunctionSpec* spec = this->spec();
  const bool two = twoSided();
  const int16_t input = lastInput, output = lastOutput;
  // Starting values for the labels, which are drawn even when there is no spec.
  float rn = 1, rp = 1, en = 0, ep = 0;
  if (spec) {
    int8_t srn, srp, sen, sep;
    spec->getRawDrExpo(&srn, &srp, &sen, &sep);
    // Straight lines for the rates without exponential, on a scale of 0.78 pixels per percent: 100
    // ends 78 above the centre, 125 ends 97 above. The negative side runs down to the left.
    box.line(ox + 78, oy + 130, ox + 155, oy + 130 - 156 * srp / 200, 1);
    box.line(ox + 78, oy + 130, ox, oy + 130 + 156 * srn / 200, 1);
    for (int k = 0; k < 32; ++k) {
      // 32 points spread x evenly from -1 to 1, 5 pixels apart from 0 to 155. x is never exactly
      // 0: points 15 and 16 lie at -1/31 and 1/31.
      const float x = float(2 * k - 31) / 31.0f;
      // The exponential is applied first and the dual rate to its result. A result of 1 is plotted
      // at 52, level with the 100 percent tick.
      const float y = spec->getDualRate(spec->getExpo(x, two), two);
      curveX[k] = float(5 * k);
      curveY[k] = 130.0f - 78.0f * y;
    }
    spec->getRawExpo(&en, &ep);
    spec->getRawDr(&rn, &rp);
  }
  model->finishEditing(false);

  if (spec) {
    poly->reset();
    // box exists only during this call, so poly has to be given the surface again at each drawing.
    poly->setDisplay(&box);
    for (int k = 0; k < 32; ++k) poly->addPoint(curveX[k], curveY[k]);
    poly->renderPolyline(3, GetColor(ColorRole(10)));
  }
  // Full deflection of 4000 covers half the plot: an input of 4000 gives u = 156 and -4000 gives
  // 0, while an output of 2000 gives v = 91.
  const int u = 78 + 156 * input / 8000, v = 130 - 156 * output / 8000;
  Form::setColor(&box, ColorRole(0));
  box.filledRectangle(ox + u - 4, oy + v - 4, 9, 9);
  Form::setColor(&box, ColorRole(2));
  box.line(ox + u - 9, oy + v, ox + u + 9, oy + v, 1);
  box.line(ox + u, oy + v - 9, ox + u, oy + v + 9, 1);
  box.circle(ox + u, oy + v, 5);

  Form::setColor(&box, ColorRole(1));
  const Font_Enum f3 = Font_Enum(3);
  const int fh = Font::getFontHeight(f3);
  // With right set, x is the text's right edge, so its width is subtracted; otherwise x is the
  // left edge. This keeps the upper labels against the right border at any number of digits.
  auto text = [&](const char* prefix, float value, int x, int y, bool right) {
    String t(prefix);
    t.int2string(finetune::roundPercent(value), 0, 0, '.', false);
    const int tx0 = right ? x - widget::textWidth(t, f3) : x;
    widget::drawText(&box, tx0, y, t.data, f3);
  };
  text("DR: ", rp, 153, 3, true);
  text("Expo: ", ep, 153, 3 + fh, true);
  // The lower labels are stacked upwards from 257: with a font height of 20 they start at 217 and
  // 237. The second is left out for a function without a negative exponential.
  text("DR: ", rn, 3, 257 - 2 * fh, false);
  if (two) text("Expo: ", en, 3, 257 - fh, false);
}
