// Forms that other parts of the firmware build and the main screen opens. Each form has one
// factory, registered by the part that builds it; until it is registered, opening the form
// shows a status message instead.
#pragma once

#include <stdint.h>

class Form;
class Model;

enum ExternalForm : uint8_t {
  EXT_MAIN_MENU = 0,
  EXT_TRIM,             // model (null: the active one)
  EXT_WIZARD,
  EXT_SELECT_MODEL,     // flag: at start-up, before any model is loaded (nothing to save)
  EXT_CONVERT_SWITCHES, // model
  EXT_DATA_ANALYZER,
  EXT_USB,
  EXT_TRAINER,
  EXT_DEBUG_CONFIG,
  EXT_PREFLIGHT_ALARM,
  EXT_RECEIVER_OUTPUT,  // the live monitor of all output channels
  EXT_NEW_MODEL,        // the New Model form
  EXT_FORM_COUNT,
};

// Creates the form; model and flag as listed above, ignored by the other forms.
typedef Form* (*ExternalFormFactory)(Model* model, bool flag);

// Registers (or with null removes) the factory of a form.
void registerExternalForm(ExternalForm which, ExternalFormFactory factory);
ExternalFormFactory externalFormFactory(ExternalForm which);

// Registers a factory from a static object of the file that builds the form:
//   REGISTER_EXTERNAL_FORM(EXT_MAIN_MENU, factory);
struct ExternalFormRegistration {
  ExternalFormRegistration(ExternalForm which, ExternalFormFactory factory) {
    registerExternalForm(which, factory);
  }
};
#define EXTERNAL_FORM_JOIN2(a, b) a##b
#define EXTERNAL_FORM_JOIN(a, b) EXTERNAL_FORM_JOIN2(a, b)
#define REGISTER_EXTERNAL_FORM(which, factory) \
  static ExternalFormRegistration EXTERNAL_FORM_JOIN(externalFormRegistration, __COUNTER__)(which, factory)
// English name of the form, for the status message.
const char* externalFormName(ExternalForm which);
// Creates the form and runs it with FormManager::addForm until it closes: true. False when
// no factory is registered or it made no form; the status line then names the form.
bool openExternalForm(ExternalForm which, bool ignoreHeld, Model* model = nullptr,
                      bool flag = false);
// Creates the form without running it; null (and the status message) as above.
Form* createExternalForm(ExternalForm which, Model* model = nullptr, bool flag = false);

// Forgets the menus' remembered rows (defined with the menus).
void TResetMenu();
