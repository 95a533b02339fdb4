/*
 * Shows and edits the model's vario settings for the set currently in force. The constructor
 * builds a fixed list of rows, then fill copies the stored settings into the boxes. A user's
 * change takes the opposite path: changed calls commonChange, which hands the box values to
 * variosetup::apply and runs fill again, so the boxes show what was stored. The filling flag keeps
 * values set by code from being taken for user input. timerCallback follows a change of set and
 * refreshes the value line and tone bar. finishEditing gets true after settings were written and
 * false after plain reads.
 */
#include "audio/formvario.h"

#include "audio/audio.h"
#include "audio/units.h"
#include "audio/rangeorder.h"
#include "menus/setupstep.h"
#include "audio/variosetup.h"
#include "audio/soundfiles.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {

enum : int {
  VAR_TXT_OFF = 7,
  VAR_TXT_OK = 10,
  VAR_TXT_MODE = 38,
  VAR_TXT_SWITCH = 140,
  VAR_TXT_ENABLED = 242,
  VAR_TXT_TITLE = 450,
  VAR_TXT_ALARMS = 451,
  VAR_TXT_VALUE = 452,
  VAR_TXT_PARAMETER = 453,
  VAR_TXT_RANGE = 454,
  VAR_TXT_DEAD_ZONE = 455,
};

// Limits the dead-zone and range boxes in raw whole numbers; the decimal places are set separately
// in fill.
constexpr int32_t kVarioFieldLimit = 30000;

const Image* varioTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }


}  // namespace

Form* FormVario::instance(void*) { return new FormVario(); }

bool FormVario::isClimbRate(uint32_t id, uint8_t param) { return variosetup::isClimbRate(id, param); }

void FormVario::sensorRange(uint32_t id, uint8_t param, int32_t* minimum, int32_t* center, int32_t* maximum,
                            int* decimals) {
  variosetup::sensorRange(id, param, minimum, center, maximum, decimals);
}

// filling starts at 1, so a change callback that fires while the boxes are being built returns at
// once. The call to fill near the end clears it.
FormVario::FormVario() : model(config.getModel()) {
  setTitle(&text(VAR_TXT_TITLE));
  helpPage = 87;
  setButton(4, SOFTKEY_TEXT, &text(VAR_TXT_OK));
  const Font_Enum font = Font::getFont(0);
  modeTexts[0] = text(VAR_TXT_OFF).data;
  modeTexts[1] = text(VAR_TXT_ALARMS).data;
  modeTexts[2] = text(VAR_TXT_VALUE).data;
  modeTexts[3] = "Lua";

  model->startEditing();
  Vario* v = model->getVario();
  // Remembered so that timerCallback can tell when another set comes into force.
  activeSet = v->getCurrentSettingsIndex();
  // Fills three parallel lists: index i gives the name, id and parameter of one sensor. Entry 0
  // stands for no sensor, and sensorIndex relies on that.
  variosetup::sensorList(model, sensorNames, sensorIds, sensorParams);

  // 0: mode
  modeBox = new Selectbox(modeTexts, 4, font, false);
  modeBox->setChangeCallback(&changed, this);
  // Rows must be added in the order of the ROW_ constants, because updateVisibility uses those
  // constants as indexes into children.
  addLabelledRow(this, VAR_TXT_MODE, modeBox);
  // 1: switch and the set's enabled flag
  Row* sw = addLabelledRow(this, VAR_TXT_SWITCH, nullptr);
  switchBox = new Inputbox(&v->sw, font);
  switchBox->setChangeCallback(&changed, this);
  sw->addComponent(switchBox);
  sw->addComponent(new Label(text(VAR_TXT_ENABLED).data, false, 10, font));
  enabledBox = new Buttonbox(nullptr, varioTick(false), font);
  enabledBox->clickAction = Delegate<void()>::from<FormVario, &FormVario::toggleEnabled>(this);
  sw->addComponent(enabledBox);
  // 2: sensor
  sensorBox = new Selectbox(sensorNames.data, sensorNames.count, font, false);
  sensorBox->setChangeCallback(&changed, this);
  addLabelledRow(this, VAR_TXT_PARAMETER, sensorBox);
  // 3 and 4: dead zones and range
  const int32_t lows[FIELD_COUNT] = {-kVarioFieldLimit, 0, -kVarioFieldLimit, -kVarioFieldLimit, -kVarioFieldLimit};
  // Both limit arrays follow the FIELD_ order: the negative dead zone accepts -30000 to 0, the
  // positive one 0 to 30000, and the three range fields the full span.
  const int32_t highs[FIELD_COUNT] = {0, kVarioFieldLimit, kVarioFieldLimit, kVarioFieldLimit, kVarioFieldLimit};
  for (int f = 0; f < FIELD_COUNT; ++f) {
    fields[f] = new Intbox32(lows[f], highs[f], 0, 1, 5, nullptr, font);
    fields[f]->setChangeCallback(&changed, this);
  }
  Row* dead = addLabelledRow(this, VAR_TXT_DEAD_ZONE, nullptr);
  dead->addComponent(fields[FIELD_DEAD_NEG]);
  dead->addComponent(fields[FIELD_DEAD_POS]);
  unitLabels[0] = new Label("", false, 10, font);
  dead->addComponent(unitLabels[0]);
  Row* range = addLabelledRow(this, VAR_TXT_RANGE, nullptr);
  range->addComponent(fields[FIELD_MIN]);
  range->addComponent(fields[FIELD_CENTER]);
  range->addComponent(fields[FIELD_MAX]);
  unitLabels[1] = new Label("", false, 10, font);
  range->addComponent(unitLabels[1]);
  // 5: spacer
  addComponent(new Spacer(0, int16_t(Font::getFontHeight(font) / 2)));
  // 6: direction
  Row* direction = new Row();
  const Font_Enum symbols = Font::getFont(3);
  direction->addComponent(new Label("\xE2\x9D\xAE \xE2\x9D\xAE \xE2\x9D\xAE \xE2\x9D\xAE", false, 10, symbols));
  Label* middle = new Label("\xE2\x9D\x98 \xE2\x9D\x99 \xE2\x9D\x98", false, 10, symbols);
  middle->alignment = Label::ALIGN_CENTRED;
  direction->addComponent(middle);
  direction->addComponent(new Label("\xE2\x9D\xAF \xE2\x9D\xAF \xE2\x9D\xAF \xE2\x9D\xAF", true, 10, symbols));
  direction->disableFocus(true);
  addComponent(direction);
  // 7: value and tone bar
  Row* value = new Row();
  valueLabel = new Label("", false, 10, font);
  value->addComponent(valueLabel);
  toneBar = new Intbox32(-100, 100, 0, 1, 4, nullptr, font);
  toneBar->setOption(Intbox32::SHOW_BAR, true);
  toneBar->setOption(Intbox32::CENTRED_BAR, true);
  toneBar->setOption(Intbox32::SHOW_NUMBER, false);
  toneBar->setOption(Intbox32::KEEP_TRACK_COLOR, true);
  toneBar->disableFocus(true);
  value->addComponent(toneBar);
  value->disableFocus(true);
  addComponent(value);
  model->finishEditing(false);

  // Loads the boxes from the model and ends the filling state, so from here on user changes are
  // stored.
  fill();
  setFocus(true, ROW_MODE);
  // Run once by hand so the tone bar and value are filled before the first timer tick.
  timerCallback();
}

FormVario::~FormVario() {
  // The components go first because sensorBox was built on the sensorNames array, whose strings
  // this form owns and deletes next.
  clearComponents();
  for (int i = 0; i < sensorNames.count; ++i) delete sensorNames.data[i];
}

// Finds the list position of a stored sensor. Both id and parameter must match, since one id can
// occur with several parameters. An empty pair gives 0, and so does a sensor that is not in the
// list.
int FormVario::sensorIndex(uint32_t id, uint8_t param) const {
  if (id == 0 && param == 0) return 0;
  for (int i = 1; i < sensorIds.count; ++i)
    if (sensorIds.data[i] == id && sensorParams.data[i] == param) return i;
  return 0;
}

// Copies the active set from the model to the boxes, with filling raised so that the setters
// cannot trigger a store.
void FormVario::fill() {
  filling = 1;
  model->startEditing();
  Vario* v = model->getVario();
  const VarioSettings& s = v->getSettings(activeSet);
  // A stored mode of 4 or more has no text in modeTexts, so it is shown as entry 0, off.
  modeBox->setIndex(int(v->mode < 4 ? v->mode : 0));
  switchBox->item = v->sw;
  enabledBox->picture = varioTick(s.enabled);
  sensorBox->setIndex(sensorIndex(s.sensorId, s.sensorParam));
  // The order must match the FIELD_ constants, as the loop pairs values[f] with fields[f].
  const int32_t values[FIELD_COUNT] = {s.deadZoneNeg, s.deadZonePos, s.minimum, s.center, s.maximum};
  for (int f = 0; f < FIELD_COUNT; ++f) {
    fields[f]->setDecimals(s.decimals);
    fields[f]->setValue(values[f], true);
  }
  const Telemetry* t = s.sensorId || s.sensorParam ? model->getTelemetryByIdPtr(s.sensorId, s.sensorParam, nullptr) : nullptr;
  String unit;
  if (t) appendStringFromRavlet(unit, t->unit);
  else unit.assign("...");
  // The unit belongs to the sensor, so outside sensor mode both labels are blank. In sensor mode,
  // "..." marks a sensor that is unset or not found.
  for (Label* l : unitLabels) l->text.assign(v->mode == Vario::MODE_SENSOR ? unit.data : "");
  model->finishEditing(false);
  // Both helpers open their own editing section, so they run after this one is closed.
  updateVisibility();
  updateF1();
  filling = 0;
}

// Hides rows that do not apply to the mode. The mode row is left alone, so the user can always
// leave "off". In sensor mode the switch row stays even for a disabled set, since it holds the
// button that enables it again. The remaining modes show the switch row and rows 5 to 7, without
// sensor, dead zone and range.
void FormVario::updateVisibility() {
  model->startEditing();
  Vario* v = model->getVario();
  const uint32_t mode = v->mode;
  const bool enabled = v->getSettings(activeSet).enabled != 0;
  model->finishEditing(false);
  for (int r = ROW_SWITCH; r < ROW_COUNT; ++r) {
    bool shown;
    if (mode == Vario::MODE_OFF) shown = false;
    else if (mode == Vario::MODE_SENSOR) shown = r == ROW_SWITCH || enabled;
    else shown = r == ROW_SWITCH || r >= ROW_SPACER;
    children.data[r]->setVisible(shown);
  }
}

void FormVario::updateF1() {
  model->startEditing();
  const bool sensor = model->getVario()->mode == Vario::MODE_SENSOR;
  model->finishEditing(false);
  // int2string adds to the text already there, so the old caption is cleared first. Set 0 gives
  // "1)".
  f1Caption.clear();
  if (sensor) {
    f1Caption.int2string(activeSet + 1, 0, 0, '.', false);
    f1Caption.append(")");
  } else {
    f1Caption.assign("-");
  }
  setButton(0, SOFTKEY_TEXT, &f1Caption);
}

void FormVario::changed(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVario*>(context);
  if (self->filling) return;
  // Choosing sensor mode with no sensor set first proposes a climb-rate sensor. This must precede
  // commonChange, which stores whatever the boxes hold.
  if (sender == self->modeBox && self->modeBox->selected == int(Vario::MODE_SENSOR)) {
    self->model->startEditing();
    const bool none = self->model->getVario()->getSettings(self->activeSet).sensorId == 0;
    self->model->finishEditing(false);
    if (none) self->pickClimbSensor();
  }
  self->commonChange(sender);
}

void FormVario::pickClimbSensor() {
  variosetup::Edit shown{};
  model->startEditing();
  const int i = variosetup::pickClimbRate(model->getVario()->getSettings(activeSet), sensorIds, sensorParams, &shown);
  // A negative index means no climb-rate entry was found; the model is then not marked as changed
  // and the boxes keep their values.
  model->finishEditing(i >= 0);
  if (i < 0) return;
  // The proposal goes into the boxes without a callback per box; commonChange then stores it in
  // one step.
  filling = 1;
  fields[FIELD_MIN]->setValue(shown.minimum, true);
  fields[FIELD_CENTER]->setValue(shown.center, true);
  fields[FIELD_MAX]->setValue(shown.maximum, true);
  fields[FIELD_DEAD_NEG]->setValue(shown.deadZoneNeg, true);
  fields[FIELD_DEAD_POS]->setValue(shown.deadZonePos, true);
  sensorBox->setIndex(i);
  filling = 0;
}

void FormVario::commonChange(FormComponent* sender) {
  model->startEditing();
  Vario* v = model->getVario();
  VarioSettings& s = v->getSettings(activeSet);
  v->mode = uint32_t(modeBox->selected < 0 ? 0 : modeBox->selected);
  v->sw = switchBox->item;
  const int pick = sensorBox->selected < 0 ? 0 : sensorBox->selected;
  const uint32_t id = sensorIds.data[pick];
  const uint8_t param = sensorParams.data[pick];
  // Tells apply which range field the user moved, for example RANGE_CENTER for the centre box.
  // Other senders, such as the switch or a dead zone, give RANGE_NONE.
  const int changed = sender == fields[FIELD_MIN]      ? RANGE_MIN
                      : sender == fields[FIELD_CENTER] ? RANGE_CENTER
                      : sender == fields[FIELD_MAX]    ? RANGE_MAX
                                                       : RANGE_NONE;
  variosetup::apply(model, s, {id, param, fields[FIELD_MIN]->value, fields[FIELD_CENTER]->value, fields[FIELD_MAX]->value,
                               fields[FIELD_DEAD_NEG]->value, fields[FIELD_DEAD_POS]->value, changed});
  model->finishEditing(true);
  // Reads the settings back, since apply works on the stored record and the boxes must match the
  // result.
  fill();
}

// Flips the flag of the active set and stores it at once, bypassing commonChange. Sensor and range
// values are kept while the set is disabled.
void FormVario::toggleEnabled() {
  model->startEditing();
  VarioSettings& s = model->getVario()->getSettings(activeSet);
  s.enabled = s.enabled ? 0 : 1;
  model->finishEditing(true);
  enabledBox->picture = varioTick(s.enabled);
  updateVisibility();
}

bool FormVario::timerCallback() {
  model->startEditing();
  Vario* v = model->getVario();
  const uint8_t set = v->getCurrentSettingsIndex();
  model->finishEditing(false);
  // The set can change while the form is open. Without this reload the boxes would show one set
  // while activeSet named another.
  if (set != activeSet) {
    activeSet = set;
    fill();
  }
  model->startEditing();
  bool unavailable = true;
  const int16_t tone = v->getAlarmValue(nullptr, true, &unavailable, 0);
  String line;
  if (v->mode == Vario::MODE_SENSOR) {
    const VarioSettings& s = v->getSettings(activeSet);
    if (const Telemetry* t = s.sensorId || s.sensorParam ? model->getTelemetryByIdPtr(s.sensorId, s.sensorParam, nullptr) : nullptr) {
      line.int2string(t->value, t->decimals, 5, '.', false);
      appendStringFromRavlet(line, t->unit);
    }
  }
  model->finishEditing(false);
  filling = 1;
  // A tone outside -100 to 100 is shown as 0, the middle of the bar: 100 stays 100, but 101
  // becomes 0.
  toneBar->setValue(tone < -100 || tone > 100 ? 0 : tone, true);
  filling = 0;
  // line has no data when no sensor value was written to it, so an empty text stands in for the
  // null pointer.
  valueLabel->text.assign(line.data ? line.data : "");
  updateF1();
  return true;
}

// The base form gets the key first. Closing needs no save step, because changes are stored as they
// are made.
bool FormVario::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
