/*
 * Connects the model set-up forms to the menus, the start-up forms and the steps of the new-model
 * sequence. Registration fills a table with one factory per step; running a step creates its form
 * for the given model, shows it modally and reads the result from the form manager. Steps share a
 * base form whose keys record Back or Next before it closes. The active model lives in the global
 * settings object, and changes to it here are made between startEditing and finishEditing.
 * Registration has to come before any step is run, because an empty table entry counts as a form
 * that is not there.
 */
#include "menus/modelsetup.h"

#include "menus/formadvancedproperties.h"
#include "menus/formbasicproperties.h"
#include "menus/formconvertswitches.h"
#include "menus/formfunctionassignment.h"
#include "menus/formimagesettings.h"
#include "menus/formmodeltype.h"
#include "menus/formselectmodel.h"
#include "menus/formservoassignment.h"
#include "menus/formservoparams.h"
#include "menus/formswashmix.h"
#include "tuning/formtrim.h"
#include "menus/formusermenu.h"
#include "menus/menucodes.h"
#include "menus/menus.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/forminputbox2.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/inputbox.h"

namespace {

// Indexed by SetupForm. Entries start null, and hasSetupForm takes null as not registered.
SetupFormFactory msSetupFactories[SF_COUNT] = {};

// Aileron servos of the wing types 0-6.
constexpr int8_t kMsAileronServos[7] = {1, 2, 2, 2, 4, 2, 4};

// Fills the menus' summary of the active model. With no model, or with a stateWord of 0, it
// returns false and leaves *out untouched, so callers must check the result before reading it.
bool describeActiveModel(MenuModel* out) {
  Model* m = config.getModel();
  if (!m || m->stateWord == 0) return false;
  out->type = int8_t(m->modelType);
  out->swashType = int8_t(m->swashType);
  out->heliUnit = int8_t(m->heliFlag);
  // The masked bit is kept in place rather than reduced to 0 or 1, so test it for non-zero.
  out->options = uint8_t(m->optionBits1 & Model::OB_GOVERNOR);
  out->gyroBits = uint8_t(m->optionBits1 & (Model::OB_GYRO1 | Model::OB_GYRO2 | Model::OB_GYRO3));
  // The range check guards the table: wing type 4 gives 4 servos, while -1 or 7 falls back to 1.
  out->aileronServos = m->wingType >= 0 && m->wingType < 7 ? kMsAileronServos[m->wingType] : 1;
  out->tailType = int8_t(m->tailType);
  out->wingType = int8_t(m->wingType);
  out->throttleLock = (m->optionWord & Model::OW_THROTTLE_LOCK) != 0;
  // The pointer leads to the model's own list, so it is good only while that list stays as it is.
  out->userMenu = m->userMenu.data;
  out->userMenuCount = m->userMenu.count;
  return true;
}

}  // namespace

// wizardMode is worked out from the member model, which therefore has to stay declared before it.
// The mode is fixed here; a later change of the model's flag does not alter an open form.
SetupStepForm::SetupStepForm(Model* m)
    : model(m ? m : config.getModel()), wizardMode((model->originFlags & Model::OF_NEW_MODEL) != 0), ok_(text(10)) {
  if (wizardMode) {
    buttons[0] = {KEY_PICTURE, &Images::Backward};
    buttons[4] = {KEY_PICTURE, &Images::Forward};
  } else {
    // The key holds a pointer to ok_, which is why the text is a member and not a local.
    buttons[4] = {KEY_TEXT, &ok_};
  }
}

// Outside the sequence the result is 0 even after ESC, so a caller cannot tell Ok from ESC by it.
int64_t SetupStepForm::returnValue() {
  if (!wizardMode) return 0;
  if (backPressed) return SETUP_BACK;
  return nextPressed ? SETUP_NEXT : 0;
}

bool SetupStepForm::stepKeys(ButtonCode code) {
  if (code == BTN_ESC || (code == BTN_F1 && wizardMode)) {
    backPressed = true;
  } else if (code == BTN_F5) {
    // Outside the sequence F5 still closes the form, but leaves nextPressed false.
    nextPressed = wizardMode;
  } else {
    return false;
  }
  // The flags are set before the form is removed, so returnValue already gives the outcome while
  // it closes.
  removeForm();
  return true;
}

void registerSetupForm(SetupForm which, SetupFormFactory factory) {
  // A second registration for the same step replaces the first.
  if (which < SF_COUNT) msSetupFactories[which] = factory;
}

bool hasSetupForm(SetupForm which) { return which < SF_COUNT && msSetupFactories[which]; }

bool runSetupForm(SetupForm which, Model* model, int64_t* result) {
  FormManager* manager = FormManager::instance(nullptr);
  // The manager is checked before the factory is called, so no form is created without a manager
  // to take it.
  Form* form = hasSetupForm(which) && manager ? msSetupFactories[which](model) : nullptr;
  if (!form) return false;
  manager->addForm(form, true);
  // Read directly after the modal call, before another form can replace the manager's result.
  if (result) *result = manager->result;
  return true;
}

void activateModel(Model* source) {
  Model* m = config.getModel();
  if (!m || !source) return;
  m->startEditing();
  *m = *source;
  // The copy must be complete before the next line, which takes the file name from the active
  // model and not from source.
  m->finishEditing(true);
  config.setModelFile(m->fileName);
  // Binding gets an edit bracket of its own, after the settings already name the new file.
  m->startEditing();
  m->bind();
  m->finishEditing(false);
  if (FormManager* manager = FormManager::instance(nullptr)) manager->setReceiverDifferentTimeout(1000);
}

bool hasActiveModel() {
  MenuModel scratch;
  // Uses the same test as the menus, so both agree on when a model is active; the summary itself
  // is dropped.
  return describeActiveModel(&scratch);
}

void registerModelSetup() {
  menuHooks().describeModel = describeActiveModel;
  menuHooks().toggleThrottleLock = [] {
    Model* m = config.getModel();
    if (!m) return;
    m->startEditing();
    // XOR flips only the lock bit and leaves the other option bits alone.
    m->optionWord ^= Model::OW_THROTTLE_LOCK;
    m->finishEditing(true);
  };
  registerMenuForm(MC_SELECT_MODEL, FormSelectModel::instance);
  registerMenuForm(MC_NEW_MODEL, FormModelType::instance);
  registerMenuForm(MC_BASIC, FormBasicProperties::instance);
  registerMenuForm(MC_FUNCTIONS, FormFunctionAssignment::instance);
  // The start-up opens the list without saving first; the main screen (argument 1) saves.
  registerLaterForm(LF_SELECT_MODEL, [](int argument) -> Form* { return new FormSelectModel(argument != 0); });
  registerLaterForm(LF_MODEL_TYPE, [](int) -> Form* { return new FormModelType(); });
  registerSetupForm(SF_BASIC, [](Model* m) -> Form* { return new FormBasicProperties(m); });
  Inputbox::assignmentForm = [](SwitchItem* item) -> Form* { return new FormInputBox2(item); };
  registerSetupForm(SF_FUNCTIONS, [](Model* m) -> Form* { return new FormFunctionAssignment(m); });
  registerMenuForm(MC_SERVO_ASSIGN, FormServoAssignment::instance);
  registerSetupForm(SF_SERVO_ASSIGNMENT, [](Model* m) -> Form* { return new FormServoAssignment(m); });
  registerMenuForm(MC_SERVO_SETUP, FormServoParams::instance);
  registerSetupForm(SF_SERVO_PARAMS, [](Model* m) -> Form* { return new FormServoParams(m); });
  registerMenuForm(MC_TRIM, FormTrim::instance);
  registerMenuForm(MC_SWASH, FormSwashMix::instance);
  registerSetupForm(SF_SWASH_MIX, [](Model* m) -> Form* { return new FormSwashMix(m); });
  registerLaterForm(LF_TRIM, [](int) -> Form* { return new FormTrim(nullptr); });
  // The main screen's check hands over the active model: the form can then only be confirmed.
  registerLaterForm(LF_CONVERT_SWITCHES, [](int) -> Form* { return new FormConvertSwitches(config.getModel()); });
  registerSetupForm(SF_CONVERT_SWITCHES, [](Model* m) -> Form* { return new FormConvertSwitches(m); });
  registerMenuForm(MC_OTHER_OPTIONS, FormAdvancedProperties::instance);
  registerMenuForm(MC_USER_MENU, FormUserMenu::instance);
  registerMenuForm(MC_IMAGE_SETTINGS, FormImageSettings::instance);
  registerSetupForm(SF_IMAGES, [](Model* m) -> Form* { return new FormImageSettings(m); });
}
