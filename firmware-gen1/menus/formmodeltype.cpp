/*
 * Takes a name and a type for a new model, walks the set-up steps on it and makes it the active
 * one. The constructor keeps the rows hidden behind a saving message; the first timer call saves
 * the active model, creates the new one and reveals the rows. F5 needs both a name and a type and
 * then starts runSequence, which loops over the steps until the question is answered with Yes or
 * the sequence is left. modelReady and newModel keep the keys out as long as there is no model to
 * work on.
 */
#include "menus/formmodeltype.h"

#include "model/model.h"
#include "menus/modelsetup.h"
#include "menus/newmodelsteps.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/textcomponents.h"

#include <initializer_list>

namespace {

enum : int {
  kMtNewModel = 60,
  kMtAero = 80,
  kMtHeli = 81,
  kMtGeneral = 82,
  kMtModelType = 83,
  kMtName = 84,
  kMtResults = 313,
  kMtSaving = 346,
  kMtCreateModel = 353,
  kMtXCopter = 614,
};
constexpr int kModelNameLength = 20;
constexpr int16_t kMtNameInset = 2;


// Any step without a case falls to the swash mix, so runSequence has to deal with the end and the
// question before it calls this.
SetupForm mtStepForm(int step) {
  switch (step) {
    case NEW_MODEL_IMAGES: return SF_IMAGES;
    case NEW_MODEL_BASIC: return SF_BASIC;
    case NEW_MODEL_FUNCTIONS: return SF_FUNCTIONS;
    case NEW_MODEL_SERVOS: return SF_SERVO_ASSIGNMENT;
    default: return SF_SWASH_MIX;
  }
}

}  // namespace

Form* FormModelType::instance(void*) { return new FormModelType(); }

FormModelType::FormModelType() : title_(text(kMtNewModel)) {
  buttons[4] = {KEY_PICTURE, &Images::Forward};
  disableLuaBackup();
  if (config.isLocked()) {
    openLaterForm(LF_PASSWORD, true, 0);
    disableLuaBackup();
  }
  // The lock is read again because the password form may have lifted it. removeForm does not leave
  // the constructor: the menu is still built, which sets the component pointers that other methods
  // use without a null test.
  if (!config.isLocked())
    setStatusMessage(text(kMtSaving), 1, 0, kStatusSeconds);
  else
    removeForm();
  setHelp(52);
  setTitle(&title_);
  setComponent(new Frame(int16_t(width), int16_t(height), 5, true, true));
  buildMenu();

  if (Model* active = config.getModel()) {
    active->startEditing();
    active->requestRcSwitchOff();
    active->finishEditing(false);
  }
}

FormModelType::~FormModelType() {
  // After activation the pointer is null and this does nothing; a form left earlier drops its
  // unfinished model here.
  delete newModel;
  enableLuaLoad(0);
}

void FormModelType::buildMenu() {
  content->addComponent(new Spacer(-1, 4));
  Row* nameRow = new Row(2);
  // A small inset: "Name:" in the large font takes 65 of the caption's 70 pixels.
  nameRow->addComponent(new Label(text(kMtName), false, kMtNameInset, Font_Enum(2)), 70);
  nameBox = new Textbox(String(""), kModelNameLength, 2);
  nameRow->addComponent(nameBox, 245);
  content->addComponent(nameRow);
  content->addComponent(new Spacer(-1, 8));
  content->addComponent(new Label(text(kMtModelType), 2));
  Row* types = new Row(4);
  aeroButton = new Buttonbox(String(text(kMtAero)), &Images::ModelAircraft, 0);
  heliButton = new Buttonbox(String(text(kMtHeli)), &Images::ModelHeli, 0);
  copterButton = new Buttonbox(String(text(kMtXCopter)), &Images::ModelCopter, 0);
  generalButton = new Buttonbox(String(text(kMtGeneral)),
                                isSorelXX() ? &Images::ModelGeneralSorel : &Images::ModelGeneral, 0);
  for (Buttonbox* b : {aeroButton, heliButton, copterButton, generalButton}) types->addComponent(b);
  content->addComponent(types);
  // All five inputs report to one callback, so F5 is judged again whenever the name or the type
  // reports a change.
  for (FormComponent* c : {static_cast<FormComponent*>(nameBox), static_cast<FormComponent*>(aeroButton),
                           static_cast<FormComponent*>(heliButton), static_cast<FormComponent*>(copterButton),
                           static_cast<FormComponent*>(generalButton)}) {
    c->callback = selectedIndexChanged;
    c->callbackContext = this;
  }
  // Hidden until timerCallback has created newModel, which then shows the rows and sets the focus.
  content->setVisible(false);
  checkButtons();
}

// The first selected button in this order wins; 0 counts as incomplete in both checkButtons and
// buttonClicked.
int FormModelType::chosenType() const {
  if (aeroButton->selected) return MODEL_AERO;
  if (heliButton->selected) return MODEL_HELI;
  if (generalButton->selected) return MODEL_GENERAL;
  if (copterButton->selected) return MODEL_COPTER;
  return 0;
}

void FormModelType::checkButtons() {
  const bool complete = nameBox->text.length > 0 && chosenType() != 0;
  buttons[4].kind = complete ? KEY_PICTURE : KEY_PICTURE_INACTIVE;
}

void FormModelType::selectedIndexChanged(void* context, FormComponent*) {
  static_cast<FormModelType*>(context)->checkButtons();
}

bool FormModelType::timerCallback() {
  // The work below runs once; without this test each later tick would make another model and lose
  // the pointer to the first.
  if (modelReady) return false;
  setStatusMessage(static_cast<const char*>(nullptr), 0);
  timerButtonState = 0;
  // The active model is saved as it stands before a new one is made.
  if (Model* active = config.getModel()) {
    // A copy is edited and saved, so the active model itself is not opened for editing. A failed
    // save only shows a message, and the new model is made all the same; code 2 would show text
    // 313 + 2 = 315.
    Model* copy = new Model(Model::kServoCount);
    copy->startEditing();
    *copy = *active;
    copy->finishEditing(true);
    const int rc = copy->save(true);
    delete copy;
    if (rc != 0) setStatusMessage(text(kMtResults + rc), 3, 0, kStatusSeconds);
  }
  newModel = new Model(Model::kServoCount);
  newModel->originFlags |= Model::OF_NEW_MODEL;
  content->setVisible(true);
  content->setFocus(true, 0);
  modelReady = true;
  return true;
}

bool FormModelType::swashStepApplies() const { return newModelSwashStep(newModel); }

bool FormModelType::buttonClicked(ButtonCode code, int) {
  if (!newModel || !modelReady) return false;
  if (code == BTN_ESC) {
    removeForm();
    return true;
  }
  if (code != BTN_F5) return false;
  if (nameBox->text.length == 0) return false;
  const int type = chosenType();
  if (type == 0) return false;
  newModel->startEditing();
  newModel->name.assign(nameBox->text);
  newModel->finishEditing(true);
  newModelSetType(newModel, type);
  runSequence();
  return true;
}

// Each pass runs one step, whose result is the direction from which newModelStepAfter picks the
// next. Yes to the question activates the model; any other answer goes back to the step before it,
// which depends on whether the swash mix applies.
void FormModelType::runSequence() {
  FormManager* manager = FormManager::instance(nullptr);
  int step = NEW_MODEL_IMAGES;
  int64_t direction = kNewModelNext;
  for (;;) {
    if (step == NEW_MODEL_END) return leaveSequence();
    if (step == NEW_MODEL_QUESTION) {
      String question(text(kMtCreateModel));
      manager->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true);
      if (manager->result == 1) return activate();
      // Tested before going back, because the loop would otherwise open another step while the
      // device turns off or the forms are being unwound.
      if (config.isTurningOff() || manager->unwindRequest) return leaveSequence();
      step = newModelStepBeforeQuestion(swashStepApplies());
      direction = kNewModelBack;
      continue;
    }
    // Every step has its form; one that cannot open ends the sequence rather than skip a step.
    int64_t result = 0;
    if (!runSetupForm(mtStepForm(step), newModel, &result)) return leaveSequence();
    direction = result;
    step = newModelStepAfter(step, direction, swashStepApplies());
  }
}

// newModel is kept, so F5 can run the sequence again on the same model, from its first step. The
// colour profile is set from the active model, not from the one being made.
void FormModelType::leaveSequence() {
  FormManager* manager = FormManager::instance(nullptr);
  checkButtons();
  if (Model* active = config.getModel()) config.setColorProfile(active->colorScheme);
  manager->suppressBackground = 0;
  checkButtons();
}

void FormModelType::activate() {
  // Has to come before activateModel, so that the activated model already has this flight mode.
  if (newModel->modelType == MODEL_HELI) newModel->addFlightModeAutorot();
  activateModel(newModel);
  delete newModel;
  // Without the null the destructor would delete the model a second time and buttonClicked would
  // still accept keys for it.
  newModel = nullptr;
  saveAll();
  int64_t ignored = 0;
  runSetupForm(SF_SERVO_PARAMS, nullptr, &ignored);
  TResetMenu();
  FormManager* manager = FormManager::instance(nullptr);
  manager->unwindRequest = 1;
  if (Model* active = config.getModel()) config.setColorProfile(active->colorScheme);
  manager->suppressBackground = 0;
}
