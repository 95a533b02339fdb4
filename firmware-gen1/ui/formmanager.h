// The form stack of the first generation: every form runs a modal loop that ticks the
// firmware, hands the keys to the top form, runs the timers and redraws every 40 ms.
#pragma once

#include <stdint.h>

#include "runtime/vector.h"
#include "ui/displayadapter.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class FormManager {
public:
  static constexpr int kRepeatDelay = 800;    // ms held before a key repeats
  static constexpr int kRepeatPeriod = 100;   // ms between repeats
  static constexpr int kRepeatCarry = 80;     // time carried over a repeat, at most
  static constexpr int kRedrawPeriod = 39;    // redraw after more than this many ms

  int64_t result;
  DisplayAdapter root;
  int16_t headerElapsed;
  int16_t headerTimeout;
  int16_t formElapsed;
  int16_t formTimeout;
  int16_t redrawElapsed;
  uint8_t closeRequest;
  uint8_t unwindRequest;
  uint8_t menuTapped;
  uint8_t ignoreHeldKeys;
  uint8_t keyConsumed;
  uint8_t screenshotLatch;
  uint8_t suppressBackground;
  uint8_t transferOpen;  // set by the file-transfer dialog while open
  uint32_t keyMask;

  // The manager; created over display when there is none yet and display is not null.
  static FormManager* instance(Display* display);
  // Deletes the manager and resets the form unit's state (the forms left are deleted).
  static void destroy();
  ~FormManager();

  // Asked by the host from any thread: the transmitter switches off without asking, as when
  // the power form is confirmed (every form closed, everything saved). Held while the start-up
  // form runs alone, so settings not yet read are never written.
  static void requestPowerOff();
  // The host window's close, beside its tap of the power key: when a dialog that keeps the
  // power form away is on top, the transmitter switches off as on requestPowerOff.
  static void requestClose();

  int addForm(Form* form, bool ignoreHeld);
  int removeForm();
  int removeAllForms();
  int setHeader(Form* header);
  Form* getHeader();
  void setReceiverDifferentTimeout(int16_t ms);

  // The key event of this tick (lowest new bit, a repeat, or BTN_RELEASE) or 0.
  unsigned buttonPressed(unsigned mask, int* count, int16_t elapsed);
  bool tick();
  int run();
  void redraw();
  void checkScreenshot();

  Form* topForm();
  int formCount();
  // Called at the start of every tick when set (the emulator's trace for window tests).
  static void setTickProbe(void (*probe)());

private:
  explicit FormManager(Display* display);
  bool pollKeys(int16_t elapsed);
  // The tick's redraw; a redraw that no key, form timer or scroll asked for leaves a form
  // compared before drawing as drawn while what it would draw is the same.
  void redrawChanged(bool asked);
  // The screen's drawing without its publishing.
  void drawScreen();
};

// Program-wide state of the form unit.
extern uint8_t powerFormDisabled;   // a system dialog is open
extern uint8_t powerFormBtnPressed;
extern int16_t rejectTimeout;
extern int32_t displayTimeout;      // backlight countdown in ms, -1 off
extern int16_t helpTimeout;         // ms since the last key press, up to 32000
extern uint8_t helpDisplayed;

// The status banner and its announcement.
extern String statusMessage;
extern uint64_t messageTimeout;  // ms of txGetTime
extern uint8_t messageNew;
extern uint8_t messageClass;
extern uint8_t messageType;
extern uint8_t messageVoiceWaiting;
