// Number texts of the firmware's String: decimal with a point and a sign, hexadecimal, and the
// truncated float form. Built into a small local buffer, so each String appends them in the
// way its own limits allow. Plain C++, shared by the firmware and the companion.
#pragma once

#include <stdint.h>

namespace korvan::numtext {

constexpr unsigned kMaxBuilt = 23;  // characters a number text may have
constexpr unsigned kMaxWidth = 21;  // widths are capped here

// A built number: its characters, then how many fill characters go before them.
struct Text {
  char buf[kMaxBuilt];
  unsigned pos = kMaxBuilt;  // the text is buf[pos .. kMaxBuilt)
  unsigned fill = 0;
  char fillChar = ' ';

  const char* data() const { return buf + pos; }
  unsigned length() const { return kMaxBuilt - pos; }
};

inline void padTo(Text& t, unsigned width, bool zeroFill) {
  if (width > kMaxWidth) width = kMaxWidth;
  t.fill = width > t.length() ? width - t.length() : 0;
  t.fillChar = zeroFill ? '0' : ' ';
}

// The decimal digits of magnitude, least significant first, with the point before the last
// `decimals` digits and at least one digit before it, and a minus sign for negative. A text that
// would pass kMaxBuilt characters keeps its last kMaxBuilt characters and takes no sign and no
// fill. Zero fill only applies to values that are not negative.
inline Text decimal(uint32_t magnitude, bool negative, unsigned decimals, unsigned width, char point,
                    bool zeroFill) {
  Text t;
  unsigned digits = 0;
  uint32_t v = magnitude;
  while (v != 0 || digits < decimals + 1u) {
    if (decimals != 0 && digits == decimals) {
      if (t.pos == 0) return t;
      t.buf[--t.pos] = point;
    }
    if (t.pos == 0) return t;
    t.buf[--t.pos] = char('0' + v % 10);
    v /= 10;
    ++digits;
  }
  if (negative) {
    if (t.pos == 0) return t;
    t.buf[--t.pos] = '-';
  }
  padTo(t, width, zeroFill && !negative);
  return t;
}

inline Text signedDecimal(int value, unsigned decimals, unsigned width, char point, bool zeroFill) {
  const bool negative = value < 0;
  // The most negative value's magnitude is formed without overflow.
  const uint32_t magnitude = negative ? 0u - uint32_t(value) : uint32_t(value);
  return decimal(magnitude, negative, decimals, width, point, zeroFill);
}

// Upper-case hexadecimal digits, at least one.
inline Text hex(uint32_t value, unsigned width, bool zeroFill) {
  Text t;
  do {
    t.buf[--t.pos] = "0123456789ABCDEF"[value & 0xF];
    value >>= 4;
  } while (value != 0);
  padTo(t, width, zeroFill);
  return t;
}

// A float split for printing: the integer part truncated towards zero (held to the 32-bit
// range; not a number counts as 0), the fraction's first `decimals` digits truncated, and
// whether a minus sign goes first because the integer part (0) cannot show it.
struct FloatParts {
  int whole = 0;
  char fraction[256] = {};  // `decimals` digits and a terminator
  bool signFirst = false;
};

// `decimals` of up to 9 come from one integer (the fraction scaled by 10 that many times);
// more are taken digit by digit.
inline FloatParts floatParts(float value, unsigned decimals) {
  FloatParts p;
  if (decimals > 255) decimals = 255;
  float fraction = 0.0f;
  if (value != value) {
    value = 0.0f;
  } else if (value >= 2147483648.0f) {
    p.whole = 2147483647;
  } else if (value < -2147483648.0f) {
    p.whole = -2147483647 - 1;
  } else {
    p.whole = int(value);
    fraction = value - float(p.whole);
  }
  if (fraction < 0) fraction = -fraction;
  bool shown = false;
  if (decimals <= 9) {
    float scaled = fraction;
    for (unsigned i = 0; i < decimals; ++i) scaled *= 10.0f;
    uint32_t f = uint32_t(scaled);
    shown = f > 0;
    for (int i = int(decimals) - 1; i >= 0; --i) {
      p.fraction[i] = char('0' + f % 10);
      f /= 10;
    }
  } else {
    float rest = fraction;
    for (unsigned i = 0; i < decimals; ++i) {
      rest *= 10.0f;
      int digit = int(rest);
      if (digit > 9) digit = 9;
      p.fraction[i] = char('0' + digit);
      shown = shown || digit > 0;
      rest -= float(digit);
    }
  }
  p.fraction[decimals] = 0;
  p.signFirst = p.whole == 0 && value < 0 && shown;
  return p;
}

}  // namespace korvan::numtext
