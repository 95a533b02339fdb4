/*
 * Edits one servo at a time: the boxes are loaded from the servo record at index shown, and a
 * change in one of them writes the whole set back into that record. Each load or write sits
 * between the model's startEditing and finishEditing, and the loading flag keeps callbacks quiet
 * while boxes are being filled. A timer feeds the live output to the display, lets the stick move
 * the focus between travel and limit rows, and refreshes the soft keys. Those keys change meaning
 * while a point of the balance curve is selected. The options form at the end works on the same
 * model through its owner pointer.
 */
#include "menus/5_formservoparams.h"

#include "menus/clockpanel.h"
#include "menus/servosetup.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/balancebox.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"

namespace {

enum : int {
  TXT_SERVO_NO = 123,
  TXT_SUBTRIM = 124,
  TXT_MAX_POSITIVE = 125,
  TXT_MAX_NEGATIVE = 126,
  TXT_LIMIT_POSITIVE = 127,
  TXT_LIMIT_NEGATIVE = 128,
  TXT_DELAYS = 130,
  TXT_REVERSE = 131,
  TXT_SERVO_BALANCER = 569,
  TXT_CLOCK_PANEL = 582,
};


}  // namespace

Form* FormServoParams::instance(void*) { return new FormServoParams(nullptr); }

FormServoParams::FormServoParams(Model* m) : model(m ? m : config.getModel()) {
  setButton(1, SOFTKEY_IMAGE_DISABLED, &Images::ButtonLeft);
  setButton(2, SOFTKEY_IMAGE, &Images::ButtonRight);
  setButton(3, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  helpPage = 64;
  setTitle(&text(TXT_SERVO_SETUP));
  backgroundFlag = 6;

  for (int i = 0; i < model->servos.count; ++i) {
    String* name = new String();
    setServoLabel(model, model->servos.data[i].servoCode, i, name);
    const int before = servoNames.count;
    // An unchanged count means the append did not take the pointer, so the name is deleted here
    // instead of leaking. The list can then be shorter than the servo list, which is why setValues
    // checks its index against servoNames.count separately.
    servoNames.append(name);
    if (servoNames.count == before) delete name;
  }

  Row* head = new Row();
  nameLabel = new Label("", false, 10, Font_Enum(0));
  liveBox = new Intbox32(-150, 150, 0, 1, 3, &locale.get(LocaleMessages(TXT_PERCENT)), Font_Enum(0));
  liveBox->setOption(Intbox32::HIDE_ICON, true);
  liveBox->margin = 10;
  head->addComponent(nameLabel);
  head->addComponent(liveBox);
  head->disableFocus(true);
  addComponent(head);
  Frame* separator = new Frame(-1, 0, false, false);
  separator->fixedHeight = 1;
  separator->setBorder(BORDER_RECTANGLE, 10, true, 10, true);
  addComponent(separator);

  // The rows take the focus, not the list as a whole: the form opens on the first row. The
  // servo's name and live output stay in place above them.
  content = new Frame(-1, 0, true, false);
  addScrollingList(content);
  Row* r = new Row();
  r->addComponent(new Label(text(TXT_SERVO_NO).data, false, 10, Font_Enum(1)));
  // Built after the name loop has finished, because the box is handed the vector's data pointer
  // and count as they stand at this moment.
  servoBox = new Selectbox(servoNames.data, servoNames.count, Font_Enum(1), true);
  servoBox->setChangeCallback(&selectedIndexChanged, this);
  r->addComponent(servoBox);
  content->addComponent(r);
  // The negative travel and limit keep their sign: their boxes run from -150 up to 0, so full
  // travel is the minimum and no travel the maximum.
  Row* valueRows[5] = {
      createIntbox(&subtrimBox, TXT_SUBTRIM, -200, 200, 0),
      createIntbox(&maxPositiveBox, TXT_MAX_POSITIVE, 0, 150, 100),
      createIntbox(&maxNegativeBox, TXT_MAX_NEGATIVE, -150, 0, -100),
      createIntbox(&limitPositiveBox, TXT_LIMIT_POSITIVE, 0, 150, 125),
      createIntbox(&limitNegativeBox, TXT_LIMIT_NEGATIVE, -150, 0, -125),
  };
  // Two passes are needed, since the widest label is known only after all five rows exist. Labels
  // 60, 85 and 72 wide would all get a first column of 85, which lines the value boxes up.
  int16_t widest = 0;
  for (Row* row : valueRows) {
    const int16_t w = row->children[0]->componentWidth();
    if (w > widest) widest = w;
  }
  for (Row* row : valueRows) row->columnWidths[0] = widest;

  reverseTexts[0] = &locale.get(LocaleMessages(MSG_NO));
  reverseTexts[1] = &locale.get(LocaleMessages(MSG_YES));
  reverseBox = new Selectbox(reverseTexts, 2, Font_Enum(0), true);
  reverseBox->setChangeCallback(&changedCallback, this);
  r = new Row();
  r->addComponent(new Label(text(TXT_REVERSE).data, false, 10, Font_Enum(0)));
  r->addComponent(reverseBox);
  content->addComponent(r);
  content->addComponent(new Spacer(0, 5));

  r = new Row();
  // The boxes keep their own width (the number and its list icon); the label gives way.
  r->addComponent(fillsRow(new Label(text(TXT_DELAYS).data, false, 10, Font_Enum(0))));
  delayPositiveBox = new Intbox32(0, 100, 0, 1, 4, &locale.get(LocaleMessages(TXT_SECONDS)), Font_Enum(0));
  delayNegativeBox = new Intbox32(0, 100, 0, 1, 4, &locale.get(LocaleMessages(TXT_SECONDS)), Font_Enum(0));
  Intbox32* delayBoxes[2] = {delayPositiveBox, delayNegativeBox};
  for (Intbox32* b : delayBoxes) {
    // The delays are whole tenths: a stored 25 reads 2.5, and the range 0 to 100 covers 0.0 to
    // 10.0 seconds.
    b->setDecimals(1);
    b->setChangeCallback(&changedCallback, this);
    r->addComponent(b);
  }
  content->addComponent(r);

  r = new Row();
  r->addComponent(new Label(text(TXT_SERVO_BALANCER).data, false, 0, Font_Enum(1)));
  infoLabel = new Label("", true, 10, Font_Enum(0));
  r->addComponent(infoLabel);
  r->disableFocus(true);
  content->addComponent(r);
  balanceBox = new Balancebox(Font_Enum(0));
  balanceBox->setChangeCallback(&changedCallback, this);
  content->addComponent(balanceBox);

  // Opens the bracket that setValues closes; without a servo there is no record to load, so it is
  // closed here instead.
  model->startEditing();
  if (model->servos.count > 0) setValues(0);
  else model->finishEditing(false);
  // setValues has already cleared the flag when there is a servo; this line matters for a model
  // with none.
  loading = false;
}

// The form owns the name strings. The held function is released here too, so that it does not stay
// held in the model after the form is gone.
FormServoParams::~FormServoParams() {
  for (int i = 0; i < servoNames.count; ++i) delete servoNames.data[i];
  model->heldFunction = 0;
}

// Stores the new box through the pointer before returning, so the member is usable at once. Column
// 0 of the returned row is the label, which the constructor relies on when it evens out the
// widths.
Row* FormServoParams::createIntbox(Intbox32** box, int messageId, int16_t minimum, int16_t maximum,
                                   int16_t value) {
  Row* r = new Row();
  r->addComponent(new Label(text(messageId).data, false, 10, Font_Enum(0)));
  *box = new Intbox32(minimum, maximum, value, 1, 4, &locale.get(LocaleMessages(TXT_PERCENT)),
                      Font_Enum(0));
  (*box)->setChangeCallback(&changedCallback, this);
  r->addComponent(*box);
  content->addComponent(r);
  return r;
}

void FormServoParams::setValues(int index) {
  // From the next line on, shown names the new servo while the boxes still hold the old one's
  // values. A changedCallback let through now would copy those old values into the new record.
  loading = true;
  shown = index;
  channelCaption.clear();
  channelCaption.append('(');
  // The caption counts from one: index 2 gives "(3)".
  channelCaption.int2string(index + 1, 0, 0, '.', false);
  channelCaption.append(')');
  const ModelServo& s = model->servos.data[index];
  subtrimBox->setValue(s.middle, true);
  maxPositiveBox->setValue(s.maxPositive, true);
  maxNegativeBox->setValue(s.maxNegative, true);
  limitPositiveBox->setValue(s.limitPositive, true);
  limitNegativeBox->setValue(s.limitNegative, true);
  delayPositiveBox->setValue(s.delayPositive, true);
  delayNegativeBox->setValue(s.delayNegative, true);
  balanceBox->setValues(s.curve);
  reverseBox->setIndex((s.flags & ModelServo::REVERSE) ? 1 : 0);
  // A servo without a name entry selects nothing and gets an empty caption, rather than reading
  // past the end of the name list.
  servoBox->setIndex(index < servoNames.count ? index : -1);
  nameLabel->text.assign(index < servoNames.count ? servoNames.data[index]->data : "");
  // Loading alters no servo data, so the bracket closes with false; changedCallback, which does
  // write, closes it with true.
  model->finishEditing(false);
  checkButtons();
  loading = false;
}

// Copies every box whichever one changed, so all of them must already hold the shown servo's
// values. The guard ensures this by refusing calls during loading or with an index outside the
// servo list.
void FormServoParams::changedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormServoParams*>(context);
  if (self->loading || self->shown < 0 || self->shown >= self->model->servos.count) return;
  Model* m = self->model;
  m->startEditing();
  ModelServo& s = m->servos.data[self->shown];
  s.delayNegative = int16_t(self->delayNegativeBox->value);
  s.delayPositive = int16_t(self->delayPositiveBox->value);
  self->balanceBox->getValues(s.curve);
  s.maxNegative = int16_t(self->maxNegativeBox->value);
  s.maxPositive = int16_t(self->maxPositiveBox->value);
  s.limitPositive = int16_t(self->limitPositiveBox->value);
  s.limitNegative = int16_t(self->limitNegativeBox->value);
  s.middle = int16_t(self->subtrimBox->value);
  // Touches just the reverse bit; the other flags of the servo are kept.
  if (self->reverseBox->selected == 1) s.flags |= ModelServo::REVERSE;
  else s.flags &= uint8_t(~ModelServo::REVERSE);
  m->finishEditing(true);
}

// Opens the bracket and leaves closing it to setValues, except for a selection outside the servo
// list, which closes it without changing the display.
void FormServoParams::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormServoParams*>(context);
  if (self->loading || self->shown < 0 || self->shown >= self->model->servos.count) return;
  const int b = self->servoBox->selected;
  self->model->startEditing();
  if (b < 0 || b >= self->model->servos.count) self->model->finishEditing(false);
  else self->setValues(b);
}

bool FormServoParams::pointMode() const { return balanceBox->selected >= 0; }

void FormServoParams::checkButtons() {
  // A selected curve point turns the keys into curve tools; otherwise they step through the
  // servos. With 8 servos, the right arrow is disabled at index 7 and the left one at index 0.
  if (pointMode()) {
    setButton(0, SOFTKEY_IMAGE, &Images::Options);
    setButton(1, balanceBox->smoothing ? SOFTKEY_TEXT_HIGHLIGHTED : SOFTKEY_TEXT, &text(TXT_AUTO));
    setButton(2, SOFTKEY_TEXT, &text(TXT_CLR));
    setButton(3, model->heldFunction ? SOFTKEY_IMAGE_HIGHLIGHTED : SOFTKEY_IMAGE, &Images::Key);
  } else {
    // The key is given the address of the caption, so the caption has to be a member and not a
    // local string.
    setButton(0, SOFTKEY_TEXT, &channelCaption);
    setButton(1, shown <= 0 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::ButtonLeft);
    setButton(2, shown >= model->servos.count - 1 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE,
              &Images::ButtonRight);
    setButton(3, SOFTKEY_IMAGE, &Images::ServoDisplay);
  }
}

// An index off either end leaves the current servo on display, so callers can pass shown - 1 or
// shown + 1 unchecked.
void FormServoParams::showServo(int index) {
  model->startEditing();
  if (index >= 0 && index < model->servos.count) setValues(index);
  else model->finishEditing(false);
  checkButtons();
}

// Translates the focused box into a row number and lets servoFollowRow decide, from the last two
// live values and the subtrim, where the focus should go. A negative answer leaves everything
// alone.
void FormServoParams::followStick(int previous, int current) {
  FormComponent* focused = content->getFocusedComponent();
  const int row = focused == maxPositiveBox     ? SERVO_ROW_MAX_POSITIVE
                  : focused == maxNegativeBox   ? SERVO_ROW_MAX_NEGATIVE
                  : focused == limitPositiveBox ? SERVO_ROW_LIMIT_POSITIVE
                  : focused == limitNegativeBox ? SERVO_ROW_LIMIT_NEGATIVE
                                                : -1;
  const int target = servoFollowRow(previous, current, subtrimBox->value, row);
  if (target < 0) return;
  Intbox32* box = static_cast<Intbox32*>(focused);
  // Makes the value reached so far the saved one before editing ends on the row being left.
  box->savedValue = box->value;
  box->setEditing(false);
  content->setFocus(true, target);
  // Enter goes to the newly focused row, and only if the focus really moved; otherwise the row
  // just left would receive it.
  if (content->getFocusedComponent() != focused) buttonClicked(BUTTON_ENTER, 1);
}

bool FormServoParams::timerCallback() {
  if (shown < 0 || shown >= model->servos.count) return false;
  const ModelServo& s = model->servos.data[shown];
  const int v = s.getLastValue();
  // Read before the box is overwritten, because followStick compares the previous live value with
  // the new one.
  const int previous = liveBox->value;
  liveBox->setValue(servoOutputPercent(v), false);
  followStick(previous, liveBox->value);
  // The marker uses the value before the curve, as it shows where on the curve's input the servo
  // stands.
  balanceBox->setPoint(s.getLastValueNoCurve());
  infoText.clear();
  if (balanceBox->selected >= 0) {
    int8_t points[13];
    balanceBox->getValues(points);
    servoPointText(&infoText, points[balanceBox->selected], balanceBox->output);
  }
  infoLabel->text.assign(infoText);
  // Refreshed on each tick as well, so the keys follow the point selection and the held state
  // without waiting for a key press.
  checkButtons();
  return true;
}

bool FormServoParams::buttonClicked(ButtonCode code, int count) {
  // The base form and its components come first. A key they consume may have changed the point
  // selection, hence the refresh.
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F1:
      if (pointMode()) fm->addForm(new FormServoParamsEdit(this), true);
      return true;
    case BUTTON_F2:
      showServo(shown - 1);
      return true;
    case BUTTON_F3:
    case BUTTON_ENTER:
      showServo(shown + 1);
      return true;
    case BUTTON_F4:
      if (pointMode()) {
        model->startEditing();
        // Toggles: 0 becomes the function of the shown servo, and any other value goes back to 0.
        model->heldFunction =
            model->heldFunction == 0
                ? Model::convertServoToFunction(model->servos.data[shown].servoCode)
                : int16_t(0);
        model->finishEditing(false);
        checkButtons();
      } else {
        openExternalForm(EXT_RECEIVER_OUTPUT, true, model);
      }
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

// ---- Options: the clock-panel value --------------------------------------------------------

FormServoParamsEdit::FormServoParamsEdit(FormServoParams* o) : owner(o) {
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  setTitle(&text(TXT_SERVO_SETUP));
  backgroundFlag = 6;
  appendClockPanelFixed(names, entries);
  // The model's sensors, each with its unit.
  Model* m = owner->model;
  for (int i = 0; i < m->sensors.count; ++i) {
    const Telemetry& t = m->sensors.data[i];
    String* name = new String(t.label);
    // A label "Temp" with unit "C" becomes "Temp [C]"; an empty unit adds no brackets.
    if (t.unit[0]) {
      name->append(" [");
      name->append(t.unit);
      name->append(']');
    }
    // Entries and names are parallel lists: both grow together, so that a position selected in the
    // box picks the matching entry.
    entries.append(TimerTelemList(DISPLAYED_SENSOR, int32_t(t.id), t.param));
    names.append(name);
  }
  // The box is created here, so this has to run before setValues.
  buildMenu();
  setValues();
}

FormServoParamsEdit::~FormServoParamsEdit() {
  for (int i = 0; i < names.count; ++i) delete names.data[i];
}

void FormServoParamsEdit::buildMenu() {
  addComponent(new Spacer(0, 8));
  addComponent(new Label(text(TXT_CLOCK_PANEL).data, false, 10, Font_Enum(1)));
  box = new TelemetrySelectBox(entries, names, Font_Enum(0), false);
  box->setChangeCallback(&selectedIndexChanged, this);
  Row* r = new Row();
  r->addComponent(box);
  addComponent(r);
}

void FormServoParamsEdit::setValues() {
  // Keeps the preselection from being stored back as if the user had made it.
  loading = true;
  box->setIndex(clockPanelIndex(owner->model, entries));
  loading = false;
}

void FormServoParamsEdit::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormServoParamsEdit*>(context);
  if (self->loading) return;
  storeClockPanel(self->owner->model, self->entries, self->box->selected);
}

bool FormServoParamsEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
