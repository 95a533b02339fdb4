/*
 * Edits a helicopter's throttle limit for one flight mode and draws a live gauge beside the boxes.
 * The constructor calls buildMenu first, since setValues and printForm use the boxes it creates.
 * setValues loads the boxes from throttlelimit::shown, and an edit sends the full set back through
 * Model::setThrottleLimit. The timer stores the throttle function's output and control in two
 * members, from which printForm draws the bar and the marker without touching the model.
 */
#include "tuning/formthrottlelimit.h"

#include <initializer_list>

#include "menus/menutable.h"
#include "menus/throttlelimit.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "tuning/groupflags.h"
#include "ui/images_sources.h"
#include "ui/modelpictures.h"
#include "ui/buttonbox.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {
enum : int { TXT_TL_TITLE = 461, TXT_TL_RATE = 365, TXT_TL_DELAY = 165, TXT_TL_EXPO = 145 };
constexpr uint8_t kTlHelpPage = 78;

// A nonzero decimals only moves the decimal point: a delay box with the range 0 to 250 and one
// decimal covers 0.0 to 25.0 seconds.
Intbox32* tlBox(int lo, int hi, int initial, int message, int decimals) {
  auto* b = new Intbox32(lo, hi, initial, 1, 4, &locale.get(LocaleMessages(message)), Font_Enum(0));
  if (decimals) b->setDecimals(decimals);
  return b;
}

// Going global: the shown mode's stored values once more through the model's setter, which
// now writes every flight mode.
void tlReapply(Model* model, int from, int, void*) { throttlelimit::reapply(model, from); }
}  // namespace

Form* FormThrottleLimit::instance(void*) { return new FormThrottleLimit(); }

FormThrottleLimit::FormThrottleLimit() : AeroTuneForm(config.getModel()) {
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  helpPage = kTlHelpPage;
  setTitle(&text(TXT_TL_TITLE));
  scope::Loading guard(loading);
  buildMenu();
  model->startEditing();
  const bool heli = model->modelType == MODEL_HELI;
  model->finishEditing(false);
  // On other model types neither the values nor the gauge readings are loaded.
  if (!scope::appliesOrClose(heli)) return;
  setValues();
  // Called directly so that the gauge has real readings at the first paint instead of the initial
  // zeros.
  timerCallback();
}

void FormThrottleLimit::buildMenu() {
  Row* r = new Row();
  r->addComponent(new Label(text(TXT_CONTROL).data, false, 10, Font_Enum(0)));
  controlBox = new Inputbox(nullptr, Font_Enum(0));
  r->addComponent(controlBox);
  scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
  r->addComponent(scopeButton, 50);
  addComponent(r);
  addComponent(new Spacer(0, 15));
  Row* heads = new Row();
  heads->disableFocus(true);
  // Two headings serve four boxes: the rate stands over the left pair, the delay over the right
  // pair.
  for (int message : {TXT_TL_RATE, TXT_TL_DELAY}) {
    Label* l = new Label(text(message).data, false, 0, Font_Enum(3));
    l->alignment = Label::ALIGN_CENTRED;
    heads->addComponent(l);
  }
  addComponent(heads);
  Row* values = new Row();
  // N is the lower side and P the upper one, in the order left to right. The initial numbers give
  // way to the stored ones in setValues.
  rangeNBox = tlBox(1, 150, 100, TXT_PERCENT, 0);
  rangePBox = tlBox(1, 150, 120, TXT_PERCENT, 0);
  delayNBox = tlBox(0, 250, 0, TXT_SECONDS, 1);
  delayPBox = tlBox(0, 250, 0, TXT_SECONDS, 1);
  values->addComponent(rangeNBox);
  values->addComponent(rangePBox);
  values->addComponent(new Spacer(10, 0), 10);
  values->addComponent(delayNBox);
  values->addComponent(delayPBox);
  addComponent(values);
  addComponent(new Spacer(0, 15));
  Row* expo = new Row();
  expo->addComponent(new Label(text(TXT_TL_EXPO).data, false, 10, Font_Enum(0)));
  expoBox = tlBox(-100, 100, 0, TXT_PERCENT, 0);
  expo->addComponent(expoBox);
  addComponent(expo);
  // The casts give the list one element type, which a braced list of different pointer types would
  // not have. The scope button is left out because it reports to another handler.
  for (FormComponent* c : {static_cast<FormComponent*>(controlBox), static_cast<FormComponent*>(rangeNBox),
                           static_cast<FormComponent*>(rangePBox), static_cast<FormComponent*>(delayNBox),
                           static_cast<FormComponent*>(delayPBox), static_cast<FormComponent*>(expoBox)})
    c->setChangeCallback(&selectedIndexChanged, this);
  scopeButton->setChangeCallback(&globalLocalChanged, this);
}

void FormThrottleLimit::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  // Tested again because setValues is an override that can also run after construction; for other
  // model types the boxes stay as they are.
  if (model->modelType == MODEL_HELI) {
    const throttlelimit::Values v = throttlelimit::shown(model, shownFlightMode);
    // If the mode has no control to point at, the box keeps its previous item while the numbers
    // below are still refreshed.
    if (model->getThrottleLimitControl(shownFlightMode)) controlBox->item = v.control;
    rangePBox->setValue(v.upper, true);
    rangeNBox->setValue(v.lower, true);
    delayPBox->setValue(v.delayUp, true);
    delayNBox->setValue(v.delayDown, true);
    expoBox->setValue(v.expo, true);
    scopeButton->picture = scope::picture(scope::throttleLimitFlag(model).isSet());
  }
  model->finishEditing(false);
}

void FormThrottleLimit::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormThrottleLimit*>(context);
  if (!self || scope::ignored(self->loading, self->shownFlightMode)) return;
  Model* m = self->model;
  m->startEditing();
  // Upper comes before lower and up before down, so P precedes N. A swapped pair would compile
  // without complaint, as the four share a type. The limits of 150 and 250 fit uint8_t, and -100
  // to 100 fits int8_t.
  m->setThrottleLimit(self->shownFlightMode, self->controlBox->item, uint8_t(self->rangePBox->value),
                      uint8_t(self->rangeNBox->value), uint8_t(self->delayPBox->value),
                      uint8_t(self->delayNBox->value), int8_t(self->expoBox->value));
  m->finishEditing(true);
}

void FormThrottleLimit::globalLocalChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormThrottleLimit*>(context);
  if (!self) return;
  // tlReapply needs no context, hence the null pointer.
  scope::toggle(self->model, self->shownFlightMode, self->loading, self->scopeButton,
                scope::throttleLimitFlag(self->model), &tlReapply, nullptr, scope::COPY_ONCE);
}

bool FormThrottleLimit::timerCallback() {
  AeroTuneForm::timerCallback();
  model->startEditing();
  // If function 4 is not found, the last readings stay and the gauge stands still.
  if (ModelFunction* throttle = model->getFunctionById(4)) {
    throttleOutput = throttle->output;
    throttleControl = throttle->control.getValue();
  }
  model->finishEditing(false);
  return true;
}

bool FormThrottleLimit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  return handleAeroKeys(code, false);
}

void FormThrottleLimit::printForm(DisplayAdapter* s) {
  const int W = s->width(), H = s->height();
  const int ox = s->offsetX(), oy = s->offsetY();
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(ox, oy, W, H, 5);
  DisplayAdapter left(s);
  // The form is laid out in a narrower area that leaves the right 80 pixels to the gauge.
  left.setDimensions(0, 5, W - 80, H - 5);
  Form::printForm(&left);

  Form::setColor(s, COLOR_TEXT);
  s->line(ox + W - 75, oy, ox + W - 75, oy + H - 1, 1);
  // At a rate of 100 the shift is 100 * 190 / 200 = 95, so the lines lie at 240 and 50, the ends
  // of the outline drawn below. At 150 the shift is 142 and the upper line rises to 3, beyond the
  // outline.
  const int yn = limitLineY(false, rangeNBox->value), yp = limitLineY(true, rangePBox->value);
  s->line(ox + W - 55, oy + yn, ox + W - 15, oy + yn, 1);
  s->line(ox + W - 55, oy + yp, ox + W - 15, oy + yp, 1);
  s->line(ox + W - 35, oy + yp, ox + W - 35, oy + yn, 1);
  s->roundedRectangle(ox + W - 45, oy + 50, 20, 190, 0);
  Form::setColor(s, COLOR_SELECTION);
  const int bar = barHeight(throttleOutput);
  // The bottom edge stays at 240 whatever the height. Output 0 gives a height of 95 from y 145,
  // output 4000 gives 190 from y 50, and -4000 gives 0, for which nothing is drawn.
  if (bar > 0) s->filledRectangle(ox + W - 43, oy + 145 - (bar - 95), 16, bar);
  const Image& arrow = Images::Arrow;
  Form::setColor(s, COLOR_TEXT);
  s->drawBitmap(arrow.data, W - 20, markerY(throttleControl) - arrow.height / 2, arrow.width, arrow.height,
                uint8_t(255), arrow.format);
}
