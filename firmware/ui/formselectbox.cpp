/*
 * Shows each option of a selection box as one row, with the child index equal to the option index,
 * so the focused row is directly the new selection that buttonClicked passes to setIndex.
 */
#include "ui/formselectbox.h"

#include "runtime/locale.h"
#include "ui/font.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {
constexpr LocaleMessages kMsgSelectOption = 464;
}  // namespace

FormSelectbox::FormSelectbox(Selectbox* box_) : box(box_), indexAtOpening(box_ ? box_->selected : -1) {
  init();
  if (!box) {
    Form::removeForm();
    return;
  }
  const int count = box->hasOptions() ? box->count : 0;
  for (int i = 0; i < count; ++i) {
    const char* text = box->optionText(i);
    auto* row = new Row;
    row->addComponent(new Label(text ? text : "", false, 10, Font::getFont(i == box->selected ? 1 : 0)));
    // A row that was not added still belongs to this loop and is deleted here; stopping at once
    // keeps row and option numbers equal.
    if (addComponent(row) != 0) {
      delete row;
      break;
    }
  }
  if (box->selected >= 0 && box->selected < children.count) children.data[box->selected]->setFocus();
}

void FormSelectbox::init() {
  accepted = 0;
  setButton(0, SOFTKEY_TEXT, &locale.get(MSG_ESC));
  setButton(4, SOFTKEY_TEXT, &locale.get(MSG_OK));
  setTitle(&locale.get(kMsgSelectOption));
  setBorder(BORDER_ROUNDED, 0, false, GetColor(COLOR_ROW), false);
}

bool FormSelectbox::buttonClicked(ButtonCode code, int count) {
  Form::buttonClicked(code, count);
  switch (code) {
    case BUTTON_F5:
    case BUTTON_ENTER:
      // Choosing the option that is already selected closes the form without calling setIndex, and
      // the form returns 0.
      if (box && focusIndex >= 0 && focusIndex < children.count && focusIndex != box->selected) {
        accepted = 1;
        box->setIndex(focusIndex);
      }
      Form::removeForm();
      return true;
    case BUTTON_F1:
    case BUTTON_ESC:
      Form::removeForm();
      return true;
    default:
      return false;
  }
}
