#include "fwdata/fwstring.h"

#include "korvan/fwcore/numtext.h"
#include "korvan/fwcore/utf8.h"

#include <stdlib.h>
#include <string.h>


String::String() {
  data = static_cast<char*>(malloc(8));
  if (data) {
    capacity = 8;
    data[0] = 0;
  }
}

String::String(int size) {
  flags = FixedBuffer;
  if (size > 0) {
    data = static_cast<char*>(malloc(size_t(size)));
    if (data) {
      capacity = uint32_t(size);
      data[0] = 0;
    }
  }
}

String::String(const char* text) {
  uint32_t len = text ? strlen(text) : 0;
  uint32_t size = text ? len + 1 : 8;
  data = static_cast<char*>(malloc(size));
  if (data) {
    capacity = size;
    if (len) memcpy(data, text, len);
    data[len] = 0;
    length = len;
  }
}

String::String(const String& other) : String(other.c_str()) {}

String::String(String&& other) noexcept {
  if (other.flags & FixedBuffer) {
    const uint32_t len = strlen(other.c_str());
    data = static_cast<char*>(malloc(len + 1));
    if (data) {
      capacity = len + 1;
      memcpy(data, other.c_str(), len + 1);
      length = len;
    }
    return;
  }
  data = other.data;
  length = other.length;
  capacity = other.capacity;
  other.data = nullptr;
  other.length = 0;
  other.capacity = 0;
  other.cursor = 0;
}

String& String::operator=(const String& other) {
  if (this != &other) assign(other);
  return *this;
}

String::~String() {
  if (capacity != 0) free(data);
}

bool String::reserve(uint32_t size) {
  if (capacity >= size && capacity != 0) return true;
  if (flags & FixedBuffer) return false;
  char* p = static_cast<char*>(realloc(capacity ? data : nullptr, size));
  if (!p) return false;
  if (capacity == 0) p[0] = 0;
  data = p;
  capacity = size;
  return true;
}

int String::assign(const String& other) {
  if (this == &other) {
    cursor = 0;
    return 0;
  }
  return assign(other.c_str());
}

int String::assign(const char* text) {
  if (!text) {
    clear();
    return capacity ? 0 : 1;
  }
  uint32_t len = strlen(text);
  if (len + 1 > capacity) {
    if (flags & FixedBuffer) return 1;
    char* p = static_cast<char*>(malloc(len + 1));
    if (!p) return 1;
    if (capacity) free(data);
    data = p;
    capacity = len + 1;
  }
  memmove(data, text, len);
  data[len] = 0;
  length = len;
  cursor = 0;
  return 0;
}

void String::clear() {
  if (capacity == 0) return;
  data[0] = 0;
  length = 0;
  cursor = 0;
}

uint32_t String::replaceConstString(char* buf, bool freeOld) {
  if (freeOld && capacity != 0) free(data);
  data = buf;
  length = buf ? strlen(buf) : 0;
  capacity = buf ? length + 1 : 0;
  flags |= FixedBuffer;
  cursor = 0;
  return capacity;
}

int String::appendBytes(const char* bytes, uint32_t count, uint32_t growTo) {
  if (count == 0) return capacity ? 0 : 1;
  if (uint64_t(length) + count + 1 > UINT32_MAX) return 1;
  if (length + count + 1 > capacity || capacity == 0) {
    uint32_t need = length + count + 1;
    if (!reserve(growTo > need ? growTo : need)) return 1;
  }
  memmove(data + length, bytes, count);
  length += count;
  data[length] = 0;
  return 0;
}

int String::append(char c) {
  return appendBytes(&c, 1, length + 8);
}

int String::append(const char* text) {
  if (!text) return 0;
  return appendBytes(text, strlen(text), 0);
}

int String::append(const String& other) {
  if (&other == this) {
    String copy(other);
    return append(copy.c_str());
  }
  return appendBytes(other.c_str(), other.length, 0);
}

void String::deleteChar(int pos) {
  if (pos < 0 || uint32_t(pos) >= length) return;
  memmove(data + pos, data + pos + 1, length - uint32_t(pos));
  length--;
}

uint32_t String::strlen(const char* text) {
  return text ? uint32_t(::strlen(text)) : 0;
}

bool String::operator==(const char* text) const {
  return ::strcmp(c_str(), text ? text : "") == 0;
}

int String::appendNumber(const korvan::numtext::Text& t) {
  char out[korvan::numtext::kMaxWidth + korvan::numtext::kMaxBuilt + 1];
  uint32_t n = 0;
  for (unsigned i = 0; i < t.fill; i++) out[n++] = t.fillChar;
  for (unsigned i = 0; i < t.length(); i++) out[n++] = t.data()[i];
  out[n] = 0;
  return append(out);
}

int String::int2string(int value, unsigned char decimals, unsigned char width, char point,
                       bool zeroFill) {
  return appendNumber(korvan::numtext::signedDecimal(value, decimals, width, point, zeroFill));
}

int String::uint2string(unsigned value, unsigned char decimals, unsigned char width, char point,
                        bool zeroFill) {
  return appendNumber(korvan::numtext::decimal(value, false, decimals, width, point, zeroFill));
}

int String::hex2string(unsigned value, unsigned char width, bool zeroFill) {
  return appendNumber(korvan::numtext::hex(value, width, zeroFill));
}

int String::appendf(float value, unsigned char decimals, char point, unsigned char width,
                    bool zeroFill) {
  const korvan::numtext::FloatParts p = korvan::numtext::floatParts(value, decimals);
  // The whole text is built first, so a failure leaves this string as it was.
  String piece;
  if (p.signFirst && piece.append('-')) return 1;
  int w = int(width) - int(decimals) - 1;
  if (piece.int2string(p.whole, 0, w > 0 ? (unsigned char)w : 0, point, zeroFill)) return 1;
  if (decimals > 0) {
    if (piece.append(point) || piece.append(p.fraction)) return 1;
  }
  return append(piece);
}

uint32_t String::utfSize() const { return korvan::utf8::countChars(data, length); }

int String::sequenceLength() {
  if (cursor >= length) return 0;
  uint8_t b = uint8_t(data[cursor]);
  if ((b & 0x80) == 0) return 1;
  if ((b & 0xE0) == 0xC0) return 2;
  if ((b & 0xF0) == 0xE0) return 3;
  if ((b & 0xF8) == 0xF0) return 4;
  return 0;
}

int String::utfGetChar() {
  if (cursor >= length) return -1;
  uint8_t b = uint8_t(data[cursor]);
  if (b == 0) return 0;
  int len = sequenceLength();
  if (len == 0) return -1;
  for (int i = 1; i < len; i++) {
    if (cursor + uint32_t(i) >= length || data[cursor + uint32_t(i)] == 0) return -1;
  }
  if (len == 1) {
    cursor++;
    return b;
  }
  if (len == 2) {
    int cp = ((b & 0x1F) << 6) | (uint8_t(data[cursor + 1]) & 0x3F);
    cursor += 2;
    return cp;
  }
  cursor += uint32_t(len);
  return '?';
}

void String::stripUtfChars() {
  if (capacity == 0) return;
  length = korvan::utf8::keepAscii(data, length);
  if (cursor > length) cursor = length;
}

void String::strip(int n) {
  stripUtfChars();
  if (n >= 0 && uint32_t(n) < length) {
    length = uint32_t(n);
    data[length] = 0;
    if (cursor > length) cursor = length;
  }
}

void String::stripLength(int n) {
  strip(n);
}

void String::paddingTo(int count, bool cut, char ch) {
  if (count < 0) count = 0;
  uint32_t chars = utfSize();
  while (chars < uint32_t(count)) {
    if (append(ch)) return;
    chars++;
  }
  if (cut && chars > uint32_t(count)) {
    // Keep the first `count` characters whole: stop at the lead byte of the next one.
    length = korvan::utf8::byteOfChar(data, length, uint32_t(count));
    data[length] = 0;
    if (cursor > length) cursor = length;
  }
}
