/*
 * Leads through the setup of a helicopter as a list of links, one for each step HeliWizard::steps
 * returns. The constructor fills steps, texts and links in parallel, so a link's position is also
 * the index of its step. Activating a link runs selectedIndexChanged, which finds that position
 * and lets runStep open the matching form, sometimes after a question. Flags in the form remember
 * which questions were put. The focused row is stored through TSetMenu and restored when the
 * wizard is opened again.
 */
#include "tuning/formwizard.h"

#include <string.h>
#include <strings.h>

#include "menus/formswashmix.h"
#include "menus/menutable.h"
#include "menus/setupstep.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/locale.h"
#include "tuning/formfunccurve.h"
#include "tuning/formgovernor.h"
#include "tuning/formgyro2.h"
#include "tuning/tunetexts.h"
#include "ui/display.h"
#include "ui/formmanager.h"
#include "ui/formregistry.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/link.h"
#include "system/systemimages.h"

namespace {
using namespace HeliWizard;

// The result is read right after addForm, so this relies on that call returning only once the
// dialog is closed. Clearing formResult first keeps the answer of an earlier dialog from being
// taken for this one.
bool wizardAsk(const String* question, const String* first, const String* second) {
  FormManager* fm = FormManager::instance();
  fm->formResult = 0;
  fm->addForm(new FormYesNo(question, first, second, 0, false, 0), true);
  return fm->formResult != 0;
}
}  // namespace

// A replaceable factory; if it is set to null, curveStep shows a status message instead of an
// editor.
FormWizard::CurveEditorFactory FormWizard::curveEditor = &FormWizard::functionCurveEditor;

Form* FormWizard::functionCurveEditor(Model* model, int functionIndex) {
  return new FormFunctionCurve(model, functionIndex);
}
// While this is null, the flybarless step opens the device explorer.
FormWizard::DeviceEditFactory FormWizard::deviceEdit = nullptr;

Form* FormWizard::instance(void*) { return new FormWizard(); }

FormWizard::FormWizard() : model(config.getModel()) {
  setTitle(&text(MSG_HELI_TITLE));
  setButton(0, SOFTKEY_TEXT, &text(MSG_ESC));
  setButton(1, SOFTKEY_IMAGE, &Images::ServoDisplay);
  setButton(2, SOFTKEY_IMAGE, &Images::Online);
  setButton(4, SOFTKEY_TEXT, &text(MSG_OK));
  model->startEditing();
  const bool heli = model->modelType == MODEL_HELI;
  flightModesAsked = modesAlreadyAsked(model);
  const int count = HeliWizard::steps(model, steps);
  model->finishEditing(false);
  // For other model types the form takes itself away before links are built.
  if (!heli) {
    removeForm();
    return;
  }
  for (int i = 0; i < count; ++i) {
    String& t = texts[rowCount];
    // Sub-steps are set off by a leading dash, and all rows end in the same arrows.
    t.assign(isSubStep(steps[i]) ? " - " : "");
    t.append(text(stepMessage(steps[i])));
    t.append(" >>");
    auto* link = new LinkSmall(t, false, 10, Font_Enum(2));
    link->setChangeCallback(&selectedIndexChanged, this);
    addComponent(link);
    links[rowCount++] = link;
  }
  setChangeCallback(&indexChangedCallback, this);
  // The stored byte is read as signed: 255 becomes -1 and is reset to row 0. A row beyond the
  // present list, which can be shorter for another model, is ignored.
  const uint8_t remembered = TGetMenu(1);
  if (int8_t(remembered) < 0) TSetMenu(1, 0);
  else if (remembered < rowCount) links[remembered]->setFocus();
}

int FormWizard::focusedRow() {
  for (int i = 0; i < rowCount; ++i)
    if (links[i]->hasFocus()) return i;
  // No link has the focus; callers must test for this before using the result as an index.
  return -1;
}

void FormWizard::indexChangedCallback(void* context, FormComponent*) {
  auto* self = static_cast<FormWizard*>(context);
  const int row = self ? self->focusedRow() : -1;
  // Stored only if a link has the focus, so the remembered row survives a change that leaves none
  // focused.
  if (row >= 0) TSetMenu(1, int8_t(row));
}

void FormWizard::selectedIndexChanged(void* context, FormComponent* sender) {
  auto* self = static_cast<FormWizard*>(context);
  if (!self) return;
  // The sender is identified by its address, and its index selects the step.
  for (int i = 0; i < self->rowCount; ++i)
    if (self->links[i] == sender) self->runStep(self->steps[i]);
}

void FormWizard::curveStep(int16_t code, int message, bool* asked) {
  int index = -1;
  const CurveAction action = curveAction(model, code, *asked, &index);
  // Leaves the flag untouched, so the question can still come up on a later visit.
  if (action == CURVE_NONE) return;
  // The question appears only for CURVE_ASK, and the curve is separated only on a nonzero answer.
  // The editor opens either way, and the flag is set so that curveAction knows of it next time.
  if (action == CURVE_ASK && wizardAsk(&text(MSG_HELI_INDEPENDENT), &text(message), &text(MSG_HELI_SEPARATE)))
    separateCurve(model, index);
  *asked = true;
  if (curveEditor) {
    FormManager::instance()->addForm(curveEditor(model, index), true);
  } else {
    String missing(text(message));
    setStatusMessage(&missing, kStatusSeconds);
  }
}

void FormWizard::runStep(uint8_t step) {
  FormManager* fm = FormManager::instance();
  switch (step) {
    case STEP_SWASH:
      fm->addForm(new FormSwashMix(model), true);
      break;
    case STEP_FLIGHT_MODES:
      // Put at most once per wizard, whichever answer is given; the flag may already be set by
      // modesAlreadyAsked in the constructor.
      if (!flightModesAsked) {
        String names;
        idleNamesLine(&names);
        String second(text(MSG_HELI_AUTOROT));
        second.append(", ");
        second.append(text(MSG_HELI_DEFAULT));
        // The dialog runs outside an edit session; the model is opened only for the actual change.
        if (wizardAsk(&text(MSG_HELI_CREATE), &names, &second)) {
          model->startEditing();
          addIdleModes(model);
          model->finishEditing(true);
        }
        flightModesAsked = true;
      }
      openMenuForm(MENU_FLIGHT_MODES, true);
      break;
    case STEP_CURVES:
      openMenuForm(MENU_FUNCTION_CURVES, true);
      break;
    case STEP_THROTTLE_CURVE:
      curveStep(kThrottleCode, stepMessage(STEP_THROTTLE_CURVE), &throttleCurveAsked);
      break;
    case STEP_PITCH_CURVE:
      curveStep(kPitchCode, stepMessage(STEP_PITCH_CURVE), &pitchCurveAsked);
      break;
    case STEP_GYROS:
      fm->addForm(new FormGyro2(), true);
      break;
    case STEP_GOVERNOR:
      fm->addForm(new FormGovernor(), true);
      break;
    case STEP_FLYBARLESS: {
      uint32_t id = 0;
      // Needs both a page and a factory. flybarlessPage fills in the id, so it has to be evaluated
      // before the id is used.
      if (flybarlessPage(model, &id) && deviceEdit)
        fm->addForm(deviceEdit(model, model->getDeviceStruct(), id), true);
      else
        openMenuForm(MENU_DEVICE_EXPLORER, true);
      break;
    }
    default:
      break;
  }
}

bool FormWizard::buttonClicked(ButtonCode code, int count) {
  // Consumed before the base class can act on it, so the menu key does nothing here.
  if (code == BUTTON_MENU) return true;
  if (Form::buttonClicked(code, count)) return true;
  switch (code) {
    case BUTTON_F1:
    case BUTTON_F5:
    case BUTTON_ESC:
      removeForm();
      return true;
    case BUTTON_F2:
      tune::openOutputMonitor();
      return true;
    case BUTTON_F3:
      openExternalForm(EXT_TRAINER, true, model);
      return true;
    default:
      return false;
  }
}

void FormWizard::printForm(DisplayAdapter* s) {
  // Painted first, as the base draws the links on top of it.
  Form::setColor(s, COLOR_ROW);
  s->filledRoundedRectangle(s->offsetX(), s->offsetY(), s->width(), s->height(), 5);
  Form::printForm(s);
}
