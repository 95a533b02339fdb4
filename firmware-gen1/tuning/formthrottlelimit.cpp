/*
 * Edits the throttle limiter of one flight mode and draws a gauge beside the list. The constructor
 * builds the boxes, checks that the limiter applies to the model, then loads them. After that a
 * box callback writes all boxes back as one set of values, and the timer reloads them when the
 * flight mode changes. The loading flag keeps a reload from being taken for an edit. printForm
 * draws from the boxes and from two throttle readings stored by the timer, so painting does not
 * touch the model.
 */
#include "tuning/formthrottlelimit.h"

#include "menus/throttlelimit.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kTlOk = 10,
  kTlPercent = 26,
  kTlSeconds = 27,
  kTlControl = 133,
  kTlExponential = 145,
  kTlDelayHead = 165,
  kTlGlobal = 207,
  kTlApplyChanges = 360,
  kTlRateHead = 365,
  kTlTitle = 461,
};

}  // namespace

FormThrottleLimit::FormThrottleLimit()
    : model(config.getModel()), title_(text(kTlTitle)), ok_(text(kTlOk)), percent_(text(kTlPercent)),
      seconds_(text(kTlSeconds)) {
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(78);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width - 80), int16_t(height - 5), 5, true, true));
  // Stays set until setValues clears it, so a callback raised while the menu is built cannot write
  // the initial box values into the model.
  loading = 1;
  shownFlightMode = int16_t(model->currentFlightMode);
  buildMenu();
  model->startEditing();
  const bool applies = throttlelimit::applies(model);
  model->finishEditing(false);
  // The answer is acted on only after finishEditing, because returning earlier would leave the
  // editing bracket open.
  if (!applies) {
    removeForm();
    return;
  }
  setValues();
  // Run once by hand so that the gauge has real throttle readings for its first paint instead of
  // zeros.
  timerCallback();
}

void FormThrottleLimit::buildMenu() {
  // A box is as wide as its longest value ("150%", "25.0s") with the unit.
  auto box = [this](int16_t lo, int16_t hi, int16_t initial, String* unit, int decimals) {
    auto* b = new Intbox(lo, hi, initial, 1, uint8_t(decimals ? 4 : 3), nullptr, FONT_14x18);
    b->setToAppend(unit);
    b->setDecimals(decimals);
    b->boxFlags |= Intbox::NO_LIST_ICON;
    b->callback = selectedIndexChanged;
    b->callbackContext = this;
    return b;
  };
  BigRow* head = new BigRow(4);
  head->addComponent(new Label(text(kTlControl), false, 0, FONT_14x18), 80);
  controlBox = new Inputbox(nullptr, FONT_14x18);
  controlBox->callback = selectedIndexChanged;
  controlBox->callbackContext = this;
  head->addComponent(controlBox, 70);
  head->addComponent(new Spacer(40, 0), 40);
  scopeButton = new Buttonbox(&Images::Global);
  scopeButton->callback = globalLocalChanged;
  scopeButton->callbackContext = this;
  head->addComponent(scopeButton, 40);
  content->addComponent(head);
  content->addComponent(new Spacer(-1, 15));
  BigRow* captions = new BigRow(2);
  auto* rate = new Label(text(kTlRateHead), FONT_10x12_BOLD);
  auto* delay = new Label(text(kTlDelayHead), FONT_10x12_BOLD);
  rate->setCenterAlignment(true);
  delay->setCenterAlignment(true);
  captions->addComponent(rate, 120);
  captions->addComponent(delay, 120);
  captions->disableFocus(true);
  content->addComponent(captions);
  BigRow* values = new BigRow(7);
  lowerBox = box(1, 150, 100, &percent_, 0);
  upperBox = box(1, 150, 120, &percent_, 0);
  // Delays are held in tenths of a second: 250 with one decimal shows as 25.0, and it still fits
  // the uint8_t it is stored in.
  delayDownBox = box(0, 250, 0, &seconds_, 1);
  delayUpBox = box(0, 250, 0, &seconds_, 1);
  values->addComponent(lowerBox, 48);
  values->addComponent(new Spacer(15, 0), 15);
  values->addComponent(upperBox, 48);
  values->addComponent(new Spacer(10, 0), 10);
  values->addComponent(delayDownBox, 48);
  values->addComponent(new Spacer(15, 0), 15);
  values->addComponent(delayUpBox, 48);
  content->addComponent(values);
  content->addComponent(new Spacer(-1, 15));
  BigRow* expo = new BigRow(2);
  expo->addComponent(new Label(text(kTlExponential), FONT_14x18), 184);
  expoBox = box(-100, 100, 0, &percent_, 0);
  expo->addComponent(expoBox, 48);
  content->addComponent(expo);
}

void FormThrottleLimit::setValues() {
  loading = 1;
  model->startEditing();
  if (throttlelimit::applies(model)) {
    const throttlelimit::Values v = throttlelimit::shown(model, shownFlightMode);
    controlBox->switchItem = v.control;
    upperBox->setValue(v.upper, true);
    lowerBox->setValue(v.lower, true);
    delayUpBox->setValue(v.delayUp, true);
    delayDownBox->setValue(v.delayDown, true);
    expoBox->setValue(v.expo, true);
    scopeButton->image = throttlelimit::global(model) ? &Images::Global : &Images::Single;
  }
  model->finishEditing(false);
  loading = 0;
}

void FormThrottleLimit::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormThrottleLimit*>(context);
  if (self->loading || self->shownFlightMode < 0) return;
  // All seven values are collected whichever box changed, since write takes the complete set. The
  // narrowing casts lose nothing: limits end at 150, delays at 250, and the exponential stays
  // within -100 to 100.
  throttlelimit::Values v;
  v.control = self->controlBox->switchItem;
  v.upper = uint8_t(self->upperBox->value);
  v.lower = uint8_t(self->lowerBox->value);
  v.delayUp = uint8_t(self->delayUpBox->value);
  v.delayDown = uint8_t(self->delayDownBox->value);
  v.expo = int8_t(self->expoBox->value);
  Model* m = self->model;
  m->startEditing();
  throttlelimit::write(m, self->shownFlightMode, v);
  m->finishEditing(true);
}

void FormThrottleLimit::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormThrottleLimit*>(context);
  if (!tuneform::takeClick(self->loading, self->shownFlightMode, sender)) return;
  // Only the step from single to global asks first; a refusal leaves both model and picture as
  // they were. The step back to single needs no answer.
  if (self->scopeButton->image == &Images::Single && !tuneform::ask(kTlApplyChanges, kTlGlobal)) return;
  Model* m = self->model;
  m->startEditing();
  self->scopeButton->image = throttlelimit::toggleGlobal(m, self->shownFlightMode) ? &Images::Global : &Images::Single;
  m->finishEditing(true);
}

bool FormThrottleLimit::buttonClicked(ButtonCode code, int) { return tuneform::monitorKeys(this, code); }

bool FormThrottleLimit::timerCallback() {
  // follow updates shownFlightMode through the pointer and returns true when the boxes have to be
  // reloaded for it.
  if (tuneform::follow(model, &shownFlightMode)) setValues();
  model->startEditing();
  if (ModelFunction* throttle = model->getFunctionById(FUNC_THROTTLE)) {
    throttleOutput = throttle->output;
    throttleStick = throttle->control.getValue();
  }
  model->finishEditing(false);
  return true;
}

void FormThrottleLimit::printForm(DisplayAdapter* a) {
  const int W = int(a->width), H = int(a->height), c = W - 45;
  Form::setColor(a, ColorRole(1));
  a->line(W - 75, 0, W - 75, H - 1);
  const int lower = throttlelimit::markY(lowerBox->value, false), upper = throttlelimit::markY(upperBox->value, true);
  a->line(c - 10, lower, c + 30, lower);
  a->line(c - 10, upper, c + 30, upper);
  a->line(c + 10, upper, c + 10, lower);
  a->rectangle(c, 50, 20, 70);
  a->setColor(GetColor(8));
  // The frame covers y 50 to 120 with zero at 85, and 8000 units span its 70 pixels. An output of
  // 4000 gives 85 - 35 = 50, a full bar; -4000 gives 120, an empty one. The test below skips the
  // empty bar and keeps the unsigned height from wrapping.
  const int top = 85 - throttleOutput * 70 / 8000;
  if (top < 120) a->filledRectangle(c + 2, top, 16, unsigned(120 - top));
  a->bitmap(Images::Arrow, c + 25, 81 - throttleStick * 70 / 8000);
}
