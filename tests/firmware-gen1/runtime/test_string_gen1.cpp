// The first generation's String: the second generation's code with its own limits.
#include "runtime/fwstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Built from data and length, so a comparison covers exactly the bytes that length counts.
std::string text(const String& s) { return std::string(s.data, s.length); }

std::string ascii(const char* utf8) {
  String src(utf8), out;
  String::toAscii(src, &out);
  return text(out);
}

}  // namespace

// append() and assign() return 0 on success and 1 on refusal. The 300 characters are cut to 255,
// one less than the capacity.
TEST(Gen1String, ConstructorKeeps255BytesInAnOwned256ByteBuffer) {
  const std::string longText(300, 'x');
  {
    String s(longText.c_str());
    EXPECT_EQ(s.length, 255);
    EXPECT_EQ(s.capacity, 256);
    EXPECT_EQ(s.flags, 0);
    EXPECT_EQ(text(s), std::string(255, 'x'));
    String copy(s);
    EXPECT_EQ(copy.length, 255);
    EXPECT_EQ(copy.capacity, 256);
    // assign(const String&) takes all 255 bytes here, although a C string that makes the buffer
    // grow is refused above 253 (see AssignLimits).
    String assigned;
    EXPECT_EQ(assigned.assign(s), 0);
    EXPECT_EQ(assigned.length, 255);
    // Full: nothing more fits, and the text stays as it was.
    EXPECT_EQ(s.append('y'), 1);
    EXPECT_EQ(s.append("y"), 1);
    EXPECT_EQ(s.length, 255);
    s.clear();
    EXPECT_EQ(s.length, 0);
    EXPECT_EQ(s.capacity, 256);  // still owned: freed by the destructor (leak-checked)
    EXPECT_EQ(s.append("abc"), 0);
  }
}

// append(char) stops at 254 bytes: 253 + 'b' is taken, and 'c' would make 255 and is refused with
// the text unchanged.
TEST(Gen1String, AppendLimits) {
  String s(std::string(253, 'a').c_str());
  EXPECT_EQ(s.append('b'), 0);
  EXPECT_EQ(s.length, 254);
  EXPECT_EQ(s.append('c'), 1);
  EXPECT_EQ(s.length, 254);
  EXPECT_EQ(text(s).back(), 'b');

  // A 254-byte text in a 256-byte buffer still takes no 255th byte from append(char).
  String big(std::string(255, 'x').c_str());
  EXPECT_EQ(big.assign(std::string(254, 'z').c_str()), 0);
  EXPECT_EQ(big.append('!'), 1);
  EXPECT_EQ(big.length, 254);

  String grow;
  // The capacity grows by steps, not per character: seven characters and a terminator fill 8
  // bytes, the eighth append grows the buffer to 7 + 8 = 15, and the ninth fits without growing.
  for (int i = 0; i < 9; ++i) grow.append('x');
  EXPECT_EQ(grow.capacity, 15);  // length 7 + 8
}

TEST(Gen1String, AssignLimits) {
  const std::string t254(254, 'q'), t253(253, 'q');
  String small;
  EXPECT_EQ(small.assign(t254.c_str()), 1);  // must grow: 253 at most
  EXPECT_EQ(small.length, 0);
  EXPECT_EQ(small.assign(t253.c_str()), 0);
  EXPECT_EQ(small.length, 253);

  String roomy(std::string(254, 'r').c_str());  // 255-byte buffer
  EXPECT_EQ(roomy.capacity, 255);
  // The same 254 bytes that the empty string refused are taken here, because 254 and a terminator
  // fit the 255 bytes already owned.
  EXPECT_EQ(roomy.assign(t254.c_str()), 0);
  EXPECT_EQ(roomy.length, 254);

  // A String made with a size doesn't grow: 10 bytes hold nine characters, so a tenth is refused
  // by append and by assign alike.
  String fixed(10);
  EXPECT_EQ(fixed.append("123456789"), 0);
  EXPECT_EQ(fixed.append('x'), 1);
  EXPECT_EQ(fixed.length, 9);
  EXPECT_EQ(fixed.assign(String("0123456789")), 1);
}

TEST(Gen1String, Int2StringEdgeList) {
  // decimals places the point counted from the right, with zeros filled in (5 with 2 gives 0.05).
  // The zero flag pads 42 to 00042, but negative numbers are padded with blanks, so that no zeros
  // come before the sign.
  const struct {
    int value;
    uint8_t decimals, width;
    bool zero;
    const char* expected;
  } cases[] = {
      {5, 2, 0, false, "0.05"},
      {-7, 0, 4, true, "  -7"},
      {-1234, 1, 8, true, "  -123.4"},
      {42, 0, 5, true, "00042"},
      {0, 0, 0, false, "0"},
      {-2147483647 - 1, 0, 0, false, "-2147483648"},
      {2147483647, 3, 0, false, "2147483.647"},
      {12, 0, 40, false, "                   12"},  // width cut to 21
  };
  for (const auto& c : cases) {
    String s;
    EXPECT_EQ(s.int2string(c.value, c.decimals, c.width, '.', c.zero), 0);
    EXPECT_EQ(text(s), c.expected) << c.value;
  }
  String h;
  h.hex2string(31, 4, true);
  EXPECT_EQ(text(h), "001F");
  // Floats are cut, not rounded: 2.999 gives 2.99. -0.05 cut to one decimal is zero and loses its
  // sign, while -0.15 keeps it.
  String f1, f2, f3;
  f1.appendf(-0.05f, 1, '.', 0, false);
  f2.appendf(-0.15f, 1, '.', 0, false);
  f3.appendf(2.999f, 2, '.', 0, false);
  EXPECT_EQ(text(f1), "0.0");
  EXPECT_EQ(text(f2), "-0.1");
  EXPECT_EQ(text(f3), "2.99");
  // A failed padding append ends the operation before the number.
  String tiny(4);
  // Width 6 asks for five blanks before the 7. Three fit into the 4-byte buffer, the fourth fails,
  // and the digit is never written.
  EXPECT_EQ(tiny.int2string(7, 0, 6, '.', false), 1);
  EXPECT_EQ(tiny.length, 3);
}

TEST(Gen1String, ToAsciiRendersWithQuestionMarks) {
  EXPECT_EQ(ascii("Příliš žluťoučký"), "Prilis zlutoucky");
  EXPECT_EQ(ascii("a\nb"), "a|b");
  EXPECT_EQ(ascii("\xC4\xBA"), "?");   // ĺ is not in the table
  EXPECT_EQ(ascii("\xC3\x90"), "?");   // nor Ð
  EXPECT_EQ(ascii("ok\x80rest"), "ok");  // stops at invalid UTF-8
  EXPECT_EQ(ascii("\xE4\xB8\xAD"), "?");
  String src("Žába");
  char buf[8];
  // The limit of 3 counts output characters without the terminator.
  String::toAscii(src, buf, 3);
  EXPECT_STREQ(buf, "Zab");
}

TEST(Gen1String, Utf8DecodeEdgeList) {
  const struct {
    const char* bytes;
    int codePoint;  // -1: failure
    int length;
  } cases[] = {
      {"A", 'A', 1},
      {"\xC3\xA9", 0xE9, 2},
      {"\xE2\x9A\xAB", 0x26AB, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xED\xA0\x80", 0xD800, 3},  // surrogates are accepted
      {"\x80", -1, 0},              // lone continuation byte
      {"\xC1\x81", -1, 0},          // overlong two-byte form
      {"\xE0\x80\xBF", -1, 0},      // overlong three-byte form
      {"\xF4\x90\x80\x80", -1, 0},  // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", -1, 0},
      {"\xC3", -1, 0},              // cut short
      {"", -1, 0},
  };
  for (const auto& c : cases) {
    int cp = -1;
    const char* end = String::utf8_decode(c.bytes, &cp);
    if (c.codePoint < 0) {
      EXPECT_EQ(end, nullptr) << c.bytes;
    } else {
      // Must be an ASSERT: the pointer difference below has no meaning for a null end.
      ASSERT_NE(end, nullptr) << c.bytes;
      EXPECT_EQ(cp, c.codePoint);
      EXPECT_EQ(end - c.bytes, c.length);
    }
  }
}

TEST(Gen1String, CharacterOperations) {
  // paddingTo counts characters, not bytes, and also shortens: the nine characters kept here take
  // ten bytes.
  String p("Prědnastavení");
  p.paddingTo(9, true, ' ');
  EXPECT_EQ(text(p), "Prědnasta");
  String abc("Abc");
  abc.paddingTo(9, false, ' ');
  EXPECT_EQ(text(abc), "Abc      ");

  String three("xyž");
  // A position past the end removes the last character too, with both bytes of the ž.
  EXPECT_EQ(three.utfRemoveAt(5, 1), 1);
  EXPECT_EQ(text(three), "xy");
  EXPECT_EQ(three.utfRemoveAt(-1, 1), 1);  // a negative position removes the last character
  EXPECT_EQ(text(three), "x");
  String empty;
  EXPECT_EQ(empty.utfRemoveAt(0, 1), 0);

  // Positions count characters, so B is at 1 although Á takes two bytes. A count of zero or less
  // means up to the end; a start before the text or at its end gives an empty result.
  String src("ÁBCD"), out;
  src.utfSubstringAt(&out, 1, 2);
  EXPECT_EQ(text(out), "BC");
  src.utfSubstringAt(&out, 2, 0);
  EXPECT_EQ(text(out), "CD");
  src.utfSubstringAt(&out, 0, -3);
  EXPECT_EQ(text(out), "ÁBCD");
  src.utfSubstringAt(&out, -1, 2);
  EXPECT_EQ(text(out), "");
  src.utfSubstringAt(&out, 4, 1);
  EXPECT_EQ(text(out), "");

  String ins("ab");
  EXPECT_EQ(ins.utfInsertAt("č", 1), 1);
  EXPECT_EQ(text(ins), "ačb");
  String full(std::string(254, 'f').c_str());
  // Here 1 means done and 0 refused, the reverse of append().
  EXPECT_EQ(full.utfInsertAt("x", 0), 0);
  // Bytes, not characters: five letters, of which é takes two bytes.
  EXPECT_EQ(String::strlen("héllo"), 6u);
}
