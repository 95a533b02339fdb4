/*
 * Fills the root menu with one of two views: a fixed table of groups filtered by the loaded model
 * and followed by Lua links, or the rows the model lists in its own userMenu. Both come from
 * rebuildMenu, which discards the old rows first and is reached from the constructor, a language
 * change, F3, F5 and Enter. The position outlives the form in two remembered slots: slot 0 holds
 * the focused row, and a negative slot 1 means that no group is to be reopened. The constructor
 * only decides on reopening; the first tick does it.
 */
#include "menus/formmainmenu.h"

#include "lua/lua.h"

#include "menus/menutable.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/images.h"
#include "ui/link.h"
#include "ui/theme.h"

namespace {

constexpr LocaleMessages kMsgUser = 18;
constexpr LocaleMessages kMsgBasic = 268;
constexpr uint8_t kFrameTopMargin = 5;

struct GroupRow {
  LocaleMessages title;
  LocaleMessages subtitle;
  int32_t icon;
  uint8_t form;
};

// LOADED needs a nonzero stateWord; LOADED_HELI needs that and the helicopter model type.
enum Shown : uint8_t { ALWAYS, LOADED, LOADED_HELI };

const GroupRow kGroups[] = {
    {37, 721, id_model, MENU_MODEL_MENU},
    {563, 722, 19, MENU_HELI_TUNING},
    {54, 723, id_finetuning, MENU_FINE_TUNING_MENU},
    {266, 724, id_advancedproperties, MENU_ADVANCED_MENU},
    {55, 725, id_timerssensors, MENU_TIMERS_MENU},
    {549, 726, id_apps, MENU_APP_MENU},
    {57, 727, id_system, MENU_SYSTEM_MENU},
};
// Parallel to kGroups: entry i here decides on row i there, so both change together. Index 1,
// helicopter tuning, is LOADED_HELI, and without a model only rows 0, 5 and 6 remain.
const Shown kGroupShown[] = {ALWAYS, LOADED_HELI, LOADED, LOADED, LOADED, ALWAYS, ALWAYS};

// The owner is tested as a signed byte: 0 to 127 mean locked, while 0xFF reads as -1 and means
// unlocked.
bool locked() { return int8_t(config.lockOwner) >= 0; }

}  // namespace

Form* FormMainMenu::instance(void*) { return new FormMainMenu(); }

REGISTER_MENU_FORM(MENU_MAIN_MENU_FORM, FormMainMenu::instance);

namespace {
Form* mainMenuScreenFactory(Model*, bool) { return new FormMainMenu(); }
REGISTER_EXTERNAL_FORM(EXT_MAIN_MENU, mainMenuScreenFactory);
}  // namespace

FormMainMenu::FormMainMenu() : model(config.getModel()) {
  setThrottleKey();
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setViewKeys();
  setButton(3, locked() ? SOFTKEY_IMAGE_HIGHLIGHTED : SOFTKEY_IMAGE, &Images::Key);
  setChangeCallback(indexChangedCallback, this);
  rebuildMenu();

  // A negative slot 0 means no position is remembered: it becomes 0 and no group is reopened.
  const int8_t row = int8_t(TGetMenu(0));
  if (row < 0) {
    TSetMenu(0, 0);
    return;
  }
  // The remembered row may not exist now, since the number of rows depends on the view and the
  // model.
  if (row < children.count && children.data[row]->isFocusable() && children.data[row]->isVisible())
    setFocus(true, row);
  // Back into the group menu used last, once this menu is on the stack.
  reopenGroup = int8_t(TGetMenu(1)) >= 0 && focusIndex >= 0;
}

bool FormMainMenu::userMenuShown() const { return config.useUserMenu && model->stateWord != 0; }

// The key picture is taken from the model's option bit, so F1 calls this after toggling the bit.
void FormMainMenu::setThrottleKey() {
  model->startEditing();
  const bool on = (model->optionWord & Model::OW_THROTTLE_LOCK) != 0;
  model->finishEditing(false);
  if (on)
    setButton(0, SOFTKEY_IMAGE_HIGHLIGHTED, &Images::ThrotleLockBig);
  else
    setButton(0, SOFTKEY_IMAGE, &Images::ThrotleUnLockBig);
}

// F5 is Edit in user-menu mode and the device explorer otherwise, which must match the F5 case in
// buttonClicked.
void FormMainMenu::setViewKeys() {
  const SoftKeyType f3 = model->stateWord != 0 ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED;
  setButton(2, f3, &locale.get(config.useUserMenu ? kMsgBasic : kMsgUser));
  if (config.useUserMenu)
    setButton(4, SOFTKEY_TEXT, &locale.get(MSG_EDIT));
  else
    setButton(4, SOFTKEY_IMAGE, &Images::DevExplorer);
}

void FormMainMenu::printForm(DisplayAdapter* surface) {
  if (language_.changed()) rebuildMenu();
  Form::printForm(surface);
}

void FormMainMenu::rebuildMenu() {
  language_.take();
  // Noted before the rows are cleared; restored below if that index still exists and can take the
  // focus, otherwise row 0 gets it.
  const int noted = focusIndex;
  clearComponents();
  if (userMenuShown()) {
    setBorder(BORDER_ROUNDED, COLOR_ROW, true, COLOR_ROW, true);
    margin = kFrameTopMargin;
    model->startEditing();
    for (int i = 0; i < model->userMenu.count; ++i) {
      // A code outside the tables falls back to entry 0, because it indexes labels, factories and
      // icons alike.
      const uint8_t code = model->userMenu.data[i] < MENU_CODE_COUNT ? model->userMenu.data[i] : 0;
      Link* row = new Link(locale.get(MenuLabels[code]), MenuCodes[code], MenuIcons[code]);
      row->setChangeCallback(changedCallback, this);
      // A nonzero result means the row was not taken over, so it is deleted here.
      if (addComponent(row) != 0) delete row;
    }
    model->finishEditing(false);
    setButton(2, SOFTKEY_TEXT, &locale.get(kMsgBasic));
  } else {
    setBorder(BORDER_NONE, 0, false, 0, false);
    margin = 0;
    const bool loaded = model->stateWord != 0;
    for (size_t i = 0; i < sizeof kGroups / sizeof kGroups[0]; ++i) {
      const Shown shown = kGroupShown[i];
      if (shown != ALWAYS && !loaded) continue;
      if (shown == LOADED_HELI && model->modelType != MODEL_HELI) continue;
      const GroupRow& g = kGroups[i];
      Link* row = new Link(locale.get(g.title), locale.get(g.subtitle), menuFactory(g.form),
                           VectorIcon(g.icon));
      if (addComponent(row) != 0) delete row;
    }
    Lua::appendLuaLinks(this, 1);
    setButton(2, loaded ? SOFTKEY_TEXT : SOFTKEY_TEXT_DISABLED,
              &locale.get(config.useUserMenu ? kMsgBasic : kMsgUser));
  }
  if (children.count > 0) {
    if (noted >= 0 && noted < children.count && children.data[noted]->isFocusable())
      setFocus(true, noted);
    else
      setFocus(true, 0);
  }
  changed = 0;
}

bool FormMainMenu::timerCallback() {
  if (reopenGroup) {
    // Cleared before the simulated Enter, so a later tick cannot open the group a second time.
    reopenGroup = 0;
    if (FormComponent* focused = getComponent(focusIndex)) focused->buttonClicked(BUTTON_ENTER, 1);
  }
  // Refreshed each tick, as the lock can change while this form exists.
  setButton(3, locked() ? SOFTKEY_IMAGE_HIGHLIGHTED : SOFTKEY_IMAGE, &Images::Key);
  return false;
}

// Moving to another row also drops the remembered group, which belonged to the row left behind.
void FormMainMenu::indexChangedCallback(void* context, FormComponent*) {
  FormMainMenu* f = static_cast<FormMainMenu*>(context);
  TSetMenu(0, int8_t(f->focusIndex));
  TSetMenu(1, -1);
}

// Only notes the change: rebuilding here would clear the row that is still making this call. Enter
// does the rebuild later.
void FormMainMenu::changedCallback(void* context, FormComponent*) {
  static_cast<FormMainMenu*>(context)->changed = 1;
}

bool FormMainMenu::buttonClicked(ButtonCode code, int count) {
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
      model->startEditing();
      model->optionWord ^= Model::OW_THROTTLE_LOCK;
      model->finishEditing(false);
      setThrottleKey();
      return true;
    case BUTTON_F2:
      openMenuForm(MENU_RECEIVER_OUTPUT, true);
      return true;
    case BUTTON_F3:
      if (model->stateWord == 0) return true;
      config.setUseUserMenu(!config.useUserMenu);
      setViewKeys();
      rebuildMenu();
      return true;
    case BUTTON_F4:
      openMenuForm(MENU_MODEL_LOCK, true);
      return true;
    case BUTTON_F5:
      if (config.useUserMenu) {
        openMenuForm(MENU_USER_MENU, true);
        // The editor may have changed the list the rows were made from.
        rebuildMenu();
      } else {
        openMenuForm(MENU_DEVICE_EXPLORER, true);
      }
      return true;
    case BUTTON_ESC:
      TSetMenu(1, -1);
      Form::removeForm();
      return true;
    case BUTTON_ENTER:
      if (changed) rebuildMenu();
      return true;
    default:
      return false;
  }
}
