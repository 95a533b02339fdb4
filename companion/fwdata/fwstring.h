// The companion's form of the firmware byte string: UTF-8 aware, with number formatting.
// Length and capacity are 32-bit, so a text is limited by memory only.
#pragma once

#include <stdint.h>

namespace korvan::numtext {
struct Text;
}

class String {
public:
  String();                        // empty, growable, 8-byte buffer
  explicit String(int size);       // empty, fixed buffer of size bytes
  String(const char* text);        // copy; null gives the empty growable string
  String(const String& other);     // copy, growable
  // Takes a growable buffer as it is (a fixed one is copied, as the copy constructor copies
  // it); the source is left empty.
  String(String&& other) noexcept;
  String& operator=(const String& other);
  ~String();

  // 0 on success, 1 when the buffer is fixed and too small or memory ran out.
  int assign(const String& other);
  int assign(const char* text);
  void clear();
  uint32_t replaceConstString(char* buf, bool freeOld);

  int append(char c);
  int append(const char* text);
  int append(const char* bytes, uint32_t count) { return appendBytes(bytes, count, 0); }
  int append(const String& other);
  void deleteChar(int pos);
  static uint32_t strlen(const char* text);

  int int2string(int value, unsigned char decimals = 0, unsigned char width = 0, char point = '.',
                 bool zeroFill = false);
  int uint2string(unsigned value, unsigned char decimals = 0, unsigned char width = 0,
                  char point = '.', bool zeroFill = false);
  int hex2string(unsigned value, unsigned char width = 0, bool zeroFill = false);
  int appendf(float value, unsigned char decimals, char point = '.', unsigned char width = 0,
              bool zeroFill = false);

  uint32_t utfSize() const;
  int sequenceLength();
  int utfGetChar();
  void stripUtfChars();
  void strip(int n);
  void stripLength(int n);
  void paddingTo(int count, bool cut, char ch);

  const char* c_str() const { return data ? data : ""; }
  uint32_t getLength() const { return length; }
  uint32_t getCapacity() const { return capacity; }
  uint32_t getCursor() const { return cursor; }
  void setCursor(uint32_t pos) { cursor = pos; }
  bool isFixed() const { return flags & FixedBuffer; }
  bool operator==(const char* text) const;

private:
  enum : uint8_t { FixedBuffer = 1 };
  bool reserve(uint32_t size);  // makes the buffer hold at least size bytes
  int appendBytes(const char* bytes, uint32_t count, uint32_t growTo);
  int appendNumber(const korvan::numtext::Text& text);

  char* data = nullptr;
  uint32_t length = 0;
  uint32_t capacity = 0;
  uint8_t flags = 0;
  uint32_t cursor = 0;
};
