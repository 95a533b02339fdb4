/*
 * Lists the model's telemetry controls with their live state and opens an editor for the focused
 * one. A row's position is the index of its control, so the list is rebuilt whenever the editor
 * returns. The editor builds all its rows once, then shows or hides them by the control's flags.
 * Changes from its boxes go through one callback into the shared telemetrycontrol rules, while
 * setValues() carries the model's state back to the boxes. Both forms reach the model between
 * startEditing and finishEditing, and both refresh the live output from their timer.
 */
#include "audio/formtelemetrycontrol.h"

#include <initializer_list>

#include "audio/units.h"
#include "menus/setupstep.h"
#include "audio/telemetrycontrols.h"
#include "audio/soundfiles.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "telemetry/picklist.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/frame.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textbox.h"

namespace {

enum : int {
  TLC_TXT_OK = 10,
  TLC_TXT_EDIT = 12,
  TLC_TXT_DEFAULT = 22,
  TLC_TXT_PERCENT = 26,
  TLC_TXT_SECONDS = 27,
  TLC_TXT_LABEL = 138,
  TLC_TXT_SWITCH = 140,
  TLC_TXT_ENABLED = 242,
  TLC_TXT_TYPE = 248,
  TLC_TXT_PROPORTIONAL = 249,
  TLC_TXT_CONDITION = 358,
  TLC_TXT_SENSOR = 370,
  TLC_TXT_RANGE = 454,
  TLC_TXT_FILTERING = 512,
  TLC_TXT_TITLE = 606,
  TLC_TXT_DURATION = 607,
};

constexpr int kTlcLabelLength = telemetrycontrol::kLabelLength;
constexpr int16_t kTlcNameWidth = 48;
constexpr int16_t kTlcLabelWidth = 139;

const Image* tlcTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

}  // namespace

// ---- FormTelemetryControl ---------------------------------------------------------------------

Form* FormTelemetryControl::instance(void*) { return new FormTelemetryControl(); }

void FormTelemetryControl::controlName(int index, String& out) { telemetrycontrol::controlName(index, out); }

FormTelemetryControl::FormTelemetryControl() : model(config.getModel()) {
  setTitle(&text(TLC_TXT_TITLE));
  helpPage = 76;
  setButton(3, SOFTKEY_TEXT, &text(TLC_TXT_EDIT));
  setButton(4, SOFTKEY_TEXT, &text(TLC_TXT_OK));
  buildMenu();
  // A model without telemetry controls gives a form with no rows, and then there is nothing to
  // focus.
  if (children.count > 0) setFocus(true, 0);
}

void FormTelemetryControl::buildMenu() {
  // The focus position is noted before the rows are cleared, so that it can be put back near the
  // same place afterwards.
  const int noted = focusIndex;
  clearComponents();
  const Font_Enum font = Font::getFont(0);
  model->startEditing();
  // The name column holds the widest name whole ("M16").
  int16_t nameWidth = kTlcNameWidth;
  // The widths need a pass of their own, since the column must be known before the first row is
  // added. The labels here exist just to be measured, in the same font the rows use; 48 is the
  // least width.
  for (int i = 0; i < model->telemetryControls.count; ++i) {
    String name;
    controlName(i, name);
    nameWidth = int16_t(imax(nameWidth, Label(name.data, false, 10, Font::getFont(1)).componentWidth()));
  }
  for (int i = 0; i < model->telemetryControls.count; ++i) {
    const TelemetryControl& c = model->telemetryControls.data[i];
    Row* row = new Row();
    String name;
    controlName(i, name);
    row->addComponent(new Label(name.data, false, 10, Font::getFont(1)), nameWidth);
    row->addComponent(new Label(c.label.data ? c.label.data : "", false, 10, font), kTlcLabelWidth);
    // Stays empty for a disabled control, so the column shows bracketed text for enabled ones
    // alone.
    String type;
    if (c.flags & TelemetryControl::ENABLED) {
      type.assign("[");
      type.append(text((c.flags & TelemetryControl::PROPORTIONAL) ? TLC_TXT_PROPORTIONAL : TLC_TXT_SWITCH));
      type.append("]");
    }
    row->addComponent(new Label(type.data ? type.data : "", false, 10, font));
    // This empty label and the hidden picture are filled in by timerCallback(), which finds them
    // by column and casts them without a check. The order of the cells must therefore stay in step
    // with COL_STATE and COL_PICTURE.
    row->addComponent(new Label("", true, 10, font));
    auto* picture = new Buttonbox(nullptr, &Images::RejectSmall, font);
    picture->disableFocus(true);
    picture->setVisible(false);
    row->addComponent(picture);
    row->addComponent(new LinkSmall(">>", true, 10, font));
    addComponent(row);
  }
  model->finishEditing(false);
  if (noted >= 0) focusNear(noted);
  // Fills in the live state at once, so the new rows do not stay blank until the next tick.
  timerCallback();
}

bool FormTelemetryControl::timerCallback() {
  model->startEditing();
  // Both counts bound the loop, so a control without a row, or a row without a control, is skipped
  // if the two differ.
  for (int i = 0; i < model->telemetryControls.count && i < children.count; ++i) {
    const TelemetryControl& c = model->telemetryControls.data[i];
    auto* row = static_cast<Row*>(children.data[i]);
    auto* state = static_cast<Label*>(row->children[COL_STATE]);
    auto* picture = static_cast<Buttonbox*>(row->children[COL_PICTURE]);
    String shown;
    bool showPicture = false;
    // A disabled control shows neither text nor picture. A proportional one shows its output as a
    // percentage. A switch shows the text "0" at output 0, the tick from 1 upwards, and the cross
    // for any other value such as -1.
    if (c.flags & TelemetryControl::ENABLED) {
      if (c.flags & TelemetryControl::PROPORTIONAL) {
        shown.int2string(Model::toRelative(c.output), 0, 4, '.', false);
        shown.append(text(TLC_TXT_PERCENT));
      } else if (c.output == 0) {
        shown.assign("0");
      } else {
        showPicture = true;
        picture->picture = tlcTick(c.output >= 1);
      }
    }
    // An empty String may have a null data pointer; assigning "" also clears what the last tick
    // left.
    state->text.assign(shown.data ? shown.data : "");
    picture->setVisible(showPicture);
  }
  model->finishEditing(false);
  return true;
}

bool FormTelemetryControl::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F4:
    case BUTTON_ENTER:
      // Keeps the key from opening an editor when the list is empty or nothing is focused.
      if (focusIndex >= 0 && focusIndex < children.count) {
        FormManager::instance()->addForm(new FormTelemetryControlEdit(model, short(focusIndex)), true);
        // The editor may have changed the label, type or enabled flag, which are written into the
        // rows only when they are built.
        buildMenu();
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

// The shown entry and assignment of this generation's boxes, for the shared editor rules.
static int shownIndex(const Selectbox& box) { return box.selected; }
static SwitchItem shownSwitch(const Inputbox& box) { return box.item; }

// ---- FormTelemetryControlEdit -----------------------------------------------------------------

bool FormTelemetryControlEdit::proposedRange(uint32_t id, uint8_t param, bool atOpening, int32_t range[3]) {
  return telemetrycontrol::proposedRange(id, param, atOpening, range);
}

// Edits one control, named by its index; a null model means the current one. The rows are built
// with empty fields first and filled by setValues() at the end.
FormTelemetryControlEdit::FormTelemetryControlEdit(Model* m, short index_)
    : model(m ? m : config.getModel()), index(index_) {
  setTitle(&text(TLC_TXT_TITLE));
  helpPage = 76;
  setButton(4, SOFTKEY_TEXT, &text(TLC_TXT_OK));
  model->startEditing();
  TelemetryControl* c = control();
  model->finishEditing(false);
  // An index with no control behind it ends the constructor here, before any box is built.
  if (!c) {
    Form::removeForm();
    return;
  }
  const Font_Enum font = Font::getFont(0);
  typeTexts[0] = text(TLC_TXT_SWITCH).data;
  typeTexts[1] = text(TLC_TXT_PROPORTIONAL).data;
  conditionTexts[0] = "X < ";
  conditionTexts[1] = "X > ";
  conditionTexts[2] = "X = ";
  model->startEditing();
  // Names and items are parallel lists: the position entryFor() finds in pickItems is used as the
  // index of the sensor box, which shows pickNames.
  telemetrycontrol::buildPickList(model, pickNames, pickItems);
  model->finishEditing(false);

  // 1: name, label, enabled
  Row* head = new Row();
  String name;
  FormTelemetryControl::controlName(index, name);
  nameText.assign("[");
  nameText.append(name);
  nameText.append("]");
  head->addComponent(new Label(nameText.data, false, 10, Font::getFont(1)));
  head->addComponent(new Label(text(TLC_TXT_LABEL).data, false, 10, font));
  labelBox = new Textbox(String(""), kTlcLabelLength, font, false);
  labelBox->setChangeCallback(&selectedIndexChanged, this);
  head->addComponent(labelBox);
  head->addComponent(new Label(text(TLC_TXT_ENABLED).data, false, 10, font));
  enabledBox = new Buttonbox(nullptr, tlcTick(false), font);
  // The picture button reports clicks, not changes, so it reaches the common callback by way of
  // toggleEnabled().
  enabledBox->clickAction = Delegate<void()>::from<FormTelemetryControlEdit, &FormTelemetryControlEdit::toggleEnabled>(this);
  head->addComponent(enabledBox);
  addComponent(head);
  rows[ROW_NAME] = head;
  // 2: separator
  Frame* line = new Frame(-1, 0, false, false);
  line->fixedHeight = 1;
  line->setBorder(BORDER_RECTANGLE, 1, true, 1, true);
  addComponent(line);
  rows[ROW_SEPARATOR] = line;
  // 3: sensor; 4: type
  sensorBox = new TelemetrySelectBox(pickItems, pickNames, font, false);
  sensorBox->setChangeCallback(&selectedIndexChanged, this);
  rows[ROW_SENSOR] = addLabelledRow(this, TLC_TXT_SENSOR, sensorBox);
  typeBox = new Selectbox(typeTexts, 2, font, false);
  typeBox->setChangeCallback(&selectedIndexChanged, this);
  rows[ROW_TYPE] = addLabelledRow(this, TLC_TXT_TYPE, typeBox);
  // 5: range; 6: marks; 7: filtering
  auto field = [&](int32_t low, int32_t high, int32_t step, uint8_t width) {
    // Each number starts at 0 and gets its real value from setValues(). Setting the callback here
    // makes every field built this way report to the same handler.
    auto* box = new Intbox32(low, high, 0, step, width, nullptr, font);
    box->setChangeCallback(&selectedIndexChanged, this);
    return box;
  };
  // Built with the preset limits; setDecimals narrows them to what can be entered.
  constexpr int32_t kBuilt = telemetrycontrol::kPresetLimit;
  minBox = field(-kBuilt, kBuilt, 1, 6);
  centerBox = field(-kBuilt, kBuilt, 1, 6);
  maxBox = field(-kBuilt, kBuilt, 1, 6);
  // The helper returns the row it has added, so the other two boxes and the unit can join the
  // first one on it.
  Row* range = addLabelledRow(this, TLC_TXT_RANGE, minBox);
  range->addComponent(centerBox);
  range->addComponent(maxBox);
  unitLabels[0] = new Label("", false, 10, font);
  range->addComponent(unitLabels[0]);
  rows[ROW_RANGE] = range;
  Row* marks = new Row();
  const Font_Enum symbols = Font::getFont(3);
  marks->addComponent(new Label("\xE2\x9D\xAE \xE2\x9D\xAE \xE2\x9D\xAE \xE2\x9D\xAE", false, 10, symbols));
  marks->addComponent(new Label("\xE2\x9D\x98 \xE2\x9D\x99 \xE2\x9D\x98", false, 10, symbols));
  marks->addComponent(new Label("\xE2\x9D\xAF \xE2\x9D\xAF \xE2\x9D\xAF \xE2\x9D\xAF", true, 10, symbols));
  // The marks only illustrate the three range boxes above them and must not stop the focus on its
  // way down.
  marks->disableFocus(true);
  addComponent(marks);
  rows[ROW_MARKS] = marks;
  filterBox = field(0, 10, 1, 2);
  rows[ROW_FILTER] = addLabelledRow(this, TLC_TXT_FILTERING, filterBox);
  // 8: condition; 9: duration
  conditionBox = new Selectbox(conditionTexts, 3, font, false);
  conditionBox->setChangeCallback(&selectedIndexChanged, this);
  thresholdBox = field(-kBuilt, kBuilt, 1, 6);
  hysteresisBox = field(0, kBuilt, 1, 6);
  Row* condition = addLabelledRow(this, TLC_TXT_CONDITION, conditionBox);
  condition->addComponent(thresholdBox);
  condition->addComponent(new Label(", \xC2\xB1", false, 0, font));
  condition->addComponent(hysteresisBox);
  // The unit close to the number: the row is full in the longest captions' languages.
  unitLabels[1] = new Label("", false, 2, font);
  condition->addComponent(unitLabels[1]);
  rows[ROW_CONDITION] = condition;
  durationBox = field(0, 250, 1, 4);
  // The hold time is kept in tenths, so the limit of 250 reads as 25.0 seconds.
  durationBox->setDecimals(1);
  durationBox->setToAppend(text(TLC_TXT_SECONDS).data);
  rows[ROW_DURATION] = addLabelledRow(this, TLC_TXT_DURATION, durationBox);
  // 10: default, live output, switch
  defaultBox = new Intbox32(-100, 100, 0, 1, 4, &locale.get(LocaleMessages(TLC_TXT_PERCENT)), font);
  defaultBox->setChangeCallback(&selectedIndexChanged, this);
  Row* def = addLabelledRow(this, TLC_TXT_DEFAULT, defaultBox);
  outputLabel = new Label("", false, 10, font);
  def->addComponent(outputLabel);
  def->addComponent(new Label(text(TLC_TXT_SWITCH).data, false, 10, font));
  model->startEditing();
  // The control is looked up again inside this editing section, as the earlier one has been
  // closed.
  switchBox = new Inputbox(&control()->controlSwitch, font);
  model->finishEditing(false);
  switchBox->setChangeCallback(&selectedIndexChanged, this);
  def->addComponent(switchBox);
  rows[ROW_DEFAULT] = def;

  // The order matters: the values come first, then the visibility of the rows, then the focus. The
  // name row can take the focus in any state because checkButtons() never hides it. filling is
  // cleared last, so none of this is treated as a user's change.
  setValues(true, nullptr);
  checkButtons();
  setFocus(true, ROW_NAME);
  timerCallback();
  filling = 0;
}

FormTelemetryControlEdit::~FormTelemetryControlEdit() {
  // The sensor box was built on pickNames, so the components go before the names are freed.
  clearComponents();
  telemetrycontrol::freePickList(pickNames);
}

TelemetryControl* FormTelemetryControlEdit::control() {
  // The result points into the model's list, so the other methods fetch it anew in each editing
  // section instead of keeping it. It is null when the index is out of range.
  return index >= 0 && index < model->telemetryControls.count ? &model->telemetryControls.data[index] : nullptr;
}

int FormTelemetryControlEdit::entryFor(const TelemetryControl& c) const {
  const int e = telemetrycontrol::entryFor(pickItems, c);
  // A sensor that is not in the pick list shows as entry 0, so the box always gets an index that
  // is not negative.
  return e < 0 ? 0 : e;
}

void FormTelemetryControlEdit::unitText(const TelemetryControl& c, String& out) { telemetrycontrol::unitText(model, c, out); }

// Copies the control into the boxes, except for the one the user has just changed, whose contents
// would otherwise be replaced during the edit.
void FormTelemetryControlEdit::setValues(bool proposeDefaults, FormComponent* changed) {
  // The old flag is restored at the end, not cleared, so a call made while the form is still being
  // built leaves the guard up.
  const uint8_t saved = filling;
  filling = 1;
  model->startEditing();
  TelemetryControl* c = control();
  if (c) {
    if (changed != labelBox) labelBox->text.assign(c->label.data ? c->label.data : "");
    enabledBox->picture = tlcTick(c->flags & TelemetryControl::ENABLED);
    if (changed != sensorBox) sensorBox->setIndex(entryFor(*c));
    if (changed != typeBox) typeBox->setIndex((c->flags & TelemetryControl::PROPORTIONAL) ? 1 : 0);
    Intbox32* range[3] = {minBox, centerBox, maxBox};
    int32_t proposed[3];
    // Proposals are for controls that are not proportional, whose stored range is not in use. They
    // go into the boxes alone; propData is left untouched here.
    const bool propose = proposeDefaults && !(c->flags & TelemetryControl::PROPORTIONAL);
    if (propose) proposedRange(c->sensorId, c->param, true, proposed);
    for (int k = 0; k < 3; ++k)
      if (changed != range[k]) range[k]->setValue(propose ? proposed[k] : c->propData[k], true);
    if (changed != filterBox) filterBox->setValue(c->smoothStep, true);
    // The box has the three entries 0 to 2, so a stored condition of 3 or more is shown as entry
    // 0, "X < ".
    if (changed != conditionBox) conditionBox->setIndex(c->binCondition < 3 ? c->binCondition : 0);
    if (changed != thresholdBox) thresholdBox->setValue(c->binThreshold, true);
    if (changed != hysteresisBox) hysteresisBox->setValue(c->binHysteresis, true);
    if (changed != durationBox) durationBox->setValue(c->binHold, true);
    if (changed != defaultBox) defaultBox->setValue(c->defaultPercent, true);
    if (changed != switchBox) switchBox->item = c->controlSwitch;
    unitText(*c, unit);
    // The range row and the condition row show the same unit, and at most one of them is visible
    // at a time.
    for (Label* l : unitLabels) l->text.assign(unit.data ? unit.data : "");
  }
  model->finishEditing(false);
  // Opens its own editing section, so it comes after this one is finished. It still runs under the
  // filling guard, so changes caused by new limits are not taken for user input.
  setDecimals(kFieldLimit);
  filling = saved;
}

void FormTelemetryControlEdit::setDecimals(int limit) {
  model->startEditing();
  TelemetryControl* c = control();
  // The number is copied out while the section is open; a missing control counts as having no
  // decimals.
  const int decimals = c ? c->decimals : 0;
  model->finishEditing(false);
  telemetrycontrol::setBoxLimits(*this, decimals, limit);

}

void FormTelemetryControlEdit::checkButtons() {
  model->startEditing();
  TelemetryControl* c = control();
  const bool enabled = c && (c->flags & TelemetryControl::ENABLED);
  const bool proportional = c && (c->flags & TelemetryControl::PROPORTIONAL);
  model->finishEditing(false);
  // The loop starts below the name row, which must stay visible so that a disabled control can be
  // enabled again. An enabled switch control shows condition and duration but hides range, marks
  // and filter; a proportional one does the reverse. Sensor, type and default appear for both.
  for (int r = ROW_SEPARATOR; r < ROW_COUNT; ++r) {
    bool shown = enabled;
    if (r == ROW_RANGE || r == ROW_MARKS || r == ROW_FILTER) shown = enabled && proportional;
    if (r == ROW_CONDITION || r == ROW_DURATION) shown = enabled && !proportional;
    rows[r]->setVisible(shown);
  }
}

// Passes the button as the sender, so the shared rules can tell this click from a change in
// another box.
void FormTelemetryControlEdit::toggleEnabled() { selectedIndexChanged(this, enabledBox); }

void FormTelemetryControlEdit::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormTelemetryControlEdit*>(context);
  // The filling flag goes along with the sender, so the shared rules can tell the form's own
  // loading from a user's change.
  telemetrycontrol::applyChange(*self, self->filling, sender);
}

bool FormTelemetryControlEdit::timerCallback() {
  model->startEditing();
  TelemetryControl* c = control();
  const bool enabled = c && (c->flags & TelemetryControl::ENABLED);
  // Cleared on each tick, so the label becomes empty once the control is disabled.
  output.clear();
  if (enabled) {
    output.assign("(");
    output.int2string(Model::toRelative(c->output), 0, 4, '.', false);
    output.append(")");
  }
  model->finishEditing(false);
  // The label is missing if the constructor ended early for want of a control.
  if (outputLabel) outputLabel->text.assign(output.data ? output.data : "");
  return true;
}

// F5 and ESC just close the form; nothing is written to the model here, as changes go through
// selectedIndexChanged() while the form is open.
bool FormTelemetryControlEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
