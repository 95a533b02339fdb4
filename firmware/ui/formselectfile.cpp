/*
 * Builds one page of a folder listing as rows and turns keys into paging, choosing, walking
 * through folders and deleting. The listing supplies the entries and firstRow; loadFiles refreshes
 * the entries and buildMenu then rebuilds the rows from them. The first and last child are
 * navigation rows, so row numbers and entry numbers differ. The F4 picture depends on the focused
 * entry, so checkButtons runs after the rows are rebuilt and also on the timer.
 */
#include "ui/formselectfile.h"

#include <string.h>

#include "runtime/files.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"

namespace {

constexpr LocaleMessages kMsgDeviceFailure = 315;
constexpr uint8_t kFailureClass = 2;

}  // namespace

FormSelectFile::FormSelectFile(String* path_, const char* filter, bool allowDelete,
                               bool hideExtension, bool showDate, bool browseFolders)
    : FileListing(path_, filter,
                  uint8_t((allowDelete ? ALLOW_DELETE : 0) | (hideExtension ? HIDE_EXTENSION : 0) |
                          (showDate ? SHOW_DATE : 0) | (browseFolders ? BROWSE_FOLDERS : 0))) {
  setTitle(&locale.get(MSG_SELECT_FILE));
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_BACK));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  if (allowDelete) setButton(3, SOFTKEY_IMAGE, &Images::Delete);
  setBorder(BORDER_ROUNDED, 0, false, COLOR_ROW, true);
  if (!path) {
    Form::removeForm();
    return;
  }
  // The order matters: buildMenu reads the entries that loadFiles collects, and checkButtons needs
  // the focus that buildMenu sets.
  splitStartPath();
  loadFiles();
  buildMenu();
  checkButtons();
}

void FormSelectFile::buildMenu() {
  clearComponents();
  // The old rows are gone, so their label pointers are dropped; on a short page the slots without
  // an entry stay null.
  memset(rowLabels, 0, sizeof rowLabels);
  Row* previous = filepage::navigationRow(false);
  addComponent(previous);
  if (firstRow == 0) previous->setVisible(false);

  int focusRow = -1;
  for (int r = 1; r <= filepage::kPageSize; ++r) {
    const Filestr2* e = entryOfRow(r);
    if (!e) break;
    // Two labels a row, counted from row 1: row 3 uses slots 4 and 5.
    Label** labels = &rowLabels[2 * (r - 1)];
    Row* row;
    if (e->isNone()) {
      row = filepage::entryRow(&Images::RejectSmall, locale.get(MSG_NONE).data, Font::getFont(0),
                               "", &labels[0], &labels[1]);
    } else {
      String name;
      String value;
      shownName(*e, &name);
      valueText(*e, &value);
      row = filepage::entryRow(e->isFolder() ? &Images::Folder : &Images::File, name.data,
                               Font::getFont(0), value.data, &labels[0], &labels[1]);
      if (isLastEntry(*e)) focusRow = r;
    }
    addComponent(row);
  }
  Row* next = filepage::navigationRow(true);
  addComponent(next);
  if (!filepage::hasNextPage(firstRow, entries.count)) next->setVisible(false);

  // Focus goes to the entry chosen last if it is on this page; focusRow stays -1 when it is not,
  // which must be tested before it is used as an index.
  if (focusRow < 0 || !children.data[focusRow]->setFocus()) focusFront(0);
  scrollPosition = scrollTarget = 0;
}

void FormSelectFile::checkButtons() {
  if (!has(ALLOW_DELETE)) return;
  const Filestr2* e = entryOfRow(focusIndex);
  filepage::showPictureKey(this, 3, &Images::Delete, e && !e->isNone() && !e->isFolder());
}

bool FormSelectFile::timerCallback() {
  checkButtons();
  return true;
}

void FormSelectFile::reload() {
  loadFiles();
  buildMenu();
  checkButtons();
}

void FormSelectFile::deleteFocused() {
  const int row = focusIndex;
  const Filestr2* e = entryOfRow(row);
  if (!e) return;
  // Copied so that the file asked about is the file deleted, whatever happens to the listing while
  // the question runs its own loop.
  const Filestr2 victim = *e;
  FormManager* fm = FormManager::instance();
  fm->addForm(new FormYesNo(&locale.get(MSG_REALLY_DELETE), nullptr, nullptr, 0, false, 0), true);
  // addForm returns only after the question has closed, so formResult holds its answer here; 0
  // leaves the file alone.
  if (fm->formResult == 0) return;

  if (!deleteFile(victim)) {
    Form::setStatusMessage(&locale.get(kMsgDeviceFailure), kFailureClass, 0, Form::kStatusSeconds);
    return;
  }
  const int16_t page = firstRow;
  loadFiles();
  const int focus = pageAfterDelete(page, row);
  buildMenu();
  // The children are the back row, the entries and the forward row: with 5 entries there are 7
  // children and the last entry is row 5.
  const int lastEntryRow = children.count - 2;
  if (focus < 0 || focus > lastEntryRow || !children.data[focus]->setFocus())
    focusBack(focus < 0 ? children.count : lastEntryRow + 1);
  checkButtons();
}

bool FormSelectFile::buttonClicked(ButtonCode code, int count) {
  // The base class gets the key first; if it used the key the focus may have moved, so the F4
  // picture is brought up to date.
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  const int row = focusIndex;
  switch (code) {
    case BUTTON_ENTER:
    case BUTTON_F5: {
      if (row == 0) {
        filepage::pageBack(this);
        checkButtons();
        return true;
      }
      const Filestr2* e = entryOfRow(row);
      if (!e) {
        // A row without an entry is the forward row only if it is the last child; with no focus
        // the key is left unhandled.
        if (row >= 0 && row == children.count - 1) {
          filepage::pageOn(this);
          checkButtons();
          return true;
        }
        return false;
      }
      switch (enter(*e)) {
        case CHOSEN:
          result = 1;
          Form::removeForm();
          break;
        case MOVED:
          reload();
          break;
        case FAILED:
          Form::setStatusMessage(&locale.get(kMsgDeviceFailure), kFailureClass, 0,
                                 Form::kStatusSeconds);
          break;
      }
      return true;
    }
    case BUTTON_F4: {
      const Filestr2* e = entryOfRow(row);
      // The same condition as in checkButtons, so F4 acts only where its picture is shown.
      if (!has(ALLOW_DELETE) || !e || e->isNone() || e->isFolder()) return false;
      deleteFocused();
      return true;
    }
    case BUTTON_F2:
      firstRow = 0;
      buildMenu();
      focusFront(0);
      checkButtons();
      return true;
    case BUTTON_ESC:
      // Escape first goes up one folder and closes the form only when there is none to leave; F1
      // closes it from any folder.
      if (leaveFolder()) {
        reload();
        return true;
      }
      result = 0;
      Form::removeForm();
      return true;
    case BUTTON_F1:
      result = 0;
      Form::removeForm();
      return true;
    default:
      return false;
  }
}
