/*
 * Leads through the set-up of a helicopter as a list of links, each opening the form for one step.
 * HeliWizard::steps picks the step codes for the model, buildMenu turns them into links, and a
 * click goes through rowCodes to runStep. Some steps first put a question, which the three asked
 * flags limit to once while this form is open. The focused line is saved with TSetMenu, so the
 * list opens again where the user left it.
 */
#include "menus/formheliwizard.h"

#include "tuning/formfunccurve.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "system-screens/formyesno.h"
#include "system-screens/laterforms.h"
#include "system-screens/systemhooks.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/textcomponents.h"

using namespace HeliWizard;

namespace {

constexpr int kWzOk = 10;
constexpr int kWzEsc = 24;

// Accepts null, so a menu code for which createMenuForm gives no form simply opens nothing.
void open(Form* form) {
  FormManager* manager = FormManager::instance(nullptr);
  if (form && manager) manager->addForm(form, true);
}

void openCode(int code) { open(createMenuForm(code, nullptr)); }

}  // namespace

FormWizard::DeviceEditFactory FormWizard::deviceEdit = nullptr;

Form* FormWizard::instance(void*) { return new FormWizard(); }

FormWizard::FormWizard() : model(config.getModel()), title_(text(MSG_HELI_TITLE)), esc_(text(kWzEsc)), ok_(text(kWzOk)) {
  buttons[0] = {KEY_TEXT, &esc_};
  buttons[1] = {KEY_PICTURE, &Images::ServoDisplay};
  buttons[2] = {KEY_PICTURE, &Images::Online};
  buttons[4] = {KEY_TEXT, &ok_};
  setTitle(&title_);
  Frame* frame = new Frame(int16_t(width), int16_t(height), 5, true, true);
  frame->callback = indexChangedCallback;
  frame->callbackContext = this;
  setComponent(frame);
  // The form removes itself before any row is built, so rowCount stays 0 and selectedIndexChanged
  // finds no step to run.
  if (!model || model->modelType != MODEL_HELI) {
    removeForm();
    return;
  }
  buildMenu();
  // A value from 128 up is reset to 0. A smaller one is used if the row exists: with six rows, 4
  // focuses the fifth and 9 falls back to the first.
  const uint8_t remembered = TGetMenu(1);
  if (remembered >= 128) {
    TSetMenu(1, 0);
    content->setFocus(true, 0);
  } else {
    content->setFocus(true, remembered < content->count() ? remembered : 0);
  }
}

// Row i and rowCodes[i] belong together. Rows are appended from rowCount on and never exceed
// kMaxSteps, the size of both arrays.
void FormWizard::buildMenu() {
  model->startEditing();
  // The flag is only ever raised here, so a model that has already been asked does not get the
  // question about flight modes again.
  if (modesAlreadyAsked(model)) modesAsked = true;
  uint8_t codes[kMaxSteps];
  const int count = steps(model, codes);
  model->finishEditing(false);
  for (int i = 0; i < count && rowCount < kMaxSteps; ++i) {
    String& t = texts_[rowCount];
    t.assign(isSubStep(codes[i]) ? " - " : "");
    t.append(text(stepMessage(codes[i])));
    t.append(" >>");
    LinkSmall* link = new LinkSmall(t, int16_t(width), FONT_19x22_BOLD);
    link->callback = selectedIndexChanged;
    link->callbackContext = this;
    content->addComponent(link);
    rowCodes[rowCount++] = codes[i];
  }
}

void FormWizard::indexChangedCallback(void* form, FormComponent*) {
  auto* self = static_cast<FormWizard*>(form);
  // A lost focus gives a negative index, which is not stored, so the last real row stays
  // remembered.
  if (self->content->focusedIndex >= 0) TSetMenu(1, self->content->focusedIndex);
}

void FormWizard::selectedIndexChanged(void* form, FormComponent*) {
  auto* self = static_cast<FormWizard*>(form);
  const int row = self->content->focusedIndex;
  if (row < 0 || row >= self->rowCount) return;
  self->runStep(self->rowCodes[row]);
}

// Returns true for a yes and false for anything else, also when there is no form manager.
bool FormWizard::ask(int question, const char* first, const char* second) {
  FormManager* manager = FormManager::instance(nullptr);
  if (!manager) return false;
  String q(text(question)), line1(first), line2(second);
  // Cleared first, so that the answer to an earlier form cannot pass for a yes.
  manager->result = 0;
  manager->addForm(new FormYesNo(&q, &line1, &line2, 0, false, 0), true);
  return manager->result == 1;
}

// Opens the curve editor for one function, offering beforehand to separate its curve per flight
// mode. CURVE_NONE opens nothing and leaves the flag alone. Otherwise the flag is set whatever the
// answer, so a no is not asked about again.
void FormWizard::curveStep(int16_t code, uint8_t step, bool* asked) {
  int index = -1;
  const CurveAction action = curveAction(model, code, *asked, &index);
  if (action == CURVE_NONE) return;
  if (action == CURVE_ASK && ask(MSG_HELI_INDEPENDENT, text(stepMessage(step)), text(MSG_HELI_SEPARATE)))
    separateCurve(model, index);
  *asked = true;
  open(new FormFunctionCurve(model, index));
}

void FormWizard::runStep(uint8_t step) {
  switch (step) {
    case STEP_SWASH:
      openCode(MC_SWASH);
      break;
    case STEP_FLIGHT_MODES:
      // Modes are added only after a yes, but the flight mode form opens either way and the
      // question counts as done.
      if (!modesAsked) {
        String names, second(text(MSG_HELI_AUTOROT));
        idleNamesLine(&names);
        second.append(", ");
        second.append(text(MSG_HELI_DEFAULT));
        if (ask(MSG_HELI_CREATE, names.data, second.data)) {
          model->startEditing();
          addIdleModes(model);
          model->finishEditing(true);
        }
        modesAsked = true;
      }
      openCode(MC_FLIGHT_MODES);
      break;
    case STEP_CURVES:
      openCode(MC_CURVES);
      break;
    case STEP_THROTTLE_CURVE:
      curveStep(kThrottleCode, step, &throttleAsked);
      break;
    case STEP_PITCH_CURVE:
      curveStep(kPitchCode, step, &pitchAsked);
      break;
    case STEP_GYROS:
      openCode(MC_GYRO);
      break;
    case STEP_GOVERNOR:
      openCode(MC_GOVERNOR);
      break;
    case STEP_FLYBARLESS: {
      uint32_t id = 0;
      // The unit's own page needs both the factory and a device found by flybarlessPage, which
      // fills in id. If either is missing, the device list opens.
      if (deviceEdit && flybarlessPage(model, &id)) open(deviceEdit(model, model->getDeviceStruct(), id));
      else openCode(MC_DEVICES);
      break;
    }
    default:
      break;
  }
}

bool FormWizard::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_F1:
    case BTN_F5:
    case BTN_ESC:
      removeForm();
      return true;
    case BTN_F2:
      openCode(MC_RECEIVER_OUTPUT);
      return true;
    case BTN_F3:
      openLaterForm(LF_TRAINER, true);
      return true;
    case BTN_MENU:
      // Stops the default handling of the menu key, although the key is reported as not handled.
      FormComponent::preventDefault();
      return false;
    default:
      return false;
  }
}
