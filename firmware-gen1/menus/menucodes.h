// The menu codes 0 to 56: the text and the form of every entry that a menu (and a model's user
// menu) may hold. Each form has one factory, registered by the part that builds it; until
// then the entry's row says "<text>: not available" when it is chosen.
#pragma once

#include <stdint.h>

#include "ui/textcomponents.h"

// Codes 0 to 56 are those of a model's user menu; the codes after them name the other forms
// the menus open.
constexpr int kMenuCodes = 57;
constexpr int kMenuForms = 67;

// Language-table id of the row text of a code; -1 for a code without a row.
extern const int16_t MenuLabels[kMenuForms];
// The row's factory: creates the registered form, or shows the status message and gives null.
extern const FormFactory MenuCodes[kMenuForms];
// The row's picture; null for a code without a row.
extern const Image* const MenuIcons[kMenuForms];

// Registers (or with null removes) the form of a code; argument as the menus pass it.
void registerMenuForm(int code, FormFactory factory);
Form* createMenuForm(int code, void* argument);

// A row of a menu: a link with the code's text (or the text given) and picture that opens the
// code's form.
Link* menuLink(int code, int textId = -1);

// Codes of the menus' rows.
enum MenuCode : uint8_t {
  MC_SELECT_MODEL = 1, MC_NEW_MODEL = 2, MC_BASIC = 3, MC_SWASH = 4, MC_FUNCTIONS = 5,
  MC_SERVO_ASSIGN = 6, MC_SERVO_SETUP = 7, MC_FLIGHT_MODES = 8, MC_DIGITAL_TRIM = 9,
  MC_FLIGHT_TRIM = 10, MC_DR_EXPO = 11, MC_CURVES = 12, MC_GYRO = 13, MC_DIFFERENTIAL = 14,
  MC_VTAIL = 15, MC_AILEVATOR = 16, MC_DELTA = 17, MC_BUTTERFLY = 18, MC_FREE_MIXES = 19,
  MC_OTHER_OPTIONS = 20, MC_STICKS = 21, MC_LOGICAL = 22, MC_EVENT_SOUNDS = 23, MC_TIMERS = 24,
  MC_ALARMS = 25, MC_SENSORS = 26, MC_DISPLAYED = 27, MC_CONFIGURATION = 28, MC_INPUTS = 29,
  MC_INPUTS2 = 30, MC_RECEIVER_OUTPUT = 31, MC_SYSTEM_SOUND = 32, MC_SERVO_TEST = 33,
  MC_TRAINER = 34, MC_TRIM = 35, MC_USER_MENU = 36, MC_AUDIO_PLAYER = 37, MC_RAVLET = 38,
  MC_USB = 39, MC_INFO = 40, MC_VARIO = 41, MC_SOUND_VOLUME = 42, MC_THROTTLE_LIMIT = 43,
  MC_VOICE = 44, MC_SNAP_ROLL = 45, MC_SEQUENCER = 46, MC_GAMES = 47, MC_ACCELEROMETER = 48,
  MC_RC_SWITCH = 49, MC_DATA_ANALYZER = 50, MC_DEVICES = 51, MC_GOVERNOR = 52,
  MC_HELI_TUNING = 53, MC_SOUND_OF_CONTROLS = 55, MC_TELEMETRY_CONTROLS = 56,
  // Forms of the menus outside the user-menu codes.
  MC_IMAGE_SETTINGS = 57, MC_SERVO_TELEMETRY = 58, MC_MAIN_SCREEN = 59, MC_SLIDESHOW = 60,
  MC_MICROPHONE = 61, MC_FM_TUNER = 62, MC_HELP = 63, MC_FILE_BROWSER = 64, MC_USER_APPS = 65,
  MC_ADVANCED = 66,
};
