/*
 * Shows the current model's timers as a list with add, delete and edit, and edits a single timer
 * in a detail form. Row position and timer index are the same number in the list, so focusIndex
 * goes straight into the model calls. The list is rebuilt from the model after an edit, an add or
 * a delete instead of being patched. The detail form fills its boxes once through setValues and
 * from then on writes them all back through one shared change callback. Timer records are fetched
 * with getTimer only between startEditing and finishEditing.
 */
#include "telemetry/formtimers.h"

#include "menus/setupstep.h"
#include "telemetry/timersetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/fwmath.h"
#include "runtime/locale.h"
#include "system/forminfo.h"
#include "telemetry/audioitem.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/label.h"
#include "ui/link.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "ui/textbox.h"
#include "ui/timebox.h"

namespace {

// Numbers handed to text(). Buttons and titles take the address of the String that text() returns,
// so that String has to outlive the form.
enum : int {
  TMR_TXT_OK = 10,
  TMR_TXT_EDIT = 12,
  TMR_TXT_NONE = 16,
  TMR_TXT_EMPTY_NAME = 25,
  TMR_TXT_TITLE = 71,
  TMR_TXT_LABEL = 138,
  TMR_TXT_SWITCH = 140,
  TMR_TXT_STANDARD = 154,
  TMR_TXT_DETAIL = 168,
  TMR_TXT_FREE_RUNNING = 169,
  TMR_TXT_LAPS = 170,
  TMR_TXT_INITIAL = 171,
  TMR_TXT_TARGET = 172,
  TMR_TXT_TYPE = 173,
  TMR_TXT_REPORT = 174,
  TMR_TXT_RESET_TYPE = 175,
  TMR_TXT_LONG_RESET = 176,
  TMR_TXT_SHORT_RESET = 177,
  TMR_TXT_BEEP1 = 178,
  TMR_TXT_BEEP2 = 179,
  TMR_TXT_VOICE = 180,
  TMR_TXT_MODES = 181,
  TMR_TXT_ALL = 269,
  TMR_TXT_REALLY_DELETE = 351,
  TMR_TXT_ONLY_DISPLAYED = 355,
  TMR_TXT_UP = 368,
  TMR_TXT_RESET_SWITCH = 611,
  TMR_TXT_VIBRATION = 630,
  TMR_TXT_ALLOW_ALL = 712,
  TMR_TXT_ONLY_SOUND = 713,
  TMR_TXT_ONLY_VIBRATION = 714,
};

constexpr int16_t kTimerNumberWidth = 29;
constexpr int16_t kTimerTypeWidth = 192;
constexpr int16_t kVibrationIndent = 20;

}  // namespace

// ---- FormTimers -------------------------------------------------------------------------------

Form* FormTimers::instance(void*) { return new FormTimers(); }

FormTimers::FormTimers() : model(config.getModel()) {
  setTitle(&text(TMR_TXT_TITLE));
  buildMenu();
}

const String& FormTimers::typeText(uint8_t type) {
  switch (type) {
    case Timer::TYPE_FREE_RUNNING:
      return text(TMR_TXT_FREE_RUNNING);
    case Timer::TYPE_LAPS:
      return text(TMR_TXT_LAPS);
    default:
      return text(TMR_TXT_STANDARD);
  }
}

int FormTimers::timerCount() { return timersetup::timerCount(model); }

// Works from the model alone, so it can be called after any change to the timers. The focused row
// is noted before the old rows are cleared, because the focus is to be restored on the new ones.
void FormTimers::buildMenu() {
  const int noted = focusIndex;
  clearComponents();
  model->startEditing();
  // The first null from getTimer ends the list, so the number of rows follows the model and the
  // row at index 0 is shown as number 1.
  for (int i = 0; Timer* t = model->getTimer(i); ++i) {
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 0, '.', false);
    row->addComponent(new Label(number.data, true, 0, Font::getFont(1)), kTimerNumberWidth);
    // An unnamed timer gets a placeholder text, so its row is never blank. The placeholder is
    // display only and is not written to the model.
    const char* name = t->name.length ? t->name.data : text(TMR_TXT_EMPTY_NAME).data;
    row->addComponent(new Label(name, false, 10, Font::getFont(0)));
    String type;
    type.assign(typeText(t->type()));
    type.append(" >>");
    row->addComponent(new LinkSmall(type, true, 10, Font::getFont(0)), kTimerTypeWidth);
    addComponent(row);
  }
  model->finishEditing(true);
  if (children.count > 0) {
    // Keeps the focus near its old place. With four timers and the last one deleted, noted is 3
    // and three rows remain, so the focus goes to row 2. No earlier focus gives row 0, and a row
    // that cannot take the focus passes it upwards.
    int at = noted < 0 ? 0 : noted >= children.count ? children.count - 1 : noted;
    while (at > 0 && !children.data[at]->isFocusable()) --at;
    setFocus(true, at);
  }
  // Comes last, because the state of the keys depends on the focus and the timer count just
  // established.
  checkButtons();
}

// Sets only how the keys look. The handlers in buttonClicked and editFocused test the focus and
// the count again themselves, so both places must change together.
void FormTimers::checkButtons() {
  const int n = timerCount();
  const bool focused = focusIndex >= 0 && focusIndex < n;
  setButton(0, SOFTKEY_IMAGE, &Images::Options);
  setButton(1, timersetup::canAddTimer(model) ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Add);
  setButton(2, focused ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(3, focused ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &text(TMR_TXT_EDIT));
  setButton(4, SOFTKEY_TEXT, &text(TMR_TXT_OK));
}

// The rebuild directly after addForm relies on that call coming back once the detail form is done;
// it brings a changed name or type into the row.
void FormTimers::editFocused() {
  if (focusIndex < 0 || focusIndex >= timerCount()) return;
  FormManager::instance()->addForm(new FormTimersEdit(model, focusIndex), true);
  buildMenu();
}

bool FormTimers::buttonClicked(ButtonCode code, int count) {
  // The base form sees the key first and may move the focus with it, so the Delete and Edit keys
  // are refreshed even though nothing else is done here.
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  FormManager* fm = FormManager::instance();
  const int n = timerCount();
  const int focus = focusIndex;
  switch (code) {
    case BUTTON_F1:
      fm->addForm(FormTimerOptions::instance(nullptr), true);
      buildMenu();
      return true;
    case BUTTON_F2: {
      // Zero means the timer was added. buildMenu puts the focus back on the old row, so it is
      // then moved to the last row, and the keys are set again for that focus.
      if (timersetup::addTimer(model) == 0) {
        buildMenu();
        if (children.count > 0) setFocus(true, children.count - 1);
        checkButtons();
      }
      return true;
    }
    case BUTTON_F3:
      if (focus < 0 || focus >= n) return true;
      fm->addForm(new FormYesNo(&text(TMR_TXT_REALLY_DELETE), nullptr, nullptr, 0, false, 0), true);
      // formResult is read right after the question form returns; nonzero stands for consent. The
      // index was taken before the question opened, and the list is rebuilt only if deleteTimer
      // reports success.
      if (fm->formResult != 0 && timersetup::deleteTimer(model, focus)) buildMenu();
      return true;
    case BUTTON_F4:
    case BUTTON_ENTER:
      editFocused();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

// ---- FormTimersEdit ---------------------------------------------------------------------------

namespace {

// One labelled row of the detail form.
Row* timerEditRow(Form* form, int message, FormComponent* box) {
  Row* row = new Row();
  row->addComponent(new Label(text(message).data, false, 10, Font::getFont(0)));
  row->addComponent(box);
  form->addComponent(row);
  return row;
}

}  // namespace

// The order matters: the choice texts are filled before the boxes that take them, and the boxes
// exist before setValues fills them. The callbacks are attached before setValues runs, and
// initialising, still 1 at that point, keeps them from writing half-filled boxes into the model.
FormTimersEdit::FormTimersEdit(Model* model_, int index_) : model(model_), index(int16_t(index_)) {
  setTitle(&text(TMR_TXT_DETAIL));
  const Font_Enum font = Font::getFont(0);

  typeTexts[0] = text(TMR_TXT_STANDARD).data;
  typeTexts[1] = text(TMR_TXT_FREE_RUNNING).data;
  typeTexts[2] = text(TMR_TXT_LAPS).data;
  reportVoiceUp.assign(text(TMR_TXT_VOICE));
  reportVoiceUp.append(" (");
  reportVoiceUp.append(text(TMR_TXT_UP));
  reportVoiceUp.append(")");
  reportTexts[0] = text(TMR_TXT_NONE).data;
  reportTexts[1] = text(TMR_TXT_BEEP1).data;
  reportTexts[2] = text(TMR_TXT_BEEP2).data;
  reportTexts[3] = text(TMR_TXT_VOICE).data;
  // Taken only after the last append, since growing the string may move its buffer. The string is
  // a member so that this pointer stays good as long as the form.
  reportTexts[4] = reportVoiceUp.data;
  vibrationTexts[0] = text(TMR_TXT_ALLOW_ALL).data;
  vibrationTexts[1] = text(TMR_TXT_ONLY_SOUND).data;
  vibrationTexts[2] = text(TMR_TXT_ONLY_VIBRATION).data;
  resetTexts[0] = text(TMR_TXT_SHORT_RESET).data;
  resetTexts[1] = text(TMR_TXT_LONG_RESET).data;
  // Choices 0 and 1 are fixed and the flight modes follow, so flight mode 0 is choice 2. modeValue
  // and modeChoice in timersetup translate between this position and the stored value and must
  // agree with this order.
  modeTexts[0] = text(TMR_TXT_ALL).data;
  modeTexts[1] = text(TMR_TXT_ONLY_DISPLAYED).data;
  modeChoices = 2;
  model->startEditing();
  // The second bound keeps modeTexts, which has room for kFlightModes + 2 entries, from
  // overflowing whatever count the model holds.
  for (int i = 0; i < model->flightModeCount && i < Model::kFlightModes; ++i)
    modeTexts[modeChoices++] = model->flightModes[i].name.data;
  model->finishEditing(false);

  nameBox = new Textbox(String(), timersetup::kNameLength, font, false);
  timerEditRow(this, TMR_TXT_LABEL, nameBox);
  initialBox = new Timebox(true, 0, font);
  timerEditRow(this, TMR_TXT_INITIAL, initialBox);
  targetBox = new Timebox(true, 0, font);
  timerEditRow(this, TMR_TXT_TARGET, targetBox);
  typeBox = new Selectbox(typeTexts, 3, font, true);
  timerEditRow(this, TMR_TXT_TYPE, typeBox);
  reportBox = new Selectbox(reportTexts, timersetup::kReportChoices, font, true);
  timerEditRow(this, TMR_TXT_REPORT, reportBox);

  // Built by hand instead of with timerEditRow, because it needs the indent and because the row
  // itself is kept for hiding and showing.
  vibrationRow = new Row();
  vibrationRow->addComponent(new Spacer(kVibrationIndent, 0));
  vibrationRow->addComponent(new Label(text(TMR_TXT_VIBRATION).data, false, 2, font));
  vibrationBox = new Selectbox(vibrationTexts, 3, font, true);
  vibrationRow->addComponent(vibrationBox);
  addComponent(vibrationRow);

  switchBox = new Inputbox(nullptr, font);
  timerEditRow(this, TMR_TXT_SWITCH, switchBox);
  resetSwitchBox = new Inputbox(nullptr, font);
  timerEditRow(this, TMR_TXT_RESET_SWITCH, resetSwitchBox);
  resetTypeBox = new Selectbox(resetTexts, 2, font, true);
  timerEditRow(this, TMR_TXT_RESET_TYPE, resetTypeBox);
  modesBox = new Selectbox(modeTexts, modeChoices, font, true);
  timerEditRow(this, TMR_TXT_MODES, modesBox);

  FormComponent* boxes[] = {nameBox,  initialBox,     targetBox,    typeBox,  reportBox,
                            vibrationBox, switchBox, resetSwitchBox, resetTypeBox, modesBox};
  for (FormComponent* box : boxes) box->setChangeCallback(&changedCallback, this);

  setButton(0, SOFTKEY_TEXT, &caption);
  setButton(1, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
  setButton(2, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
  setButton(3, SOFTKEY_EMPTY, static_cast<const String*>(nullptr));
  setButton(4, SOFTKEY_TEXT, &text(TMR_TXT_OK));
  setValues();
  if (children.count > 0) setFocus(true, 0);
}

FormTimersEdit::~FormTimersEdit() = default;

// A stored value outside the choices selects entry 0: a type of 5 shows as the first type. The
// model keeps its stored value until a box changes, as changedCallback then writes every field.
void FormTimersEdit::setValues() {
  model->startEditing();
  if (Timer* t = model->getTimer(index)) {
    nameBox->text.assign(t->name);
    initialBox->setValue(int(t->initTime));
    targetBox->setValue(int(t->destTime));
    typeBox->setIndex(t->type() < 3 ? t->type() : 0);
    reportBox->setIndex(t->reportType() < timersetup::kReportChoices ? t->reportType() : 0);
    vibrationBox->setIndex(t->vibration() < 3 ? t->vibration() : 0);
    switchBox->item = t->startSwitch;
    resetSwitchBox->item = t->resetSwitch;
    resetTypeBox->setIndex(t->resetType() < 2 ? t->resetType() : 0);
    const int choice = timersetup::modeChoice(model, t->allModes);
    // A mode value with no matching choice leaves the box as it is.
    if (choice >= 0 && choice < modeChoices) modesBox->setIndex(choice);
    updateVibrationRowVisibility();
  }
  model->finishEditing(false);
  // From here on, changes in the boxes reach the model.
  initialising = 0;
}

// Writes all ten values whichever box changed; sender matters only for the vibration row. Nothing
// is written during setup or while no row has the focus.
void FormTimersEdit::changedCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormTimersEdit*>(context);
  if (self->initialising || self->focusIndex < 0) return;
  Model* m = self->model;
  m->startEditing();
  if (Timer* t = m->getTimer(self->index)) {
    const int8_t modes = timersetup::modeValue(m, self->modesBox->selected);
    // A box without a selection reports a negative index, which the cast alone would turn into 255
    // for -1.
    auto pick = [](const Selectbox* box) { return uint8_t(box->selected < 0 ? 0 : box->selected); };
    t->setValues(self->nameBox->text.data, self->initialBox->getValue(), self->targetBox->getValue(),
                 pick(self->typeBox), pick(self->reportBox), self->switchBox->item, pick(self->resetTypeBox),
                 pick(self->vibrationBox), modes, self->resetSwitchBox->item);
  }
  m->finishEditing(true);
  if (sender == self->reportBox) self->updateVibrationRowVisibility();
}

void FormTimersEdit::updateVibrationRowVisibility() {
  vibrationRow->setVisible(timersetup::reportVibrates(reportBox->selected));
}

void FormTimersEdit::formatCaption(int32_t ms, String* out) { timersetup::timerCaption(ms, out); }

// Called periodically to keep the running time on the first key current. Setting the button again
// hands over the new text; if the timer no longer exists, the last caption stays.
bool FormTimersEdit::timerCallback() {
  model->startEditing();
  if (Timer* t = model->getTimer(index)) formatCaption(t->time, &caption);
  model->finishEditing(false);
  setButton(0, SOFTKEY_TEXT, &caption);
  return true;
}

// Leaving needs no saving step, since each change was written when it was made.
bool FormTimersEdit::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  if (code == BUTTON_F5 || code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  return false;
}
