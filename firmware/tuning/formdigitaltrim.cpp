/*
 * Edits the six digital trims of one flight mode on two pages that share a single set of row
 * pointers. showPage rebuilds the components, setValues fills them from the model, and
 * selectedIndexChanged writes the focused row back. Trim data is read and written between
 * startEditing and finishEditing, which gets true where the model may have been changed. Loading
 * runs under a guard, so that change callbacks do not take it for user input. UP or DOWN at the
 * end of a row records a page request, which the next drawing carries out. A second form stores or
 * clears trim memory after a confirmation.
 */
#include "tuning/formdigitaltrim.h"

#include <initializer_list>

#include "model/model.h"
#include "runtime/config.h"
#include "tuning/flightscope.h"
#include "tuning/formglobalsingleselect.h"
#include "tuning/formtrim.h"
#include "tuning/scopepictures.h"
#include "tuning/tunetexts.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/inputbox.h"
#include "ui/intbox.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

using namespace tune;

namespace {

constexpr int16_t kTravelWidth = 77;

const Image* const kDigiTrimPictures[4] = {&Images::Trim1, &Images::Trim2, &Images::Trim3, &Images::Trim4};

// Serves the read-only and the editable columns alike. A range of -100 to 100 gets 4 places, since
// "-100" has four characters, while 0 to 150 gets 3. A box that cannot take focus also loses its
// icon.
Intbox32* digiTrimBox(int lo, int hi, Font_Enum font, bool focusable) {
  // As many digits as the range needs, the sign counted: the travel boxes are narrow.
  const int digits = lo < 0 ? 4 : 3;
  auto* b = new Intbox32(lo, hi, 0, 1, uint8_t(digits), &tx(TM_PERCENT), font);
  b->disableFocus(!focusable);
  b->setOption(Intbox32::HIDE_ICON, !focusable);  // read-only: no list icon
  return b;
}

}  // namespace

Form* FormDigitalTrim::instance(void*) { return new FormDigitalTrim(); }

// The order matters: shownFlightMode and the function lists must be set before showPage, because
// building the page hands the lists to the selectors and loads the trims of that mode.
FormDigitalTrim::FormDigitalTrim() : model(config.getModel()) {
  setButton(2, SOFTKEY_TEXT, &tx(TM_TRIM));
  setButton(3, SOFTKEY_IMAGE, &Images::Options);
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  helpPage = 21;
  setTitle(&tx(TM_DIGITAL_TRIM));
  backgroundFlag = 6;
  shownFlightMode = scope::activeMode(model);
  model->startEditing();
  finetune::TrimTarget targets[Model::kMaxFunctions + 5];
  const int n = finetune::trimTargets(model, targets, int(sizeof targets / sizeof targets[0]));
  // Targets with a textId take a fixed text. The others take the model's functions in turn, so fn
  // moves on only for them: with targets text, function, function, the last two get functions 0
  // and 1. The second bound keeps the loop inside the array if n is larger than it.
  for (int i = 0, fn = 0; i < n && i < int(sizeof targets / sizeof targets[0]); ++i) {
    const ModelFunction* f = targets[i].textId ? nullptr : model->getFunction(fn++);
    functionNames.append(f ? new String(f->label) : new String(tx(targets[i].textId)));
    functionCodes.append(targets[i].code);
  }
  model->finishEditing(false);
  for (int k = 0; k < 5; ++k) modeTexts[k] = tx(TM_MODE_FIRST + k).data;
  showPage(PAGE_FUNCTION);
}

// The name strings are allocated in the constructor and belong to this form. The selectors only
// get the pointer array, so the strings must outlive every rebuild of the page.
FormDigitalTrim::~FormDigitalTrim() {
  for (int i = 0; i < functionNames.count; ++i) delete functionNames.data[i];
}

// page is set first because buildMenu and both key states read it. F1 leads back from the rate
// page and F2 on from the function page, so just one of the two keys is active at a time.
void FormDigitalTrim::showPage(Page p) {
  page = p;
  buildMenu();
  setButton(0, imageKey(page == PAGE_RATE), &Images::ButtonLeft);
  setButton(1, imageKey(page == PAGE_FUNCTION), &Images::ButtonRight);
}

// Returns 0 to 5, or -1 when no trim row has the focus or the frame has not been built yet, as in
// the first call from buildMenu.
int FormDigitalTrim::focusedTrim() {
  if (!trimFrame) return -1;
  const int r = tune::focusedRow(trimFrame);
  return r >= 0 && r < kTrims ? r : -1;
}

void FormDigitalTrim::buildMenu() {
  scope::Loading guard(loading);
  // Read before clearComponents, because the focused row is found through the old trimFrame.
  // Without a focused row the first trim is taken.
  const int remembered = focusedTrim() >= 0 ? focusedTrim() : 0;
  clearComponents();
  // Resetting the rows makes the pointers of the other page null. setValues and
  // selectedIndexChanged rely on this: they test a pointer to learn whether its column exists on
  // this page.
  for (TrimRow& r : rows) r = TrimRow();
  Row* header = new Row();
  header->addComponent(new Label(tx(TM_TRIM).data, false, 5, Font_Enum(1)), 77);
  if (page == PAGE_FUNCTION) {
    Label* function = new Label(tx(TM_FUNCTION).data, true, 0, Font_Enum(1));
    fillsRow(function);
    header->addComponent(function);
    header->addComponent(new Label(tx(TM_VALUE).data, true, 0, Font_Enum(1)), 96);
    header->addComponent(new Label(tx(TM_STORED).data, true, 0, Font_Enum(1)), 82);
  } else {
    Label* mode = new Label(tx(TM_MODE).data, true, 0, Font_Enum(1));
    fillsRow(mode);
    header->addComponent(mode);
    header->addComponent(new Label(tx(TM_STEP).data, true, 0, Font_Enum(1)), 77);
    Label* rate = new Label(tx(TM_RATE_HEAD).data, false, 0, Font_Enum(1));
    rate->alignment = Label::ALIGN_CENTRED;
    header->addComponent(rate, 2 * kTravelWidth);  // centred over both travel boxes
  }
  header->disableFocus(true);
  addComponent(header);
  trimFrame = new Frame(-1, 0, false, false);
  addComponent(trimFrame);
  for (int t = 0; t < kTrims; ++t) {
    TrimRow& r = rows[t];
    r.row = new Row();
    r.row->setChangeCallback(&pageChanged, this);
    // Trims 0 to 3 have fixed pictures. Trims 4 and 5 get a selectable control instead, kept in
    // trimControls[t - 4], that is in entries 0 and 1.
    if (t < 4) {
      Buttonbox* picture = new Buttonbox(nullptr, kDigiTrimPictures[t], Font_Enum(0));
      picture->disableFocus(true);
      r.row->addComponent(picture, 77);
    } else {
      r.control = new Inputbox(nullptr, Font_Enum(0));
      r.control->setChangeCallback(&selectedIndexChanged, this);
      r.row->addComponent(r.control, 77);
    }
    if (page == PAGE_FUNCTION) {
      r.function = new Selectbox(functionNames.data, functionNames.count, Font_Enum(0), true);
      r.function->setChangeCallback(&selectedIndexChanged, this);
      r.scope = new Buttonbox(nullptr, &Images::Global, Font_Enum(0));
      r.scope->setChangeCallback(&globalLocalIndexChanged, this);
      r.value = digiTrimBox(-100, 100, Font_Enum(1), false);
      r.stored = digiTrimBox(-100, 100, Font_Enum(0), false);
      // The selector takes the width the other columns leave, whatever its longest text.
      fillsRow(r.function);
      r.row->addComponent(r.function);
      r.row->addComponent(r.scope, 40);
      r.row->addComponent(r.value, 96);
      r.row->addComponent(r.stored, 82);
    } else {
      r.mode = new Selectbox(modeTexts, 5, Font_Enum(0), true);
      r.mode->setChangeCallback(&selectedIndexChanged, this);
      // Stands in for the mode selector when that is hidden, so that the step and travel columns
      // keep their places. checkModeVisibility switches between the two.
      r.spacer = new Spacer(0, 0);
      r.step = digiTrimBox(1, 100, Font_Enum(0), true);
      r.minus = digiTrimBox(0, 150, Font_Enum(0), true);
      r.plus = digiTrimBox(0, 150, Font_Enum(0), true);
      for (Intbox32* b : {r.step, r.minus, r.plus}) b->setChangeCallback(&selectedIndexChanged, this);
      fillsRow(r.mode);
      r.row->addComponent(r.mode);
      r.row->addComponent(r.spacer);
      r.row->addComponent(r.step, 77);
      r.row->addComponent(r.minus, kTravelWidth);
      // As wide as the other travel box: 67 pixels cannot hold "100%" beside its list icon.
      r.row->addComponent(r.plus, kTravelWidth);
    }
    trimFrame->addComponent(r.row);
  }
  // Values come before the focus, since setValues also decides which mode selectors are hidden,
  // and the search below passes over hidden components.
  setValues();
  trimFrame->setFocus(true, remembered);
  if (pageRequest != 0) {
    // Entering the row as ENTER does, at its last component when coming down, else its first.
    Row* row = rows[remembered].row;
    // The first component that accepts the focus ends the search. Coming down onto the rate page
    // this is the plus box. Coming down onto the function page it is the scope button, because the
    // stored and value boxes cannot take focus.
    if (pageRequest > 0) {
      for (int i = row->childCount - 1; i >= 0; --i)
        if (row->children[i]->isFocusable() && row->children[i]->isVisible() && row->children[i]->setFocus()) break;
    } else {
      for (int i = 0; i < row->childCount; ++i)
        if (row->children[i]->isFocusable() && row->children[i]->isVisible() && row->children[i]->setFocus()) break;
    }
    // Must be cleared here, or printForm would switch the page again at the next drawing.
    pageRequest = 0;
  }
}

// Loads whichever page is built, skipping columns whose pointer is null. If the flight mode cannot
// be found, the boxes keep what they show.
void FormDigitalTrim::setValues() {
  scope::Loading guard(loading);
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownFlightMode);
  for (int t = 0; mode && t < kTrims; ++t) {
    const TrimParams& p = mode->trims[t];
    TrimRow& r = rows[t];
    if (r.minus) r.minus->setValue(p.maxNeg, true);
    if (r.plus) r.plus->setValue(p.maxPos, true);
    if (r.step) r.step->setValue(p.step, true);
    if (r.value) r.value->setValue(p.value, true);
    if (r.stored) r.stored->setValue(p.stored, true);
    if (r.mode) r.mode->setIndex(p.mode());
    // The model stores a function code while the selector needs a list index, hence the search. If
    // no entry has the code, the selector's index is left as it was.
    if (r.function) {
      for (int i = 0; i < functionCodes.count; ++i)
        if (functionCodes.data[i] == p.funcId) {
          r.function->setIndex(i);
          break;
        }
    }
    if (r.control) r.control->item = mode->trimControls[t - 4];
    if (r.scope) r.scope->picture = scope::trimPicture(scope::trimChoice(model, shownFlightMode, t));
  }
  if (mode) checkModeVisibility(mode);
  model->finishEditing(false);
}

void FormDigitalTrim::checkModeVisibility(FlightMode* mode) {
  // The function page has no mode selectors or spacers, so the pointers used below would be null
  // there.
  if (page != PAGE_RATE) return;
  bool hidden[kTrims];
  finetune::trimModesHidden(model, *mode, hidden);
  for (int t = 0; t < kTrims; ++t) {
    // Only the shown one of the two stretches over the free width (a hidden stretch keeps its share).
    rows[t].mode->setVisible(!hidden[t]);
    rows[t].mode->setStretch(!hidden[t]);
    rows[t].spacer->setVisible(hidden[t]);
    rows[t].spacer->setStretch(hidden[t]);
  }
}

// Shared by all editable boxes of both pages. The trim is taken from the focused row and not from
// the sender, and all columns present in that row are written, whichever of them changed.
void FormDigitalTrim::selectedIndexChanged(void* context, FormComponent*) {
  auto* self = static_cast<FormDigitalTrim*>(context);
  if (scope::ignored(self->loading, self->shownFlightMode)) return;
  int t = self->focusedTrim();
  if (t < 0) t = 0;
  Model* m = self->model;
  scope::Loading guard(self->loading);
  m->startEditing();
  if (FlightMode* mode = m->getFlightMode(self->shownFlightMode)) {
    TrimParams& p = mode->trims[t];
    TrimRow& r = self->rows[t];
    // The box ranges, 1 to 100 for the step and 0 to 150 for the travels, fit into uint8_t, so the
    // casts lose nothing.
    if (r.step) p.step = uint8_t(r.step->value);
    if (r.plus) p.maxPos = uint8_t(r.plus->value);
    if (r.minus) p.maxNeg = uint8_t(r.minus->value);
    if (r.function && r.function->selected >= 0) p.funcId = self->functionCodes.data[r.function->selected];
    if (r.mode && r.mode->selected >= 0) p.setMode(uint8_t(r.mode->selected));
    if (r.control) mode->trimControls[t - 4] = r.control->item;
    // Comes after the writes above: spreadTrim is given only the flight mode and the trim number,
    // so it has to find the new values in the model.
    scope::spreadTrim(m, self->shownFlightMode, t);
    self->checkModeVisibility(mode);
  }
  m->finishEditing(true);
}

void FormDigitalTrim::globalLocalIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDigitalTrim*>(context);
  auto* b = static_cast<Buttonbox*>(sender);
  if (!scope::takeClick(self->loading, self->shownFlightMode, b)) return;
  int t = self->focusedTrim();
  if (t < 0) t = 0;
  Model* m = self->model;
  m->startEditing();
  const int current = scope::trimChoice(m, self->shownFlightMode, t);
  // The model is released before the selection form opens and taken again for the result, so it is
  // not held while the user decides.
  m->finishEditing(false);
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormGlobalSingleSelect(current), true);
  const int choice = int(fm->formResult);
  m->startEditing();
  scope::applyTrimChoice(m, self->shownFlightMode, t, choice);
  // For the picture, a result outside 1 to 3 counts as 0: a 2 stays 2, a 7 would become 0.
  b->picture = scope::trimPicture(choice >= 1 && choice <= 3 ? choice : 0);
  m->finishEditing(true);
}

// Sets rowReported, which tells buttonClicked that the key just handled changed something within a
// row and must not turn the page as well.
void FormDigitalTrim::pageChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormDigitalTrim*>(context);
  if (self->loading) return;
  for (int t = 0; t < kTrims; ++t)
    if (self->rows[t].row == sender) self->rememberedRow = t;
  self->rowReported = true;
}

bool FormDigitalTrim::buttonClicked(ButtonCode code, int count) {
  rowReported = false;
  const bool taken = Form::buttonClicked(code, count);
  // No row reported a change, so an UP or DOWN found nothing further in the row. The page turns
  // only if the focus is on a component inside the row and that component is not being edited.
  // With the row itself focused, the keys keep their normal effect.
  if (!rowReported && (code == BUTTON_UP || code == BUTTON_DOWN)) {
    FormComponent* leaf = getFocusedComponent();
    const int t = focusedTrim();
    if (t >= 0 && leaf && leaf->parent == rows[t].row && !leaf->isEditing()) {
      // At the end of a row: the other page, entered from this side.
      pageRequest = code == BUTTON_DOWN ? 1 : -1;
      return true;
    }
  }
  if (taken) return true;
  FormManager* fm = FormManager::instance();
  switch (code) {
    case BUTTON_F1:
      if (page == PAGE_RATE) showPage(PAGE_FUNCTION);
      return true;
    case BUTTON_F2:
      if (page == PAGE_FUNCTION) showPage(PAGE_RATE);
      return true;
    case BUTTON_F3:
      fm->addForm(new FormTrim(model), true);
      return true;
    case BUTTON_F4: {
      const int t = focusedTrim();
      if (t < 0) return true;
      fm->addForm(new FormDigitalTrimSettings(model, t), true);
      // The memory actions can change the trims, so the boxes are loaded again once the settings
      // form has closed.
      setValues();
      return true;
    }
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// Reloads just the current trim values. The editable boxes are left alone, so running this at
// every tick and drawing does not overwrite an entry in progress.
void FormDigitalTrim::refreshValues() {
  scope::Loading guard(loading);
  model->startEditing();
  if (FlightMode* mode = model->getFlightMode(shownFlightMode))
    for (int t = 0; t < kTrims; ++t)
      if (rows[t].value) rows[t].value->setValue(mode->trims[t].value, true);
  model->finishEditing(false);
}

void FormDigitalTrim::printForm(DisplayAdapter* surface) {
  // The requested page is built before anything is drawn; buildMenu then uses the request to place
  // the focus and clears it.
  if (pageRequest != 0) showPage(page == PAGE_FUNCTION ? PAGE_RATE : PAGE_FUNCTION);
  refreshValues();
  Form::printForm(surface);
}

bool FormDigitalTrim::timerCallback() {
  // follow gets the address of shownFlightMode, so that setValues already loads the new mode when
  // a change is reported.
  if (scope::follow(model, &shownFlightMode)) setValues();
  refreshValues();
  return true;
}

// ---- Trim memory ----

FormDigitalTrimSettings::FormDigitalTrimSettings(Model* m, int t) : model(m ? m : config.getModel()), trim(t) {
  setTitle(&tx(TM_DIGITAL_TRIM));
  setButton(0, SOFTKEY_TEXT, &tx(TM_ESC));
  setButton(4, SOFTKEY_TEXT, &tx(TM_OK));
  // Trims run from 0 to 5. For a larger number nothing is built and functionLabel stays null,
  // which timerCallback checks for.
  if (trim > 5) {
    removeForm();
    return;
  }
  buildMenu();
  timerCallback();
}

void FormDigitalTrimSettings::buildMenu() {
  Row* header = new Row();
  if (trim >= 0 && trim < 4) {
    Buttonbox* picture = new Buttonbox(nullptr, kDigiTrimPictures[trim], Font_Enum(0));
    picture->disableFocus(true);
    header->addComponent(picture, 77);
  } else {
    heading.assign(tx(TM_TRIM));
    heading.append(' ');
    // The shown number counts from 1, so trim 4 reads "5". The 0 used for a negative trim is never
    // seen, as the header is hidden then.
    heading.append(char('1' + (trim < 0 ? 0 : trim)));
    heading.append(": ");
    header->addComponent(new Label(heading.data, false, 10, Font_Enum(1)));
  }
  functionLabel = new Label("", false, 10, Font_Enum(1));
  header->addComponent(functionLabel);
  header->disableFocus(true);
  header->setVisible(trim >= 0);
  addComponent(header);
  addComponent(new Spacer(0, 15));
  const int texts[4] = {TM_STORE_ONE, TM_STORE_ALL, TM_CLEAR_ONE, TM_CLEAR_ALL};
  for (int k = 0; k < 4; ++k) {
    Row* row = new Row();
    row->addComponent(new Label(tx(texts[k]).data, false, 10, Font_Enum(0)));
    // Without a particular trim, the two single-trim actions are hidden but still added, so the
    // remaining rows keep the indices that the ROW_ constants expect.
    if (trim < 0 && (k == 0 || k == 2)) row->setVisible(false);
    addComponent(row);
  }
}

bool FormDigitalTrimSettings::timerCallback() {
  if (!functionLabel || trim < 0) return false;
  model->startEditing();
  // Starts at 0 so that the label is empty unless getTrim supplies a positive code. Codes of 0 or
  // below are not looked up as functions.
  int16_t code = 0;
  model->getTrim(trim, false, &code);
  ModelFunction* f = code > 0 ? model->getFunctionById(code) : nullptr;
  functionLabel->text.assign(f ? f->label.data : "");
  model->finishEditing(false);
  return true;
}

bool FormDigitalTrimSettings::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  const int row = focusIndex;
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ENTER: {
      if (row < ROW_STORE_ONE || row > ROW_CLEAR_ALL) return true;
      const int texts[4] = {TM_STORE_ONE, TM_STORE_ALL, TM_CLEAR_ONE, TM_CLEAR_ALL};
      // The row's distance from ROW_STORE_ONE picks both the question and the action: focusIndex 4
      // gives 2, which is TM_CLEAR_ONE. Declining leaves the form open and the model untouched.
      if (!ask(&tx(TM_APPLY_CHANGES), &tx(texts[row - ROW_STORE_ONE]))) return true;
      model->startEditing();
      finetune::trimMemory(model, row - ROW_STORE_ONE, trim);
      model->finishEditing(true);
      removeForm();
      return true;
    }
    case BUTTON_F1:
    case BUTTON_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}
