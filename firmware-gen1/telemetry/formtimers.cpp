#include "telemetry/formtimers.h"

#include "telemetry/timersetup.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/datetimebox.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kTmYes = 8,
  kTmOk = 10,
  kTmEdit = 12,
  kTmNone = 16,
  kTmEmptyName = 25,
  kTmClear = 41,
  kTmTitle = 71,
  kTmLabel = 138,
  kTmSwitch = 140,
  kTmStandard = 154,
  kTmDetail = 168,
  kTmFreeRunning = 169,
  kTmLaps = 170,
  kTmInitial = 171,
  kTmTarget = 172,
  kTmType = 173,
  kTmReport = 174,
  kTmResetType = 175,
  kTmLongReset = 176,
  kTmShortReset = 177,
  kTmBeep1 = 178,
  kTmBeep2 = 179,
  kTmVoice = 180,
  kTmModes = 181,
  kTmAll = 269,
  kTmReallyDelete = 351,
  kTmOnlyDisplayed = 355,
  kTmApply = 360,
  kTmUp = 368,
  kTmResetAtPowerUp = 445,
  kTmModelTime = 446,
  kTmResetSwitch = 611,
  kTmVibration = 630,
  kTmAllowAll = 712,
  kTmOnlySound = 713,
  kTmOnlyVibration = 714,
};
constexpr int16_t kTmHeadingPadding = 4;

Frame* tmFrame(Form* form) { return new Frame(int16_t(form->width), int16_t(form->height), 5, true, true); }


void tmSetBox(Selectbox* box, int index, int count) { box->setIndex(index >= 0 && index < count ? index : 0); }

uint8_t tmPicked(const ListBox* box) { return uint8_t(box->index < 0 ? 0 : box->index); }

}  // namespace

// ---- The list

Form* FormTimers::instance(void*) { return new FormTimers(); }

FormTimers::FormTimers()
    : model(config.getModel()), title_(text(kTmTitle)), edit_(text(kTmEdit)), ok_(text(kTmOk)) {
  setHelp(79);
  setTitle(&title_);
  Frame* frame = tmFrame(this);
  frame->callback = selectedIndexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  buildMenu();
}

int FormTimers::focusedTimer() {
  const int i = content->focusedIndex;
  return i >= 0 && i < content->count() ? i : -1;
}

void FormTimers::buildMenu() {
  const int remembered = focusedTimer();
  content->clearComponents();
  model->startEditing();
  for (int i = 0; Timer* t = model->getTimer(i); ++i) {
    Row* row = new Row(3);
    String number("");
    number.int2string(i + 1, 0, 2, '.', false);
    row->addComponent(new Label(number.data, true, 0, FONT_14x18_BOLD), 20);
    row->addComponent(new Label(t->name.length ? t->name.data : text(kTmEmptyName), FONT_14x18), 150);
    String type(t->type() == Timer::TYPE_STANDARD       ? text(kTmStandard)
                : t->type() == Timer::TYPE_FREE_RUNNING ? text(kTmFreeRunning)
                : t->type() == Timer::TYPE_LAPS         ? text(kTmLaps)
                                                        : "");
    type.append(" >>");
    // A small margin leaves "Free-Running" and "Fritt löpande" their room before the ">>".
    constexpr int16_t kTypePadding = 3;
    row->addComponent(new LinkSmall(type.data, 140, false, kTypePadding, FONT_14x18), 140);
    content->addComponent(row);
  }
  model->finishEditing(true);
  const int last = content->count() - 1;
  if (last >= 0) {
    const int at = remembered < 0 ? 0 : remembered;
    if (at > last || !content->setFocus(true, at)) content->setFocusBack(true, at > last ? last : at - 1);
  }
  checkButtons();
}

void FormTimers::checkButtons() {
  const bool focused = focusedTimer() >= 0;
  buttons[0] = {KEY_PICTURE, &Images::Options};
  buttons[1] = {timersetup::canAddTimer(model) ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE), &Images::Add};
  buttons[2] = {focused ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE), &Images::Delete};
  buttons[3] = {focused ? uint32_t(KEY_TEXT) : uint32_t(KEY_TEXT_INACTIVE), &edit_};
  buttons[4] = {KEY_TEXT, &ok_};
}

void FormTimers::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormTimers*>(context)->checkButtons();
}

void FormTimers::editFocused() {
  const int i = focusedTimer();
  if (i < 0) return;
  FormManager::instance(nullptr)->addForm(new FormTimersEdit(model, i), true);
  buildMenu();
}

bool FormTimers::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
      FormManager::instance(nullptr)->addForm(new FormTimerOptions(), true);
      buildMenu();
      return true;
    case BTN_F2:
      if (timersetup::canAddTimer(model) && timersetup::addTimer(model) == 0) {
        buildMenu();
        content->setFocusBack(true, content->count() - 1);
        checkButtons();
      }
      return true;
    case BTN_F3: {
      const int i = focusedTimer();
      if (i >= 0 && uiHooks().askYesNo(text(kTmReallyDelete)) && timersetup::deleteTimer(model, i)) buildMenu();
      return true;
    }
    case BTN_F4:
    case BTN_ENTER:
      editFocused();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// ---- The detail form

namespace {

Row* tmEditRow(Frame* frame, int caption, FormComponent* box, int16_t captionWidth = 150) {
  Row* row = new Row(2);
  row->addComponent(new Label(text(caption), FONT_14x18), captionWidth);
  row->addComponent(box);
  frame->addComponent(row);
  return row;
}

void tmTexts(String** out, const int* ids, int n) {
  for (int i = 0; i < n; ++i) out[i] = new String(text(ids[i]));
}

}  // namespace

FormTimersEdit::FormTimersEdit(Model* m, int i)
    : model(m), index(int16_t(i)), title_(text(kTmDetail)), ok_(text(kTmOk)) {
  setHelp(79);
  setTitle(&title_);
  Frame* frame = tmFrame(this);
  setComponent(frame);
  buttons[0] = {KEY_TEXT, &caption};
  buttons[4] = {KEY_TEXT, &ok_};

  const int types[3] = {kTmStandard, kTmFreeRunning, kTmLaps};
  tmTexts(typeTexts, types, 3);
  const int reports[4] = {kTmNone, kTmBeep1, kTmBeep2, kTmVoice};
  tmTexts(reportTexts, reports, 4);
  reportTexts[4] = new String(text(kTmVoice));
  reportTexts[4]->append(" (");
  reportTexts[4]->append(text(kTmUp));
  reportTexts[4]->append(")");
  const int vibrations[3] = {kTmAllowAll, kTmOnlySound, kTmOnlyVibration};
  tmTexts(vibrationTexts, vibrations, 3);
  const int resets[2] = {kTmShortReset, kTmLongReset};
  tmTexts(resetTexts, resets, 2);
  modeTexts.append(new String(text(kTmAll)));
  modeTexts.append(new String(text(kTmOnlyDisplayed)));
  model->startEditing();
  for (int k = 0; FlightMode* mode = model->getFlightMode(k); ++k) modeTexts.append(new String(mode->name.data));
  model->finishEditing(false);

  labelBox = new Textbox(timersetup::kNameLength, FONT_14x18);
  tmEditRow(frame, kTmLabel, labelBox);
  initialBox = new Timebox(true, 0, FONT_14x18);
  tmEditRow(frame, kTmInitial, initialBox);
  targetBox = new Timebox(true, 0, FONT_14x18);
  tmEditRow(frame, kTmTarget, targetBox);
  typeBox = new Selectbox(typeTexts, 3, FONT_14x18, true);
  tmEditRow(frame, kTmType, typeBox);
  reportBox = new Selectbox(reportTexts, timersetup::kReportChoices, FONT_14x18, true);
  tmEditRow(frame, kTmReport, reportBox);

  vibrationRow = new Row(3);
  auto* branch = new Buttonbox(&Images::TreeL);
  branch->disableFocus(true);
  vibrationRow->addComponent(branch, 40);
  vibrationRow->addComponent(new Label(text(kTmVibration), FONT_14x18), 120);
  vibrationBox = new Selectbox(vibrationTexts, 3, FONT_14x18, true);
  vibrationRow->addComponent(vibrationBox, 150);
  frame->addComponent(vibrationRow);

  switchBox = new Inputbox(nullptr, FONT_14x18);
  tmEditRow(frame, kTmSwitch, switchBox);
  resetSwitchBox = new Inputbox(nullptr, FONT_14x18);
  tmEditRow(frame, kTmResetSwitch, resetSwitchBox);
  resetTypeBox = new Selectbox(resetTexts, 2, FONT_14x18, true);
  tmEditRow(frame, kTmResetType, resetTypeBox);
  modesBox = new Selectbox(modeTexts.data, int(modeTexts.count), FONT_14x18, true);
  // Its narrow cell: a small margin leaves "Only displayed" its room beside the list icon.
  modesBox->padding = 5;
  tmEditRow(frame, kTmModes, modesBox, 170)->slotWidths[1] = 140;

  FormComponent* boxes[] = {labelBox,  initialBox,     targetBox,    typeBox,  reportBox,
                            vibrationBox, switchBox, resetSwitchBox, resetTypeBox, modesBox};
  for (FormComponent* box : boxes) {
    box->callback = changedCallback;
    box->callbackContext = this;
  }
  setValues();
  frame->setFocus(true, 0);
  building = 0;
}

FormTimersEdit::~FormTimersEdit() {
  for (String** list : {typeTexts, vibrationTexts}) for (int k = 0; k < 3; ++k) delete list[k];
  for (String* s : reportTexts) delete s;
  for (String* s : resetTexts) delete s;
  for (int k = 0; k < int(modeTexts.count); ++k) delete modeTexts.data[k];
}

void FormTimersEdit::setValues() {
  model->startEditing();
  if (Timer* t = model->getTimer(index)) {
    labelBox->text.assign(t->name);
    initialBox->setValue(int(t->initTime));
    targetBox->setValue(int(t->destTime));
    tmSetBox(typeBox, t->type(), 3);
    tmSetBox(reportBox, t->reportType(), timersetup::kReportChoices);
    tmSetBox(vibrationBox, t->vibration(), 3);
    switchBox->switchItem = t->startSwitch;
    resetSwitchBox->switchItem = t->resetSwitch;
    tmSetBox(resetTypeBox, t->resetType(), 2);
    updateVibrationRowVisibility();
    const int choice = timersetup::modeChoice(model, t->allModes);
    if (choice >= 0 && choice < int(modeTexts.count)) modesBox->setIndex(choice);
  }
  model->finishEditing(false);
}

void FormTimersEdit::changedCallback(void* context, FormComponent* sender) {
  auto* f = static_cast<FormTimersEdit*>(context);
  if (f->building || f->content->focusedIndex < 0) return;
  Model* m = f->model;
  m->startEditing();
  if (Timer* t = m->getTimer(f->index))
    t->setValues(f->labelBox->text.data, f->initialBox->getValue(), f->targetBox->getValue(),
                 tmPicked(f->typeBox), tmPicked(f->reportBox), f->switchBox->switchItem,
                 tmPicked(f->resetTypeBox), tmPicked(f->vibrationBox),
                 timersetup::modeValue(m, f->modesBox->index), f->resetSwitchBox->switchItem);
  m->finishEditing(true);
  if (sender == f->reportBox) f->updateVibrationRowVisibility();
}

void FormTimersEdit::updateVibrationRowVisibility() {
  vibrationRow->setVisible(timersetup::reportVibrates(reportBox->index));
}

bool FormTimersEdit::timerCallback() {
  model->startEditing();
  if (Timer* t = model->getTimer(index)) timersetup::timerCaption(t->time, &caption);
  model->finishEditing(false);
  return true;
}

bool FormTimersEdit::buttonClicked(ButtonCode code, int) {
  if (code != BTN_F5 && code != BTN_ESC) return false;
  removeForm();
  return true;
}

// ---- The options

Form* FormTimerOptions::instance(void*) { return new FormTimerOptions(); }

FormTimerOptions::FormTimerOptions()
    : model(config.getModel()), title_(text(kTmTitle)), clear_(text(kTmClear)), ok_(text(kTmOk)) {
  setHelp(79);
  setTitle(&title_);
  buttons[2] = {KEY_TEXT, &clear_};
  buttons[4] = {KEY_TEXT, &ok_};
  Frame* frame = tmFrame(this);
  setComponent(frame);
  const int resets[timersetup::kResetChoices] = {kTmNone, kTmShortReset, kTmAll};
  tmTexts(resetTexts, resets, timersetup::kResetChoices);
  frame->addComponent(new Spacer(0, 15));
  // The heading takes the row's whole width with a small margin: long languages need it all.
  frame->addComponent(new Label(text(kTmResetAtPowerUp), false, kTmHeadingPadding, FONT_14x18_BOLD));
  resetBox = new Selectbox(resetTexts, timersetup::kResetChoices, FONT_14x18, true);
  model->startEditing();
  resetBox->setIndex(timersetup::resetChoice(model->timeReset));
  model->finishEditing(false);
  resetBox->callback = selectedIndexChanged;
  resetBox->callbackContext = this;
  tmEditRow(frame, kTmResetType, resetBox);
  frame->addComponent(new Spacer(0, 15));
  frame->setFocus(true, 0);
}

FormTimerOptions::~FormTimerOptions() {
  for (String* s : resetTexts) delete s;
}

void FormTimerOptions::selectedIndexChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormTimerOptions*>(context);
  if (f->resetBox->index < 0) return;
  f->model->startEditing();
  f->model->timeReset = f->resetBox->index;
  f->model->finishEditing(true);
}

bool FormTimerOptions::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F3:
      if (uiHooks().askYesNo(text(kTmApply))) {
        model->startEditing();
        model->modelTimeMs = 0;
        model->finishEditing(true);
      }
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

void FormTimerOptions::printForm(DisplayAdapter* a) {
  setColor(a, 1);
  a->string(centredX(text(kTmModelTime), FONT_14x18_BOLD, a->width), 78, text(kTmModelTime), FONT_14x18_BOLD);
  model->startEditing();
  const uint64_t ms = model->modelTimeMs;
  model->finishEditing(false);
  String time("");
  timersetup::modelTimeText(ms, &time);
  a->string(centredX(time.data, FONT_19x22_BOLD, a->width), 98, time, FONT_19x22_BOLD);
  a->bitmap(Images::ButtonDown, (a->width - Images::ButtonDown.width) / 2, 120);
}
