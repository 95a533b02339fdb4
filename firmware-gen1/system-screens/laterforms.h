// Forms that other parts of the first-generation firmware build and the start-up sequence,
// the main screen and the dialogs open. Each has one factory, registered by the part that
// builds it; until then, opening the form shows a status message naming it.
#pragma once

#include <stdint.h>

class Form;

enum LaterForm : uint8_t {
  LF_STARTUP = 0,        // the start-up question: result 0 off, 1 start, 2 start and choose a model
  LF_CONFIG,             // system configuration
  LF_INPUTS,             // inputs and calibration
  LF_SELECT_MODEL,       // argument: 1 when opened after a rejected receiver
  LF_MODEL_TYPE,         // the new-model sequence
  LF_VIOLATED_INPUTS,    // controls not in their start positions
  LF_PASSWORD,           // the user lock's code; argument as the form takes it
  LF_TRIM,               // the trim window
  LF_DATA_ANALYZER,
  LF_DEVICE_LIST,
  LF_MAIN_MENU,
  LF_CONVERT_SWITCHES,   // the active model's switches from another transmitter
  LF_PREFLIGHT_ALARM,    // the pre-flight alarms that hold
  LF_HELI_WIZARD,        // the helicopter set-up wizard
  LF_TRAINER,            // trainer and wireless modes (pairing the receivers)
  LF_CONTROLS_CHANGED,   // the model's controls differ from the transmitter's
  LF_DEBUG_CONFIG,       // the diagnostics form (the quick menu's "Debug form")
  LF_FM_RADIO,           // the FM tuner (an app's openExternal(":radio"))
  LF_COUNT,
};

typedef Form* (*LaterFormFactory)(int argument);

// Registers (or with null removes) the factory of a form.
void registerLaterForm(LaterForm which, LaterFormFactory factory);
bool hasLaterForm(LaterForm which);
// English name of the form, for the status message.
const char* laterFormName(LaterForm which);
// Creates the form; null when no factory is registered or it made none, and the status line
// then says "<name>: not available".
Form* createLaterForm(LaterForm which, int argument = 0);
// Creates the form and runs it with FormManager::addForm until it closes; *result (when not
// null) then holds the form manager's result. False when no factory is registered or it made
// no form: the status line then says "<name>: not available" and *result is left alone.
bool openLaterForm(LaterForm which, bool ignoreHeld, int argument = 0, int64_t* result = nullptr);

// The remembered menu rows: one focused row per menu level (0 the main menu, 1 the open group
// menu, 2 a menu below it); 255 (any value of 128 or more) means none.
uint8_t TGetMenu(int level);
void TSetMenu(int level, int row);
// Forgets every level.
void TResetMenu();
