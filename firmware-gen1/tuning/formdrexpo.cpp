/*
 * Shows the dual rates and exponentials of the model's functions in a list and edits one function
 * in a second form with a drawn response curve. The model holds the data: setValues() fills the
 * boxes and pictures from it, and a change to the model is written between startEditing() and
 * finishEditing(true). While boxes are being filled, loading is raised so that the editor's
 * callbacks do not write the values straight back. Both timer callbacks follow the model's current
 * flight mode; the editor's also follows the stick and the position in force, which choose the
 * focused side and the values shown.
 */
#include "tuning/formdrexpo.h"

#include "menus/finetune.h"
#include "menus/menucodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/poly.h"
#include "ui/textcomponents.h"

namespace {

// A line of the list within the content's 310 pixels: the name, four values wide enough for
// " 125%" with a gap to the next, the picture (the scope pictures are 20 pixels wide).
constexpr int16_t kDrNameWidth = 90;
constexpr int16_t kDrValueWidth = 50;
// 310 - 90 - 4 * 50 leaves 20 pixels, exactly the width of a scope picture, so a wider name or
// value column would cut into the picture.
constexpr int16_t kDrPictureWidth = 310 - kDrNameWidth - 4 * kDrValueWidth;
// 112 pixels: the two exponential columns and 12 of the picture's 20, which leaves 8 free at the
// right.
constexpr int16_t kDrExpoCaptionWidth = 2 * kDrValueWidth + 12;

// Numbers of the captions as text() takes them.
enum : int {
  kDrOk = 10,
  kDrEdit = 12,
  kDrProp = 21,
  kDrSym = 23,
  kDrPercent = 26,
  kDrClr = 41,
  kDrTitle = 67,
  kDrSwitch = 140,
  kDrFunction = 142,
  kDrRate = 143,
  kDrDualRateHead = 144,
  kDrExponential = 145,
  kDrEditTitle = 146,
  kDrPosition = 343,
  kDrApply = 443,
  kDrSymmetric = 613,
};

// A picture that takes no focus.
Buttonbox* drPicture(const Image* image) {
  auto* b = new Buttonbox(image);
  b->disableFocus(true);
  return b;
}

// Takes a picture button's press: true once per press.
bool drTakeClick(const FormDrExpoEdit* form, FormComponent* sender) {
  // The cast holds because the callbacks that use this function are set on Buttonboxes alone.
  // Clearing selected uses up the press, so a further callback without a new press returns false.
  // A press that arrives while loading is raised is refused without being cleared.
  auto* b = static_cast<Buttonbox*>(sender);
  if (form->loading || form->shownFlightMode < 0 || !b->selected) return false;
  b->selected = 0;
  return true;
}

}  // namespace

// ---- The list

Form* FormDrExpo::instance(void*) { return new FormDrExpo(); }

FormDrExpo::FormDrExpo()
    : model(config.getModel()), title_(text(kDrTitle)), edit_(text(kDrEdit)), ok_(text(kDrOk)) {
  // Stays raised until the rows are built and filled; setValues(), called from buildMenu(), puts
  // back the value it found and so does not lower it early.
  loading = 1;
  // The keys keep the addresses of member strings, which therefore have to live as long as the
  // form.
  buttons[3] = {KEY_TEXT, &edit_};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(23);
  setTitle(&title_);
  Row* heading = new Row(3);
  // The rates' caption ends where their numbers end; the exponentials' caption reaches over
  // the picture column, leaving a gap before it.
  heading->addComponent(new Label(text(kDrFunction), false, 0, FONT_14x18_BOLD), kDrNameWidth);
  heading->addComponent(new Label(text(kDrDualRateHead), true, 2, FONT_14x18_BOLD), 2 * kDrValueWidth);
  heading->addComponent(new Label(text(kDrExponential), true, 0, FONT_14x18_BOLD), kDrExpoCaptionWidth);
  setFirstRow(heading);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // Must be known before buildMenu(), whose setValues() looks up this mode. Without a model it is
  // -1 and the list stays empty.
  shownFlightMode = model ? int16_t(model->currentFlightMode) : -1;
  buildMenu();
  loading = 0;
  checkButtons();
}

// Makes a display box for the range -limit to limit. It takes no focus and gets no callback, since
// values are changed in the editor and not in the list.
Intbox* FormDrExpo::createIntbox(int16_t limit) {
  auto* box = new Intbox(int16_t(-limit), limit, 0, 1, 4, nullptr, FONT_14x18);
  box->setToAppend(text(kDrPercent));
  box->boxFlags |= Intbox::NO_LIST_ICON;
  box->disableFocus(true);
  return box;
}

// Returns the focused line, or -1 when the list is empty or the index lies outside it. The rows
// are added in the order of getFunction(), so the result is also the function's index and is
// passed to the editor as such.
int FormDrExpo::focusedLine() {
  const int i = content->focusedIndex;
  return i >= 0 && i < content->count() ? i : -1;
}

void FormDrExpo::buildMenu() {
  const int remembered = content->focusedIndex;
  // These vectors point to boxes of the old rows, so they are emptied together with the content
  // and refilled in step with the new rows.
  rateNeg.count = ratePos.count = expoNeg.count = expoPos.count = scopes.count = 0;
  content->clearComponents();
  if (!model) return;
  model->startEditing();
  // The first null function ends the list.
  for (int i = 0; ModelFunction* f = model->getFunction(i); ++i) {
    BigRow* row = new BigRow(6);
    auto* label = new Label(f->label.data, FONT_14x18);
    label->padding = 0;
    row->addComponent(label, kDrNameWidth);
    Intbox* boxes[4] = {createIntbox(125), createIntbox(125), createIntbox(100), createIntbox(100)};
    for (Intbox* box : boxes) row->addComponent(box, kDrValueWidth);
    // A throttle that works in one direction has no negative exponential to show. The hidden box
    // is still added and appended below, which keeps the columns aligned and index i the same in
    // the five vectors.
    if (finetune::singleDirectionThrottle(model, f)) boxes[2]->setVisible(false);
    Buttonbox* scope = drPicture(&Images::Global);
    row->addComponent(scope, kDrPictureWidth);
    content->addComponent(row);
    rateNeg.append(boxes[0]);
    ratePos.append(boxes[1]);
    expoNeg.append(boxes[2]);
    expoPos.append(boxes[3]);
    scopes.append(scope);
  }
  model->finishEditing(false);
  setValues();
  // With nothing remembered (-1) the first line is tried. If the remembered line cannot take the
  // focus, for instance because the new list is shorter, the first line gets it.
  if (content->count() && !content->setFocus(true, remembered < 0 ? 0 : remembered))
    content->setFocus(true, 0);
}

// Reloads the numbers and scope pictures of the shown flight mode into the existing rows. If the
// mode does not exist, the boxes keep what they showed.
void FormDrExpo::setValues() {
  if (!model) return;
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* mode = model->getFlightMode(shownFlightMode)) {
    for (int i = 0; i < rateNeg.count; ++i) {
      FunctionSpec* s = mode->getSpec(i);
      if (!s) continue;
      int8_t rn, rp, en, ep;
      s->getRawDrExpo(&rn, &rp, &en, &ep);
      rateNeg.data[i]->setValue(rn, true);
      ratePos.data[i]->setValue(rp, true);
      expoNeg.data[i]->setValue(en, true);
      expoPos.data[i]->setValue(ep, true);
      scopes.data[i]->image = finetune::drGlobal(model, i) ? &Images::Global : &Images::Single;
    }
  }
  model->finishEditing(false);
  loading = before;
}

void FormDrExpo::checkButtons() { buttons[3].kind = focusedLine() >= 0 ? KEY_TEXT : KEY_TEXT_INACTIVE; }

// The lines after addForm() count on it returning once the editor has closed: they put the focus
// back on the edited line and read the values the editor may have changed. Without a focused line
// the key is reported as not handled.
bool FormDrExpo::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F4:
    case BTN_ENTER: {
      const int line = focusedLine();
      if (line < 0) return false;
      FormManager::instance(nullptr)->addForm(new FormDrExpoEdit(model, line), true);
      content->setFocus(true, line);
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

// Reloads the values at each call, so a change of flight mode appears without rebuilding the rows
// or moving the focus.
bool FormDrExpo::timerCallback() {
  if (model) shownFlightMode = int16_t(model->currentFlightMode);
  checkButtons();
  setValues();
  return true;
}

// ---- The editor

FormDrExpoEdit::FormDrExpoEdit(Model* m, int f)
    : model(m ? m : config.getModel()), functionIndex(f), poly(new Poly), title_(text(kDrEditTitle)),
      sym_(text(kDrSym)), clr_(text(kDrClr)), apply_(text(kDrApply)), ok_(text(kDrOk)) {
  // Keeps changedCallback() from writing to the model until the form is complete, including the
  // first timerCallback() below.
  loading = 1;
  buttons[0] = {SymmetricDisp_Get() ? KEY_TEXT_MARKED : KEY_TEXT, &sym_};
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[2] = {KEY_TEXT, &clr_};
  buttons[3] = {KEY_TEXT, &apply_};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(23);
  setTitle(&title_);
  // The 105 pixels given up at the right are the room for the response panel that printForm()
  // draws.
  Frame* frame = new Frame(int16_t(width - 105), int16_t(height), 5, true, true);
  frame->callback = indexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  shownFlightMode = int16_t(model->currentFlightMode);
  buildMenu();
  checkButtons();
  // Called once by hand so that the stick's side, the position in force and the cross in the panel
  // are right at the first drawing.
  timerCallback();
  loading = 0;
}

FormDrExpoEdit::~FormDrExpoEdit() { delete poly; }

ModelFunction* FormDrExpoEdit::function() { return model->getFunction(functionIndex); }

// Null when the shown mode or the function does not exist; the users of the result test for it.
FunctionSpec* FormDrExpoEdit::spec() {
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  return mode && function() ? mode->getSpec(functionIndex) : nullptr;
}

bool FormDrExpoEdit::twoSided() { return !finetune::singleDirectionThrottle(model, function()); }

// Unlike the list's boxes, these keep their focus and report a change to changedCallback().
Intbox* FormDrExpoEdit::createIntbox(int16_t minimum, int16_t maximum, int16_t initial) {
  auto* box = new Intbox(minimum, maximum, initial, 1, 4, nullptr, FONT_14x18);
  box->setToAppend(text(kDrPercent));
  box->boxFlags |= Intbox::NO_LIST_ICON;
  box->callback = changedCallback;
  box->callbackContext = this;
  return box;
}

// Builds the rows in the order the LINE_ constants count them: title 0, spacer 1, position 2, rate
// 3, exponential 4, switch 5, symmetry 6. A row put in between shifts these numbers, and the keys
// that test the focused line would then act on the wrong one.
void FormDrExpoEdit::buildMenu() {
  model->startEditing();
  ModelFunction* f = function();
  const int16_t code = f ? f->code : 0;
  // The bytes are UTF-8 for the angle quotes, so a function labelled AIL is titled »AIL«.
  label_.assign("\xC2\xBB");
  if (f) label_.append(f->label.data);
  label_.append("\xC2\xAB");
  const bool single = finetune::singleDirectionThrottle(model, f);
  model->finishEditing(false);

  Row* r0 = new Row(2);
  r0->addComponent(new Label(label_.data, false, 0, FONT_14x18_BOLD), 168);
  scopeButton = new Buttonbox(&Images::Global);
  scopeButton->callback = globalLocalIndexChanged;
  scopeButton->callbackContext = this;
  r0->addComponent(scopeButton, 30);
  content->addComponent(r0);
  content->addComponent(new Spacer(-1, 4));
  // The captions start at the frame's margin. The caption column and the two value columns fill the frame left of the curve panel; a
  // value column holds a four-character value with its unit.
  const int valueWidth = 51, captionWidth = int(content->width) - 2 * content->padding - 2 * valueWidth;
  Row* r2 = new Row(3);
  positionLabel = new Label(text(kDrPosition), false, 0, FONT_14x18_BOLD);
  r2->addComponent(positionLabel, captionWidth);
  r2->addComponent(drPicture(&Images::Dec), valueWidth);
  r2->addComponent(drPicture(&Images::Inc), valueWidth);
  r2->disableFocus(true);
  content->addComponent(r2);
  Row* r3 = new Row(3);
  r3->addComponent(new Label(text(kDrRate), false, 0, FONT_14x18), captionWidth);
  rateNegBox = createIntbox(0, 125, 100);
  ratePosBox = createIntbox(0, 125, 100);
  r3->addComponent(rateNegBox, valueWidth);
  r3->addComponent(ratePosBox, valueWidth);
  content->addComponent(r3);
  Row* r4 = new Row(3);
  r4->addComponent(new Label(text(kDrExponential), false, 0, FONT_14x18), captionWidth);
  expoNegBox = createIntbox(-100, 100, 0);
  expoPosBox = createIntbox(-100, 100, 0);
  // The negative exponential has no meaning for a throttle that works in one direction. Visibility
  // is settled here once, while checkButtons() decides about the focus again from drLocked().
  if (single) {
    expoNegBox->setVisible(false);
    expoNegBox->disableFocus(true);
  }
  r4->addComponent(expoNegBox, valueWidth);
  r4->addComponent(expoPosBox, valueWidth);
  content->addComponent(r4);
  Row* r5 = new Row(4);
  r5->addComponent(new Label(text(kDrSwitch), false, 0, FONT_14x18), 70);
  // Starts without a switch; setValues() puts in the one that belongs to the shown position.
  switchBox = new Inputbox(nullptr, FONT_14x18);
  switchBox->callback = changedCallback;
  switchBox->callbackContext = this;
  r5->addComponent(switchBox, 60);
  r5->addComponent(new Label(text(kDrProp), true, 2, FONT_14x18), 50);
  propButton = new Buttonbox(&Images::RejectSmall);
  propButton->callback = buttonChanged;
  propButton->callbackContext = this;
  r5->addComponent(propButton);
  content->addComponent(r5);
  // For other functions symButton and symImage stay null, which is why setValues() tests symButton
  // before it touches either.
  if (code == FUNC_AILERON || code == FUNC_RUDDER) {
    Row* r6 = new Row(3);
    r6->addComponent(new Label(text(kDrSymmetric), false, 0, FONT_14x18), 120);
    symImage = drPicture(&Images::SingleDir);
    r6->addComponent(symImage, 50);
    symButton = new Buttonbox(&Images::RejectSmall);
    symButton->callback = buttonChanged;
    symButton->callbackContext = this;
    r6->addComponent(symButton, 40);
    content->addComponent(r6);
  }
  // Comes after the boxes are made because the frame's callback leads to checkButtons(), which
  // uses the switch, the proportional button and the number boxes without a null test.
  content->setFocus(true, LINE_TITLE);
  setValues();
}

// Loads the shown position into the boxes and pictures. Positions count from 0 and are captioned
// from 1, so shownPosition 2 gives the digit 3; adding to '1' yields a digit only up to position
// 8.
void FormDrExpoEdit::setValues() {
  String caption(text(kDrPosition));
  caption.append(' ');
  caption.append(char('1' + shownPosition));
  positionLabel->setLabel(caption);
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FunctionSpec* s = spec()) {
    const finetune::DrShown shown = finetune::drShown(*s, shownPosition);
    // Same order as shown.values: negative rate, positive rate, negative exponential, positive
    // exponential.
    Intbox* boxes[4] = {rateNegBox, ratePosBox, expoNegBox, expoPosBox};
    for (int k = 0; k < 4; ++k) boxes[k]->setValue(shown.values[k], true);
    switchBox->switchItem = shown.rateSwitch;
    // The picture also serves as the state: checkButtons() and the F4 key compare it with
    // ConfirmSmall to learn whether proportional is on. Another picture here needs the same change
    // there.
    propButton->image = shown.proportional ? &Images::ConfirmSmall : &Images::RejectSmall;
    if (symButton) {
      symButton->image = shown.symmetric ? &Images::ConfirmSmall : &Images::RejectSmall;
      symImage->image = shown.symmetric ? &Images::SingleDir : &Images::DoubleDir;
    }
  }
  scopeButton->image = finetune::drGlobal(model, functionIndex) ? &Images::Global : &Images::Single;
  model->finishEditing(false);
  loading = before;
  // Runs last because it reads the switch and the proportional picture set above.
  checkButtons();
}

// Moves the focus between the two sides of one row and takes an open edit along. Nothing happens
// unless from has the focus and to is visible and can take it, so callers may try both rows in
// turn. Both boxes must be children of the same Row.
void FormDrExpoEdit::moveFocus(Intbox* from, Intbox* to) {
  if (!from->isFocused() || !to->isFocusable() || !to->isVisible()) return;
  const bool editing = from->editing();
  if (editing) {
    // The number reached so far becomes the saved one and the edit flags are dropped before the
    // focus leaves, so the old side keeps its value.
    from->savedValue = from->value;
    from->boxFlags &= uint8_t(~(Intbox::EDITING | Intbox::CONFIRM_PENDING));
  }
  auto* row = static_cast<Row*>(from->parent);
  from->setFocus(false);
  // The focus is set on the boxes directly, so the row's own index has to be brought in line by
  // hand.
  for (int i = 0; i < row->childCount; ++i)
    if (row->children[i] == to) row->focusedIndex = int8_t(i);
  to->setFocus(true);
  // Opens the edit again on the new side, so the user can go on turning after moving the stick
  // across.
  if (editing) to->buttonClicked(BTN_ENTER, 1);
}

// Derives key looks and focus locks from what is shown. Clear is offered on the rate and
// exponential lines; Apply needs an assigned switch and proportional switched on.
void FormDrExpoEdit::checkButtons() {
  const int line = content->focusedIndex;
  buttons[2].kind = line == LINE_RATE || line == LINE_EXPO ? KEY_TEXT : KEY_TEXT_INACTIVE;
  const bool apply = switchBox->switchItem.isAssigned() && propButton->image == &Images::ConfirmSmall;
  buttons[3].kind = apply ? KEY_TEXT : KEY_TEXT_INACTIVE;
  const finetune::DrLocked locked = finetune::drLocked(twoSided());
  // The focus has to move before the boxes are locked below, or it would stay on a box that no
  // longer accepts it.
  if (locked.rateNeg) {
    moveFocus(rateNegBox, ratePosBox);
    moveFocus(expoNegBox, expoPosBox);
  }
  rateNegBox->disableFocus(locked.rateNeg);
  expoNegBox->disableFocus(locked.expoNeg);
}

void FormDrExpoEdit::indexChanged(void* context, FormComponent*) {
  static_cast<FormDrExpoEdit*>(context)->checkButtons();
}

// Writes the four numbers and the switch of the shown position together, whichever of them
// changed. The loading test stops calls caused by setValue(), including the one made here for the
// opposite side.
void FormDrExpoEdit::changedCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDrExpoEdit*>(context);
  if (self->loading || self->content->focusedIndex < 0) return;
  Model* m = self->model;
  m->startEditing();
  self->loading = 1;
  if (FunctionSpec* s = self->spec()) {
    int8_t old[4];
    // The stored values are read before anything is written because symmetricCarry() works from
    // the old and the new ones.
    s->getRawDrExpo(&old[0], &old[1], &old[2], &old[3], self->shownPosition);
    Intbox* boxes[4] = {self->rateNegBox, self->ratePosBox, self->expoNegBox, self->expoPosBox};
    int values[4];
    for (int i = 0; i < 4; ++i) values[i] = boxes[i]->value;
    if (SymmetricDisp_Get()) {
      for (int edited = 0; edited < 4; ++edited) {
        if (boxes[edited] != sender) continue;
        finetune::symmetricCarry(old, values, edited);
        // With the order of boxes, edited ^ 1 is the other side of the same setting: 0 and 1 are
        // the rates, 2 and 3 the exponentials. Editing the negative exponential (2) therefore
        // updates box 3. A change of the switch matches no box and carries nothing.
        boxes[edited ^ 1]->setValue(int16_t(values[edited ^ 1]), true);
      }
    }
    finetune::writeDrExpo(m, self->shownFlightMode, self->functionIndex, self->shownPosition, values,
                          self->switchBox->switchItem);
  }
  self->loading = 0;
  m->finishEditing(true);
  self->checkButtons();
}

void FormDrExpoEdit::buttonChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDrExpoEdit*>(context);
  if (!drTakeClick(self, sender)) return;
  Model* m = self->model;
  m->startEditing();
  if (sender == self->propButton)
    finetune::toggleProportional(m, self->shownFlightMode, self->functionIndex);
  else if (sender == self->symButton)
    finetune::toggleSymmetric(m, self->shownFlightMode, self->functionIndex);
  m->finishEditing(true);
  // The pictures are not flipped here but read back, so they show what the model holds after the
  // toggle.
  self->setValues();
}

// Switches the function between one setting for the flight modes and separate ones. Only the step
// to global asks first, because it overwrites the other modes with the values of the shown one;
// the step back just flips the flag.
void FormDrExpoEdit::globalLocalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDrExpoEdit*>(context);
  if (!drTakeClick(self, sender)) return;
  Model* m = self->model;
  m->startEditing();
  const bool wasGlobal = finetune::drGlobal(m, self->functionIndex);
  // The edit is closed before the question, so the model is not held while the user thinks. A
  // refusal returns with nothing changed.
  m->finishEditing(false);
  if (!wasGlobal && !tuneform::askGoingGlobal()) return;
  m->startEditing();
  if (ModelFunction* f = self->function()) {
    f->flags ^= ModelFunction::G_DR;
    if (!wasGlobal)
      for (int i = 0; m->getFlightMode(i); ++i)
        if (i != self->shownFlightMode) finetune::copyDrExpo(m, self->shownFlightMode, i, self->functionIndex);
  }
  m->finishEditing(true);
  self->setValues();
}

bool FormDrExpoEdit::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      SymmetricDisp_Toggle();
      // The key stays marked while symmetric entry is on; changedCallback() asks for the same
      // setting at each change.
      buttons[0].kind = SymmetricDisp_Get() ? KEY_TEXT_MARKED : KEY_TEXT;
      checkButtons();
      return true;
    case BTN_F2:
      if (Form* monitor = createMenuForm(MC_RECEIVER_OUTPUT, nullptr))
        FormManager::instance(nullptr)->addForm(monitor, true);
      return true;
    case BTN_F3: {
      const int line = content->focusedIndex;
      if (line != LINE_RATE && line != LINE_EXPO) return true;
      model->startEditing();
      // Clears one line at the shown position: the rates when the focus is on the rate line,
      // otherwise the exponentials.
      if (function()) finetune::clearDrExpo(model, shownFlightMode, functionIndex, shownPosition, line == LINE_RATE);
      model->finishEditing(true);
      setValues();
      return true;
    }
    case BTN_F4:
      // The same condition as in checkButtons(), tested again because the key's kind alone does
      // not keep this code from running.
      if (!switchBox->switchItem.isAssigned() || propButton->image != &Images::ConfirmSmall) return true;
      model->startEditing();
      finetune::fixProportional(model, shownFlightMode, functionIndex);
      model->finishEditing(true);
      setValues();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormDrExpoEdit::timerCallback() {
  model->startEditing();
  // Also refreshes lastInput and lastOutput, from which printForm() places the cross. A positive
  // result moves the focus to the positive boxes, a negative one to the negative boxes, and 0
  // leaves it.
  const int side = finetune::followStick(model, functionIndex, &lastInput, &lastOutput);
  model->finishEditing(false);
  if (side > 0) {
    moveFocus(rateNegBox, ratePosBox);
    moveFocus(expoNegBox, expoPosBox);
  } else if (side < 0) {
    moveFocus(ratePosBox, rateNegBox);
    moveFocus(expoPosBox, expoNegBox);
  }
  const int16_t active = int16_t(model->currentFlightMode);
  const bool modeChanged = active != shownFlightMode;
  // Set before the position is asked for, since that depends on the flight mode.
  shownFlightMode = active;
  model->startEditing();
  const int position = finetune::drPositionInForce(model, shownFlightMode, functionIndex, shownPosition);
  model->finishEditing(false);
  // Reloads on a change of position or mode only, so the boxes are not refilled at each call while
  // a number is being edited.
  if (position != shownPosition || modeChanged) {
    shownPosition = position;
    setValues();
  }
  return true;
}

// Samples inputs from -100 % to 100 % in steps of 10 %, exponential first and rate second. Input
// 1.0 with a result of 1.0 gives the point (100, 20), a result of 1.25 gives y 7 after cutting
// 7.5. Without a spec the curve is the straight diagonal.
void FormDrExpoEdit::curvePoints(int16_t points[21][2]) {
  FunctionSpec* s = spec();
  const bool two = twoSided();
  for (int k = 0; k <= 20; ++k) {
    const float x = float(k - 10) / 10.0f;
    const float r = s ? s->getDualRate(s->getExpo(x, two), two) : x;
    points[k][0] = int16_t(5 * k);
    points[k][1] = int16_t(70.0f - 50.0f * r);
  }
}

void FormDrExpoEdit::printForm(DisplayAdapter* a) {
  // A second adapter with the panel's own dimensions, so the coordinates below count from the
  // panel's corner.
  DisplayAdapter panel(a);
  panel.setDimensions(kPanelX, kPanelY, kPanelW, kPanelH);
  panel.setColor(119, 119, 119, 255);
  // The axes cross at (50, 70); the short marks at y 20 and 120 stand for 100 % to either side.
  panel.line(0, 70, 100, 70);
  panel.line(50, 0, 50, 140);
  panel.line(47, 20, 53, 20);
  panel.line(47, 120, 53, 120);
  Form::setColor(&panel, ColorRole(1));
  panel.rectangle(0, 0, kPanelW, kPanelH);

  model->startEditing();
  FunctionSpec* s = spec();
  const bool two = twoSided();
  int16_t points[21][2];
  float rn = 1, rp = 1, en = 0, ep = 0;
  if (s) {
    int8_t srn, srp, sen, sep;
    s->getRawDrExpo(&srn, &srp, &sen, &sep);
    // Straight lines for the rates without exponential, to compare the curve with. A rate of 100
    // ends at y 20 on the right, 125 at 70 - 62 = 8.
    panel.line(50, 70, 100, 70 - srp / 2);
    panel.line(50, 70, 0, 70 + srn / 2);
    curvePoints(points);
    s->getRawExpo(&en, &ep);
    s->getRawDr(&rn, &rp);
  }
  // Points and numbers have been copied out by now, so the drawing below needs nothing more from
  // the model.
  model->finishEditing(false);
  if (s) {
    poly->reset();
    poly->setDisplay(&panel);
    for (auto& p : points) poly->addPoint(p[0], p[1]);
    poly->renderPolyline(3, GetColor(8));
  }
  // Puts the stick on the curve's scale: an input of 4000 gives 50 + 50 = 100, the right edge, and
  // an output of 4000 gives y 20.
  const int u = 50 + lastInput / 80, v = 70 - lastOutput / 80;
  Form::setColor(&panel, ColorRole(0));
  // Painted before the cross and the circle, so that they stand out from the curve beneath.
  panel.filledRectangle(u - 4, v - 4, 9, 9);
  Form::setColor(&panel, ColorRole(2));
  panel.line(u - 9, v, u + 9, v);
  panel.line(u, v - 9, u, v + 9);
  panel.circle(u, v, 5);

  Form::setColor(&panel, ColorRole(1));
  const Font_Enum font = FONT_10x12_BOLD;
  auto label = [&](const char* prefix, float value, int x, int y, bool right) {
    String t(prefix);
    t.int2string(finetune::roundPercent(value), 0, 0, '.', false);
    // With right set, x is where the text ends, so its measured width is taken off; otherwise x is
    // where it starts.
    const int left = right ? x - Font::getFontWidth(font, t.data, -1) : x;
    panel.string(left, y, t, font);
  };
  label("DR: ", rp, 99, 0, true);
  label("Expo: ", ep, 99, 10, true);
  label("DR: ", rn, 2, 118, false);
  if (two) label("Expo: ", en, 2, 128, false);
}
