#include "telemetry/formdisplayedtimers.h"

#include "telemetry/displayedlayout.h"
#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "telemetry/picklist.h"
#include "ui/buttonbox.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"
#include "telemetry/telemetryselect.h"

namespace {

enum : int { kLayoutMsgYes = 8, kLayoutMsgNo = 9, kLayoutMsgOk = 10, kLayoutMsgTelemetry = 45,
             kLayoutMsgTitle = 73, kLayoutMsgApply = 360, kLayoutMsgDouble = 371, kLayoutMsgUseDouble = 623 };
constexpr int16_t kLayoutNumberWidth = 48;
constexpr int16_t kLayoutSizeWidth = 96;

}  // namespace

Form* FormDisplayedTimers::instance(void*) { return new FormDisplayedTimers(); }

FormDisplayedTimers::FormDisplayedTimers() : model(config.getModel()) {
  setTitle(&text(kLayoutMsgTitle));
  rvTexts[0].assign("Rv 1");
  rvTexts[1].assign("Rv 2");
  rvOptions[0] = &rvTexts[0];
  rvOptions[1] = &rvTexts[1];
  noYesOptions[0] = const_cast<String*>(&text(kLayoutMsgNo));
  noYesOptions[1] = const_cast<String*>(&text(kLayoutMsgYes));
  model->startEditing();
  appendTelemetry(model, labels, choices, picklist::ALL);
  shownMode = model->currentFlightMode;
  model->finishEditing(false);
  buildMenu();
}

FormDisplayedTimers::~FormDisplayedTimers() {
  for (unsigned i = 0; i < labels.count; ++i) delete labels.data[i];
}

int FormDisplayedTimers::itemCount() { return displayedlayout::windowCount(model, shownMode); }

void FormDisplayedTimers::refreshSizeBox(int index, const TimerTelemList& item, bool selectDefault) {
  Selectbox* box = sizeBoxes.data[index];
  const bool hadSelection = box->selected >= 0;
  switch (displayedlayout::sizeChoices(model, item)) {
    case displayedlayout::SIZE_TERMINAL:
      box->setOptions(rvOptions, 2);
      break;
    case displayedlayout::SIZE_NO_YES:
      box->setOptions(noYesOptions, 2);
      if (selectDefault && !hadSelection && item.kind() != 4) box->setIndex(0);
      break;
    default:
      box->setOptions(nullptr, 0);
      break;
  }
}

void FormDisplayedTimers::buildMenu() {
  building = 1;
  const int noted = focusIndex;
  clearComponents();
  valueBoxes.setSize(0);
  sizeBoxes.setSize(0);

  Row* header = new Row();
  scopeButton = new Buttonbox(nullptr, commonLayout() ? &Images::Global : &Images::Single, Font::getFont(0));
  scopeButton->clickAction = Delegate<void()>::from<FormDisplayedTimers, &FormDisplayedTimers::switchScope>(this);
  header->addComponent(scopeButton);
  header->addComponent(new Label(text(kLayoutMsgTelemetry).data, true, 10, Font::getFont(1)));
  header->addComponent(new Label(text(kLayoutMsgDouble).data, false, 10, Font::getFont(1)), kLayoutSizeWidth);
  addComponent(header);

  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownMode);
  const int n = mode ? int(mode->displayedItems.count) : 0;
  for (int i = 0; i < n; ++i) {
    const TimerTelemList item = mode->displayedItems.data[i];
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 0, '.', false);
    row->addComponent(new Label(number.data, true, 10, Font::getFont(0)), kLayoutNumberWidth);
    auto* value = new TelemetrySelectBox(choices, labels, Font::getFont(0), false);
    value->setIndex(displayedlayout::choiceOf(choices, item));
    value->setChangeCallback(&changedCallback, this);
    row->addComponent(value);
    auto* size = new Selectbox(static_cast<String* const*>(nullptr), 0, Font::getFont(0), false);
    size->setChangeCallback(&changedCallback, this);
    row->addComponent(size, kLayoutSizeWidth);
    valueBoxes.append(value);
    sizeBoxes.append(size);
    refreshSizeBox(i, item, false);
    size->setIndex(item.doubleSize() ? 1 : 0);
    addComponent(row);
  }
  model->finishEditing(false);

  int at = noted < 0 ? 0 : noted >= int(children.count) ? int(children.count) - 1 : noted;
  focusNear(at);
  checkButtons();
  building = 0;
}

void FormDisplayedTimers::checkButtons() {
  const int r = focusIndex;
  const int n = itemCount();
  model->startEditing();
  const bool full = displayedlayout::listFull(model, model->currentFlightMode);
  model->finishEditing(false);
  setButton(0, r >= 1 && r < n ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonDown);
  setButton(1, r >= 2 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonUp);
  setButton(2, full ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Add);
  setButton(3, r >= 1 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &text(kLayoutMsgOk));
}

void FormDisplayedTimers::store(int row) {
  const int index = row - 1;
  if (index < 0 || index >= int(valueBoxes.count)) return;
  TelemetrySelectBox* value = valueBoxes.data[index];
  const int sel = value->selected >= 0 && unsigned(value->selected) < choices.count ? value->selected : 0;
  const TimerTelemList choice = choices.count ? choices.data[sel] : TimerTelemList();
  const bool doubleSize = sizeBoxes.data[index]->selected == 1;
  model->startEditing();
  displayedlayout::storeWindow(model, shownMode, index, choice, doubleSize);
  model->finishEditing(true);
  TimerTelemList shown = choice;
  refreshSizeBox(index, shown, true);
}

void FormDisplayedTimers::changedCallback(void* context, FormComponent*) {
  auto* f = static_cast<FormDisplayedTimers*>(context);
  if (f->building || f->focusIndex < 1) return;
  f->store(f->focusIndex);
}

void FormDisplayedTimers::switchScope() {
  if (building || !model->getFlightMode(shownMode)) return;
  FormManager* fm = FormManager::instance();
  model->startEditing();
  const bool nowCommon = displayedlayout::toggleCommonLayout(model);
  model->finishEditing(true);
  if (!nowCommon) {
    scopeButton->picture = &Images::Single;
    return;
  }
  fm->addForm(new FormYesNo(&text(kLayoutMsgApply), nullptr, nullptr, 0, false, 0), true);
  const bool yes = fm->formResult != 0;
  model->startEditing();
  displayedlayout::confirmCommonLayout(model, shownMode, yes);
  model->finishEditing(true);
  scopeButton->picture = yes ? &Images::Global : &Images::Single;
}

void FormDisplayedTimers::swapItems(int a, int b) {
  model->startEditing();
  displayedlayout::swapWindows(model, shownMode, a, b);
  model->finishEditing(true);
}

void FormDisplayedTimers::addItem() {
  model->startEditing();
  const int rc = model->addDisplayedItem(shownMode, 0, -1);
  model->finishEditing(true);
  if (rc != 0) return;
  buildMenu();
  const int row = int(children.count) - 1;
  setFocus(true, row);
  FormManager* fm = FormManager::instance();
  TelemetrySelectBox* value = valueBoxes.data[row - 1];
  fm->addForm(new FormInputTelemetry(value), true);
  if (fm->formResult != 0) {
    store(row);
    const int sel = value->selected >= 0 && unsigned(value->selected) < choices.count ? value->selected : 0;
    Selectbox* size = sizeBoxes.data[row - 1];
    if (!isTerminalWindow(choices.data[sel]) && size->hasOptions()) {
      fm->addForm(new FormYesNo(&text(kLayoutMsgUseDouble), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult != 0) {
        size->setIndex(1);
        store(row);
      }
    }
  }
  checkButtons();
}

bool FormDisplayedTimers::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  const int r = focusIndex;
  const int n = itemCount();
  switch (code) {
    case BUTTON_F1:
      if (r < 1) return true;
      if (r < n) swapItems(r - 1, r);
      buildMenu();
      if (r < n) focusNear(r + 1);
      checkButtons();
      return true;
    case BUTTON_F2:
      if (r < 2) return true;
      swapItems(r - 2, r - 1);
      buildMenu();
      focusNear(r - 1);
      checkButtons();
      return true;
    case BUTTON_F3:
      addItem();
      return true;
    case BUTTON_F4:
      if (r < 1) return true;
      model->startEditing();
      model->deleteDisplayedItemByIndex(shownMode, r - 1);
      model->finishEditing(true);
      buildMenu();
      return true;
    case BUTTON_F5:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}

bool FormDisplayedTimers::timerCallback() {
  if (model->currentFlightMode == shownMode) return false;
  shownMode = model->currentFlightMode;
  buildMenu();
  return true;
}

void FormDisplayedTimers::groupLines(const TimerTelemList* items, int count, bool* marks) {
  displayedlayout::pageBreaks(items, count, marks);
}

void FormDisplayedTimers::printForm(DisplayAdapter* s) {
  Form::printForm(s);
  model->startEditing();
  FlightMode* mode = model->getFlightMode(shownMode);
  const int n = mode ? int(mode->displayedItems.count) : 0;
  bool marks[FlightMode::kMaxDisplayedItems] = {};
  if (n > 0) groupLines(mode->displayedItems.data, n < FlightMode::kMaxDisplayedItems ? n : FlightMode::kMaxDisplayedItems, marks);
  model->finishEditing(false);
  if (children.count == 0) return;
  const int rowHeight = heightOf(children.data[0]);
  const int top = getComponentsTop(0) - scrollPosition;
  Form::setColor(s, COLOR_SELECTION);
  for (int i = 0; i < n && i < FlightMode::kMaxDisplayedItems; ++i) {
    if (!marks[i]) continue;
    const int y = top + rowHeight * (i + 1);
    if (y < 0 || y >= s->height()) continue;
    s->hLineOrdered(s->offsetX() + 5, s->offsetX() + s->width() - 1 - 4, s->offsetY() + y);
  }
}

REGISTER_MENU_FORM(MENU_DISPLAYED_TELEMETRY, &FormDisplayedTimers::instance);
