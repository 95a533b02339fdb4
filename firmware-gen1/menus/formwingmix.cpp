/*
 * Builds and runs the form behind the three tail mixes, with one table entry per tail for title,
 * help page, picture and captions. The constructor lays out two rows of n boxes and setValues
 * fills them from the flight mode shown. An edit collects the boxes, goes to the model through
 * wingmix::editShares, and the other boxes are then refreshed from the result. Mix values are read
 * and changed between startEditing and finishEditing, which gets true after a change and false
 * after reading only. While loading is set, box callbacks are ignored.
 */
#include "menus/formwingmix.h"

#include "menus/finetune.h"
#include "menus/menucodes.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kWmOk = 10,
  kWmSym = 23,
  kWmPercent = 26,
  kWmMode = 38,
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
  // Text id for the name of the second row when the model has no such function.
  int secondFallback;
};

// The enum value is the index, so the entries must stay in the order of wingmix::Tail.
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
  // Stays set until the boxes hold the model's values, so that nothing written during set-up
  // counts as an edit.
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
  n = wingmix::columns(model, tail);
  const int16_t codes[2] = {FUNC_ELEVATOR, wingmix::secondFunction(tail)};
  const int fallbacks[2] = {kWmElevator, k.secondFallback};
  for (int r = 0; r < 2; ++r) {
    ModelFunction* f = model->getFunctionById(codes[r]);
    // The model's own label wins; the language text is used only when the lookup gives null, for
    // example text 108 for the elevator row.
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
  // Captions and boxes share this width so that the columns line up beside the 50 wide name: n = 2
  // gives 130 each, n = 4 gives 65. The test keeps n = 0 from dividing by zero.
  const int16_t w = int16_t(n > 0 ? 260 / n : 260);
  BigRow* captions = new BigRow(int16_t(n + 1));
  captions->addComponent(new Spacer(50, 0), 50);
  for (int c = 0; c < n; ++c) {
    // Column 0 becomes "S1" and column 3 "S4". The arrays have four places per row, so n must not
    // exceed 4.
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
    row->addComponent(new Label(rowNames_[r].data, FONT_14x18_BOLD), 50);
    for (int c = 0; c < n; ++c) {
      boxes[r][c] = new Intbox(-100, 100, 50, 1, 4, nullptr, FONT_14x18);
      boxes[r][c]->setToAppend(text(kWmPercent));
      boxes[r][c]->callback = selectedIndexChanged;
      boxes[r][c]->callbackContext = this;
      row->addComponent(boxes[r][c], w);
    }
    content->addComponent(row);
  }
  // A mix that does not fit the model closes its form at once. loading stays set on this path, so
  // selectedIndexChanged does nothing.
  if (!applies) {
    removeForm();
    return;
  }
  setValues();
  loading = 0;
}

void FormTailMix::setSymKey() { buttons[0] = {SymmetricDisp_Get() ? KEY_TEXT_MARKED : KEY_TEXT, &sym_}; }

// Restores the earlier loading instead of clearing it, because the constructor calls this with
// loading already set. Without a flight mode the boxes and the scope picture keep what they show.
void FormTailMix::setValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* mode = model->getFlightMode(shownFlightMode)) {
    for (int c = 0; c < n; ++c) {
      boxes[0][c]->setValue(mode->ailevator[c], true);
      // The eight shares lie in one array: 0 to 3 for row 0, 4 to 7 for row 1. With n = 2 the form
      // shows 0, 1, 4 and 5.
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
  wingmix::readBoxes(self->boxes, self->n, sender, values, &row, &column);
  Model* m = self->model;
  m->startEditing();
  // A callback raised by the setValue calls below returns at once instead of starting a second
  // edit.
  self->loading = 1;
  wingmix::editShares(m, self->shownFlightMode, self->tail, self->n, values, row, column, SymmetricDisp_Get() != 0);
  if (FlightMode* shown = m->getFlightMode(self->shownFlightMode))
    for (int r = 0; r < 2; ++r)
      for (int c = 0; c < self->n; ++c)
        if (self->boxes[r][c] != sender) self->boxes[r][c]->setValue(shown->ailevator[4 * r + c], true);
  self->loading = 0;
  m->finishEditing(true);
}

// The picture on the button doubles as the state: from Single the user must confirm before the mix
// becomes global, while the way back asks nothing.
void FormTailMix::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormTailMix*>(context);
  if (!tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  if (self->scopeButton->image == &Images::Single && !tuneform::ask(kWmApplyChanges, kWmGlobal)) return;
  Model* m = self->model;
  m->startEditing();
  self->scopeButton->image =
      wingmix::toggleGlobal(m, self->shownFlightMode, self->tail, self->n) ? &Images::Global : &Images::Single;
  m->finishEditing(true);
}

// F1 changes only the setting and its key; the shares stay as they are until the next edit, which
// passes the setting to editShares.
bool FormTailMix::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      SymmetricDisp_Toggle();
      setSymKey();
      return true;
    case BTN_F2:
      tuneform::openOutputMonitor();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormTailMix::timerCallback() {
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  return true;
}
