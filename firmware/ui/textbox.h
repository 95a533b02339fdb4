// A text setting on a form row (a name, a password), right-aligned with an edit icon. Enter
// opens the full-screen text entry on the text; the change callback runs when it closes.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/component.h"
#include "ui/fonttypes.h"

class FormTextbox;

class Textbox : public FormComponent {
public:
  enum EchoMode : int32_t { NORMAL = 0, PASSWORD = 1 };
  // Shown instead of a password that is not empty, whatever its length.
  static const char* const PASSWORD_MASK;

  uint8_t byteMode;  // lengths in bytes instead of characters
  Font_Enum font;
  String text;
  int16_t maximum;
  EchoMode echoMode = NORMAL;
  int16_t scrollCounter = 0;  // a text cut by its box scrolls while its row holds the focus
  // A text too wide for the box is drawn in a narrower size (widget::fittingFont) before it is cut.
  bool narrowsToFit = false;

  Textbox(const String& text, int16_t maximum, Font_Enum font, bool byteMode);

  // The text entry of the active language: pinyin with Chinese, kana with Japanese, else the
  // plain one. The caller pushes it on the form stack.
  static FormTextbox* createEntry(String* target, int maximum, EchoMode echo, bool latinOnly,
                                  bool byteCounting);

  // The shown text, the edit icon when focusable and the margins.
  int16_t componentWidth() const override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
  // The text as drawn: the mask for a password that is not empty.
  const char* shownText() const;
};
