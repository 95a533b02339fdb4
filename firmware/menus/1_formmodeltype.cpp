/*
 * Collects a name and a type, leads a temporary Model through the set-up forms and then makes it
 * the current one. The constructor only builds the hidden page; the first timer tick saves the
 * current model, creates the temporary one and lets keys in. F5 copies the name and type into it
 * and enters runSequence(), which ends in create() or abandon(). newModel belongs to this form
 * throughout, and keys are ignored whenever it is null.
 */
#include "menus/1_formmodeltype.h"

#include "menus/newmodelsteps.h"

#include "menus/2_formbasicproperties.h"
#include "menus/3_formfunctionassignment.h"
#include "menus/4_formservoassignment.h"
#include "menus/5_formservoparams.h"
#include "menus/formimagesettings.h"
#include "menus/formswashmix.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"
#include "ui/buttonbox.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/row.h"
#include "ui/textbox.h"

namespace {

constexpr int kNameLength = 20;

}  // namespace

Form* FormModelType::instance(void*) { return new FormModelType(); }

FormModelType::FormModelType() {
  setButton(4, SOFTKEY_IMAGE, &Images::Forward);

  // Without the lock opened the form closes after its first tick. The lock form belongs to
  // the system screens; while a code is held here, the lock stays closed.
  if (config.lockOwner & 0x80) Form::setStatusMessage(&text(TXT_STATUS_SAVING), 1);
  else Form::removeForm();

  helpPage = 52;
  setTitle(&text(TXT_NEW_MODEL));

  addComponent(new Spacer(0, 4));
  Row* nameRow = new Row();
  nameRow->addComponent(new Label(text(TXT_NAME).data, false, 10, Font_Enum(2)));
  nameBox = new Textbox(String(""), kNameLength, Font_Enum(2), false);
  nameBox->setChangeCallback(&selectedIndexChanged, this);
  nameRow->addComponent(nameBox);
  addComponent(nameRow);
  addComponent(new Spacer(0, 8));
  addComponent(new Label(text(TXT_MODEL_TYPE).data, false, 10, Font_Enum(2)));
  Row* types = new Row();
  const int captions[kTypes] = {TXT_AERO, TXT_HELI, TXT_GENERAL, TXT_XCOPTER};
  const Image* pictures[kTypes] = {&Images::ModelAircraft, &Images::ModelHeli,
                                   isSorelXX() ? &Images::ModelGeneralSorel : &Images::ModelGeneral,
                                   &Images::ModelCopter};
  for (int i = 0; i < kTypes; ++i) {
    typeButtons[i] = new Buttonbox(new String(text(captions[i])), pictures[i], Font_Enum(0));
    typeButtons[i]->setChangeCallback(&selectedIndexChanged, this);
    types->addComponent(typeButtons[i]);
  }
  addComponent(types);

  // Hidden until timerCallback() has finished the save and made newModel.
  setVisible(false);
  checkButtons();

  Model* current = config.getModel();
  current->startEditing();
  current->requestRcSwitchOff();
  current->finishEditing(false);
}

// create() sets newModel to null after deleting it, so the model is not freed twice here.
FormModelType::~FormModelType() { delete newModel; }

// The button index plus one, which leaves 0 free for "none": with the second button, TXT_HELI,
// selected the result is 2.
int FormModelType::chosenType() const {
  for (int i = 0; i < kTypes; ++i)
    if (typeButtons[i]->selected) return i + 1;
  return 0;
}

// Index 4 is the soft key set up in the constructor. It has to be refreshed after each change to
// the name or type, which is why both the callbacks and buttonClicked() call this.
void FormModelType::checkButtons() {
  const bool complete = nameBox->text.length > 0 && chosenType() != 0;
  softKeys[4].type = complete ? SOFTKEY_IMAGE : SOFTKEY_IMAGE_DISABLED;
}

void FormModelType::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormModelType*>(context)->checkButtons();
}

bool FormModelType::timerCallback() {
  // The work below is done once; later ticks stop here. A failed save only shows its message, and
  // the form still becomes usable.
  if (ready) return false;
  Form::resetStatus();
  timerButtonState = 0;
  const int rc = config.getModel()->save(true);
  if (rc != 0) Form::setStatusMessage(&text(MSG_RESULT_BASE + rc), 3);
  newModel = new Model();
  newModel->originFlags |= Model::OF_NEW_MODEL;
  setVisible(true);
  focusFront(0);
  ready = true;
  return true;
}

bool FormModelType::swashStepApplies() const { return newModelSwashStep(newModel); }

int FormModelType::runStep(int step) {
  Form* form = nullptr;
  switch (step) {
    case NEW_MODEL_IMAGES: form = new FormImageSettings(newModel); break;
    case NEW_MODEL_BASIC: form = new FormBasicProperties(newModel); break;
    case NEW_MODEL_FUNCTIONS: form = new FormFunctionAssignment(newModel); break;
    case NEW_MODEL_SERVOS: form = new FormServoAssignment(newModel); break;
    case NEW_MODEL_SWASH: form = new FormSwashMix(newModel); break;
    default: return 0;
  }
  // The result is read from the manager, not from the form, once addForm() has returned. A form
  // that could not be added gives 0, the same as an unknown step.
  FormManager* fm = FormManager::instance();
  if (fm->addForm(form, true) != FormManager::ADD_OK) return 0;
  return int(fm->formResult);
}

bool FormModelType::buttonClicked(ButtonCode code, int count) {
  if (!ready || !newModel) return false;
  // The components get the key first, since it may edit the name or press a type button; only keys
  // they leave reach the code below.
  if (Form::buttonClicked(code, count)) {
    checkButtons();
    return true;
  }
  if (code == BUTTON_ESC) {
    Form::removeForm();
    return true;
  }
  if (code != BUTTON_F5) return false;

  newModel->startEditing();
  newModel->name.assign(nameBox->text);
  newModel->finishEditing(true);
  // An empty name or a missing type uses up the key without starting the steps.
  if (nameBox->text.length == 0) return true;
  const int type = chosenType();
  if (type == 0) return true;
  newModelSetType(newModel, type);
  runSequence();
  return true;
}

// Each form's result picks the next step, so the user can move both ways until the question or the
// end is reached. Whether the swash step applies is asked anew each time, because it depends on
// the temporary model.
void FormModelType::runSequence() {
  int step = NEW_MODEL_IMAGES;
  for (;;) {
    if (step == NEW_MODEL_QUESTION) {
      FormManager* fm = FormManager::instance();
      fm->addForm(new FormYesNo(&text(TXT_CREATE_MODEL), nullptr, nullptr, 0, false, 0), true);
      if (fm->formResult != 0) {
        create();
        return;
      }
      // Without this check, a question closed by switching off or by a request to remove all forms
      // would count as No and lead back into the steps.
      if (config.isTurningOff() || fm->removeAllRequested) return abandon();
      step = newModelStepBeforeQuestion(swashStepApplies());
      continue;
    }
    step = newModelStepAfter(step, runStep(step), swashStepApplies());
    if (step == NEW_MODEL_END) return abandon();
  }
}

// newModel is kept, so F5 can start the steps again with what was already entered. The colours go
// back to those of the model that is still current.
void FormModelType::abandon() {
  checkButtons();
  config.setColorProfile(config.getModel()->colorScheme);
  checkButtons();
}

void FormModelType::create() {
  // Must come before setModel(), so that the flight mode is part of the model being handed over.
  if (newModel->modelType == MODEL_HELI) newModel->addFlightModeAutorot();
  config.setModel(newModel);
  delete newModel;
  newModel = nullptr;
  // A failed save leaves this form open with its message (313 + code) on the status line.
  if (saveAll() != 0) {
    // buttonClicked() ignores keys without a newModel, so the form that stays open needs a fresh
    // one. Settings made in the steps are not carried into it.
    newModel = new Model();
    newModel->originFlags |= Model::OF_NEW_MODEL;
    return;
  }
  FormManager* fm = FormManager::instance();
  // Servo parameters come only after the new model is current and saved. The request to remove all
  // forms follows once addForm() has returned.
  fm->addForm(new FormServoParams(nullptr), true);
  TResetMenu();
  fm->removeAllRequested = 1;
  config.setColorProfile(config.getModel()->colorScheme);
}
