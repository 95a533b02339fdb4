/*
 * Shows the entries of a file selection box page by page and writes the chosen index back into the
 * box. pick opens the form and reads the outcome from the FormManager. buildMenu fills the frame
 * from firstRow, while entryOfRow maps a focused row back to an entry, so both depend on one
 * layout: row 0 leads to the previous page, entries start at row 1 and the last row leads to the
 * next page. Each rebuild replaces the rows, so the focus is set again after it.
 */
#include "ui/formfilebox.h"

#include "runtime/messages.h"
#include "ui/filelisting.h"
#include "ui/filerows.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"
#include "ui/uihooks.h"

namespace {
constexpr int kFileboxNameWidth = 200;
}  // namespace

FormFilebox::FormFilebox(FileSelectbox* b) : box(b) {
  title_.assign(uiText(MSG_SELECT_FILE));
  clear_.assign(uiText(MSG_CLEAR));
  ok_.assign(uiText(MSG_OK));
  // Text keys and the title hold pointers to the member strings, which therefore have to live as
  // long as the form.
  buttons[0] = {KEY_PICTURE, &Images::PlayButton};
  buttons[1] = {KEY_PICTURE, &Images::StopButton};
  buttons[2] = {KEY_TEXT, &clear_};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // A null box, an empty list or an index outside the list opens on entry 0. With twenty entries a
  // page, entry 45 gets the focus on row 45 % 20 + 1 = 6.
  const int selected = box && box->index > 0 && box->index < entryCount() ? box->index : 0;
  firstRow = filepage::pageOf(selected);
  buildMenu();
  content->setFocus(true, selected % filepage::kPageSize + 1);
  timerCallback();
}

int FormFilebox::entryCount() const { return box && box->files && box->count > 0 ? box->count : 0; }

int FormFilebox::entryOfRow(int row) const {
  return filepage::entryOnRow(firstRow, row, entryCount());
}

void FormFilebox::buildMenu() {
  content->clearComponents();
  // The page rows are added even when hidden, which keeps the first entry on row 1 on every page.
  Row* previous = filePageRow(false);
  content->addComponent(previous);
  if (firstRow == 0) previous->setVisible(false);
  for (int r = 1; r <= filepage::kPageSize; ++r) {
    const int index = entryOfRow(r);
    if (index < 0) break;
    auto* row = new Row(2);
    if (index == 0) {
      row->addComponent(new Label(uiText(MSG_NONE), box->index == 0 ? FONT_14x18_BOLD : FONT_14x18),
                        kFileboxNameWidth);
      auto* none = new Buttonbox(&Images::RejectSmall);
      none->disableFocus(true);
      row->addComponent(none);
    } else {
      const char* name = box->files[index];
      row->addComponent(new Label(name ? name : "", FONT_14x18), kFileboxNameWidth);
      row->addComponent(new Label("", FONT_14x18));
    }
    content->addComponent(row);
  }
  Row* next = filePageRow(true);
  content->addComponent(next);
  if (!filepage::hasNextPage(firstRow, entryCount())) next->setVisible(false);
}

bool FormFilebox::timerCallback() {
  // The play key only on a file's row.
  const bool shown = entryOfRow(content->focusedIndex) > 0;
  const SoftKey key = shown ? SoftKey{KEY_PICTURE, &Images::PlayButton} : SoftKey{KEY_EMPTY, nullptr};
  // Comparing the kind is enough, as the key is either the play picture or empty.
  const bool changed = buttons[0].kind != key.kind;
  buttons[0] = key;
  return changed;
}

bool FormFilebox::buttonClicked(ButtonCode code, int) {
  const int row = content->focusedIndex;
  switch (code) {
    case BTN_F5:
    case BTN_ENTER: {
      const int index = entryOfRow(row);
      if (row == 0) {
        firstRow = filepage::previousPage(firstRow);
        buildMenu();
        // Going back lands on the last entry, the row just before the next-page row.
        content->setFocusBack(true, content->count() - 2);
      } else if (index >= 0) {
        box->setIndex(index);
        result = 1;
        removeForm();
      } else if (row > 0 && row == content->count() - 1) {
        firstRow = int16_t(firstRow + filepage::kPageSize);
        buildMenu();
        content->setFocus(true, 1);
      }
      timerCallback();
      return true;
    }
    case BTN_F3:
      if (entryCount() < 1) return true;
      // The index is set before the rebuild because buildMenu reads it to print "None" in bold.
      // The box changes at once, but result stays 0.
      box->setIndex(0);
      firstRow = 0;
      buildMenu();
      content->setFocus(true, 1);
      timerCallback();
      return true;
    case BTN_F2:
      return true;
    case BTN_ESC:
      removeForm();
      return true;
    default:
      return false;
  }
}

bool FormFilebox::pick(FormComponent* component) {
  auto* box = dynamic_cast<FileSelectbox*>(component);
  FormManager* fm = FormManager::instance(nullptr);
  if (!box || !fm) return false;
  fm->addForm(new FormFilebox(box), true);
  // The result is read straight after addForm, which relies on that call returning only when the
  // form has closed.
  return fm->result == 1;
}
