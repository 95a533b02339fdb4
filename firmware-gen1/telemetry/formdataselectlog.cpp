/*
 * Lists one page of folders or logs and moves between the top level, a day folder and their pages.
 * Each move changes atRoot, folder or state first and then calls buildMenu(), which reads the page
 * again and rebuilds the rows from it. Row 0 turns back, the last row turns on, and the entries
 * lie between them, so a row number leads straight to its entry. The top level's page and row are
 * kept while a day is open, so that leaving it returns to the same place.
 */
#include "telemetry/formdataselectlog.h"

#include "runtime/txhelpers.h"
#include "system-screens/formyesno.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/formmanager.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {

enum : int { kSlBack = 11, kSlNext = 15, kSlOk = 10, kSlEsc = 24, kSlDeviceFailure = 315, kSlOpenError = 318,
             kSlReallyDelete = 351, kSlTitle = 473 };

Row* slPageRow(int textId, const char* arrow) {
  Row* row = new Row(2);
  String caption("... ");
  caption.append(text(textId));
  row->addComponent(new Label(caption.data, false, 10, FONT_14x18), 250);
  row->addComponent(new Label(arrow, true, 10, FONT_14x18));
  return row;
}

Buttonbox* slPicture(const Image* image) {
  auto* b = new Buttonbox(image);
  b->disableFocus(true);
  return b;
}

}  // namespace

FormDataSelectLog::FormDataSelectLog(String* out)
    : output(out), title_(text(kSlTitle)), esc_(text(kSlEsc)), ok_(text(kSlOk)) {
  setTitle(&title_);
  buttons[0] = {KEY_TEXT, &esc_};
  buttons[2] = {KEY_PICTURE, &Images::Delete};
  buttons[4] = {KEY_TEXT, &ok_};
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = selectedIndexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  buildMenu();
  content->setFocus(true, 0);
  checkButtons();
}

void FormDataSelectLog::buildMenu() {
  content->clearComponents();
  const char* listed = listedFolder();
  logpicker::readPage(listed, atRoot, state, &listing);
  Row* previous = slPageRow(kSlBack, "<<");
  content->addComponent(previous);
  // The page rows are hidden rather than left out, because the entries must keep starting at row 1
  // and the forward row must stay the last.
  if (!logpicker::previousShown(state)) previous->setVisible(false);
  for (int i = 0; i < listing.count; ++i) {
    const FileFolder& e = listing.entries[i];
    String name("");
    if (logpicker::isFolder(e)) {
      logpicker::folderText(e.name.data, &name);
      Row* row = new Row(2);
      row->addComponent(slPicture(&Images::Folder), 28);
      row->addComponent(new Label(name, FONT_14x18), 290);
      content->addComponent(row);
      continue;
    }
    logpicker::logText(listed, e, &name);
    String size("");
    appendFileSize(size, int(e.size));
    Row* row = new Row(3);
    row->addComponent(slPicture(&Images::GraphSmall), 28);
    row->addComponent(new Label(name, FONT_14x18), 200);
    row->addComponent(new Label(size.data, true, 5, FONT_14x18), 80);
    content->addComponent(row);
  }
  Row* next = slPageRow(kSlNext, ">>");
  content->addComponent(next);
  if (!logpicker::nextShown(state, listing)) next->setVisible(false);
}

// Row 1 is entry 0. An empty listing gives null for every row.
const FileFolder* FormDataSelectLog::entryOfRow(int row) const {
  return row >= 1 && row <= listing.count ? &listing.entries[row - 1] : nullptr;
}

void FormDataSelectLog::checkButtons() {
  const int r = content->focusedIndex;
  // The last row is count() - 1, so entries end at count() - 2: ten entries make 12 rows, of which
  // 1 to 10 can be deleted. An empty page has two rows and leaves nothing to delete.
  const bool onEntry = r >= 1 && r <= content->count() - 2;
  buttons[2].kind = onEntry ? KEY_PICTURE : KEY_EMPTY;
}

// The frame's focus callback does nothing, so this timer is what makes the delete key follow the
// focus between key presses.
bool FormDataSelectLog::timerCallback() {
  checkButtons();
  return true;
}

// keyEntry may point into listing, so it has to be used before buildMenu() fills the listing
// again. Focus goes to the bottom, where the reader coming from the later page continues.
void FormDataSelectLog::turnBack(const FileFolder* keyEntry) {
  logpicker::turnBack(&state, keyEntry);
  buildMenu();
  content->setFocusBack(true, content->count() - 1);
}

void FormDataSelectLog::deleteFocused() {
  const int row = content->focusedIndex;
  const FileFolder* focused = entryOfRow(row);
  if (!focused || !uiHooks().userUnlocked()) return;
  // A copy, so the entry that was asked about is the one deleted, whatever happens to the listing
  // while the question is open.
  const FileFolder entry = *focused;
  String question(text(kSlReallyDelete));
  String name(entry.name);
  FormManager* fm = FormManager::instance(nullptr);
  fm->addForm(new FormYesNo(&question, &name, nullptr, 0, false, 0), true);
  if (fm->result != 1) return;
  if (logpicker::deleteEntry(listedFolder(), entry) != 0) {
    setStatusMessage(text(kSlDeviceFailure), 3);
    return;
  }
  // Deleting the only entry would leave an empty page, so the page before it is shown instead.
  if (listing.count == 1) {
    turnBack(&entry);
  } else {
    buildMenu();
    // The same row now holds the entry that followed. After deleting entry 4 of 4, row 4 is the
    // forward row, which may be hidden, so the focus then falls back.
    if (!content->setFocus(true, row)) content->setFocusBack(true, row);
  }
}

bool FormDataSelectLog::buttonClicked(ButtonCode code, int) {
  const int row = content->focusedIndex;
  switch (code) {
    case BTN_ESC:
    case BTN_F1:
      if (atRoot) {
        result = 0;
        removeForm();
        return true;
      }
      // atRoot selects the folder that buildMenu() lists, so it must be set before the rebuild.
      atRoot = 1;
      folder.clear();
      state = rootState;
      buildMenu();
      if (!content->setFocus(true, rootFocus)) content->setFocusBack(true, content->count() - 1);
      break;
    case BTN_ENTER:
    case BTN_F5: {
      if (row == 0) {
        turnBack(listing.count > 0 ? &listing.entries[0] : nullptr);
        break;
      }
      if (row == content->count() - 1 && row > listing.count) {
        // Turning on needs the entries of the present page to continue from; an empty one has
        // none.
        if (listing.count == 0) break;
        logpicker::turnNext(&state, listing);
        buildMenu();
        content->setFocus(true, 0);
        break;
      }
      const FileFolder* e = entryOfRow(row);
      if (!e) break;
      if (atRoot) {
        if (!logpicker::isFolder(*e)) break;
        // Saved before state is reset for the day; ESC restores both. If the path cannot be built,
        // atRoot is still 1 and the top level stays on screen.
        rootState = state;
        rootFocus = row;
        if (!logpicker::entryPath(logpicker::kLogRoot, e->name.data, &folder)) break;
        atRoot = 0;
        state = logpicker::PageState();
        buildMenu();
        content->setFocus(true, 0);
        break;
      }
      // Inside a day only a log can be picked, and only when the caller gave a String to receive
      // its path.
      if (logpicker::isFolder(*e) || !output) break;
      if (!logpicker::entryPath(folder.data, e->name.data, output)) {
        setStatusMessage(text(kSlOpenError), 3);
        return true;
      }
      result = 1;
      removeForm();
      return true;
    }
    case BTN_F3:
      deleteFocused();
      break;
    default:
      return false;
  }
  checkButtons();
  return true;
}
