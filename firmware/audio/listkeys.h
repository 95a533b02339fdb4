// The add (F3) and delete (F4) keys of a list form whose rows follow one list of the model.
// The form offers model, list (the scrolling list of the rows), entryCount(), focusedEntry(),
// buildMenu() and checkButtons().
#pragma once

#include "model/model.h"
#include "ui/form.h"

template <class ListForm>
bool modelListKeys(ListForm* form, ButtonCode code, int maximum, int (Model::*add)(), void (Model::*remove)(int)) {
  Model* m = form->model;
  if (code == BUTTON_F3) {
    if (form->entryCount() >= maximum) return true;
    m->startEditing();
    const int result = (m->*add)();
    m->finishEditing(true);
    if (result != 0) return true;
    form->buildMenu();
    form->list->focusNear(form->list->children.count - 1);  // the new last row
    form->checkButtons();
    return true;
  }
  if (code == BUTTON_F4) {
    const int entry = form->focusedEntry();
    if (entry < 0) return true;
    m->startEditing();
    (m->*remove)(entry);
    m->finishEditing(true);
    form->buildMenu();
    return true;
  }
  return false;
}
