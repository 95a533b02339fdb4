// The base of every screen: a scrolling frame below the status bar with an optional title,
// five soft-key captions along the bottom, a help page, and the operations the form stack
// calls (timer, result, drawing). Also the status line that every form shares.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/statussink.h"
#include "ui/fonttypes.h"
#include "ui/frame.h"
#include "ui/theme.h"

struct Image;

enum SoftKeyType : uint32_t {
  SOFTKEY_IMAGE = 0,
  SOFTKEY_TEXT = 1,
  SOFTKEY_TEXT_HIGHLIGHTED = 2,
  SOFTKEY_TEXT_DISABLED = 3,
  SOFTKEY_IMAGE_DISABLED = 4,
  SOFTKEY_IMAGE_HIGHLIGHTED = 5,
  SOFTKEY_EMPTY = 6,
};

// One soft-key slot: a String for the text types, an Image for the picture types.
struct SoftKey {
  SoftKeyType type;
  const void* content;
};

// Debug line of the title area: switched on by displayMemory, showing TestVar.
extern uint8_t displayMemory;
extern int32_t TestVar[5];

class Form : public Frame {
public:
  static constexpr int kSoftKeys = 5;
  static constexpr int kSoftKeyBar = 45;   // height taken by the soft-key bar
  static constexpr int kTitleHeight = 32;  // nominal height taken by a title
  static constexpr int kStatusCapacity = StatusSink::kCapacity;

  const String* title = nullptr;
  uint8_t outerMargin = 10;
  int16_t width = 480;
  int16_t height = 405;
  uint8_t backgroundFlag = 0;
  uint8_t softKeysVisible = 1;
  SoftKey softKeys[kSoftKeys];
  Frame* scrollFrame;
  uint8_t helpPage = 0;

  // Set once the help hint has been shown in this run.
  static uint8_t helpDisplayed;
  // The status line shared by all forms.
  static String statusMessage;
  static uint32_t messageTimeout;  // host ms at which the message expires
  static uint8_t messageNew;
  static uint8_t messageType;
  static uint8_t messageVoiceWaiting;

  Form();
  ~Form() override;

  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
  // True when the screen must be redrawn; called every getTimeout() ms.
  virtual bool timerCallback() { return false; }
  // Timer period in ms; 0 or less: no timer.
  virtual int16_t getTimeout() { return 0; }
  // The answer handed to the opener through the form stack's formResult.
  virtual int64_t returnValue() { return 0; }
  // Draws the content area.
  virtual void printForm(DisplayAdapter* surface);
  // True when what the form shows changes only through its keys, a timer callback that
  // returns true, the status line and the forms opened over it: the form stack then leaves it
  // on the screen as drawn instead of drawing it again every redraw period. A form that shows
  // live values (channels, telemetry, the time) keeps false.
  virtual bool stillBetweenChanges() { return false; }
  // True when printing the form has no effect but its drawing: the form stack then prints it
  // into a digest first (ui/display.h) and leaves the screen as drawn while the digest equals
  // the one taken at the last whole redraw. For forms that show live values, and menus.
  virtual bool comparedBeforeDrawing() { return false; }

  // Asks the form stack to close the top form at the end of the current tick.
  static void removeForm();
  // Power and trim keys; true when the key was one of them.
  static bool buttonClickedDefault(ButtonCode code, int count);
  static void handleTrim(int16_t trim, bool up);

  // How long a status message stays up unless its sender asks otherwise.
  static constexpr int kStatusSeconds = StatusSink::kSeconds;
  static void setStatusMessage(const char* text, int seconds);
  static void setStatusMessage(const String* text, int seconds);
  // Stop the Lua apps around screens that change the model or the card (saving their
  // parameters into the model), and start them again afterwards with init(value).
  static void disableLuaBackup();
  static void enableLuaLoad(int value);
  static void setStatusMessage(const char* text, uint8_t cls, uint8_t type, int seconds);
  static void setStatusMessage(const String* text, uint8_t cls, uint8_t type, int seconds);
  // Hands out the voice pair of the status message once; false when none is waiting.
  static bool getNewVoiceMessage(uint8_t* cls, uint8_t* type);
  static bool statusShowing();  // a status message is up (it may be fading)
  static void printStatusMessage(DisplayAdapter* surface);
  // Clears the status line (tests and start-up).
  static void resetStatus();

  void setTitle(const String* newTitle);
  void setDisableButtons(bool hidden);
  void setButton(int slot, SoftKeyType type, const String* text);
  void setButton(int slot, SoftKeyType type, const Image* picture);
  void clearButtons();
  // Adds `list` below the components added so far, which then stay in place: the list takes the
  // height they leave and scrolls on its own; the form itself no longer scrolls.
  void addScrollingList(Frame* list);
  static void setColor(DisplayAdapter* surface, ColorRole role);

  void doPrintSequence(DisplayAdapter* surface);
  void printTitle(DisplayAdapter* surface);
  void printButtons(DisplayAdapter* surface);
};

// Draws a text centred horizontally in the surface's box, its top at y (relative).
void drawTextCentred(DisplayAdapter* surface, const char* text, int y, Font_Enum font);
