/*
 * Keeps a stack of modal forms and drives the one on top. addForm pushes a form and enters run,
 * which calls tick with a 20 ms sleep in between until the form is closed; a form opened from a
 * key handler or timer therefore runs a nested loop inside the outer form's tick. Closing and
 * unwinding are asked for through closeRequest and unwindRequest, and run carries them out once
 * tick has returned. Key repeat, tick time and backlight countdown live at file scope, so nested
 * loops carry on with the same values. The host thread reaches the loops through two atomic flags.
 */
#include "ui/formmanager.h"

#include <atomic>

#include "hal/hal.h"
#include "hal/keytaps.h"
#include "runtime/config.h"
#include "ui/uihooks.h"

uint8_t powerFormDisabled = 0;
uint8_t powerFormBtnPressed = 0;
int16_t rejectTimeout = 0;
int32_t displayTimeout = 10000;
int16_t helpTimeout = 0;
uint8_t helpDisplayed = 0;

String statusMessage(60);
uint64_t messageTimeout = 0;
uint8_t messageNew = 0;
uint8_t messageClass = 0;
uint8_t messageType = 0;
uint8_t messageVoiceWaiting = 0;

namespace {
// What the screen printed at its last drawing, for a form compared before drawing.
DrawDigest drawnDigest = [] {
  DrawDigest d;
  d.unknown = true;
  return d;
}();

FormManager* pInstance = nullptr;
Vector<Form*> formVec;
Form* header = nullptr;

// Key repeat state.
int16_t counterHold = 0;
// 1 while the long first delay still runs, 0 once the short repeat period applies.
uint8_t firstPressed = 1;
unsigned currentKey = 0;
int repeatCount = 0;
// The whole key mask of the last tick; currentKey is a single bit picked from it.
unsigned previousMask = 0;

void (*tickProbe)() = nullptr;

bool lastTickValid = false;
uint32_t lastTick = 0;

std::atomic<bool> hostPowerOff{false};  // set by the host thread
uint8_t switchingOff = 0;               // the host's request, taken over by the firmware thread
std::atomic<bool> hostClose{false};     // the window's close, until the power form answers it

void resetRepeat() {
  counterHold = 0;
  firstPressed = 1;
  currentKey = 0;
  repeatCount = 0;
}

// This state outlives the manager, so a manager created later would otherwise inherit old timeouts
// and requests. formVec is missing here because the destructor empties it, and tickProbe stays set
// across a destroy.
void resetUnitState() {
  powerFormDisabled = powerFormBtnPressed = 0;
  rejectTimeout = 0;
  displayTimeout = 10000;
  helpTimeout = 0;
  helpDisplayed = 0;
  statusMessage.clear();
  drawnDigest.unknown = true;
  messageTimeout = 0;
  messageNew = messageClass = messageType = messageVoiceWaiting = 0;
  header = nullptr;
  resetRepeat();
  previousMask = 0;
  lastTickValid = false;
  hostPowerOff.store(false);
  hostClose.store(false);
  switchingOff = 0;
}

}  // namespace

FormManager::FormManager(Display* display)
    : result(0), root(display), headerElapsed(0), headerTimeout(0), formElapsed(0),
      formTimeout(0), redrawElapsed(0), closeRequest(0), unwindRequest(0), menuTapped(0),
      ignoreHeldKeys(1), keyConsumed(0), screenshotLatch(1), suppressBackground(0),
      transferOpen(0), keyMask(0xFFFFFFFFu) {}

FormManager* FormManager::instance(Display* display) {
  if (!pInstance && display) pInstance = new FormManager(display);
  return pInstance;
}

// pInstance is cleared after the delete, so forms being destroyed can still find the manager
// through instance.
void FormManager::destroy() {
  delete pInstance;
  pInstance = nullptr;
  resetUnitState();
}

// Newest first, so a form goes before the one below it. The header is not on the stack and is not
// deleted here.
FormManager::~FormManager() {
  while (formVec.count) {
    delete formVec.data[formVec.count - 1];
    --formVec.count;
  }
}

Form* FormManager::topForm() { return formVec.count ? formVec.data[formVec.count - 1] : nullptr; }

int FormManager::formCount() { return formVec.count; }

void FormManager::setTickProbe(void (*probe)()) { tickProbe = probe; }

// Blocks until the form has closed, since run is its modal loop. From the append on, the manager
// owns the form and deletes it, so the caller must not touch it afterwards and reads the outcome
// from result. With ignoreHeld set, keys still down from the opening press count for nothing until
// all are released.
int FormManager::addForm(Form* form, bool ignoreHeld) {
  if (!form) return UI_UNSUPPORTED;
  formTimeout = int16_t(form->getTimeout());
  result = 0;
  ignoreHeldKeys = ignoreHeld;
  const uint16_t before = formVec.count;
  formVec.append(form);
  // A failed append shows in a count that did not grow.
  if (formVec.count == before) return UI_NO_MEMORY;
  if (form->content && !form->content->isFocused()) form->content->setFocus(true);
  run();
  return UI_OK;
}

int FormManager::removeForm() {
  closeRequest = 0;
  // The key that closed this form may still be down; without this the form below would take it as
  // a new press.
  ignoreHeldKeys = 1;
  Form* top = topForm();
  if (!top) return UI_NO_FORM;
  // The return value has to be fetched before the delete; it is how the outcome outlives the form.
  result = top->returnValue();
  delete top;
  --formVec.count;
  if (Form* next = topForm()) formTimeout = int16_t(next->getTimeout());
  return UI_OK;
}

// Removes one form per call. unwindRequest stays set while forms are being removed, so each nested
// run returns and the run below it removes its own form in turn. With forms A, B and C, C's loop
// deletes C, B's loop deletes B, and A's loop finds one form left, clears the request and carries
// on.
int FormManager::removeAllForms() {
  ignoreHeldKeys = 1;
  if (formVec.count > 1 || closeRequest) {
    closeRequest = 0;
    if (Form* top = topForm()) {
      delete top;
      --formVec.count;
    }
    if (formVec.count == 1) formTimeout = int16_t(topForm()->getTimeout());
  } else {
    unwindRequest = 0;
  }
  return UI_OK;
}

int FormManager::setHeader(Form* form) {
  header = form;
  headerTimeout = int16_t(form ? form->getTimeout() : 0);
  return UI_OK;
}

Form* FormManager::getHeader() { return header; }

void FormManager::setReceiverDifferentTimeout(int16_t ms) {
  // The longer wait wins: with 3000 ms left, asking for 1000 changes nothing.
  if (ms > rejectTimeout) rejectTimeout = ms;
}

// Turns the raw key mask into at most one event per call. A key held from time 0 gives count 1 at
// once, nothing when 800 ms are reached, count 2 at about 900 ms, count 3 at about 1000 ms and so
// on. Letting go of all keys gives BTN_RELEASE with count 0, once.
unsigned FormManager::buttonPressed(unsigned mask, int* count, int16_t elapsed) {
  mask &= keyMask;
  if (mask) {
    helpTimeout = 0;
    if (ignoreHeldKeys) {
      resetRepeat();
      // With no mask remembered, the later release of an ignored key is not reported either.
      previousMask = 0;
      return 0;
    }
    if (mask == previousMask) {
      counterHold = int16_t(counterHold + elapsed);
      const int threshold = firstPressed ? kRepeatDelay : kRepeatPeriod;
      if (counterHold < threshold) return 0;
      // The excess counts towards the next repeat, so uneven ticks keep the rate. The cap of 80
      // lies below the period of 100, so a slow tick cannot leave a whole repeat stored up.
      int carry = counterHold - threshold;
      counterHold = int16_t(carry > kRepeatCarry ? kRepeatCarry : carry);
      if (firstPressed) {
        // The delay has passed: the repeats start one period later.
        firstPressed = 0;
        return 0;
      }
      *count = ++repeatCount;
      return currentKey;
    }
    const unsigned fresh = mask & ~previousMask;
    // When a key was let go while another stays down there is no new bit, and the remaining one
    // counts as a fresh press: 0b11 followed by 0b10 reports 0b10 with count 1.
    const unsigned bits = fresh ? fresh : mask;
    previousMask = mask;
    resetRepeat();
    // Isolates the lowest set bit, for example 0b0110 gives 0b0010, so keys pressed together still
    // yield a single code.
    currentKey = bits & (0u - bits);
    repeatCount = 1;
    *count = 1;
    return currentKey;
  }
  ignoreHeldKeys = 0;
  resetRepeat();
  const bool wasHeld = previousMask != 0;
  previousMask = 0;
  const int grown = helpTimeout + elapsed;
  // Capped so that the sum keeps fitting in 16 bits however long no key is pressed.
  helpTimeout = int16_t(grown > 32000 ? 32000 : grown);
  if (!wasHeld) return 0;
  *count = 0;
  return BTN_RELEASE;
}

// Takes one picture each time the switch goes on. The latch starts out set, so a switch that is
// already on at start-up takes none until it has been off once.
void FormManager::checkScreenshot() {
  const int16_t value = uiHooks().screenshotSwitch();
  // Only the unassigned switch holds the latch: a switch that is off (down to -4000) arms it.
  if (value == kScreenshotUnassigned) {
    screenshotLatch = 1;
    return;
  }
  if (value <= 0) {
    screenshotLatch = 0;
    return;
  }
  if (screenshotLatch) return;
  screenshotLatch = 1;
  String text(uiText(707));
  text.append(": ");
  if (SaveBitmap(&root, &text) == 0) {
    text.append("  ");
    text.append(uiText(10));
    Form::setStatusMessage(&text, 2);
  } else {
    text.append(uiText(319));
    Form::setStatusMessage(&text, 3);
  }
}

// Hands the key to the form's default handler, then to its content, then to the form itself, which
// is left out when keyConsumed got set on the way. UP and DOWN skip the default handler. run
// deletes forms after tick has returned, so the form pointer stays good while a handler opens and
// closes another form on top.
bool FormManager::pollKeys(int16_t elapsed) {
  int count = 0;
  const unsigned key = buttonPressed(takeButtons(), &count, elapsed);
  if (!key) return false;
  UiHooks& hooks = uiHooks();
  keyConsumed = 0;
  hooks.resetInactivity();
  const uint8_t mode = hooks.backlightMode();
  // Starts the backlight countdown again; -1 means that no countdown runs.
  displayTimeout = mode == 1 ? 10000 : mode == 2 ? 60000 : -1;
  Display::backlightEnable();
  Form* form = topForm();
  if (!form) return false;
  const ButtonCode code = ButtonCode(key);
  bool redraw = false;
  if (code == BTN_UP || code == BTN_DOWN) {
    // The handlers are called once for each step up to count, so holding the key speeds up: the
    // repeat with count 3 makes three calls, with 1, 2 and 3.
    for (int i = 1; i <= count; ++i)
      if (form->content) redraw |= form->content->buttonClicked(code, i);
    if (!keyConsumed)
      for (int i = 1; i <= count; ++i) redraw |= form->buttonClicked(code, i);
    return redraw;
  }
  redraw |= form->buttonClickedDefault(code, count);
  if (form->content) redraw |= form->content->buttonClicked(code, count);
  if (!keyConsumed) redraw |= form->buttonClicked(code, count);
  if (keyConsumed) return redraw;
  // A short tap of MENU opens the help on release. Holding it into the first repeat clears
  // menuTapped and unwinds to the bottom form instead, and any other key in between cancels the
  // tap.
  if (!hooks.chineseLanguage() && menuTapped && code == BTN_RELEASE) {
    if (form->getHelp()) hooks.openHelp(form->getHelp());
    menuTapped = 0;
  } else if (code == BTN_MENU && count == 1) {
    menuTapped = 1;
  } else if (code == BTN_MENU && count > 1) {
    menuTapped = 0;
    if (formVec.count > 1 && !powerFormDisabled) unwindRequest = 1;
  } else {
    menuTapped = 0;
  }
  return redraw;
}

bool FormManager::tick() {
  if (tickProbe) tickProbe();
  UiHooks& hooks = uiHooks();
  const uint32_t now = uint32_t(txGetTime());
  if (!lastTickValid) {
    lastTick = now;
    lastTickValid = true;
  }
  // Unsigned subtraction gives the right difference even when the 32-bit time wraps round.
  const uint32_t diff = now - lastTick;
  lastTick = now;
  // Held within 1 to 200 ms, so a long stall does not fire timers in a burst and the 16-bit sums
  // below stay in range.
  const int16_t elapsed = int16_t(diff == 0 ? 1 : diff > 200 ? 200 : diff);

  if (!powerFormDisabled) {
    if (rejectTimeout > 0)
      rejectTimeout = int16_t(rejectTimeout > elapsed ? rejectTimeout - elapsed : 0);
    else
      hooks.receiverChecks(elapsed);
  }
  checkScreenshot();
  if (!powerFormDisabled) hooks.deviceCommands();

  const uint16_t voltage = hooks.txVoltage();
  // Readings from 340 to 350 change nothing. The gap keeps the brightness limit from flipping back
  // and forth when the voltage hovers around one threshold.
  if (voltage <= 339 && Display::getMaxBacklight() > 300) Display::setMaxBacklight(300);
  if (voltage > 350 && Display::getMaxBacklight() <= 999) Display::setMaxBacklight(1000);
  const uint8_t mode = hooks.backlightMode();
  if (mode == 0) {
    Display::setBacklight(0);
    hooks.setLED(0);
  } else if (!hooks.backlightAuto()) {
    Display::setBacklight(hooks.backlightIntensity());
    hooks.setLED(hooks.backlightIntensity());
  }
  if (displayTimeout >= 0) {
    // Takes a fixed 20 per tick, matching the sleep in run, so 10000 lasts 500 ticks. Setting -1
    // at the end makes the switch-off happen once.
    displayTimeout = displayTimeout > 20 ? displayTimeout - 20 : 0;
    if (displayTimeout == 0) {
      Display::backlightDisable(true);
      displayTimeout = -1;
    }
  }

  bool redrawNow = false;
  // The status bar's timer asks for its clock and meters: part of what a digest compares.
  bool headerAsked = false;
  // Without a form the keys are still read, which keeps the repeat state current and counts as
  // activity.
  if (!topForm()) {
    int count = 0;
    if (buttonPressed(takeButtons(), &count, elapsed)) {
      keyConsumed = 0;
      hooks.resetInactivity();
    }
  } else {
    config.updateVolumes();
    hooks.tickWork(elapsed);
    redrawNow |= pollKeys(elapsed);
  }

  if (headerTimeout > 0) {
    headerElapsed = int16_t(headerElapsed + elapsed);
    if (headerElapsed >= headerTimeout && header) {
      headerElapsed = 0;
      headerAsked = header->timerCallback();
      headerTimeout = int16_t(header->getTimeout());
    }
  }
  if (formElapsed < 30000) formElapsed = int16_t(formElapsed + elapsed);
  Form* top = topForm();
  if (formTimeout > 0 && formElapsed >= formTimeout && top) {
    redrawNow |= top->timerCallback();
    // Read again because the callback may have changed it, for instance by opening a form with a
    // timeout of its own.
    formTimeout = int16_t(top->getTimeout());
    formElapsed = 0;
  }
  // Fetched again, as the callback may have changed the stack.
  top = topForm();
  if (top && top->content && top->content->isAnimating()) redrawNow = true;

  if (redrawElapsed < 30000) redrawElapsed = int16_t(redrawElapsed + elapsed);
  // A form about to be closed is not drawn again.
  if ((redrawElapsed > kRedrawPeriod || redrawNow || headerAsked) && !closeRequest && !unwindRequest) {
    // A header request alone is passed as not asked for, so a form that supports comparing can
    // still be left undrawn.
    redrawChanged(redrawNow);
    redrawElapsed = 0;
  }
  return redrawNow || headerAsked;
}

void FormManager::requestPowerOff() { hostPowerOff.store(true); }

void FormManager::requestClose() { hostClose.store(true); }

// The modal loop of the top form. It returns when that form has been removed or the unit is
// turning off; in the latter case the forms stay on the stack for the destructor. The order
// matters: host requests are turned into an unwind first, then forms are removed, and switching
// off comes last, when at most the bottom form is left.
int FormManager::run() {
  UiHooks& hooks = uiHooks();
  formElapsed = 0;
  if (!unwindRequest && !closeRequest) redraw();
  for (;;) {
    tick();
    if (hostPowerOff.exchange(false)) switchingOff = 1;
    // A window close the power form cannot answer (a dialog that keeps it away is on top, or
    // the unwinding brought one up) switches off without asking.
    if (powerFormDisabled && hostClose.exchange(false)) switchingOff = 1;
    // The host's request closes the forms first, as the power key does.
    if (switchingOff && formVec.count > 1) unwindRequest = 1;
    if (unwindRequest) {
      const int r = removeAllForms();
      if (r) return r;
      // Still set means a form was removed, and this loop belonged to it. Cleared means the bottom
      // form was reached and its loop goes on.
      if (unwindRequest) return 0;
    }
    if (switchingOff && !powerFormDisabled) {
      switchingOff = powerFormBtnPressed = 0;
      config.switchOffUnasked();
    }
    if (closeRequest) {
      removeForm();
      return 0;
    }
    const bool charging = hooks.chargingShutdown();
    if ((charging || powerFormBtnPressed) && !powerFormDisabled) {
      // Set while the power form is open, so the nested loop it runs does not open a second one.
      powerFormDisabled = 1;
      hostClose.store(false);
      int16_t delay = 0;
      if (hooks.receiverAlive()) {
        Form::setStatusMessage(uiText(684), 3);
        delay = 2000;
      }
      hooks.openPowerForm(delay, charging);
      powerFormDisabled = powerFormBtnPressed = 0;
    }
    // Looks at the low 24 bits of keyMask; masking out higher bits alone raises no message.
    if ((keyMask & 0xFFFFFFu) != 0xFFFFFFu && hooks.timestamp() % 4 == 0)
      Form::setStatusMessage(uiText(468), 1);
    if (hooks.turningOff()) return 0;
    txSleep(20);
  }
}

namespace {

void drawBackground(DisplayAdapter* a, Frame* frame) {
  FormManager* m = FormManager::instance(nullptr);
  Image picture{};
  uint8_t transparency = 0;
  if (m->suppressBackground || !uiHooks().background(&picture, &transparency) || !picture.pixels)
    return;
  const int P = picture.height, H = a->height;
  int y;
  // A picture taller than the area moves with the list. With P 340, H 240 and D 400, scrolling by
  // 200 gives y = -50, and from 400 on y stays at -100, where the picture's lower edge meets the
  // area's: -100 + 340 = 240.
  if (frame && P > H) {
    const int content = frame->getComponentsHeight(), fh = frame->getHeight();
    const int sum = content + 2 * frame->padding;
    const int D = sum >= 2 * fh ? sum - fh : fh;
    // A list that ends above the frame's bottom scrolls past D: the picture stops at its end.
    y = -((frame->scrollPos < D ? frame->scrollPos : D) * (P - H) / (D ? D : 1));
  } else {
    y = (H - P) / 2;
  }
  const int x = (a->width - picture.width) / 2;
  // Percent transparency becomes a 0 to 255 value the other way round: 0 gives 255, 50 gives 128
  // and 100 gives 0.
  a->bitmap(picture.pixels, x, y, picture.width, picture.height,
            uint8_t(255 - transparency * 255 / 100), picture.bpp);
}

}  // namespace

void FormManager::redraw() {
  // This drawing is not recorded, so the stored digest no longer describes the screen.
  drawnDigest.unknown = true;
  drawScreen();
  root.display->reDraw();
}

void FormManager::redrawChanged(bool asked) {
  Form* f = topForm();
  if (asked || !f || !f->comparedBeforeDrawing()) {
    redraw();
    return;
  }
  DrawDigest now;
  DisplayAdapter::digest = &now;
  drawScreen();
  // Must be cleared before the real drawing, which would otherwise go into the digest again; it
  // also points to a local variable.
  DisplayAdapter::digest = nullptr;
  if (!now.same(drawnDigest)) {
    // The printing into the digest was this period's: the lists' pause after a roll-over
    // counts down once, as under a whole redraw.
    const uint8_t rollup = Frame::ticksFromLastRollup;
    drawScreen();
    Frame::ticksFromLastRollup = rollup;
    drawnDigest = now;
  }
  root.display->reDraw();
}

// Paints from back to front: header, background, title, buttons, first row, content. The status
// message comes last so that it lies over everything else.
void FormManager::drawScreen() {
  root.clear();
  DisplayAdapter a(&root);
  if (header) {
    Form::setColor(&a, 1);
    a.setDimensions(header->left, header->top, header->width, header->height);
    header->printForm(&a);
  }
  if (Form* f = topForm()) {
    const int y0 = f->top + (header ? header->top + header->height : 0);
    const int titleH = f->title ? Form::kTitleHeight : 0;
    const int rowH = f->firstRow ? f->firstRow->getHeight() : 0;
    const int d = titleH + rowH;
    // The full area runs from the title to the button bar, while f->height covers the content
    // alone.
    const uint16_t areaH = uint16_t(f->height + d + Form::kButtonsHeight);
    a.setDimensions(f->left, int16_t(y0), f->width, areaH);
    drawBackground(&a, f->content);
    f->printTitle(&a);
    f->printButtons(&a);
    Form::setColor(&a, 1);
    if (f->firstRow) {
      a.setDimensions(int16_t(f->left + 5), int16_t(y0 + titleH + 5), uint16_t(f->width - 10),
                      uint16_t(rowH));
      f->firstRow->printComponent(&a, false);
    }
    a.setDimensions(f->left, int16_t(y0 + d), f->width, f->height);
    DisplayAdapter b(&a);
    // Opaque content would hide what the form prints itself, so the order depends on the flag:
    // normally the form draws over its content, with the flag the content draws over the form.
    if (!(f->formFlags & Form::CONTENT_OPAQUE)) {
      f->printComponent(&b);
      Form::setColor(&a, 1);
      f->printForm(&b);
    } else {
      Form::setColor(&a, 1);
      f->printForm(&b);
      f->printComponent(&b);
    }
    a.setDimensions(f->left, int16_t(y0), f->width, areaH);
    f->printStatusMessage(&a);
  }
}
