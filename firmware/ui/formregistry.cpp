/*
 * Keeps one factory pointer per form id and turns an id into a form, which it can also run through
 * the manager.
 */
#include "ui/formregistry.h"

#include "runtime/fwstring.h"
#include "ui/form.h"
#include "ui/formmanager.h"

namespace {

// Null before the constructor of any static object runs, so registrations from other files can
// fill it in whatever order they are initialised.
ExternalFormFactory factories[EXT_FORM_COUNT] = {};

// Indexed by ExternalForm, so the order must follow the enum: EXT_USB is 6 and finds "USB".
const char* const kNames[EXT_FORM_COUNT] = {
    "Main menu", "Trim",      "Wizard", "Model selection", "Switch conversion",
    "Data analyzer", "USB", "Trainer", "Debug form", "Pre-flight alarm",
    "Output monitor", "New model",
};


}  // namespace

void registerExternalForm(ExternalForm which, ExternalFormFactory factory) {
  if (which < EXT_FORM_COUNT) factories[which] = factory;
}

ExternalFormFactory externalFormFactory(ExternalForm which) {
  return which < EXT_FORM_COUNT ? factories[which] : nullptr;
}

const char* externalFormName(ExternalForm which) {
  return which < EXT_FORM_COUNT ? kNames[which] : "";
}

Form* createExternalForm(ExternalForm which, Model* model, bool flag) {
  const ExternalFormFactory factory = externalFormFactory(which);
  Form* form = factory ? factory(model, flag) : nullptr;
  if (!form) {
    String text(externalFormName(which));
    text.append(": not available");
    Form::setStatusMessage(&text, Form::kStatusSeconds);
  }
  return form;
}

bool openExternalForm(ExternalForm which, bool ignoreHeld, Model* model, bool flag) {
  Form* form = createExternalForm(which, model, flag);
  if (!form) return false;
  FormManager::instance()->addForm(form, ignoreHeld);
  return true;
}
