#include "system-screens/formmainpage.h"

#include <string.h>

#include "model/model.h"
#include "model/switchitem.h"
#include "runtime/config.h"
#include "hal/hal.h"
#include "lua/lua.h"
#include "runtime/radio.h"
#include "system-screens/formload.h"
#include "system-screens/formusb.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/intbox.h"
#include "ui/textcomponents.h"

namespace {

constexpr int kCleared = 679;
constexpr int kConnectUsb = 434;  // "Connect USB?"
constexpr int kPairNow = 683;     // "Pair the receiver(s) now?"
constexpr uint8_t kPreflightTicks = 50;
constexpr uint8_t kPreflightReopenTicks = 200;
constexpr int8_t kAutotrimReopenTicks = 49;
constexpr uint32_t kRefreshTicks = 15;
constexpr uint8_t kTerminalKeysReleased = 0xF0;

MainPageHooks mainPageHookSet;

uint8_t timerState() { return mainPageHookSet.timerState ? mainPageHookSet.timerState() : 0; }

}  // namespace

MainPageHooks& mainPageHooks() { return mainPageHookSet; }

FormMainPage::FormMainPage()
    : start_(text(225)), stop_(text(226)), clear_(text(41)), ok_(text(10)) {
  Frame* menu = new Frame(kMenuWidth, int16_t(height - kMenuTop), 5, false, true);
  menu->setBorder(BORDER_RECT);
  menu->setVisible(false);
  setComponent(menu);
  contentTop = kMenuTop;
  formFlags |= CONTENT_OPAQUE;
  // The page starts at its first page: the model's earlier activation needs no reset.
  if (Model* m = config.getModel()) m->reloaded = false;
  rebuildMenu();
}

void FormMainPage::checkButtons() {
  lastPage = getMaxTelemetryIndex();
  if (currentPage > lastPage) currentPage = lastPage;
  if (terminalKeyMode) {
    const uint32_t kind = terminalOnPage() ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
    buttons[0] = {kind, &Images::ButtonLeft};
    buttons[1] = {kind, &Images::ButtonRight};
    buttons[2] = {kind, &Images::ButtonDown};
    buttons[3] = {kind, &Images::ButtonUp};
    buttons[4] = {KEY_TEXT, &ok_};
    return;
  }
  buttons[0] = {uint32_t(menuShown() ? KEY_PICTURE_INACTIVE : KEY_PICTURE), &Images::Options};
  buttons[1] = {uint32_t(currentPage == 0 ? KEY_PICTURE_INACTIVE : KEY_PICTURE), &Images::ButtonLeft};
  buttons[2] = {uint32_t(currentPage >= lastPage ? KEY_PICTURE_INACTIVE : KEY_PICTURE), &Images::ButtonRight};
  if (timerState() == 1) {
    buttons[3] = {KEY_TEXT, &stop_};
    status = uint8_t(status & ~ST_JUST_CLEARED);
  } else {
    buttons[3] = {KEY_TEXT, &start_};
  }
  // F5 offers the data analyzer after a clearing, while the timers stand still.
  if ((status & ST_ANALYZER_KEY) && timerState() != 1) {
    buttons[4] = {KEY_PICTURE, &Images::Graph};
  } else {
    buttons[4] = {KEY_TEXT, &clear_};
    status = uint8_t(status & ~ST_ANALYZER_KEY);
  }
}

// The settings are kept when the menu closes, unless the user lock is on.
void FormMainPage::closeMenu() {
  if (!config.isLocked()) {
    const int saved = config.save();
    if (saved != 0) Form::setStatusMessage(resultText(saved), Form::kStatusSeconds);
  }
  content->setFocus(false);
  content->setVisible(false);
}

// True when the first window of the current page is the terminal device's.
bool FormMainPage::terminalOnPage() {
  const int index = getDisplayIndex(currentPage, 0);
  DisplayedItem item{};
  return index >= 0 && mainPageHookSet.item && mainPageHookSet.item(index, &item) &&
         (item.flags & 7) == ITEM_SYSTEM && item.id == WINDOW_TERMINAL;
}

// ESC on a page led by the terminal window toggles sending F1-F4 to the terminal device;
// anywhere else (and F5 in that mode) it stops.
void FormMainPage::switchButtons() {
  // The timer callback sends the keys (or all released) at every tick.
  terminalKeyMode = terminalOnPage() ? uint8_t(!terminalKeyMode) : 0;
}

bool FormMainPage::buttonClicked(ButtonCode code, int count) {
  if (terminalKeyMode && (code == BTN_F1 || code == BTN_F2 || code == BTN_F3 || code == BTN_F4 ||
                          code == BTN_UP || code == BTN_DOWN || code == BTN_F5)) {
    if (code == BTN_F5) switchButtons();
    checkButtons();
    return true;
  }
  switch (code) {
    case BTN_F1:
      if (menuShown()) {
        closeMenu();
      } else {
        content->setVisible(true);
        content->setFocus(true);
      }
      break;
    case BTN_F2:
      if (currentPage > 0) --currentPage;
      lapIndex = -1;
      status = uint8_t(status & ~ST_LAP_FOUND);
      break;
    case BTN_F3:
      if (currentPage < lastPage) ++currentPage;
      lapIndex = -1;
      status = uint8_t(status & ~ST_LAP_FOUND);
      break;
    case BTN_F4:
      if (mainPageHookSet.toggleTimers) mainPageHookSet.toggleTimers();
      break;
    case BTN_F5:
      if (status & ST_ANALYZER_KEY) {
        if (count == 1) openLaterForm(LF_DATA_ANALYZER, false);
        break;
      }
      status |= ST_JUST_CLEARED;
      config.clearFlight();
      if (mainPageHookSet.clearFlight) mainPageHookSet.clearFlight(count > 1);
      preflightCountdown = 50;
      Form::setStatusMessage(text(kCleared), Form::kStatusSeconds);
      lapIndex = -1;
      status = uint8_t(status & ~ST_LAP_FOUND);
      if (count >= 2) FormManager::instance(nullptr)->ignoreHeldKeys = 1;
      break;
    case BTN_ESC:
      TResetMenu();
      if (menuShown()) {
        closeMenu();
      } else {
        switchButtons();
        status = uint8_t(status & ~(ST_ANALYZER_KEY | ST_JUST_CLEARED));
      }
      break;
    case BTN_MENU:
      afterMainMenu();
      FormManager::instance(nullptr)->keyConsumed = 1;
      break;
    case BTN_UP:
      if (timerState() != 1 && (status & ST_LAP_FOUND)) ++lapIndex;
      status = uint8_t(status & ~ST_LAP_FOUND);
      break;
    case BTN_DOWN:
      if (timerState() != 1 && lapIndex >= 0) --lapIndex;
      status = uint8_t(status & ~ST_LAP_FOUND);
      break;
    case BTN_RELEASE:
      if (status & ST_JUST_CLEARED) {
        status = uint8_t((status & ~ST_JUST_CLEARED) | ST_ANALYZER_KEY);
        return true;
      }
      break;
    case BTN_ENTER:
    case BTN_TRIM0_UP:
    case BTN_TRIM0_DOWN:
    case BTN_TRIM1_UP:
    case BTN_TRIM1_DOWN:
    case BTN_TRIM2_UP:
    case BTN_TRIM2_DOWN:
    case BTN_TRIM3_UP:
    case BTN_TRIM3_DOWN:
      if (menuShown() || (code != BTN_ENTER && (status & ST_TRIMS_SHOWN))) return false;
      openLaterForm(LF_TRIM, false);
      return true;
    default:
      return true;
  }
  checkButtons();
  return true;
}

bool FormMainPage::timerCallback() {
  // The terminal device's keys: all released, unless they are forwarded (F1-F4 held).
  uint8_t terminal = uint8_t(terminalKeyTemplate | kTerminalKeysReleased);
  if (terminalKeyMode) {
    const uint32_t held = buttonStates.load();
    terminal |= 0x01;
    if (held & BTN_F1) terminal &= uint8_t(~0x80);
    if (held & BTN_F2) terminal &= uint8_t(~0x10);
    if (held & BTN_F3) terminal &= uint8_t(~0x40);
    if (held & BTN_F4) terminal &= uint8_t(~0x20);
  }
  RvButtons = terminal;
  FormManager* manager = FormManager::instance(nullptr);
  if (!manager) return false;
  runTimedChecks(manager);
  // A form an app asked to open at once.
  Lua::checkLuaImmediateForm();
  settingValues = 0;
  checkButtons();
  ++refreshCounter;
  return false;
}

// The idle screen's checks of every tick: the start-up position check (once), requests the
// model leaves for the page, autotrim, the USB cable, the quick menu's volume, the paging
// switches and the pre-flight alarms.
void FormMainPage::runTimedChecks(FormManager* manager) {
  Model* m = config.getModel();
  if (status & ST_STARTUP_CHECK) {
    manager->unwindRequest = 0;
    status = uint8_t(status & ~ST_STARTUP_CHECK);
    if (mainPageHookSet.outOfPosition && mainPageHookSet.outOfPosition()) {
      RvButtons |= kTerminalKeysReleased;
      openLaterForm(LF_VIOLATED_INPUTS, true);
    }
  }
  // A rejected receiver asks for another model.
  if (m && (m->originFlags & Model::OF_RX_REJECTED)) {
    manager->unwindRequest = 0;
    RvButtons |= kTerminalKeysReleased;
    m->originFlags = uint8_t(m->originFlags & ~Model::OF_RX_REJECTED);
    openLaterForm(LF_SELECT_MODEL, true, 1);
  }
  // A model made on another transmitter gets its switches converted.
  if (m && m->transmitterDifferent != 0) {
    manager->unwindRequest = 0;
    RvButtons |= kTerminalKeysReleased;
    openLaterForm(LF_CONVERT_SWITCHES, true);
  }
  // Autotrim: a trim that moved, or the autotrim switch on, opens the trim window.
  if (m) {
    const bool trimMoved = (m->trimRunState >> 4) != 0;
    const bool autotrimOn = m->autotrimSwitch.isAssigned() && m->autotrimSwitch.getValue() > 0;
    if (trimMoved || (autotrimOn && autotrimCountdown <= 0)) {
      RvButtons |= kTerminalKeysReleased;
      openLaterForm(LF_TRIM, false);
      autotrimCountdown = kAutotrimReopenTicks;
    } else if (autotrimCountdown > 0) {
      --autotrimCountdown;
    }
  }
  // The cable has just been connected: offer the USB connection.
  const bool usb = USB_Connected.load() != 0;
  if (usb && !(status & ST_USB_SEEN)) {
    RvButtons |= kTerminalKeysReleased;
    String question(text(kConnectUsb));
    manager->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
    if (manager->result != 0) manager->addForm(new FormUsb(), true);
  }
  status = uint8_t(usb ? status | ST_USB_SEEN : status & ~ST_USB_SEEN);
  settingValues = 1;
  showVolumeSource();
  followPagingSwitches();
  // Pre-flight alarms that hold while the receiver answers are listed after a second.
  if (!config.isSignal(nullptr) || !m) {
    preflightCountdown = kPreflightTicks;
  } else if (m->isPreflightAlarmActive()) {
    if (preflightCountdown > 0) --preflightCountdown;
    if (preflightCountdown == 0) {
      openLaterForm(LF_PREFLIGHT_ALARM, true);
      preflightCountdown = kPreflightReopenTicks;
    }
  } else {
    preflightCountdown = kPreflightTicks;
  }
}

void FormMainPage::resetPageState() {
  refreshCounter = kRefreshTicks;
  pagingLatch = 0;
  terminalKeyMode = 0;
  preflightCountdown = kPreflightTicks;
  currentPage = lastPage = 0;
  lapIndex = -1;
  status = uint8_t(status & (ST_STARTUP_CHECK | 0xC0));
  autotrimCountdown = 0;
  terminalKeyTemplate = 0;
  for (ShownSensor& shown : shownSensors) shown = ShownSensor();
}

// MENU: the main menu runs until it closes; then what it left behind: a new language, a
// reloaded, new or rejected model, controls out of position.
void FormMainPage::afterMainMenu() {
  FormManager* manager = FormManager::instance(nullptr);
  char language[sizeof config.language];
  memcpy(language, config.language, sizeof language);
  openLaterForm(LF_MAIN_MENU, true);
  manager->unwindRequest = 0;
  if (memcmp(language, config.language, sizeof language) != 0) rebuildMenu();

  bool selectModel = false, newModel = false, newHeli = false;
  Model* m = config.getModel();
  if (m) {
    const bool opened = m->startEditingIf();
    selectModel = (m->originFlags & Model::OF_RX_REJECTED) != 0;
    newModel = (m->originFlags & Model::OF_ACTIVATED_NEW) != 0;
    newHeli = newModel && m->modelType == MODEL_HELI;
    m->originFlags = uint8_t(m->originFlags & ~(Model::OF_RX_REJECTED | Model::OF_ACTIVATED_NEW));
    if (m->reloaded) {
      m->reloaded = false;
      resetPageState();
    }
    if (opened) m->finishEditing(false);
  }
  if (newHeli) {
    openLaterForm(LF_HELI_WIZARD, true);
  } else if (newModel && m->receiverId1 == 0) {
    String question(text(kPairNow));
    manager->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
    if (manager->result != 0) openLaterForm(LF_TRAINER, true);
  } else if (selectModel) {
    openLaterForm(LF_SELECT_MODEL, true, 1);
  }
  status |= ST_USB_SEEN;
  timerCallback();
  // A model chosen or changed in the menus may have left controls out of position.
  if (!(status & ST_STARTUP_CHECK) && mainPageHookSet.outOfPosition && mainPageHookSet.outOfPosition())
    openLaterForm(LF_VIOLATED_INPUTS, true);
}

// A switch that sets the master volume takes the volume box's place: its label is shown and
// the box can't be focused.
void FormMainPage::showVolumeSource() {
  SwitchItem* source = config.getVolumeControl(VOLUME_MASTER);
  const bool assigned = source && source->isAssigned();
  volumeBox->disableFocus(assigned);
  if (assigned) {
    volumeSource->setLabel(source->getLabel());
    volumeBox->setValue(config.soundEnabled ? config.masterVolume : 0, false);
  } else {
    volumeSource->setLabel("");
  }
  muteIcon->setVisible(config.getVolumeValue(VOLUME_MASTER) == 0);
}

// Menu-left pages back and menu-right forward, once per switch-on; with exactly two pages
// each switch selects its page.
void FormMainPage::followPagingSwitches() {
  if (!mainPageHookSet.pagingSwitch) return;
  const bool back = mainPageHookSet.pagingSwitch(false) > 0;
  const bool forward = mainPageHookSet.pagingSwitch(true) > 0;
  bool stepped = false;
  if (pagingLatch == 0) {
    if (back) {
      if (currentPage > 0) --currentPage;
      pagingLatch = 255;
      stepped = true;
    } else if (forward) {
      if (currentPage < lastPage) ++currentPage;
      pagingLatch = 1;
      stepped = true;
    }
  } else if (lastPage != 1) {
    if (!back && !forward) pagingLatch = 0;
  } else if (back && currentPage == 1) {
    currentPage = 0;
    pagingLatch = 255;
    stepped = true;
  } else if (forward && currentPage == 0) {
    currentPage = 1;
    pagingLatch = 1;
    stepped = true;
  }
  if (stepped) {
    lapIndex = -1;
    status = uint8_t(status & ~ST_LAP_FOUND);
  }
}

namespace {

int sizeOfItem(int index, void*) {
  DisplayedItem item{};
  if (!mainPageHookSet.item || !mainPageHookSet.item(index, &item)) return 0;
  const int lua = (item.flags & 7) == ITEM_LUA && mainPageHookSet.luaWindowSize
                      ? mainPageHookSet.luaWindowSize(uint32_t(item.id), item.parameter)
                      : -1;
  return itemSize(item, lua);
}

}  // namespace

int16_t FormMainPage::getMaxTelemetryIndex() {
  slots.layout(mainPageHookSet.itemCount ? mainPageHookSet.itemCount() : 0, sizeOfItem, nullptr);
  return slots.lastPage;
}

int FormMainPage::getDisplayIndex(int16_t page, int8_t slot) { return slots.indexAt(page, slot); }
