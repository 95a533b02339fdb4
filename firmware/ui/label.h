// Text leaves of a form row: a fixed text that scrolls sideways while its row holds the focus,
// and a template whose parts in braces are integer expressions evaluated at every redraw.
// Also the small drawing helpers the value components share.
#pragma once

#include <stdint.h>

#include "runtime/expr.h"
#include "runtime/fwstring.h"
#include "ui/component.h"
#include "ui/fonttypes.h"
#include "ui/theme.h"

class DisplayAdapter;

namespace widget {
// Width of a whole UTF-8 text in the font; 0 for null or empty.
int textWidth(const char* text, Font_Enum font);
inline int textWidth(const String& text, Font_Enum font) { return textWidth(text.data, font); }
// Draws a text at (x, y) of the surface's box, when the surface can show something.
void drawText(const DisplayAdapter* surface, int x, int y, const char* text, Font_Enum font);
// Current_Color := the colour of the role.
void useColor(ColorRole role);
// The colour of the role with its alpha byte replaced.
uint32_t colorWithAlpha(ColorRole role, uint8_t alpha);
// The list icon (15 x 15) in the current colour at (x, y) of the surface's box.
void drawListIcon(const DisplayAdapter* surface, int x, int y);
// Width the list icon takes beside a value: the icon and a gap of 5.
int listIconSpace();
// The step of a text that does not fit its box by `overflow` pixels and scrolls while `active`:
// a pause of 25 redraws, one pixel a redraw to its end, a rest, and again. Returns how far the
// text is moved left now; `counter` keeps the place between redraws.
int scrollShift(int16_t* counter, int overflow, bool active);
// `font` when `text` takes at most `room` pixels in it, else the first narrower size of its face
// that holds it, the narrowest when none does. A font without narrower sizes stays as it is.
Font_Enum fittingFont(const char* text, Font_Enum font, int room);
// Set by scrollShift when a text scrolls (cleared by the form stack before it draws a frame):
// a form that shows one moves on every redraw.
extern uint8_t textScrolling;
// A width held in 16 bits: saturated at the ends.
inline int16_t clampWidth(int w) { return int16_t(w > 32767 ? 32767 : w < -32768 ? -32768 : w); }
}  // namespace widget

class Label : public FormComponent {
public:
  enum : int32_t { ALIGN_CENTRED = 0, ALIGN_LEFT = 1, ALIGN_RIGHT = 2 };

  String text;
  Font_Enum font;
  int32_t alignment;
  int16_t scrollCounter = 0;
  // A text too wide for the box is drawn in a narrower size (widget::fittingFont) before it is cut.
  bool narrowsToFit = false;

  Label(const char* text, bool right, int16_t margin, Font_Enum font);

  int16_t componentWidth() const override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

class LabelFormatted : public FormComponent {
public:
  enum : uint8_t { ALIGN_BIT_RIGHT = 0x1, ALIGN_BIT_CENTRED = 0x2, ALIGN_BITS = 0x7 };

  String templateText;
  Expr::Resolver resolver = nullptr;  // set by the owning form
  void* resolverContext = nullptr;
  Font_Enum font;
  uint8_t alignBits;

  LabelFormatted(const String& templateText, bool align, int16_t margin, Font_Enum font);

  // The text shown now: the template with every "{expression}" replaced by its value.
  // After "}" a digit d writes the value with d decimals; "x" writes it in hexadecimal (d
  // digits, zero-padded, masked to d digits when d is not 0).
  void formatText(String* out);

  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};
