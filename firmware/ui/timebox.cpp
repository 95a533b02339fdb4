/*
 * Edits a time or a date one field at a time: Enter moves to the next field and finally ends
 * editing, Esc moves back, and UP and DOWN step the field in editPosition. Each step is written to
 * the stored value at once and reported through changeCallback, so leaving with Esc does not
 * restore the earlier value. Both boxes limit their fields whenever they are set, and both draw
 * through FieldWriter, which works from the right edge to the left.
 */
#include "ui/timebox.h"

#include "runtime/fwstring.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/formmanager.h"
#include "ui/label.h"
#include "ui/theme.h"

// February has its common length here; daysInMonth handles leap years before it reads the table.
const uint8_t MonthDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

namespace {

int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// Lays value fields out from the right edge of the surface: the first field rightmost, each
// further one left of a separator. The highlighted field (-1: none) gets the selection box.
class FieldWriter {
public:
  FieldWriter(DisplayAdapter* s, int margin, Font_Enum f, ColorRole role)
      : surface(s), font(f), plain(role), h(s->height()) {
    // Each field has 2 pixels of padding on both sides. Starting 2 pixels inside the margin makes
    // the last digit end exactly at it: with a margin of 10, at width - 10.
    x = s->width() - (margin >= 2 ? margin - 2 : 0);
  }

  void separator(const char* text) {
    x -= widget::textWidth(text, font);
    widget::useColor(plain);
    widget::drawText(surface, x < 0 ? 0 : x, 0, text, font);
  }

  void field(const char* text, bool highlighted) {
    const int tw = widget::textWidth(text, font);
    x -= tw + 4;
    if (highlighted) {
      widget::useColor(COLOR_SELECTION);
      // The rectangle is given the surface's offset on top of x, while drawText takes positions
      // relative to the surface.
      surface->filledRoundedRectangle(surface->offsetX() + x, surface->offsetY(), tw + 4, h, 5);
      widget::useColor(COLOR_SELECTION_TEXT);
    } else {
      widget::useColor(plain);
    }
    widget::drawText(surface, x + 2 < 0 ? 0 : x + 2, 0, text, font);
  }

private:
  DisplayAdapter* surface;
  Font_Enum font;
  ColorRole plain;
  int h;
  int x;
};

// Two (or `width`) digits, zero-filled.
String digits(int value, int width) {
  String s;
  s.int2string(value, 0, uint8_t(width), '.', true);
  return s;
}

}  // namespace

// ---- Timebox --------------------------------------------------------------------------------

Timebox::Timebox(bool duration_, bool negative_, int h, int m, int s, Font_Enum font_)
    : font(font_), duration(duration_ ? 1 : 0) {
  margin = 10;
  flags |= FLAG_FOCUSABLE;
  setValue(negative_, h, m, s);
}

Timebox::Timebox(bool duration_, int milliseconds, Font_Enum font_)
    : font(font_), duration(duration_ ? 1 : 0) {
  margin = 10;
  flags |= FLAG_FOCUSABLE;
  setValue(milliseconds);
}

// Fields are limited one by one without a carry: a minute step up from 59 stays at 59 and leaves
// the hours alone. The arguments are int so that a step down from 0 arrives as -1 and becomes 0,
// instead of wrapping in a byte.
void Timebox::clampFields(int h, int m, int s) {
  hours = uint8_t(clampInt(h, 0, maxHours()));
  minutes = uint8_t(clampInt(m, 0, 59));
  seconds = uint8_t(clampInt(s, 0, 59));
}

void Timebox::setValue(bool negative_, int h, int m, int s) {
  // Only a duration keeps a sign; a time of day drops it.
  negative = duration && negative_ ? 1 : 0;
  clampFields(h, m, s);
}

void Timebox::setValue(int milliseconds) {
  // Widened so that the lowest int can be negated without overflow.
  int64_t t = milliseconds;
  negative = 0;
  if (t < 0) {
    // A time of day cannot be negative, so it becomes 0:00:00.
    if (!duration) {
      hours = minutes = seconds = 0;
      return;
    }
    negative = 1;
    t = -t;
  }
  // Fractions of a second are dropped: -3725900 ms gives 3725 seconds, shown as -01:02:05 by a
  // duration with hours.
  const int64_t s = t / 1000;
  seconds = uint8_t(s % 60);
  minutes = uint8_t((s / 60) % 60);
  const int64_t h = s / 3600;
  // Too many hours are cut to the limit, while minutes and seconds keep their remainders.
  hours = uint8_t(h > maxHours() ? maxHours() : h);
}

void Timebox::getValue(bool* negative_, uint8_t* h, uint8_t* m, uint8_t* s) const {
  if (negative_) *negative_ = negative != 0;
  if (h) *h = hours;
  if (m) *m = minutes;
  if (s) *s = seconds;
}

int Timebox::getValue() const {
  // Fits an int for any stored value, since even 255 hours stay below 922 million milliseconds.
  const int ms = seconds * 1000 + minutes * 60000 + hours * 3600000;
  return negative ? -ms : ms;
}

int16_t Timebox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

// Stepping by ++ and -- relies on the positions being numbered in the order sign, hours, minutes,
// seconds. Hidden hours and the sign of a time of day are stepped over in both directions.
bool Timebox::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) return true;
  const bool editing = isEditing();
  const uint8_t firstTimeField = hoursShown() ? POS_HOURS : POS_MINUTES;
  switch (code) {
    case BUTTON_ENTER:
      if (editing && editPosition == POS_SECONDS) {
        setEditing(false);
        editPosition = POS_SIGN;
        FormManager::instance()->ignoreHeldKeys = 1;
      } else if (!editing) {
        // Editing starts only if the box can take the focus.
        if (setFocus()) setEditing(true);
        editPosition = duration ? uint8_t(POS_SIGN) : firstTimeField;
      } else {
        ++editPosition;
        if (!hoursShown() && editPosition == POS_HOURS) editPosition = POS_MINUTES;
        if (!duration && editPosition == POS_SIGN) editPosition = firstTimeField;
      }
      return true;
    case BUTTON_ESC:
      if (!editing) return false;
      --editPosition;
      // Esc from the minutes lands on the hidden hours, so it goes on to the sign of a duration,
      // or out of editing for a time of day.
      if (!hoursShown() && editPosition == POS_HOURS) {
        editPosition = duration ? uint8_t(POS_SIGN) : uint8_t(POS_NONE);
      } else if (!duration && editPosition == POS_SIGN) {
        editPosition = POS_NONE;
      }
      if (editPosition == POS_NONE) setEditing(false);
      return true;
    case BUTTON_MENU:
      // While editing, the menu key is reported as handled so that it does not act elsewhere.
      return editing;
    case BUTTON_UP:
    case BUTTON_DOWN: {
      if (!editing) return false;
      const int d = code == BUTTON_UP ? 1 : -1;
      int h = hours, m = minutes, s = seconds;
      switch (editPosition) {
        // With two signs only, UP and DOWN both toggle.
        case POS_SIGN: negative = negative ? 0 : 1; break;
        case POS_HOURS: h += d; break;
        case POS_MINUTES: m += d; break;
        case POS_SECONDS: s += d; break;
        default: break;
      }
      if (!duration) negative = 0;
      clampFields(h, m, s);
      // Called for each press, even where the limit left the value unchanged.
      if (changeCallback) changeCallback(callbackContext, this);
      return true;
    }
    default:
      return false;
  }
}

void Timebox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const bool editing = isEditing();
  // During editing the selection box marks the active field, so the others go back to the plain
  // row colour.
  FieldWriter out(surface, margin, font, focused && !editing ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT);
  // Listed from seconds to hours because FieldWriter places the first field rightmost; the sign
  // therefore comes last.
  const uint8_t values[3] = {seconds, minutes, hours};
  const uint8_t positions[3] = {POS_SECONDS, POS_MINUTES, POS_HOURS};
  const int shown = hoursShown() ? 3 : 2;
  for (int i = 0; i < shown; ++i) {
    if (i > 0) out.separator(":");
    out.field(digits(values[i], 2).data, editing && editPosition == positions[i]);
  }
  if (duration) out.field(negative ? "-" : "+", editing && editPosition == POS_SIGN);
}

// ---- Datebox --------------------------------------------------------------------------------

Datebox::Datebox(int y, int m, int d, Font_Enum font_) : font(font_) {
  margin = 10;
  flags |= FLAG_FOCUSABLE;
  setValue(y, m, d);
  editPosition = POS_YEAR;
}

// 2000 and 2024 have 29 days in February, 1900 has 28. A month outside 1 to 12 gives 31.
int Datebox::daysInMonth(int y, int m) {
  if (m < 1 || m > 12) return 31;
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return MonthDays[m - 1];
}

void Datebox::setValue(int y, int m, int d) {
  year = uint16_t(clampInt(y, kMinYear, kMaxYear));
  month = uint8_t(clampInt(m, 1, 12));
  // The day is limited last because its range depends on the year and month just stored. February
  // 29 with the year stepped by one becomes 28, and stepping back does not bring the 29 again.
  day = uint8_t(clampInt(d, 1, daysInMonth(year, month)));
}

void Datebox::getValue(uint16_t* y, uint8_t* m, uint8_t* d) const {
  if (y) *y = year;
  if (m) *m = month;
  if (d) *d = day;
}

int16_t Datebox::componentWidth() const {
  String text = digits(year, 4);
  text.append('/');
  text.append(digits(month, 2));
  text.append('/');
  text.append(digits(day, 2));
  // Three fields carry 4 pixels of padding each, 12 in all; the outer 2 on each side lie within
  // the margins, which leaves 8 to add.
  return int16_t(widget::textWidth(text, font) + 2 * margin + 8);
}

int16_t Datebox::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

bool Datebox::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) return true;
  const bool editing = isEditing();
  switch (code) {
    case BUTTON_ENTER:
      if (editing && editPosition == POS_DAY) {
        setEditing(false);
        editPosition = POS_YEAR;
        FormManager::instance()->ignoreHeldKeys = 1;
      } else if (!editing) {
        if (setFocus()) setEditing(true);
        editPosition = POS_YEAR;
      } else {
        ++editPosition;
      }
      return true;
    case BUTTON_ESC:
      if (!editing) return false;
      // The year is the first field, so Esc there ends editing instead of stepping back.
      if (editPosition == POS_YEAR)
        setEditing(false);
      else
        --editPosition;
      return true;
    case BUTTON_MENU:
      return editing;
    case BUTTON_UP:
    case BUTTON_DOWN: {
      if (!editing) return false;
      const int d = code == BUTTON_UP ? 1 : -1;
      // Every step passes through setValue, so a month step also limits the day: May 31 stepped
      // down becomes April 30. December stepped up stays December and the year does not change.
      switch (editPosition) {
        case POS_YEAR: setValue(year + d, month, day); break;
        case POS_MONTH: setValue(year, month + d, day); break;
        case POS_DAY: setValue(year, month, day + d); break;
        default: break;
      }
      if (changeCallback) changeCallback(callbackContext, this);
      return true;
    }
    default:
      return false;
  }
}

void Datebox::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const bool editing = isEditing();
  FieldWriter out(surface, margin, font, focused && !editing ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT);
  // Written day first, so that the row reads year/month/day from the left.
  out.field(digits(day, 2).data, editing && editPosition == POS_DAY);
  out.separator("/");
  out.field(digits(month, 2).data, editing && editPosition == POS_MONTH);
  out.separator("/");
  out.field(digits(year, 4).data, editing && editPosition == POS_YEAR);
}
