// The add and delete keys of the forms that list one of the model's record lists a row each:
// F3 appends a record and focuses its new last row; F4 deletes the focused row's record at
// once. `rebuild` builds the rows again from the model.
#pragma once

#include "model/model.h"
#include "ui/formcomponent.h"

namespace listrows {

// False when the list is full.
template <class Rebuild>
bool addRow(Model* m, int (Model::*append)(), Frame* content, Rebuild rebuild) {
  m->startEditing();
  const bool added = (m->*append)() == 0;
  m->finishEditing(added);
  if (!added) return false;
  rebuild();
  content->setFocusBack(true, content->count() - 1);
  return true;
}

// False when no row is focused (row below 0).
template <class Rebuild>
bool deleteRow(Model* m, void (Model::*remove)(int), int row, Rebuild rebuild) {
  if (row < 0) return false;
  m->startEditing();
  (m->*remove)(row);
  m->finishEditing(true);
  rebuild();
  return true;
}

}  // namespace listrows
