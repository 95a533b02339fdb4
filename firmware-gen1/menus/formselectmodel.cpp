/*
 * Shows one page of the stored models and lets the user reorder, delete or load them. Row 0 and
 * the last row are markers, so the model in row r is models->data[r - 1]. Moving and deleting do
 * not rebuild the rows themselves: they set the cursor mode and REBUILD_PENDING in listState, and
 * the next timer call has buildMenu read the page again. itemBefore and itemAfter hold the
 * neighbours just outside the page, so that a move can cross its edge.
 */
#include "menus/formselectmodel.h"

#include <stdio.h>
#include <string.h>

#include "hal/hal.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/textcomponents.h"

namespace {

enum : int {
  kSmOk = 10,
  kSmBack = 11,
  kSmCopy = 13,
  kSmNext = 15,
  kSmSelectModel = 59,
  kSmResults = 313,
  kSmLoading = 337,
  kSmReallyDelete = 351,
};
constexpr int kSmDescriptionLimit = 89;

// The result texts follow each other from 313 on, so code 4 shows text 317.
void smShowResult(int code, uint8_t level) {
  Form::setStatusMessage(text(kSmResults + code), level, 0, Form::kStatusSeconds);
}

Row* smMarkerRow(int textId, const char* arrow) {
  Row* row = new Row(2);
  String caption("... ");
  caption.append(text(textId));
  row->addComponent(new Label(caption.data, false, 30, 1));
  row->addComponent(new Label(arrow, true, 20, 1));
  return row;
}

const Image* smTypePicture(int32_t type) {
  switch (type) {
    case MODEL_AERO: return &Images::ModelAircraftSmall;
    case MODEL_HELI: return &Images::ModelHeliSmall;
    case MODEL_COPTER: return &Images::ModelCopterSmall;
    default: return isSorelXX() ? &Images::ModelGeneralSmallSorel : &Images::ModelGeneralSmall;
  }
}

// Focus is disabled because these pictures only show something; the row as a whole is what the
// user selects.
Buttonbox* smRowPicture(const Image* picture) {
  Buttonbox* box = new Buttonbox(picture);
  box->disableFocus(true);
  return box;
}

// Handed to requestFileOpen as its stop test, so that waiting for a file can end when the device
// is turning off.
bool smStopWaiting() { return config.isTurningOff(); }

}  // namespace

Form* FormSelectModel::instance(void*) { return new FormSelectModel(true); }

FormSelectModel::FormSelectModel(bool saveFirst)
    : title_(text(kSmSelectModel)), copy_(text(kSmCopy)), ok_(text(kSmOk)) {
  // Both neighbours start cleared; moveUp and moveDown read a position of 0 as no neighbour.
  clearModelListItem(itemBefore);
  clearModelListItem(itemAfter);
  buttons[0] = {KEY_PICTURE, &Images::ButtonDown};
  buttons[1] = {KEY_PICTURE, &Images::ButtonUp};
  buttons[2] = {KEY_TEXT, &copy_};
  buttons[3] = {KEY_PICTURE, &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
  pageStart = 0;
  // The cursor mode is packed into the same byte as the flags, from bit 2 up, so flags have to be
  // set and cleared by mask and never by plain assignment.
  listState = uint8_t((CURSOR_FIRST << 2) | FIRST_BUILD | (saveFirst ? SAVE_FIRST : 0));
  setHelp(50);
  setTitle(&title_);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = selectedIndexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  // Nothing is read yet: the flag leaves the slow part to the first timer call, after the loading
  // message has been set.
  listState |= LIST_FLAG | REBUILD_PENDING;
  disableLuaBackup();

  if (Model* active = config.getModel()) {
    active->startEditing();
    active->requestRcSwitchOff();
    active->finishEditing(false);
  }
  if (config.isLocked()) {
    openLaterForm(LF_PASSWORD, true, 0);
    if (config.isLocked()) {
      // The early return also skips the loading message, which buildMenu would otherwise clear.
      removeForm();
      return;
    }
  }
  setStatusMessage(text(kSmLoading), 3, 0, kStatusSeconds);
}

FormSelectModel::~FormSelectModel() {
  delete models;
  enableLuaLoad(0);
}

// Builds once per request and returns true only when it did; the local keeps the answer after the
// flag is cleared.
bool FormSelectModel::timerCallback() {
  FormManager::instance(nullptr)->setReceiverDifferentTimeout(1000);
  const bool pending = listState & REBUILD_PENDING;
  if (pending) {
    buildMenu();
    listState &= uint8_t(~REBUILD_PENDING);
  }
  return pending;
}

bool FormSelectModel::isActive(const ModelListItem& item) const {
  // Without the first test an entry with an empty file name would count as active whenever
  // config.modelFile is empty too.
  return item.fileName[0] && strcmp(item.fileName, config.modelFile) == 0;
}

// Null for both marker rows and for a row out of range, so callers use it as their range check.
// With 3 entries, rows 1 to 3 give data[0] to data[2].
ModelListItem* FormSelectModel::entryOfRow(int row) {
  return row >= 1 && row <= entryCount() ? &models->data[row - 1] : nullptr;
}

void FormSelectModel::buildMenu() {
  // Saving comes before getModels, so the list is read from what has just been saved; rebuilds
  // skip it.
  if ((listState & FIRST_BUILD) && (listState & SAVE_FIRST)) saveAll();
  // Has to be read before the rows are cleared, since the default cursor mode puts the focus back
  // on this row.
  const int remembered = content->focusedIndex;
  content->clearComponents();
  // Pointers from entryOfRow point into this list, so none may be kept across a rebuild.
  delete models;
  models = getModels(pageStart, &modelCount, &itemBefore, &itemAfter, (listState & LIST_FLAG) != 0);

  Row* back = smMarkerRow(kSmBack, "<<");
  content->addComponent(back);
  // The marker is hidden rather than left out, which keeps the offset of one between rows and
  // entries on the first page too.
  if (pageStart < 1) back->setVisible(false);
  int activeRow = 0;
  for (int i = 0; i < entryCount(); ++i) {
    const ModelListItem& item = models->data[i];
    const bool active = isActive(item);
    const Font_Enum font = active ? 1 : 0;
    BigRow* row = new BigRow(5);
    String number;
    number.int2string(item.position, 0, 2, '.', false);
    Label* position = new Label(number.data, true, 0, font);
    position->height = 24;
    row->addComponent(position, 35);
    Label* name = new Label(item.name.data, false, 4, font);
    name->height = 24;
    row->addComponent(name, 130);
    String date;
    // The date is packed: years since 1980 from bit 9 up, the month in bits 5 to 8, the day in
    // bits 0 to 4. 0x5A21 gives 45, 1 and 1, so 1 January 2025.
    date.uint2string(unsigned((item.date >> 9) + 1980), 0, 4, '.', true);
    date.append('/');
    date.uint2string(unsigned((item.date >> 5) & 0x0F), 0, 2, '.', true);
    date.append('/');
    date.uint2string(unsigned(item.date & 0x1F), 0, 2, '.', true);
    date.append(' ');
    Label* day = new Label(date.data, true, 5, 3);
    day->height = 24;
    row->addComponent(day, 85);
    row->addComponent(smRowPicture(smTypePicture(item.type)), 40);
    if (active) {
      row->addComponent(smRowPicture(&Images::ConfirmSmall), 20);
      // The count before the row is added is the index the row gets. It stays 0 when the active
      // model is not on this page.
      activeRow = content->count();
    }
    content->addComponent(row);
  }
  Row* next = smMarkerRow(kSmNext, ">>");
  content->addComponent(next);
  if (pageStart + kModelPageSize >= modelCount) next->setVisible(false);

  const int last = content->count() - 1;
  if (listState & FIRST_BUILD) {
    content->setFocus(true, activeRow);
  } else {
    switch (cursorMode()) {
      case CURSOR_FIRST:
        content->setFocus(true, 0);
        break;
      case CURSOR_LAST:
        content->setFocusBack(true, last);
        break;
      default:
        // The remembered row may no longer exist after a deletion; the focus is then looked for
        // from the last row backwards.
        if (!content->setFocus(true, remembered > 0 ? remembered : 0)) content->setFocusBack(true, last);
        break;
    }
  }
  checkButtons();
  setStatusMessage(static_cast<const char*>(nullptr), 0);
  // From here on buttonClicked accepts keys, and a rebuild neither saves again nor jumps to the
  // active model.
  listState &= uint8_t(~FIRST_BUILD);
}

// With 3 entries there are 5 rows. Row 3 can go down only if another page follows, row 1 can go up
// only if this is not the first page, and the markers 0 and 4 offer no action. Delete is also
// barred for the active model.
void FormSelectModel::checkButtons() {
  const int r = content->focusedIndex;
  const int n = content->count();
  const bool lastPage = pageStart + kModelPageSize >= modelCount;
  ModelListItem* entry = entryOfRow(r);
  bool down = r > 0 && r < n - 1;
  if (r == n - 2 && lastPage) down = false;
  const bool up = !(r <= 0 || r >= n - 1 || (r == 1 && pageStart == 0));
  const bool copy = !(r <= 0 || r >= n - 1);
  const bool del = entry && !isActive(*entry);
  buttons[0].kind = down ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  buttons[1].kind = up ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
  buttons[2].kind = copy ? KEY_TEXT : KEY_TEXT_INACTIVE;
  buttons[3].kind = del ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
}

void FormSelectModel::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormSelectModel*>(context)->checkButtons();
}

// False means there was nothing to move; a failed swap still returns true, as its message has been
// shown. The last entry swaps with itemAfter, the first model of what follows this page.
bool FormSelectModel::moveDown(int r) {
  const int n = entryCount();
  if (r < 1 || r > n) return false;
  int rc;
  if (r == n) {
    if (itemAfter.position == 0) return false;
    rc = swapModels(models->data[r - 1], itemAfter);
  } else {
    rc = swapModels(models->data[r - 1], models->data[r]);
  }
  if (rc != 0) {
    smShowResult(rc, 2);
    return true;
  }
  // The focus goes with the model before the rebuild, which then remembers it: moving row 2 down
  // leaves the cursor on row 3. A model that left the page has no row here to follow.
  if (r < n) content->setFocus(true, r + 1);
  setCursorMode(CURSOR_SAME);
  listState |= LIST_FLAG | REBUILD_PENDING;
  return true;
}

bool FormSelectModel::moveUp(int r) {
  const int n = entryCount();
  if (r < 1 || r > n) return false;
  int rc;
  if (r == 1) {
    if (itemBefore.position == 0) return false;
    rc = swapModels(itemBefore, models->data[0]);
  } else {
    // Row r is data[r - 1], so the one above it is data[r - 2]; row 1 has none on this page and
    // uses itemBefore instead.
    rc = swapModels(models->data[r - 2], models->data[r - 1]);
  }
  if (rc != 0) {
    smShowResult(rc, 2);
    return true;
  }
  if (r - 1 > 0) content->setFocus(true, r - 1);
  setCursorMode(CURSOR_SAME);
  clearModelListItem(itemAfter);
  listState |= LIST_FLAG | REBUILD_PENDING;
  return true;
}

// The active model is refused, since config.modelFile still names its file. Once the question has
// been asked the key counts as handled, whatever the answer or the result.
bool FormSelectModel::deleteEntry(int r) {
  ModelListItem* entry = entryOfRow(r);
  if (!entry || isActive(*entry)) return false;
  String question(text(kSmReallyDelete)), name(entry->name);
  FormManager* manager = FormManager::instance(nullptr);
  manager->addForm(new FormYesNo(&question, &name, nullptr, 0, false, 0), true);
  if (manager->result == 1) {
    const int rc = deleteModel(entry->fileName);
    if (rc != 0) {
      // The list still contains the deleted model, so fewer than 2 means it was the only one on
      // the page.
      smShowResult(rc, 3);
    } else if (entryCount() < 2) {
      // The page is empty now: back to the page before, on its last row.
      clearModelListItem(itemBefore);
      copyModelListItem(itemAfter, *entry);
      listState &= uint8_t(~LIST_FLAG);
      setCursorMode(CURSOR_LAST);
      // Goes back one page but not below 0.
      pageStart = pageStart - kModelPageSize > 0 ? pageStart - kModelPageSize : 0;
      listState |= REBUILD_PENDING;
    } else {
      clearModelListItem(itemAfter);
      setCursorMode(CURSOR_SAME);
      listState |= LIST_FLAG | REBUILD_PENDING;
    }
  }
  checkButtons();
  return true;
}

void FormSelectModel::loadFromHost() {
  static char path[kPathBytes];
  const int length = requestFileOpen(path, sizeof path, smStopWaiting);
  // No path was delivered, so the form simply stays as it is.
  if (length < 1) {
    checkButtons();
    return;
  }
  timerButtonState = 0;
  // The file is read into a separate model first, so that a failed load leaves the active model
  // untouched.
  Model* loaded = new Model(Model::kServoCount);
  const int rc = loaded->load(path, true);
  if (rc != 0) {
    delete loaded;
    smShowResult(rc, 3);
    checkButtons();
    return;
  }
  // A model of the memory keeps its file; one from elsewhere has none there yet.
  const bool ownFile = keepLoadedFile(path, loaded->fileName, sizeof loaded->fileName);
  Model* active = config.getModel();
  active->startEditing();
  *active = *loaded;
  config.setRebindTX();
  active->finishEditing(false);
  delete loaded;
  // Has to follow the copy above: only then does active->fileName hold the name that came with the
  // loaded model.
  config.setModelFile(ownFile ? active->fileName : nullptr);
  // The model is active either way; a settings file that could not be written is said.
  const int saved = config.save();
  if (saved != 0) smShowResult(saved, 3);
  if (active->controlDifferent != 0) openLaterForm(LF_CONTROLS_CHANGED, true);
  TResetMenu();
  FormManager::instance(nullptr)->unwindRequest = 1;
  checkButtons();
}

bool FormSelectModel::buttonClicked(ButtonCode code, int) {
  // Until the first list stands there are no rows or entries to act on, so each key is refused,
  // Esc included.
  if (listState & FIRST_BUILD) return false;
  const int r = content->focusedIndex;
  const int n = content->count();
  switch (code) {
    case BTN_F1:
      if (r < 1 || r >= n - 1) return false;
      return moveDown(r);
    case BTN_F2:
      if (r < 1 || r >= n - 1) return false;
      return moveUp(r);
    case BTN_F4:
      return deleteEntry(r);
    case BTN_F5:
    case BTN_ENTER:
      loadFromHost();
      return true;
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

// Draws the description of the focused model over the list, ending at x = 300 with 10 pixels of
// box on either side. A text 80 wide gets a box from 210 to 310 and starts at 220.
void FormSelectModel::printForm(DisplayAdapter* a) {
  const int r = content->focusedIndex;
  ModelListItem* entry = entryOfRow(r);
  if (!entry || entry->description.length == 0) return;
  const int w = Font::getFontWidth(0, entry->description.data, -1);
  const int h = Font::getFontHeight(0);
  const int top = content->getComponentsTop(r);
  const int scroll = content->scrollPos;
  FormComponent* row = content->getComponent(r);
  // A row low in the visible part gets its description above, the others below. With scroll 0, a
  // row at 100 lies past 89 and has it above; a row at 60 has it underneath.
  const int y = scroll + kSmDescriptionLimit < top ? top - h - 2 : top + (row ? row->getHeight() : 0);
  setColor(a, 6);
  a->filledRectangle(290 - w, y, unsigned(w + 20), unsigned(h + 2));
  setColor(a, 1);
  a->string(300 - w, y, entry->description.data, 0);
}
