/*
 * Pins down the texts and status codes of String: number formatting, walking and cutting UTF-8,
 * and how its buffer grows, moves and changes owner. Edits report 0 when they took effect and 1
 * when a fixed buffer lacks room, in which case the old text stays. Reading characters moves a
 * position kept in the String, so the order of utfGetChar calls matters.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "fwdata/fwstring.h"

namespace {

struct IntCase {
  int value;
  unsigned char decimals;
  unsigned char width;
  bool zeroFill;
  const char* expected;
};

// Decimals count digits from the right, with zeros put in front where digits run out: 5 with two
// decimals is 0.05. Width covers the whole text, sign and point included, so "  -0.5" fills six
// places.
TEST(FwString, Int2StringTable) {
  const IntCase cases[] = {
      {1234, 2, 0, false, "12.34"},
      {5, 2, 0, false, "0.05"},
      {-5, 1, 6, true, "  -0.5"},  // zero fill is off for negative values
      {42, 0, 5, true, "00042"},
      {42, 0, 5, false, "   42"},
      {0, 0, 0, false, "0"},
      {-2147483647 - 1, 0, 0, false, "-2147483648"},
      {-12, 0, 0, false, "-12"},
      {7, 3, 0, false, "0.007"},
  };
  for (const IntCase& c : cases) {
    String s;
    EXPECT_EQ(0, s.int2string(c.value, c.decimals, c.width, '.', c.zeroFill));
    EXPECT_STREQ(c.expected, s.c_str()) << c.value << " dec " << int(c.decimals);
  }
}

TEST(FwString, WidthIsCappedAt21) {
  String s;
  s.int2string(42, 0, 30, '.', false);
  EXPECT_EQ(21u, s.getLength());
  // Width 30 is cut to 21, and two digits leave 19 blanks in front of them.
  EXPECT_STREQ("42", s.c_str() + 19);
}

TEST(FwString, Uint2StringAndPointCharacter) {
  String s;
  // The largest 32-bit unsigned value; taken as signed it would print as -1.
  s.uint2string(4294967295u, 0, 0, '.', false);
  EXPECT_STREQ("4294967295", s.c_str());
  String t;
  t.uint2string(1234, 1, 0, ',', false);
  EXPECT_STREQ("123,4", t.c_str());
}

TEST(FwString, Hex2String) {
  String s;
  s.hex2string(0xA5, 4, true);
  EXPECT_STREQ("00A5", s.c_str());
  String z;
  z.hex2string(0);
  EXPECT_STREQ("0", z.c_str());
  String b;
  b.hex2string(0xBEEF, 6, false);
  EXPECT_STREQ("  BEEF", b.c_str());
}

TEST(FwString, AppendfTruncatesAndSigns) {
  // Surplus decimals are dropped, not rounded: 1.96 gives 1.9. A minus sign goes too when no digit
  // other than zero is left, as with -0.04.
  struct {
    float value;
    unsigned char decimals;
    const char* expected;
  } cases[] = {
      {-0.1f, 1, "-0.1"}, {-0.04f, 1, "0.0"}, {1.96f, 1, "1.9"},
      {-1.5f, 1, "-1.5"}, {3.0f, 0, "3"},     {12.345f, 2, "12.34"},
      // Past the 32-bit range the integer part stays at its edge; not a number prints as 0.
      {1e12f, 1, "2147483647.0"}, {-1e12f, 0, "-2147483648"}, {__builtin_nanf(""), 2, "0.00"},
      // More than nine decimals are taken digit by digit.
      {0.5f, 12, "0.500000000000"},
  };
  for (const auto& c : cases) {
    String s;
    EXPECT_EQ(0, s.appendf(c.value, c.decimals));
    EXPECT_STREQ(c.expected, s.c_str()) << c.value;
  }
}

TEST(FwString, UtfGetCharWalksCharacters) {
  String s("\xC3\xA9!");  // é!
  // Two characters in three bytes; C3 A9 decodes to 0xE9, which is 233.
  EXPECT_EQ(2u, s.utfSize());
  EXPECT_EQ(233, s.utfGetChar());
  EXPECT_EQ(33, s.utfGetChar());
  EXPECT_EQ(-1, s.utfGetChar());

  String three("\xE2\x82\xAC");  // euro sign, three bytes
  // A three-byte sequence is consumed whole and comes back as 63, the question mark, so the next
  // call is already at the end.
  EXPECT_EQ(63, three.utfGetChar());
  EXPECT_EQ(-1, three.utfGetChar());

  String cut("\xC3");  // sequence cut by the end of the text
  EXPECT_EQ(-1, cut.utfGetChar());
  String bad("\x80x");
  // 0x80 is a continuation byte and cannot start a sequence, so the walk ends there although an x
  // follows.
  EXPECT_EQ(0, bad.sequenceLength());
  EXPECT_EQ(-1, bad.utfGetChar());
}

TEST(FwString, PaddingAndCutKeepWholeCharacters) {
  String s("abc");
  s.paddingTo(5, false, '.');
  EXPECT_STREQ("abc..", s.c_str());

  String u("\xC3\xA9\xC3\xA9x");  // ééx
  // The target counts characters, not bytes: three characters in five bytes become two in four.
  // With false, as for v below, a longer text is left alone.
  u.paddingTo(2, true, ' ');
  EXPECT_STREQ("\xC3\xA9\xC3\xA9", u.c_str());
  String v("abcdef");
  v.paddingTo(2, false, ' ');
  EXPECT_STREQ("abcdef", v.c_str());
}

TEST(FwString, StripRemovesNonAsciiAndCuts) {
  // The literal is split because b is a hex digit and would join the escape before it. Non-ASCII
  // bytes go first and the cut comes second: "abcd" becomes "ab", while cutting first would leave
  // just "a".
  String s("a\xC3\xA9" "bcd");
  s.strip(2);
  EXPECT_STREQ("ab", s.c_str());
  String t("xyz");
  t.stripLength(-1);
  EXPECT_STREQ("xyz", t.c_str());
}

TEST(FwString, FixedBufferRefusesToGrowAndKeepsText) {
  // Four bytes hold three characters and the terminator, so one more character is already too
  // many.
  String s(4);
  EXPECT_TRUE(s.isFixed());
  EXPECT_EQ(0, s.append("abc"));
  EXPECT_EQ(1, s.append('d'));
  EXPECT_EQ(1, s.append("de"));
  EXPECT_EQ(1, s.int2string(12345));
  EXPECT_STREQ("abc", s.c_str());
  EXPECT_EQ(1, s.assign("toolong"));
  EXPECT_STREQ("abc", s.c_str());
}

TEST(FwString, GrowthAndEditing) {
  String s;
  EXPECT_EQ(8u, s.getCapacity());
  // Capacity 8 has room for seven characters, so the eighth append grows it to 7 + 8 = 15. The ten
  // digits after that need 18 + 1 = 19.
  for (int i = 0; i < 8; i++) s.append('x');
  EXPECT_EQ(15u, s.getCapacity());  // a full buffer grows to length + 8
  s.append("0123456789");
  EXPECT_EQ(19u, s.getCapacity());  // texts grow to the exact size
  s.deleteChar(0);
  s.deleteChar(100);
  EXPECT_EQ(17u, s.getLength());
  // Source and target are one buffer here, and it must grow in the middle of the append, from 17
  // to 34 characters.
  s.append(s);
  EXPECT_EQ(34u, s.getLength());

  String copy(s);
  EXPECT_STREQ(s.c_str(), copy.c_str());
  String nul(static_cast<const char*>(nullptr));
  EXPECT_STREQ("", nul.c_str());
  EXPECT_EQ(0, nul.append(static_cast<const char*>(nullptr)));
}

// A move takes a growable buffer as it stands and leaves an empty string that still grows; a
// fixed buffer is copied into a growable one, as the copy constructor copies it.
TEST(FwString, MoveTakesTheBufferOfAGrowableString) {
  String s;
  s.append("0123456789");
  const char* buffer = s.c_str();
  String moved(static_cast<String&&>(s));
  // The same address proves that the buffer changed hands instead of being copied.
  EXPECT_EQ(buffer, moved.c_str());
  EXPECT_EQ(11u, moved.getCapacity());
  EXPECT_STREQ("0123456789", moved.c_str());
  EXPECT_STREQ("", s.c_str());
  EXPECT_EQ(0u, s.getLength());
  EXPECT_EQ(0, s.append("again"));
  EXPECT_STREQ("again", s.c_str());
  EXPECT_EQ(0, s.assign(moved));
  EXPECT_STREQ("0123456789", s.c_str());

  String fixed(16);
  fixed.append("fixed");
  String fromFixed(static_cast<String&&>(fixed));
  EXPECT_FALSE(fromFixed.isFixed());
  // Five characters and the terminator; the 16 bytes of the fixed source are not taken over.
  EXPECT_EQ(6u, fromFixed.getCapacity());
  EXPECT_STREQ("fixed", fromFixed.c_str());
  EXPECT_STREQ("fixed", fixed.c_str());
}

TEST(FwString, ReplaceConstStringTakesOwnership) {
  String s("old");
  // The buffer comes from malloc and is not freed here, since passing true hands it to the String.
  // The result, 6, counts the terminator.
  char* buf = static_cast<char*>(malloc(6));
  memcpy(buf, "hello", 6);
  EXPECT_EQ(6u, s.replaceConstString(buf, true));
  EXPECT_STREQ("hello", s.c_str());
  EXPECT_TRUE(s.isFixed());
  EXPECT_EQ(1, s.append('!'));
}

}  // namespace
