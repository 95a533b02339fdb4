/*
 * Connects the active model to the boot sequence and the main screen by filling their two hook
 * tables with small functions. The hooks that need the model ask config for it at call time, so
 * nothing here keeps a model pointer between calls, and each has a fallback for when there is
 * none. Changes to the model are made between startEditing and finishEditing. Hooks that may run
 * inside a bracket that is already open use startEditingIf and close only what they opened.
 */
#include "system-screens/modelscreens.h"

#include "lua/luawindows.h"
#include "model/control.h"
#include "model/model.h"
#include "runtime/colorprofile.h"
#include "runtime/config.h"
#include "system-screens/formload.h"
#include "system-screens/formmainpage.h"
#include "system-screens/formviolated.h"
#include "system-screens/laterforms.h"

namespace {

// The displayed items of the active flight mode; null without a model or with an empty list.
FlightMode* shownMode() {
  Model* m = config.getModel();
  if (!m) return nullptr;
  return m->getFlightMode(int(m->currentFlightMode));
}

int shownItemCount() {
  FlightMode* mode = shownMode();
  return mode ? mode->displayedItems.count : 0;
}

// Copies the item's three fields, so the caller keeps no pointer into the model's list. When it
// returns false, *out is left untouched.
bool shownItem(int index, DisplayedItem* out) {
  FlightMode* mode = shownMode();
  TimerTelemList* item = mode ? mode->getDisplayedItem(index) : nullptr;
  if (!item) return false;
  out->flags = item->kindFlags;
  out->id = item->id;
  out->parameter = item->param;
  return true;
}

void clearFlightOfModel(bool held) {
  Model* m = config.getModel();
  if (!m) return;
  // The caller's bracket may already be open (a key handled inside one).
  const bool opened = m->startEditingIf();
  m->clearTimers(held);
  m->resetTelemetry();
  m->resetTrimsAutozero();
  m->resetPreflightAlarms();
  // Closing a bracket this function did not open would end the caller's editing too early.
  if (opened) m->finishEditing(true);
}

}  // namespace

// Also returns 0 when there is no active model; the file is then not read.
int activateModelFile(const char* fileName) {
  Model* current = config.getModel();
  if (!current) return 0;
  Model* scratch = new Model(Model::kServoCount);
  const int result = scratch->load(fileName, false);
  if (result != 0) {
    delete scratch;
    return result;
  }
  current->startEditing();
  *current = *scratch;
  // bind runs on the model that stays, after the copy has replaced its contents and before the
  // bracket closes.
  current->bind();
  current->finishEditing(false);
  delete scratch;
  return 0;
}

void installModelScreens() {
  registerLaterForm(LF_VIOLATED_INPUTS, [](int) -> Form* { return new FormViolated(); });
  registerLaterForm(LF_CONTROLS_CHANGED, [](int) -> Form* { return new FormViolatedInputs(); });
  StartupHooks& boot = startupHooks();
  boot.detectControls = [] { config.controls.detectControls(); };
  boot.loadCalibration = [] { return config.controls.load(); };
  boot.loadModel = activateModelFile;
  boot.controlsDiffer = [] {
    Model* m = config.getModel();
    return m && m->controlDifferent != 0;
  };

  MainPageHooks& page = mainPageHooks();
  page.itemCount = shownItemCount;
  page.item = shownItem;
  page.timerState = [] { return uint8_t(timerButtonState); };
  // Any state other than 0 goes back to 0, so 0 becomes 1, and both 1 and 2 become 0.
  page.toggleTimers = [] { timerButtonState = timerButtonState == 0 ? 1 : 0; };
  page.clearFlight = clearFlightOfModel;
  luaInstallMainPageWindows();
  page.modelColorProfile = [] {
    Model* m = config.getModel();
    return m ? int(m->colorScheme) : int(config.colorProfile);
  };
  page.setModelColorProfile = [](uint8_t profile) {
    Model* m = config.getModel();
    if (!m) return;
    const bool opened = m->startEditingIf();
    // Compared before the assignment; afterwards the two would be equal and finishEditing would
    // never be told of a change.
    const bool changed = m->colorScheme != profile;
    m->colorScheme = profile;
    if (opened) m->finishEditing(changed);
  };
  page.outOfPosition = [] {
    Model* m = config.getModel();
    return m && (m->optionWord & Model::OW_POSITION_VIOLATED) != 0;
  };
  page.pagingSwitch = [](bool right) -> int16_t {
    Model* m = config.getModel();
    SwitchItem* s = m ? (right ? &m->menuRightSwitch : &m->menuLeftSwitch) : nullptr;
    // -1 stands for no switch: there is no model, or the switch on that side is not assigned.
    return s && s->isAssigned() ? s->getValue() : int16_t(-1);
  };
}
