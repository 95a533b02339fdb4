// Number boxes: a value edited in place (UP and DOWN by the step times 1, 10, 100 (1000 in
// the 32-bit box) chosen with MENU, ESC restores, releasing ENTER confirms, holding ENTER
// resets to the default), shown as a number with its unit and optionally as a bar.
#pragma once

#include "runtime/fwstring.h"
#include "ui/formcomponent.h"

template <typename T, int kFactors>
class NumberBox : public FormComponent {
public:
  enum : uint8_t {
    EDITING = 1,
    CONFIRM_PENDING = 2,
    NO_LIST_ICON = 4,
    SHOW_BAR = 8,
    SHOW_VALUE = 16,
    CENTRED_BAR = 32,
    MUTED_FRAME = 64,
    UNCLAMPED = 128,
  };
  enum : uint8_t { DECIMALS = 0x0F, OWNS_UNIT = 0x10, OFF_WHEN_ZERO = 0x20 };

  T value;
  T savedValue;
  T minimum;
  T maximum;
  T step;
  T defaultValue;
  uint8_t digits;
  Font_Enum font;
  uint8_t boxFlags;
  uint8_t numberFlags;
  uint8_t stepExponent;
  String* unit;

  NumberBox(T minimum, T maximum, T value, T step, uint8_t digits, String* unit, Font_Enum font);
  ~NumberBox() override;

  T selectedValue() const { return value; }
  void setValue(T v, bool apply);
  void applyValue();
  void setToAppend(String* unit);
  void setToAppend(const char* unit);
  void setDecimals(int d) { numberFlags = uint8_t((numberFlags & ~DECIMALS) | (d & DECIMALS)); }
  int decimals() const { return int(int8_t(uint8_t(numberFlags << 4)) >> 4); }
  bool editing() const { return boxFlags & EDITING; }
  // The number text as shown ("Off", or the value with its decimals, padded, and the unit).
  void valueText(String* out);

  bool setFocus(bool focus) override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printComponent(DisplayAdapter* adapter, bool focused) override;

private:
  void set(uint8_t bit, bool on) { boxFlags = uint8_t(on ? boxFlags | bit : boxFlags & ~bit); }
  void printBar(DisplayAdapter* a, int barWidth, bool focused);
};

class Intbox : public NumberBox<int16_t, 3> {
public:
  Intbox(int16_t minimum, int16_t maximum, int16_t value, int16_t step, uint8_t digits,
         String* unit, Font_Enum font)
      : NumberBox(minimum, maximum, value, step, digits, unit, font) {}
};

class Intbox32 : public NumberBox<int32_t, 4> {
public:
  Intbox32(int32_t minimum, int32_t maximum, int32_t value, int32_t step, uint8_t digits,
           String* unit, Font_Enum font)
      : NumberBox(minimum, maximum, value, step, digits, unit, font) {}
};
