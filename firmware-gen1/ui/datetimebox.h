// Date and time boxes, edited part by part: ENTER walks through the parts, ESC back, UP and
// DOWN change the edited part within its limits (no wrap-around, no carry).
#pragma once

#include "ui/formcomponent.h"

// The part-by-part editing both boxes share: ENTER to the next part (the last one ends
// editing), ESC to the previous one, UP and DOWN step the edited part, MENU is swallowed.
class PartsBox : public FormComponent {
public:
  Font_Enum font;
  int8_t editPart;  // -1 not editing

  bool setFocus(bool focus) override;
  bool buttonClicked(ButtonCode code, int count) override;

protected:
  explicit PartsBox(Font_Enum font);
  // The part after (before) the current one, -1 when editing ends.
  virtual int nextPart() const = 0;
  virtual int previousPart() const = 0;
  // Steps the edited part by delta within its limits.
  virtual void stepPart(int delta) = 0;
};

class Datebox : public PartsBox {
public:
  uint16_t year;
  uint8_t month;
  uint8_t day;
  // editPart: 0 year, 1 month, 2 day

  Datebox(uint16_t year, uint8_t month, uint8_t day, Font_Enum font);
  // Year 2000-2100, month 1-12, day within the month (0 becomes 1).
  void setValue(int year, int month, int day);
  void getValue(uint16_t* year, uint8_t* month, uint8_t* day) const;
  static int daysInMonth(int year, int month);
  void printComponent(DisplayAdapter* adapter, bool focused) override;

protected:
  int nextPart() const override { return editPart == 2 ? -1 : editPart + 1; }
  int previousPart() const override { return editPart - 1; }
  void stepPart(int delta) override;
};

class Timebox : public PartsBox {
public:
  enum : uint8_t { SHOW_HOURS = 1 };
  int8_t hours;
  int8_t minutes;
  int8_t seconds;
  // editPart: 0 sign, 1 hours, 2 minutes, 3 seconds
  bool duration;    // hours up to 99 and a sign
  bool negative;
  uint8_t timeFlags;

  Timebox(bool duration, bool negative, int8_t hours, int8_t minutes, int8_t seconds,
          Font_Enum font);
  Timebox(bool duration, int milliseconds, Font_Enum font);
  void setValue(bool negative, int hours, int minutes, int seconds);
  void setValue(int milliseconds);
  void getValue(bool* negative, int8_t* hours, int8_t* minutes, int8_t* seconds) const;
  int getValue() const;
  void allowFormat(bool showHours);
  void printComponent(DisplayAdapter* adapter, bool focused) override;

protected:
  int nextPart() const override;
  int previousPart() const override;
  void stepPart(int delta) override;
};
