// The console ring and the two output kinds.
#include <stdio.h>
#include <string.h>

#include "luatest.h"

namespace {
// The string ends at the slot's first NUL, so this gives the text without the kind byte behind it.
// n must be 0 to 10: getTextLine(11) is null, and a std::string can't be made from null.
std::string consoleLine(int n) { return Lua::getTextLine(n); }
// A line's kind sits in the last byte of its fixed-size slot: 0 for output, 1 for an error.
char consoleKind(int n) { return Lua::getTextLine(n)[Lua::kLineBytes - 1]; }
}  // namespace

TEST_F(LuaTest, PrintOfTwoValuesIsOneLineWithATab) {
  run("print('a', 'b')");
  EXPECT_EQ(consoleLine(9), "a\tb");
  EXPECT_EQ(consoleLine(10), "");
}

TEST_F(LuaTest, LongTextWrapsAt59Characters) {
  testing::internal::CaptureStdout();
  writestring(std::string(130, 'x').c_str(), 0);
  EXPECT_EQ(consoleLine(8), std::string(59, 'x'));
  EXPECT_EQ(consoleLine(9), std::string(59, 'x'));
  EXPECT_EQ(consoleLine(10), std::string(12, 'x'));
  writestring("\n", 0);
  // The wrapping belongs to the ring alone: stdout gets the 130 characters with no break inside
  // them.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), std::string(130, 'x') + "\n");
}

TEST_F(LuaTest, OutputAfterErrorStartsANewLine) {
  capture();
  luaWriteError("%s", "err");
  writestring("out", 0);
  // The error had no newline of its own, yet the change of kind closes its line in the ring. The
  // streams get no such extra newline, as the last two checks show.
  EXPECT_EQ(consoleLine(9), "err");
  EXPECT_EQ(consoleKind(9), 1);
  EXPECT_EQ(consoleLine(10), "out");
  EXPECT_EQ(consoleKind(10), 0);
  writestring("\n", 0);
  release();
  EXPECT_EQ(out, "out\n");
  EXPECT_EQ(err, "err");
}

// print() writes its values and the line's end apart; a line another thread prints meanwhile
// must not land inside the app's line on stdout.
TEST_F(LuaTest, StdoutGetsAPrintedLineWhole) {
  capture();
  writestring("Spinner", 0);
  writestring("\tloop", 0);
  // This goes straight to stdout while the app's line is still open. It comes out first because
  // the two earlier pieces are held until their newline arrives.
  std::fputs("shown 16\n", stdout);
  writestring("\n", 0);
  writestring("two\nthree", 0);
  writestring("\n", 0);
  release();
  EXPECT_EQ(out, "shown 16\nSpinner\tloop\ntwo\nthree\n");
  EXPECT_EQ(consoleLine(8), "two");
  EXPECT_EQ(consoleLine(9), "three");
}

TEST_F(LuaTest, RingKeepsTheNewestElevenLines) {
  testing::internal::CaptureStdout();
  for (int i = 1; i <= 11; ++i) writestring(("line " + std::to_string(i) + "\n").c_str(), 0);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(consoleLine(0), "line 2");
  EXPECT_EQ(consoleLine(9), "line 11");
  EXPECT_EQ(consoleLine(10), "");
  EXPECT_EQ(Lua::getTextLine(11), nullptr);
  Lua::clearTextLines();
  for (int n = 0; n < Lua::kLines; ++n) EXPECT_EQ(consoleLine(n), "");
}

TEST_F(LuaTest, LongErrorIsWholeOnStderrAndInTheLogButCutInTheRing) {
  const std::string text(200, 'e');
  capture();
  luaWriteError("%s", text.c_str());
  release();
  EXPECT_EQ(err, text);
  EXPECT_EQ(testhost::windowLog(), text);
  std::string ring;
  for (int n = 0; n < Lua::kLines; ++n) ring += consoleLine(n);
  // The ring holds 127 of the 200 characters, as lines of 59 + 59 + 9. Joining the lines makes the
  // check independent of where they stand.
  EXPECT_EQ(ring, std::string(127, 'e'));
}

// The console's rows at a drawn width: a line the ring cut at 59 characters goes on with the
// next ring line, a row breaks after its last blank or, in a longer word, where the width
// ends; every character shows once, in order, in its kind's colour.
TEST_F(LuaTest, ConsoleRowsWrapAtTheDrawnWidthNotAtTheRingsLength) {
  const auto measure = [](const char* s) { return 8 * int(strlen(s)); };  // 8 pixels a byte
  // 100 digits: the ring breaks them after 59, while rows of 30 break after 30, 60 and 90. A break
  // showing at 59 would mean the ring's lines were not joined.
  const std::string digits = "0123456789012345678901234567890123456789012345678901234567890123456789"
                             "012345678901234567890123456789";
  struct Written {
    const char* text;
    char kind;
  };
  struct Row {
    std::string text;
    bool error;
    bool operator==(const Row& o) const { return text == o.text && error == o.error; }
  };
  struct Case {
    const char* what;
    std::vector<Written> written;
    int width;
    std::vector<Row> rows;
  };
  const std::string fiftyNine(59, 'y');
  // At 6 characters "abc def" (7) doesn't fit, so each word gets a row. At 7 it fits exactly and
  // the blank after it hangs over the edge. The line of 59 checks that a full ring line and its
  // newline give no extra row, and the tab fills columns 1 to 7 so that b stands in column 8.
  const Case cases[] = {
      {"words", {{"abc def ghi\n", 0}}, 6 * 8, {{"abc ", false}, {"def ", false}, {"ghi", false}}},
      {"a blank where the width ends", {{"abc def ghi\n", 0}}, 7 * 8, {{"abc def ", false}, {"ghi", false}}},
      {"an error longer than the ring's lines", {{digits.c_str(), 1}, {"\n", 1}}, 30 * 8,
       {{digits.substr(0, 30), true}, {digits.substr(30, 30), true}, {digits.substr(60, 30), true},
        {digits.substr(90), true}}},
      {"a line of 59 ended by its newline", {{fiftyNine.c_str(), 0}, {"\nnext\n", 0}}, 59 * 8,
       {{fiftyNine, false}, {"next", false}}},
      {"a tab to its column", {{"a\tb\n", 0}}, 40 * 8, {{"a       b", false}}},
      {"kinds apart", {{"err\n", 1}, {"out", 0}}, 40 * 8, {{"err", true}, {"out", false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Lua::clearTextLines();
    capture();
    for (const Written& w : c.written) writestring(w.text, w.kind);
    release();
    std::vector<Row> rows;
    for (const Lua::ConsoleRow& r : Lua::consoleRows(c.width, measure)) {
      // Trailing blanks may pass the width, so they are cut before measuring. For a row of blanks
      // alone find_last_not_of gives npos, and npos + 1 wraps to 0, which leaves an empty string.
      const std::string drawn = r.text.substr(0, r.text.find_last_not_of(' ') + 1);
      EXPECT_LE(measure(drawn.c_str()), c.width) << r.text;
      if (!r.text.empty()) rows.push_back({r.text, r.error});
    }
    // A wrong count does not end the case, so the loop below is bounded by both sizes and still
    // shows which rows differ.
    EXPECT_EQ(rows.size(), c.rows.size());
    for (size_t i = 0; i < rows.size() && i < c.rows.size(); ++i)
      EXPECT_TRUE(rows[i] == c.rows[i]) << i << ": \"" << rows[i].text << "\" " << rows[i].error;
  }
}
