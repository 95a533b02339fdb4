/*
 * Edits and draws a 32-bit number. While editing, value is the number shown and reported, and
 * savedValue is the confirmed one: Escape copies saved to value, the release of Enter copies value
 * to saved. ENTER_PENDING ties an Enter press to its release or repeat. Steps are computed in 64
 * bits and clamped before they are stored. Layout and drawing both start from getTextFormatted, so
 * the column reserved for the number and the bar beside it agree.
 */
#include "ui/intbox.h"

#include "runtime/locale.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/images.h"
#include "ui/label.h"

namespace {

constexpr LocaleMessages kMsgOff = 7;


int64_t powerOfTen(int exponent) {
  int64_t m = 1;
  while (exponent-- > 0) m *= 10;
  return m;
}

// n / d rounded half away from zero; 0 for d = 0.
int64_t roundedDiv(int64_t n, int64_t d) {
  if (d == 0) return 0;
  const bool negative = (n < 0) != (d < 0);
  const int64_t an = n < 0 ? -n : n, ad = d < 0 ? -d : d;
  // Adding half the divisor before a truncating division rounds halves up, so the signs are taken
  // off first: 5 / 2 gives (10 + 2) / 4 = 3, and -5 / 2 gives -3.
  const int64_t q = (2 * an + ad) / (2 * ad);
  return negative ? -q : q;
}

}  // namespace

Intbox32::Intbox32(int32_t minimum_, int32_t maximum_, int32_t value_, int32_t step_,
                   uint8_t width_, String* suffix_, Font_Enum font_)
    : value(value_), savedValue(value_), minimum(minimum_), maximum(maximum_), step(step_),
      defaultValue(value_), width(width_), font(font_), suffix(suffix_) {
  margin = 5;
  flags |= FLAG_FOCUSABLE;
}

Intbox32::~Intbox32() {
  // A borrowed suffix must outlive its use here, since the text is built anew at layout and
  // drawing.
  if (options & OWNS_SUFFIX) delete suffix;
}

int Intbox32::decimals() const {
  const int d = (options & DECIMALS_MASK) >> DECIMALS_SHIFT;
  // Extends the sign of the 4 bits: a stored 14 reads as -2. The range is -8 to 7; setDecimals
  // wraps other numbers, so 9 reads back as -7.
  return d >= 8 ? d - 16 : d;
}

void Intbox32::setDecimals(int d) {
  options = uint16_t((options & ~DECIMALS_MASK) | ((unsigned(d) & 0xF) << DECIMALS_SHIFT));
}

// Takes 64 bits so that a step past the ends of int32_t arrives intact.
int32_t Intbox32::clamped(int64_t v) const {
  if (v < minimum) return minimum;
  if (v > maximum) return maximum;
  return int32_t(v);
}

void Intbox32::changed() {
  if (changeCallback) changeCallback(callbackContext, this);
}

void Intbox32::setValue(int32_t v, bool alsoSaved) {
  const int32_t before = value;
  // Without alsoSaved the value is provisional: Escape during editing, or the next start of
  // editing, puts savedValue back.
  if ((options & SAVED_UNCLAMPED) && alsoSaved) {
    value = savedValue = v;
  } else {
    value = clamped(v);
    if (alsoSaved) savedValue = value;
  }
  if (value != before) changed();
}

void Intbox32::setToAppend(String* text) {
  if (text == suffix) return;  // already the suffix: keep it as it is held
  if (options & OWNS_SUFFIX) delete suffix;
  suffix = text;
  options &= uint16_t(~OWNS_SUFFIX);
}

void Intbox32::setToAppend(const char* text) {
  // Copied before the old suffix is deleted, because text may point into that string.
  String* copy = text ? new String(text) : nullptr;
  if (options & OWNS_SUFFIX) delete suffix;
  suffix = copy;
  options |= OWNS_SUFFIX;
}

String Intbox32::getTextFormatted(int16_t* textWidth, int16_t* reservedWidth) const {
  String text;
  const int d = decimals();
  text.int2string(value, uint8_t(d > 0 ? d : 0), width, '.', false);
  // Room for width digits and the suffix, so the column stays put while the digits change. With
  // 8-pixel digits, width 4 and a 10-pixel suffix it is 42.
  int reserved = Font::getFontWidth(font, '0') * width;
  if (suffix) {
    text.append(*suffix);
    reserved += widget::textWidth(*suffix, font);
  }
  if ((options & ZERO_IS_OFF) && value == 0) {
    // Replaces the whole text, suffix included.
    text.assign(locale.get(kMsgOff));
    const int off = widget::textWidth(text, font);
    if (off > reserved) reserved = off;
  }
  const int tw = widget::textWidth(text, font);
  if (textWidth) *textWidth = widget::clampWidth(tw);
  if (reservedWidth) *reservedWidth = widget::clampWidth(tw > reserved ? tw : reserved);
  return text;
}

int16_t Intbox32::componentWidth() const {
  int16_t reserved = 0;
  getTextFormatted(nullptr, &reserved);
  // The bar adds nothing here; when drawn beside a number it gets the room left of it.
  int w = reserved + 2 * margin;
  if ((options & SHOW_NUMBER) && !(options & HIDE_ICON)) w += widget::listIconSpace();
  return widget::clampWidth(w);
}

int16_t Intbox32::componentHeight() const { return int16_t(Font::getFontHeight(font)); }

bool Intbox32::buttonClicked(ButtonCode code, int count) {
  if (FormComponent::buttonClicked(code, count)) return true;
  const bool editing = isEditing();

  if (code == BUTTON_RELEASED) {
    // The release of the press that started editing finds no ENTER_PENDING and confirms nothing.
    if (!(options & ENTER_PENDING)) return false;
    options &= uint16_t(~ENTER_PENDING);
    setEditing(false);
    savedValue = value;
    exponent = 0;
    return true;
  }
  if (code == BUTTON_ENTER) {
    if (!editing) {
      if (setFocus()) {
        setEditing(true);
        value = savedValue;
      }
    } else if (!(options & ENTER_PENDING)) {
      options |= ENTER_PENDING;  // the release confirms
    } else {
      // Held until the key repeats: back to the default; the rest of the hold does nothing.
      options &= uint16_t(~ENTER_PENDING);
      const int32_t before = value;
      // savedValue stays as it was and editing goes on, so Escape can still undo this. The clamp
      // is needed because the constructor takes defaultValue unchecked.
      value = clamped(defaultValue);
      if (value != before) changed();
      FormManager::instance()->ignoreHeldKeys = 1;
    }
    return true;
  }

  // Another key during the press withdraws the confirmation, so the later release does nothing.
  options &= uint16_t(~ENTER_PENDING);
  switch (code) {
    case BUTTON_ESC:
      if (!editing) return false;
      setEditing(false);
      exponent = 0;
      if (value != savedValue) {
        value = savedValue;
        changed();
      }
      return true;
    case BUTTON_MENU: {
      if (!editing) return false;
      exponent = uint8_t((exponent + 1) % 4);
      int64_t shown = int64_t(step) * powerOfTen(exponent);
      // The status text takes an int: step 3000000 with exponent 3 would be 3000000000 and is
      // shown as INT32_MAX.
      if (shown > INT32_MAX) shown = INT32_MAX;
      if (shown < INT32_MIN) shown = INT32_MIN;
      const int d = decimals();
      String message("x");
      message.int2string(int(shown), uint8_t(d > 0 ? d : 0), 0, '.', false);
      Form::setStatusMessage(&message, 1);
      return true;
    }
    case BUTTON_UP:
    case BUTTON_DOWN: {
      if (!editing) return false;
      const int64_t delta = int64_t(step) * powerOfTen(exponent);
      const int32_t before = value;
      // With value 95, maximum 100, step 1 and exponent 1, Up computes 105 and stores 100; another
      // Up changes nothing and makes no callback.
      value = clamped(code == BUTTON_UP ? value + delta : value - delta);
      if (value != before) changed();
      return true;
    }
    default:
      return false;
  }
}

void Intbox32::printComponent(DisplayAdapter* surface, bool focused) {
  if (!isVisible()) return;
  const int w = surface->width(), h = surface->height();
  const int ox = surface->offsetX(), oy = surface->offsetY();
  const bool iconShown = !(options & HIDE_ICON);
  int16_t tw = 0, reserved = 0;
  const String text = getTextFormatted(&tw, &reserved);
  const int textStart = w - reserved - 2 * margin - (iconShown ? widget::listIconSpace() : 0);
  const ColorRole textRole = focused ? COLOR_FOCUS_TEXT : COLOR_ROW_TEXT;
  const int fh = Font::getFontHeight(font);

  if (options & SHOW_NUMBER) {
    if (isEditing()) {
      widget::useColor(COLOR_SELECTION);
      if (options & SHOW_BAR)
        surface->filledRoundedRectangle(ox + textStart, oy, w - textStart, h, 5);
      else
        surface->filledRoundedRectangle(ox, oy, w, h, 5);
    }
    if (iconShown) {
      widget::useColor(textRole);
      widget::drawListIcon(surface, w - margin - Images::ListIcon.width,
                           (fh - Images::ListIcon.height) / 2);
    }
    // Right-aligns the text in its column: w 100, margin 5, reserved 42 and icon space 20 give
    // textStart 28, so a 20-pixel text starts at 55 and ends at 75.
    int x = textStart + reserved + margin - tw;
    if (x < 0) x = 0;
    widget::useColor(isEditing() ? COLOR_SELECTION_KEY_TEXT : textRole);
    widget::drawText(surface, x, (h - fh) / 2, text.data, font);
  }
  if (options & SHOW_BAR) drawBar(surface, (options & SHOW_NUMBER) ? textStart : w, focused);
}

void Intbox32::drawBar(DisplayAdapter* surface, int barWidth, bool focused) {
  if (barWidth < 3) return;
  const int h = surface->height();
  const int ox = surface->offsetX(), oy = surface->offsetY();
  // The largest odd width that fits, so one column is the exact middle: 10 gives 9 with middle 4.
  const int odd = (barWidth - 1) | 1;
  const int middle = odd / 2;

  const ColorRole trackRole = focused && !isEditing() ? COLOR_ROW : COLOR_BACKGROUND;
  const uint32_t track = GetColor(trackRole);
  const ColorRole fillRole = isEditing() ? COLOR_SELECTION : COLOR_ACCENT;
  uint32_t fill = GetColor(fillRole);
  if (!isFocusable())
    fill = widget::colorWithAlpha((options & KEEP_TRACK_COLOR) ? trackRole : fillRole, 0x40);

  Current_Color = track;
  surface->filledRoundedRectangle(ox + 1, oy + 1, odd - 2, h - 2, (h - 2) / 2);

  Current_Color = fill;
  if (!(options & CENTRED_BAR)) {
    // A range of one value shows an empty bar.
    const int64_t full = odd - 4;
    // For 0 to 100, value 25 and full 101 give 2525 / 100 = 25. A value below the minimum gives a
    // negative length and no bar.
    int64_t length = 0;
    if (maximum != minimum)
      length = full * (int64_t(value) - minimum) / (int64_t(maximum) - minimum);
    if (length > full) length = full;  // a value taken beyond the range
    if (length > 0)
      surface->filledRoundedRectangle(ox + 2, oy + 2, int(length), h - 4, (h - 4) / 2);
    return;
  }

  surface->vLineOrdered(oy, oy + h - 1, ox + middle);
  const int r = (h - 4) / 2;
  const int64_t half = (odd - 2) / 2;
  if (value > 0) {
    // A value beyond the range fills the half.
    int64_t length = maximum > 0 ? roundedDiv(int64_t(value) * half, maximum) : half;
    if (length > half) length = half;
    // The rounded left end is placed r columns beyond the middle and then covered in the track
    // colour, which leaves a straight edge at the middle. The cover must come second.
    surface->filledRoundedRectangle(ox + middle - r, oy + 2, r + int(length), h - 4, r);
    Current_Color = track;
    surface->filledRectangle(ox + middle - r, oy + 2, r, h - 4);
  } else if (value < 0) {
    int64_t length = minimum < 0 ? roundedDiv(int64_t(value) * half, minimum) : half;
    if (length > half) length = half;
    // The mirror image: the rounded right end is covered. Value and minimum are both negative
    // here, so the length is positive.
    surface->filledRoundedRectangle(ox + middle + 1 - int(length), oy + 2, int(length) + r, h - 4,
                                    r);
    Current_Color = track;
    surface->filledRectangle(ox + middle + 1, oy + 2, r, h - 4);
  }
}
