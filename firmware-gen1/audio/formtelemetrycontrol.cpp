/*
 * Lists the model's telemetry controls with outputs painted live, and edits one of them in a
 * second form. The list keeps text labels only; F4 or ENTER passes the focused row's index to the
 * editor, which looks the record up again by that index whenever it needs it. The editor builds
 * all its rows once, then setValues copies the record into the boxes and checkButtons shows the
 * rows that suit the control's kind. A change in a box travels through selectedIndexChanged to
 * telemetrycontrol::applyChange, together with the loading flag that marks fills made by the form
 * itself. Records are read between startEditing and finishEditing(false), and drawing or box work
 * that needs no record mostly follows after.
 */
#include "audio/formtelemetrycontrol.h"

#include "audio/telemetrycontrols.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "runtime/font.h"
#include "ui/displayadapter.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

// Message numbers for text(). kTcSwitch does double duty: it names the switching kind and also
// captions the activating control in the editor's last row.
enum : int {
  kTcOk = 10,
  kTcEdit = 12,
  kTcDefault = 22,
  kTcPercent = 26,
  kTcSeconds = 27,
  kTcLabel = 138,
  kTcSwitch = 140,
  kTcEnabled = 242,
  kTcType = 248,
  kTcProportional = 249,
  kTcCondition = 358,
  kTcSensor = 370,
  kTcRange = 454,
  kTcFiltering = 512,
  kTcTitle = 606,
  kTcDuration = 607,
};
constexpr int kTcHelpPage = 76;
// A list row's text stands this far below the row's top (the row's own margin).
constexpr int kRowTextTop = 2;
// The kind's cell ends 2 pixels before the column line (the frame's margin is 5).
constexpr int16_t kKindWidth = FormTelemetryControl::kOutputX - 5 - 35 - 105 - 2;
// The list's live percentages and the editor's output text.
constexpr Font_Enum kTcListOutputFont = 33;
constexpr Font_Enum kTcEditOutputFont = 35;
// The default row's cells; the editor's output text starts just right of the default box.
constexpr int16_t kTcDefaultCaptionWidth = 70, kTcDefaultBoxWidth = 65;
constexpr int kTcOutputGap = 2;
// The order is tied to the record: setValues uses binCondition directly as the index into these
// entries.
const char* const kTcConditions[3] = {"X < ", "X > ", "X = "};
// The editor's captions start at their cells' left edge, so the longer languages' captions
// have their whole cells ("Intervallo", "Standard", "Bedingung"); the name in brackets too.
// The captions in the head row after the name keep a small margin from it.
constexpr int16_t kTcCaptionMargin = 0;
constexpr int16_t kTcHeadMargin = 5;
// The condition selector's narrow cell: a small margin leaves "X < " its room beside the list
// icon.
constexpr uint8_t kTcConditionPadding = 5;

const Image* tcTick(bool on) { return on ? &Images::ConfirmSmall : &Images::RejectSmall; }

bool tcEnabled(const TelemetryControl& c) { return c.flags & TelemetryControl::ENABLED; }
bool tcProportional(const TelemetryControl& c) { return c.flags & TelemetryControl::PROPORTIONAL; }

}  // namespace

// ---- FormTelemetryControl ---------------------------------------------------------------------

FormTelemetryControl::FormTelemetryControl()
    : model(config.getModel()), title_(text(kTcTitle)), edit_(text(kTcEdit)), ok_(text(kTcOk)),
      percent_(text(kTcPercent)) {
  setHelp(kTcHelpPage);
  setTitle(&title_);
  buttons[3] = {KEY_TEXT, &edit_};
  buttons[4] = {KEY_TEXT, &ok_};
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  model->startEditing();
  for (int i = 0; i < int(model->telemetryControls.count); ++i) {
    Row* row = new Row(4);
    String name;
    telemetrycontrol::controlName(i, name);
    row->addComponent(new Label(name.data, false, 0, FONT_14x18_BOLD), 35);
    auto* label = new Label("", FONT_14x18);
    row->addComponent(label, 105);
    // The kind starts at its cell's edge and stops at the outputs' column line; the ">>"
    // keeps its place at the right end.
    auto* kind = new Label("", false, 0, FONT_14x18);
    kind->height = 18;
    row->addComponent(kind, kKindWidth);
    // The four cells add up to 310: 35 + 105 + 93 + 77, where kKindWidth is 240 - 5 - 35 - 105 - 2
    // = 93. Changing one width moves the mark unless the last cell takes up the difference.
    row->addComponent(new Label(">>", true, 5, FONT_14x18), 310 - 35 - 105 - kKindWidth);
    content->addComponent(row);
    // labels and kinds grow in step with the rows, so one index serves the row, both labels and
    // the record.
    labels.append(label);
    kinds.append(kind);
  }
  model->finishEditing(false);
  // refreshLine opens its own editing section, so the texts are filled in after the one above is
  // closed.
  for (int i = 0; i < int(labels.count); ++i) refreshLine(i);
  if (content->count()) content->setFocus(true, 0);
}

// The index is checked twice, against the rows built when the form opened and against the records
// present now. If the record is gone, the row keeps its old texts.
void FormTelemetryControl::refreshLine(int index) {
  if (index < 0 || index >= int(labels.count)) return;
  model->startEditing();
  if (index < int(model->telemetryControls.count)) {
    const TelemetryControl& c = model->telemetryControls.data[index];
    labels.data[index]->setLabel(c.label.data);
    // A disabled control gets an empty kind, whatever its PROPORTIONAL flag says; the flag picks
    // the word for enabled ones only.
    kinds.data[index]->setLabel(!tcEnabled(c) ? "" : text(tcProportional(c) ? kTcProportional : kTcSwitch));
  }
  model->finishEditing(false);
}

bool FormTelemetryControl::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F4:
    case BTN_ENTER: {
      const int line = content->focusedIndex;
      // Without a focused row the key is still reported as handled, but no editor opens.
      if (line < 0 || line >= int(labels.count)) return true;
      FormManager::instance(nullptr)->addForm(new FormTelemetryControlEdit(model, line), true);
      refreshLine(line);
      return true;
    }
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// The outputs are not components of the rows. They are painted here from the records on each call,
// so a changed output needs no label update.
void FormTelemetryControl::printForm(DisplayAdapter* a) {
  const int rows = int(labels.count);
  if (rows == 0) return;
  a->line(kOutputX, 0, kOutputX, rows * kRowHeight);
  model->startEditing();
  // Bounded by both counts, because the records may have become fewer than the rows built at
  // opening.
  for (int i = 0; i < rows && i < int(model->telemetryControls.count); ++i) {
    const TelemetryControl& c = model->telemetryControls.data[i];
    if (!tcEnabled(c)) continue;
    // On the row's text line, wherever the list has scrolled to.
    const int y = content->padding + content->getComponentsTop(i) - content->scrollPos + kRowTextTop;
    // A row that does not fit completely is left out, so no output is painted cut off at the edge:
    // y = -4 is skipped just as a row reaching past the bottom is.
    if (y < 0 || y + kRowHeight > int(a->height)) continue;
    // In the row's text colour: light on the focused row's bar.
    a->setColor(GetColor(i == content->focusedIndex ? 3 : 1));
    if (tcProportional(c)) {
      String shown;
      shown.int2string(Model::toRelative(c.output), 0, 4, '.', false);
      shown.append(percent_);
      // Right-aligned before the row's ">>" mark, which ends at the frame's inner margin.
      const int mark = content->padding + 310 - 5 - Font::getFontWidth(FONT_14x18, ">>", -1);
      // Leading blanks are skipped before measuring; otherwise they would count towards the width
      // in the right alignment below.
      const char* value = shown.data;
      while (*value == ' ') ++value;
      const int w = Font::getFontWidth(kTcListOutputFont, value, -1);
      // Ends the text 3 pixels before the mark, but starts it no further left than 2 pixels past
      // the column line. With padding 5 and a mark 20 wide, mark is 290: a text 40 wide starts at
      // 247, while one 50 wide would start at 237 and is moved to 242.
      const int x = mark - 3 - w > kOutputX + 2 ? mark - 3 - w : kOutputX + 2;
      a->string(x, y, value, kTcListOutputFont);
    } else if (c.output > 0) {
      // A switching control shows just the sign of its output: a tick above zero, a cross below,
      // and the digit 0 at zero.
      a->bitmap(Images::ConfirmSmall, kOutputX + 12, y + 3);
    } else if (c.output < 0) {
      a->bitmap(Images::RejectSmall, kOutputX + 12, y + 3);
    } else {
      a->string(kOutputX + 17, y, "0", kTcListOutputFont);
    }
  }
  model->finishEditing(false);
}

// The shown entry and assignment of this generation's boxes, for the shared editor rules.
static int shownIndex(const ListBox& box) { return box.index; }
static SwitchItem shownSwitch(const Inputbox& box) { return box.switchItem; }

// ---- FormTelemetryControlEdit -----------------------------------------------------------------

FormTelemetryControlEdit::FormTelemetryControlEdit(Model* m, int i)
    : model(m ? m : config.getModel()), index(i), title_(text(kTcTitle)), ok_(text(kTcOk)),
      percent_(text(kTcPercent)), seconds_(text(kTcSeconds)) {
  setHelp(kTcHelpPage);
  setTitle(&title_);
  buttons[4] = {KEY_TEXT, &ok_};
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  content->callback = frameIndexChanged;
  content->callbackContext = this;
  model->startEditing();
  TelemetryControl* c = control();
  // A copy, so that the boxes can be built after the editing section has ended. From there on c is
  // tested for null but no longer dereferenced.
  const TelemetryControl shown = c ? *c : TelemetryControl();
  if (c) telemetrycontrol::buildPickList(model, pickNames, pickItems);
  model->finishEditing(false);
  if (!c) {
    // The constructor stops here with the line and box pointers still null and loading still 1.
    // setValues does nothing to the boxes without a record, but checkButtons dereferences the
    // lines, so it must not be called on such a form.
    missing = true;
    removeForm();
    return;
  }
  typeTexts[0] = new String(text(kTcSwitch));
  typeTexts[1] = new String(text(kTcProportional));
  // Hooks a box to selectedIndexChanged with this form as context, and returns it so that the call
  // can stand inside addComponent. The callbacks cast the context back, so it must be the form.
  auto watch = [this](FormComponent* box) {
    box->callback = selectedIndexChanged;
    box->callbackContext = this;
    return box;
  };
  auto caption = [](const char* s, int16_t margin) { return new Label(s, false, margin, FONT_14x18); };
  auto labelled = [&](int message, int16_t labelWidth, FormComponent* box, int16_t boxWidth) {
    Row* r = new Row(2);
    r->addComponent(caption(text(message), kTcCaptionMargin), labelWidth);
    r->addComponent(box, boxWidth);
    content->addComponent(r);
    return r;
  };
  // The number boxes are edited in place: no list icon.
  auto number32 = [&](int32_t low) {
    // Only the sign of low matters: -1 gives a range from -kPresetLimit to kPresetLimit, 0 one
    // that starts at zero. This is the range at construction; setValues ends by applying
    // kEntryLimit through setDecimals.
    constexpr int32_t kBuilt = telemetrycontrol::kPresetLimit;
    auto* box = new Intbox32(low < 0 ? -kBuilt : 0, kBuilt, 0, 1, 6, nullptr, FONT_14x18);
    box->boxFlags |= Intbox32::NO_LIST_ICON;
    return static_cast<Intbox32*>(watch(box));
  };

  // 1: name, label, enabled
  BigRow* head = new BigRow(5);
  String name;
  telemetrycontrol::controlName(index, name);
  nameText_.assign("[");
  nameText_.append(name);
  nameText_.append("]");
  auto* nameLabel = new Label(nameText_, FONT_14x18_BOLD);
  nameLabel->padding = uint8_t(kTcCaptionMargin);
  head->addComponent(nameLabel, 50);
  head->addComponent(caption(text(kTcLabel), kTcHeadMargin), 55);
  labelBox = new Textbox(String(shown.label.data), telemetrycontrol::kLabelLength,
                         FONT_14x18);
  head->addComponent(watch(labelBox), 110);
  head->addComponent(caption(text(kTcEnabled), kTcHeadMargin), 70);
  enabledBox = new Buttonbox(tcTick(tcEnabled(shown)));
  // Hooked up by hand instead of through watch, because a click must first pass enabledChanged
  // before it counts as a change.
  enabledBox->callback = enabledChanged;
  enabledBox->callbackContext = this;
  head->addComponent(enabledBox, -1);
  content->addComponent(head);
  lines[LINE_NAME] = head;
  // 2: sensor; 3: kind
  lines[LINE_GAP] = new Spacer(-1, 3);
  content->addComponent(lines[LINE_GAP]);
  sensorBox = new TelemetrySelectBox(pickItems, pickNames, FONT_14x18, false);
  lines[LINE_SENSOR] = labelled(kTcSensor, 100, watch(sensorBox), 210);
  typeBox = new Selectbox(typeTexts, 2, FONT_14x18, false);
  lines[LINE_TYPE] = labelled(kTcType, 150, watch(typeBox), 160);
  // 4: the proportional range, the arrow scale drawn under it
  minBox = number32(-1);
  centerBox = number32(-1);
  maxBox = number32(-1);
  BigRow* range = new BigRow(7);
  range->addComponent(caption(text(kTcRange), kTcCaptionMargin), 70);
  // number32 has already attached the callbacks, so the range boxes are added without watch.
  range->addComponent(minBox, 55);
  range->addComponent(new Label("", FONT_14x18), 20);
  range->addComponent(centerBox, 55);
  range->addComponent(new Label("", FONT_14x18), 20);
  range->addComponent(maxBox, 55);
  // Both unit labels start empty; setValues gives them the same unit text.
  unitLabels[0] = new Label("", FONT_14x18);
  range->addComponent(unitLabels[0], 28);
  content->addComponent(range);
  lines[LINE_RANGE] = range;
  // 5: filtering
  lines[LINE_FILTER_GAP] = new Spacer(-1, 8);
  content->addComponent(lines[LINE_FILTER_GAP]);
  filterBox = new Intbox(0, 10, 0, 1, 2, nullptr, FONT_14x18);
  filterBox->boxFlags |= Intbox::NO_LIST_ICON;
  lines[LINE_FILTER] = labelled(kTcFiltering, 150, watch(filterBox), -1);
  // 6: the switching condition; 7: its duration
  conditionBox = new CharSelectbox(kTcConditions, 3, FONT_14x18);
  conditionBox->padding = kTcConditionPadding;
  thresholdBox = number32(-1);
  hysteresisBox = number32(0);
  BigRow* condition = new BigRow(6);
  condition->addComponent(caption(text(kTcCondition), kTcCaptionMargin), 85);
  condition->addComponent(watch(conditionBox), 60);
  condition->addComponent(thresholdBox, 55);
  // The two escaped bytes are the UTF-8 form of the plus-minus sign, so the row reads as
  // threshold, plus or minus hysteresis.
  condition->addComponent(caption(", \xC2\xB1", 0), 24);
  condition->addComponent(hysteresisBox, 55);
  unitLabels[1] = new Label("", FONT_14x18);
  condition->addComponent(unitLabels[1], 28);
  content->addComponent(condition);
  lines[LINE_CONDITION] = condition;
  durationBox = new Intbox(0, 250, 0, 1, 4, &seconds_, FONT_14x18);
  // The box counts in tenths: 15 reads as 1.5 and the upper limit of 250 as 25.0.
  durationBox->setDecimals(1);
  durationBox->boxFlags |= Intbox::NO_LIST_ICON;
  lines[LINE_DURATION] = labelled(kTcDuration, 150, watch(durationBox), -1);
  // 8: default and the activating control
  defaultBox = new Intbox(-100, 100, 0, 1, 4, &percent_, FONT_14x18);
  defaultBox->boxFlags |= Intbox::NO_LIST_ICON;
  Row* def = new Row(4);
  def->addComponent(caption(text(kTcDefault), kTcCaptionMargin), kTcDefaultCaptionWidth);
  def->addComponent(watch(defaultBox), kTcDefaultBoxWidth);
  def->addComponent(new Label(text(kTcSwitch), true, 5, FONT_14x18), 110);
  switchBox = new Inputbox(&shown.controlSwitch, FONT_14x18);
  def->addComponent(watch(switchBox), -1);
  content->addComponent(def);
  lines[LINE_DEFAULT] = def;

  // The boxes are filled while loading is still 1; it is cleared as the last step, once values,
  // visible rows and focus are settled. The callbacks pass the flag on, so clearing it earlier
  // would present the form's own fills as user changes.
  setValues(true, nullptr);
  checkButtons();
  content->setFocus(true, LINE_NAME);
  loading = 0;
}

FormTelemetryControlEdit::~FormTelemetryControlEdit() {
  // The boxes point at the lists and texts: they go first.
  delete content;
  // The base class destructor runs after this body and must not find a pointer to the deleted
  // frame.
  content = nullptr;
  telemetrycontrol::freePickList(pickNames);
  // If the form closed for want of a record, these are still null, which delete accepts.
  for (String* s : typeTexts) delete s;
}

// Points straight into the vector's storage, so the result must not be kept while records could be
// added or removed. Each method calls this anew inside its own editing section and has to cope
// with null.
TelemetryControl* FormTelemetryControlEdit::control() {
  return index >= 0 && index < int(model->telemetryControls.count) ? &model->telemetryControls.data[index] : nullptr;
}

void FormTelemetryControlEdit::setValues(bool proposeDefaults, FormComponent* changed) {
  // Restored at the end rather than set to 0, because the constructor calls this while loading is
  // 1 and it has to stay so until the form is complete.
  const uint8_t saved = loading;
  loading = 1;
  model->startEditing();
  if (TelemetryControl* c = control()) {
    // The box that caused the refresh is left alone, so its content is not rewritten while the
    // user is working in it.
    if (changed != labelBox) labelBox->text.assign(c->label.data);
    enabledBox->image = tcTick(tcEnabled(*c));
    if (changed != sensorBox) {
      const int entry = telemetrycontrol::entryFor(pickItems, *c);
      // With no matching entry in the pick list, the box keeps the selection it had.
      if (entry >= 0) sensorBox->setIndex(entry);
    }
    if (changed != typeBox) typeBox->setIndex(tcProportional(*c) ? 1 : 0);
    Intbox32* range[3] = {minBox, centerBox, maxBox};
    int32_t proposed[3];
    // Proposals go into the boxes, not into the record, and only on opening a control that is not
    // proportional. In all other cases, or when proposedRange returns false, the stored propData
    // is shown.
    const bool propose = proposeDefaults && !tcProportional(*c) &&
                         telemetrycontrol::proposedRange(c->sensorId, c->param, true, proposed);
    for (int k = 0; k < 3; ++k)
      if (changed != range[k]) range[k]->setValue(propose ? proposed[k] : c->propData[k], true);
    if (changed != filterBox) filterBox->setValue(int16_t(c->smoothStep), true);
    // A stored condition of 3 or more has no entry and is shown as the first one, "X < ".
    if (changed != conditionBox) conditionBox->setIndex(c->binCondition < 3 ? c->binCondition : 0);
    if (changed != thresholdBox) thresholdBox->setValue(c->binThreshold, true);
    if (changed != hysteresisBox) hysteresisBox->setValue(c->binHysteresis, true);
    if (changed != durationBox) durationBox->setValue(int16_t(c->binHold), true);
    if (changed != defaultBox) defaultBox->setValue(c->defaultPercent, true);
    if (changed != switchBox) switchBox->switchItem = c->controlSwitch;
    telemetrycontrol::unitText(model, *c, unit_);
    for (Label* l : unitLabels) l->setLabel(unit_);
  }
  model->finishEditing(false);
  setDecimals(telemetrycontrol::kEntryLimit);
  loading = saved;
}

// Without a record the boxes are set up with 0 decimals. The form itself is handed over, as
// setBoxLimits works on its boxes.
void FormTelemetryControlEdit::setDecimals(int limit) {
  model->startEditing();
  const TelemetryControl* c = control();
  const int decimals = c ? c->decimals : 0;
  model->finishEditing(false);
  telemetrycontrol::setBoxLimits(*this, decimals, limit);

}

void FormTelemetryControlEdit::checkButtons() {
  model->startEditing();
  const TelemetryControl* c = control();
  const bool enabled = c && tcEnabled(*c);
  const bool proportional = c && tcProportional(*c);
  model->finishEditing(false);
  // Starts after LINE_NAME, so the row with the enabled box stays visible and a disabled control
  // can be switched on again. Disabled hides all the rest; enabled and proportional shows the
  // range and filter lines and hides condition and duration; enabled and switching does the
  // reverse.
  for (int l = LINE_GAP; l < LINE_COUNT; ++l) {
    bool shown = enabled;
    if (l == LINE_RANGE || l == LINE_FILTER_GAP || l == LINE_FILTER) shown = enabled && proportional;
    if (l == LINE_CONDITION || l == LINE_DURATION) shown = enabled && !proportional;
    lines[l]->setVisible(shown);
  }
}

void FormTelemetryControlEdit::enabledChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormTelemetryControlEdit*>(context);
  // takeClick decides whether this call counts as a click; if not, nothing is changed. An accepted
  // click then takes the same path as any other box.
  if (!tuneform::takeClick(self->loading, 0, sender)) return;
  selectedIndexChanged(context, sender);
}

void FormTelemetryControlEdit::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormTelemetryControlEdit*>(context);
  telemetrycontrol::applyChange(*self, self->loading, sender);
}

void FormTelemetryControlEdit::frameIndexChanged(void*, FormComponent*) {}

bool FormTelemetryControlEdit::buttonClicked(ButtonCode code, int) {
  // Closing writes nothing: each change was handed to applyChange when its box reported it.
  if (code == BTN_F5 || code == BTN_ESC) {
    removeForm();
    return true;
  }
  return false;
}

void FormTelemetryControlEdit::printForm(DisplayAdapter* a) {
  model->startEditing();
  const TelemetryControl* c = control();
  const bool enabled = c && tcEnabled(*c);
  const bool proportional = c && tcProportional(*c);
  const int16_t output = c ? c->output : 0;
  model->finishEditing(false);
  // A disabled control shows just its heading row, so the line, the scale and the output would
  // have nothing to belong to.
  if (!enabled) return;
  // The line under the heading row scrolls with it, clear of its descenders.
  DisplayAdapter rows(a);
  const int p = listSurface(&rows);
  // The end points are reduced by p, the offset listSurface returns for this surface: with p = 5
  // the line is drawn at y = 20 instead of 25.
  rows.line(4 - p, 25 - p, int(a->width) - 5 - p, 25 - p);
  // The arrow scale belongs to the range row, which checkButtons shows for proportional controls
  // only.
  if (proportional) a->bitmap(Images::VarioData, 88, 92);
  String shown("(");
  shown.int2string(Model::toRelative(output), 0, 4, '.', false);
  shown.append(")");
  // With a padding of 5 the text starts at 5 + 70 + 65 + 2 = 142, just behind the default box. The
  // widths are the constants used to build that row, so the two move together.
  a->string(content->padding + kTcDefaultCaptionWidth + kTcDefaultBoxWidth + kTcOutputGap, 127, shown,
            kTcEditOutputFont);
}
