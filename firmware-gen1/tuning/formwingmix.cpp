/*
 * Three forms that edit wing mixes per flight mode: the tail mixes, the aileron differential and
 * the snap roll. Each builds its rows with loading set, removes itself if the mix does not apply
 * to the model, and otherwise fills its boxes with setValues. Box callbacks write to the model
 * between startEditing and finishEditing(true); brackets that only read end with false. The timer
 * lets tuneform::follow update shownFlightMode and reloads the boxes when it reports a change. The
 * calculations and the rules for global or single values are left to the wingmix functions.
 */
#include "tuning/formwingmix.h"

#include <stdio.h>

#include "menus/finetune.h"
#include "menus/menucodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/font.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// The tail mixes' rows: the function's name, then the servo columns.
constexpr int16_t kTailWidth = 310;
constexpr int16_t kTailNameWidth = 115;

enum : int {
  kWmOk = 10,
  kWmSym = 23,
  kWmPercent = 26,
  kWmMode = 38,
  kWmControl = 133,
  kWmDiffTitle = 367,
  kWmUp = 368,
  kWmDown = 369,
  kWmApply = 443,
  kWmAdjust = 447,
  kWmSeconds = 27,
  kWmAilerons = 107,
  kWmDelay = 139,
  kWmSwitch = 140,
  kWmSnapTitle = 505,
  kWmMaster = 506,
  kWmSingle = 507,
  kWmElevator = 108,
  kWmRudder = 109,
  kWmAileron = 120,
  kWmGlobal = 207,
  kWmApplyChanges = 360,
};

// What the three mixes show differently.
struct TailLook {
  int title;
  uint8_t help;
  const Image* picture;  // null: an empty row 8 pixels high
  bool twoBlanks;        // captions "S1  " instead of "S1"
  int secondFallback;
};

// The table is indexed directly by the tail value, so its rows must stay in the order of
// wingmix::Tail.
const TailLook& look(wingmix::Tail tail) {
  static const TailLook looks[3] = {
      {384, 91, &Images::WingTailV, true, kWmRudder},        // V-tail
      {385, 4, &Images::WingTailClassic, true, kWmAileron},  // ailevator
      {386, 19, nullptr, false, kWmAileron},                 // delta
  };
  return looks[tail];
}

}  // namespace

FormTailMix::FormTailMix(wingmix::Tail t)
    : tail(t), model(config.getModel()), title_(text(look(t).title)), sym_(text(kWmSym)), ok_(text(kWmOk)) {
  // Held until the last line of the constructor, so callbacks raised while boxes are created and
  // filled return without writing to the model.
  loading = 1;
  const TailLook& k = look(tail);
  setSymKey();
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(k.help);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  shownFlightMode = int16_t(model->currentFlightMode);
  model->startEditing();
  // Sets how many servo columns are built and how many boxes later loops touch. It must not exceed
  // 4, because the second row's shares start at index 4 of ailevator.
  n = wingmix::columns(model, tail);
  const int16_t codes[2] = {FUNC_ELEVATOR, wingmix::secondFunction(tail)};
  const int fallbacks[2] = {kWmElevator, k.secondFallback};
  for (int r = 0; r < 2; ++r) {
    ModelFunction* f = model->getFunctionById(codes[r]);
    // The model's own label wins; the fixed text serves only when the function is missing. The
    // name is copied so that the layout below can run after the bracket is closed.
    rowNames_[r].assign(f ? f->label.data : text(fallbacks[r]));
  }
  const bool applies = wingmix::applies(model, tail);
  model->finishEditing(false);

  BigRow* head = new BigRow(2);
  head->addComponent(new Label(text(kWmMode), FONT_14x18), 260);
  scopeButton = new Buttonbox(&Images::Global);
  scopeButton->callback = globalLocalChanged;
  scopeButton->callbackContext = this;
  head->addComponent(scopeButton, 50);
  content->addComponent(head);
  if (k.picture) {
    BigRow* picture = new BigRow(1);
    auto* p = new Buttonbox(k.picture);
    p->disableFocus(true);
    picture->addComponent(p);
    picture->disableFocus(true);
    content->addComponent(picture);
  } else {
    content->addComponent(new Spacer(-1, 8));
  }
  // The function names take a column of their own, wide enough for the names; the servo
  // columns share the rest and their captions stand over them.
  const int16_t w = int16_t(n > 0 ? (kTailWidth - kTailNameWidth) / n : kTailWidth - kTailNameWidth);
  BigRow* captions = new BigRow(int16_t(n + 1));
  captions->addComponent(new Spacer(kTailNameWidth, 0), kTailNameWidth);
  for (int c = 0; c < n; ++c) {
    captions_[c].assign("S");
    captions_[c].append(char('1' + c));
    if (k.twoBlanks) captions_[c].append("  ");
    captions->addComponent(new Label(captions_[c].data, true, 0, FONT_10x12_BOLD), w);
  }
  captions->disableFocus(true);
  content->addComponent(captions);
  for (int r = 0; r < 2; ++r) {
    if (r == 1) content->addComponent(new Spacer(-1, 4));
    BigRow* row = new BigRow(int16_t(n + 1));
    row->addComponent(new Label(rowNames_[r].data, FONT_14x18_BOLD), kTailNameWidth);
    for (int c = 0; c < n; ++c) {
      boxes[r][c] = new Intbox(-100, 100, 50, 1, 4, nullptr, FONT_14x18);
      boxes[r][c]->setToAppend(text(kWmPercent));
      boxes[r][c]->callback = selectedIndexChanged;
      boxes[r][c]->callbackContext = this;
      row->addComponent(boxes[r][c], w);
    }
    content->addComponent(row);
  }
  // Checked only here, after the rows are built, so a form that removes itself still has its full
  // content. loading stays set on this path.
  if (!applies) {
    removeForm();
    return;
  }
  setValues();
  loading = 0;
}

void FormTailMix::setSymKey() { tuneform::symKey(this, &sym_); }

void FormTailMix::setValues() {
  // The earlier state is put back at the end rather than cleared, so the constructor's own guard
  // outlasts this call, while a call from the timer ends with loading at 0.
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* mode = model->getFlightMode(shownFlightMode)) {
    for (int c = 0; c < n; ++c) {
      // One array holds both rows: entries 0 to 3 belong to the elevator row and 4 to 7 to the
      // second function.
      boxes[0][c]->setValue(mode->ailevator[c], true);
      boxes[1][c]->setValue(mode->ailevator[4 + c], true);
    }
    scopeButton->image = wingmix::global(model, tail) ? &Images::Global : &Images::Single;
  }
  model->finishEditing(false);
  loading = before;
}

void FormTailMix::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormTailMix*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  int values[2][4] = {};
  int row, column;
  // Reads every box and also finds the row and column of the sender, which editShares needs to
  // know which share was edited.
  wingmix::readBoxes(self->boxes, self->n, sender, values, &row, &column);
  Model* m = self->model;
  m->startEditing();
  // Guards the refill below: a callback raised by setValue returns at its first test instead of
  // starting another edit.
  self->loading = 1;
  wingmix::editShares(m, self->shownFlightMode, self->tail, self->n, values, row, column, SymmetricDisp_Get() != 0);
  // The edit may change more shares than the one entered, so the other boxes are read back from
  // the model. The sender is left out because it is the box being edited.
  if (FlightMode* shown = m->getFlightMode(self->shownFlightMode))
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < self->n; ++c)
        if (self->boxes[r][c] != sender) self->boxes[r][c]->setValue(shown->ailevator[4 * r + c], true);
  self->loading = 0;
  m->finishEditing(true);
}

void FormTailMix::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormTailMix*>(context);
  if (!tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  // Only going from single to global asks for confirmation. If it is refused, nothing has been
  // opened or changed yet.
  if (self->scopeButton->image == &Images::Single && !tuneform::ask(kWmApplyChanges, kWmGlobal)) return;
  Model* m = self->model;
  m->startEditing();
  // The picture follows the state that toggleGlobal returns, and the next click reads that picture
  // to decide whether to ask, so the two must not drift apart.
  self->scopeButton->image =
      wingmix::toggleGlobal(m, self->shownFlightMode, self->tail, self->n) ? &Images::Global : &Images::Single;
  m->finishEditing(true);
}

bool FormTailMix::buttonClicked(ButtonCode code, int) { return tuneform::mixKeys(this, code, &sym_); }

bool FormTailMix::timerCallback() {
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  return true;
}

// ---- Aileron differential

FormDifferential::FormDifferential()
    : model(config.getModel()), title_(text(kWmDiffTitle)), sym_(text(kWmSym)), apply_(text(kWmApply)),
      ok_(text(kWmOk)) {
  loading = 1;
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(5);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  model->startEditing();
  n = wingmix::diffServos(model);
  const bool aero = model->modelType == MODEL_AERO;
  model->finishEditing(false);
  // At least one column is built even if no servo is reported, because printForm finds the rows
  // through the first box of each array.
  if (n < 1) n = 1;
  shownFlightMode = int16_t(model->currentFlightMode);

  BigRow* captions = new BigRow(3);
  captions->addComponent(new Label(text(kWmControl), FONT_14x18), 100);
  captions->addComponent(new Label(text(kWmAdjust), true, 10, FONT_14x18), 90);
  captions->addComponent(new Label(text(kWmMode), true, 10, FONT_14x18), 120);
  captions->disableFocus(true);
  content->addComponent(captions);
  BigRow* controls = new BigRow(5);
  controlBox = new Inputbox(nullptr, FONT_14x18);
  controlBox->callback = selectedControlChanged;
  controlBox->callbackContext = this;
  controls->addComponent(controlBox, 80);
  controls->addComponent(new Spacer(20, 0), 20);
  adjustBox = new Intbox(-100, 100, 0, 1, 4, nullptr, FONT_14x18);
  adjustBox->setToAppend(text(kWmPercent));
  adjustBox->callback = selectedControlChanged;
  adjustBox->callbackContext = this;
  controls->addComponent(adjustBox, 80);
  controls->addComponent(new Spacer(80, 0), 80);
  scopeButton = new Buttonbox(&Images::Global);
  scopeButton->callback = globalLocalChanged;
  scopeButton->callbackContext = this;
  controls->addComponent(scopeButton, 50);
  content->addComponent(controls);
  content->addComponent(new Spacer(-1, 3));
  // The caption column and the servo columns are equally wide. printForm repeats this division to
  // place its numbers, so both must change together.
  const int16_t w = int16_t(width / (n + 1));
  BigRow* servos = new BigRow(int16_t(n + 1));
  servos->addComponent(new Spacer(50, 0), w);
  for (int c = 0; c < n; ++c) {
    captions_[c].assign("S");
    captions_[c].append(char('1' + c));
    servos->addComponent(new Label(captions_[c].data, true, 0, FONT_10x12_BOLD), w);
  }
  servos->disableFocus(true);
  content->addComponent(servos);
  Intbox** rows[2] = {upBoxes, downBoxes};
  // Both rows' captions take the small bold font when either is wider than its column.
  Label* rowCaptions[2] = {new Label(text(kWmUp), FONT_14x18_BOLD), new Label(text(kWmDown), FONT_14x18_BOLD)};
  bool smallCaptions = false;
  for (Label* caption : rowCaptions)
    if (Font::getFontWidth(caption->font, caption->label.data, -1) + caption->padding > w) smallCaptions = true;
  for (int side = 0; side < 2; ++side) {
    if (side == 1) content->addComponent(new Spacer(-1, 17));
    BigRow* row = new BigRow(int16_t(n + 1));
    Label* caption = rowCaptions[side];
    if (smallCaptions) {
      caption->font = FONT_10x12_BOLD;
      // The caption keeps the height of the large font although its text is smaller.
      caption->height = uint16_t(Font::getFontHeight(FONT_14x18_BOLD));
    }
    row->addComponent(caption, w);
    for (int c = 0; c < n; ++c) {
      rows[side][c] = new Intbox(0, wingmix::kDiffMax, 100, 1, 4, nullptr, FONT_14x18);
      rows[side][c]->setToAppend(text(kWmPercent));
      rows[side][c]->boxFlags |= Intbox::NO_LIST_ICON;
      rows[side][c]->callback = selectedIndexChanged;
      rows[side][c]->callbackContext = this;
      row->addComponent(rows[side][c], w);
    }
    content->addComponent(row);
  }
  // Only MODEL_AERO models keep this form; for others it is removed before any value is loaded.
  if (!aero) {
    removeForm();
    return;
  }
  setValues();
  loading = 0;
}

void FormDifferential::setKeys() {
  tuneform::symKey(this, &sym_);
  // The same two conditions are tested again in apply, because the F3 key calls it even while the
  // key is drawn inactive.
  const bool applies = controlBox->switchItem.isAssigned() && adjustBox->value != 0;
  buttons[2] = {applies ? KEY_TEXT : KEY_TEXT_INACTIVE, &apply_};
}

void FormDifferential::setValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* mode = model->getFlightMode(shownFlightMode)) {
    for (int c = 0; c < n; ++c) {
      upBoxes[c]->setValue(mode->aDiffPos[c], true);
      downBoxes[c]->setValue(mode->aDiffNeg[c], true);
    }
    scopeButton->image = wingmix::diffGlobal(model) ? &Images::Global : &Images::Single;
    adjustBox->setValue(mode->aDiffVal, true);
    controlBox->switchItem = mode->aDiffSwitch;
  }
  model->finishEditing(false);
  // Must come after the boxes are loaded, since setKeys reads the control and the adjustment from
  // them and not from the model.
  setKeys();
  loading = before;
}

void FormDifferential::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDifferential*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  // side and column stay -1 if the sender is none of the travel boxes. Side 0 is the up row and
  // side 1 the down row.
  int up[4] = {}, down[4] = {}, side = -1, column = -1;
  for (int c = 0; c < self->n; ++c) {
    up[c] = self->upBoxes[c]->value;
    down[c] = self->downBoxes[c]->value;
    if (sender == self->upBoxes[c]) side = 0, column = c;
    if (sender == self->downBoxes[c]) side = 1, column = c;
  }
  Model* m = self->model;
  m->startEditing();
  self->loading = 1;
  wingmix::editDiff(m, self->shownFlightMode, self->n, up, down, side, column, SymmetricDisp_Get() != 0);
  // editDiff is told whether symmetric editing is on and may change more than one travel, so all
  // boxes except the sender are refreshed from the model.
  if (FlightMode* shown = m->getFlightMode(self->shownFlightMode))
    for (int c = 0; c < self->n; ++c) {
      if (self->upBoxes[c] != sender) self->upBoxes[c]->setValue(shown->aDiffPos[c], true);
      if (self->downBoxes[c] != sender) self->downBoxes[c]->setValue(shown->aDiffNeg[c], true);
    }
  self->loading = 0;
  m->finishEditing(true);
}

// The control and the adjustment have their own callback, so changing them leaves the travels
// alone. It ends with setKeys because either change can switch the F3 key between active and
// inactive.
void FormDifferential::selectedControlChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormDifferential*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  Model* m = self->model;
  m->startEditing();
  wingmix::writeDiffAdjust(m, self->shownFlightMode, self->controlBox->switchItem, int8_t(self->adjustBox->value));
  m->finishEditing(true);
  self->setKeys();
}

void FormDifferential::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDifferential*>(context);
  if (!tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  if (self->scopeButton->image == &Images::Single && !tuneform::ask(kWmApplyChanges, kWmGlobal)) return;
  Model* m = self->model;
  m->startEditing();
  self->scopeButton->image = wingmix::toggleDiffGlobal(m, self->shownFlightMode) ? &Images::Global : &Images::Single;
  m->finishEditing(true);
}

// Hands the travels in the boxes to applyDiff together with the adjustment that the control gives
// at this moment, so the result depends on where the control stands when F3 is pressed. The boxes
// are then reloaded to show what was stored.
void FormDifferential::apply() {
  if (!controlBox->switchItem.isAssigned() || adjustBox->value == 0 || shownFlightMode < 0) return;
  int up[4] = {}, down[4] = {};
  for (int c = 0; c < n; ++c) {
    up[c] = upBoxes[c]->value;
    down[c] = downBoxes[c]->value;
  }
  model->startEditing();
  wingmix::applyDiff(model, shownFlightMode, n, up, down, wingmix::diffAdjust(controlBox->switchItem, adjustBox->value));
  model->finishEditing(true);
  setValues();
}

// Works out the travels printed in brackets from the box values, the present adjustment and the
// brake share of each servo. Only the first n entries are filled, and callers must not read
// further. Without a flight mode the brake share counts as 0.
void FormDifferential::effective(int up[4], int down[4]) {
  const int adjust = wingmix::diffAdjust(controlBox->switchItem, adjustBox->value);
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  for (int c = 0; c < n; ++c) {
    const int brake = mode ? wingmix::brakeShare(model, *mode, c) : 0;
    up[c] = wingmix::effectiveUp(upBoxes[c]->value, adjust, brake);
    down[c] = wingmix::effectiveDown(downBoxes[c]->value, adjust, brake);
  }
  model->finishEditing(false);
}

void FormDifferential::printForm(DisplayAdapter* a) {
  Form::setColor(a, ColorRole(1));
  a->line(5, 48, int(a->width) - 6, 48);
  int up[4], down[4];
  // Calculated anew for each paint, so the bracketed numbers follow the control while the boxes
  // keep the stored travels.
  effective(up, down);
  const int w = int(width) / (n + 1);
  // Width of the percent sign behind the values in the boxes; leaving it free lines up the
  // bracketed numbers with the digits above.
  const int percent = Font::getFontWidth(FONT_14x18, text(kWmPercent), -1);
  // Each grey line stands right under its row of travels, clear of their digits.
  int rows[2] = {0, 0};
  for (int side = 0; side < 2; ++side) {
    // The row is found through the parent of its first box, so spacers or rows can be added above
    // without changing this code. Taking off scrollPos makes the numbers scroll with the list.
    const FormComponent* row = (side == 0 ? upBoxes : downBoxes)[0]->parent;
    for (int i = 0; i < content->count(); ++i)
      if (content->getComponent(i) == row)
        rows[side] = content->padding + content->getComponentsTop(i) + content->getComponent(i)->getHeight() -
                     content->scrollPos;
  }
  a->setColor(0xFF777777u);
  for (int c = 0; c < n; ++c) {
    const int values[2] = {up[c], down[c]};
    for (int side = 0; side < 2; ++side) {
      char number[16];
      // Padded to three places, so 75 becomes "( 75)" and takes as many characters as "(100)".
      snprintf(number, sizeof number, "(%3d)", values[side]);
      const int tw = Font::getFontWidth(FONT_10x12_BOLD, number, -1);
      // Columns are counted from the right edge: the last one ends at width - percent, and each
      // one before it ends w pixels further left. Subtracting the text width aligns the numbers to
      // the right.
      a->string(int(width) - (n - 1 - c) * w - tw - percent, rows[side], number, FONT_10x12_BOLD);
    }
  }
}

bool FormDifferential::buttonClicked(ButtonCode code, int) {
  // Taken before mixKeys, which handles the remaining keys.
  if (code == BTN_F3) {
    apply();
    return true;
  }
  return tuneform::mixKeys(this, code, &sym_);
}

bool FormDifferential::timerCallback() {
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  return true;
}

// ---- Snap roll

namespace {

// The order defines the four directions for the whole form: index 0 to 3 is also the column of the
// rates, switches and delays. Any other number gives null, which callers have to expect.
const Image* snapPicture(int direction) {
  static const Image* const pictures[4] = {&Images::TopRight, &Images::DownRight, &Images::TopLeft, &Images::DownLeft};
  return direction >= 0 && direction < 4 ? pictures[direction] : nullptr;
}

}  // namespace

FormSnapRoll::FormSnapRoll()
    : model(config.getModel()), title_(text(kWmSnapTitle)), ok_(text(kWmOk)), percent_(text(kWmPercent)),
      seconds_(text(kWmSeconds)) {
  // Owned by the form and deleted in its destructor. They must exist before buildMenu, which
  // passes the array to the mode box.
  modes_[0] = new String(text(kWmMaster));
  modes_[1] = new String(text(kWmSingle));
  buttons[0] = {KEY_PICTURE, &Images::Dec};
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(67);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // Cleared by setValues at the end of construction, unlike in the two forms above, where the
  // constructor clears it.
  loading = 1;
  buildMenu();
  model->startEditing();
  const bool applies = wingmix::snapApplies(model);
  model->finishEditing(false);
  if (!applies) {
    removeForm();
    return;
  }
  setValues();
}

FormSnapRoll::~FormSnapRoll() {
  delete modes_[0];
  delete modes_[1];
}

// Shared by the rate and delay boxes, so that they all report to selectedIndexChanged, which
// collects the whole form.
Intbox* FormSnapRoll::createIntbox(int16_t minimum, int16_t maximum, int16_t initial, String* unit, BigRow* row,
                                   int16_t w) {
  auto* box = new Intbox(minimum, maximum, initial, 1, 4, nullptr, FONT_14x18);
  box->setToAppend(unit);
  box->boxFlags |= Intbox::NO_LIST_ICON;
  box->callback = selectedIndexChanged;
  box->callbackContext = this;
  row->addComponent(box, w);
  return box;
}

void FormSnapRoll::buildMenu() {
  BigRow* head = new BigRow(5);
  // A narrow row: the boxes keep small margins so that their texts have the room.
  head->addComponent(new Label(text(kWmMode), FONT_14x18_BOLD), 66);
  modeBox = new Selectbox(modes_, 2, FONT_14x18, false);
  modeBox->padding = 4;
  modeBox->callback = selectedIndexChanged;
  modeBox->callbackContext = this;
  head->addComponent(modeBox, 92);
  masterLabel = new Label(text(kWmSwitch), false, 2, FONT_14x18);
  head->addComponent(masterLabel, 68);
  masterBox = new Inputbox(nullptr, FONT_14x18);
  masterBox->padding = 4;
  masterBox->callback = selectedIndexChanged;
  masterBox->callbackContext = this;
  head->addComponent(masterBox, 48);
  scopeButton = new Buttonbox(&Images::Global);
  scopeButton->callback = globalLocalChanged;
  scopeButton->callbackContext = this;
  head->addComponent(scopeButton, 36);
  content->addComponent(head);
  content->addComponent(new Spacer(-1, 25));
  // A default SnapRoll supplies the first values of the rate boxes, so they need not be repeated
  // here; setValues then replaces them with those of the flight mode.
  const SnapRoll defaults;
  const int8_t* initial[3] = {defaults.aileron, defaults.elevator, defaults.rudder};
  const int16_t codes[3] = {FUNC_AILERON, FUNC_ELEVATOR, FUNC_RUDDER};
  const int fallbacks[3] = {kWmAilerons, kWmElevator, kWmRudder};
  model->startEditing();
  for (int r = 0; r < 3; ++r) {
    ModelFunction* f = model->getFunctionById(codes[r]);
    names_[r].assign(f ? f->label.data : text(fallbacks[r]));
  }
  model->finishEditing(false);
  for (int r = 0; r < 3; ++r) {
    BigRow* row = new BigRow(5);
    row->addComponent(new Label(names_[r], FONT_14x18), 100);
    // The range of -125 to 125 fits the int8_t in which the rates are stored.
    for (int d = 0; d < 4; ++d) rates[r][d] = createIntbox(-125, 125, initial[r][d], &percent_, row, 53);
    content->addComponent(row);
  }
  BigRow* switchRow = new BigRow(5);
  switchRow->addComponent(new Label(text(kWmSwitch), FONT_14x18), 100);
  for (int d = 0; d < 4; ++d) {
    switches[d] = new Inputbox(nullptr, FONT_14x18);
    switches[d]->height = 18;
    switches[d]->padding = 2;
    switches[d]->callback = selectedIndexChanged;
    switches[d]->callbackContext = this;
    switchRow->addComponent(switches[d], 53);
  }
  content->addComponent(switchRow);
  Intbox** delays[2] = {delaysPos, delaysNeg};
  const Image* marks[2] = {&Images::Inc, &Images::Dec};
  for (int side = 0; side < 2; ++side) {
    BigRow* row = new BigRow(6);
    row->addComponent(new Label(text(kWmDelay), FONT_14x18), 80);
    auto* mark = new Buttonbox(marks[side]);
    mark->disableFocus(true);
    // The mark's 20 pixels and the label's 80 add up to the 100 of the rows above, which keeps the
    // four columns in line.
    row->addComponent(mark, 20);
    for (int d = 0; d < 4; ++d) {
      delays[side][d] = createIntbox(0, 100, 0, &seconds_, row, 53);
      // Delays count tenths of a second, so the maximum of 100 reads 10.0.
      delays[side][d]->setDecimals(1);
    }
    content->addComponent(row);
  }
}

void FormSnapRoll::setValues() {
  loading = 1;
  model->startEditing();
  if (FlightMode* mode = model->getFlightMode(shownFlightMode)) {
    const SnapRoll& s = mode->snapRoll;
    masterBox->switchItem = s.masterSwitch;
    // The master switch is shown only in mode 0; with any other mode its label and box are hidden.
    masterLabel->setVisible(s.mode == 0);
    masterBox->setVisible(s.mode == 0);
    scopeButton->image = wingmix::snapGlobal(model) ? &Images::Global : &Images::Single;
    modeBox->setIndex(s.mode ? 1 : 0);
    for (int d = 0; d < 4; ++d) {
      rates[0][d]->setValue(s.aileron[d], true);
      rates[1][d]->setValue(s.elevator[d], true);
      rates[2][d]->setValue(s.rudder[d], true);
      delaysPos[d]->setValue(s.delayPos[d], true);
      delaysNeg[d]->setValue(s.delayNeg[d], true);
      switches[d]->switchItem = s.switches[d];
    }
  }
  model->finishEditing(false);
  loading = 0;
}

void FormSnapRoll::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSnapRoll*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  // The record is built completely from the boxes, whichever of them changed. The master switch is
  // read even while its box is hidden, so changing the mode does not lose it.
  SnapRoll r;
  r.mode = self->modeBox->selectedIndex() != 0 ? 1 : 0;
  r.masterSwitch = self->masterBox->switchItem;
  for (int d = 0; d < 4; ++d) {
    r.aileron[d] = int8_t(self->rates[0][d]->value);
    r.elevator[d] = int8_t(self->rates[1][d]->value);
    r.rudder[d] = int8_t(self->rates[2][d]->value);
    r.delayPos[d] = uint8_t(self->delaysPos[d]->value);
    r.delayNeg[d] = uint8_t(self->delaysNeg[d]->value);
    r.switches[d] = self->switches[d]->switchItem;
  }
  // Repeated here because an edit does not pass through setValues, and the mode may be what has
  // just changed.
  self->masterLabel->setVisible(r.mode == 0);
  self->masterBox->setVisible(r.mode == 0);
  Model* m = self->model;
  m->startEditing();
  wingmix::writeSnap(m, self->shownFlightMode, r);
  m->finishEditing(true);
}

void FormSnapRoll::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormSnapRoll*>(context);
  if (!tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  // As in the other forms, only going global is confirmed, and the question comes before the model
  // is opened for editing.
  if (self->scopeButton->image == &Images::Single && !tuneform::ask(kWmApplyChanges, kWmGlobal)) return;
  Model* m = self->model;
  m->startEditing();
  self->scopeButton->image = wingmix::toggleSnapGlobal(m, self->shownFlightMode) ? &Images::Global : &Images::Single;
  m->finishEditing(true);
}

bool FormSnapRoll::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    case BTN_F2:
      // Opens the monitor but still returns false, so the key is not reported as handled; F5 and
      // ESC return true.
      tuneform::openOutputMonitor();
      return false;
    default:
      return false;
  }
}

bool FormSnapRoll::timerCallback() {
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  model->startEditing();
  const int direction = wingmix::snapRunning(model);
  model->finishEditing(false);
  // A negative direction means that no snap roll is running and brings back the resting picture.
  // Directions 0 to 3 show their arrow; a number beyond that leaves the caption unchanged.
  if (direction < 0) buttons[0].caption = &Images::Dec;
  else if (const Image* picture = snapPicture(direction)) buttons[0].caption = picture;
  return true;
}

void FormSnapRoll::printForm(DisplayAdapter* a) {
  // The pictures and the line stand on the spacer row and scroll with it.
  DisplayAdapter rows(a);
  // listSurface returns an offset that is taken off each coordinate below, so 123 or 35 can be
  // read as positions in the form. The line runs from -p to width - p and so keeps the full width.
  const int p = listSurface(&rows);
  const int xs[4] = {123, 176, 229, 278};
  // The index stays within 0 to 3, so snapPicture cannot return null here.
  for (int d = 0; d < 4; ++d) rows.bitmap(*snapPicture(d), xs[d] - p, 35 - p);
  Form::setColor(&rows, ColorRole(1));
  rows.line(-p, 28 - p, int(a->width) - p, 28 - p);
}
