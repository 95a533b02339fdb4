// A screen of the first generation: a title, an optional fixed row, a scrolling content
// frame and five soft keys, under the status bar. The form owns its frame and first row,
// not its title nor the captions of its keys.
#pragma once

#include <stdint.h>

#include "runtime/colorprofile.h"
#include "runtime/statussink.h"
#include "ui/formcomponent.h"

class String;

// Soft-key looks: 0 picture on an active key, 1 text on an active key, 2 text on a marked
// key, 3 text on an inactive key, 4 picture on an inactive key, 5 picture on a marked key,
// 6 empty key; kinds above 6 draw nothing.
enum ButtonKind : uint32_t {
  KEY_PICTURE = 0,
  KEY_TEXT = 1,
  KEY_TEXT_MARKED = 2,
  KEY_TEXT_INACTIVE = 3,
  KEY_PICTURE_INACTIVE = 4,
  KEY_PICTURE_MARKED = 5,
  KEY_EMPTY = 6,
};

struct SoftKey {
  uint32_t kind;
  const void* caption;  // String* for kinds 1-3, Image* for 0, 4 and 5
};

class Form {
public:
  enum : uint8_t { CONTENT_OPAQUE = 0x10, OWN_FLAG = 0x20, BUTTONS_SHOWN = 0x40 };
  static constexpr int kTitleHeight = 32;
  static constexpr int kButtonsHeight = 25;
  static constexpr int kAreaHeight = 210;  // the screen under the status bar

  String* title;
  uint16_t width;
  uint16_t height;
  int16_t top;
  int16_t left;
  int16_t spare;
  int16_t contentTop;
  int16_t contentLeft;
  uint8_t formFlags;
  SoftKey buttons[5];
  Frame* content;
  Row* firstRow;
  uint8_t help;

  Form();
  virtual ~Form();
  virtual bool buttonClicked(ButtonCode code, int count);
  virtual bool timerCallback();
  virtual int getTimeout();
  virtual int64_t returnValue();
  virtual void printForm(DisplayAdapter* adapter);
  // True when printing the form has no effect but its drawing: the form stack then prints the
  // screen into a digest first (ui/displayadapter.h) and leaves it as drawn while the digest
  // equals the one taken for the last drawing. For forms that show live values and for the
  // menus; a scrolling list must be the content frame (its scrolling is drawn whole).
  virtual bool comparedBeforeDrawing() { return false; }

  void setComponent(Frame* frame) { content = frame; }
  void setFirstRow(Row* row);
  void setTitle(String* text);
  void setDisableButtons(bool disable);
  void setHelp(uint8_t page) { help = page; }
  uint8_t getHelp() const { return help; }
  static void setColor(DisplayAdapter* adapter, ColorRole role);
  // The colour role for a text textWidth wide that printForm draws at the form's x over a row
  // of the content frame: the focus bar's text role where the row draws its bar under the
  // text's middle, else the text role.
  // Where a row of the content frame stands on printForm's surface (its top, scrolled with the
  // list); -1 when it is not one of the frame's rows.
  int rowY(const FormComponent* row);
  template <int N>
  ColorRole textRoleOver(const SlotRow<N>* row, int x, int textWidth) const {
    if (!row || !content) return 1;
    const int p = content->padding;
    return row->textRoleAt(x - p + textWidth / 2, int(content->width) - 2 * p);
  }

  void removeForm();
  static constexpr int kStatusSeconds = StatusSink::kSeconds;  // how long a status message stays by default
  static constexpr int kStatusCapacity = StatusSink::kCapacity;  // bytes of the banner's text buffer
  static void setStatusMessage(const char* text, int seconds);
  static void setStatusMessage(String* text, int seconds);
  static void setStatusMessage(const char* text, uint8_t messageClass, uint8_t type, int seconds);
  static bool isNewStatusMessage();
  static bool isNewVoiceMessage();
  // Hands out the voice pair of the status message once; false when none is waiting.
  static bool getNewVoiceMessage(uint8_t* messageClass, uint8_t* type);

  // Loads the Lua applications unless they run (banner on failure), then their first step.
  static void enableLuaLoad(int arg);
  // Saves the running applications' parameters and closes them.
  static void disableLuaBackup();

  void handleTrim(int16_t trim, bool up);
  bool buttonClickedDefault(ButtonCode code, int count);

  void printComponent(DisplayAdapter* adapter);
  // For printForm: `rows` (a child of printForm's surface) becomes the content frame's inner area,
  // scrolled with its list, so that a line or picture drawn there at its row's place moves with
  // the row and is cut at the list's edges. A position of the content area is drawn there less
  // the value returned (the frame's padding) in x and y.
  int listSurface(DisplayAdapter* rows);
  void printTitle(DisplayAdapter* adapter);
  // Where a title textWidth wide starts on a form width wide: centred, unless that runs
  // under the help mark (when shown); then it ends before the mark.
  static int titleX(int width, int textWidth, bool helpIcon);
  void printButtons(DisplayAdapter* adapter);
  void printStatusMessage(DisplayAdapter* adapter);
  // The status banner's lines: the text split at its newlines, and a line wider than `room`
  // pixels in `font` at its last blank that fits (after its last character that fits when it
  // has no such blank); the last line takes the rest. Returns the count.
  static constexpr int kStatusLines = 3;
  static constexpr int kStatusMargin = 5;
  static int statusLines(const char* text, int room, Font_Enum font, String* lines, int capacity);
};
