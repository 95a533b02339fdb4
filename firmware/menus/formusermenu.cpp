/*
 * Shows the user menu as numbered rows of select boxes and edits it with the softkeys. Rows and
 * entries correspond one to one, so focusIndex serves directly as the entry index. Moving, adding,
 * removing or filling changes the model first and then rebuilds all rows, while picking another
 * form in a row stores just that entry. The building flag keeps a rebuild from being taken for
 * user input.
 */
#include "menus/formusermenu.h"

#include "menus/usermenu.h"

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/font.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/selectbox.h"

namespace {
constexpr LocaleMessages kMsgAll = 269;
constexpr LocaleMessages kMsgTitle = 267;
constexpr int16_t kNumberWidth = 40;
}  // namespace

Form* FormUserMenu::instance(void*) { return new FormUserMenu(); }
REGISTER_MENU_FORM(MENU_USER_MENU, FormUserMenu::instance);

FormUserMenu::FormUserMenu() : model(config.getModel()) {
  setButton(0, SOFTKEY_IMAGE, &Images::ButtonDown);
  setButton(1, SOFTKEY_IMAGE, &Images::ButtonUp);
  setButton(2, SOFTKEY_IMAGE, &Images::Add);
  setButton(3, SOFTKEY_IMAGE, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &locale.get(kMsgAll));
  setTitle(&locale.get(kMsgTitle));
  int n = 0;
  for (int code = 0; code < MENU_CODE_COUNT; ++code) {
    // Skipping one code shifts the later ones: code 53 sits at index 53, but code 55 at index 54.
    // Selections must therefore go through codes[] and never be used as menu codes themselves.
    if (code == MENU_UNUSED_54) continue;
    codes[n] = uint8_t(code);
    labels[n] = locale.get(MenuLabels[code]).data;
    ++n;
  }
  buildMenu();
  checkButtons();
}

int FormUserMenu::listCount() { return userMenuCount(model); }

void FormUserMenu::buildMenu() {
  building = 1;
  const int noted = focusIndex;
  clearComponents();
  model->startEditing();
  const int n = model->userMenu.count;
  for (int i = 0; i < n; ++i) {
    Row* row = new Row();
    String number;
    number.int2string(i + 1, 0, 2, '.', false);
    row->addComponent(new Label(number.data, false, 10, Font::getFont(0)), kNumberWidth);
    Selectbox* box = new Selectbox(labels, kChoices, Font::getFont(0), false);
    // A stored code that is not among the choices is displayed as choice 0. The entry itself stays
    // as it is until the user picks something.
    int choice = 0;
    for (int k = 0; k < kChoices; ++k)
      if (codes[k] == model->userMenu.data[i]) {
        choice = k;
        break;
      }
    box->setIndex(choice);
    box->setChangeCallback(changedCallback, this);
    row->addComponent(box);
    addComponent(row);
  }
  model->finishEditing(false);
  if (children.count > 0) {
    // The old focus is clamped to the new rows: after deleting the last of three entries, 2
    // becomes 1. It then moves up past rows that cannot take the focus.
    int at = noted < 0 ? 0 : noted >= children.count ? children.count - 1 : noted;
    while (at > 0 && !children.data[at]->isFocusable()) --at;
    setFocus(true, at);
  }
  building = 0;
}

void FormUserMenu::checkButtons() {
  const int n = listCount();
  const int focus = focusIndex;
  setButton(0, focus >= 0 && focus < n - 1 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonDown);
  setButton(1, focus > 0 ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED, &Images::ButtonUp);
  setButton(2, n >= Model::kMaxUserMenu ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Add);
  setButton(3, focus < 0 ? SOFTKEY_IMAGE_DISABLED : SOFTKEY_IMAGE, &Images::Delete);
  setButton(4, SOFTKEY_TEXT, &locale.get(kMsgAll));
}

// Keys consumed by Form::buttonClicked return before checkButtons runs, so this periodic call
// brings the softkeys in line with a moved focus.
bool FormUserMenu::timerCallback() {
  checkButtons();
  return false;
}

void FormUserMenu::changedCallback(void* context, FormComponent* sender) {
  FormUserMenu* f = static_cast<FormUserMenu*>(context);
  if (f->building || f->focusIndex < 0) return;
  const int choice = static_cast<Selectbox*>(sender)->selected;
  if (choice < 0 || choice >= kChoices) return;
  // The entry is found by the focused row, not by the sender, so a box must change only while its
  // own row has the focus.
  userMenuSet(f->model, f->focusIndex, f->codes[choice]);
}

void FormUserMenu::swapEntries(int a, int b) { userMenuSwap(model, a, b); }

bool FormUserMenu::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  const int focus = focusIndex;
  const int n = listCount();
  switch (code) {
    case BUTTON_F1:
      if (focus >= 0 && focus < n - 1) {
        swapEntries(focus, focus + 1);
        // The focus moves before the rebuild because buildMenu notes focusIndex and restores it;
        // this way it follows the moved entry.
        setFocus(true, focus + 1);
        buildMenu();
      }
      break;
    case BUTTON_F2:
      if (focus > 0 && focus < n) {
        swapEntries(focus, focus - 1);
        setFocus(true, focus - 1);
        buildMenu();
      }
      break;
    case BUTTON_F3:
      if (userMenuAdd(model, uint8_t(MENU_NONE))) {
        buildMenu();
        if (children.count > 0) setFocus(true, children.count - 1);
      }
      break;
    case BUTTON_F4:
      if (focus >= 0 && focus < n) {
        userMenuRemove(model, focus);
        buildMenu();
      }
      break;
    case BUTTON_F5:
      // Starting at codes + 1 leaves out the first choice, hence one entry fewer in the count.
      userMenuFill(model, codes + 1, kChoices - 1);
      buildMenu();
      break;
    case BUTTON_ESC:
      Form::removeForm();
      // Returns at once, without the checkButtons below, since the form has just been removed.
      return true;
    case BUTTON_UP:
    case BUTTON_DOWN:
      return true;
    default:
      return false;
  }
  checkButtons();
  return true;
}
