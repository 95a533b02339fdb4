// The firmware's text type: a small heap-backed, NUL-terminated UTF-8 byte string.
// At most 254 bytes of text in a buffer of at most 255 bytes after growth; what the
// constructor and a copy may keep comes from gen_traits.h. A String can also wrap a fixed buffer (fixed flag) or a constant text
// it does not own (capacity 0). Editing operations answer 0 when done and 1 when
// refused; a refused operation leaves the text as it was.
#pragma once

#include <stdint.h>

#include "gen_traits.h"

namespace korvan::numtext {
struct Text;
}

class String {
public:
  static constexpr uint8_t kMaxLength = 254;    // bytes of text
  static constexpr uint8_t kMaxCapacity = 255;  // bytes of buffer, terminator included
  static constexpr uint8_t kGrowStep = 8;
  static constexpr uint8_t FLAG_FIXED = 0x01;

  char* data;        // always NUL-terminated
  uint8_t length;    // bytes before the terminator
  gen::StringCapacity capacity;  // buffer bytes; 0 = wraps a constant text
  uint8_t flags;     // FLAG_FIXED
  uint8_t cursor;    // byte offset read by utfGetChar and toAscii

  String();
  String(const char* text);
  String(const String& other);
  // Takes an owned growable buffer as it is (a fixed or constant text is copied, as the copy
  // constructor copies it); the source is left empty and constant, as a String without memory.
  String(String&& other) noexcept;
  // An empty text in an owned fixed buffer of `size` bytes (1 to 255).
  explicit String(int size);
  ~String();

  String& operator=(const String& other) {
    assign(other);
    return *this;
  }

  uint8_t append(char c);
  uint8_t append(const String& s);
  uint8_t append(const char* text);
  uint8_t append(const char* bytes, unsigned count) { return appendBytes(bytes, count); }
  uint8_t assign(const String& s);
  uint8_t assign(const char* text);
  void clear();
  void deleteChar(int pos);
  int find(char c) const;
  void paddingTo(int count, bool cut, char fill);
  void strip(int max);
  void stripLength(int max);
  void stripUtfChars();
  void replaceConstString(char* text, bool freeOld);

  // Reading position and length, named as the companion's String names them, so that code
  // shared with the companion reads either.
  uint8_t getCursor() const { return cursor; }
  void setCursor(uint8_t pos) { cursor = pos; }
  uint8_t getLength() const { return length; }

  // UTF-8
  uint16_t utfSize() const;
  static const char* utf8_decode(const char* s, int* codePoint);
  int utfGetChar();
  uint8_t utfInsertAt(const char* text, int index);  // 1 = inserted, 0 = refused
  uint8_t utfRemoveAt(int index, int count);         // 0 on an empty text
  void utfSubstringAt(String* out, int index, int count) const;

  // Number formatting (appends; width capped at 21)
  uint8_t int2string(int value, uint8_t decimals, uint8_t width, char separator, bool zeroPad);
  uint8_t uint2string(unsigned value, uint8_t decimals, uint8_t width, char separator, bool zeroPad);
  uint8_t hex2string(unsigned value, uint8_t width, bool zeroPad);
  uint8_t appendf(float value, uint8_t decimals, char separator, uint8_t width, bool zeroPad);

  // ASCII rendering of UTF-8 text; replacement 0 drops characters without a mapping.
  static void toAscii(String& src, String* out, char replacement);
  static void toAscii(String& src, char* buf, char replacement, int max);
  // The same with "?" for characters without a mapping.
  static void toAscii(String& src, String* out) { toAscii(src, out, '?'); }
  static void toAscii(String& src, char* buf, int max) { toAscii(src, buf, '?', max); }

  // The code points with an ASCII rendering, ascending: count, and code point i.
  static int asciiMapCount();
  static int asciiMapCodePoint(int i);

  // Byte length of a C text.
  static unsigned strlen(const char* text);

private:
  bool isConstant() const { return capacity == 0; }
  bool isFixed() const { return (flags & FLAG_FIXED) != 0; }
  void initOwned(const char* text, unsigned n, unsigned cap, uint8_t fl);
  // Makes room for `need` bytes (terminator included), at most `limit`; false when refused.
  bool reserve(unsigned need, unsigned growTo, unsigned limit = kMaxCapacity);
  uint8_t appendBytes(const char* src, unsigned n);
  uint8_t appendNumber(const korvan::numtext::Text& text);
  int byteOfChar(int index) const;
  static int asciiOf(int codePoint, char replacement);
};
