/*
 * Edits how strongly two functions act on each tail or wing servo, one row per function and one
 * column per servo. One class serves three designs, whose differences are held in a constant Kind
 * record. The constructor sizes the grid from it, and setValues fills the boxes from the flight
 * mode's ailevator array. An edit goes through wingmix::editShares, which may alter further
 * columns, so those are read back into their boxes. The loading member keeps this refilling apart
 * from edits by the user.
 */
#include "tuning/formvtail.h"

#include "menus/menutable.h"
#include "menus/wingmix.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "tuning/groupflags.h"
#include "ui/images_sources.h"
#include "ui/modelpictures.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {
enum : int { TXT_TAIL_VTAIL = 384, TXT_TAIL_AILEVATOR = 385, TXT_TAIL_DELTA = 386 };

// The context must point to the form's column count, which globalLocalChanged passes as the
// address of n.
void tailCopy(Model* model, int from, int to, void* context) {
  wingmix::copyShares(model, from, to, *static_cast<const int*>(context));
}

// Types 1 and 2 are named, and whatever else comes is taken as DELTA; kDelta itself carries 4.
wingmix::Tail tailOf(const FormTailMix::Kind& kind) {
  return kind.tailType == 1 ? wingmix::VTAIL : kind.tailType == 2 ? wingmix::AILEVATOR : wingmix::DELTA;
}
}  // namespace

// The form keeps a reference to its Kind, so these records have to outlive it, which static
// storage ensures. This design pairs the elevator with function 3, the other two with function 1.
const FormTailMix::Kind FormTailMix::kVTail = {TXT_TAIL_VTAIL, 1, &scope::vTailFlag, &Images::WingTailV,
                                               true, 3, TXT_RUDDER, true, false};
const FormTailMix::Kind FormTailMix::kAilevator = {TXT_TAIL_AILEVATOR, 2, &scope::ailevatorFlag,
                                                   &Images::WingTailClassic, true, 1, TXT_AILERON, true, false};
// The only kind without a picture and the only one whose column count follows the ailerons.
const FormTailMix::Kind FormTailMix::kDelta = {TXT_TAIL_DELTA, 4, &scope::deltaFlag, nullptr, false, 1,
                                               TXT_AILERON, false, true};

FormTailMix::FormTailMix(const Kind& k) : AeroTuneForm(config.getModel()), kind(k) {
  setSymKey();
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  setTitle(&text(kind.title));
  model->startEditing();
  n = kind.columnsFromAilerons ? model->getServoCount(1) : 2;
  // Four is the size of the box rows, the column texts and one half of the ailevator array. A
  // model with six aileron servos shows four columns.
  if (n > 4) n = 4;
  functionName(model, 2, TXT_ELEVATOR, rowNames[0]);
  functionName(model, kind.secondFunction, kind.secondMessage, rowNames[1]);
  // Both model and tail type must match; the result is held until the components are built.
  const bool applies = model->modelType == MODEL_AERO && model->tailType == kind.tailType;
  model->finishEditing(false);

  Row* head = new Row();
  head->addComponent(new Label(text(TXT_MODE).data, false, 10, Font_Enum(0)));
  scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
  head->addComponent(scopeButton, 50);
  addComponent(head);
  Row* picture = new Row();
  picture->disableFocus(true);
  if (kind.picture) {
    Buttonbox* p = new Buttonbox(nullptr, kind.picture, Font_Enum(0));
    p->disableFocus(true);
    picture->addComponent(p);
  } else {
    picture->addComponent(new Spacer(1, 8), 1);
    picture->fixedHeight = 8;
  }
  addComponent(picture);
  // Shared by headings and values, which keeps the columns aligned.
  const int16_t w = columnWidth(n);
  Row* cols = new Row();
  cols->disableFocus(true);
  // The row's name takes the width the value columns leave: the values stand under their
  // headings whatever the name.
  cols->addComponent(fillsRow(new Spacer(0, 0)));
  for (int c = 0; c < n; ++c) {
    // The texts live in members because the labels receive pointers to their characters.
    columnTexts[c].assign("S");
    columnTexts[c].int2string(c + 1, 0, 0, '.', false);
    if (kind.twoBlanks) columnTexts[c].append("  ");
    cols->addComponent(new Label(columnTexts[c].data, true, 10, Font_Enum(1)), w);
  }
  addComponent(cols);
  for (int r = 0; r < 2; ++r) {
    if (r == 1) addComponent(new Spacer(0, 4));
    Row* row = new Row();
    row->addComponent(fillsRow(new Label(rowNames[r].data, false, 10, Font_Enum(1))));
    for (int c = 0; c < n; ++c) {
      boxes[r][c] = new Intbox32(-100, 100, 50, 1, 3, &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
      // The option hides while the field shows, hence the negation.
      boxes[r][c]->setOption(Intbox32::HIDE_ICON, !kind.editArrow);
      boxes[r][c]->setChangeCallback(&selectedIndexChanged, this);
      row->addComponent(boxes[r][c], w);
    }
    addComponent(row);
  }
  scopeButton->setChangeCallback(&globalLocalChanged, this);
  if (!scope::appliesOrClose(applies)) return;
  setValues();
}

void FormTailMix::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FlightMode* fm = model->getFlightMode(shownFlightMode)) {
    // The array has a fixed stride of 4 whatever n is: elevator shares at 0 to 3, the second
    // function's at 4 to 7. With two columns, the second servo uses entries 1 and 5.
    for (int c = 0; c < n; ++c) {
      boxes[0][c]->setValue(fm->ailevator[c], true);
      boxes[1][c]->setValue(fm->ailevator[4 + c], true);
    }
    scopeButton->picture = scope::picture(kind.flag(model).isSet());
  }
  model->finishEditing(false);
}

void FormTailMix::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormTailMix*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  // Taken after the check above, which looks at the same member; in the other order the edit would
  // be ignored.
  scope::Loading guard(self->loading);
  m->startEditing();
  FlightMode* shown = m->getFlightMode(self->shownFlightMode);
  int values[2][4] = {};
  int row, column;
  // Besides the values this finds the row and column of the sender, from which editShares knows
  // what was changed.
  wingmix::readBoxes(self->boxes, self->n, sender, values, &row, &column);
  wingmix::editShares(m, self->shownFlightMode, tailOf(self->kind), self->n, values, row, column,
                      SymmetricDisp_Get() != 0);
  for (int c = 0; shown && c < self->n; ++c) {
    // The edited column is left alone so that refilling does not disturb the box in use. With the
    // symmetric setting the edit can reach other columns, which is why the rest is reloaded.
    if (sender == self->boxes[0][c] || sender == self->boxes[1][c]) continue;
    self->boxes[0][c]->setValue(shown->ailevator[c], true);
    self->boxes[1][c]->setValue(shown->ailevator[4 + c], true);
  }
  m->finishEditing(true);
}

void FormTailMix::globalLocalChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormTailMix*>(context);
  if (!self) return;
  // The address of n is the context that tailCopy reads the column count from.
  scope::toggle(self->model, self->shownFlightMode, self->loading, self->scopeButton,
                self->kind.flag(self->model), &tailCopy, &self->n);
}

bool FormTailMix::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  return handleAeroKeys(code, true);
}
