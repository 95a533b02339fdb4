// The settings of one free mix and its curve editor.
#include <stdio.h>

#include "menus/freemix.h"
#include "menus/funccurve.h"
#include "model/model.h"
#include "runtime/config.h"
#include "tuning/flightscope.h"
#include "tuning/formmixer.h"
#include "tuning/scopepictures.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/curvebox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

using namespace tune;

namespace {

// Width of one delay box. The heading above the two switch delays spans twice this, 144, so both
// follow from one number.
constexpr int16_t kDelayWidth = 72;

// freemix::name either returns a label or returns null and leaves a text id in id, which is then
// looked up. The pointer belongs to the model or the text table, so callers copy it into a String
// while the model is still open for editing.
const char* mixFunctionName(Model* m, int16_t code, bool master) {
  int16_t id = 0;
  const char* label = freemix::name(m, code, master, &id);
  return label ? label : tx(id).data;
}

const Image* mixOptionPicture(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

// All option buttons share one callback, and buttonChanged tells them apart by comparing pointers.
// The cross is a starting picture that setOptionImages replaces.
Buttonbox* mixOptionButton(FormMixerSetting* form) {
  Buttonbox* b = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
  b->setChangeCallback(&FormMixerSetting::buttonChanged, form);
  return b;
}

// A picture that only displays a state, so it is kept out of the focus.
Buttonbox* mixStateImage() {
  Buttonbox* b = new Buttonbox(nullptr, &Images::Inc, Font_Enum(0));
  b->disableFocus(true);
  return b;
}

// image may be null for an option that has no state picture; the button then follows the label
// directly.
Row* mixOptionRow(int message, Buttonbox* image, Buttonbox* button) {
  Row* row = new Row();
  row->addComponent(new Label(tx(message).data, false, 10, Font_Enum(0)));
  if (image) row->addComponent(image, 40);
  row->addComponent(button, 50);
  return row;
}

}  // namespace

// The array is static, so the pointer stays valid after the return. The texts are looked up again
// on each call, and all callers share the one array.
const char* const* curveTypeTexts() {
  static const char* texts[12];
  for (int i = 0; i < 12; ++i) texts[i] = tx(funccurve::kCurveTypeTexts[i]).data;
  return texts;
}

// ---- Settings of one mix ----

FormMixerSetting::FormMixerSetting(Model* m, int mix) : model(m ? m : config.getModel()), mixIndex(mix) {
  // Holds off selectedIndexChanged while the boxes are created with their default values; without
  // it such a default could be written over the stored mix.
  scope::Loading guard(loading);
  model->startEditing();
  FunctionMixDest* dest = model->getMixConnection(mixIndex);
  // A missing connection counts as one servo, for which buildMenu leaves out the output rows. The
  // count has to be known before buildMenu and setValues run.
  servoCount = dest ? model->getServoCount(dest->destination) : 1;
  model->finishEditing(false);
  shownFlightMode = scope::activeMode(model);
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(3, SOFTKEY_IMAGE, &Images::Curve);
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  helpPage = 30;
  setTitle(&tx(TM_FREE_MIXES));
  backgroundFlag = 6;
  buildMenu();
  setValues();
}

// Looked up on each use and not kept, because the record depends on the shown flight mode, which
// can change while the form is open. It can be null, and the callers here test for that.
FunctionMix* FormMixerSetting::shownMix() { return freemix::record(model, shownFlightMode, mixIndex); }

bool FormMixerSetting::global() { return freemix::global(model, mixIndex); }

// Creates the components once; the values come later from setValues. Rows that do not apply to
// this mix are not built and their pointers stay null, so other methods must test outputs,
// asymmetricButton and directionButton before using them.
void FormMixerSetting::buildMenu() {
  model->startEditing();
  const freemix::Ends ends = freemix::ends(model, mixIndex);
  heading.assign(mixFunctionName(model, ends.source, true));
  heading.append(" >> ");
  heading.append(mixFunctionName(model, ends.destination, false));
  const bool throttleMaster = ends.throttleSource;
  // A MODEL_AERO model gets the direction row for any mix. A MODEL_GENERAL model gets it only with
  // more than one motor and the throttle as source: two motors with throttle as master show it,
  // one motor does not.
  const bool directionRow = model->modelType == MODEL_AERO ||
                            (model->modelType == MODEL_GENERAL && model->motorCount > 1 && ends.source == FUNC_THROTTLE);
  model->finishEditing(false);

  Row* r1 = new Row();
  r1->addComponent(new Label(heading.data, false, 10, Font_Enum(1)));
  scopeButton = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
  scopeButton->setChangeCallback(&globalLocalChanged, this);
  r1->addComponent(scopeButton, 50);
  addComponent(r1);
  addComponent(new Spacer(0, int16_t(Font::getFontHeight(Font_Enum(0)) / 2)));
  Row* r3 = new Row();
  r3->addComponent(new Label(tx(TM_MASTER_VALUE).data, false, 10, Font_Enum(0)));
  Label* sw = new Label(tx(TM_SWITCH).data, true, 10, Font_Enum(0));
  r3->addComponent(sw);
  r3->addComponent(new Spacer(0, 0), 86);
  r3->addComponent(new Label(tx(TM_CURVE).data, false, 10, Font_Enum(0)), 80);
  r3->disableFocus(true);
  addComponent(r3);
  Row* r4 = new Row();
  valueBox = new Intbox32(-100, 100, 0, 1, 4, &tx(TM_PERCENT), Font_Enum(0));
  valueBox->setChangeCallback(&selectedIndexChanged, this);
  r4->addComponent(valueBox);
  effective = new Label("", false, 0, Font_Enum(3));
  r4->addComponent(effective);
  r4->addComponent(new Spacer(0, 0));
  switchBox = new Inputbox(nullptr, Font_Enum(0));
  switchBox->setChangeCallback(&selectedIndexChanged, this);
  r4->addComponent(switchBox);
  r4->addComponent(new Spacer(0, 0), 86);
  preview = new CurveSmallbox(Font_Enum(0));
  preview->setChangeCallback(&curveClicked, this);
  r4->addComponent(preview, 80);
  addComponent(r4);
  addComponent(new Spacer(0, 2));
  Frame* line = new Frame(-1, 0, false, false);
  // A frame one unit high with a border serves as the dividing line.
  line->fixedHeight = 1;
  line->setBorder(BORDER_RECTANGLE, 0xFF000000, false, 0xFF000000, false);
  addComponent(line);
  addComponent(new Spacer(0, 2));
  Row* r6 = new Row();
  r6->addComponent(new Spacer(0, 0), 101);
  r6->addComponent(new Label(tx(TM_SOURCE_HEAD).data, false, 0, Font_Enum(3)));
  r6->addComponent(new Spacer(0, 0));
  // Centred over the two switch delay boxes below it, clear of the row's right edge.
  Label* switchHead = new Label(tx(TM_SWITCH_HEAD).data, false, 0, Font_Enum(3));
  switchHead->alignment = Label::ALIGN_CENTRED;
  r6->addComponent(switchHead, 2 * kDelayWidth);
  r6->disableFocus(true);
  addComponent(r6);
  Row* r7 = new Row();
  r7->addComponent(new Label(tx(TM_DELAY).data, false, 10, Font_Enum(1)));
  // Order matters: setValues and selectedIndexChanged use the same four positions, negative and
  // positive delay, then the same pair for the switch. With one decimal, a stored 25 reads as 2.5
  // and the limit of 100 as 10.0. The spacer after the second box sets the two pairs apart.
  for (int k = 0; k < 4; ++k) {
    delays[k] = new Intbox32(0, 100, 0, 1, 4, &tx(TM_SECONDS), Font_Enum(0));
    delays[k]->setDecimals(1);
    delays[k]->setChangeCallback(&selectedIndexChanged, this);
    r7->addComponent(delays[k], kDelayWidth);
    if (k == 1) r7->addComponent(new Spacer(0, 0));
  }
  addComponent(r7);
  addComponent(new Spacer(0, Font::getFontHeight(Font_Enum(0))));
  // A single servo needs no separate outputs, so the boxes stay null and the mix's output values
  // are not touched from this form.
  if (servoCount > 1) {
    // The columns get narrower as servos are added, by integer division: two servos give 4500 / 35
    // = 128, three give 4500 / 45 = 100 and four give 4500 / 55 = 81. The total grows only from
    // 256 to 324, which leaves room for the first column.
    const int16_t w = int16_t(4500 / (10 * servoCount + 15));
    Row* names = new Row();
    // "Mix output" stands beside the servo names, where no +/- picture takes room from it; it
    // takes the width the value columns leave, as the output rows' first column does.
    names->addComponent(fillsRow(new Label(tx(TM_MIX_OUTPUT).data, false, 10, Font_Enum(1))));
    for (int k = 0; k < servoCount; ++k) {
      servoNames[k].assign("S");
      // Counts from one for the user: k = 0 becomes S1.
      servoNames[k].append(char('1' + k));
      names->addComponent(new Label(servoNames[k].data, true, 0, Font_Enum(0)), w);
    }
    names->disableFocus(true);
    addComponent(names);
    Row* pos = new Row();
    Row* neg = new Row();
    pos->addComponent(fillsRow(new Spacer(0, 0)));
    neg->addComponent(fillsRow(new Spacer(0, 0)));
    Buttonbox* inc = mixStateImage();
    Buttonbox* dec = mixStateImage();
    dec->picture = &Images::Dec;
    pos->addComponent(inc);
    neg->addComponent(dec);
    for (int k = 0; k < servoCount; ++k) {
      // The range 0 to 125 fits the int8_t used when the boxes are written back.
      outputs[k] = new Intbox32(0, 125, 100, 1, 3, &tx(TM_PERCENT), Font_Enum(0));
      outputsNeg[k] = new Intbox32(0, 125, 100, 1, 3, &tx(TM_PERCENT), Font_Enum(0));
      outputs[k]->setChangeCallback(&selectedIndexChanged, this);
      outputsNeg[k]->setChangeCallback(&selectedIndexChanged, this);
      pos->addComponent(outputs[k], w);
      neg->addComponent(outputsNeg[k], w);
    }
    addComponent(pos);
    addComponent(neg);
    addComponent(new Spacer(0, Font::getFontHeight(Font_Enum(0))));
  }
  if (throttleMaster) {
    asymmetricButton = mixOptionButton(this);
    addComponent(mixOptionRow(TM_THROTTLE_ASYMMETRIC, nullptr, asymmetricButton));
  }
  if (directionRow) {
    directionButton = mixOptionButton(this);
    directionImage = mixStateImage();
    addComponent(mixOptionRow(TM_SINGLE_DIRECTION, directionImage, directionButton));
  }
  masterLinkButton = mixOptionButton(this);
  masterLinkImage = mixStateImage();
  // Stays hidden until setOptionImages finds a link that is set.
  masterLinkImage->setVisible(false);
  addComponent(mixOptionRow(TM_MASTER_LINK, masterLinkImage, masterLinkButton));
  slaveLinkButton = mixOptionButton(this);
  slaveLinkImage = mixStateImage();
  slaveLinkImage->setVisible(false);
  addComponent(mixOptionRow(TM_SLAVE_LINK, slaveLinkImage, slaveLinkButton));
  trimButton = mixOptionButton(this);
  addComponent(mixOptionRow(TM_TRIM, nullptr, trimButton));
  slaveDrButton = mixOptionButton(this);
  addComponent(mixOptionRow(TM_SLAVE_DR, nullptr, slaveDrButton));
  diffButton = mixOptionButton(this);
  // The row itself is kept, because setOptionImages shows or hides it by the destination.
  diffRow = mixOptionRow(TM_AILERON_DIFF, nullptr, diffButton);
  addComponent(diffRow);
}

// Reads the model without opening it, so the caller must be between startEditing and
// finishEditing, as setValues and buttonChanged are. If the record or the connection is missing,
// the pictures stay as they were.
void FormMixerSetting::setOptionImages() {
  FunctionMix* mix = shownMix();
  FunctionMixDest* dest = model->getMixConnection(mixIndex);
  if (!mix || !dest) return;
  const uint8_t o = mix->options;
  if (directionButton) {
    directionButton->picture = mixOptionPicture(o & FunctionMix::DIRECTION);
    directionImage->picture = (o & FunctionMix::DIRECTION) ? &Images::SingleDir : &Images::DoubleDir;
  }
  // A link is more than on or off: 0 gives a cross and hides the state picture, 2 gives a tick
  // with the Dec picture, and any other value, such as 1, a tick with the Inc picture.
  const int links[2] = {freemix::link(*mix, 0), freemix::link(*mix, 1)};
  Buttonbox* buttons[2] = {masterLinkButton, slaveLinkButton};
  Buttonbox* images[2] = {masterLinkImage, slaveLinkImage};
  for (int k = 0; k < 2; ++k) {
    buttons[k]->picture = mixOptionPicture(links[k] != 0);
    images[k]->setVisible(links[k] != 0);
    images[k]->picture = links[k] == 2 ? &Images::Dec : &Images::Inc;
  }
  trimButton->picture = mixOptionPicture(o & FunctionMix::M_TRIM);
  slaveDrButton->picture = mixOptionPicture(o & FunctionMix::S_DR);
  diffButton->picture = mixOptionPicture(o & FunctionMix::S_DIFF);
  diffRow->setVisible(dest->destination == FUNC_AILERON);
  // This option is a flag of the connection, not of the flight mode's record like the options
  // above, so it reads the same in every mode.
  if (asymmetricButton) asymmetricButton->picture = mixOptionPicture(dest->flags & FunctionMixDest::FROM_LOW_END);
}

// Loads the record of the shown flight mode into the boxes. The guard keeps selectedIndexChanged
// from writing back while some boxes still hold the values of the former mode. Without a record
// nothing is changed.
void FormMixerSetting::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FunctionMix* mix = shownMix()) {
    previewCurve.take(*mix);
    // The preview is handed addresses inside previewCurve. That is a member, so they remain valid
    // after the model is closed again.
    preview->setValues(&previewCurve.type, previewCurve.xs, previewCurve.ys);
    scopeButton->picture = scope::picture(global());
    valueBox->setValue(mix->intensity, true);
    switchBox->item = mix->mixSwitch;
    const int d[4] = {mix->delayNeg, mix->delayPos, mix->switchDelayNeg, mix->switchDelayPos};
    for (int k = 0; k < 4; ++k) delays[k]->setValue(d[k], true);
    // The bound of 4 matches the size of the box arrays, and the null tests cover the single-servo
    // form, which has no output boxes.
    for (int k = 0; k < servoCount && k < 4; ++k) {
      if (outputs[k]) outputs[k]->setValue(mix->outputPos[k], true);
      if (outputsNeg[k]) outputsNeg[k]->setValue(mix->outputNeg[k], true);
    }
    setOptionImages();
  }
  model->finishEditing(false);
}

// One callback for the value, switch, delay and output boxes. It does not ask which one changed
// but gathers them all into one Settings and writes that, so every box must hold a loaded value
// before the first change; setValues in the constructor sees to it.
void FormMixerSetting::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormMixerSetting*>(context);
  if (self->loading) return;
  Model* m = self->model;
  m->startEditing();
  freemix::Settings settings;
  settings.value = int8_t(self->valueBox->value);
  for (int k = 0; k < 4; ++k) settings.delays[k] = uint8_t(self->delays[k]->value);
  settings.mixSwitch = self->switchBox->item;
  // Counts the output pairs that were filled in. It ends at 2 for two servos and stays 0 when the
  // boxes were not built, which tells a real setting from an unset array entry.
  settings.outputs = 0;
  for (int k = 0; k < self->servoCount && k < 4 && self->outputs[k] && self->outputsNeg[k]; ++k) {
    settings.outputPos[k] = int8_t(self->outputs[k]->value);
    settings.outputNeg[k] = int8_t(self->outputsNeg[k]->value);
    settings.outputs = k + 1;
  }
  freemix::writeSettings(m, self->shownFlightMode, self->mixIndex, settings);
  m->finishEditing(true);
}

void FormMixerSetting::buttonChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixerSetting*>(context);
  auto* b = static_cast<Buttonbox*>(sender);
  // takeClick decides whether this is a genuine click for the shown mode; otherwise nothing is
  // toggled.
  if (self->mixIndex < 0 || !scope::takeClick(self->loading, self->shownFlightMode, b)) return;
  Model* m = self->model;
  m->startEditing();
  // Pairs each button with its option. The table is built on every call because the buttons belong
  // to this form, and entries for rows that were not built are null and get skipped. A new option
  // button needs a line here, or its clicks change nothing.
  const struct {
    Buttonbox* button;
    freemix::Option option;
  } options[] = {{self->directionButton, freemix::OPT_DIRECTION},   {self->masterLinkButton, freemix::OPT_MASTER_LINK},
                 {self->slaveLinkButton, freemix::OPT_SLAVE_LINK},  {self->trimButton, freemix::OPT_TRIM},
                 {self->slaveDrButton, freemix::OPT_SLAVE_DR},      {self->diffButton, freemix::OPT_DIFF},
                 {self->asymmetricButton, freemix::OPT_THROTTLE_ASYMMETRIC}};
  for (const auto& o : options)
    if (o.button && o.button == b) freemix::toggleOption(m, self->shownFlightMode, self->mixIndex, o.option);
  // Must come before finishEditing, as it reads the record that was just toggled.
  self->setOptionImages();
  m->finishEditing(true);
}

void FormMixerSetting::globalLocalChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixerSetting*>(context);
  FunctionMixDest* dest = self->model->getMixConnection(self->mixIndex);
  if (!dest || self->mixIndex < 0) return;
  // Works on the connection's own flag by address. The lambda captures nothing and so can serve as
  // a plain function pointer; the mix index reaches it through the context.
  scope::toggle(self->model, self->shownFlightMode, self->loading, static_cast<Buttonbox*>(sender),
                scope::Flag{&dest->flags, FunctionMixDest::ALL_MODES},
                [](Model* model, int from, int, void* ctx) { freemix::copyToAll(model, from, *static_cast<int*>(ctx)); },
                &self->mixIndex, scope::ASK_BY_FLAG | scope::COPY_ONCE);
}

// Neither parameter but the context is used, which lets the curve key call this with a null
// sender. The curve editor has closed when setValues runs, so the preview picks up the new curve.
void FormMixerSetting::curveClicked(void* context, FormComponent*) {
  auto* self = static_cast<FormMixerSetting*>(context);
  FormManager::instance()->addForm(new FormMixerEdit(self->model, self->mixIndex), true);
  self->setValues();
}

void FormMixerSetting::effectiveText(String* out, int value, bool assigned, int16_t state) {
  const int n = freemix::effectiveValue(value, assigned, state);
  char text[16];
  // The number is padded to four places so the text keeps its width: 50 gives "(  50)" and -100
  // gives "(-100)". Even the longest int needs 11 characters, which with brackets and terminator
  // makes 14 of the 16.
  snprintf(text, sizeof text, "(%4d)", n);
  out->assign(text);
}

// The effective value is worked out on each drawing and not in setValues, because it follows
// delayedSwitch, which belongs to the running mix. It takes value and switch from the boxes; a
// missing connection counts as state 0.
void FormMixerSetting::printForm(DisplayAdapter* surface) {
  model->startEditing();
  FunctionMixDest* dest = model->getMixConnection(mixIndex);
  const int16_t state = dest ? dest->delayedSwitch : 0;
  model->finishEditing(false);
  effectiveText(&effective->text, valueBox->value, !switchBox->isUnassigned(), state);
  Form::printForm(surface);
}

bool FormMixerSetting::timerCallback() {
  // Reloads just when the flight mode has changed, so boxes are not reset under the user's hands
  // on every tick.
  if (scope::follow(model, &shownFlightMode)) setValues();
  return true;
}

bool FormMixerSetting::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F2:
      openOutputMonitor();
      return true;
    case BUTTON_F4:
      // Same path as a click on the preview, including the reload afterwards.
      if (mixIndex >= 0) curveClicked(this, nullptr);
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- The curve of one mix ----

FormMixerEdit::FormMixerEdit(Model* m, int mix) : model(m ? m : config.getModel()), mixIndex(mix) {
  scope::Loading guard(loading);
  shownFlightMode = scope::activeMode(model);
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonLeft);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonRight);
  setButton(2, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(3, SOFTKEY_IMAGE, &Images::ButtonUp);
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  helpPage = 30;
  setTitle(&tx(TM_MIXER_CURVE));
  backgroundFlag = 6;
  setLayout(FRAME_LAYOUT_SIDE, 192, -1, -1, -1);
  buildMenu();
  loading = 0;
  // Run once by hand, so that the curve keys and the live marker are right before the first timer
  // call. It uses curve and therefore has to follow buildMenu.
  timerCallback();
}

void FormMixerEdit::buildMenu() {
  model->startEditing();
  const freemix::Ends ends = freemix::ends(model, mixIndex);
  // A source without a name leaves this empty, and a spacer of one text line then takes the
  // label's place, so the rows below do not move up.
  masterName.assign(ends.sourceNamed ? mixFunctionName(model, ends.source, true) : "");
  slaveName.assign(mixFunctionName(model, ends.destination, false));
  model->finishEditing(false);
  if (masterName.length > 0) addComponent(new Label(masterName.data, false, 10, Font_Enum(0)));
  else addComponent(new Spacer(0, Font::getFontHeight(Font_Enum(0))));
  addComponent(new Label(">>>", false, 10, Font_Enum(3)));
  addComponent(new Label(slaveName.data, false, 10, Font_Enum(0)));
  addComponent(new Spacer(0, 15));
  addComponent(new Label(tx(TM_CURVE_TYPE).data, false, 10, Font_Enum(1)));
  Row* type = new Row();
  typeBox = new Selectbox(curveTypeTexts(), 12, Font_Enum(0), false);
  typeBox->setChangeCallback(&typeChangedCallback, this);
  type->addComponent(typeBox);
  addComponent(type);
  Row* smooth = new Row();
  smooth->addComponent(new Label(tx(TM_SMOOTH).data, false, 10, Font_Enum(0)));
  smoothButton = new Buttonbox(nullptr, &Images::RejectSmall, Font_Enum(0));
  smoothButton->setChangeCallback(&smoothButtonClicked, this);
  smooth->addComponent(smoothButton, 50);
  addComponent(smooth);
  Row* scopeRow = new Row();
  // Shows the scope as it was when the form was built. It has no callback and its row takes no
  // focus, as the scope is changed in the settings form or the list.
  Buttonbox* scopeImage = new Buttonbox(nullptr, scope::picture(ends.global), Font_Enum(0));
  scopeRow->addComponent(scopeImage);
  scopeRow->disableFocus(true);
  addComponent(scopeRow);
  curve = new Curvebox(Font_Enum(0));
  curve->setChangeCallback(&changedCallback, this);
  addComponent(curve);
  // Last, because it fills the type box, the smooth button and the curve, which must all exist.
  setValues();
}

// Loads curve, smoothing and type of the shown flight mode. Under the guard, typeChangedCallback
// and changedCallback return at once, so setting the curve or the type box does not write the
// curve back.
void FormMixerEdit::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FunctionMix* mix = freemix::record(model, shownFlightMode, mixIndex)) {
    curve->setValues(mix->curveType, mix->curveX, mix->curveY);
    curve->setSmooth(mix->smoothCurve != 0);
    smoothButton->picture = mix->smoothCurve ? &Images::ConfirmSmall : &Images::RejectSmall;
    // The list order differs from the stored type, so curveToIndex translates here and
    // indexToCurve translates back in typeChangedCallback.
    typeBox->setIndex(curveToIndex(mix->curveType));
  }
  model->finishEditing(false);
}

// Changes the curve box alone. The model receives type and points together through
// changedCallback.
void FormMixerEdit::typeChangedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormMixerEdit*>(context);
  if (self->loading) return;
  self->curve->setType(indexToCurve(self->typeBox->selected), true);
}

void FormMixerEdit::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormMixerEdit*>(context);
  if (self->loading || self->mixIndex < 0) return;
  Model* m = self->model;
  m->startEditing();
  CurveType type = 0;
  // Room for nine points, the whole of which is passed on to writeCurve along with the type.
  int8_t xs[9], ys[9];
  self->curve->getValues(&type, xs, ys);
  freemix::writeCurve(m, self->shownFlightMode, self->mixIndex, type, xs, ys);
  m->finishEditing(true);
}

void FormMixerEdit::smoothButtonClicked(void* context, FormComponent* sender) {
  auto* self = static_cast<FormMixerEdit*>(context);
  auto* b = static_cast<Buttonbox*>(sender);
  if (!scope::takeClick(self->loading, self->shownFlightMode, b)) return;
  Model* m = self->model;
  m->startEditing();
  // The record is tested first, since toggleSmooth needs one to work on. finishEditing lies
  // outside the test because it must close startEditing in either case.
  if (freemix::record(m, self->shownFlightMode, self->mixIndex)) {
    const bool on = freemix::toggleSmooth(m, self->shownFlightMode, self->mixIndex);
    b->picture = on ? &Images::ConfirmSmall : &Images::RejectSmall;
    // Button and curve both take the state that the model reports back, so they cannot disagree
    // with it.
    self->curve->setSmooth(on);
  }
  m->finishEditing(true);
}

bool FormMixerEdit::timerCallback() {
  // The flight mode is followed first, so that the keys and the marker below refer to the curve
  // now shown.
  if (scope::follow(model, &shownFlightMode)) setValues();
  setCurveKeys(*this, curve->selected, curve->count);
  model->startEditing();
  if (FunctionMixDest* dest = model->getMixConnection(mixIndex)) {
    // Moves the marker to the mix's present input and output. This happens on each call, while the
    // curve itself is reloaded only on a change of mode.
    curve->setPoint(dest->delayedA, freemix::markerOutput(*dest));
  }
  model->finishEditing(false);
  return true;
}

bool FormMixerEdit::buttonClicked(ButtonCode code, int count) {
  // The base form goes first. The four arrow softkeys have no case of their own here, so if it
  // does not take them they are reported as unhandled.
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    removeForm();
    return true;
  }
  return false;
}
