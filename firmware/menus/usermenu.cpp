#include "menus/usermenu.h"

#include "model/model.h"
#include "model/vectorops.h"

int userMenuCount(Model* model) {
  model->startEditing();
  const int n = model->userMenu.count;
  model->finishEditing(false);
  return n;
}

uint8_t userMenuCode(Model* model, int i) {
  model->startEditing();
  const uint8_t code = i >= 0 && i < model->userMenu.count ? model->userMenu.data[i] : 0;
  model->finishEditing(false);
  return code;
}

void userMenuSet(Model* model, int i, uint8_t code) {
  model->startEditing();
  const bool inside = i >= 0 && i < model->userMenu.count;
  if (inside) model->userMenu.data[i] = code;
  model->finishEditing(inside);
}

void userMenuSwap(Model* model, int a, int b) {
  model->startEditing();
  Vector<uint8_t>& list = model->userMenu;
  const bool inside = a >= 0 && b >= 0 && a < list.count && b < list.count;
  if (inside) {
    const uint8_t t = list.data[a];
    list.data[a] = list.data[b];
    list.data[b] = t;
  }
  model->finishEditing(inside);
}

bool userMenuAdd(Model* model, uint8_t code) {
  model->startEditing();
  Vector<uint8_t>& list = model->userMenu;
  const int before = list.count;
  if (before < Model::kMaxUserMenu) list.append(code);
  const bool added = list.count > before;
  model->finishEditing(added);
  return added;
}

void userMenuRemove(Model* model, int i) {
  model->startEditing();
  Vector<uint8_t>& list = model->userMenu;
  const bool inside = i >= 0 && i < list.count;
  if (inside) {
    for (int k = i; k + 1 < list.count; ++k) list.data[k] = list.data[k + 1];
    truncateTo(list, list.count - 1);
  }
  model->finishEditing(inside);
}

void userMenuFill(Model* model, const uint8_t* codes, int count) {
  model->startEditing();
  clearVector(model->userMenu);
  for (int k = 0; k < count && k < Model::kMaxUserMenu; ++k) model->userMenu.append(codes[k]);
  model->finishEditing(true);
}
