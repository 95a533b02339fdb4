/*
 * Lists one page of the model memory and turns keys into operations on the model files. Apart from
 * the focus, keys do not touch the rows: they change the files or the page start, then set
 * FL_REBUILD and a focus mode, and the next tick reads the page again in buildMenu. The first and
 * last rows are page markers, so list row r stands for models->data[r - 1]. Until the first
 * listing is complete, FL_FOCUS_CURRENT makes the form swallow keys. Loading a file replaces the
 * current model and then asks for all forms to be closed.
 */
#include "menus/formselectmodel.h"

#include <string.h>

#include "hal/hal.h"
#include "menus/menutable.h"
#include "menus/modelcopy.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "system/formviolated.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

constexpr LocaleMessages kMsgCopy = 13;
constexpr LocaleMessages kMsgLoading = 337;
constexpr LocaleMessages kMsgSelectModel = 59;
constexpr uint8_t kClassWarning = 2;
constexpr uint8_t kClassError = 3;
constexpr int kMarkerMargin = 30;
constexpr int kArrowMargin = 20;
constexpr int16_t kPositionWidth = 48;
constexpr int16_t kNameWidth = 197;
constexpr int16_t kIconWidth = 62;
constexpr int16_t kMarkWidth = 34;
constexpr int kBubbleLimit = 89;

// A picture in a list row; it never takes the focus.
class RowPicture : public FormComponent {
public:
  explicit RowPicture(const Image* p) : picture(p) {}
  int16_t componentHeight() const override { return picture ? int16_t(picture->height) : 0; }
  void printComponent(DisplayAdapter* s, bool) override {
    if (!picture || !isVisible()) return;
    Current_Color = GetColor(COLOR_ROW_TEXT);
    // Centres the picture, or starts at 0 when it is larger than the cell: 40 wide in a cell of 62
    // gives x = 11.
    const int x = s->width() > picture->width ? (s->width() - picture->width) / 2 : 0;
    const int y = s->height() > picture->height ? (s->height() - picture->height) / 2 : 0;
    s->drawBitmap(picture->data, x, y, picture->width, picture->height, uint8_t(255),
                  picture->format);
  }
  const Image* picture;
};

const Image* typeIcon(int32_t type) {
  switch (type) {
    case MODEL_AERO:
      return &Images::ModelAircraftRow;
    case MODEL_HELI:
      return &Images::ModelHeliRow;
    case MODEL_COPTER:
      return &Images::ModelCopterRow;
    default:
      return isSorelXX() ? &Images::ModelGeneralSorelRow : &Images::ModelGeneralRow;
  }
}

Row* markerRow(LocaleMessages text, const char* arrow) {
  Row* row = new Row();
  String caption("... ");
  caption.append(locale.get(text));
  Label* label = new Label(caption.data, false, kMarkerMargin, Font::getFont(1));
  row->addComponent(label);
  row->addComponent(new Label(arrow, true, kArrowMargin, Font::getFont(1)));
  return row;
}

// At start-up no model is loaded yet: the empty one must not be saved over the last model's name.
Form* selectModelScreenFactory(Model*, bool startup) { return new FormSelectModel(!startup); }
REGISTER_EXTERNAL_FORM(EXT_SELECT_MODEL, selectModelScreenFactory);

}  // namespace

Form* FormSelectModel::instance(void*) { return new FormSelectModel(true); }
REGISTER_MENU_FORM(MENU_SELECT_MODEL, FormSelectModel::instance);

FormSelectModel::FormSelectModel(bool saveFirst) {
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonUp);
  setButton(2, SOFTKEY_TEXT, &locale.get(kMsgCopy));
  setButton(3, SOFTKEY_IMAGE, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  helpPage = 50;
  setFocusMode(FOCUS_FIRST);
  flags |= FL_FOCUS_CURRENT;
  if (saveFirst) flags |= FL_SAVE_FIRST;
  setTitle(&locale.get(kMsgSelectModel));
  list = new Frame(-1, 0, true, false);
  list->setChangeCallback(selectedIndexChanged, this);
  addComponent(list);
  // The listing is left to the first tick, so the constructor only prepares the frame and the
  // loading message.
  flags |= FL_NEIGHBOURS | FL_REBUILD;

  Model* model = config.getModel();
  model->startEditing();
  model->requestRcSwitchOff();
  model->finishEditing(false);

  if (int8_t(config.lockOwner) >= 0) {
    openMenuForm(MENU_MODEL_UNLOCK, true);
    // Read again because the unlock form can be left with the lock still held; the selection then
    // closes.
    if (int8_t(config.lockOwner) >= 0) {
      Form::removeForm();
      return;
    }
  }
  Form::setStatusMessage(&locale.get(kMsgLoading), kClassError, 0, Form::kStatusSeconds);
}

FormSelectModel::~FormSelectModel() { delete models; }

bool FormSelectModel::timerCallback() {
  // Set again at each tick for as long as this form is ticking.
  FormManager::instance()->setReceiverDifferentTimeout(1000);
  if (flags & FL_REBUILD) {
    buildMenu();
    flags &= uint8_t(~FL_REBUILD);
    return true;
  }
  return false;
}

// Result codes map straight to texts: code 21 shows message MSG_RESULT_BASE + 21.
void FormSelectModel::showResult(int code, uint8_t cls) {
  Form::setStatusMessage(&locale.get(MSG_RESULT_BASE + code), cls, 0, Form::kStatusSeconds);
}

// Replaces the whole page: saves if asked, reads the list, creates marker, models and marker, then
// places the focus. The old models vector is deleted here, so no reference into it may be kept
// across a rebuild.
void FormSelectModel::buildMenu() {
  int saved = 0;
  // Saving happens once, at the first listing, and before getModels so that the list is read from
  // the saved state.
  if ((flags & FL_FOCUS_CURRENT) && (flags & FL_SAVE_FIRST)) {
    flags &= uint8_t(~FL_SAVE_FIRST);
    saved = saveAll();  // a failure stays in the status line
  }
  // Taken before the rows go, for FOCUS_SAME below.
  const int noted = list->focusIndex;
  list->clearComponents();
  delete models;
  models = getModels(first, &total, &previous, &next, (flags & FL_NEIGHBOURS) != 0);

  Row* back = markerRow(MSG_BACK, "<<");
  list->addComponent(back);
  // A marker that is not needed is hidden, not left out; otherwise the row numbers of the models
  // would shift by one.
  if (first == 0) back->setVisible(false);

  // Stays -1 when the current model is not on this page.
  currentRow = -1;
  const Font_Enum small = Font::getFont(3);
  for (int i = 0; i < models->count; ++i) {
    const ModelListItem& item = models->data[i];
    const bool current = strcmp(item.fileName, config.modelFile) == 0;
    const Font_Enum font = Font::getFont(current ? 1 : 0);
    Row* row = new Row();
    String number;
    number.int2string(item.position, 0, 2, '.', false);
    row->addComponent(new Label(number.data, true, 0, font), kPositionWidth);
    Label* name = new Label(item.name.data, false, 4, font);
    row->addComponent(name, kNameWidth);
    uint16_t year;
    uint8_t month, day;
    getDate(item.date, &year, &month, &day);
    String date;
    date.uint2string(year, 0, 4, '.', true);
    date.append('/');
    date.uint2string(month, 0, 2, '.', true);
    date.append('/');
    date.uint2string(day, 0, 2, '.', true);
    date.append(' ');
    row->addComponent(new Label(date.data, true, 5, small));
    row->addComponent(new RowPicture(typeIcon(item.type)), kIconWidth);
    if (current) {
      row->addComponent(new RowPicture(&Images::ConfirmSmall), kMarkWidth);
      // One more than the index, because the back marker is row 0.
      currentRow = i + 1;
    } else {
      // An empty cell as wide as the check mark keeps the columns in line with those of the
      // current row.
      FormComponent* spacer = new FormComponent();
      row->addComponent(spacer, kMarkWidth);
    }
    list->addComponent(row);
  }

  Row* forward = markerRow(MSG_NEXT, ">>");
  list->addComponent(forward);
  // With 45 models and pages of 20, the marker shows for first = 0 and 20 and is hidden at 40,
  // since 60 >= 45.
  if (first + kModelPageSize >= total) forward->setVisible(false);

  const int n = list->children.count;
  if (flags & FL_FOCUS_CURRENT) {
    // The current model may be on another page; the focus then goes to the front of the list.
    if (currentRow < 0 || !list->setFocus(true, currentRow)) list->focusFront(0);
  } else {
    switch (focusMode()) {
      case FOCUS_SAME:
        // The noted row may be gone, for example after a deletion at the end of the page; the
        // search then runs from the back.
        if (!list->focusFront(noted < 0 ? 0 : noted)) list->focusBack(n);
        break;
      case FOCUS_FIRST:
        list->focusFront(0);
        break;
      case FOCUS_LAST:
        list->focusBack(n);
        break;
      default:
        break;
    }
  }
  if (list->focusIndex >= 0) setFocus(true, indexOfChild(list));
  checkButtons();
  // Removes the loading message, but leaves the text of a failed save standing.
  if (saved == 0) Form::setStatusMessage(static_cast<const String*>(nullptr), 0);
  // Cleared last: from here on buttonClicked accepts keys.
  flags &= uint8_t(~FL_FOCUS_CURRENT);
}

// Enables each key only where its action can work. It runs after a rebuild, on focus changes and
// after handled keys, because the answer depends on the row, the page and the current model.
void FormSelectModel::checkButtons() {
  const int r = list->focusIndex;
  const int n = list->children.count;
  const bool lastPage = first + kModelPageSize >= total;
  auto image = [](bool dim) { return dim ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE; };
  bool down, up, copy, del;
  // No focus (-1) or a page marker: there is no model to act on.
  if (r <= 0 || r >= n - 1) {
    down = up = del = false;
    copy = false;
  } else {
    const bool isCurrent = r == currentRow;
    // Row n - 2 is the last model of the page and can only move down if another page follows. A
    // full page of 20 has n = 22, so that is row 20.
    down = r == n - 2 ? !lastPage : true;
    up = !(r == 1 && first == 0);
    copy = true;
    del = !isCurrent;
  }
  setButton(0, image(!down), &Images::ButtonDown);
  setButton(1, image(!up), &Images::ButtonUp);
  setButton(2, copy ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED, &locale.get(kMsgCopy));
  setButton(3, image(!del), &Images::Delete);
}

void FormSelectModel::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormSelectModel*>(context)->checkButtons();
}

// Swaps the model with its successor. With n = 20, row 5 swaps entries 4 and 5, while row 20 swaps
// entry 19 with next, the first model of the following page.
void FormSelectModel::moveDown(int r) {
  const int n = entryCount();
  if (r <= 0 || r > n) return;
  int rc;
  if (r == n) {
    // Position 0 marks a neighbour that does not exist or has not been read yet.
    if (next.position == 0) return;
    rc = swapModels(models->data[r - 1], next);
  } else {
    rc = swapModels(models->data[r - 1], models->data[r]);
  }
  if (rc != 0) {
    showResult(rc, kClassWarning);
    return;
  }
  // The focus follows the model within the page. When it crosses to the next page, the focus stays
  // on the same row.
  if (r < n) list->setFocus(true, r + 1);
  setFocusMode(FOCUS_SAME);
  flags |= FL_NEIGHBOURS | FL_REBUILD;
}

// Mirror of moveDown: row 1 swaps with previous, the last model of the page before.
void FormSelectModel::moveUp(int r) {
  const int n = entryCount();
  if (r <= 0 || r > n) return;
  int rc;
  if (r == 1) {
    if (previous.position == 0) return;
    rc = swapModels(previous, models->data[0]);
  } else {
    rc = swapModels(models->data[r - 2], models->data[r - 1]);
  }
  if (rc != 0) {
    showResult(rc, kClassWarning);
    return;
  }
  if (r - 1 > 0) list->setFocus(true, r - 1);
  // The neighbour counts as unknown until the rebuild has read it again.
  next.position = 0;
  setFocusMode(FOCUS_SAME);
  flags |= FL_NEIGHBOURS | FL_REBUILD;
}

// Removes the model's file after a confirmation. The current model is refused twice, by row and by
// file name, so the refusal does not depend on currentRow alone.
void FormSelectModel::deleteEntry(int r) {
  const int n = entryCount();
  if (r - 1 < 0 || r - 1 >= n || r == currentRow) return;
  ModelListItem& item = models->data[r - 1];
  if (strcmp(item.fileName, config.modelFile) == 0) return;
  String name(item.name);
  FormManager* fm = FormManager::instance();
  // The question shows a copy of the name, which lives until this method returns.
  fm->addForm(new FormYesNo(&locale.get(MSG_REALLY_DELETE), &name, nullptr, 0, false, 0), true);
  if (!fm->formResult) return;
  const int rc = deleteModel(item.fileName);
  if (rc != 0) {
    showResult(rc, kClassError);
    return;
  }
  // n still counts the deleted model, so 1 means that the page is now empty.
  if (n > 1) {
    next.position = 0;
    setFocusMode(FOCUS_SAME);
    flags |= FL_NEIGHBOURS | FL_REBUILD;
  } else {
    // The page is empty now: back to the page before.
    previous.position = 0;
    // From first = 40 this goes back to 20; on the first page it stays 0.
    first = first >= kModelPageSize ? first - kModelPageSize : 0;
    setFocusMode(FOCUS_LAST);
    flags |= FL_NEIGHBOURS | FL_REBUILD;
  }
}

// The bounds turn the markers away: row 0 gives -1 and row n + 1 gives n. Unlike deleting, copying
// the current model is allowed.
void FormSelectModel::copyEntry(int r) {
  const int n = entryCount();
  if (r - 1 < 0 || r - 1 >= n) return;
  char copied[sizeof ModelListItem::fileName];
  const int rc = copyModel(models->data[r - 1].fileName, copied, sizeof copied);
  if (rc != 0) {
    showResult(rc, kClassError);
    return;
  }
  // The copy joins the end of the list: the list is read again, the focus stays.
  next.position = 0;
  setFocusMode(FOCUS_SAME);
  flags |= FL_NEIGHBOURS | FL_REBUILD;
}

// Forward lands on the first model and back on the last, so stepping through the list continues in
// the same direction. With 45 models first goes 0, 20, 40 and then stays.
void FormSelectModel::turnPage(bool forward) {
  if (forward) {
    if (first + kModelPageSize >= total) return;
    first += kModelPageSize;
    setFocusMode(FOCUS_FIRST);
  } else {
    if (first == 0) return;
    first = first >= kModelPageSize ? first - kModelPageSize : 0;
    setFocusMode(FOCUS_LAST);
  }
  flags |= FL_NEIGHBOURS | FL_REBUILD;
}

bool FormSelectModel::buttonClicked(ButtonCode code, int count) {
  // Reported as handled, so no key acts on a list that is not built yet.
  if (flags & FL_FOCUS_CURRENT) return true;
  if (Form::buttonClicked(code, count)) return true;
  const int r = list->focusIndex;
  const int n = list->children.count;
  switch (code) {
    case BUTTON_F1:
      if (r > 0 && r < n - 1) moveDown(r);
      break;
    case BUTTON_F2:
      if (r > 0 && r < n - 1) moveUp(r);
      break;
    case BUTTON_F3:
      copyEntry(r);
      break;
    case BUTTON_F4:
      deleteEntry(r);
      break;
    case BUTTON_ENTER:
      // On a page marker Enter turns the page; on a model it loads through the host.
      if (r == 0 && n > 0) {
        turnPage(false);
        break;
      }
      // A hidden forward marker does not turn the page.
      if (r == n - 1 && n > 1 && list->children.data[r]->isVisible()) {
        turnPage(true);
        break;
      }
      loadFromHost();
      break;
    case BUTTON_F5:
      loadFromHost();
      break;
    // Returns at once, skipping the key update, since the form is being removed.
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
  checkButtons();
  return true;
}

// Asks the host for a path, loads that file into a separate model and copies it over the current
// one only on success, so a bad file leaves the current model as it was. The call blocks until the
// host side clears fileOpenRequest.
void FormSelectModel::loadFromHost() {
  setFileOpenName("");
  fileOpenRequest.store(true);
  while (fileOpenRequest.load()) txSleep(1);
  static char path[kPathBytes];
  const int length = getFileOpenName(path, sizeof path);
  // Length 0 means nothing was chosen and ends silently; a negative length is reported as result
  // 21.
  if (length == 0) return;
  Model* loaded = new Model(Model::kServoCount);
  const int rc = length < 0 ? 21 : loaded->load(path, true);
  if (rc != 0) {
    delete loaded;
    showResult(rc, kClassError);
    return;
  }
  // A model of the memory keeps its file; one from elsewhere has none there yet.
  const bool ownFile = keepLoadedFile(path, loaded->fileName, sizeof loaded->fileName);
  Model* current = config.getModel();
  // The copy and the rebind request share one editing bracket, so the model is replaced as a
  // whole.
  current->startEditing();
  *current = *loaded;
  config.setRebindTX();
  current->finishEditing(false);
  delete loaded;
  // Null tells the settings that the current model has no file in the memory.
  config.setModelFile(ownFile ? current->fileName : nullptr);
  const int saved = config.save();
  if (saved != 0) {
    // The model is current but the settings do not know it yet: the form stays open.
    showResult(saved, kClassError);
    TResetMenu();
    return;
  }

  current->startEditing();
  const bool otherControls = current->controlDifferent != 0;
  current->finishEditing(false);
  // The warning about differing controls comes before the request that closes all forms.
  if (otherControls) FormManager::instance()->addForm(new FormViolatedInputs(), true);
  TResetMenu();
  FormManager::instance()->removeAllRequested = 1;
}

// Draws the list first and then the description bubble over it, so the bubble stays on top.
// Markers, a missing focus and empty descriptions get none.
void FormSelectModel::printForm(DisplayAdapter* surface) {
  Form::printForm(surface);
  const int r = list->focusIndex;
  if (r < 1 || r > entryCount()) return;
  const String& text = models->data[r - 1].description;
  if (text.length == 0) return;
  const Font_Enum f0 = Font::getFont(0);
  const int fontHeight = Font::getFontHeight(f0);
  const int top = list->getComponentsTop(r);
  FormComponent* row = list->getComponent(r);
  // The bubble goes above a row lying more than 89 below the scroll position, otherwise below the
  // row. With no scrolling and a font height of 16, a row at 120 puts it at 102; a row at 60 that
  // is 30 high puts it at 90.
  int y = top - list->scrollPosition > kBubbleLimit ? top - fontHeight - 2
                                                    : top + FormComponent::heightOf(row);
  y -= list->scrollPosition;
  const int textWidth = Font::getFontWidth(f0, text.data, 255);
  const int width = surface->width();
  const int ox = surface->offsetX(), oy = surface->offsetY() + list->getComponentsTop(0);
  setColor(surface, COLOR_ROW);
  // The box extends 10 beyond the text on both sides: at width 320 and text width 100 it spans 150
  // to 270, with the text starting at 160.
  surface->filledRectangle(int16_t(ox + width - 70 - textWidth), int16_t(oy + y),
                           int16_t(textWidth + 20), int16_t(fontHeight + 2));
  setColor(surface, COLOR_TEXT);
  surface->string(int16_t(ox + width - 60 - textWidth), int16_t(oy + y), text.data, f0);
}
