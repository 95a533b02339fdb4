// Time and date fields of a form row. Enter starts editing on the first field and moves to the
// next, Escape to the previous one; Up and Down change the highlighted field by one, held at
// its limits (no wrap-around). Every change calls the change callback at once: the owning
// form reads the value with getValue.
#pragma once

#include <stdint.h>

#include "ui/component.h"
#include "ui/fonttypes.h"

// A time of day (hours 0-23) or a signed duration (hours 0-99).
class Timebox : public FormComponent {
public:
  enum : uint8_t { HOURS_SHOWN = 0x1 };
  enum : uint8_t { POS_SIGN = 0, POS_HOURS = 1, POS_MINUTES = 2, POS_SECONDS = 3, POS_NONE = 255 };

  uint8_t hours = 0;
  uint8_t minutes = 0;
  uint8_t seconds = 0;
  Font_Enum font;
  uint8_t editPosition = POS_SIGN;
  uint8_t duration;
  uint8_t negative = 0;
  uint8_t boxFlags = HOURS_SHOWN;

  Timebox(bool duration, bool negative, int hours, int minutes, int seconds, Font_Enum font);
  Timebox(bool duration, int milliseconds, Font_Enum font);

  void setValue(bool negative, int hours, int minutes, int seconds);
  void setValue(int milliseconds);
  void getValue(bool* negative, uint8_t* hours, uint8_t* minutes, uint8_t* seconds) const;
  // Milliseconds, negative for a negative duration.
  int getValue() const;
  bool hoursShown() const { return (boxFlags & HOURS_SHOWN) != 0; }

  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;

private:
  void clampFields(int h, int m, int s);
  uint8_t maxHours() const { return duration ? 99 : 23; }
};

// A calendar date, years 2000-2100.
class Datebox : public FormComponent {
public:
  enum : uint8_t { POS_YEAR = 0, POS_MONTH = 1, POS_DAY = 2 };
  static constexpr int kMinYear = 2000;
  static constexpr int kMaxYear = 2100;

  uint16_t year = kMinYear;
  uint8_t month = 1;
  uint8_t day = 1;
  Font_Enum font;
  uint8_t editPosition = POS_YEAR;

  Datebox(int year, int month, int day, Font_Enum font);

  // Year held to 2000-2100, month to 1-12, day to 1 and the month's length in that year.
  void setValue(int year, int month, int day);
  void getValue(uint16_t* year, uint8_t* month, uint8_t* day) const;
  static int daysInMonth(int year, int month);

  int16_t componentWidth() const override;
  int16_t componentHeight() const override;
  void printComponent(DisplayAdapter* surface, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};

// Month lengths of a common year.
extern const uint8_t MonthDays[12];
