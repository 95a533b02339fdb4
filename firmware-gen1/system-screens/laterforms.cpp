/*
 * Opens forms by number through a table of factories, so a caller needs no link to the code that
 * builds the form. openLaterForm relies on createLaterForm for the status message about an absent
 * form, then passes the new form to the form manager. The remembered menu rows at the end are a
 * separate store that shares nothing with the table.
 */
#include "system-screens/laterforms.h"

#include "runtime/fwstring.h"
#include "ui/form.h"
#include "ui/formmanager.h"

namespace {

LaterFormFactory factories[LF_COUNT] = {};

// Indexed by LaterForm, so the order must follow the enum.
const char* const kNames[LF_COUNT] = {
    "Start-up",     "Configuration", "Inputs",      "Select Model",
    "New Model",    "Violated inputs", "User lock", "Trim",
    "Data Analyzer", "Device list",  "Main menu",   "Convert switches",
    "Pre-flight alarms", "Wizard",   "Trainer",     "Controls changed",
    "Debug form",
    "FM radio",
};

}  // namespace

void registerLaterForm(LaterForm which, LaterFormFactory factory) {
  if (which < LF_COUNT) factories[which] = factory;
}

bool hasLaterForm(LaterForm which) { return which < LF_COUNT && factories[which]; }

const char* laterFormName(LaterForm which) { return which < LF_COUNT ? kNames[which] : "?"; }

namespace {

void notAvailable(LaterForm which) {
  String text(laterFormName(which));
  text.append(": not available");
  Form::setStatusMessage(&text, Form::kStatusSeconds);
}

}  // namespace

Form* createLaterForm(LaterForm which, int argument) {
  Form* form = hasLaterForm(which) ? factories[which](argument) : nullptr;
  if (!form) notAvailable(which);
  return form;
}

bool openLaterForm(LaterForm which, bool ignoreHeld, int argument, int64_t* result) {
  FormManager* manager = FormManager::instance(nullptr);
  if (!manager) {
    notAvailable(which);
    return false;
  }
  Form* form = createLaterForm(which, argument);
  if (!form) return false;
  manager->addForm(form, ignoreHeld);
  // Read after addForm, which returns once the form has closed.
  if (result) *result = manager->result;
  return true;
}

namespace {
uint8_t menuLevels[3] = {255, 255, 255};
}  // namespace

uint8_t TGetMenu(int level) { return level >= 0 && level < 3 ? menuLevels[level] : 255; }

void TSetMenu(int level, int row) {
  // A row of -1 becomes 255, which reads back as none.
  if (level >= 0 && level < 3) menuLevels[level] = uint8_t(int8_t(row));
}

void TResetMenu() { menuLevels[0] = menuLevels[1] = menuLevels[2] = 255; }
