/*
 * Lets the user set the digital trims of the active flight mode on two pages that share one set of
 * lines, and store or clear trim memories in a second form. setValues copies the model into the
 * boxes, and selectedIndexChanged writes the focused line back; the loading flag keeps the first
 * from triggering the second. buildMenu replaces the rows with those of the current page, so the
 * boxes of the other page are null in lines and have to be tested before use. A page turn caused
 * by moving the focus is only noted in turnRequest and carried out at the next printForm.
 */
#include "tuning/formdigitaltrim.h"

#include "menus/finetune.h"
#include "menus/tuneform.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formglobalsingleselect.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

// kDtModeFirst and kDtStoreOne each start a run of consecutive text ids, 533 to 537 and 540 to
// 543, which the code reaches by adding an index.
enum : int {
  kDtOk = 10,
  kDtEsc = 24,
  kDtPercent = 26,
  kDtMode = 38,
  kDtTrim = 115,
  kDtFunction = 142,
  kDtValue = 149,
  kDtStep = 203,
  kDtApplyChanges = 360,
  kDtTitle = 361,
  kDtRates = 365,
  kDtModeFirst = 533,
  kDtStored = 538,
  kDtStoreOne = 540,
};

// Column widths of a trim line; each page's columns fill the frame's inner width. A number
// column holds its widest value with the unit; the selectors and the control box keep a narrow
// margin so that the longest target and mode names show whole beside the list icon.
constexpr int kDtFirstWidth = 55, kDtTightPadding = 6;
// Both pages add up to 310: 55 + 127 + 24 + 53 + 51 for the function page and 55 + 109 + 46 + 2 *
// 50 for the mode page. Widening one column means narrowing another on the same page.
constexpr int kDtTargetWidth = 127, kDtScopeWidth = 24, kDtValueWidth = 53, kDtStoredWidth = 51;
constexpr int kDtModeWidth = 109, kDtStepWidth = 46, kDtRangeWidth = 50;
// How far the "Value", "Stored" and "Step" captions reach left over the neighbouring column.
constexpr int kDtValueCaptionOver = 10, kDtStoredCaptionOver = 12, kDtStepCaptionOver = 14;

const Image* const kTrimPictures[4] = {&Images::Trim1, &Images::Trim2, &Images::Trim3, &Images::Trim4};

Intbox* dtBox(int16_t lo, int16_t hi, int16_t initial, uint8_t digits, Font_Enum font) {
  auto* b = new Intbox(lo, hi, initial, 1, digits, nullptr, font);
  b->setToAppend(text(kDtPercent));
  b->boxFlags |= Intbox::NO_LIST_ICON;
  return b;
}

template <class C>
C* dtWatched(C* c, ComponentCallback callback, void* context) {
  c->callback = callback;
  c->callbackContext = context;
  return c;
}

Label* dtCaption(int id, int16_t padding, bool right) {
  return new Label(text(id), right, padding, FONT_14x18_BOLD);
}

}  // namespace

// ---- The trims

Form* FormDigitalTrim::instance(void*) { return new FormDigitalTrim(); }

FormDigitalTrim::FormDigitalTrim()
    : model(config.getModel()), title_(text(kDtTitle)), trim_(text(kDtTrim)), ok_(text(kDtOk)) {
  loading = 1;
  buttons[0] = {KEY_PICTURE, &Images::ButtonLeft};
  buttons[1] = {KEY_PICTURE, &Images::ButtonRight};
  buttons[2] = {KEY_TEXT, &trim_};
  buttons[3] = {KEY_PICTURE, &Images::Options};
  buttons[4] = {KEY_TEXT, &ok_};
  setHelp(21);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  shownFlightMode = int16_t(model->currentFlightMode);
  model->startEditing();
  finetune::TrimTarget targets[Model::kMaxFunctions + 5];
  const int n = finetune::trimTargets(model, targets, int(sizeof targets / sizeof targets[0]));
  // Entries without a text id take the model's functions in order through fn, so trimTargets has
  // to list them in getFunction's order. Each pass appends one text and one code, which lets a
  // selector index address both arrays. The second bound keeps i inside targets should n be
  // larger.
  for (int i = 0, fn = 0; i < n && i < int(sizeof targets / sizeof targets[0]); ++i) {
    const ModelFunction* f = targets[i].textId ? nullptr : model->getFunction(fn++);
    targetTexts.append(new String(f ? f->label.data : text(targets[i].textId)));
    targetCodes.append(targets[i].code);
  }
  model->finishEditing(false);
  for (int k = 0; k < 5; ++k) modeTexts[k] = new String(text(kDtModeFirst + k));
  buildMenu();
  checkButtons();
  loading = 0;
}

FormDigitalTrim::~FormDigitalTrim() {
  for (int i = 0; i < targetTexts.count; ++i) delete targetTexts.data[i];
  for (String* t : modeTexts) delete t;
}

// A line's position in content equals its trim index because the caption is set as the form's
// first row and not added to content. Another row added before the lines would shift the
// numbering.
int FormDigitalTrim::focusedTrim() {
  const int i = content->focusedIndex;
  return i >= 0 && i < kTrims ? i : -1;
}

void FormDigitalTrim::buildMenu() {
  // The old state is restored at the end instead of clearing the flag, since the constructor calls
  // this with loading already 1 and needs it to stay so.
  const uint8_t before = loading;
  loading = 1;
  // Read before clearComponents, which takes away the rows that the focus index refers to.
  const int remembered = focusedTrim() >= 0 ? focusedTrim() : 0;
  content->clearComponents();
  Row* old = firstRow;
  // Detached before the delete so that the form does not keep a pointer to a deleted row.
  setFirstRow(nullptr);
  delete old;
  // The captions stand over the columns of the lines below: the numbers' captions end where
  // their numbers end.
  Row* caption = new Row(4);
  caption->addComponent(dtCaption(kDtTrim, 0, false), kDtFirstWidth);
  if (page == PAGE_FUNCTION) {
    caption->addComponent(dtCaption(kDtFunction, 0, true), kDtTargetWidth - kDtValueCaptionOver);
    // What a caption gains on its left is taken from its neighbour, so 117, 75 and 63 after the
    // first 55 make 310 again.
    caption->addComponent(dtCaption(kDtValue, 0, true),
                          kDtValueCaptionOver + kDtScopeWidth + kDtValueWidth - kDtStoredCaptionOver);
    caption->addComponent(dtCaption(kDtStored, 0, true), kDtStoredWidth + kDtStoredCaptionOver);
  } else {
    caption->addComponent(dtCaption(kDtMode, 0, false), kDtModeWidth - kDtStepCaptionOver);
    caption->addComponent(dtCaption(kDtStep, 0, true), kDtStepWidth + kDtStepCaptionOver);
    auto* rates = dtCaption(kDtRates, 0, false);
    rates->setCenterAlignment(true);
    caption->addComponent(rates, 2 * kDtRangeWidth);
  }
  setFirstRow(caption);
  for (int t = 0; t < kTrims; ++t) {
    TrimLine& l = lines[t];
    // Drops the pointers into the previous page's rows; the null tests in setValues, refreshValues
    // and selectedIndexChanged depend on this.
    l = TrimLine();
    l.row = dtWatched(new BigRow(5), pageChanged, this);
    if (t < 4) {
      auto* picture = new Buttonbox(kTrimPictures[t]);
      picture->disableFocus(true);
      l.row->addComponent(picture, kDtFirstWidth);
    } else {
      l.control = dtWatched(new Inputbox(nullptr, FONT_14x18), selectedIndexChanged, this);
      l.control->height = 20;
      l.control->padding = kDtTightPadding;
      l.row->addComponent(l.control, kDtFirstWidth);
    }
    if (page == PAGE_FUNCTION) {
      l.target = dtWatched(new Selectbox(targetTexts.data, targetTexts.count, FONT_14x18, true),
                           selectedIndexChanged, this);
      l.target->height = 18;
      l.target->padding = kDtTightPadding;
      l.scope = dtWatched(new Buttonbox(&Images::Global), globalLocalIndexChanged, this);
      // This box and the stored one are for display only, so neither takes the focus and neither
      // has a callback.
      l.value = dtBox(-100, 100, 0, 4, FONT_14x18_BOLD);
      l.value->disableFocus(true);
      l.stored = dtBox(-100, 100, 0, 4, FONT_14x18);
      l.stored->disableFocus(true);
      l.row->addComponent(l.target, kDtTargetWidth);
      l.row->addComponent(l.scope, kDtScopeWidth);
      l.row->addComponent(l.value, kDtValueWidth);
      l.row->addComponent(l.stored, kDtStoredWidth);
    } else {
      l.mode = dtWatched(new Selectbox(modeTexts, 5, FONT_14x18, true), selectedIndexChanged, this);
      l.mode->padding = kDtTightPadding;
      l.step = dtWatched(dtBox(1, 100, 1, 3, FONT_14x18), selectedIndexChanged, this);
      l.negative = dtWatched(dtBox(0, 150, 100, 3, FONT_14x18), selectedIndexChanged, this);
      l.positive = dtWatched(dtBox(0, 150, 100, 3, FONT_14x18), selectedIndexChanged, this);
      l.row->addComponent(l.mode, kDtModeWidth);
      l.row->addComponent(l.step, kDtStepWidth);
      l.row->addComponent(l.negative, kDtRangeWidth);
      l.row->addComponent(l.positive, kDtRangeWidth);
    }
    content->addComponent(l.row);
  }
  // The lines are filled before the focus is set, because checkModeVisibility decides on the way
  // which mode cells can take it.
  setValues();
  content->setFocus(true, remembered);
  // loading is still 1 here, so pageChanged ignores these focus moves and cannot ask for another
  // turn. Request 1 enters at the first cell and 2 at the last, which continues the direction of
  // travel on the new page.
  if (turnRequest) {
    // Into the line as ENTER does, then on to its first or last cell that takes the focus.
    BigRow* row = lines[remembered].row;
    content->buttonClicked(BTN_ENTER, 1);
    if (row->focusedIndex >= 0) row->children[row->focusedIndex]->setFocus(false);
    if (turnRequest == 1) row->setFocus(true, 0);
    else row->setFocusBack(true, row->childCount - 1);
    row->setFlag(FormComponent::FOCUSED, true);
    row->rowFlags |= BigRow::INNER_NAVIGATION;
    turnRequest = 0;
  }
  loading = before;
}

void FormDigitalTrim::setValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  for (int t = 0; mode && t < kTrims; ++t) {
    const TrimParams& p = mode->trims[t];
    TrimLine& l = lines[t];
    if (l.negative) l.negative->setValue(p.maxNeg, true);
    if (l.positive) l.positive->setValue(p.maxPos, true);
    if (l.step) l.step->setValue(p.step, true);
    if (l.value) l.value->setValue(p.getRawValue(), true);
    if (l.stored) l.stored->setValue(p.stored, true);
    if (l.mode) l.mode->setIndex(p.mode());
    // A funcId found in no target leaves the selector at its previous index.
    if (l.target)
      for (int i = 0; i < targetCodes.count; ++i)
        if (targetCodes.data[i] == p.funcId) {
          l.target->setIndex(i);
          break;
        }
    // Control boxes exist from trim index 4 on, so index 5 uses entry 1 of trimControls.
    if (l.control) l.control->switchItem = mode->trimControls[t - 4];
    if (l.scope) l.scope->image = finetune::scopePicture(finetune::trimChoice(model, shownFlightMode, t));
  }
  if (mode) checkModeVisibility(mode);
  model->finishEditing(false);
  loading = before;
}

void FormDigitalTrim::checkModeVisibility(FlightMode* mode) {
  // The mode boxes exist on the mode page alone; on the other page the loop below would follow
  // null pointers.
  if (page != PAGE_MODE) return;
  bool hidden[kTrims];
  finetune::trimModesHidden(model, *mode, hidden);
  for (int t = 0; t < kTrims; ++t) {
    lines[t].mode->setVisible(!hidden[t]);
    lines[t].mode->disableFocus(hidden[t]);
  }
}

void FormDigitalTrim::checkButtons() {
  buttons[0].kind = page == PAGE_FUNCTION ? KEY_PICTURE_INACTIVE : KEY_PICTURE;
  buttons[1].kind = page == PAGE_MODE ? KEY_PICTURE_INACTIVE : KEY_PICTURE;
}

// Writes back the line that has the focus and ignores the sender, so one handler serves the
// different boxes. Boxes absent from the current page leave their fields untouched.
void FormDigitalTrim::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormDigitalTrim*>(context);
  const int t = self->focusedTrim();
  if (self->loading || self->shownFlightMode < 0 || t < 0) return;
  Model* m = self->model;
  self->loading = 1;
  m->startEditing();
  if (FlightMode* mode = m->getFlightMode(self->shownFlightMode)) {
    TrimParams& p = mode->trims[t];
    const TrimLine& l = self->lines[t];
    // The box limits, 1 to 100 here and 0 to 150 for the two ranges, fit the uint8_t casts.
    if (l.step) p.step = uint8_t(l.step->value);
    if (l.positive) p.maxPos = uint8_t(l.positive->value);
    if (l.negative) p.maxNeg = uint8_t(l.negative->value);
    // Without the test an index of -1 would be passed on as 255.
    if (l.mode && l.mode->index >= 0) p.setMode(uint8_t(l.mode->index));
    if (l.target && l.target->index >= 0 && l.target->index < self->targetCodes.count)
      p.funcId = self->targetCodes.data[l.target->index];
    if (l.control) mode->trimControls[t - 4] = l.control->switchItem;
    // Called after the writes, so that it finds the new settings of the line in the model.
    finetune::spreadTrim(m, self->shownFlightMode, t);
    self->checkModeVisibility(mode);
  }
  m->finishEditing(true);
  // Setting plain 0 is enough, because the method has already returned if loading was set on
  // entry.
  self->loading = 0;
}

void FormDigitalTrim::globalLocalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDigitalTrim*>(context);
  auto* button = static_cast<Buttonbox*>(sender);
  const int t = self->focusedTrim();
  if (self->loading || self->shownFlightMode < 0 || t < 0 || !button->selected) return;
  button->selected = 0;
  Model* m = self->model;
  m->startEditing();
  // The current choice is read in a bracket of its own, which is closed before the selector opens;
  // a second bracket applies the result. The model is thus not held in editing while the user
  // chooses.
  const int current = finetune::trimChoice(m, self->shownFlightMode, t);
  m->finishEditing(false);
  FormManager* manager = FormManager::instance(nullptr);
  manager->addForm(new FormGlobalSingleSelect(current), true);
  const int choice = int(manager->result);
  m->startEditing();
  finetune::applyTrimChoice(m, self->shownFlightMode, t, choice);
  button->image = finetune::scopePicture(choice);
  m->finishEditing(true);
}

void FormDigitalTrim::pageChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDigitalTrim*>(context);
  if (self->loading) return;
  auto* row = static_cast<BigRow*>(sender);
  // Finds the outermost cells that can take the focus. On the function page a line with a picture
  // has target 1 and scope 2, so a wrap from 2 to 1 lands on the first cell and gives request 1. A
  // line with a control box starts at 0 instead.
  int first = -1, last = -1;
  for (int i = 0; i < row->childCount; ++i)
    if (row->children[i]->isFocusable() && row->children[i]->isVisible()) {
      if (first < 0) first = i;
      last = i;
    }
  // With a single usable cell, or none, the direction of the wrap cannot be told, so the page
  // stays.
  if (first == last) return;
  // The line calls only when its focus wrapped: onto the first cell it went forwards, onto the
  // last one backwards.
  self->turnRequest = row->focusedIndex == first ? 1 : 2;
}

bool FormDigitalTrim::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F2: {
      const Page to = code == BTN_F1 ? PAGE_FUNCTION : PAGE_MODE;
      // The key of the page already shown is taken but rebuilds nothing, so the focus inside the
      // line is kept.
      if (page != to) {
        page = to;
        buildMenu();
        checkButtons();
      }
      return true;
    }
    case BTN_F3:
      openLaterForm(LF_TRIM, true);
      return true;
    case BTN_F4:
      FormManager::instance(nullptr)->addForm(new FormDigitalTrimSettings(model, focusedTrim()), true);
      // The trim memory form may have changed the trims, so the lines are read again once it
      // returns.
      setValues();
      return true;
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// Rewrites the live value column alone, which leaves the boxes that the user may be editing as
// they are. On the mode page there are no value boxes and nothing is set.
void FormDigitalTrim::refreshValues() {
  const uint8_t before = loading;
  loading = 1;
  model->startEditing();
  if (FlightMode* mode = model->getFlightMode(shownFlightMode))
    for (int t = 0; t < kTrims; ++t)
      if (lines[t].value) lines[t].value->setValue(mode->trims[t].getRawValue(), true);
  model->finishEditing(false);
  loading = before;
}

bool FormDigitalTrim::timerCallback() {
  const int16_t active = int16_t(model->currentFlightMode);
  if (active != shownFlightMode) {
    // Updated before setValues, which reads the flight mode to show from this field.
    shownFlightMode = active;
    setValues();
  }
  refreshValues();
  return true;
}

void FormDigitalTrim::printForm(DisplayAdapter*) {
  // The turn is done here and not in pageChanged, because buildMenu clears the very rows whose
  // callback is running there. With two pages, both directions lead to the other page, and
  // buildMenu resets the request after placing the focus.
  if (turnRequest) {
    page = page == PAGE_FUNCTION ? PAGE_MODE : PAGE_FUNCTION;
    buildMenu();
    checkButtons();
  }
  refreshValues();
}

// ---- The trim memory

FormDigitalTrimSettings::FormDigitalTrimSettings(Model* m, int t)
    : model(m ? m : config.getModel()), trim(t), title_(text(kDtTitle)), esc_(text(kDtEsc)),
      ok_(text(kDtOk)) {
  buttons[0] = {KEY_TEXT, &esc_};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // An index past the last trim would read outside the trims array, so no rows are built. A
  // negative index is allowed and means that no trim is highlighted.
  if (trim >= FlightMode::kTrims) {
    removeForm();
    return;
  }
  buildMenu();
  // Called directly so that the function's name is filled in without waiting for the first timer
  // tick.
  timerCallback();
}

// buttonClicked compares the focused index with the LINE_ constants, so the order of the header,
// the spacer and the four lines has to match them. A row added or moved here needs those constants
// changed too.
void FormDigitalTrimSettings::buildMenu() {
  Row* head = new Row(2);
  if (trim >= 0 && trim < 4) {
    auto* picture = new Buttonbox(kTrimPictures[trim]);
    picture->disableFocus(true);
    head->addComponent(picture, 70);
  } else {
    heading_.assign(text(kDtTrim));
    heading_.append(' ');
    // Turns the index into one digit counted from 1, so index 4 gives 5. A negative index is
    // replaced by 0 just to form a valid digit, as the header is then hidden.
    heading_.append(char('1' + (trim < 0 ? 0 : trim)));
    heading_.append(": ");
    head->addComponent(new Label(heading_, FONT_14x18), 70);
  }
  functionLabel = new Label("", FONT_14x18_BOLD);
  head->addComponent(functionLabel);
  head->disableFocus(true);
  head->setVisible(trim >= 0);
  content->addComponent(head);
  content->addComponent(new Spacer(-1, 15));
  for (int k = 0; k < 4; ++k) {
    // A row that shows the focus; ENTER on it reaches buttonClicked.
    auto* line = new LinkSmall(String(text(kDtStoreOne + k)), -1, FONT_14x18_BOLD);
    // The "highlighted" lines need a trim.
    if (trim < 0 && (k == 0 || k == 2)) line->setVisible(false);
    content->addComponent(line);
  }
  // Without a trim the first line is hidden and cannot take the focus, so the focus goes to the
  // line for all trims.
  if (!content->setFocus(true, LINE_STORE_ONE)) content->setFocus(true, LINE_STORE_ALL);
}

// Returns false when there is no label or no trim to follow. Otherwise it looks up the active
// flight mode afresh on each call, so the name changes with the mode.
bool FormDigitalTrimSettings::timerCallback() {
  if (!functionLabel || trim < 0) return false;
  model->startEditing();
  int16_t code = 0;
  if (FlightMode* mode = model->getFlightMode(model->currentFlightMode)) code = mode->trims[trim].funcId;
  // Only codes above 0 are looked up as functions; for other codes, or an id that is not found,
  // the label is left empty.
  const ModelFunction* f = code > 0 ? model->getFunctionById(code) : nullptr;
  functionLabel->setLabel(f ? f->label.data : "");
  model->finishEditing(false);
  return true;
}

bool FormDigitalTrimSettings::buttonClicked(ButtonCode code, int) {
  const int line = content->focusedIndex;
  switch (code) {
    case BTN_F5:
    case BTN_ENTER: {
      if (line < LINE_STORE_ONE || line > LINE_CLEAR_ALL) return false;
      // The line's offset selects both the question and the operation: the third line gives 2,
      // hence text 542 and operation 2 for trimMemory. The question comes before the editing
      // bracket, and a refusal leaves the form open with nothing changed.
      if (!tuneform::ask(kDtApplyChanges, kDtStoreOne + line - LINE_STORE_ONE)) return true;
      model->startEditing();
      finetune::trimMemory(model, line - LINE_STORE_ONE, trim);
      model->finishEditing(true);
      removeForm();
      return true;
    }
    case BTN_F1:
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
