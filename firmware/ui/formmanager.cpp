/*
 * Keeps the open forms on a stack and runs the firmware's user interface loop. addForm() pushes a
 * form and stays in run() until that form closes, so a dialog opened from another one nests on the
 * call stack. Each tick() runs the model's services, passes on one key event, calls the due timers
 * and redraws if needed. Closing works by request: handlers set a flag, and run() deletes the form
 * after the tick, when its methods have returned. Other threads reach the loop through atomic
 * flags.
 */
#include "ui/formmanager.h"

#include <atomic>

#include "hal/hal.h"
#include "hal/keytaps.h"
#include "ui/formhtmlviewer.h"
#include "model/model.h"
#include "runtime/alarms.h"
#include "runtime/config.h"
#include "runtime/locale.h"
#include "runtime/radio.h"
#include "runtime/settingshooks.h"
#include "runtime/txhelpers.h"
#include "ui/form.h"
#include "ui/label.h"
#include "ui/servicehooks.h"
#include "ui/theme.h"

// Owns its forms; the last one is the top form, which gets the keys and is drawn.
Vector<Form*> formVec;
uint16_t helpTimeout = 0;
// Milliseconds until the receiver check may run again; tick() counts it down.
int16_t rejectTimeout = 0;
uint8_t powerFormDisabled = 0;
uint8_t powerFormBtnPressed = 0;
uint8_t powerFormRequest = 0;
// Milliseconds until the backlight dims; negative means no countdown is running.
int32_t displayTimeout = 10000;

namespace {
Form* header = nullptr;
uint32_t lastTime = 0;
std::atomic<bool> hostPowerOff{false};  // set by the host thread
uint8_t switchingOff = 0;               // the host's request, taken over by the firmware thread
bool lastTimeSet = false;
FormManager::TickProbe tickProbe = nullptr;

// What the last whole redraw drew: its top form, and whether a status message was pending.
Form* drawnTop = nullptr;
bool statusDrawn = false;
std::atomic<bool> hostChanged{false};  // FormManager::invalidate, any thread
// What the top form printed at the last whole redraw, for a form compared before drawing.
DrawDigest drawnDigest = [] {
  DrawDigest d;
  d.unknown = true;
  return d;
}();
// What the status bar printed when the still screen's status bar was last drawn.
DrawDigest headerDigest = drawnDigest;
// A text scrolled in the last whole redraw: it moves each time it is printed, so no digest is
// printed beside the drawing until it stops.
bool textScrolled = false;

// The status bar over the top rows of the screen; its height (0 without one).
int printHeader(DisplayAdapter& screen) {
  // The status bar is not part of the stack and may be missing; the top form then gets the full
  // height.
  if (!header) return 0;
  Current_Color = GetColor(COLOR_TEXT);
  screen.setDimensions(0, 0, 480, header->height);
  DisplayAdapter headerArea(&screen);
  header->printForm(&headerArea);
  return header->height;
}

// Key repeat state of buttonPressed.
struct KeyRepeat {
  uint32_t state = 0;
  // The one key reported for the present press, a single bit even when several keys are held.
  uint32_t button = 0;
  int count = 0;
  int16_t counterHold = 0;
  bool firstPressed = true;
} keys;

// Keeps the idle time within its 16-bit counter, however long no key is pressed.
constexpr uint16_t kHelpTimeoutCap = 32000;
constexpr int16_t kBacklightStepMs = 20;

// Called just before each step, so the time up to the next call belongs to the step named here.
void probe(const char* service) {
  if (tickProbe) tickProbe(service);
}

// Gives the time since the last call, kept within 1 to kMaxElapsed so that a long pause does not
// reach the services as one huge step. The first call has no earlier time and gives 1.
int16_t clampElapsed(uint32_t now) {
  if (!lastTimeSet) {
    lastTime = now;
    lastTimeSet = true;
  }
  // Unsigned arithmetic stays right when the clock wraps: from 0xFFFFFFFB to 5 gives 10.
  const uint32_t diff = now - lastTime;
  lastTime = now;
  if (diff <= 1) return 1;
  if (diff > uint32_t(FormManager::kMaxElapsed) - 1) return FormManager::kMaxElapsed;
  return int16_t(diff);
}
}  // namespace

FormManager::FormManager() {}

FormManager::~FormManager() {
  while (formVec.count > 0) {
    Form* f = formVec.data[formVec.count - 1];
    // Taken off the stack before it is deleted, so nothing its destructor calls can find it there.
    --formVec.count;
    delete f;
  }
}

FormManager* FormManager::instance(Display*) {
  static FormManager manager;
  return &manager;
}

void FormManager::setTickProbe(TickProbe p) { tickProbe = p; }

void FormManager::reset() {
  while (formVec.count > 0) {
    Form* f = formVec.data[formVec.count - 1];
    --formVec.count;
    delete f;
  }
  formVec.flags = 0;
  formVec.maximum = 0;
  // Only forgotten, not deleted: the manager does not own the status bar.
  header = nullptr;
  formResult = 0;
  screenAdapter.resetDimensions();
  headerElapsed = headerTimeout = formElapsed = formTimeout = redrawElapsed = 0;
  closeRequested = removeAllRequested = menuTapArmed = 0;
  ignoreHeldKeys = 1;
  screenshotLatch = 1;
  enabledKeys = 0xFFFFFFFF;
  helpTimeout = 0;
  rejectTimeout = 0;
  powerFormDisabled = powerFormBtnPressed = powerFormRequest = 0;
  displayTimeout = 10000;
  lastTime = 0;
  hostPowerOff.store(false);
  switchingOff = 0;
  lastTimeSet = false;
  keys = KeyRepeat();
  tickProbe = nullptr;
  formChanged = 1;
  drawnTop = nullptr;
  // An unknown digest makes the next comparison fail, which forces a full drawing.
  drawnDigest.unknown = true;
  headerDigest.unknown = true;
  textScrolled = false;
  statusDrawn = false;
  hostChanged.store(false);
  resetChecks();
}

int FormManager::formCount() const { return formVec.count; }

Form* FormManager::topForm() const {
  return formVec.count ? formVec.data[formVec.count - 1] : nullptr;
}

void FormManager::setHeader(Form* form) {
  header = form;
  headerElapsed = 0;
  headerTimeout = form ? form->getTimeout() : 0;
}

Form* FormManager::getHeader() const { return header; }

// Gives the focus to the innermost component along the chain of focus indexes. With pickFirst, a
// form that has no focus yet gets its first one through focusNext().
void FormManager::refocus(Form* form, bool pickFirst) {
  if (pickFirst && form->focusIndex == -1) {
    form->focusNext();
    return;
  }
  FormComponent* c = form;
  while (c && c->focusIndex != -1) c = c->getComponent(c->focusIndex);
  if (c) c->setFocus();
}

// Takes ownership of the form and returns only when its loop ends. After a normal close the form
// is already deleted, so the caller reads the outcome from formResult and must not touch the
// pointer.
int FormManager::addForm(Form* form, bool ignoreHeld) {
  if (!form) return ADD_NULL;
  const uint16_t before = formVec.count;
  formVec.append(form);
  // A full stack shows only in the unchanged count.
  if (formVec.count != before + 1) {
    // The stack owns every form handed to it: one it cannot hold is not leaked.
    delete form;
    return ADD_NO_ROOM;
  }
  formTimeout = form->getTimeout();
  formResult = 0;
  formChanged = 1;
  // Keeps the key press that opened this form from also acting inside it; all keys must be
  // released first.
  ignoreHeldKeys = ignoreHeld ? 1 : 0;
  refocus(form, true);
  run();
  return ADD_OK;
}

int FormManager::run() {
  formElapsed = 0;
  // Shows the new form before the first tick, unless it is about to be closed anyway.
  if (!closeRequested && !removeAllRequested) redraw();
  for (;;) {
    tick(false);
    if (removeAllRequested) {
      removeAllForms();
      // Each level of run() removes its own form and returns to the one below. With three forms
      // open, the innermost loop deletes the third, the next one the second, and the loop of the
      // first clears the request and goes on.
      if (removeAllRequested) return 0;
    }
    if (closeRequested) {
      removeForm();
      return 0;
    }
    showPowerForm();
    // While some keys are disabled the message is renewed on every fourth timestamp.
    if ((enabledKeys & 0xFFFFFF) != 0xFFFFFF && Config::getTimestamp() % 4 == 0)
      Form::setStatusMessage(&locale.get(468), 1);
    if (config.isTurningOff()) return 0;
    txSleep(kTickMs);
  }
}

// Leaves just a flag, so another thread may call it; showPowerForm() picks it up in the firmware's
// own loop.
void FormManager::requestPowerOff() { hostPowerOff.store(true); }

void FormManager::showPowerForm() {
  // exchange() takes the request exactly once; switchingOff then remembers it over the several
  // passes needed to close the forms.
  if (hostPowerOff.exchange(false)) switchingOff = 1;
  if (switchingOff) {
    // The forms close first, as for the power key; then what the power form saves is saved.
    if (formVec.count > 1) {
      removeAllRequested = 1;
      return;
    }
    switchingOff = 0;
    config.getModel()->stopTelemetry();
    saveAll();
    TurnOff();
    return;
  }
  const bool chargingOff =
      shutDownWhenCharging() && TickServices::chargerPresent && TickServices::chargerPresent();
  // Nothing to do without a reason to switch off, or while the power form is already open.
  if (!(chargingOff || powerFormBtnPressed) || powerFormDisabled) return;
  // Must be set before addForm(): the power form's own loop calls this method again and would open
  // a second one.
  powerFormDisabled = 1;
  int16_t delay = 0;
  // A value of 999 or less on any of the three counts as a live receiver.
  if (packetTimeout1 <= 999 || packetTimeout2 <= 999 || packetTimeout900 <= 999) {
    // A receiver is still alive: "Yes" waits a little.
    delay = 2000;
    Form::setStatusMessage(&locale.get(684), 3);
  }
  // Without a power form hook this passes null, and addForm() returns at once.
  addForm(TickServices::powerForm ? TickServices::powerForm(delay, chargingOff) : nullptr, true);
  powerFormDisabled = 0;
  powerFormBtnPressed = 0;
}

// Deletes the top form and hands control back to the one below. Returns 4 if the stack is empty.
int FormManager::removeForm() {
  formChanged = 1;
  closeRequested = 0;
  ignoreHeldKeys = 1;
  if (formVec.count == 0) return 4;
  Form* top = formVec.data[formVec.count - 1];
  // Has to be read before the form is deleted.
  formResult = top->returnValue();
  --formVec.count;
  delete top;
  if (Form* next = topForm()) {
    formTimeout = next->getTimeout();
    // The form below keeps the focus it had; no new first component is picked.
    refocus(next, false);
  }
  return 0;
}

// Removes one form per call, despite its name; the request stays set until only the first form is
// left. formResult is not set here.
int FormManager::removeAllForms() {
  formChanged = 1;
  ignoreHeldKeys = 1;
  // The last form stays open unless its own closing was requested.
  if (formVec.count <= 1 && !closeRequested) {
    removeAllRequested = 0;
    return 0;
  }
  closeRequested = 0;
  if (formVec.count > 0) {
    Form* top = formVec.data[formVec.count - 1];
    --formVec.count;
    delete top;
  }
  // Forms in between are about to go too, so only the first one gets its timer interval back.
  if (formVec.count == 1) formTimeout = formVec.data[0]->getTimeout();
  return 0;
}

// Turns the raw key mask into events: a press with count 1, repeats with a rising count while the
// keys stay the same, and one BUTTON_RELEASED when all are up. 0 means nothing to report.
ButtonCode FormManager::buttonPressed(uint32_t mask, int* count, int16_t elapsedMs) {
  const uint32_t m = mask & enabledKeys;
  if (m == 0) {
    const unsigned t = unsigned(helpTimeout) + unsigned(elapsedMs > 0 ? elapsedMs : 0);
    helpTimeout = uint16_t(t > kHelpTimeoutCap ? kHelpTimeoutCap : t);
    // This is the only place where held keys start to count again, so a key held since a form
    // opened stays silent until it is released.
    ignoreHeldKeys = 0;
    const bool wasHeld = keys.state != 0;
    // Clearing the state makes the release event appear only once.
    keys = KeyRepeat();
    return wasHeld ? BUTTON_RELEASED : ButtonCode(0);
  }
  helpTimeout = 0;
  if (ignoreHeldKeys) {
    keys.counterHold = 0;
    keys.button = 0;
    keys.count = 0;
    keys.firstPressed = true;
    return ButtonCode(0);
  }
  if (m == keys.state) {
    if (keys.firstPressed) {
      // The first repeat needs the longer kFirstRepeatMs; later ones follow every kRepeatMs.
      if (keys.counterHold > kFirstRepeatMs - 1) {
        keys.firstPressed = false;
        keys.counterHold = int16_t(keys.counterHold - kFirstRepeatMs);
      } else {
        keys.counterHold = int16_t(keys.counterHold + elapsedMs);
        return ButtonCode(0);
      }
    } else if (keys.counterHold > kRepeatMs - 1) {
      keys.counterHold = int16_t(keys.counterHold - kRepeatMs);
    } else {
      keys.counterHold = int16_t(keys.counterHold + elapsedMs);
      return ButtonCode(0);
    }
    // Limits the time carried over, so a slow tick does not set off a burst of repeats.
    if (keys.counterHold > 80) keys.counterHold = 80;
    ++keys.count;
    if (count) *count = keys.count;
    return ButtonCode(keys.button);
  }
  keys.firstPressed = true;
  uint32_t fresh = m & ~keys.state;
  // If the mask changed only because a key was let go, nothing is newly pressed and the keys still
  // held count as the new press.
  if (fresh == 0) fresh = m;
  keys.state = m;
  // Isolates the lowest set bit: 0x06 gives 0x02.
  keys.button = fresh & (~fresh + 1);
  keys.count = 1;
  if (count) *count = 1;
  return ButtonCode(keys.button);
}

// Runs once per tick while a form is open. Changes to the model are enclosed by startEditing() and
// finishEditing(); keep new steps that write to it inside such a pair. The hooks in TickServices
// may be null and are then skipped.
void FormManager::runModelServices(int16_t elapsedMs) {
  Model* m = config.getModel();
  probe("Config::checkSystemAlarms");
  config.checkSystemAlarms(elapsedMs);
  if (TickServices::statusMessageSound) TickServices::statusMessageSound();
  probe("Config::updateVolumes");
  config.updateVolumes();
  probe("Model::updateEventSounds");
  m->updateEventSounds(elapsedMs);
  probe("Model::updateAlarmSounds");
  m->updateAlarmSounds(elapsedMs);
  probe("Model::updateVoiceOutput");
  m->updateVoiceOutput(elapsedMs);
  probe("Model::updateAudioPlayer");
  m->updateAudioPlayer(elapsedMs);
  probe("Model::checkSaveTelemetry");
  m->checkSaveTelemetry(elapsedMs);
  probe("SoundQueue::tick");
  if (TickServices::soundQueue) TickServices::soundQueue(elapsedMs);
  probe("Model::checkTrims");
  m->checkTrims(elapsedMs);
  probe("Lua::runStep");
  if (TickServices::appsStep) TickServices::appsStep();

  probe("Model::getActualTimerSound");
  m->startEditing();
  VibrationReportType vibration = 0;
  const AudioItem* timerSound = m->getActualTimerSound(&vibration);
  if (m->stateWord == 3) m->stateWord = 4;
  m->finishEditing(false);
  // Played after the editing pair is closed; only the pointer is fetched inside it.
  if (timerSound && TickServices::timerSound) TickServices::timerSound(*timerSound, vibration);

  m->startEditing();
  probe("Model::updateValues");
  m->updateValues();
  probe("DeviceSimulate::run");
  txBusBridgeRun(elapsedMs);
  probe("Model::updateSwitches");
  m->updateSwitches(elapsedMs);
  probe("Model::updateSequencer");
  m->updateSequencer(elapsedMs);
  probe("Model::updateTimers");
  m->updateTimers(elapsedMs);
  probe("Model::updateAuxiliary");
  m->updateAuxiliary(elapsedMs);
  probe("Model::transform");
  {
    Vector<int16_t> channels;
    m->transform(channels, elapsedMs);
  }
  m->finishEditing(false);
  probe("Lua::checkReloadRequest");
  if (TickServices::appsReload) TickServices::appsReload(m);
}

void FormManager::dispatchKey(int16_t elapsedMs, bool* result) {
  int count = 0;
  const ButtonCode event = buttonPressed(takeButtons(), &count, elapsedMs);
  if (!event) return;
  formChanged = 1;
  config.resetInactivity();
  // Mode 1 dims after 10 s and mode 2 after 60 s; in any other mode -1 stops the countdown.
  displayTimeout = config.backlightMode == 1 ? 10000 : config.backlightMode == 2 ? 60000 : -1;
  Display::backlightEnable();
  Form* top = topForm();
  if (!top) return;
  if (event == BUTTON_UP || event == BUTTON_DOWN) {
    // A held arrow key speeds up: the third event calls the form three times, with counts 1, 2 and
    // 3.
    for (int i = 1; i <= count; ++i)
      if (top->buttonClicked(event, i)) *result = true;
    return;
  }
  // The default handling comes first, but the form still gets the key even if it was used there.
  if (Form::buttonClickedDefault(event, count)) *result = true;
  if (top->buttonClicked(event, count)) {
    *result = true;
    return;
  }
  // A short MENU tap that no form used opens the form's help page when it is released.
  if (event == BUTTON_RELEASED && menuTapArmed && !locale.isChineseActive() &&
      !locale.isJapaneseActive()) {
    menuTapArmed = 0;
    TxHelp::RunHelp(top->helpPage);
    return;
  }
  if (event == BUTTON_MENU && count == 1) {
    // The first press only arms the tap; whether it opens the help page is decided on release.
    menuTapArmed = 1;
  } else if (event == BUTTON_MENU && count > 1) {
    // MENU held long enough to repeat is no tap: it closes all forms down to the first one.
    menuTapArmed = 0;
    if (formVec.count > 1 && !powerFormDisabled) removeAllRequested = 1;
  } else {
    // Any other key in between cancels the tap.
    menuTapArmed = 0;
  }
}

// One pass of the loop. Returns true if a key, a timer or scrolling asked for a redraw. Handlers
// called from here may open a form and thus run further ticks inside this one.
bool FormManager::tick(bool noRedraw) {
  const int16_t elapsed = clampElapsed(uint32_t(txGetTime()));
  Model* model = config.getModel();

  // While the power form is open, neither a receiver nor a device command may interrupt it.
  if (!powerFormDisabled) {
    if (rejectTimeout > 0) {
      rejectTimeout = int16_t(rejectTimeout - elapsed);
    } else {
      probe("FormManager::checkReceiverBind");
      checkReceiverBind(model, elapsed);
    }
  }
  probe("FormManager::checkScreenshot");
  checkScreenshot();
  if (!powerFormDisabled) {
    probe("FormManager::checkDeviceCommand");
    checkDeviceCommand(model);
  }

  // The two limits lie apart to avoid flicker: at 339 or below the maximum drops to 300, above 350
  // it returns to 1000, and in between it stays as it is.
  if (txVoltage <= 339 && Display::getMaxBacklight() > 300)
    Display::setMaxBacklight(300);
  else if (txVoltage > 350 && Display::getMaxBacklight() <= 999)
    Display::setMaxBacklight(1000);
  if (config.backlightMode == 0) {
    Display::setBacklight(0);
    config.setLED(0);
  } else if (!config.backlightAuto) {
    Display::setBacklight(config.backlightIntensity);
    config.setLED(config.backlightIntensity);
  }
  if (displayTimeout >= 0) {
    if (displayTimeout <= kBacklightStepMs) {
      Display::backlightDisable(true);
      displayTimeout = -1;
    } else {
      // Counts a fixed 20 per tick rather than the measured time, so 10000 lasts 500 ticks.
      displayTimeout -= kBacklightStepMs;
    }
  }

  bool result = false;
  if (formVec.count == 0) {
    int count = 0;
    // With no form open the keys are still read, so that a press counts as activity.
    if (buttonPressed(takeButtons(), &count, elapsed)) config.resetInactivity();
  } else {
    runModelServices(elapsed);
    probe("key");
    dispatchKey(elapsed, &result);
  }

  headerElapsed = int16_t(headerElapsed + elapsed);
  if (headerTimeout > 0 && headerElapsed >= headerTimeout) {
    headerElapsed = 0;
    if (header) {
      probe("header timer");
      if (header->timerCallback()) result = true;
      // Asked again after each call, so the interval may change from one call to the next.
      headerTimeout = header->getTimeout();
    }
  }
  formElapsed = int16_t(formElapsed + elapsed);
  Form* top = topForm();
  if (formTimeout > 0 && formElapsed >= formTimeout && top) {
    probe("form timer");
    if (top->timerCallback()) {
      result = true;
      formChanged = 1;
    }
    formTimeout = top->getTimeout();
    formElapsed = 0;
  }
  // Looked up again, since the timer callback may have changed the stack.
  top = topForm();
  // A list still on its way to its scroll target needs another drawing even if nothing else
  // happened.
  if (top && top->scrollFrame && top->scrollFrame->scrollPosition != top->scrollFrame->scrollTarget) {
    result = true;
    formChanged = 1;
  }

  redrawElapsed = int16_t(redrawElapsed + elapsed);
  // A form about to be closed is not drawn again.
  if (!closeRequested && !removeAllRequested && !noRedraw &&
      (redrawElapsed > kRedrawMs - 1 || result)) {
    probe("redraw");
    redrawChanged();
    redrawElapsed = 0;
  }
  return result;
}

void FormManager::invalidate() { hostChanged.store(true); }

// Picks the cheapest way to bring the screen up to date: nothing, only the status bar, or
// everything. The form is skipped only if no change was flagged, the same form is on top and
// either the form itself or its digest says that it looks the same.
void FormManager::redrawChanged() {
  Form* top = topForm();
  const bool settled = top && !formChanged && !hostChanged.load() && top == drawnTop && !statusDrawn &&
                       Form::statusMessage.length == 0 && !top->backgroundFlag && !displayMemory;
  bool same = settled && top->stillBetweenChanges();
  // A form over the background picture is drawn whole every time: no digest is taken for it;
  // nor while a probe measures the drawing.
  if (top && !same && !top->backgroundFlag && !displayMemory && top->comparedBeforeDrawing() && !textScrolled &&
      !DisplayAdapter::probe) {
    // What the form would draw now, against what it drew at the last whole redraw.
    const DrawDigest now = printedDigest(top);
    same = settled && now.same(drawnDigest);
    if (!same) {
      redraw();
      // Stored after redraw(), which marks the digest as unknown.
      drawnDigest = now;
      return;
    }
  }
  if (!same) {
    redraw();
    return;
  }
  // The rest of the screen stays as the last whole redraw left it; the status bar's items
  // change on their own (clock, battery, signal): it is drawn again when they did.
  if (header) {
    DrawDigest now;
    DisplayAdapter::digest = &now;
    screenAdapter.resetDimensions();
    printHeader(screenAdapter);
    DisplayAdapter::digest = nullptr;
    if (!now.same(headerDigest)) {
      // The old bar is covered with the opaque background colour first, or old and new text would
      // overlap.
      Current_Color = GetColor(COLOR_BACKGROUND) | 0xFF000000u;
      LCD_Bitmap(nullptr, 0, 0, 480, header->height, 0, 0, 480, header->height, 255, 0, 0);
      screenAdapter.resetDimensions();
      printHeader(screenAdapter);
      headerDigest = now;
    }
  }
  // As the top form's drawing counts it.
  if (FormComponent::ticksFromLastRollup < FormComponent::kRolloverTicks) ++FormComponent::ticksFromLastRollup;
  LCD_SwitchLayer();
}

// Runs the form's print sequence with a digest attached, to learn what it would print without
// relying on the form to report changes.
DrawDigest FormManager::printedDigest(Form* top) {
  DrawDigest digest;
  const uint8_t rollup = FormComponent::ticksFromLastRollup;
  const uint8_t scrolling = widget::textScrolling;
  const int h = header ? header->height : 0;
  // The bar's height moves the form's area, so a changed height must change the digest too.
  digest.call(h);
  DisplayAdapter::digest = &digest;
  screenAdapter.resetDimensions();
  screenAdapter.setDimensions(0, h, 480, 480 - h);
  DisplayAdapter formArea(&screenAdapter);
  top->doPrintSequence(&formArea);
  // Must be detached before the real drawing, or that would go on feeding this digest.
  DisplayAdapter::digest = nullptr;
  // Printing counts as drawing for these: the drawing that follows counts once.
  FormComponent::ticksFromLastRollup = rollup;
  widget::textScrolling = scrolling;
  return digest;
}

void FormManager::redraw() {
  Form* top = topForm();
  drawnDigest.unknown = true;  // until the caller knows what this drawing printed
  headerDigest.unknown = true;
  // Both flags are cleared before the drawing: a change reported while it runs then stays pending
  // and leads to another one.
  formChanged = 0;
  hostChanged.store(false);
  drawnTop = top;
  statusDrawn = Form::statusMessage.length != 0;
  // Printing sets this again if a text scrolls, which is checked after the form is drawn.
  widget::textScrolling = 0;
  screenAdapter.resetDimensions();
  LCD_Clear(GetColor(COLOR_BACKGROUND));
  const int h = printHeader(screenAdapter);
  if (!top) {
    LCD_SwitchLayer();
    return;
  }
  screenAdapter.setDimensions(0, h, 480, 480 - h);
  if (top->backgroundFlag) {
    Model* m = config.getModel();
    if (m->backgroundImagePath.length > 0 && m->backgroundImage) {
      DisplayAdapter back(&screenAdapter);
      drawBackground(&back, top);
    }
  }
  DisplayAdapter formArea(&screenAdapter);
  top->doPrintSequence(&formArea);
  // A text that scrolls moves on every redraw.
  textScrolled = widget::textScrolling != 0;
  // Keeps the redraws coming for as long as a text scrolls.
  if (textScrolled) formChanged = 1;
  LCD_SwitchLayer();
}

void FormManager::drawBackground(DisplayAdapter* surface, Frame*) {
  Model* m = config.getModel();
  const uint32_t color = GetColor(COLOR_BACKGROUND);
  // Transparency is in percent: 0 gives 255, 40 gives 153 and 100 gives 0.
  uint8_t opacity = uint8_t(255 - m->backgroundTransparency * 255 / 100);
  // redraw() has just filled the area with the background colour, so the picture blended
  // over that colour once is copied opaque instead of blended in every frame.
  Media::MediaImage* picture = GetBgImageOver(m->backgroundImagePath, color, opacity);
  if (picture)
    opacity = 255;
  else
    picture = GetBgImage(m->backgroundImagePath);
  if (!picture || !picture->pixels) return;
  Current_Color = color;
  // Set for this one bitmap only; the reset below must follow on every path.
  DisplayAdapter::useFixedBg = 1;
  surface->drawBitmap(picture->pixels, (surface->width() - picture->width) / 2,
                      (surface->height() - picture->height) / 2, picture->width,
                      picture->height, opacity, picture->depth);
  DisplayAdapter::useFixedBg = 0;
}

void FormManager::setReceiverDifferentTimeout(int16_t ms) {
  // Can only lengthen the wait: asking for 3000 while 5000 is left changes nothing.
  if (ms > rejectTimeout) rejectTimeout = ms;
}

namespace {
// A model newly made the active one: the receiver check waits for its receiver.
void delayReceiverCheck(int16_t ms) { FormManager::instance()->setReceiverDifferentTimeout(ms); }
// Installs the hook during static initialisation; the comma expression is only there to give the
// constant a value.
const bool receiverCheckHooked = (SettingsHooks::receiverCheckDelayed = delayReceiverCheck, true);
}  // namespace
