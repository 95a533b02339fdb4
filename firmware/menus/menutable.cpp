/*
 * Maps form numbers to the functions that create the forms, and remembers a row for each menu
 * level. Registration objects fill the live table at start-up and a second table with the same
 * entries. Menu rows do not hold the registered factory but a codeFactory function, which calls
 * createMenuForm when the row is used and so finds whatever is registered by then. openMenuForm
 * takes the same path and hands the new form to FormManager.
 */
#include "menus/menutable.h"

#include <array>
#include <utility>

#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/images.h"

namespace {

constexpr uint8_t kLevels = 3;
// The same byte that TSetMenu stores for row -1.
constexpr uint8_t kNothing = 255;

// Zero before any registration runs: constant-initialised.
MenuFactory factories[MENU_FORM_COUNT];
// Written just by MenuFormRegistration, so restoreMenuForms can undo later calls of
// registerMenuForm, removals included.
MenuFactory startupFactories[MENU_FORM_COUNT];

uint8_t menuLevels[kLevels] = {kNothing, kNothing, kNothing};

// Names of the forms only the menus open, for the status line.
const char* const kExtraNames[MENU_FORM_COUNT - MENU_CODE_COUNT] = {
    "Model", "Fine Tuning", "Advanced Properties", "Timers/Sensors", "System", "Applications",
    "Model Image & Colors", "Servo Telemetry", "Main Screen", "Bluetooth", "Power LED",
    "Voice Commands", "View Inputs", "Main menu", "Model Lock", "Model UNLOCK",
    "Image Slideshow", "Microphone", "Help", "File Browser", "User Applications",
    "Transmitter status info", "Timers",
};

// A MenuFactory is not told which form it stands for, so each number gets a function of its own
// with the number built in.
template <uint8_t Code>
Form* codeFactory(void*) {
  return createMenuForm(Code);
}

// Expands to the addresses of codeFactory<0>, codeFactory<1> and so on, so a number added before
// MENU_FORM_COUNT gets its entry here by itself. Its name in kExtraNames has to be added by hand,
// at the same place in the order.
template <size_t... I>
constexpr auto makeAllFactories(std::index_sequence<I...>) {
  return std::array<MenuFactory, sizeof...(I)>{{&codeFactory<uint8_t(I)>...}};
}

const auto kAllFactories = makeAllFactories(std::make_index_sequence<MENU_FORM_COUNT>());

}  // namespace

// Indexed by menu code, so the order must follow the MenuForm enum: entry 13, the gyro form, is
// message 339 and entry 52, the governor form, is 342.
const LocaleMessages MenuLabels[MENU_CODE_COUNT] = {
    25,  59,  60,  61,  338, 62,  63,  64,  65,  361, 66,  67,  70,  339, 367,
    384, 385, 386, 441, 68,  357, 77,  356, 372, 71,  354, 72,  73,  74,  232,
    233, 79,  378, 75,  78,  115, 267, 347, 395, 310, 58,  450, 456, 461, 474,
    505, 497, 510, 484, 517, 56,  548, 342, 563, 25,  604, 606,
};

// In the same order as MenuLabels. Several codes share a picture, so a picture does not identify
// its code.
const Image* const MenuIcons[MENU_CODE_COUNT] = {
    nullptr,              &Images::Select,       &Images::NewModel,     &Images::Basic,
    &Images::Swashmix,    &Images::Function,     &Images::Servos,       &Images::ServoSetup,
    &Images::Fmode,       &Images::Digitrim,     &Images::Function,     &Images::Expo,
    &Images::CurveIcon,   &Images::Gyro,         &Images::Diff,         &Images::VTailIcon,
    &Images::Ailevator,   &Images::Delta,        &Images::Butterfly,    &Images::Mix,
    &Images::Sensors,     &Images::StickSetup,   &Images::LogSw,        &Images::NoteIcon,
    &Images::Timer,       &Images::Alarm,        &Images::Sensors,      &Images::MainScreen,
    &Images::Config,      &Images::StickSetup,   &Images::StickSetup,   &Images::Servos,
    &Images::NoteIcon,    &Images::Function,     &Images::Wireless,     &Images::Digitrim,
    &Images::Basic,       &Images::Player,       &Images::Ravlet,       &Images::Usb,
    &Images::Info,        &Images::VarioIcon,    &Images::Volume,       &Images::ThroLimit,
    &Images::Voice,       &Images::Snaproll,     &Images::Sequencer,    &Images::Games,
    &Images::Gyro,        &Images::Wireless,     &Images::DataAnalyzer, &Images::DevExplorer,
    &Images::Swashmix,    &Images::Fmode,        nullptr,               &Images::NoteIcon,
    &Images::Function,
};

// These are constant addresses, so the table is ready before any registration object runs. The
// entries equal the first 57 of kAllFactories.
const MenuFactory MenuCodes[MENU_CODE_COUNT] = {
#define F(n) &codeFactory<n>
    F(0),  F(1),  F(2),  F(3),  F(4),  F(5),  F(6),  F(7),  F(8),  F(9),  F(10), F(11),
    F(12), F(13), F(14), F(15), F(16), F(17), F(18), F(19), F(20), F(21), F(22), F(23),
    F(24), F(25), F(26), F(27), F(28), F(29), F(30), F(31), F(32), F(33), F(34), F(35),
    F(36), F(37), F(38), F(39), F(40), F(41), F(42), F(43), F(44), F(45), F(46), F(47),
    F(48), F(49), F(50), F(51), F(52), F(53), F(54), F(55), F(56),
#undef F
};

// The order in which static objects of different source files are constructed is not fixed, so a
// number should be registered by one file alone: the last to run wins.
MenuFormRegistration::MenuFormRegistration(uint8_t form, MenuFactory factory) {
  registerMenuForm(form, factory);
  if (form < MENU_FORM_COUNT) startupFactories[form] = factory;
}

void registerMenuForm(uint8_t form, MenuFactory factory) {
  if (form < MENU_FORM_COUNT) factories[form] = factory;
}

MenuFactory registeredMenuForm(uint8_t form) {
  return form < MENU_FORM_COUNT ? factories[form] : nullptr;
}

// Not null for any number in range, registered or not; registeredMenuForm tells whether a form has
// a factory.
MenuFactory menuFactory(uint8_t form) {
  return form < MENU_FORM_COUNT ? kAllFactories[form] : nullptr;
}

void restoreMenuForms() {
  for (int i = 0; i < MENU_FORM_COUNT; ++i) factories[i] = startupFactories[i];
}

Form* createMenuForm(uint8_t form) {
  // These numbers return null without a status message. The range check must stay in front of the
  // table accesses below.
  if (form >= MENU_FORM_COUNT || form == MENU_NONE || form == MENU_GAMES ||
      form == MENU_UNUSED_54)
    return nullptr;
  // A factory that returns null ends in the same status message as a missing one.
  if (MenuFactory f = factories[form]) {
    if (Form* made = f(nullptr)) return made;
  }
  // Numbers from 57 up have no label and take their name from kExtraNames: 57 uses entry 0,
  // "Model".
  String text(form < MENU_CODE_COUNT ? locale.get(MenuLabels[form]).data
                                     : kExtraNames[form - MENU_CODE_COUNT]);
  text.append(": not available");
  Form::setStatusMessage(&text, Form::kStatusSeconds);
  return nullptr;
}

bool openMenuForm(uint8_t form, bool ignoreHeld) {
  Form* made = createMenuForm(form);
  if (!made) return false;
  FormManager::instance()->addForm(made, ignoreHeld);
  return true;
}

uint8_t TGetMenu(uint8_t level) { return level < kLevels ? menuLevels[level] : kNothing; }

void TSetMenu(uint8_t level, int8_t row) {
  // The cast turns -1 into 255, which TGetMenu then returns as nothing remembered. Levels from 3
  // up are ignored here and read as 255.
  if (level < kLevels) menuLevels[level] = uint8_t(row);
}

void TResetMenu() {
  for (uint8_t& l : menuLevels) l = kNothing;
}

void resetMenuState() {
  TResetMenu();
  SymmetricDisp_Reset();
}
