/*
 * Edits one servo record at a time and shows that channel's live output. setValues loads the
 * record numbered by shown into the boxes, and a change in a box sends the values back through
 * changedCallback; loading blocks the callbacks while the boxes are being filled. The timer
 * refreshes the live value, may move the focus to another row, and updates the balancer's point
 * and the key captions. The second form stores the clock panel's choice in the same model, which
 * it reaches through its owner, so the owner must outlive it.
 */
#include "menus/formservoparams.h"

#include "menus/clockpanel.h"
#include "menus/menucodes.h"
#include "menus/servosetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "telemetry/picklist.h"
#include "ui/curvebox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kSpYes = 8,
  kSpNo = 9,
  kSpOk = 10,
  kSpAuto = 17,
  kSpPercent = 26,
  kSpSeconds = 27,
  kSpClr = 41,
  kSpServoSetup = 64,
  kSpServoNo = 123,
  kSpSubtrim = 124,
  kSpMaxPositive = 125,
  kSpMaxNegative = 126,
  kSpLimitPositive = 127,
  kSpLimitNegative = 128,
  kSpDelays = 130,
  kSpReverse = 131,
  kSpServoBalancer = 569,
  kSpClockPanel = 582,
};
constexpr int kSpLabelWidth = 175;
constexpr int kSpBoxWidth = 130;
constexpr int kSpChannelCaptionWidth = 120;
constexpr int kSpDelayBoxWidth = 48;
// 310 - 2 * 48 = 214: the caption and the two delay boxes share 310 between them.
constexpr int kSpDelayCaptionWidth = 310 - 2 * kSpDelayBoxWidth;
// The pick-list sections the clock panel offers.
constexpr uint8_t kSpClockSections = 197;

// The limits are applied before the value is narrowed to 16 bits, so a large int cannot wrap. For
// 0 to 150, 180 gives 150 and -5 gives 0.
int16_t spClamp(int v, int lo, int hi) { return int16_t(v < lo ? lo : v > hi ? hi : v); }

}  // namespace

Form* FormServoParams::instance(void*) { return new FormServoParams(nullptr); }

int FormServoParams::outputPercent(int v) { return servoOutputPercent(v); }

// The header declares model ahead of wizardMode, so model is already set when originFlags is read;
// that order must stay. The flag is read just once, so close takes the same route even if the
// model's flags change while the form is open.
FormServoParams::FormServoParams(Model* m)
    : model(m ? m : config.getModel()),
      wizardMode((model->originFlags & Model::OF_NEW_MODEL) != 0),
      title_(text(kSpServoSetup)),
      ok_(text(kSpOk)),
      percent_(text(kSpPercent)),
      seconds_(text(kSpSeconds)),
      no_(text(kSpNo)),
      yes_(text(kSpYes)),
      auto_(text(kSpAuto)),
      clr_(text(kSpClr)) {
  // The order is a rule: setValues and changedCallback both treat index 1 as REVERSE set.
  reverseOptions_[0] = &no_;
  reverseOptions_[1] = &yes_;
  buttons[0] = {KEY_TEXT, &caption};
  buttons[1] = {KEY_PICTURE_INACTIVE, &Images::ButtonLeft};
  buttons[2] = {KEY_PICTURE, &Images::ButtonRight};
  buttons[3] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(64);
  setTitle(&title_);

  Row* first = new Row(2);
  channelLabel = new Label("", 0);
  liveBox = new Intbox(-150, 150, 0, 1, 4, &percent_, 0);
  // Read-only: no list icon.
  liveBox->boxFlags |= Intbox::NO_LIST_ICON;
  liveBox->disableFocus(true);
  first->addComponent(channelLabel, kSpLabelWidth);
  first->addComponent(liveBox, kSpBoxWidth);
  setFirstRow(first);

  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  setComponent(frame);

  model->startEditing();
  for (int i = 0; i < model->servos.count; ++i) {
    String* label = new String();
    setServoLabel(model, model->servos.data[i].servoCode, i, label);
    const int before = labels.count;
    labels.append(label);
    // An unchanged count means append could not take the label, so it is freed here and the list
    // ends early. setValues checks labels.count as well as the servo count, which keeps channels
    // without a label from being shown.
    if (labels.count == before) {
      delete label;
      break;
    }
  }
  model->finishEditing(false);

  // The channel selector shows a part's name with the channel number: it takes the room its
  // short caption leaves.
  Row* channelRow = new Row(2);
  channelRow->addComponent(new Label(text(kSpServoNo), 0), kSpChannelCaptionWidth);
  channelBox = new Selectbox(labels.data, labels.count, 0, false);
  channelBox->callback = selectedIndexChanged;
  channelBox->callbackContext = this;
  channelRow->addComponent(channelBox, kSpLabelWidth + kSpBoxWidth - kSpChannelCaptionWidth);
  // The rows must go into the frame in the order of the ROW_ constants, because followOutput
  // compares the focused index with them. A row inserted here needs the constants moved with it.
  frame->addComponent(channelRow);
  frame->addComponent(createIntbox(&subtrimBox, kSpSubtrim, -200, 200, 0));
  frame->addComponent(createIntbox(&maxPositiveBox, kSpMaxPositive, 0, 150, 100));
  frame->addComponent(createIntbox(&maxNegativeBox, kSpMaxNegative, -150, 0, -100));
  frame->addComponent(createIntbox(&limitPositiveBox, kSpLimitPositive, 0, 150, 125));
  frame->addComponent(createIntbox(&limitNegativeBox, kSpLimitNegative, -150, 0, -125));

  Row* reverseRow = new Row(2);
  reverseRow->addComponent(new Label(text(kSpReverse), 0), kSpLabelWidth);
  reverseBox = new Selectbox(reverseOptions_, 2, 0, false);
  reverseBox->callback = changedCallback;
  reverseBox->callbackContext = this;
  reverseRow->addComponent(reverseBox, kSpBoxWidth);
  frame->addComponent(reverseRow);
  frame->addComponent(new Spacer(-1, 5));

  // The two delays need only the width of "10.0s" each: their long caption takes the rest.
  Row* delays = new Row(3);
  delays->addComponent(new Label(text(kSpDelays), 0), kSpDelayCaptionWidth);
  // The delays are kept in tenths: with one decimal, a value of 25 reads as 2.5 and the upper
  // bound of 100 as 10.0.
  for (Intbox** box : {&delayPositiveBox, &delayNegativeBox}) {
    *box = new Intbox(0, 100, 0, 1, 4, &seconds_, 0);
    (*box)->setDecimals(1);
    (*box)->boxFlags |= Intbox::NO_LIST_ICON;
    (*box)->callback = changedCallback;
    (*box)->callbackContext = this;
    delays->addComponent(*box, kSpDelayBoxWidth);
  }
  frame->addComponent(delays);

  Row* pointRow = new Row(2);
  pointRow->addComponent(new Label(text(kSpServoBalancer), 0), kSpLabelWidth);
  pointLabel = new Label("", 0);
  pointRow->addComponent(pointLabel, kSpBoxWidth);
  frame->addComponent(pointRow);
  balancer = new Balancebox(0);
  balancer->callback = changedCallback;
  balancer->callbackContext = this;
  frame->addComponent(balancer);
  frame->setFocus(true, 0);
  // This comes last because it fills all the boxes made above. With no servos it returns at once
  // and shown stays -1, a state in which changedCallback and the timer do nothing.
  setValues(0);
}

// Clears a hold set with F4, so that it does not outlast the form. The label strings were
// allocated in the constructor and belong to this form, so they are deleted here.
FormServoParams::~FormServoParams() {
  model->startEditing();
  model->heldFunction = 0;
  model->finishEditing(false);
  for (int i = 0; i < labels.count; ++i) delete labels.data[i];
}

// The new box is handed back through the pointer and the row through the return value; the caller
// still has to add the row to a frame. The value given here is only a start, which setValues
// replaces as soon as a channel is loaded.
Row* FormServoParams::createIntbox(Intbox** box, int messageId, int16_t minimum, int16_t maximum,
                                   int16_t value) {
  Row* row = new Row(2);
  row->addComponent(new Label(text(messageId), 0), kSpLabelWidth);
  *box = new Intbox(minimum, maximum, value, 1, 4, &percent_, 0);
  (*box)->boxFlags |= Intbox::NO_LIST_ICON;
  (*box)->callback = changedCallback;
  (*box)->callbackContext = this;
  row->addComponent(*box, kSpBoxWidth);
  return row;
}

// A channel outside the list is ignored, which is what lets the arrow keys ask for shown - 1 or
// shown + 1 unchecked: on the first channel F2 asks for -1 and nothing changes.
void FormServoParams::setValues(int channel) {
  if (channel < 0 || channel >= model->servos.count || channel >= labels.count) return;
  // Raised before shown changes. A callback running halfway through the loading would otherwise
  // write boxes that still hold the previous channel's values into the new channel's record.
  loading = true;
  model->startEditing();
  shown = channel;
  const ModelServo& s = model->servos.data[channel];
  caption.assign("(");
  caption.int2string(channel + 1, 0, 0, '.', false);
  caption.append(")");
  // Stored values past a box's range show clamped (the file admits limits up to 200).
  subtrimBox->setValue(spClamp(s.middle, -200, 200), true);
  maxPositiveBox->setValue(spClamp(s.maxPositive, 0, 150), true);
  maxNegativeBox->setValue(spClamp(s.maxNegative, -150, 0), true);
  limitPositiveBox->setValue(spClamp(s.limitPositive, 0, 150), true);
  limitNegativeBox->setValue(spClamp(s.limitNegative, -150, 0), true);
  reverseBox->setIndex((s.flags & ModelServo::REVERSE) ? 1 : 0);
  delayPositiveBox->setValue(spClamp(s.delayPositive, 0, 100), true);
  delayNegativeBox->setValue(spClamp(s.delayNegative, 0, 100), true);
  balancer->setValues(s.curve);
  channelBox->setIndex(channel);
  channelLabel->setLabel(*labels.data[channel]);
  model->finishEditing(false);
  loading = false;
  checkButtons();
}

// Writes all the settings of the shown channel, whichever box called. Values that setValues
// clamped are therefore stored clamped: a limit of 180 shows as 150 and becomes 150 in the record
// with the next change of any box.
void FormServoParams::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormServoParams*>(context);
  Model* m = self->model;
  if (self->loading || self->shown < 0 || self->shown >= m->servos.count) return;
  m->startEditing();
  ModelServo& s = m->servos.data[self->shown];
  s.delayPositive = self->delayPositiveBox->value;
  s.delayNegative = self->delayNegativeBox->value;
  self->balancer->getValues(s.curve);
  s.maxPositive = self->maxPositiveBox->value;
  s.maxNegative = self->maxNegativeBox->value;
  s.limitPositive = self->limitPositiveBox->value;
  s.limitNegative = self->limitNegativeBox->value;
  s.middle = self->subtrimBox->value;
  // Only the REVERSE bit is touched; the other flags of the servo keep their state.
  if (self->reverseBox->selectedIndex() == 1) s.flags |= ModelServo::REVERSE;
  else s.flags &= uint8_t(~ModelServo::REVERSE);
  // True is passed here, where settings are stored. The other calls in this form, which follow
  // reads or a change of heldFunction, pass false.
  m->finishEditing(true);
}

void FormServoParams::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormServoParams*>(context);
  // setValues itself sets the index of channelBox, so without this test a load could start another
  // load.
  if (!self->loading) self->setValues(self->channelBox->selectedIndex());
}

bool FormServoParams::pointSelected() const { return balancer->selected >= 0; }

// The keys have two sets of captions, chosen by whether a balancer point is selected.
// buttonClicked makes the same test for F1 and F4, so a change to either set has to be made in
// both places.
void FormServoParams::checkButtons() {
  if (pointSelected()) {
    buttons[0] = {KEY_PICTURE, &Images::Options};
    buttons[1] = {balancer->smoothing ? uint32_t(KEY_TEXT_MARKED) : uint32_t(KEY_TEXT), &auto_};
    buttons[2] = {KEY_TEXT, &clr_};
    buttons[3] = {model->heldFunction != 0 ? uint32_t(KEY_PICTURE_MARKED) : uint32_t(KEY_PICTURE),
                  &Images::ServoHold};
  } else {
    buttons[0] = {KEY_TEXT, &caption};
    // The test also covers shown at -1. With four servos the right arrow goes inactive at shown 3,
    // and with a single servo both arrows are inactive.
    buttons[1] = {shown <= 0 ? uint32_t(KEY_PICTURE_INACTIVE) : uint32_t(KEY_PICTURE), &Images::ButtonLeft};
    buttons[2] = {shown >= model->servos.count - 1 ? uint32_t(KEY_PICTURE_INACTIVE) : uint32_t(KEY_PICTURE),
                  &Images::ButtonRight};
    buttons[3] = {KEY_PICTURE, &Images::ServoDisplay};
  }
}

// servoFollowRow picks the row that suits the output's move from previous to current; a negative
// answer leaves the focus alone.
void FormServoParams::followOutput(int previous, int current) {
  const int row = content->focusedIndex;
  const int target = servoFollowRow(previous, current, subtrimBox->value, row);
  if (target < 0) return;
  // The last branch takes any row not named before it as the negative limit, so this relies on
  // servoFollowRow giving a target only for the two travel and two limit rows.
  Intbox* from = row == ROW_MAX_POSITIVE   ? maxPositiveBox
                 : row == ROW_MAX_NEGATIVE ? maxNegativeBox
                 : row == ROW_LIMIT_POSITIVE ? limitPositiveBox
                                             : limitNegativeBox;
  // The box being left is closed by hand before the focus moves: its current value becomes the
  // saved one and the editing flags are cleared, so it is not left in editing once another row has
  // the focus.
  from->savedValue = from->value;
  from->boxFlags = uint8_t(from->boxFlags & ~(Intbox::EDITING | Intbox::CONFIRM_PENDING));
  content->setFocus(true, target);
  // The new row gets an Enter just as if the user had pressed it there.
  content->buttonClicked(BTN_ENTER, 1);
}

bool FormServoParams::timerCallback() {
  if (shown < 0 || shown >= model->servos.count) return false;
  model->startEditing();
  const ModelServo& s = model->servos.data[shown];
  // Read before setValue overwrites it, as followOutput needs both the old and the new output to
  // see a move across the centre.
  const int previous = liveBox->value;
  liveBox->setValue(int16_t(outputPercent(s.getLastValue())), true);
  // Copied while the model is held, because the balancer is only updated after finishEditing.
  const int16_t beforeCurve = s.getLastValueNoCurve();
  model->finishEditing(false);
  followOutput(previous, liveBox->value);
  balancer->setPoint(beforeCurve);
  String info;
  if (pointSelected()) {
    // balancer->selected indexes this array, so its size must match the balancer's 13 points.
    int8_t points[13];
    balancer->getValues(points);
    servoPointText(&info, points[balancer->selected], balancer->getActualPoint());
  }
  pointLabel->setLabel(info);
  // Run on each tick, so the captions follow when a point is selected or left in the balancer.
  checkButtons();
  return true;
}

// In wizard mode this ends the whole sequence: the menu is reset and all forms go. Otherwise only
// this form is removed.
void FormServoParams::close() {
  if (wizardMode) {
    TResetMenu();
    FormManager::instance(nullptr)->removeAllForms();
  } else {
    removeForm();
  }
}

bool FormServoParams::buttonClicked(ButtonCode code, int) {
  FormManager* manager = FormManager::instance(nullptr);
  switch (code) {
    case BTN_F1:
      if (!pointSelected()) return false;
      manager->addForm(new FormServoParamsEdit(this), true);
      return true;
    case BTN_F2:
      setValues(shown - 1);
      checkButtons();
      return true;
    case BTN_F3:
    case BTN_ENTER:
      setValues(shown + 1);
      checkButtons();
      return true;
    case BTN_F4:
      // With a point selected, F4 toggles the hold: the first press stores the function belonging
      // to the shown servo's code, the next one sets it back to 0. Without a point it opens the
      // output monitor; if createMenuForm returns null, the key still counts as handled.
      if (pointSelected()) {
        model->startEditing();
        if (model->heldFunction == 0 && shown >= 0 && shown < model->servos.count)
          model->heldFunction = Model::convertServoToFunction(model->servos.data[shown].servoCode);
        else
          model->heldFunction = 0;
        model->finishEditing(false);
        checkButtons();
      } else if (Form* monitor = createMenuForm(MC_RECEIVER_OUTPUT, nullptr)) {
        manager->addForm(monitor, true);
      }
      return true;
    case BTN_ESC:
      // Set before close, since returnValue passes it on in wizard mode: 1 after Esc, 0 after F5.
      // Outside wizard mode both give 0.
      result = 1;
      close();
      return true;
    case BTN_F5:
      close();
      return true;
    default:
      return false;
  }
}

FormServoParamsEdit::FormServoParamsEdit(FormServoParams* o)
    : owner(o), title_(text(kSpServoSetup)), ok_(text(kSpOk)) {
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // names and entries are filled side by side, the fixed choices first, and must be complete
  // before buildMenu hands them to the box.
  appendClockPanelFixed(names, entries);
  appendTelemetry(owner->model, names, entries, kSpClockSections);
  buildMenu();
  setValues();
}

// The strings in names belong to this form; entries holds its items by value and needs no loop.
FormServoParamsEdit::~FormServoParamsEdit() {
  for (int i = 0; i < names.count; ++i) delete names.data[i];
}

void FormServoParamsEdit::buildMenu() {
  content->addComponent(new Spacer(-1, 8));
  Row* caption = new Row(1);
  caption->addComponent(new Label(text(kSpClockPanel), 0));
  content->addComponent(caption);
  Row* row = new Row(1);
  box = new TelemetrySelectBox(entries, names, 0, false);
  box->callback = selectedIndexChanged;
  box->callbackContext = this;
  row->addComponent(box);
  content->addComponent(row);
  content->setFocus(true, 0);
}

void FormServoParamsEdit::setValues() {
  // Keeps selectedIndexChanged from storing the very choice that is just being read from the
  // model.
  loading = true;
  box->setIndex(clockPanelIndex(owner->model, entries));
  loading = false;
}

void FormServoParamsEdit::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormServoParamsEdit*>(context);
  if (self->loading) return;
  // The index counts within entries, the same list clockPanelIndex searched in setValues, so the
  // two must go on using one list.
  storeClockPanel(self->owner->model, self->entries, self->box->selectedIndex());
}

bool FormServoParamsEdit::buttonClicked(ButtonCode code, int) {
  // F5 and Esc both just close: a choice is stored as soon as it is picked, and Esc does not take
  // it back.
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}
