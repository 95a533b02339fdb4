/*
 * Pages through a file selection box and writes the chosen index back into it. firstRow fixes the
 * page, buildMenu turns it into rows, and entryOfRow maps a focused row back to an index, which
 * select stores in the box. Code that changes firstRow must rebuild the rows before it moves the
 * focus, because the old rows are cleared.
 */
#include "ui/formfilebox.h"

#include "runtime/locale.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {
constexpr LocaleMessages kMsgClear = 41;
}  // namespace

FormFilebox::FormFilebox(FileSelectbox* box_) : box(box_) {
  setButton(0, SOFTKEY_IMAGE, &Images::PlayButton);
  setButton(1, SOFTKEY_IMAGE, &Images::StopButton);
  setButton(2, SOFTKEY_TEXT, &locale.get(kMsgClear));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  setTitle(&locale.get(MSG_SELECT_FILE));
  setBorder(BORDER_ROUNDED, 0, false, COLOR_ROW, true);
  if (!box) {
    Form::removeForm();
    return;
  }
  const int selected = box->selected > 0 ? box->selected : 0;
  firstRow = filepage::pageOf(selected);
  buildMenu();
  // Child 0 is the page-back row, so entries start at child 1: with twenty to a page, entry 23 is
  // child 23 % 20 + 1 = 4.
  if (children.data[selected % filepage::kPageSize + 1]->setFocus()) focusPending = 0;
  checkButtons();
}

int FormFilebox::entryOfRow(int row) const {
  return box ? filepage::entryOnRow(firstRow, row, box->count) : -1;
}

void FormFilebox::buildMenu() {
  clearComponents();
  Row* previous = filepage::navigationRow(false);
  addComponent(previous);
  // The row is hidden, not left out, so the first entry of a page stays child 1.
  if (firstRow == 0) previous->setVisible(false);
  for (int r = 1; r <= filepage::kPageSize; ++r) {
    const int index = entryOfRow(r);
    if (index < 0) break;
    Label** labels = &rowLabels[2 * (r - 1)];
    Row* row;
    if (index == 0) {
      row = filepage::entryRow(&Images::RejectSmall, locale.get(MSG_NONE).data,
                               Font::getFont(box->selected == 0 ? 1 : 0), "", &labels[0],
                               &labels[1]);
    } else {
      const char* name = box->files ? box->files[index] : nullptr;
      row = filepage::entryRow(nullptr, name ? name : "", Font::getFont(0), "", &labels[0],
                               &labels[1]);
    }
    addComponent(row);
  }
  Row* next = filepage::navigationRow(true);
  addComponent(next);
  if (!filepage::hasNextPage(firstRow, box->count)) next->setVisible(false);
  scrollPosition = scrollTarget = 0;
}

void FormFilebox::checkButtons() {
  filepage::showPictureKey(this, 0, &Images::PlayButton, entryOfRow(focusIndex) > 0);
}

bool FormFilebox::timerCallback() {
  checkButtons();
  return true;
}

void FormFilebox::select(int index) {
  // result is set here but not reset, so clearing the choice and picking the old one again still
  // reports a change.
  if (box->selected != index) result = 1;
  box->selected = int16_t(index);
  box->shownName.assign(box->files && box->files[index] ? box->files[index] : "");
}

bool FormFilebox::buttonClicked(ButtonCode code, int count) {
  // The base form runs first so that focusIndex already reflects a move when it is read below.
  const bool moved = Form::buttonClicked(code, count);
  if (!box) return moved;
  const int row = focusIndex;
  switch (code) {
    case BUTTON_ENTER:
    case BUTTON_F5: {
      if (row == 0) {
        filepage::pageBack(this);
      } else if (entryOfRow(row) >= 0) {
        select(entryOfRow(row));
        result = 1;
        Form::removeForm();
      } else if (row >= 0 && row == children.count - 1) {
        // The last child is the page-on row; it is tested after entryOfRow has ruled out an entry.
        filepage::pageOn(this);
      }
      checkButtons();
      return true;
    }
    case BUTTON_F3:
      if (box->count < 1) return true;
      select(0);
      firstRow = 0;
      buildMenu();
      // Must follow buildMenu, which replaces the children; child 1 is now "None".
      children.data[1]->setFocus();
      checkButtons();
      return true;
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    case BUTTON_F1:
    case BUTTON_F2:
      return true;
    default:
      checkButtons();
      return moved;
  }
}
