// The rows of a page of the two file lists (twenty entries between a previous-page row and a
// next-page row, a picture, a name and a value).
#pragma once

#include <stdint.h>

#include "ui/filelisting.h"
#include "ui/fonttypes.h"

struct Image;
class Form;
class Label;
class Row;

namespace filepage {

constexpr int kPictureWidth = 30;

// "... Back" with "<<" at the right, or "... Next" with ">>".
Row* navigationRow(bool next);
// A row of a picture, a name and a right-aligned value; the labels are handed out.
Row* entryRow(const Image* picture, const char* name, Font_Enum nameFont, const char* value,
              Label** nameLabel, Label** valueLabel);

// Shows the picture key in the soft-key slot, or leaves the slot empty.
void showPictureKey(Form* form, int slot, const Image* picture, bool shown);

// The page rows of a list form (its public firstRow and buildMenu): the first row turns a page
// back and focuses the last row, the last row turns a page on and focuses the first.
template <class ListForm>
void pageBack(ListForm* form) {
  form->firstRow = previousPage(form->firstRow);
  form->buildMenu();
  form->focusBack(form->children.count);
}
template <class ListForm>
void pageOn(ListForm* form) {
  form->firstRow = int16_t(form->firstRow + kPageSize);
  form->buildMenu();
  form->focusFront(0);
}

}  // namespace filepage
