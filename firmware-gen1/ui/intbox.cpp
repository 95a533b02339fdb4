/*
 * Implements a number field that is edited in place and drawn as text, as a bar or as both. The
 * edit lives in value while savedValue holds the last confirmed number, so ESC can go back. The
 * EDITING and CONFIRM_PENDING bits carry the state from one key event to the next, and setValue
 * reports changes through the callback. Drawing runs from right to left, with the list icon, the
 * number and the bar each taking what the one before left over.
 */
#include "ui/intbox.h"

#include "runtime/colorprofile.h"
#include "ui/form.h"
#include "ui/formmanager.h"
#include "ui/displayadapter.h"
#include "ui/images.h"
#include "ui/uihooks.h"

template <typename T, int kFactors>
NumberBox<T, kFactors>::NumberBox(T mn, T mx, T v, T st, uint8_t dg, String* u, Font_Enum f)
    : FormComponent(true), value(v), savedValue(v), minimum(mn), maximum(mx), step(st),
      defaultValue(v), digits(dg), font(f), boxFlags(SHOW_VALUE), numberFlags(0),
      stepExponent(0), unit(u) {
  width = 0xFFFF;
  padding = 10;
  height = uint16_t(Font::getFontHeight(f));
}

template <typename T, int kFactors>
NumberBox<T, kFactors>::~NumberBox() {
  if (numberFlags & OWNS_UNIT) delete unit;
}

// With apply false only the working value moves, and it is clamped even in an UNCLAMPED box; with
// apply true savedValue follows. The callback runs last and only on a real change, so it sees both
// fields up to date.
template <typename T, int kFactors>
void NumberBox<T, kFactors>::setValue(T v, bool apply) {
  const T old = value;
  if ((boxFlags & UNCLAMPED) && apply) {
    value = savedValue = v;
  } else {
    value = v < minimum ? minimum : v > maximum ? maximum : v;
    if (apply) savedValue = value;
  }
  if (value != old) fireCallback();
}

template <typename T, int kFactors>
void NumberBox<T, kFactors>::applyValue() {
  savedValue = value;
  returnFocus();
}

// The caller keeps ownership of this string and must keep it alive while the box shows it; the
// const char overload below makes a copy that the box owns.
template <typename T, int kFactors>
void NumberBox<T, kFactors>::setToAppend(String* u) {
  if (numberFlags & OWNS_UNIT) delete unit;
  unit = u;
  numberFlags &= uint8_t(~OWNS_UNIT);
}

template <typename T, int kFactors>
void NumberBox<T, kFactors>::setToAppend(const char* u) {
  // Copied before the old unit is deleted, so u may point into the text of the current unit.
  String* copy = u ? new String(u) : nullptr;
  if (numberFlags & OWNS_UNIT) delete unit;
  unit = copy;
  numberFlags |= OWNS_UNIT;
}

template <typename T, int kFactors>
bool NumberBox<T, kFactors>::setFocus(bool focus) {
  // Ends the edit without restoring savedValue; that happens on ESC or when ENTER next starts an
  // edit.
  if (!focus) set(EDITING, false);
  return FormComponent::setFocus(focus);
}

template <typename T, int kFactors>
void NumberBox<T, kFactors>::valueText(String* out) {
  if ((numberFlags & OFF_WHEN_ZERO) && value == 0) {
    out->append(uiText(7));
    return;
  }
  out->int2string(int(value), uint8_t(decimals() < 0 ? 0 : decimals()), digits, '.', false);
  if (unit) out->append(*unit);
}

// The first ENTER starts editing, and its release does nothing because CONFIRM_PENDING is still
// clear. A second ENTER sets that bit and its release confirms. If another ENTER arrives before
// the release, the key is being held: the default is loaded, the bit is cleared and editing goes
// on, so the release that follows does not confirm. Any other key also clears the bit.
template <typename T, int kFactors>
bool NumberBox<T, kFactors>::buttonClicked(ButtonCode code, int) {
  if (code == BTN_ENTER) {
    if (!editing()) {
      if (isFocusable() && isVisible()) {
        set(EDITING, true);
        value = savedValue;
      } else {
        returnFocus();
      }
    } else if (!(boxFlags & CONFIRM_PENDING)) {
      set(CONFIRM_PENDING, true);
    } else {
      // ENTER held: back to the default.
      setValue(defaultValue, false);
      if (FormManager* m = FormManager::instance(nullptr)) m->ignoreHeldKeys = 1;
      set(CONFIRM_PENDING, false);
    }
    preventDefault();
    return true;
  }
  if (code == BTN_RELEASE) {
    if (boxFlags & CONFIRM_PENDING) {
      stepExponent = 0;
      set(EDITING, false);
      savedValue = value;
      returnFocus();
    }
    set(CONFIRM_PENDING, false);
    // Returns false even after confirming, so the release is never reported as used up.
    return false;
  }
  set(CONFIRM_PENDING, false);
  if (!editing()) return false;
  int64_t factor = 1;
  for (int i = 0; i < stepExponent; ++i) factor *= 10;
  switch (code) {
    case BTN_UP:
    case BTN_DOWN: {
      // The sum is formed wider than the value, so a step past the type's range clamps.
      const int64_t delta = factor * int64_t(step);
      int64_t v = int64_t(value) + (code == BTN_UP ? delta : -delta);
      v = v < minimum ? minimum : v > maximum ? maximum : v;
      setValue(T(v), false);
      break;
    }
    case BTN_MENU: {
      // Cycles through 0 to kFactors - 1: with three factors the exponent runs 0, 1, 2, 0, giving
      // steps times 1, 10, 100 and 1 again.
      stepExponent = uint8_t((stepExponent + 1) % kFactors);
      int64_t shown = int64_t(step);
      for (int i = 0; i < stepExponent; ++i) shown *= 10;
      String text("x");
      text.int2string(int(shown), uint8_t(decimals() < 0 ? 0 : decimals()), 0, '.', false);
      Form::setStatusMessage(text.data, 1);
      break;
    }
    case BTN_ESC:
      stepExponent = 0;
      set(EDITING | CONFIRM_PENDING, false);
      // The callback has been told of each edited value, so it must also hear of the return to the
      // saved one.
      if (value != savedValue) {
        value = savedValue;
        fireCallback();
      }
      returnFocus();
      break;
    default:
      return false;
  }
  preventDefault();
  return true;
}

template <typename T, int kFactors>
void NumberBox<T, kFactors>::printComponent(DisplayAdapter* a, bool f) {
  if (!isVisible()) return;
  const int W = a->width, H = getHeight(), P = padding;
  const bool bar = boxFlags & SHOW_BAR;
  if (editing() && bar) {
    a->setColor(GetColor(4));
    a->filledRectangle(0, 0, unsigned(W - 2), unsigned(H));
  }
  int R = W;
  if (!(boxFlags & NO_LIST_ICON)) {
    const bool lit = f || (editing() && bar);
    a->setColor(GetColor(f ? 3 : 1));
    a->bitmap(Images::ListIcon, W - 15 - P, Font::getFontHeight(font) / 2 - 7,
              Font_Enum(lit ? 8 : 0));
    // R is the right edge of the room still free: W 200 and P 10 give 200 - 15 - 10 - 5 = 170.
    R = W - 15 - P - P / 2;
  }
  // The number keeps out of the list icon's room: a text wider than the room left of it is cut
  // at that edge instead of running under the icon.
  DisplayAdapter room(a);
  if (R < W) room.setDimensions(0, 0, uint16_t(R > 0 ? R : 0), a->height);
  DisplayAdapter* t = R < W ? &room : a;
  if (boxFlags & SHOW_VALUE) {
    String text("");
    valueText(&text);
    const int tw = Font::getFontWidth(font, text.data, -1);
    // The width of all digits plus the unit is set aside, so the bar keeps its length while the
    // number grows from one digit to several.
    int reserved;
    if ((numberFlags & OFF_WHEN_ZERO) && value == 0)
      reserved = tw;
    else
      reserved = digits * Font::getFontWidth(font, "0", -1) +
                 (unit ? Font::getFontWidth(font, unit->data, -1) : 0);
    const int x = R - 2 - tw > 0 ? R - 2 - tw : 0;
    if (editing()) {
      if (!bar) {
        t->setColor(GetColor(4));
        t->filledRectangle(R - 2 - tw - 1 > 0 ? R - 2 - tw - 1 : 0, 0,
                           unsigned(tw + 2 < W ? tw + 2 : W), a->height);
      }
      t->setColor(GetColor(5));
      t->string(x, 0, text, Font_Enum(font | 8));
    } else {
      t->setColor(GetColor(f ? 3 : 1));
      t->string(x, 0, text, Font_Enum(f ? font | 8 : font & ~8));
    }
    R -= (tw > reserved ? tw : reserved) + 2;
  }
  if (bar) printBar(a, R - P, f);
}

template <typename T, int kFactors>
void NumberBox<T, kFactors>::printBar(DisplayAdapter* a, int B, bool f) {
  // The inner bar is B - 4 wide; a smaller B would turn negative and become huge as unsigned.
  if (B <= 4) return;
  const int H = getHeight();
  uint32_t fill = GetColor(f ? 6 : 0);
  uint32_t frame = f ? GetColor(2) : (GetColor(6) & 0x00FFFFFF) | 0xA0000000u;
  a->setColor(fill);
  a->filledRectangle(1, 1, unsigned(B - 2), unsigned(H - 2));
  if (editing()) {
    a->setColor(GetColor(2));
    a->line(2, H / 2, B - 3, H / 2, true);
  }
  const bool muted = !isFocusable() && (boxFlags & MUTED_FRAME);
  if (!muted) frame = GetColor(editing() ? 4 : f ? 2 : 8);
  a->setColor(frame);
  a->rectangle(0, 0, unsigned(B), unsigned(H));
  // Widened to 64 bits because a 32-bit value times the bar's width can overflow an int.
  const int64_t v = value, mn = minimum, mx = maximum;
  if (!(boxFlags & CENTRED_BAR)) {
    // Limits 0 to 100, value 25 and B 104 fill 25 * 100 / 100 = 25 pixels; equal limits draw no
    // fill instead of dividing by zero.
    if (mx != mn) a->filledRectangle(2, 2, unsigned((v - mn) * (B - 4) / (mx - mn)), unsigned(H - 4));
    return;
  }
  a->line(B / 2, 0, B / 2, H - 1);
  // Each side scales to its own limit. With B 102, half is 50; value -50 and minimum -100 give w =
  // 25, since the two signs cancel, and the fill covers x 27 to 51, ending on the centre line.
  const int64_t half = (B - 2) / 2;
  if (v > 0 && mx != 0) {
    a->filledRectangle(B / 2, 2, unsigned(half * v / mx), unsigned(H - 4));
  } else if (v < 0 && mn != 0) {
    const int w = int(half * v / mn);
    a->filledRectangle(B / 2 - w + 1, 2, unsigned(w), unsigned(H - 4));
  }
}

// The member definitions are visible only in this source, so another type or factor count needs
// its own line here.
template class NumberBox<int16_t, 3>;
template class NumberBox<int32_t, 4>;
