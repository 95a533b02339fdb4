/*
 * Builds the main menu and its five group menus as frames of links, and handles their keys. Rows
 * depend on the MenuModel that the model layer fills through hooks, so each build asks for it
 * afresh. Level 0 of TGetMenu holds the main menu's row and level 1 that of the open group menu,
 * where 128 and above means none; the constructors use both to return to the last place. Rows that
 * can change a menu's contents only set rebuild, and the next ENTER handled by the menu replaces
 * the rows.
 */
#include "menus/menus.h"

#include "lua/formluasettings.h"
#include "lua/lua.h"
#include "applications/formfmradio.h"
#include "applications/games.h"
#include "menus/menucodes.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "system-screens/formreceiveroutput.h"
#include "system-screens/formservotest.h"
#include "system-screens/formusb.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"

#include <initializer_list>

namespace {

MenuHooks hooks;

// Gives false when no hook is installed, leaving the caller's MenuModel at its defaults. A null
// out is replaced by a scratch model, so the hook gets a valid pointer even if only the answer
// matters.
bool describe(MenuModel* out) {
  MenuModel scratch;
  return hooks.describeModel && hooks.describeModel(out ? out : &scratch);
}

Frame* newMenuFrame(Form* form) {
  return new Frame(int16_t(form->width), int16_t(form->height), 5, true, true);
}

// A row that no longer exists falls back to row 0, for example row 5 after a rebuild that left two
// rows. An empty frame gets no focus.
void focusRow(Frame* frame, int row) {
  if (row < 0 || row >= frame->count()) row = 0;
  if (frame->count()) frame->setFocus(true, row);
}

// Gives a menu's constructor the signature of a FormFactory; the argument is ignored.
template <class Menu>
Form* make(void*) {
  return new Menu();
}

}  // namespace

MenuHooks& menuHooks() { return hooks; }

void registerMenus() {
  registerLaterForm(LF_MAIN_MENU, [](int) -> Form* { return new FormMainMenu(); });
  registerMenuForm(MC_USB, make<FormUsb>);
  registerMenuForm(MC_GAMES, FormGames::instance);
  registerMenuForm(MC_FM_TUNER, FormFMRadio::instance);
  // The radio is registered twice: by menu code for its row, and as a later form for callers
  // outside the menus.
  registerLaterForm(LF_FM_RADIO, [](int) -> Form* { return new FormFMRadio(); });
  registerMenuForm(MC_RECEIVER_OUTPUT, FormReceiverOutput::instance);
  registerMenuForm(MC_SERVO_TEST, FormServoTest::instance);
  registerMenuForm(MC_USER_APPS, FormLuaSettings::instance);
}

// ---- Group menus

GroupMenu::GroupMenu(int titleId) : titleId_(titleId), title_(text(titleId)) {
  setDisableButtons(true);
  setTitle(&title_);
  Frame* frame = newMenuFrame(this);
  frame->callback = indexChanged;
  frame->callbackContext = this;
  setComponent(frame);
}

void GroupMenu::addRow(int code, int textId) { content->addComponent(menuLink(code, textId)); }

void GroupMenu::rebuildRows() {
  // Read before the frame is emptied, so that the focus can return to the same index.
  const int focused = content->focusedIndex;
  content->clearComponents();
  addRows();
  focusRow(content, focused);
}

void GroupMenu::restoreRow() {
  // No row is remembered, so start at 0. Storing the 0 also marks a group menu as open, which
  // makes the next FormMainMenu enter it again.
  if (TGetMenu(1) >= 128) {
    TSetMenu(1, 0);
    focusRow(content, 0);
  } else {
    focusRow(content, TGetMenu(1));
  }
}

void GroupMenu::indexChanged(void* menu, FormComponent*) {
  TSetMenu(1, static_cast<GroupMenu*>(menu)->content->focusedIndex);
}

bool GroupMenu::buttonClicked(ButtonCode code, int) {
  // The key that opened the form which changed the language comes back when that form closes.
  if (language_.changed()) {
    title_.assign(text(titleId_));
    rebuildRows();
  }
  // Keys other than ESC are reported as not handled, even when the rows were just rebuilt.
  if (code != BTN_ESC) return false;
  removeForm();
  return true;
}

FormModelMenu::FormModelMenu() : GroupMenu(37) {
  buildMenu();
  restoreRow();
}

void FormModelMenu::buildMenu() {
  rebuildRows();
  rebuild = 0;
}

void FormModelMenu::addRows() {
  MenuModel model;
  const bool active = describe(&model);
  const int always[] = {MC_SELECT_MODEL, MC_NEW_MODEL};
  for (int code : always) addRow(code);
  if (active) {
    addRow(MC_BASIC);
    addRow(MC_IMAGE_SETTINGS);
    addRow(MC_FUNCTIONS);
    addRow(MC_SERVO_ASSIGN);
    // The swash row needs a helicopter whose swash type is not 2 and whose unit is not 1.
    if (model.type == 2 && model.swashType != 2 && model.heliUnit != 1) addRow(MC_SWASH);
    addRow(MC_SERVO_SETUP);
    addRow(MC_DEVICES);
  }
  // Select Model, New Model and Basic Properties change what the menu shows.
  for (int i = 0; i < content->count() && i < 3; ++i) {
    // A rebuild creates new links, so the callbacks must be set again each time. The limit of 3
    // relies on these rows coming first; without a model there are only two.
    content->getComponent(i)->callback = changedCallback;
    content->getComponent(i)->callbackContext = this;
  }
}

// Only marks the menu, since a rebuild would clear the very row that is calling.
void FormModelMenu::changedCallback(void* menu, FormComponent*) {
  static_cast<FormModelMenu*>(menu)->rebuild = 1;
}

bool FormModelMenu::buttonClicked(ButtonCode code, int count) {
  if (code == BTN_ENTER && rebuild) {
    buildMenu();
    return false;
  }
  // While the frame does not have the focus, ESC is left unhandled and the menu stays open.
  if (code == BTN_ESC && !content->isFocused()) return false;
  return GroupMenu::buttonClicked(code, count);
}

FormFineTuningMenu::FormFineTuningMenu() : GroupMenu(54) {
  addRows();
  restoreRow();
}

void FormFineTuningMenu::addRows() {
  MenuModel m;
  // The result is not needed: with no hook installed the type stays 0, and only the rows common to
  // all models appear.
  describe(&m);
  const bool aero = m.type == 1, heli = m.type == 2, multi = m.type == 4;
  // The mask keeps bits 1 to 3: gyroBits 4 counts as a gyro, gyroBits 1 does not. Helicopters get
  // the gyro row whatever the bits say.
  const bool gyros = (m.gyroBits & 0x0E) != 0;
  for (int code : {MC_FLIGHT_MODES, MC_DIGITAL_TRIM, MC_FLIGHT_TRIM, MC_DR_EXPO, MC_CURVES})
    addRow(code);
  if (heli) addRow(MC_GYRO);
  if (heli && (m.options & 1)) addRow(MC_GOVERNOR);
  if (multi && gyros) addRow(MC_GYRO);
  if (aero && m.aileronServos > 1) addRow(MC_DIFFERENTIAL);
  if (aero && m.tailType == 1) addRow(MC_VTAIL);
  if (aero && m.tailType == 2) addRow(MC_AILEVATOR);
  if (aero && m.tailType == 4) addRow(MC_DELTA);
  if (aero && m.wingType != 0) addRow(MC_BUTTERFLY);
  // Tail type 2 gets both the ailevator and the snap roll row; types 1 and 4 get their mix without
  // snap roll.
  if (aero && (m.tailType == 0 || m.tailType == 2 || m.tailType == 3)) addRow(MC_SNAP_ROLL);
  if (aero && gyros) addRow(MC_GYRO);
  if (heli) addRow(MC_THROTTLE_LIMIT);
  addRow(MC_FREE_MIXES);
  Lua::appendLuaLinks(content, 2);
}

FormTimersMenu::FormTimersMenu() : GroupMenu(55) {
  addRows();
  restoreRow();
}

void FormTimersMenu::addRows() {
  for (int code : {MC_TIMERS, MC_ALARMS, MC_VARIO, MC_VOICE, MC_SERVO_TELEMETRY, MC_SENSORS,
                   MC_DISPLAYED, MC_MAIN_SCREEN})
    addRow(code);
  Lua::appendLuaLinks(content, 4);
}

FormSystemMenu::FormSystemMenu() : GroupMenu(57) {
  addRows();
  restoreRow();
}

void FormSystemMenu::addRows() {
  addRow(MC_CONFIGURATION);
  addRow(MC_SERVO_TEST);
  addRow(MC_INPUTS, 76);  // "View Inputs"
  for (int code : {MC_RECEIVER_OUTPUT, MC_SYSTEM_SOUND, MC_SOUND_VOLUME, MC_USB, MC_INFO})
    addRow(code);
  Lua::appendLuaLinks(content, 6);
}

FormAppMenu::FormAppMenu() : GroupMenu(549) {
  addRows();
  restoreRow();
}

void FormAppMenu::addRows() {
  for (int code : {MC_DATA_ANALYZER, MC_AUDIO_PLAYER, MC_RAVLET, MC_GAMES, MC_SLIDESHOW,
                   MC_MICROPHONE, MC_FM_TUNER})
    addRow(code);
  // The help row is left out while Chinese is the active language.
  if (!locale.isChineseActive()) addRow(MC_HELP);
  addRow(MC_FILE_BROWSER);
  addRow(MC_USER_APPS);
  Lua::appendLuaLinks(content, 5);
}

// ---- Main menu

FormMainMenu::FormMainMenu() {
  takeTexts();
  setTitle(&title_);
  setHelp(44);
  Frame* frame = newMenuFrame(this);
  frame->callback = indexChanged;
  frame->callbackContext = this;
  setComponent(frame);
  rebuildMenu();
  if (TGetMenu(0) >= 128) {
    TSetMenu(0, 0);
    return;
  }
  // The focus must be set first, because the ENTER below goes to the focused link as if the user
  // had pressed it, still inside this constructor.
  focusRow(content, TGetMenu(0));
  // The group menu that was open last opens again at its row.
  if (TGetMenu(1) < 128) content->buttonClicked(BTN_ENTER, 1);
}

bool FormMainMenu::modelActive(MenuModel* model) { return describe(model); }

void FormMainMenu::takeTexts() {
  title_.assign(text(53));
  user_.assign(text(18));
  basic_.assign(text(268));
  edit_.assign(text(12));
}

void FormMainMenu::rebuildMenu() {
  const int focused = content->focusedIndex;
  content->clearComponents();
  MenuModel model;
  const bool active = modelActive(&model);
  // The user menu needs both the setting and an active model. Otherwise the basic menu is shown,
  // cut down to Model, Applications and System when no model is active.
  if (!config.useUserMenu || !active) {
    content->addComponent(new Link(text(37), -1, make<FormModelMenu>, &Images::Zeta));
    if (active) {
      if (model.type == 2) {
        Link* heli = menuLink(MC_HELI_TUNING);
        heli->icon = &Images::HeliTuning;
        content->addComponent(heli);
      }
      content->addComponent(new Link(text(54), -1, make<FormFineTuningMenu>, &Images::FineTuning));
      content->addComponent(menuLink(MC_ADVANCED));
      content->addComponent(new Link(text(55), -1, make<FormTimersMenu>, &Images::Timer));
    }
    content->addComponent(new Link(text(549), -1, make<FormAppMenu>, &Images::App));
    content->addComponent(new Link(text(57), -1, make<FormSystemMenu>, &Images::System));
  } else {
    for (int i = 0; i < model.userMenuCount; ++i) {
      const int code = model.userMenu[i];
      // Skips codes beyond the user-menu range and those without a text: the list 3, 54, 60, 0
      // gives rows for 3 and 0 only.
      if (code < 0 || code >= kMenuCodes || MenuLabels[code] < 0) continue;
      Link* row = menuLink(code);
      row->callback = changedCallback;
      row->callbackContext = this;
      content->addComponent(row);
    }
  }
  Lua::appendLuaLinks(content, 1);
  focusRow(content, focused);
  rebuild = 0;
  // The captions depend on the same model and settings as the rows, so they are renewed together.
  checkButtons();
}

void FormMainMenu::checkButtons() {
  MenuModel model;
  const bool active = modelActive(&model);
  if (model.throttleLock)
    buttons[0] = {KEY_PICTURE_MARKED, &Images::ThrotleLockBig};
  else
    buttons[0] = {KEY_PICTURE, &Images::ThrotleUnLockBig};
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  // The caption names the menu that F3 switches to, not the one shown, and the key is inactive
  // without a model.
  buttons[2] = {uint32_t(active ? KEY_TEXT : KEY_TEXT_INACTIVE), config.useUserMenu ? &basic_ : &user_};
  buttons[3] = {uint32_t(config.isLocked() ? KEY_PICTURE_MARKED : KEY_PICTURE), &Images::Key};
  if (config.useUserMenu)
    buttons[4] = {KEY_TEXT, &edit_};
  else
    buttons[4] = {KEY_PICTURE, &Images::DevExplorer};
}

void FormMainMenu::changedCallback(void* menu, FormComponent*) {
  static_cast<FormMainMenu*>(menu)->rebuild = 1;
}

void FormMainMenu::indexChanged(void* menu, FormComponent*) {
  TSetMenu(0, static_cast<FormMainMenu*>(menu)->content->focusedIndex);
  // The remembered group row belongs to the entry just left, so it is dropped; otherwise another
  // group menu would open at that row.
  TSetMenu(1, 255);
}

// Refreshes the keys regularly, so that a throttle lock or key lock changed elsewhere shows up
// here too.
bool FormMainMenu::timerCallback() {
  checkButtons();
  return false;
}

bool FormMainMenu::buttonClicked(ButtonCode code, int) {
  FormManager* manager = FormManager::instance(nullptr);
  // The key that opened the menu or form which changed the language comes back when it closes.
  if (language_.changed()) {
    takeTexts();
    rebuildMenu();
  }
  switch (code) {
    case BTN_ESC:
      // Leaving with ESC forgets the group menu, so the next MENU opens the main menu itself, at
      // its remembered row.
      TSetMenu(1, 255);
      removeForm();
      return true;
    case BTN_ENTER:
      // The rows are renewed here, outside the callback that set the mark. ENTER is still reported
      // as not handled.
      if (rebuild) rebuildMenu();
      return false;
    case BTN_F1:
      if (modelActive() && hooks.toggleThrottleLock) hooks.toggleThrottleLock();
      checkButtons();
      return true;
    case BTN_F2:
      if (manager) manager->addForm(createMenuForm(MC_RECEIVER_OUTPUT, nullptr), true);
      return true;
    case BTN_F3:
      // Without a model there is no user menu to switch to, so the setting stays as it is.
      if (modelActive()) {
        config.setUseUserMenu(!config.useUserMenu);
        rebuildMenu();
      }
      return true;
    case BTN_F4:
      if (manager) openLaterForm(LF_PASSWORD, false, 1);
      checkButtons();
      return true;
    case BTN_F5:
      if (!manager) return true;
      if (config.useUserMenu) {
        manager->addForm(createMenuForm(MC_USER_MENU, nullptr), false);
        // Runs after addForm returns, so the rows follow the user menu as it stands then.
        rebuildMenu();
        return true;
      }
      manager->addForm(createMenuForm(MC_DEVICES, nullptr), false);
      return false;
    default:
      return false;
  }
}
