// The form stack and its modal loop. addForm runs the pushed form until it closes; a handler
// that opens another form nests a further loop on the same thread. Each tick runs the
// background checks, the system alarms and the model's per-tick services, then hands the key
// event to the top form, runs the timers and redraws.
#pragma once

#include <stdint.h>

#include "runtime/vector.h"
#include "ui/component.h"
#include "ui/display.h"

class Form;
class Frame;
class Model;

class FormManager {
public:
  static constexpr uint32_t kTickMs = 20;
  static constexpr int16_t kMaxElapsed = 200;
  static constexpr int16_t kRedrawMs = 40;
  static constexpr int16_t kFirstRepeatMs = 800;
  static constexpr int16_t kRepeatMs = 100;

  // addForm results
  enum : int { ADD_OK = 0, ADD_NO_ROOM = 1, ADD_NULL = 7 };

  int64_t formResult = 0;
  DisplayAdapter screenAdapter;
  int16_t headerElapsed = 0;
  int16_t headerTimeout = 0;
  int16_t formElapsed = 0;
  int16_t formTimeout = 0;
  int16_t redrawElapsed = 0;
  uint8_t closeRequested = 0;
  uint8_t removeAllRequested = 0;
  uint8_t menuTapArmed = 0;
  uint8_t ignoreHeldKeys = 1;
  uint8_t screenshotLatch = 1;
  uint32_t enabledKeys = 0xFFFFFFFF;
  // Set by whatever may change what the top form shows (a key, a timer callback or a list
  // scroll asking for a redraw, the form stack): the next redraw of the tick draws the whole
  // screen. While it is clear and the top form is still between changes, the tick's redraw
  // draws the status bar alone and leaves the rest of the last frame as it is.
  uint8_t formChanged = 1;

  // The one manager; created on first use. The argument is not used.
  static FormManager* instance(Display* display = nullptr);

  // Asked by the host from any thread: the transmitter switches off as when the power form is
  // confirmed (every form closed, the model and the settings saved), without asking.
  static void requestPowerOff();

  // Pushes the form and runs it until it is closed: 0; 7 for a null form; 1 when the stack
  // cannot grow (the form is then deleted without being shown).
  int addForm(Form* form, bool ignoreHeld);
  int run();
  bool tick(bool noRedraw);
  // The key event of the mask: a newly pressed key, a repeat of a held one, BUTTON_RELEASED
  // when everything was let go, else 0. *count receives the event count of a key event.
  ButtonCode buttonPressed(uint32_t mask, int* count, int16_t elapsedMs);
  // Draws the whole screen.
  void redraw();
  // Any thread (a host that changed what forms show): the next redraw draws the whole screen.
  static void invalidate();
  int removeForm();
  int removeAllForms();
  void setHeader(Form* form);
  Form* getHeader() const;
  // The model's background picture, over an area that holds the background colour alone.
  void drawBackground(DisplayAdapter* surface, Frame* frame);

  void checkScreenshot();
  void checkReceiverBind(Model* model, int16_t elapsedMs);
  void checkDeviceCommand(Model* model);
  void setReceiverDifferentTimeout(int16_t ms);

  int formCount() const;
  Form* topForm() const;

  // Deletes every form and puts the manager and its module state back to the start.
  void reset();

  // Probe for tests: called with the name of each per-tick service just before it runs.
  typedef void (*TickProbe)(const char* service);
  static void setTickProbe(TickProbe probe);

  ~FormManager();

private:
  FormManager();
  FormManager(const FormManager&) = delete;
  FormManager& operator=(const FormManager&) = delete;

  void dispatchKey(int16_t elapsedMs, bool* result);
  void runModelServices(int16_t elapsedMs);
  void showPowerForm();
  void refocus(Form* form, bool pickFirst);
  // The tick's redraw: the status bar alone when nothing else can have changed, else redraw().
  void redrawChanged();
  // The digest of what the top form would print into the form area now (nothing is drawn).
  DrawDigest printedDigest(Form* top);
  // Counters of the background checks back to the start (checks.cpp).
  void resetChecks();
};

// State of the form stack shared with the forms (module level of the manager).
extern Vector<Form*> formVec;
extern uint16_t helpTimeout;    // ms without key activity, capped at 32000
extern int16_t rejectTimeout;   // ms during which the receiver check is suspended
extern uint8_t powerFormDisabled;
extern uint8_t powerFormBtnPressed;
extern uint8_t powerFormRequest;
extern int32_t displayTimeout;  // ms until the backlight goes off; -1 never
