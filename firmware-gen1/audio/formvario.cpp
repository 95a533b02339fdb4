/*
 * Edits the model's vario: what drives the tone, its switch and, for the settings set in use, the
 * sensor, dead zone and range, above a live value and a tone bar. The constructor reads the sensor
 * list, builds all lines once and lets setValues fill them from set shownSet, while checkButtons
 * shows the lines that suit the mode. A changed box makes selectedIndexChanged write all the boxes
 * back through variosetup::apply and then reload them, so they show what was stored. The enabled
 * box has its own path. timerCallback follows a change of settings set and refreshes the live
 * line; loading keeps fills by the form from being taken as edits.
 */
#include "audio/formvario.h"

#include "audio/audio.h"
#include "audio/rangeorder.h"
#include "menus/tuneform.h"
#include "audio/variosetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/txhelpers.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kVaOff = 7,
  kVaOk = 10,
  kVaMode = 38,
  kVaSwitch = 140,
  kVaEnabled = 242,
  kVaTitle = 450,
  kVaAlarms = 451,
  kVaValue = 452,
  kVaParameter = 453,
  kVaRange = 454,
  kVaDeadZone = 455,
};
constexpr int kVaHelpPage = 87;
// Leaves room within int16_t, the type in which the boxes take their limits and values; its
// maximum is 32767.
constexpr int16_t kVaLimit = 30000;
constexpr int kVaScaleX = 93, kVaScaleYSensor = 112, kVaScaleYOther = 52;

const Image* tick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

}  // namespace

FormVario::FormVario() : model(config.getModel()), title_(text(kVaTitle)), ok_(text(kVaOk)), f1_("-") {
  // The button refers to f1_ itself, so checkButtons changes the caption by rewriting that string.
  buttons[0] = {KEY_TEXT, &f1_};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(kVaHelpPage);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // The order is part of the data: the index chosen in modeBox is stored as the vario's mode, and
  // back.
  modeTexts[0] = new String(text(kVaOff));
  modeTexts[1] = new String(text(kVaAlarms));
  modeTexts[2] = new String(text(kVaValue));
  modeTexts[3] = new String("Lua");
  model->startEditing();
  shownSet = model->getVario()->getCurrentSettingsIndex();
  // Fills three parallel lists in which entry 0 stands for no sensor. This has to come before
  // buildMenu, which gives the names and their count to the sensor box.
  variosetup::sensorList(model, sensorNames, sensorIds, sensorParams);
  model->finishEditing(false);
  buildMenu();
  setValues();
  checkButtons();
  content->setFocus(true, LINE_MODE);
  loading = 0;
}

FormVario::~FormVario() {
  // The boxes point at the lists and texts: they go first.
  delete content;
  content = nullptr;
  for (unsigned i = 0; i < sensorNames.count; ++i) delete sensorNames.data[i];
  for (String* s : modeTexts) delete s;
}

void FormVario::buildMenu() {
  auto watch = [this](FormComponent* box, ComponentCallback changed) {
    box->callback = changed;
    box->callbackContext = this;
    return box;
  };
  auto field = [&](int16_t lo, int16_t hi) {
    auto* b = new Intbox(lo, hi, 0, 1, 5, nullptr, FONT_14x18);
    b->boxFlags |= Intbox::NO_LIST_ICON;
    watch(b, selectedIndexChanged);
    return b;
  };
  // The captions start at their cells' left edge: "Intervallo", "Område", "Přepínač" and
  // "Schalter" take their whole cells.
  auto caption = [](int message) { return new Label(text(message), false, 0, FONT_14x18); };
  // Enters the row in lines, where checkButtons finds it, and appends it to the frame, so the
  // order of these calls is the order on screen.
  auto row = [this](int line, int slots) {
    auto* r = new BigRow(int16_t(slots));
    lines[line] = r;
    content->addComponent(r);
    return r;
  };
  BigRow* mode = row(LINE_MODE, 2);
  mode->addComponent(caption(kVaMode), 150);
  modeBox = new Selectbox(modeTexts, 4, FONT_14x18, false);
  mode->addComponent(watch(modeBox, modeIndexChanged), -1);

  BigRow* sw = row(LINE_SWITCH, 4);
  sw->addComponent(caption(kVaSwitch), 70);
  switchBox = new Inputbox(nullptr, FONT_14x18);
  sw->addComponent(watch(switchBox, selectedIndexChanged), 80);
  sw->addComponent(new Label(text(kVaEnabled), true, 10, FONT_14x18), 120);
  enabledBox = new Buttonbox(tick(false));
  sw->addComponent(watch(enabledBox, enabledChanged), -1);

  BigRow* sensor = row(LINE_SENSOR, 2);
  sensor->addComponent(caption(kVaParameter), 150);
  sensorBox = new Selectbox(sensorNames.data, int(sensorNames.count), FONT_14x18, false);
  sensor->addComponent(watch(sensorBox, selectedIndexChanged), -1);

  // The negative bound cannot go above 0 nor the positive one below it, so the dead zone includes
  // zero whatever is entered.
  fields[FIELD_DEAD_NEG] = field(-kVaLimit, 0);
  fields[FIELD_DEAD_POS] = field(0, kVaLimit);
  // Relies on the minimum, centre and maximum fields having consecutive numbers.
  for (int f = FIELD_MIN; f <= FIELD_MAX; ++f) fields[f] = field(-kVaLimit, kVaLimit);
  BigRow* dead = row(LINE_DEAD_ZONE, 5);
  dead->addComponent(caption(kVaDeadZone), 146);
  dead->addComponent(fields[FIELD_DEAD_NEG], 55);
  dead->addComponent(new Spacer(20, 0), 20);
  dead->addComponent(fields[FIELD_DEAD_POS], 55);
  unitLabels[0] = new Label("", FONT_14x18);
  dead->addComponent(unitLabels[0], 28);
  BigRow* range = row(LINE_RANGE, 7);
  range->addComponent(caption(kVaRange), 70);
  range->addComponent(fields[FIELD_MIN], 55);
  range->addComponent(new Spacer(20, 0), 20);
  range->addComponent(fields[FIELD_CENTER], 55);
  range->addComponent(new Spacer(20, 0), 20);
  range->addComponent(fields[FIELD_MAX], 55);
  unitLabels[1] = new Label("", FONT_14x18);
  range->addComponent(unitLabels[1], 28);

  lines[LINE_GAP1] = new Spacer(-1, 9);
  content->addComponent(lines[LINE_GAP1]);
  lines[LINE_GAP2] = new Spacer(-1, 8);
  content->addComponent(lines[LINE_GAP2]);

  BigRow* value = row(LINE_VALUE, 2);
  valueLabel = new Label("", FONT_10x12_BOLD);
  value->addComponent(valueLabel, 88);
  // The tone as a bar centred on zero: no number and, never edited, no list icon.
  toneBar = new Intbox(-100, 100, 0, 1, 4, nullptr, FONT_14x18);
  toneBar->boxFlags = uint8_t((toneBar->boxFlags & ~Intbox::SHOW_VALUE) | Intbox::SHOW_BAR | Intbox::CENTRED_BAR |
                              Intbox::NO_LIST_ICON);
  toneBar->height = 12;
  toneBar->disableFocus(true);
  value->addComponent(toneBar, 210);
  value->disableFocus(true);
}

// Gives 0 both for no sensor and for one that is not in the list, so the result is a valid entry
// in either case. The search starts at 1 because entry 0 is the empty choice.
int FormVario::sensorIndex(uint32_t id, uint8_t param) const {
  if (id == 0 && param == 0) return 0;
  for (unsigned i = 1; i < sensorIds.count; ++i)
    if (sensorIds.data[i] == id && sensorParams.data[i] == param) return int(i);
  return 0;
}

// A value outside -100 to 100 becomes 0 rather than being clamped: 120 shows a centred bar, not a
// full one. Both callers hold an editing section around this.
int16_t FormVario::tone() {
  bool unavailable = true;
  const int16_t t = model->getVario()->getAlarmValue(nullptr, true, &unavailable, 0);
  return t < -100 || t > 100 ? 0 : t;
}

void FormVario::setValues() {
  // Restored at the end, since the constructor and selectedIndexChanged call this with loading
  // already 1 and still need it set afterwards.
  const uint8_t saved = loading;
  loading = 1;
  model->startEditing();
  Vario* v = model->getVario();
  const VarioSettings& s = v->getSettings(shownSet);
  // A stored mode of 4 or more has no entry and is shown as off.
  modeBox->setIndex(int(v->mode < 4 ? v->mode : 0));
  switchBox->switchItem = v->sw;
  enabledBox->image = tick(s.enabled);
  sensorBox->setIndex(sensorIndex(s.sensorId, s.sensorParam));
  // The order must match the FIELD_ numbers, because the loop uses one index for both.
  const int32_t values[FIELD_COUNT] = {s.deadZoneNeg, s.deadZonePos, s.minimum, s.center, s.maximum};
  for (int f = 0; f < FIELD_COUNT; ++f) {
    fields[f]->setDecimals(s.decimals);
    fields[f]->setValue(int16_t(values[f]), true);
  }
  toneBar->setValue(tone(), true);
  model->finishEditing(false);
  checkButtons();
  loading = saved;
}

void FormVario::checkButtons() {
  model->startEditing();
  Vario* v = model->getVario();
  const uint32_t mode = v->mode;
  const VarioSettings& s = v->getSettings(shownSet);
  const bool enabled = s.enabled != 0;
  String unit;
  if (mode == Vario::MODE_SENSOR && enabled) {
    // A box without a selection counts as entry 0, which keeps the list access in range.
    const int pick = sensorBox->index < 0 ? 0 : sensorBox->index;
    const Telemetry* t = sensorIds.data[pick] || sensorParams.data[pick]
                             ? model->getTelemetryByIdPtr(sensorIds.data[pick], sensorParams.data[pick], nullptr)
                             : nullptr;
    if (t) appendStringFromRavlet(unit, t->unit);
    else unit.assign("...");
  }
  model->finishEditing(false);
  for (Label* l : unitLabels) l->setLabel(unit.data ? unit.data : "");
  f1_.clear();
  if (mode == Vario::MODE_SENSOR) {
    // Sets are counted from 0 but shown from 1: set 0 reads "1)".
    f1_.int2string(shownSet + 1, 0, 0, '.', false);
    f1_.append(")");
  } else {
    f1_.assign("-");
  }
  // 0 off, 1 alarm or app, 2 sensor set enabled, 3 sensor set disabled.
  const int state = mode == Vario::MODE_OFF ? 0 : mode != Vario::MODE_SENSOR ? 1 : enabled ? 2 : 3;
  // The timer calls this each time, so the lines are touched only when the state has really
  // changed.
  if (state == visibility) return;
  visibility = state;
  for (int l = LINE_SWITCH; l < LINE_COUNT; ++l) {
    // State 0 leaves just the mode line and state 2 shows everything. State 1 adds the switch line
    // and those from LINE_GAP1 on. State 3 adds the switch line alone; it holds the enabled box,
    // so the set can be enabled again.
    const bool shown = state == 2 || (state != 0 && l == LINE_SWITCH) || (state == 1 && l >= LINE_GAP1);
    lines[l]->setVisible(shown);
  }
}

void FormVario::modeIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVario*>(context);
  if (self->loading) return;
  if (self->modeBox->index == int(Vario::MODE_SENSOR)) {
    Model* m = self->model;
    m->startEditing();
    VarioSettings& s = m->getVario()->getSettings(self->shownSet);
    variosetup::Edit shown{};
    // A sensor is proposed only if the set has none yet; -1 means nothing was picked, and the
    // section is then closed as unchanged.
    const int i = s.sensorId == 0 ? variosetup::pickClimbRate(s, self->sensorIds, self->sensorParams, &shown) : -1;
    m->finishEditing(i >= 0);
    if (i >= 0) {
      // The pick has to reach the boxes before selectedIndexChanged runs, because that writes all
      // box values into the settings and would overwrite it with the old ones.
      self->loading = 1;
      self->fields[FIELD_MIN]->setValue(int16_t(shown.minimum), true);
      self->fields[FIELD_CENTER]->setValue(int16_t(shown.center), true);
      self->fields[FIELD_MAX]->setValue(int16_t(shown.maximum), true);
      self->fields[FIELD_DEAD_NEG]->setValue(int16_t(shown.deadZoneNeg), true);
      self->fields[FIELD_DEAD_POS]->setValue(int16_t(shown.deadZonePos), true);
      self->sensorBox->setIndex(i);
      self->loading = 0;
    }
  }
  selectedIndexChanged(context, sender);
}

void FormVario::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVario*>(context);
  if (self->loading) return;
  // Blocks callbacks raised while the record is written and the boxes are reloaded, which would
  // otherwise enter this function again.
  self->loading = 1;
  Model* m = self->model;
  m->startEditing();
  Vario* v = m->getVario();
  v->mode = uint32_t(self->modeBox->index < 0 ? 0 : self->modeBox->index);
  v->sw = self->switchBox->switchItem;
  const int pick = self->sensorBox->index < 0 ? 0 : self->sensorBox->index;
  Intbox** f = self->fields;
  // Tells apply which of the three range values the user moved: the centre box gives RANGE_CENTER,
  // while the mode, the switch, the sensor or a dead zone box gives RANGE_NONE.
  const int changed = sender == f[FIELD_MIN] ? RANGE_MIN : sender == f[FIELD_CENTER] ? RANGE_CENTER
                      : sender == f[FIELD_MAX] ? RANGE_MAX : RANGE_NONE;
  variosetup::apply(m, v->getSettings(self->shownSet),
                    {self->sensorIds.data[pick], self->sensorParams.data[pick], f[FIELD_MIN]->value,
                     f[FIELD_CENTER]->value, f[FIELD_MAX]->value, f[FIELD_DEAD_NEG]->value, f[FIELD_DEAD_POS]->value,
                     changed});
  m->finishEditing(true);
  // apply may store something other than what was entered, so all boxes are read back from the
  // settings.
  self->setValues();
  self->loading = 0;
}

void FormVario::enabledChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormVario*>(context);
  if (!tuneform::takeClick(self->loading, 0, sender)) return;
  Model* m = self->model;
  m->startEditing();
  VarioSettings& s = m->getVario()->getSettings(self->shownSet);
  // Toggles the record directly, as the enabled flag is not among the values passed to apply. The
  // image is then set by hand because setValues is not called here.
  s.enabled = s.enabled ? 0 : 1;
  self->enabledBox->image = tick(s.enabled);
  m->finishEditing(true);
  self->checkButtons();
}

bool FormVario::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}

bool FormVario::timerCallback() {
  model->startEditing();
  Vario* v = model->getVario();
  const uint8_t set = v->getCurrentSettingsIndex();
  model->finishEditing(false);
  // When another set comes into use while the form is open, the boxes must be reloaded first;
  // otherwise the next edit would write the old set's values into the new one.
  if (set != shownSet) {
    shownSet = set;
    setValues();
  }
  model->startEditing();
  String line;
  if (v->mode == Vario::MODE_SENSOR) {
    const VarioSettings& s = v->getSettings(shownSet);
    if (const Telemetry* t = s.sensorId || s.sensorParam ? model->getTelemetryByIdPtr(s.sensorId, s.sensorParam, nullptr)
                                                         : nullptr) {
      // The raw value is scaled by its decimals: 123 with one decimal reads 12.3. In other modes,
      // or without telemetry for the sensor, the line stays empty and the label is cleared.
      line.int2string(t->value, t->decimals, 5, '.', false);
      appendStringFromRavlet(line, t->unit);
    }
  }
  const int16_t shownTone = tone();
  model->finishEditing(false);
  loading = 1;
  toneBar->setValue(shownTone, true);
  loading = 0;
  valueLabel->setLabel(line.data ? line.data : "");
  // Repeated here so that the unit, the set number and the visible lines also follow changes made
  // outside this form.
  checkButtons();
  return true;
}

void FormVario::printForm(DisplayAdapter* a) {
  // The scale under the range while a sensor drives the tone, over the bar otherwise.
  model->startEditing();
  Vario* v = model->getVario();
  const uint32_t mode = v->mode;
  const bool enabled = v->getSettings(shownSet).enabled != 0;
  model->finishEditing(false);
  // With the mode off, or with a disabled set in sensor mode, neither branch applies and no scale
  // is drawn, matching the lines checkButtons has hidden.
  if (mode == Vario::MODE_SENSOR && enabled) a->bitmap(Images::Vario, kVaScaleX, kVaScaleYSensor);
  else if (mode == Vario::MODE_ALARMS || mode == Vario::MODE_APP) a->bitmap(Images::Vario, kVaScaleX, kVaScaleYOther);
}
