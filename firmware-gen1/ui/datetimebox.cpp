/*
 * Shows a date or a time as separate parts and lets the buttons edit one part at a time. A button
 * press reaches buttonClicked, which moves editPart through nextPart or previousPart, or changes
 * the value through stepPart. The steppers hand the new numbers to setValue, which clamps them, so
 * a part stops at its limit and leaves its neighbours alone, except that a shorter month can lower
 * the day. printComponent lays the parts out from the right edge and uses editPart to pick the
 * highlighted one.
 */
#include "ui/datetimebox.h"

#include "runtime/colorprofile.h"
#include "runtime/fwstring.h"

namespace {

int clampInt(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

// One part of a date or time: a fill of role 4 from one pixel left of it while it is
// edited (text in role 5), else role 3 when focused or role 1.
void drawPart(DisplayAdapter* a, int x, int fillWidth, const char* text, bool edited,
              bool focused, Font_Enum font, int height) {
  if (x < 0) x = 0;
  if (edited) {
    a->setColor(GetColor(4));
    // fillWidth is the text width plus 2, so starting one pixel early leaves a one-pixel rim on
    // both sides of the text.
    a->filledRectangle(x - 1 > 0 ? x - 1 : 0, 0, unsigned(fillWidth), unsigned(height));
    a->setColor(GetColor(5));
    a->string(x, 0, text, Font_Enum(font | 8));
  } else {
    a->setColor(GetColor(focused ? 3 : 1));
    a->string(x, 0, text, Font_Enum(focused ? font | 8 : font & ~8));
  }
}

void drawSeparator(DisplayAdapter* a, int x, const char* text, bool focused, Font_Enum font) {
  a->setColor(GetColor(focused ? 3 : 1));
  a->string(x < 0 ? 0 : x, 0, text, Font_Enum(focused ? font | 8 : font & ~8));
}

// The focus frame of a box that is not being edited, from 2 pixels left of its first part.
void drawFocusFrame(DisplayAdapter* a, int left, int padding, int height) {
  a->setColor(GetColor(2));
  const int x = left < 2 ? 0 : left - 2;
  // The right edge ends 2 pixels past the last part: with width 200, left 100 and padding 10 the
  // frame starts at 98 and is 94 wide, ending at 192.
  a->rectangle(x, 0, unsigned(a->width - left - padding + 4), unsigned(height));
}

void twoDigits(String* s, int v) { s->uint2string(unsigned(v), 0, 2, '.', true); }

}  // namespace

// ---- Datebox

// ---- PartsBox

PartsBox::PartsBox(Font_Enum f) : FormComponent(true), font(f), editPart(-1) {
  width = 0xFFFF;
  padding = 10;
  height = uint16_t(Font::getFontHeight(f));
}

bool PartsBox::setFocus(bool focus) {
  // Losing focus ends editing, so the next focus starts with no part selected. Steps already made
  // are kept.
  if (!focus) editPart = -1;
  return FormComponent::setFocus(focus);
}

bool PartsBox::buttonClicked(ButtonCode code, int) {
  switch (code) {
    case BTN_ENTER:
      // From -1 this opens the first part; after the last part nextPart gives -1 again and the
      // focus is handed back.
      editPart = int8_t(nextPart());
      if (editPart < 0) returnFocus();
      break;
    case BTN_ESC:
      // Outside editing the key is reported as unhandled and preventDefault is skipped, which
      // leaves it to the caller.
      if (editPart < 0) return false;
      editPart = int8_t(previousPart());
      if (editPart < 0) returnFocus();
      break;
    case BTN_UP:
    case BTN_DOWN:
      if (editPart < 0) return false;
      stepPart(code == BTN_UP ? 1 : -1);
      // Comes after the step so that the callback reads the new value. It also fires when the part
      // was already at its limit and nothing changed.
      fireCallback();
      break;
    case BTN_MENU:
      if (editPart < 0) return false;
      break;
    default:
      return false;
  }
  preventDefault();
  return true;
}

// ---- Datebox

Datebox::Datebox(uint16_t y, uint8_t m, uint8_t d, Font_Enum f)
    : PartsBox(f), year(2000), month(1), day(1) {
  setValue(y, m, d);
}

int Datebox::daysInMonth(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap years only when divisible by 400: in the allowed range 2000 has a 29
  // February and 2100 has not.
  if (m == 2 && ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0)) return 29;
  return kDays[clampInt(m, 1, 12) - 1];
}

void Datebox::setValue(int y, int m, int d) {
  year = uint16_t(clampInt(y, 2000, 2100));
  month = uint8_t(clampInt(m, 1, 12));
  // The day comes last because its limit depends on the year and month just stored. Stepping 31
  // January 2023 to February gives day 28, and stepping back leaves 28.
  day = uint8_t(clampInt(d, 1, daysInMonth(year, month)));
}

void Datebox::getValue(uint16_t* y, uint8_t* m, uint8_t* d) const {
  *y = year;
  *m = month;
  *d = day;
}

void Datebox::stepPart(int d) {
  setValue(year + (editPart == 0 ? d : 0), month + (editPart == 1 ? d : 0),
           day + (editPart == 2 ? d : 0));
}

void Datebox::printComponent(DisplayAdapter* a, bool f) {
  if (!isVisible()) return;
  const int W = a->width, P = padding, H = getHeight();
  String y(""), m(""), dd("");
  y.uint2string(year, 0, 4, '.', true);
  twoDigits(&m, month);
  twoDigits(&dd, day);
  const int d = Font::getFontWidth(font, dd.data, -1) + 2;
  // Each two-digit part is d wide, the year twice that, and the padding doubles as the gap for a
  // separator. With W 200, P 10 and d 20 the year starts at 90, the month at 140 and the day at
  // 170, with slashes at 130 and 160.
  const int dayX = W - P - d, monthX = W - 2 * P - 2 * d, yearX = W - 3 * P - 4 * d;
  drawPart(a, yearX, 2 * d, y.data, editPart == 0, f, font, H);
  drawSeparator(a, W - 3 * P - 2 * d, "/", f, font);
  drawPart(a, monthX, d, m.data, editPart == 1, f, font, H);
  drawSeparator(a, W - 2 * P - d, "/", f, font);
  drawPart(a, dayX, d, dd.data, editPart == 2, f, font, H);
  if (isFocused() && editPart < 0) drawFocusFrame(a, yearX, P, H);
}

// ---- Timebox

Timebox::Timebox(bool dur, bool neg, int8_t h, int8_t m, int8_t s, Font_Enum f)
    : PartsBox(f), hours(0), minutes(0), seconds(0), duration(dur), negative(false),
      timeFlags(SHOW_HOURS) {
  setValue(neg, h, m, s);
}

// The first constructor has to run before setValue(ms), which reads duration to decide on the sign
// and the hour limit.
Timebox::Timebox(bool dur, int ms, Font_Enum f) : Timebox(dur, false, 0, 0, 0, f) { setValue(ms); }

void Timebox::setValue(bool neg, int h, int m, int s) {
  // A sign is kept even when the time is zero, so it can be chosen before the digits are entered.
  negative = duration && neg;
  hours = int8_t(clampInt(h, 0, duration ? 99 : 23));
  minutes = int8_t(clampInt(m, 0, 59));
  seconds = int8_t(clampInt(s, 0, 59));
}

void Timebox::setValue(int ms) {
  if (ms < 0 && !duration) {
    setValue(false, 0, 0, 0);
    return;
  }
  // Negating as unsigned keeps the most negative int valid, which a plain -ms would overflow.
  const unsigned magnitude = ms < 0 ? 0u - unsigned(ms) : unsigned(ms);
  const unsigned total = magnitude / 1000;
  const unsigned h = total / 3600;
  // Fractions of a second are dropped: -3725500 ms becomes 3725 s, shown as -01:02:05. Only the
  // hours are capped, so 100 h 5 min becomes 99:05:00.
  setValue(ms < 0, int(h > 99 ? 99 : h), int(total / 60 % 60), int(total % 60));
}

void Timebox::getValue(bool* neg, int8_t* h, int8_t* m, int8_t* s) const {
  *neg = negative;
  *h = hours;
  *m = minutes;
  *s = seconds;
}

int Timebox::getValue() const {
  // The largest value, 99:59:59, is 359999000 ms and fits an int.
  const int v = hours * 3600000 + minutes * 60000 + seconds * 1000;
  return negative ? -v : v;
}

void Timebox::allowFormat(bool show) {
  // Hiding the hours affects drawing and part navigation only; the stored hours still count in
  // getValue.
  timeFlags = uint8_t(show ? timeFlags | SHOW_HOURS : timeFlags & ~SHOW_HOURS);
}

int Timebox::nextPart() const {
  if (editPart == 3) return -1;
  // Editing starts at the sign for a duration, else at the hours. A duration with hidden hours
  // goes 0, 2, 3 and then ends.
  const int next = editPart < 0 ? (duration ? 0 : 1) : editPart + 1;
  return next == 1 && !(timeFlags & SHOW_HOURS) ? 2 : next;
}

int Timebox::previousPart() const {
  int prev = editPart - 1;
  // The order of these two tests matters: stepping back from the minutes with hidden hours first
  // lands on the sign, which the next test turns into the end of editing when there is no sign.
  if (prev == 1 && !(timeFlags & SHOW_HOURS)) prev = 0;
  if (prev == 0 && !duration) prev = -1;
  return prev;
}

void Timebox::stepPart(int d) {
  bool neg = negative;
  int h = hours, m = minutes, s = seconds;
  if (editPart == 0)
    neg = !neg;
  else if (editPart == 1)
    h += d;
  else if (editPart == 2)
    m += d;
  else
    s += d;
  setValue(neg, h, m, s);
}

void Timebox::printComponent(DisplayAdapter* a, bool f) {
  if (!isVisible()) return;
  const int W = a->width, P = padding, H = getHeight();
  String hs(""), ms(""), ss("");
  twoDigits(&hs, hours);
  twoDigits(&ms, minutes);
  twoDigits(&ss, seconds);
  const int d = Font::getFontWidth(font, ss.data, -1) + 2;
  const int secX = W - P - d, minX = W - 2 * P - 2 * d, hourX = W - 3 * P - 3 * d;
  // Tracks the leftmost part drawn so far, so that the sign and the focus frame close up when the
  // hours are hidden.
  int left = minX;
  if (timeFlags & SHOW_HOURS) {
    drawPart(a, hourX, d, hs.data, editPart == 1, f, font, H);
    drawSeparator(a, W - 3 * P - 2 * d, ":", f, font);
    left = hourX;
  }
  drawPart(a, minX, d, ms.data, editPart == 2, f, font, H);
  drawSeparator(a, W - 2 * P - d, ":", f, font);
  drawPart(a, secX, d, ss.data, editPart == 3, f, font, H);
  if (duration) {
    // The sign sits one padding further left and is half a part wide: with W 200, P 10 and d 20
    // the hours start at 110 and the sign at 100.
    left -= P;
    drawPart(a, left, d / 2, negative ? "-" : "+", editPart == 0, f, font, H);
  }
  if (isFocused() && editPart < 0) drawFocusFrame(a, left, P, H);
}
