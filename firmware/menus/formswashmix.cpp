/*
 * Lets the user set three swashplate rates and the ring, and draws the resulting cyclic point
 * beside the controls. The constructor fills the boxes from the model inside one editing bracket.
 * After that each box change writes all values back through one callback, while the ring button
 * toggles the ring and then re-reads the model to update its picture and the ring row. Drawing
 * reads the live outputs on each pass and keeps no copy of them.
 */
#include "menus/formswashmix.h"

#include <math.h>

#include "menus/swashmix.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

enum : int { TXT_SWASH_MIX = 338, TXT_SWASH_RING = 561 };
constexpr int kBox = 101;

bool ringOn(const Model* m) { return swashRingOn(m); }

}  // namespace

Form* FormSwashMix::instance(void*) { return new FormSwashMix(nullptr); }

FormSwashMix::FormSwashMix(Model* m) : SetupStepForm(m) {
  setStepButtons();
  if (model->modelType != MODEL_HELI) Form::removeForm();
  helpPage = 71;
  setTitle(&text(TXT_SWASH_MIX));

  model->startEditing();
  const int values[3] = {model->swashAileron, model->swashElevator, model->swashCollective};
  for (int i = 0; i < 3; ++i) {
    swashRateLabel(model, i, &labels[i]);
    Row* r = new Row();
    r->addComponent(new Label(labels[i].data, false, 10, Font_Enum(0)));
    rateBoxes[i] = new Intbox32(-100, 100, values[i], 1, 4,
                                &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
    rateBoxes[i]->setChangeCallback(&selectedIndexChanged, this);
    r->addComponent(rateBoxes[i]);
    addComponent(r);
  }
  addComponent(new Spacer(0, 8));
  Row* r = new Row();
  r->addComponent(new Label(text(TXT_SWASH_RING).data, false, 10, Font_Enum(0)));
  ringButton = new Buttonbox(nullptr, ringOn(model) ? &Images::ConfirmSmall : &Images::RejectSmall,
                             Font_Enum(0));
  ringButton->clickAction = Delegate<void()>(this, [](const void* o) {
    enabledIndexChanged(const_cast<void*>(o), nullptr);
  });
  r->addComponent(ringButton);
  addComponent(r);
  ringRow = new Row();
  ringRow->addComponent(new Label(text(TXT_VALUE).data, false, 10, Font_Enum(0)));
  ringBox = new Intbox32(50, 150, model->swashRingValue, 1, 4, &locale.get(LocaleMessages(TXT_PERCENT)),
                         Font_Enum(0));
  ringBox->setChangeCallback(&selectedIndexChanged, this);
  ringRow->addComponent(ringBox);
  // The ring row is built even with the ring off and only hidden, because selectedIndexChanged
  // reads ringBox whatever its visibility.
  ringRow->setVisible(ringOn(model));
  addComponent(ringRow);
  model->finishEditing(false);
}

// Shared by the three rate boxes and the ring box. It ignores the sender and stores all four
// values, in the order aileron, elevator, collective, ring used by the constructor.
void FormSwashMix::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSwashMix*>(context);
  Model* m = self->model;
  storeSwashRates(m, self->rateBoxes[0]->value, self->rateBoxes[1]->value, self->rateBoxes[2]->value,
                  self->ringBox->value);
}

void FormSwashMix::enabledIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSwashMix*>(context);
  Model* m = self->model;
  self->ringButton->selected = 0;
  toggleSwashRing(m);
  // Picture and row visibility come from the model after the toggle rather than from a local flip,
  // so they show what was stored.
  if (m->modelType == MODEL_HELI) {
    self->ringButton->picture = ringOn(m) ? &Images::ConfirmSmall : &Images::RejectSmall;
    self->ringRow->setVisible(ringOn(m));
  }
}

bool FormSwashMix::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  return handleStepKeys(code);
}

void FormSwashMix::livePoint(int r, int e, bool ring, int ringValue, int* x, int* y) {
  swashLivePoint<double>(r, e, ring, ringValue, x, y);
}

void FormSwashMix::printForm(DisplayAdapter* s) {
  const int W = s->width(), H = s->height();
  const int ox = s->offsetX(), oy = s->offsetY();
  Form::setColor(s, ColorRole(6));
  s->filledRoundedRectangle(ox, oy, W, H, 5);
  DisplayAdapter left(s);
  left.setDimensions(0, 0, W - kDrawingSpace, H);
  Form::printForm(&left);

  Form::setColor(s, ColorRole(1));
  // With W = 320 the controls end at 199 and the box covers 209 to 309, which leaves a gap of 10
  // pixels on either side of it.
  const int bx = ox + W - 111, by = oy + 20;
  s->roundedRectangle(bx, by, kBox, kBox, 0);
  s->line(bx + 50, by, bx + 50, by + 100, 1);
  s->line(bx, by + 50, bx + 100, by + 50, 1);
  model->startEditing();
  ModelFunction* roll = model->getFunctionById(FUNC_CYCLIC_ROLL);
  ModelFunction* elevator = model->getFunctionById(FUNC_CYCLIC_ELEVATOR);
  const bool ring = ringOn(model);
  const int ringValue = model->swashRingValue;
  // The centre of the box stands in when either cyclic function is missing, so the point is still
  // drawn.
  int x = 50, y = 50;
  if (roll && elevator) livePoint(roll->output, elevator->output, ring, ringValue, &x, &y);
  model->finishEditing(false);
  // The value is halved to a radius: 100 gives 50, which just reaches the box edges, and 150 gives
  // 75, which goes beyond them.
  if (ring && ringValue / 2 > 0) s->circle(bx + 50, by + 50, ringValue / 2);
  s->circle(bx + x, by + y, 5);
}
