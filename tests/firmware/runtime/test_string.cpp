/*
 * Exercises String, a text of at most 254 bytes plus a terminating NUL, through its fields as well
 * as its methods. Three kinds of storage behave differently: a growable buffer, a fixed buffer
 * sized at construction, and a borrowed constant text with capacity 0. Appends and assigns that do
 * not fit are refused through the return value, so tests check both that value and the text left
 * behind. The cursor is a byte offset moved by decoding UTF-8; tests advance it first where an
 * operation must reset it.
 */
#include "runtime/fwstring.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the copy from length rather than from the terminator, so a wrong length or a stray NUL
// inside the text shows up in a comparison.
std::string text(const String& s) { return std::string(s.data, s.length); }

// Checks the invariants every operation must keep.
void expectSound(const String& s) {
  // ASSERT leaves this helper on a null pointer, before the next line reads through it.
  ASSERT_NE(s.data, nullptr);
  EXPECT_EQ(s.data[s.length], '\0');
  EXPECT_LE(s.length, 254);
  // Capacity counts the terminator, hence strictly less. Capacity 0 means the text is borrowed,
  // and such a string must carry FLAG_FIXED so that edits are refused.
  if (s.capacity != 0) {
    EXPECT_LT(s.length, s.capacity);
  } else {
    EXPECT_TRUE(s.flags & String::FLAG_FIXED);
  }
}

}  // namespace

// ---- construction and limits --------------------------------------------------------

TEST(FwString, DefaultIsEmptyGrowableEightBytes) {
  String s;
  EXPECT_EQ(s.length, 0);
  EXPECT_EQ(s.capacity, 8);
  EXPECT_EQ(s.flags, 0);
  EXPECT_STREQ(s.data, "");
}

// Five letters and the terminator give capacity 6. A null pointer gives the same empty 8-byte
// string as the default constructor. The constructor cuts 300 bytes to 254, whereas append and
// assign refuse a text that is too long.
TEST(FwString, CTextConstructorSizesExactlyAndCutsLongTexts) {
  String a("hello");
  EXPECT_EQ(a.capacity, 6);
  EXPECT_EQ(text(a), "hello");

  String n(static_cast<const char*>(nullptr));
  EXPECT_EQ(n.length, 0);
  EXPECT_EQ(n.capacity, 8);

  const std::string longText(300, 'x');
  String cut(longText.c_str());
  EXPECT_EQ(cut.length, 254);
  EXPECT_EQ(cut.capacity, 255);
  EXPECT_EQ(text(cut), std::string(254, 'x'));
  expectSound(cut);
}

TEST(FwString, CopyIsOwnedGrowableAndStartsAtCursorZero) {
  char constant[] = "fixed text";
  String c;
  c.replaceConstString(constant, true);
  // Moves the source's cursor off zero; otherwise the cursor check on the copy would prove
  // nothing.
  c.utfGetChar();
  String copy(c);
  EXPECT_EQ(copy.capacity, 11);
  EXPECT_EQ(copy.flags, 0);
  EXPECT_EQ(copy.cursor, 0);
  EXPECT_NE(copy.data, constant);
  // The ten letters fill the copy's 11 bytes, so this append has to grow the copy's own buffer and
  // must leave the constant alone.
  EXPECT_EQ(copy.append('!'), 0);
  EXPECT_STREQ(constant, "fixed text");
  EXPECT_EQ(text(copy), "fixed text!");
}

// A move takes an owned growable buffer as it stands; fixed and constant texts are copied as
// the copy constructor copies them. The source is left empty, sound and refusing edits.
TEST(FwString, MoveTakesAGrowableBufferAndCopiesOthers) {
  String grown("abc");
  grown.append("defghij");
  grown.utfGetChar();
  const char* buffer = grown.data;
  const auto capacity = grown.capacity;
  String moved(static_cast<String&&>(grown));
  // An equal pointer shows that the buffer changed hands instead of being copied.
  EXPECT_EQ(moved.data, buffer);
  EXPECT_EQ(moved.capacity, capacity);
  EXPECT_EQ(moved.flags, 0);
  EXPECT_EQ(moved.cursor, 0);
  EXPECT_EQ(text(moved), "abcdefghij");
  expectSound(moved);
  expectSound(grown);
  EXPECT_EQ(grown.length, 0);
  EXPECT_EQ(grown.append('x'), 1);

  char constant[] = "constant";
  String c;
  c.replaceConstString(constant, true);
  String fixed(12);
  fixed.assign("in place");
  // Neither source can hand over its storage: one borrows it and the other has a fixed size. Each
  // new string gets a buffer of text length plus one, here 8 + 1 = 9, even though the fixed source
  // holds 12.
  for (String* from : {&c, &fixed}) {
    const std::string before = text(*from);
    String to(static_cast<String&&>(*from));
    EXPECT_NE(to.data, from->data);
    EXPECT_EQ(to.capacity, before.size() + 1);
    EXPECT_EQ(to.flags, 0);
    EXPECT_EQ(text(to), before);
    EXPECT_EQ(text(*from), before);  // the source keeps its text
    expectSound(to);
  }
}

// One of the 16 bytes is reserved for the terminator, so 'a' to 'o' fit and the sixteenth
// character is refused without changing the text.
TEST(FwString, FixedBufferTakesOneByteLessThanItsSize) {
  String s(16);
  EXPECT_EQ(s.flags, String::FLAG_FIXED);
  for (int i = 0; i < 15; ++i) EXPECT_EQ(s.append(char('a' + i)), 0) << i;
  EXPECT_EQ(s.append('z'), 1);
  EXPECT_EQ(text(s), "abcdefghijklmno");
  EXPECT_EQ(s.capacity, 16);
}

// Sizes are clamped to the range 1 to 255. A one-byte buffer has room for the terminator alone, so
// it is valid but refuses even a single character.
TEST(FwString, FixedSizeIsHeldToOneByteBuffer) {
  String big(1000), none(0), negative(-4);
  EXPECT_EQ(big.capacity, 255);
  EXPECT_EQ(none.capacity, 1);
  EXPECT_EQ(negative.capacity, 1);
  EXPECT_EQ(none.append('a'), 1);
  expectSound(none);
}

// A full buffer grows to the old length plus 8: from length 0 to 8 bytes, then from length 7 to
// 15. The last step is cut off at 255 bytes, which is 254 characters and the terminator.
TEST(FwString, AppendCharGrowsInStepsOfEightUpToTheLimit) {
  String s("");
  EXPECT_EQ(s.capacity, 1);
  EXPECT_EQ(s.append('a'), 0);
  EXPECT_EQ(s.capacity, 8);
  for (int i = 1; i < 7; ++i) s.append('a');
  EXPECT_EQ(s.capacity, 8);
  s.append('b');
  EXPECT_EQ(s.capacity, 15);
  while (s.length < 254) ASSERT_EQ(s.append('c'), 0);
  EXPECT_EQ(s.capacity, 255);
  EXPECT_EQ(s.append('d'), 1);
  EXPECT_EQ(s.length, 254);
  expectSound(s);
}

// A text that does not fit is refused whole: 250 + 10 passes 254, while 250 + 4 lands exactly on
// it. Empty and null texts add nothing and count as success, even on a full string.
TEST(FwString, AppendTextRefusesPastTheLimitAndKeepsText) {
  String s(std::string(250, 'y').c_str());
  EXPECT_EQ(s.append("0123456789"), 1);
  EXPECT_EQ(text(s), std::string(250, 'y'));
  EXPECT_EQ(s.append("0123"), 0);
  EXPECT_EQ(s.length, 254);
  EXPECT_EQ(s.append(""), 0);
  EXPECT_EQ(s.append(static_cast<const char*>(nullptr)), 0);
  expectSound(s);

  // A C text far longer than any String is refused without reading all of it.
  String t;
  const std::string huge(5000, 'h');
  EXPECT_EQ(t.append(huge.c_str()), 1);
  EXPECT_EQ(t.length, 0);
}

// Appending a text sizes the buffer exactly, 6 + 1 = 7, unlike the spare room left when single
// characters are appended.
TEST(FwString, AppendSizesExactlyAndRefusesOnFixed) {
  String s("ab");
  EXPECT_EQ(s.append(String("cdef")), 0);
  EXPECT_EQ(s.capacity, 7);
  EXPECT_EQ(text(s), "abcdef");

  String f(5);
  EXPECT_EQ(f.append("abcd"), 0);
  EXPECT_EQ(f.append("e"), 1);
  EXPECT_EQ(text(f), "abcd");
}

// The source lies in the buffer being enlarged, so its bytes must still be readable after the
// growth. Releasing the old buffer before copying would break both appends.
TEST(FwString, AppendOfItselfAndOfItsOwnBytes) {
  String s("abc");
  EXPECT_EQ(s.append(s), 0);
  EXPECT_EQ(text(s), "abcabc");
  EXPECT_EQ(s.append(s.data + 4), 0);  // "bc", from the buffer that grows
  EXPECT_EQ(text(s), "abcabcbc");
  expectSound(s);
}

TEST(FwString, AssignCopiesInPlaceOrReallocatesExactly) {
  String s("a long enough text");
  const char* before = s.data;
  s.utfGetChar();
  EXPECT_EQ(s.assign("short"), 0);
  // The shorter text fits, so the buffer is reused; the pointer is compared to prove that no
  // reallocation took place.
  EXPECT_EQ(s.data, before);
  EXPECT_EQ(s.cursor, 0);
  EXPECT_EQ(text(s), "short");

  String g("x");
  EXPECT_EQ(g.assign(String("growing text")), 0);
  EXPECT_EQ(g.capacity, 13);
  EXPECT_EQ(text(g), "growing text");

  EXPECT_EQ(g.assign(static_cast<const char*>(nullptr)), 0);
  EXPECT_EQ(g.length, 0);

  // One byte over the limit is refused. The string was emptied just before, so a cut copy would
  // show as a nonzero length.
  EXPECT_EQ(g.assign(std::string(255, 'q').c_str()), 1);
  EXPECT_EQ(g.length, 0);

  g.assign("self");
  String& same = g;  // through a reference: the compiler would warn about g = g
  g = same;
  EXPECT_EQ(text(g), "self");
}

TEST(FwString, AssignRefusedByFixedBufferKeepsText) {
  String f(6);
  EXPECT_EQ(f.assign("12345"), 0);
  EXPECT_EQ(f.assign("123456"), 1);
  EXPECT_EQ(text(f), "12345");
}

// The constant is a writable array on purpose: a wrong write would then change it and fail the
// comparison below. Replacing the text also gives up the previously held "owned".
TEST(FwString, ConstantStringIsNeverWrittenOrFreed) {
  char constant[] = "Language text";
  String s("owned");
  s.replaceConstString(constant, true);
  EXPECT_EQ(s.capacity, 0);
  EXPECT_EQ(s.flags, String::FLAG_FIXED);
  EXPECT_EQ(s.length, 13);
  EXPECT_EQ(s.data, constant);

  s.clear();
  s.deleteChar(0);
  s.stripLength(3);
  s.paddingTo(2, true, ' ');
  EXPECT_EQ(s.append('x'), 1);
  EXPECT_EQ(s.append("x"), 1);
  EXPECT_EQ(s.assign("x"), 1);
  // The return values run opposite ways: append, assign and int2string give 1 when refused, while
  // utfInsertAt and utfRemoveAt give 0 when they changed nothing.
  EXPECT_EQ(s.utfInsertAt("x", 0), 0);
  EXPECT_EQ(s.utfRemoveAt(0, 1), 0);
  EXPECT_EQ(s.int2string(5, 0, 0, '.', false), 1);
  EXPECT_STREQ(constant, "Language text");
  EXPECT_EQ(s.length, 13);

  // A null constant becomes an empty text, which keeps data non-null as expectSound requires.
  s.replaceConstString(nullptr, false);
  EXPECT_STREQ(s.data, "");
}

TEST(FwString, DeleteFindAndClear) {
  String s("abcdef");
  s.deleteChar(2);
  EXPECT_EQ(text(s), "abdef");
  s.deleteChar(-1);
  // Index 5 is the terminator of the five letters left. Deleting it is ignored, as is a negative
  // index.
  s.deleteChar(5);
  EXPECT_EQ(text(s), "abdef");
  s.deleteChar(4);
  EXPECT_EQ(text(s), "abde");
  EXPECT_EQ(s.find('d'), 2);
  EXPECT_EQ(s.find('z'), -1);
  // The terminator is not part of the text, so searching for NUL finds nothing.
  EXPECT_EQ(s.find('\0'), -1);
  s.clear();
  EXPECT_EQ(s.length, 0);
  EXPECT_STREQ(s.data, "");
}

// Width is in characters: é takes two bytes but counts once, so padding to 3 adds two spaces. The
// flag decides whether a longer text is cut; with false "abcd" stays whole. A fixed buffer is
// padded only as far as it has room.
TEST(FwString, PaddingCountsCharactersNotBytes) {
  // The literal is split before "d" because a hex escape takes in each hex digit that follows it.
  String s("ab\xE2\x82\xAC" "d");  // a b € d
  s.paddingTo(3, true, ' ');
  EXPECT_EQ(text(s), "ab\xE2\x82\xAC");

  String one("\xC3\xA9");  // é
  one.paddingTo(3, true, ' ');
  EXPECT_EQ(text(one), "\xC3\xA9  ");

  String keep("abcd");
  keep.paddingTo(2, false, '.');
  EXPECT_EQ(text(keep), "abcd");

  String f(4);
  f.assign("a");
  f.paddingTo(10, false, '-');
  EXPECT_EQ(text(f), "a--");
}

TEST(FwString, StripKeepsOnlyAsciiAndCuts) {
  String s("P\xC5\x99\xC3\xADli\xC5\xA1");  // Příliš
  s.stripUtfChars();
  EXPECT_EQ(text(s), "Pli");

  String t("ab\xC3\xA9" "cdef");
  // Non-ASCII bytes go first and the cut comes second: "abcdef" becomes "abcd". Cutting to four
  // bytes first would have left only "ab".
  t.strip(4);
  EXPECT_EQ(text(t), "abcd");
  String u("abc");
  u.stripLength(10);
  EXPECT_EQ(text(u), "abc");
  // A negative length counts as zero, and a length beyond the end leaves the text alone.
  u.stripLength(-3);
  EXPECT_EQ(text(u), "");
}

// ---- UTF-8 ---------------------------------------------------------------------------

TEST(FwString, Utf8DecodeTable) {
  struct Case {
    const char* bytes;
    int codePoint;  // -1: invalid
    int size;
  };
  const Case cases[] = {
      {"A", 'A', 1},
      {"\x7F", 0x7F, 1},
      {"\xC3\xA9", 0xE9, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xF4\x8F\xBF\xBF", 0x10FFFF, 4},
      {"", -1, 0},                          // NUL
      {"\x80", -1, 0},                      // continuation byte in lead position
      {"\xC3", -1, 0},                      // lead without continuation
      {"\xE2\x82", -1, 0},                  // too short
      {"\xC3" "A", -1, 0},                  // continuation expected
      {"\xC0\x80", -1, 0},                  // overlong NUL
      {"\xC1\xBF", -1, 0},                  // overlong 0x7F
      {"\xE0\x9F\xBF", -1, 0},              // overlong 0x7FF
      {"\xF0\x8F\xBF\xBF", -1, 0},          // overlong 0xFFFF
      {"\xF4\x90\x80\x80", -1, 0},          // above U+10FFFF
      {"\xF8\x88\x80\x80\x80", -1, 0},      // five bytes
      {"\xFF\xBF\xBF\xBF\xBF\xBF\xBF", -1, 0},
  };
  for (const Case& c : cases) {
    // A value no decode can produce, so the test can tell that a failed decode left the output
    // untouched.
    int cp = -7;
    const char* next = String::utf8_decode(c.bytes, &cp);
    if (c.codePoint < 0) {
      EXPECT_EQ(next, nullptr) << c.bytes;
      EXPECT_EQ(cp, -7);
    } else {
      ASSERT_NE(next, nullptr) << c.bytes;
      EXPECT_EQ(next - c.bytes, c.size);
      EXPECT_EQ(cp, c.codePoint);
      // The output pointer is optional; with null the call only validates and steps over the
      // character.
      EXPECT_EQ(String::utf8_decode(c.bytes, nullptr), next);
    }
  }
}

TEST(FwString, UtfSizeAndGetCharWalkTheText) {
  String s("a\xC3\xA9\xE2\x82\xAC");  // a é €
  EXPECT_EQ(s.utfSize(), 3);
  EXPECT_EQ(s.utfGetChar(), 'a');
  EXPECT_EQ(s.utfGetChar(), 0xE9);
  // The cursor counts bytes, not characters: it stands at 3 after "a" and the two bytes of é.
  EXPECT_EQ(s.cursor, 3);
  EXPECT_EQ(s.utfGetChar(), 0x20AC);
  EXPECT_EQ(s.utfGetChar(), -1);
  EXPECT_EQ(s.cursor, 6);

  String bad("x\xC3(");
  bad.utfGetChar();
  // An invalid sequence returns -1 just as the end does, and the cursor stays in front of it. A
  // cursor below length tells the two cases apart.
  EXPECT_EQ(bad.utfGetChar(), -1);
  EXPECT_EQ(bad.cursor, 1);
}

// The index counts characters, so 1 means after the two bytes of é. Indexes outside the text are
// clamped to its start or end. The result is 1 when something was inserted and 0 otherwise.
TEST(FwString, UtfInsertAtCharacterIndex) {
  String s("\xC3\xA9t\xC3\xA9");  // été
  EXPECT_EQ(s.utfInsertAt("X", 1), 1);
  EXPECT_EQ(text(s), "\xC3\xA9Xt\xC3\xA9");
  EXPECT_EQ(s.capacity, s.length + 1);
  EXPECT_EQ(s.utfInsertAt("<", -3), 1);
  EXPECT_EQ(s.utfInsertAt(">", 99), 1);
  EXPECT_EQ(text(s), "<\xC3\xA9Xt\xC3\xA9>");
  EXPECT_EQ(s.utfInsertAt(s.data, 0), 1);  // its own bytes
  EXPECT_EQ(text(s), "<\xC3\xA9Xt\xC3\xA9><\xC3\xA9Xt\xC3\xA9>");
  EXPECT_EQ(s.utfInsertAt(nullptr, 0), 0);

  String f(4);
  f.assign("ab");
  EXPECT_EQ(f.utfInsertAt("c", 1), 1);
  // Three bytes already fill the fixed buffer, so the insertion is refused and no character is
  // pushed out.
  EXPECT_EQ(f.utfInsertAt("d", 1), 0);
  EXPECT_EQ(text(f), "acb");

  String full(std::string(254, 'z').c_str());
  EXPECT_EQ(full.utfInsertAt("a", 0), 0);
  EXPECT_EQ(full.length, 254);
}

// An index past the end removes the last character, here the three bytes of €. A count reaching
// beyond the end is clipped, and an empty text gives 0.
TEST(FwString, UtfRemoveAtActsLikeBackspaceAtTheEnd) {
  String s("ab\xE2\x82\xAC");  // a b €
  EXPECT_EQ(s.utfRemoveAt(10, 1), 1);
  EXPECT_EQ(text(s), "ab");

  String t("a\xC3\xA9" "bcd");
  EXPECT_EQ(t.utfRemoveAt(1, 2), 1);
  EXPECT_EQ(text(t), "acd");
  EXPECT_EQ(t.utfRemoveAt(1, 50), 1);
  EXPECT_EQ(text(t), "a");
  EXPECT_EQ(t.utfRemoveAt(0, 0), 1);  // count below 1 removes one
  EXPECT_EQ(text(t), "");
  EXPECT_EQ(t.utfRemoveAt(0, 1), 0);
}

// The target is overwritten and its cursor reset. A start at the end yields an empty text, and
// source and target may be the same string.
TEST(FwString, UtfSubstringAtCopiesCharacters) {
  const String s("a\xC3\xA9" "b\xE2\x82\xAC" "c");  // a é b € c
  String out("old");
  out.utfGetChar();
  s.utfSubstringAt(&out, 1, 3);
  EXPECT_EQ(text(out), "\xC3\xA9" "b\xE2\x82\xAC");
  EXPECT_EQ(out.cursor, 0);
  s.utfSubstringAt(&out, 3, 10);
  EXPECT_EQ(text(out), "\xE2\x82\xAC" "c");
  s.utfSubstringAt(&out, 5, 1);
  EXPECT_EQ(text(out), "");

  String f(3);
  s.utfSubstringAt(&f, 0, 5);
  // The cut falls inside é and leaves a lone lead byte, which utf8_decode rejects.
  EXPECT_EQ(text(f), "a\xC3");  // a fixed buffer takes what fits, byte by byte

  String self("hello");
  self.utfSubstringAt(&self, 1, 3);
  EXPECT_EQ(text(self), "ell");
}

// ---- numbers -------------------------------------------------------------------------

TEST(FwString, IntegerFormattingTable) {
  struct Case {
    bool isUnsigned;
    // Wide enough for both the int and the unsigned rows; the call below narrows it again.
    long long value;
    int decimals, width;
    bool zeroPad;
    const char* expected;
  };
  const Case cases[] = {
      {false, 1234, 2, 0, false, "12.34"},
      {false, 5, 2, 0, false, "0.05"},
      {false, 5, 0, 0, false, "5"},
      {false, 0, 0, 0, false, "0"},
      {false, -5, 1, 6, true, "  -0.5"},
      {false, 7, 0, 3, true, "007"},
      {false, 7, 0, 3, false, "  7"},
      {false, 42, 1, 6, true, "0004.2"},
      {false, -1234, 3, 0, false, "-1.234"},
      {false, -2147483647 - 1, 0, 0, false, "-2147483648"},
      {false, 2147483647, 2, 0, false, "21474836.47"},
      {false, 5, 0, 40, true, "000000000000000000005"},  // width capped at 21
      {true, 7, 2, 0, false, "0.07"},
      {true, 4294967295u, 0, 0, false, "4294967295"},
      {true, 100, 1, 7, false, "   10.0"},
  };
  for (const Case& c : cases) {
    String s;
    const uint8_t r = c.isUnsigned
                          ? s.uint2string(unsigned(c.value), uint8_t(c.decimals), uint8_t(c.width), '.', c.zeroPad)
                          : s.int2string(int(c.value), uint8_t(c.decimals), uint8_t(c.width), '.', c.zeroPad);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(text(s), c.expected) << c.value << " " << c.decimals << " " << c.width;
  }
}

TEST(FwString, NumbersAppendAndUseTheSeparator) {
  String s("v=");
  s.int2string(-314, 2, 0, ',', false);
  EXPECT_EQ(text(s), "v=-3,14");
}

// The output stops at 23 digits. The separator would belong in front of the last 30, a place that
// is never reached, so none is printed and the call still reports success.
TEST(FwString, NumberDigitsBeyondTheScratchBufferAreAppendedAsTheyStand) {
  String s;
  EXPECT_EQ(s.int2string(5, 30, 0, '.', false), 0);
  EXPECT_EQ(text(s), std::string(22, '0') + "5");
}

TEST(FwString, NumberRefusedOnFullBufferReportsIt) {
  String f(4);
  EXPECT_EQ(f.int2string(12345, 0, 0, '.', false), 1);
  EXPECT_EQ(f.length, 0);
  // Five pad characters are wanted and three fit; these stay in the buffer, so a refused number
  // may still have changed the text.
  EXPECT_EQ(f.int2string(1, 0, 6, '.', false), 1);  // padding stops at the full buffer
  EXPECT_EQ(text(f), "   ");
}

// Width is a minimum: 0xABC with width 1 keeps its three digits.
TEST(FwString, HexFormatting) {
  struct Case {
    unsigned value;
    int width;
    bool zeroPad;
    const char* expected;
  };
  const Case cases[] = {
      {0x1A, 4, true, "001A"}, {0, 0, false, "0"}, {0xDEADBEEF, 0, false, "DEADBEEF"},
      {0xF, 3, false, "  F"},  {0xABC, 1, true, "ABC"},
  };
  for (const Case& c : cases) {
    String s;
    EXPECT_EQ(s.hex2string(c.value, uint8_t(c.width), c.zeroPad), 0);
    EXPECT_EQ(text(s), c.expected);
  }
}

// Digits are cut, not rounded, so -0.25 gives -0.2. The sign is dropped when only zeros are
// printed, as with -0.04. Values outside the int range are clamped to it, and NaN prints as zero.
TEST(FwString, FloatFormattingTruncates) {
  struct Case {
    float value;
    int decimals, width;
    bool zeroPad;
    const char* expected;
  };
  const Case cases[] = {
      {-0.04f, 1, 0, false, "0.0"},
      {-0.25f, 1, 0, false, "-0.2"},
      {-1.5f, 1, 0, false, "-1.5"},
      {-0.1f, 1, 0, false, "-0.1"},  // a negative value that prints a digit keeps its sign
      {3.14159f, 3, 0, false, "3.141"},
      {2.5f, 0, 0, false, "2"},
      {-0.5f, 0, 0, false, "0"},
      {12.05f, 2, 7, true, "0012.05"},
      {7.0f, 2, 6, false, "  7.00"},
      {0.001f, 2, 0, false, "0.00"},
      {1e12f, 1, 0, false, "2147483647.0"},
      {-1e12f, 1, 0, false, "-2147483648.0"},
      {__builtin_nanf(""), 2, 0, false, "0.00"},
      {0.5f, 20, 0, false, "0.500000000"},  // nine fraction digits at the most
  };
  for (const Case& c : cases) {
    String s;
    // The separator comes before the width here, while int2string takes it after the width.
    EXPECT_EQ(s.appendf(c.value, uint8_t(c.decimals), '.', uint8_t(c.width), c.zeroPad), 0);
    EXPECT_EQ(text(s), c.expected) << c.value;
  }
}

// ---- transliteration -----------------------------------------------------------------

TEST(FwString, ToAsciiCzechSentence) {
  String src("P\xC5\x99\xC3\xAD" "li\xC5\xA1 \xC5\xBElu\xC5\xA5ou\xC4\x8Dk\xC3\xBD k\xC5\xAF\xC5\x88 "
             "\xC3\xBAp\xC4\x9Bl \xC4\x8F\xC3\xA1" "belsk\xC3\xA9 \xC3\xB3" "dy");
  String out;
  String::toAscii(src, &out, '?');
  EXPECT_EQ(text(out), "Prilis zlutoucky kun upel dabelske ody");
  // Conversion reads through the source's cursor, so a cursor at the end shows that the whole text
  // was consumed.
  EXPECT_EQ(src.cursor, src.length);
}

// The replacement stands for one whole character, not for each of its bytes, and 0 drops the
// character. The result is not pure ASCII: ° becomes the byte 0xB0, and « and » become 0x7F and
// '~', the codes that appendStringFromRavlet turns back.
TEST(FwString, ToAsciiSpecialMappings) {
  struct Case {
    const char* in;
    char replacement;
    const char* expected;
  };
  const Case cases[] = {
      {"20\xC2\xB0", '?', "20\xB0"},
      {"a\nb", '?', "a|b"},
      {"\xE4\xB8\xAD" "x", '?', "?x"},
      {"\xE4\xB8\xAD" "x", 0, "x"},
      {"\xC2\xAB\xC2\xBB\xC2\xB1\xC3\x97", '?', "\x7F~+x"},
      {"\xC3\x86\xC3\xA6\xC3\x98\xC3\xB8\xC3\x9F", '?', "AaooS"},
      {"\xC3\x9E\xC3\xB0\xC3\xBE", '?', "   "},
      {"\xC3\x89\xC5\x99\xC4\x90\xC5\x82\xC5\x81\xC5\xBD", '?', "ErDlLZ"},
      {"\xC2\xAB" "A\xC5\xBE", '?', "\x7F" "Az"},             // both ends of the table
      {"\xC3\x80\xC3\xBF\xC5\xB1\xC5\xB9", '?', "AyuZ"},
      {"\xC3\x90\xC5\x80", '?', "??"},                    // gaps in the table
      {"ab\xC3(cd", '?', "ab"},                           // stops at an invalid sequence
  };
  for (const Case& c : cases) {
    String src(c.in), out;
    String::toAscii(src, &out, c.replacement);
    EXPECT_EQ(text(out), c.expected) << c.in;
  }
}

TEST(FwString, ToAsciiIntoBufferCountsDroppedCharacters) {
  String src("\xE4\xB8\xAD" "abc\xC3\xA9");
  char buf[8];
  // The limit of 3 covers the dropped character as well as "a" and "b", so the cursor stops at 3 +
  // 1 + 1 = 5.
  String::toAscii(src, buf, 0, 3);
  EXPECT_STREQ(buf, "ab");
  EXPECT_EQ(src.cursor, 5);
  // Conversion starts from the beginning again although the cursor was left at 5. The limit
  // excludes the terminator, hence 7 for an 8-byte buffer.
  String::toAscii(src, buf, '?', 7);
  EXPECT_STREQ(buf, "?abce");
  // With a limit of 0 the terminator is still written.
  String::toAscii(src, buf, '?', 0);
  EXPECT_STREQ(buf, "");
}
