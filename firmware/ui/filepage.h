// Pieces shared by the two file lists: the entry record, and the rows of a page (twenty
// entries between a previous-page row and a next-page row, a picture, a name and a value).
#pragma once

#include <stdint.h>

#include "ui/fonttypes.h"

struct Image;
class Form;
class Label;
class Row;

// One entry of a file list.
struct Filestr2 {
  static constexpr int kNameBytes = 14;
  char name[kNameBytes + 1];
  int32_t value;  // -1 a folder; else the size in bytes or the FAT date; 0 for "None"

  // The "None" entry first, then folders, then files, each by name without regard to case.
  bool operator<(const Filestr2& other) const;
  bool isNone() const;
  bool isFolder() const { return value == -1; }
  // Copies a name that fits (at most 14 bytes); false, and nothing copied, when it does not.
  bool setName(const char* text);
};

namespace filepage {

constexpr int kPageSize = 20;
constexpr int kPictureWidth = 30;
// The name of the "None" entry in the lists (no file can be called so: it starts with ".").
extern const char* const kNoneName;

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
  form->firstRow = int16_t(form->firstRow >= kPageSize ? form->firstRow - kPageSize : 0);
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
