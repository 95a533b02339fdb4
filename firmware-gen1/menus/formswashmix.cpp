/*
 * Lets the user set three swash rates and a ring on the left and draws the swashplate's live tilt
 * on the right. The constructor fills the boxes from the model; a change in one of them stores all
 * the values through storeSwashRates, while the ring button goes through toggleSwashRing and then
 * reads the result back. printForm takes the roll and elevator outputs from the model at each
 * drawing and has livePoint turn them into a position in the square.
 */
#include "menus/formswashmix.h"

#include "menus/modelsetup.h"
#include "menus/swashmix.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/displayadapter.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kSwPercent = 26, kSwValue = 149, kSwSwashMix = 338, kSwSwashRing = 561 };
constexpr int kSwFrameWidth = 185;
constexpr int kSwLabelWidth = 105;
// 105 + 75 = 180, which stays within the frame's 185.
constexpr int kSwBoxWidth = 75;

}  // namespace

Form* FormSwashMix::instance(void*) { return new FormSwashMix(nullptr); }

FormSwashMix::FormSwashMix(Model* m)
    : SetupStepForm(m), title_(text(kSwSwashMix)), percent_(text(kSwPercent)) {
  // removeForm does not end the constructor: the rows are still built, so the box pointers are set
  // for a model of another type too.
  if (model->modelType != MODEL_HELI) removeForm();
  setHelp(71);
  setTitle(&title_);
  Frame* frame = new Frame(kSwFrameWidth, int16_t(height), 5, true, true);
  setComponent(frame);

  model->startEditing();
  // The order matters: the same index picks the label in swashRateLabel and the argument in
  // storeSwashRates.
  const int values[3] = {model->swashAileron, model->swashElevator, model->swashCollective};
  for (int i = 0; i < 3; ++i) {
    swashRateLabel(model, i, &labels_[i]);
    Row* row = new Row(2);
    row->addComponent(new Label(labels_[i].data, 0), kSwLabelWidth);
    rateBoxes[i] = new Intbox(-100, 100, int16_t(values[i]), 1, 4, &percent_, 0);
    rateBoxes[i]->boxFlags |= Intbox::NO_LIST_ICON;
    rateBoxes[i]->callback = selectedIndexChanged;
    rateBoxes[i]->callbackContext = this;
    row->addComponent(rateBoxes[i], kSwBoxWidth);
    frame->addComponent(row);
  }
  frame->addComponent(new Spacer(-1, 8));
  Row* ring = new Row(2);
  ring->addComponent(new Label(text(kSwSwashRing), 0), kSwLabelWidth);
  ringButton = new Buttonbox(swashRingOn(model) ? &Images::ConfirmSmall : &Images::RejectSmall);
  ringButton->toggle = 1;
  ringButton->callback = enabledIndexChanged;
  ringButton->callbackContext = this;
  ring->addComponent(ringButton, kSwBoxWidth);
  frame->addComponent(ring);
  ringRow = new Row(2);
  ringRow->addComponent(new Label(text(kSwValue), 0), kSwLabelWidth);
  ringBox = new Intbox(50, 150, int16_t(model->swashRingValue), 1, 4, &percent_, 0);
  ringBox->boxFlags |= Intbox::NO_LIST_ICON;
  ringBox->callback = selectedIndexChanged;
  ringBox->callbackContext = this;
  ringRow->addComponent(ringBox, kSwBoxWidth);
  ringRow->setVisible(swashRingOn(model));
  frame->addComponent(ringRow);
  model->finishEditing(false);
  frame->setFocus(true, 0);
}

// The ring value is passed along even while its row is hidden, so it is kept for when the ring is
// switched on again.
void FormSwashMix::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSwashMix*>(context);
  storeSwashRates(self->model, self->rateBoxes[0]->value, self->rateBoxes[1]->value,
                  self->rateBoxes[2]->value, self->ringBox->value);
}

void FormSwashMix::enabledIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormSwashMix*>(context);
  // The button's own selected state is put back, because on and off are shown by its image, which
  // follows the model.
  self->ringButton->selected = 0;
  toggleSwashRing(self->model);
  if (self->model->modelType != MODEL_HELI) return;
  const bool on = swashRingOn(self->model);
  self->ringButton->image = on ? &Images::ConfirmSmall : &Images::RejectSmall;
  self->ringRow->setVisible(on);
}

bool FormSwashMix::buttonClicked(ButtonCode code, int) { return stepKeys(code); }

void FormSwashMix::livePoint(int r, int e, bool ring, int ringValue, int* x, int* y) {
  swashLivePoint<float>(r, e, ring, ringValue, x, y);
}

void FormSwashMix::printForm(DisplayAdapter* a) {
  // The picture keeps to the room right of the list: a ring wider than its square is cut there
  // rather than drawn through the values.
  DisplayAdapter picture(a);
  // The width is unsigned, so the difference is taken only when positive: at a width of 160, 160 -
  // 185 would wrap to 65511.
  picture.setDimensions(kSwFrameWidth, 0, uint16_t(a->width > kSwFrameWidth ? a->width - kSwFrameWidth : 0),
                        a->height);
  // Coordinates count from the picture's left edge at 185, so 15 here is 200 on the screen, and
  // the centre of the square lies at 65, 70.
  constexpr int kLeft = 200 - kSwFrameWidth, kTop = 20;
  setColor(&picture, 1);
  picture.rectangle(kLeft, kTop, 101, 101);
  picture.line(kLeft + 50, kTop, kLeft + 50, kTop + 100);
  picture.line(kLeft, kTop + 50, kLeft + 100, kTop + 50);
  model->startEditing();
  ModelFunction* roll = model->getFunctionById(FUNC_CYCLIC_ROLL);
  ModelFunction* elevator = model->getFunctionById(FUNC_CYCLIC_ELEVATOR);
  // Both functions must exist; if one is missing, the two outputs count as 0 rather than showing a
  // tilt along one axis.
  const int r = roll && elevator ? roll->output : 0;
  const int e = roll && elevator ? elevator->output : 0;
  const bool ring = swashRingOn(model);
  const int ringValue = model->swashRingValue;
  model->finishEditing(false);
  int x = 50, y = 50;
  livePoint(r, e, ring, ringValue, &x, &y);
  // The radius is half the value: 100 gives 50 and touches the square's sides, while 150 gives 75,
  // reaches x = -10 and is cut there. The test skips a radius of 0.
  if (ring && ringValue / 2 > 0) picture.circle(kLeft + 50, kTop + 50, unsigned(ringValue / 2));
  picture.circle(kLeft + x, kTop + y, 5);
}
