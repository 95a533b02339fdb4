// The number field of the settings forms: a 32-bit value with a range, a step, decimals and
// an optional suffix, shown right-aligned as text, as a horizontal bar, or both.
// Enter starts editing; Up and Down step (Menu multiplies the step by 10, 100, 1000); a short
// Enter confirms on release; Enter held until it repeats restores the default; Escape
// restores the confirmed value. Every change calls the change callback at once.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/component.h"
#include "ui/fonttypes.h"

class Intbox32 : public FormComponent {
public:
  enum : uint16_t {
    ENTER_PENDING = 0x0001,   // Enter pressed in edit mode, not yet released
    HIDE_ICON = 0x0002,       // no list icon
    SHOW_BAR = 0x0004,
    SHOW_NUMBER = 0x0008,     // set by the constructor
    CENTRED_BAR = 0x0010,     // the bar grows left or right from the middle
    KEEP_TRACK_COLOR = 0x0020,  // the bar of a component that is not focusable: track colour
    SAVED_UNCLAMPED = 0x0040,   // setValue with alsoSaved takes the value without clamping
    DECIMALS_SHIFT = 7,
    DECIMALS_MASK = 0x0780,   // signed 4-bit number of decimals
    OWNS_SUFFIX = 0x0800,
    ZERO_IS_OFF = 0x1000,     // a value of 0 shows "Off"
  };

  int32_t value;
  int32_t savedValue;
  int32_t minimum;
  int32_t maximum;
  int32_t step;
  int32_t defaultValue;
  uint8_t width;  // minimum digits, filled with blanks on the left
  Font_Enum font;
  uint16_t options = SHOW_NUMBER;
  uint8_t exponent = 0;  // 0-3: the step is multiplied by 10 to this power
  String* suffix;

  // The value is taken unclamped as value, saved value and default value; the suffix is
  // borrowed.
  Intbox32(int32_t minimum, int32_t maximum, int32_t value, int32_t step, uint8_t width,
           String* suffix, Font_Enum font);
  ~Intbox32() override;

  int decimals() const;
  void setDecimals(int decimals);
  void setOption(uint16_t option, bool on) {
    options = on ? uint16_t(options | option) : uint16_t(options & ~option);
  }

  // Sets the value (clamped unless SAVED_UNCLAMPED and alsoSaved); calls the callback when it
  // changed.
  void setValue(int32_t v, bool alsoSaved);
  // A borrowed suffix.
  void setToAppend(String* text);
  // An owned copy of the text as suffix (none for null).
  void setToAppend(const char* text);
  // The shown text, its width, and the width reserved for it (at least the text's).
  String getTextFormatted(int16_t* textWidth, int16_t* reservedWidth) const;

  int16_t componentWidth() const override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;

private:
  int32_t clamped(int64_t v) const;
  void changed();
  void drawBar(DisplayAdapter* surface, int barWidth, bool focused);
};
