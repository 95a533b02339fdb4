/*
 * Edits the model's user menu as a list of select boxes. The constructor collects the choices
 * once, with codes and labels sharing one index. The keys change the model through the userMenu
 * functions, after which buildMenu makes the rows anew from it; picking another choice in a box
 * writes that one entry without a rebuild.
 */
#include "menus/formusermenu.h"

#include "menus/usermenu.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/systemhooks.h"
#include "ui/images.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

namespace {

enum : int { kUmDots = 25, kUmUserMenuSetup = 267, kUmAll = 269 };

}  // namespace

Form* FormUserMenu::instance(void*) { return new FormUserMenu(); }

FormUserMenu::FormUserMenu() : model(config.getModel()), title_(text(kUmUserMenuSetup)), all_(text(kUmAll)) {
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  // Choice 0 is code 0, shown with the dots text.
  codes[0] = 0;
  labels[0].assign(text(kUmDots));
  offered = 1;
  for (int code = 1; code < kMenuCodes; ++code) {
    // Codes with a negative label are not offered, so a choice's index is not its code. If 3 is
    // the first one left out, code 4 becomes choice 3.
    if (MenuLabels[code] < 0) continue;
    codes[offered] = uint8_t(code);
    labels[offered].assign(text(MenuLabels[code]));
    ++offered;
  }
  for (int i = 0; i < offered; ++i) labelTexts[i] = &labels[i];
  buildMenu();
  checkButtons();
}

void FormUserMenu::buildMenu() {
  building = true;
  // The focus is noted before the rows are cleared and then fitted to the new count: after
  // deleting the last of five rows, focus 4 becomes 3.
  const int noted = content->focusedIndex;
  content->clearComponents();
  const int n = userMenuCount(model);
  for (int i = 0; i < n; ++i) {
    Row* row = new Row(2);
    String number;
    number.int2string(i + 1, 0, 2, ' ', false);
    row->addComponent(new Label(number.data, true, 4, 0), 30);
    Selectbox* box = new Selectbox(labelTexts, offered, 0, false);
    const uint8_t code = userMenuCode(model, i);
    // A stored code that is not offered shows as choice 0, but the model keeps it until the box is
    // changed.
    int choice = 0;
    for (int k = 0; k < offered; ++k)
      if (codes[k] == code) {
        choice = k;
        break;
      }
    box->setIndex(choice);
    box->callback = changedCallback;
    box->callbackContext = this;
    row->addComponent(box, 280);
    content->addComponent(row);
  }
  if (n > 0) content->setFocus(true, noted < 0 ? 0 : noted < n ? noted : n - 1);
  building = false;
}

void FormUserMenu::checkButtons() {
  const int n = userMenuCount(model);
  // Without entries the row counts as -1 whatever the frame reports, which turns off moving and
  // deleting.
  const int f = n > 0 ? content->focusedIndex : -1;
  buttons[0] = {uint32_t(f >= 0 && f < n - 1 ? KEY_PICTURE : KEY_PICTURE_INACTIVE), &Images::ButtonDown};
  buttons[1] = {uint32_t(f > 0 ? KEY_PICTURE : KEY_PICTURE_INACTIVE), &Images::ButtonUp};
  buttons[2] = {uint32_t(n >= Model::kMaxUserMenu ? KEY_PICTURE_INACTIVE : KEY_PICTURE), &Images::Add};
  buttons[3] = {uint32_t(f < 0 ? KEY_PICTURE_INACTIVE : KEY_PICTURE), &Images::Delete};
  buttons[4] = {KEY_TEXT, &all_};
}

// Moving the focus does not call checkButtons, so the timer brings the arrow and delete keys into
// line with the focused row.
bool FormUserMenu::timerCallback() {
  checkButtons();
  return true;
}

// The entry written is that of the focused row; sender only supplies the choice. The building flag
// keeps rows being set up from writing to the model.
void FormUserMenu::changedCallback(void* context, FormComponent* sender) {
  auto* self = static_cast<FormUserMenu*>(context);
  const int f = self->content->focusedIndex;
  if (self->building || f < 0) return;
  const int choice = static_cast<Selectbox*>(sender)->selectedIndex();
  if (choice < 0 || choice >= self->offered) return;
  userMenuSet(self->model, f, self->codes[choice]);
}

bool FormUserMenu::buttonClicked(ButtonCode code, int) {
  const int n = userMenuCount(model);
  const int f = n > 0 ? content->focusedIndex : -1;
  switch (code) {
    case BTN_F1:
      if (f < 0 || f >= n - 1) return false;
      userMenuSwap(model, f, f + 1);
      // Set before the rebuild, because buildMenu notes the focus and restores it, so the cursor
      // stays with the moved entry.
      content->setFocus(true, f + 1);
      buildMenu();
      break;
    case BTN_F2:
      if (f < 1) return false;
      userMenuSwap(model, f, f - 1);
      content->setFocus(true, f - 1);
      buildMenu();
      break;
    case BTN_F3:
      if (!userMenuAdd(model, 0)) return false;
      buildMenu();
      // Here the focus comes after the rebuild, as the new last row does not exist before it.
      content->setFocus(true, userMenuCount(model) - 1);
      break;
    case BTN_F4:
      if (f < 0 || f >= n) return false;
      userMenuRemove(model, f);
      buildMenu();
      break;
    case BTN_F5:
      // Starts at the second choice, so that the blank entry with code 0 is not among the codes
      // filled in.
      userMenuFill(model, codes + 1, offered - 1);
      buildMenu();
      break;
    case BTN_ESC:
      removeForm();
      return true;
    case BTN_UP:
    case BTN_DOWN:
      return true;
    default:
      return false;
  }
  checkButtons();
  return true;
}
