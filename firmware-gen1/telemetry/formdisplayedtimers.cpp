/*
 * Edits the list of displayed values of one flight mode, one row per window below a header row, so
 * window i is row i + 1. Changes go to the model first; buildMenu() then recreates the rows from
 * it, while a changed box is written back by store() without a rebuild. Model access is enclosed
 * in startEditing() and finishEditing(), which gets true where something may have been written.
 * The timer switches the form to another flight mode when the model does, and printForm() adds the
 * page lines over the rows.
 */
#include "telemetry/formdisplayedtimers.h"

#include "telemetry/displayedlayout.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "telemetry/picklist.h"
#include "ui/formmanager.h"
#include "ui/uihooks.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kLayYes = 8, kLayNo = 9, kLayOk = 10, kLayTelemetry = 45, kLayTitle = 73, kLayApply = 360,
             kLayDouble = 371, kLayUseDouble = 623 };
// The double-size column is narrow: a small margin leaves "Rv 1" and every language's yes and
// no their room beside the list icon.
constexpr uint8_t kLaySizePadding = 5;
// The header: "Telemetry" ends 5 pixels before the double-size column's heading would start
// and leaves that heading ("Doppelt", "Dubbel") 70 pixels with a small margin.
constexpr int16_t kLayTelemetryHeadWidth = 190;
constexpr int16_t kLayDoubleHeadMargin = 4;
constexpr int kLayLineAbove = 1;


uint32_t layKey(bool on) { return on ? uint32_t(KEY_PICTURE) : uint32_t(KEY_PICTURE_INACTIVE); }

}  // namespace

Form* FormDisplayedTimers::instance(void*) { return new FormDisplayedTimers(); }

// The labels and choices are collected once and reused by each rebuild; the two lists go together
// by index.
FormDisplayedTimers::FormDisplayedTimers()
    : model(config.getModel()), title_(text(kLayTitle)), telemetry_(text(kLayTelemetry)),
      double_(text(kLayDouble)), ok_(text(kLayOk)) {
  setHelp(22);
  setTitle(&title_);
  rvTexts[0].assign("Rv 1");
  rvTexts[1].assign("Rv 2");
  rvOptions[0] = &rvTexts[0];
  rvOptions[1] = &rvTexts[1];
  // The order matters: index 1 is yes in this list and "Rv 2" in the other, and store() passes
  // either one on as the same flag.
  noYesOptions[0] = new String(text(kLayNo));
  noYesOptions[1] = new String(text(kLayYes));
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = selectedIndexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  model->startEditing();
  appendTelemetry(model, labels, choices, picklist::ALL);
  shownMode = model->currentFlightMode;
  model->finishEditing(false);
  buildMenu();
}

// The label strings and the yes and no texts are owned here. The "Rv" texts are members and must
// not be deleted.
FormDisplayedTimers::~FormDisplayedTimers() {
  for (int i = 0; i < int(labels.count); ++i) delete labels.data[i];
  for (String* s : noYesOptions) delete s;
}

// Gives -1 when no existing row has the focus, which callers treat as no window.
int FormDisplayedTimers::focusedRow() const {
  const int r = content->focusedIndex;
  return r >= 0 && r < content->count() ? r : -1;
}

// Fits the size box to the chosen value: receiver numbers, no and yes, or nothing. It does not
// open an edit itself, so the caller must already be inside startEditing().
void FormDisplayedTimers::setSizeOptions(int window, const TimerTelemList& item, bool selectDefault) {
  Selectbox* box = sizeBoxes.data[window];
  // Taken before the options are replaced. A box that had no valid selection, for instance because
  // the previous value offered no size, starts at no; an earlier selection is left alone.
  const bool hadIndex = box->options != nullptr && box->index >= 0 && box->index < box->count;
  switch (displayedlayout::sizeChoices(model, item)) {
    case displayedlayout::SIZE_TERMINAL:
      box->setOptions(rvOptions, 2);
      break;
    case displayedlayout::SIZE_NO_YES:
      box->setOptions(noYesOptions, 2);
      if (selectDefault && !hadIndex) box->setIndex(0);
      break;
    default:
      box->setOptions(nullptr, 0);
      break;
  }
}

// The focused row is remembered before the rows are cleared, so callers that want another focus
// afterwards set it before calling.
void FormDisplayedTimers::buildMenu() {
  // While this is set, the callbacks of the boxes store nothing; filling a box must not be taken
  // for a change by the user.
  building = 1;
  const int remembered = focusedRow();
  content->clearComponents();
  valueBoxes.count = 0;
  sizeBoxes.count = 0;

  Row* header = new Row(3);
  model->startEditing();
  scopeButton = new Buttonbox(displayedlayout::commonLayout(model) ? &Images::Global : &Images::Single);
  model->finishEditing(false);
  scopeButton->callback = globalLocalChanged;
  scopeButton->callbackContext = this;
  header->addComponent(scopeButton, 50);
  header->addComponent(new Label(telemetry_.data, true, 0, FONT_14x18_BOLD), kLayTelemetryHeadWidth);
  header->addComponent(new Label(double_.data, false, kLayDoubleHeadMargin, FONT_14x18_BOLD));
  content->addComponent(header);

  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownMode);
  const int n = mode ? int(mode->displayedItems.count) : 0;
  for (int i = 0; i < n; ++i) {
    const TimerTelemList item = mode->displayedItems.data[i];
    Row* row = new Row(3);
    String number("");
    number.int2string(i + 1, 0, 0, '.', false);
    row->addComponent(new Label(number, FONT_14x18), 30);
    auto* value = new TelemetrySelectBox(choices, labels, FONT_14x18, false);
    value->setIndex(displayedlayout::choiceOf(choices, item));
    value->callback = changedCallback;
    value->callbackContext = this;
    row->addComponent(value, 222);
    auto* size = new Selectbox(nullptr, 0, FONT_14x18, true);
    size->height = 18;
    size->padding = kLaySizePadding;
    size->callback = changedCallback;
    size->callbackContext = this;
    row->addComponent(size);
    valueBoxes.append(value);
    // Appended before setSizeOptions(), which looks the box up by window number.
    sizeBoxes.append(size);
    setSizeOptions(i, item, false);
    if (size->options) size->setIndex(item.doubleSize() ? 1 : 0);
    content->addComponent(row);
  }
  model->finishEditing(false);

  const int last = content->count() - 1;
  const int at = remembered < 0 ? 0 : remembered;
  // If the list became shorter, the last row is focused: remembered row 5 with a last row of 4
  // gives 4. If the remembered row cannot take the focus, the search goes back from the one before
  // it.
  if (at > last || !content->setFocus(true, at)) content->setFocusBack(true, at > last ? last : at - 1);
  checkButtons();
  building = 0;
}

void FormDisplayedTimers::checkButtons() {
  const int r = focusedRow();
  model->startEditing();
  const int c = displayedlayout::windowCount(model, model->currentFlightMode);
  const bool full = displayedlayout::listFull(model, model->currentFlightMode);
  model->finishEditing(false);
  // Row 0 is the header. With three windows, rows 1 and 2 can move down and rows 2 and 3 can move
  // up.
  buttons[0] = {layKey(r >= 1 && r < c), &Images::ButtonDown};
  buttons[1] = {layKey(r >= 2), &Images::ButtonUp};
  buttons[2] = {layKey(!full), &Images::Add};
  buttons[3] = {layKey(r >= 1), &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
}

void FormDisplayedTimers::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormDisplayedTimers*>(context)->checkButtons();
}

// Writes one row to the model. A row without a window is ignored, an invalid selection counts as
// the first choice, and an empty choice list gives a default item.
void FormDisplayedTimers::store(int row) {
  const int window = row - 1;
  if (window < 0 || window >= int(valueBoxes.count)) return;
  TelemetrySelectBox* value = valueBoxes.data[window];
  const int chosen = value->index >= 0 && value->index < int(choices.count) ? value->index : 0;
  const TimerTelemList choice = choices.count ? choices.data[chosen] : TimerTelemList();
  Selectbox* size = sizeBoxes.data[window];
  model->startEditing();
  // The size flag is read from the box as it stands, before setSizeOptions() fits its options to
  // the new choice. A box without options stores false.
  displayedlayout::storeWindow(model, shownMode, window, choice, size->options && size->index == 1);
  setSizeOptions(window, choice, true);
  model->finishEditing(true);
}

// The sender is not examined: the focused row tells which window changed. The header row has no
// window to store.
void FormDisplayedTimers::changedCallback(void* context, FormComponent*) {
  auto* f = static_cast<FormDisplayedTimers*>(context);
  if (f->building || f->focusedRow() < 1) return;
  f->store(f->focusedRow());
}

void FormDisplayedTimers::globalLocalChanged(void* context, FormComponent*) {
  auto* f = static_cast<FormDisplayedTimers*>(context);
  Model* m = f->model;
  m->startEditing();
  const bool shown = !f->building && m->getFlightMode(f->shownMode) != nullptr;
  const bool nowCommon = shown && displayedlayout::toggleCommonLayout(m);
  m->finishEditing(shown);
  if (!shown) return;
  if (!nowCommon) {
    f->scopeButton->image = &Images::Single;
    return;
  }
  // The question is asked between two edits, so the model is not held in editing while the user
  // decides. Only a yes shows the common picture; a no is passed on to confirmCommonLayout() as
  // well.
  const bool yes = uiHooks().askYesNo(text(kLayApply));
  m->startEditing();
  displayedlayout::confirmCommonLayout(m, f->shownMode, yes);
  m->finishEditing(true);
  f->scopeButton->image = yes ? &Images::Global : &Images::Single;
}

// The new window is last in the list. With three windows before, the rebuilt menu has five rows,
// the new one is row 4 and its boxes have index 3. If the value selection ends with a result other
// than 1, the window stays as it was added.
void FormDisplayedTimers::addWindow() {
  model->startEditing();
  const int rc = model->addDisplayedItem(shownMode, 0, -1);
  model->finishEditing(true);
  if (rc == 0) {
    buildMenu();
    const int row = content->count() - 1;
    content->setFocusBack(true, row);
    TelemetrySelectBox* value = valueBoxes.data[row - 1];
    FormManager* fm = FormManager::instance(nullptr);
    fm->addForm(new FormInputTelemetry(value), true);
    if (fm->result == 1) {
      // This first store gives the size box the options of the new value, which the test below
      // relies on. A yes to double size then needs a second store to reach the model.
      store(row);
      const int chosen = value->index >= 0 && value->index < int(choices.count) ? value->index : 0;
      Selectbox* size = sizeBoxes.data[row - 1];
      if (!displayedlayout::isTerminalWindow(choices.data[chosen]) && size->options && size->count > 0 &&
          uiHooks().askYesNo(text(kLayUseDouble))) {
        size->setIndex(1);
        store(row);
      }
    }
  }
  checkButtons();
}

// F1 and F2 exchange neighbouring windows and F4 deletes one; each repeats the row check, since an
// inactive picture does not stop the key from arriving here.
bool FormDisplayedTimers::buttonClicked(ButtonCode code, int) {
  const int r = focusedRow();
  model->startEditing();
  const int n = displayedlayout::windowCount(model, shownMode);
  model->finishEditing(false);
  switch (code) {
    case BTN_F1:
      if (r >= 1 && r < n) {
        model->startEditing();
        displayedlayout::swapWindows(model, shownMode, r - 1, r);
        model->finishEditing(true);
        // The focus moves before the rebuild, because buildMenu() restores the row it finds
        // focused. Moving row 2 down swaps windows 1 and 2, counted from 0, and leaves the focus
        // on row 3 with the moved window.
        content->setFocus(true, r + 1);
        buildMenu();
      }
      return true;
    case BTN_F2:
      if (r >= 2) {
        model->startEditing();
        displayedlayout::swapWindows(model, shownMode, r - 2, r - 1);
        model->finishEditing(true);
        content->setFocus(true, r - 1);
        buildMenu();
      }
      return true;
    case BTN_F3:
      addWindow();
      return true;
    case BTN_F4:
      if (r >= 1) {
        model->startEditing();
        model->deleteDisplayedItemByIndex(shownMode, r - 1);
        model->finishEditing(true);
        // The row number is kept, so the focus lands on the window that followed, or on the last
        // row when the end was deleted.
        buildMenu();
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

// Returns true only after a rebuild for a new flight mode; otherwise the rows and any open
// selection are left as they are.
bool FormDisplayedTimers::timerCallback() {
  model->startEditing();
  const int current = model->currentFlightMode;
  model->finishEditing(false);
  if (current == shownMode) return false;
  shownMode = current;
  buildMenu();
  return true;
}

void FormDisplayedTimers::printForm(DisplayAdapter* a) {
  bool marks[FlightMode::kMaxDisplayedItems] = {};
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownMode);
  const int n = mode ? int(mode->displayedItems.count) : 0;
  // The breaks are worked out inside the edit into a local array, so the drawing below no longer
  // touches the model's list. The array holds kMaxDisplayedItems marks, which the list must not
  // exceed.
  if (n > 0) displayedlayout::pageBreaks(mode->displayedItems.data, n, marks);
  model->finishEditing(false);
  setColor(a, 8);
  // A line runs along the top of the row of the window that begins a page (the header row
  // stands above the first); the lines follow the list as it scrolls, and those scrolled out
  // of the area are not drawn.
  if (!content) return;
  // The second condition keeps to rows that exist, should the model's list have grown since the
  // last rebuild.
  for (int i = 0; i < n && i + 1 < content->count(); ++i) {
    const int y = content->padding + content->getComponentsTop(i + 1) - kLayLineAbove - content->scrollPos;
    if (marks[i] && y >= 0 && y < int(a->height)) a->line(5, y, a->width - 5, y);
  }
}
