/*
 * Lets the user browse a file listing page by page and choose or delete a file. The listing holds
 * the path, the entries and the first row of the page, and buildMenu turns that page into rows.
 * Whatever changes the listing or the page must therefore be followed by buildMenu, then by
 * setting the focus where needed, and then by checkButtons, which reads the focused row.
 */
#include "ui/formselectfile.h"

#include "runtime/messages.h"
#include "runtime/txhelpers.h"
#include "ui/filerows.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {
constexpr int kMsgDeviceFailure = 315;
constexpr int kFailureSeconds = 2;
constexpr int kFileIconWidth = 30;
constexpr int kFileNameWidth = 170;
constexpr int kFileNoneWidth = 220;

// Packs the four switches into one bit mask, which is later queried with list.has.
uint8_t optionsOf(bool allowDelete, bool hideExtension, bool showDate, bool browseFolders) {
  return uint8_t((allowDelete ? FileListing::ALLOW_DELETE : 0) |
                 (hideExtension ? FileListing::HIDE_EXTENSION : 0) |
                 (showDate ? FileListing::SHOW_DATE : 0) |
                 (browseFolders ? FileListing::BROWSE_FOLDERS : 0));
}

Buttonbox* fixedPicture(const Image* image) {
  auto* box = new Buttonbox(image);
  box->disableFocus(true);
  return box;
}

}  // namespace

FormSelectFile::FormSelectFile(String* path, const char* filter, bool allowDelete,
                               bool hideExtension, bool showDate, bool browseFolders)
    : list(path, filter, optionsOf(allowDelete, hideExtension, showDate, browseFolders)) {
  title_.assign(uiText(MSG_SELECT_FILE));
  back_.assign(uiText(MSG_BACK));
  ok_.assign(uiText(MSG_OK));
  buttons[0] = {KEY_TEXT, &back_};
  buttons[4] = {KEY_TEXT, &ok_};
  if (allowDelete) buttons[3] = {KEY_PICTURE, &Images::Delete};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // Without a path there is nothing to list. The title, buttons and frame are set up before this
  // check, so the form is complete enough to be shown until it is closed.
  if (!path) {
    removeForm();
    return;
  }
  // The start path has to be split before the files are loaded.
  list.splitStartPath();
  list.loadFiles();
  buildMenu();
  checkButtons();
}

// Row 0 leads to the previous page, rows 1 to kPageSize hold entries, and the last row leads to
// the next page. The two page rows are added even when hidden, so row numbers match what
// entryOfRow expects: the first entry is row 1 on any page.
void FormSelectFile::buildMenu() {
  content->clearComponents();
  Row* previous = filePageRow(false);
  content->addComponent(previous);
  if (list.firstRow == 0) previous->setVisible(false);

  int focusRow = -1;
  for (int r = 1; r <= filepage::kPageSize; ++r) {
    const Filestr2* e = list.entryOfRow(r);
    if (!e) break;
    Row* row;
    if (e->isNone()) {
      row = new Row(2);
      row->addComponent(new Label(uiText(MSG_NONE), FONT_14x18), kFileNoneWidth);
      row->addComponent(fixedPicture(&Images::RejectSmall));
    } else {
      String name, value;
      list.shownName(*e, &name);
      list.valueText(*e, &value);
      row = new Row(3);
      row->addComponent(fixedPicture(e->isFolder() ? &Images::Folder : &Images::File), kFileIconWidth);
      row->addComponent(new Label(name.data, FONT_14x18), kFileNameWidth);
      row->addComponent(new Label(value.data, true, 10, FONT_14x18));
      // The first row that matches the list's last entry gets the focus, so the user starts at the
      // earlier choice.
      if (focusRow < 0 && list.isLastEntry(*e)) focusRow = r;
    }
    content->addComponent(row);
  }
  Row* next = filePageRow(true);
  content->addComponent(next);
  if (!filepage::hasNextPage(list.firstRow, list.entries.count)) next->setVisible(false);

  // setFocus can succeed on a different row, which is why focusedIndex is compared as well;
  // otherwise the focus starts at the top.
  if (focusRow < 0 || !content->setFocus(true, focusRow) || content->focusedIndex != focusRow)
    content->setFocus(true, 0);
  content->disableAnimating();
}

void FormSelectFile::checkButtons() {
  if (!list.has(FileListing::ALLOW_DELETE)) return;
  const Filestr2* e = list.entryOfRow(content->focusedIndex);
  // Folders, the "none" row and the page rows cannot be deleted, so the button is shown inactive
  // on them.
  const bool file = e && !e->isNone() && !e->isFolder();
  buttons[3] = {file ? KEY_PICTURE : KEY_PICTURE_INACTIVE, &Images::Delete};
}

// The manager skips buttonClicked when the content has consumed a key, so the timer also brings
// the delete button in line with the focus. It asks for a redraw just when the button's state has
// changed.
bool FormSelectFile::timerCallback() {
  const uint32_t before = buttons[3].kind;
  checkButtons();
  return buttons[3].kind != before;
}

void FormSelectFile::reload() {
  list.loadFiles();
  buildMenu();
  checkButtons();
}

void FormSelectFile::close(uint8_t chosen) {
  result = chosen;
  removeForm();
}

void FormSelectFile::deleteFocused() {
  const int row = content->focusedIndex;
  const Filestr2* e = list.entryOfRow(row);
  if (!e) return;
  // A copy, because e points into the listing while the question is open and the file is being
  // deleted.
  const Filestr2 victim = *e;
  // Files are deleted only while the user lock is open.
  if (!uiHooks().userUnlocked() || !uiHooks().askYesNo(uiText(MSG_REALLY_DELETE))) return;
  if (!list.deleteFile(victim)) {
    Form::setStatusMessage(uiText(kMsgDeviceFailure), kFailureSeconds);
    return;
  }
  // Page and row from before the reload decide where the focus goes afterwards.
  const int16_t page = list.firstRow;
  list.loadFiles();
  const int focus = list.pageAfterDelete(page, row);
  buildMenu();
  // The last row is the next-page row, so the last entry sits at count - 2. With 4 entries left
  // there are 6 rows; a focus of 5 is moved back to row 4.
  const int lastEntryRow = content->count() - 2;
  if (focus < 0)
    content->setFocusBack(true, content->count() - 1);
  else
    content->setFocusBack(true, focus < lastEntryRow ? focus : lastEntryRow);
  checkButtons();
}

bool FormSelectFile::buttonClicked(ButtonCode code, int) {
  // Without a path the form answers nothing but the closing keys and swallows the rest.
  if (!list.path) {
    if (code == BTN_F1 || code == BTN_ESC) close(0);
    return true;
  }
  const int row = content->focusedIndex;
  switch (code) {
    case BTN_F5:
    case BTN_ENTER: {
      if (row == 0) {
        list.firstRow = filepage::previousPage(list.firstRow);
        buildMenu();
        // Going back a page sets the focus from the end of the list, so the user carries on
        // upwards; going forward starts at the top.
        content->setFocusBack(true, content->count() - 1);
        checkButtons();
        return true;
      }
      const Filestr2* e = list.entryOfRow(row);
      if (!e) {
        // No entry on the last row means the next-page row.
        if (row > 0 && row == content->count() - 1) {
          list.firstRow = int16_t(list.firstRow + filepage::kPageSize);
          buildMenu();
          content->setFocus(true, 0);
          checkButtons();
          return true;
        }
        return false;
      }
      switch (list.enter(*e)) {
        case FileListing::CHOSEN:
          close(1);
          break;
        case FileListing::MOVED:
          // The folder has changed, so the entries are read again; e must not be used after this.
          reload();
          break;
        case FileListing::FAILED:
          Form::setStatusMessage(uiText(kMsgDeviceFailure), kFailureSeconds);
          break;
      }
      return true;
    }
    case BTN_F4: {
      const Filestr2* e = list.entryOfRow(row);
      if (!list.has(FileListing::ALLOW_DELETE) || !e || e->isNone() || e->isFolder()) return false;
      deleteFocused();
      return true;
    }
    case BTN_F2:
      // Back to the first page using the entries already loaded.
      if (list.entries.count > 0) {
        list.firstRow = 0;
        buildMenu();
        content->setFocus(true, 0);
        checkButtons();
      }
      return true;
    case BTN_ESC:
      // ESC climbs out of a folder first and closes the form when there is none left to leave,
      // while F1 closes it straight away.
      if (list.leaveFolder()) {
        reload();
        return true;
      }
      close(0);
      return true;
    case BTN_F1:
      close(0);
      return true;
    default:
      // Other keys may have moved the focus, so the delete button is brought up to date.
      checkButtons();
      return false;
  }
}
