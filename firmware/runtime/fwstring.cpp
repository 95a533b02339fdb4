/*
 * Implements a byte string that owns a growable or fixed heap buffer, or wraps text it does not
 * own, and layers UTF-8 editing, number output and ASCII rendering on it. Growth goes through
 * reserve, which turns down fixed and constant Strings; edits that shrink the text check for a
 * constant themselves. Capacity 0 marks memory that must be neither written nor freed. Character
 * indexes are turned into byte offsets by byteOfChar before bytes are moved. The cursor is state
 * shared by utfGetChar and both toAscii forms, which rewind it and read to the end or the first
 * malformed sequence.
 */
#include "runtime/fwstring.h"

#include "korvan/fwcore/numtext.h"
#include "korvan/fwcore/utf8.h"

#include <stdlib.h>
#include <string.h>

namespace {

// Text of Strings whose buffer could not be allocated: empty, constant, never written.
char g_emptyText[1] = {0};

// Code points with an ASCII rendering, sorted for the binary search.
struct AsciiMap {
  uint16_t codePoint;
  // Unsigned, so that 0xB0 leaves asciiOf as 176; a negative value would be dropped by toAscii.
  uint8_t out;
};
// Must stay ascending and free of duplicates, or the search in asciiOf misses entries; a new entry
// also changes the count asserted below.
constexpr AsciiMap kAsciiMap[] = {
    {0x0AB, 0x7F}, {0x0B0, 0xB0}, {0x0B1, '+'}, {0x0BB, '~'}, {0x0C0, 'A'}, {0x0C1, 'A'},
    {0x0C2, 'A'}, {0x0C3, 'A'}, {0x0C4, 'A'}, {0x0C5, 'A'}, {0x0C6, 'A'}, {0x0C7, 'C'},
    {0x0C8, 'E'}, {0x0C9, 'E'}, {0x0CA, 'E'}, {0x0CB, 'E'}, {0x0CC, 'I'}, {0x0CD, 'I'},
    {0x0CE, 'I'}, {0x0CF, 'I'}, {0x0D1, 'N'}, {0x0D2, 'O'}, {0x0D3, 'O'}, {0x0D4, 'O'},
    {0x0D5, 'O'}, {0x0D6, 'O'}, {0x0D7, 'x'}, {0x0D8, 'o'}, {0x0D9, 'U'}, {0x0DA, 'U'},
    {0x0DB, 'U'}, {0x0DC, 'U'}, {0x0DD, 'Y'}, {0x0DE, ' '}, {0x0DF, 'S'}, {0x0E0, 'a'},
    {0x0E1, 'a'}, {0x0E2, 'a'}, {0x0E3, 'a'}, {0x0E4, 'a'}, {0x0E5, 'a'}, {0x0E6, 'a'},
    {0x0E7, 'c'}, {0x0E8, 'e'}, {0x0E9, 'e'}, {0x0EA, 'e'}, {0x0EB, 'e'}, {0x0EC, 'i'},
    {0x0ED, 'i'}, {0x0EE, 'i'}, {0x0EF, 'i'}, {0x0F0, ' '}, {0x0F1, 'n'}, {0x0F2, 'o'},
    {0x0F3, 'o'}, {0x0F4, 'o'}, {0x0F5, 'o'}, {0x0F6, 'o'}, {0x0F8, 'o'}, {0x0F9, 'u'},
    {0x0FA, 'u'}, {0x0FB, 'u'}, {0x0FC, 'u'}, {0x0FD, 'y'}, {0x0FE, ' '}, {0x0FF, 'y'},
    {0x104, 'A'}, {0x105, 'a'}, {0x106, 'C'}, {0x107, 'c'}, {0x10C, 'C'}, {0x10D, 'c'},
    {0x10E, 'D'}, {0x10F, 'd'}, {0x110, 'D'}, {0x111, 'd'}, {0x118, 'E'}, {0x119, 'e'},
    {0x11A, 'E'}, {0x11B, 'e'}, {0x139, 'L'}, {0x13D, 'L'}, {0x13E, 'l'}, {0x141, 'L'},
    {0x142, 'l'}, {0x143, 'N'}, {0x144, 'n'}, {0x147, 'N'}, {0x148, 'n'}, {0x150, 'O'},
    {0x151, 'o'}, {0x154, 'R'}, {0x155, 'r'}, {0x158, 'R'}, {0x159, 'r'}, {0x15A, 'S'},
    {0x15B, 's'}, {0x15E, 'S'}, {0x15F, 's'}, {0x160, 'S'}, {0x161, 's'}, {0x162, 'T'},
    {0x163, 't'}, {0x164, 'T'}, {0x165, 't'}, {0x16E, 'U'}, {0x16F, 'u'}, {0x170, 'U'},
    {0x171, 'u'}, {0x179, 'Z'}, {0x17A, 'z'}, {0x17B, 'Z'}, {0x17C, 'z'}, {0x17D, 'Z'},
    {0x17E, 'z'},
};
static_assert(sizeof(kAsciiMap) / sizeof(kAsciiMap[0]) == 115, "ASCII map size");

}  // namespace

// ---- construction --------------------------------------------------------------------

void String::initOwned(const char* text, unsigned n, unsigned cap, uint8_t fl) {
  // cap must be at least n + 1. When malloc fails the String turns into an empty constant:
  // capacity 0 keeps the destructor from freeing g_emptyText, and the fixed flag makes reserve
  // refuse to grow it.
  cursor = 0;
  data = static_cast<char*>(malloc(cap));
  if (!data) {
    data = g_emptyText;
    length = 0;
    capacity = 0;
    flags = FLAG_FIXED;
    return;
  }
  memcpy(data, text, n);
  data[n] = 0;
  length = uint8_t(n);
  capacity = gen::StringCapacity(cap);
  flags = fl;
}

String::String() { initOwned("", 0, kGrowStep, 0); }

// Keeps at most gen::kStringConstructorText bytes and cuts the rest silently. The buffer is an
// exact fit, so the first append has to grow it; a null text gets an empty buffer of kGrowStep
// bytes.
String::String(const char* text) {
  if (!text) {
    initOwned("", 0, kGrowStep, 0);
    return;
  }
  const unsigned n = strnlen(text, gen::kStringConstructorText);
  initOwned(text, n, n + 1, 0);
}

// The copy owns a growable buffer even when other is fixed or wraps a constant.
String::String(const String& other) { initOwned(other.data, other.length, other.length + 1u, 0); }

String::String(String&& other) noexcept {
  // A fixed or constant source is copied and keeps its own text; only a growable buffer changes
  // hands.
  if (other.isConstant() || other.isFixed()) {
    initOwned(other.data, other.length, other.length + 1u, 0);
    return;
  }
  data = other.data;
  length = other.length;
  capacity = other.capacity;
  flags = 0;
  cursor = 0;
  // Left as a String whose buffer could not be allocated: empty, constant, refusing edits.
  other.data = g_emptyText;
  other.length = 0;
  other.capacity = 0;
  other.flags = FLAG_FIXED;
  other.cursor = 0;
}

String::String(int size) {
  if (size < 1) size = 1;
  // The size includes the terminator, so a String of size 8 holds 7 bytes of text and never grows.
  if (size > kMaxCapacity) size = kMaxCapacity;
  initOwned("", 0, unsigned(size), FLAG_FIXED);
}

String::~String() {
  if (!isConstant()) free(data);
}

// ---- editing -------------------------------------------------------------------------

bool String::reserve(unsigned need, unsigned growTo, unsigned limit) {
  // A fixed buffer still accepts whatever fits, since this test comes before the refusal.
  if (need <= capacity) return true;
  // Strings of capacity 0 carry the fixed flag too, so realloc never sees a pointer this class did
  // not allocate.
  if (isFixed() || need > limit) return false;
  if (growTo > limit) growTo = limit;
  if (growTo < need) growTo = need;
  char* p = static_cast<char*>(realloc(data, growTo));
  // realloc leaves the old block valid on failure, so the text survives a refusal.
  if (!p) return false;
  data = p;
  capacity = gen::StringCapacity(growTo);
  return true;
}

uint8_t String::append(char c) {
  // The usual case: room for the character and its terminator without a call to reserve.
  if (length + 1 < capacity && length < kMaxLength) {
    data[length++] = c;
    data[length] = 0;
    return 0;
  }
  // With 7 bytes in a buffer of 8, this needs 9 and asks for 15, leaving room for the next few
  // appends. Near the top reserve trims the request to 255, so the text can still reach 254 bytes.
  if (length >= kMaxLength || !reserve(length + 2u, length + unsigned(kGrowStep))) return 1;
  data[length++] = c;
  data[length] = 0;
  return 0;
}

uint8_t String::appendBytes(const char* src, unsigned n) {
  if (n == 0) return 0;
  if (length + n > kMaxLength) return 1;
  // The source may be part of this very buffer, which reserve() can move.
  const uintptr_t s = uintptr_t(src), b = uintptr_t(data);
  // Worked out before reserve, because the old address means nothing once the block has moved.
  // Appending "abc" to itself from a buffer of 4 grows it to 7 and reads again from the new data +
  // 0.
  const bool inside = !isConstant() && s >= b && s < b + capacity;
  const size_t offset = s - b;
  const unsigned need = length + n + 1;
  if (!reserve(need, need)) return 1;
  if (inside) src = data + offset;
  memmove(data + length, src, n);
  length = uint8_t(length + n);
  data[length] = 0;
  return 0;
}

uint8_t String::append(const String& s) { return appendBytes(s.data, s.length); }

uint8_t String::append(const char* text) {
  if (!text) return 0;
  // Counting up to 255 lets a text that is too long exceed kMaxLength and be refused whole instead
  // of being cut.
  return appendBytes(text, strnlen(text, kMaxCapacity));
}

uint8_t String::assign(const String& s) {
  // The reading position goes back to the start even when the assignment is then refused.
  cursor = 0;
  const unsigned n = s.length;
  // Never true for a constant String, so assigning to one is refused in reserve, even for an empty
  // text.
  if (n < capacity) {
    if (&s != this) memmove(data, s.data, n);
    data[n] = 0;
    length = uint8_t(n);
    return 0;
  }
  // A text lying inside this buffer is always shorter than the capacity, so the
  // source below never points into the block that realloc may move.
  if (!reserve(n + 1, n + 1, gen::kStringCopyBuffer)) return 1;
  memcpy(data, s.data, n);
  data[n] = 0;
  length = uint8_t(n);
  return 0;
}

uint8_t String::assign(const char* text) {
  if (!text) {
    clear();
    return 0;
  }
  cursor = 0;
  // A text that fits the buffer is taken whole; growing keeps the generation's limit.
  const unsigned n = strnlen(text, gen::kStringCopyBuffer);
  if (n >= capacity && (n > gen::kStringAssignGrowText || !reserve(n + 1, n + 1))) return 1;
  // memmove, because text may be a part of this same buffer, such as its own tail.
  memmove(data, text, n);
  data[n] = 0;
  length = uint8_t(n);
  return 0;
}

void String::clear() {
  cursor = 0;
  // A constant keeps its text; only the cursor is rewound.
  if (isConstant()) return;
  length = 0;
  data[0] = 0;
}

// pos is a byte offset, so deleting inside a multi-byte character leaves the rest of its bytes
// behind.
void String::deleteChar(int pos) {
  if (isConstant() || pos < 0 || pos >= length) return;
  memmove(data + pos, data + pos + 1, size_t(length - pos));  // terminator included
  --length;
}

int String::find(char c) const {
  const void* p = memchr(data, c, length);
  return p ? int(static_cast<const char*>(p) - data) : -1;
}

// A negative index means the end of the text. Callers that want the start instead clamp to 0
// first.
int String::byteOfChar(int index) const {
  return index < 0 ? length : int(korvan::utf8::byteOfChar(data, length, uint32_t(index)));
}

// count is in characters, not bytes. Without cut a longer text stays as it is; padding stops early
// when the buffer refuses another byte, keeping what was already added.
void String::paddingTo(int count, bool cut, char fill) {
  int chars = utfSize();
  if (cut && chars >= count) {
    if (isConstant()) return;
    const int end = byteOfChar(count < 0 ? 0 : count);
    length = uint8_t(end);
    data[end] = 0;
    return;
  }
  for (; chars < count; ++chars) {
    if (append(fill)) break;
  }
}

void String::stripUtfChars() {
  if (isConstant()) return;
  length = uint8_t(korvan::utf8::keepAscii(data, length));
}

void String::stripLength(int max) {
  stripUtfChars();
  if (isConstant()) return;
  if (max < 0) max = 0;
  // Only ASCII is left at this point, so a cut at a byte position cannot split a character.
  if (length > max) {
    length = uint8_t(max);
    data[max] = 0;
  }
}

void String::strip(int max) { stripLength(max); }

void String::replaceConstString(char* text, bool freeOld) {
  // With freeOld the new text must not lie in the old buffer, which is gone before the text is
  // read. Without it the old buffer is not freed here, and this String no longer knows its
  // address.
  if (freeOld && !isConstant()) free(data);
  data = text ? text : g_emptyText;
  length = uint8_t(strnlen(data, kMaxLength));
  cursor = 0;
  // Capacity 0 makes the text borrowed: it has to outlive this String, which will not free it.
  capacity = 0;
  flags = FLAG_FIXED;
}

// The global name is spelled out because this member hides it.
unsigned String::strlen(const char* text) { return text ? unsigned(::strlen(text)) : 0; }

// ---- UTF-8 ---------------------------------------------------------------------------

uint16_t String::utfSize() const { return uint16_t(korvan::utf8::countChars(data, length)); }

const char* String::utf8_decode(const char* s, int* codePoint) {
  // The largest value that a shorter form can hold, by number of continuation bytes; anything up
  // to it is an overlong form and is rejected.
  static const uint32_t kLimits[] = {0xFF, 0x7F, 0x7FF, 0xFFFF};
  const uint8_t* p = reinterpret_cast<const uint8_t*>(s);
  uint32_t c = p[0];
  uint32_t value;
  unsigned extra = 0;
  if (c == 0) return nullptr;
  if (c < 0x80) {
    value = c;
  } else {
    if (!(c & 0x40)) return nullptr;  // continuation byte in lead position
    value = 0;
    // Each set bit after the first in the lead byte announces one more byte, and shifting c brings
    // the next one under the mask. The terminator fails the continuation test, so a cut sequence
    // is not read past the end.
    while (c & 0x40) {
      if (extra == 3) return nullptr;  // longer than four bytes
      const uint32_t cc = p[++extra];
      if ((cc & 0xC0) != 0x80) return nullptr;
      value = (value << 6) | (cc & 0x3F);
      c <<= 1;
    }
    // c has already moved left once per extra byte, so five more bits each make the full six. For
    // C4 8D, value is 0x0D and c is 0x188; 0x08 << 5 gives 0x100, together 0x10D.
    value |= (c & 0x7F) << (extra * 5);
    if (value > 0x10FFFF || value <= kLimits[extra]) return nullptr;
  }
  if (codePoint) *codePoint = int(value);
  return s + extra + 1;
}

int String::utfGetChar() {
  if (cursor >= length) return -1;
  int cp = 0;
  const char* next = utf8_decode(data + cursor, &cp);
  // On a malformed sequence the cursor stays put, so further calls keep answering -1.
  if (!next || next - data > length) return -1;
  cursor = uint8_t(next - data);
  return cp;
}

uint8_t String::utfInsertAt(const char* text, int index) {
  if (!text) return 0;
  const unsigned n = strnlen(text, kMaxCapacity);
  if (length + n > kMaxLength) return 0;
  char copy[kMaxCapacity];  // the text may lie inside this buffer
  memcpy(copy, text, n);
  // An offset, not a pointer, so it stays good if reserve moves the buffer.
  const unsigned pos = byteOfChar(index < 0 ? 0 : index);
  const unsigned need = length + n + 1;
  if (!reserve(need, need)) return 0;
  // Moves the tail with its terminator, which is why none is written afterwards.
  memmove(data + pos + n, data + pos, length - pos + 1);
  memcpy(data + pos, copy, n);
  length = uint8_t(length + n);
  return 1;
}

uint8_t String::utfRemoveAt(int index, int count) {
  if (length == 0 || isConstant()) return 0;
  const int chars = utfSize();
  int start, end;
  // An index past the end removes the last character, whatever count says.
  if (index >= chars) {
    start = byteOfChar(chars - 1);
    end = length;
  } else if (index < 0 && gen::kRemoveNegativeTakesLast) {
    start = byteOfChar(chars - 1);
    end = length;
  } else {
    if (index < 0) index = 0;
    if (count < 1) count = 1;
    start = byteOfChar(index);
    // Comparing count with what remains avoids an overflow of index + count for a huge count. In
    // "abcde", index 1 and count 2 give bytes 1 to 3, leaving "ade".
    end = count >= chars - index ? length : byteOfChar(index + count);
  }
  memmove(data + start, data + end, size_t(length - end + 1));
  length = uint8_t(length - (end - start));
  return 1;
}

void String::utfSubstringAt(String* out, int index, int count) const {
  if (!out) return;
  const int chars = utfSize();
  if (index < 0) {
    if (gen::kSubstringNegativeIsEmpty) {
      out->clear();
      return;
    }
    index = 0;
  }
  // A count of all characters reaches the end from any index, so it stands for the rest of the
  // text.
  if (count <= 0 && gen::kSubstringRestOnZeroCount) count = chars;
  const int start = byteOfChar(index);
  const int end = count <= 0 ? start : count >= chars - index ? length : byteOfChar(index + count);
  char copy[gen::kStringCopyBuffer];  // out may be this String
  memcpy(copy, data + start, size_t(end > start ? end - start : 0));
  out->clear();
  // Byte by byte, so a small fixed out keeps the part that fits, where appendBytes would refuse it
  // all.
  for (int i = 0; i < end - start; ++i) {
    if (out->append(copy[i])) break;
  }
}

// ---- numbers -------------------------------------------------------------------------

uint8_t String::appendNumber(const korvan::numtext::Text& t) {
  for (unsigned i = 0; i < t.fill; ++i) {
    if (append(t.fillChar)) return 1;
  }
  return appendBytes(t.data(), t.length());
}

uint8_t String::int2string(int value, uint8_t decimals, uint8_t width, char separator, bool zeroPad) {
  return appendNumber(korvan::numtext::signedDecimal(value, decimals, width, separator, zeroPad));
}

uint8_t String::uint2string(unsigned value, uint8_t decimals, uint8_t width, char separator,
                            bool zeroPad) {
  return appendNumber(korvan::numtext::decimal(value, false, decimals, width, separator, zeroPad));
}

uint8_t String::hex2string(unsigned value, uint8_t width, bool zeroPad) {
  return appendNumber(korvan::numtext::hex(value, width, zeroPad));
}

uint8_t String::appendf(float value, uint8_t decimals, char separator, uint8_t width, bool zeroPad) {
  // More than nine fraction digits would not fit the integer they are printed from.
  if (decimals > 9) decimals = 9;
  const korvan::numtext::FloatParts p = korvan::numtext::floatParts(value, decimals);
  // The separator and the fraction come out of the total width: 8 with 2 decimals leaves 5 for the
  // whole part.
  const int wholeWidth = width - decimals - 1 > 0 ? width - decimals - 1 : 0;
  // A negative value below one unit keeps its sign only when a digit shows it.
  if (p.signFirst && append('-')) return 1;
  const uint8_t r = int2string(p.whole, 0, uint8_t(wholeWidth), separator, zeroPad);
  if (r || decimals == 0) return r;
  if (append(separator)) return 1;
  return appendBytes(p.fraction, decimals);
}

// ---- transliteration -----------------------------------------------------------------

int String::asciiMapCount() { return int(sizeof(kAsciiMap) / sizeof(kAsciiMap[0])); }

int String::asciiMapCodePoint(int i) {
  return i >= 0 && i < asciiMapCount() ? kAsciiMap[i].codePoint : -1;
}

int String::asciiOf(int codePoint, char replacement) {
  // A line feed is shown as a bar; the other ASCII codes pass unchanged.
  if (codePoint >= 1 && codePoint <= 127) return codePoint == '\n' ? '|' : codePoint;
  int lo = 0, hi = int(sizeof(kAsciiMap) / sizeof(kAsciiMap[0])) - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (kAsciiMap[mid].codePoint == codePoint) return kAsciiMap[mid].out;
    if (codePoint < kAsciiMap[mid].codePoint) {
      hi = mid - 1;
    } else {
      lo = mid + 1;
    }
  }
  // The cast keeps a replacement above 0x7F from looking like -1, which tells toAscii to drop the
  // character.
  return replacement ? uint8_t(replacement) : -1;
}

// Appends to out without clearing it, and leaves src's cursor where reading stopped.
void String::toAscii(String& src, String* out, char replacement) {
  src.cursor = 0;
  for (int cp; (cp = src.utfGetChar()) > 0;) {
    const int b = asciiOf(cp, replacement);
    if (b >= 0 && out) out->append(char(b));
  }
}

void String::toAscii(String& src, char* buf, char replacement, int max) {
  if (!buf) return;
  src.cursor = 0;
  int written = 0;
  // max counts characters read, dropped ones included, so buf needs max + 1 bytes at most. With
  // replacement 0 and max 2, "a€b" gives just "a".
  for (int taken = 0, cp; taken < max && (cp = src.utfGetChar()) > 0; ++taken) {
    const int b = asciiOf(cp, replacement);
    if (b >= 0) buf[written++] = char(b);
  }
  buf[written] = 0;
}
