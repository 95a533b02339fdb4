// The menu registry: every form a menu row can open has an entry in one table of factories,
// indexed by its menu form number. Numbers 0 to 56 are the menu codes that a model's user menu
// stores (their numbering is fixed by the model files); the numbers above are forms that only
// the menus themselves open. Each form's own source file registers its factory at start-up:
//
//   REGISTER_MENU_FORM(MENU_NEW_MODEL, FormModelType::instance);
//
// A number without a registered factory opens nothing and names the form in the status line.
// Also the menu memory (the remembered row of each menu level) and the symmetric display.
#pragma once

#include <stdint.h>

#include "menus/finetune.h"
#include "runtime/messages.h"

class Form;
struct Image;

// Creates a new form; the context is ignored. Null: nothing to open.
typedef Form* (*MenuFactory)(void* context);

enum MenuForm : uint8_t {
  MENU_NONE = 0,
  MENU_SELECT_MODEL = 1,
  MENU_NEW_MODEL = 2,
  MENU_BASIC_PROPERTIES = 3,
  MENU_SWASH_MIX = 4,
  MENU_FUNCTIONS = 5,
  MENU_SERVO_ASSIGNMENT = 6,
  MENU_SERVO_SETUP = 7,
  MENU_FLIGHT_MODES = 8,
  MENU_DIGITAL_TRIM = 9,
  MENU_FLIGHT_MODE_TRIM = 10,
  MENU_DR_EXPO = 11,
  MENU_FUNCTION_CURVES = 12,
  MENU_GYRO = 13,
  MENU_AILERON_DIFF = 14,
  MENU_VTAIL = 15,
  MENU_AILEVATOR = 16,
  MENU_DELTA = 17,
  MENU_BUTTERFLY = 18,
  MENU_FREE_MIXES = 19,
  MENU_OTHER_OPTIONS = 20,
  MENU_STICKS_SWITCHES = 21,
  MENU_LOGICAL_SWITCHES = 22,
  MENU_EVENT_SOUNDS = 23,
  MENU_TIMERS = 24,
  MENU_ALARMS = 25,
  MENU_SENSORS = 26,
  MENU_DISPLAYED_TELEMETRY = 27,
  MENU_CONFIGURATION = 28,
  MENU_INPUTS1 = 29,
  MENU_INPUTS2 = 30,
  MENU_RECEIVER_OUTPUT = 31,
  MENU_SYSTEM_SOUND = 32,
  MENU_SERVO_TEST = 33,
  MENU_TRAINER = 34,
  MENU_TRIM = 35,
  MENU_USER_MENU = 36,
  MENU_AUDIO_PLAYER = 37,
  MENU_RAVLET = 38,
  MENU_USB = 39,
  MENU_INFO = 40,
  MENU_VARIO = 41,
  MENU_SOUND_VOLUME = 42,
  MENU_THROTTLE_LIMIT = 43,
  MENU_VOICE_OUTPUT = 44,
  MENU_SNAP_ROLL = 45,
  MENU_SEQUENCER = 46,
  MENU_GAMES = 47,
  MENU_ACCELEROMETER = 48,
  MENU_RC_SWITCH = 49,
  MENU_DATA_ANALYZER = 50,
  MENU_DEVICE_EXPLORER = 51,
  MENU_GOVERNOR = 52,
  MENU_HELI_TUNING = 53,
  MENU_UNUSED_54 = 54,
  MENU_SOUND_OF_CONTROLS = 55,
  MENU_TELEMETRY_CONTROLS = 56,
  MENU_CODE_COUNT = 57,  // menu codes a user menu can hold: 0 to 56
  // Forms only the menus open.
  MENU_MODEL_MENU = MENU_CODE_COUNT,
  MENU_FINE_TUNING_MENU,
  MENU_ADVANCED_MENU,
  MENU_TIMERS_MENU,
  MENU_SYSTEM_MENU,
  MENU_APP_MENU,
  MENU_IMAGE_SETTINGS,
  MENU_SERVO_TELEMETRY,
  MENU_MAIN_SCREEN_SETTINGS,
  MENU_BLUETOOTH,
  MENU_POWER_LED,
  MENU_VOICE_COMMANDS,
  MENU_VIEW_INPUTS,
  MENU_MAIN_MENU_FORM,  // the main menu
  MENU_MODEL_LOCK,      // the lock form that sets a lock code
  MENU_MODEL_UNLOCK,    // the lock form asked to open the lock
  MENU_IMAGE_SLIDESHOW,  // the applications menu's entries
  MENU_MICROPHONE,
  MENU_HELP,
  MENU_FILE_BROWSER,
  MENU_LUA_SETTINGS,
  MENU_SENSOR_TRANSMITTER,  // the transmitter items of the telemetry log
  MENU_TIMER_OPTIONS,       // the timers form's options
  MENU_FORM_COUNT,
};

// Labels (message ids) and pictures of the menu codes; code 0 and 54 have no picture.
extern const LocaleMessages MenuLabels[MENU_CODE_COUNT];
extern const Image* const MenuIcons[MENU_CODE_COUNT];
// Factories of the menu codes as a menu row holds them: each creates the registered form of
// its code when it is called, so a row built before a registration still opens the form.
extern const MenuFactory MenuCodes[MENU_CODE_COUNT];

// Sets (or with null removes) the factory of a form number; numbers past the table are ignored.
void registerMenuForm(uint8_t form, MenuFactory factory);
MenuFactory registeredMenuForm(uint8_t form);
// A row's factory for any form number (the same as MenuCodes for menu codes).
MenuFactory menuFactory(uint8_t form);
// Creates the form of a number: null for codes 0, 47 and 54, and for numbers without a
// factory (then the status line names the form).
Form* createMenuForm(uint8_t form);
// Creates the form and runs it until it closes; false when nothing was opened.
bool openMenuForm(uint8_t form, bool ignoreHeld);
// Back to the registrations made at start-up (tests).
void restoreMenuForms();

// Registers a factory from a static object of the form's own source file.
struct MenuFormRegistration {
  MenuFormRegistration(uint8_t form, MenuFactory factory);
};
#define MENU_REGISTRATION_JOIN2(a, b) a##b
#define MENU_REGISTRATION_JOIN(a, b) MENU_REGISTRATION_JOIN2(a, b)
#define REGISTER_MENU_FORM(form, factory) \
  static MenuFormRegistration MENU_REGISTRATION_JOIN(menuFormRegistration, __COUNTER__)(form, factory)

// Menu memory: the remembered row of levels 0 (main menu), 1 (the menus it opens) and 2.
// 255 (-1 as a signed byte) means nothing is remembered.
uint8_t TGetMenu(uint8_t level);
void TSetMenu(uint8_t level, int8_t row);
void TResetMenu();

// Menu memory empty and symmetric display on, as after start-up (tests).
void resetMenuState();
