// The kana and pinyin editors: key scripts against the text and the cursor, the voicing marks,
// the skipped cell, syllable lookup and candidate pages, limits, the dictionary's shape, the
// text box's choice by language, masked passwords, and the grid drawn.
#include <string>
#include <vector>

#include "runtime/config.h"
#include "runtime/locale.h"
#include "test_widgets_common.h"
#include "ui/formtextboxjp.h"
#include "ui/formtextboxzh.h"
#include "ui/textbox.h"

namespace {

// Runs a key script on an editor: "U5" five UP, "D" DOWN, "E" ENTER, "L"/"R" F1/F2, "M" F3,
// "B" F4, "N" MENU, "a".."z" in pinyin mode: select that letter and ENTER.
template <class Editor>
void script(Editor& e, const std::string& keys) {
  // The header has no step because the body moves i itself: past one command character, then past
  // the digits after it. "U33 L" thus gives 'U' with n = 33, a space that does nothing, and 'L'
  // once. Case matters: 'M' is F3, while 'm' is a pinyin letter.
  for (size_t i = 0; i < keys.size();) {
    const char k = keys[i++];
    int n = 0;
    while (i < keys.size() && keys[i] >= '0' && keys[i] <= '9') n = n * 10 + (keys[i++] - '0');
    // A command without digits leaves n at 0 and runs once.
    if (n == 0) n = 1;
    for (int r = 0; r < n; ++r) switch (k) {
        case 'U': e.buttonClicked(BUTTON_UP, 1); break;
        case 'D': e.buttonClicked(BUTTON_DOWN, 1); break;
        case 'E': e.buttonClicked(BUTTON_ENTER, 1); break;
        case 'L': e.buttonClicked(BUTTON_F1, 1); break;
        case 'R': e.buttonClicked(BUTTON_F2, 1); break;
        case 'M': e.buttonClicked(BUTTON_F3, 1); break;
        case 'B': e.buttonClicked(BUTTON_F4, 1); break;
        case 'N': e.buttonClicked(BUTTON_MENU, 1); break;
        case ' ': break;
        default:
          if (k >= 'a' && k <= 'z') {
            // Puts the selection on the letter's cell directly, 0 for a up to 25 for z, instead of
            // walking there with UP. Commands that follow start from this cell, so expected
            // selections in the tables depend on the last letter typed.
            e.selection = k - 'a';
            e.buttonClicked(BUTTON_ENTER, 1);
          }
      }
  }
}

class CjkEntryTest : public WidgetTest {
protected:
  // Makes a language folder and activates it, as the language setting does.
  void activate(const char* code) {
    // The files must be there before getLanguages() looks for them, and the index can be asked for
    // after that. A failed assertion below leaves this helper but not the test that called it.
    testhost::writeFile("Lang/en/lang.jsn", "[]");
    testhost::writeFile(std::string("Lang/") + code + "/lang.jsn", "[]");
    locale.getLanguages();
    config.languageIndex = locale.getIndexByCode(code);
    ASSERT_GE(config.languageIndex, 0);
  }
  // For soft keys with a text: the content is cast to String without a look at the key's type, and
  // key 0 of the pinyin editor holds an image in its latin modes.
  static const char* softKeyText(Form& f, int i) {
    return static_cast<const String*>(f.softKeys[i].content)->data;
  }
};

// Counts characters by skipping UTF-8 continuation bytes, which have the form 10xxxxxx. 啊 is E5 95
// 8A: E5 counts, the other two do not, so the result is 1. The pointer must not be null.
int utfCount(const char* s) {
  int n = 0;
  for (; *s; ++s) n += (uint8_t(*s) & 0xC0) != 0x80;
  return n;
}

}  // namespace

// ---- kana --------------------------------------------------------------------------------

TEST_F(CjkEntryTest, KanaGrid) {
  // Cells are numbered row by row, ten to a row, so か in cell 5 opens the right half of the first
  // row. The kana sets have holes at 49 and 59; the latin sets end at 39, and a cell past that
  // gives an empty text.
  struct Cell { int mode, cell; const char* text; };
  for (const Cell& c : std::vector<Cell>{{0, 0, "あ"}, {0, 5, "か"}, {0, 38, "゛"}, {0, 39, "゜"},
                                         {0, 48, "ー"}, {0, 49, ""}, {0, 50, "ぁ"}, {0, 58, "っ"},
                                         {0, 59, ""}, {1, 0, "ア"}, {1, 46, "ヲ"}, {1, 58, "ッ"},
                                         {2, 0, "A"}, {3, 0, "a"}, {3, 39, "9"}, {2, 40, ""}})
    EXPECT_STREQ(FormTextboxJp::cellText(c.mode, c.cell), c.text) << c.mode << "/" << c.cell;
}

TEST_F(CjkEntryTest, KanaKeyScripts) {
  // maximum counts bytes when bytes is set and characters otherwise; cursor is in characters
  // either way. The よ in many expected texts is the kana of cell 37, the last one UP passes before
  // the mark in cell 38: it stands at the cursor although no ENTER fell on it. In the first case か
  // is entered, the cursor goes back from 1 to 0, and ENTER on ゛ turns か into が and moves on to 1.
  // With 6 bytes allowed, a second あ would make exactly 6 and is refused.
  struct Case { const char* name; const char* start; int maximum; bool bytes; const char* keys;
                const char* text; int cursor; };
  const std::vector<Case> cases = {
      // the selection rests on ゛ while F1 brings the cursor onto か
      {"dakuten on ka", "", 10, false, "U5 E U33 L E", "がよ", 1},
      {"no voiced form", "", 10, false, "E U38 L E", "あよ", 0},
      {"pa takes dakuten", "ぱ", 10, false, "U38 L E", "ばよ", 1},
      {"ba takes handakuten", "ぱ", 10, false, "U38 L E U L E", "ぱよ", 1},
      {"katakana set ignores hiragana", "か", 10, false, "U38 M L E", "かよ", 0},
      {"katakana dakuten", "", 10, false, "M U5 E U33 L E", "ガヨ", 1},
      {"mark after the text writes nothing", "か", 10, false, "U38 R E", "かよ", 2},
      {"character limit", "", 2, false, "E E E", "ああ", 2},
      {"byte limit keeps below the maximum", "", 6, true, "E E", "あ", 1},
      {"latin keeps its case", "", 10, false, "M M E E", "AA", 2},
      {"lower-case latin", "", 10, false, "M M M U E", "b", 1},
      {"F4 as in the plain entry", "かな", 10, false, "B B", "か", 0},
  };
  for (const Case& c : cases) {
    String target(c.start);
    FormTextboxJp e(&target, c.maximum, false, c.bytes);
    script(e, c.keys);
    // Looks at the editor's own copy of the text, since these scripts do not press F5 and so do
    // not ask for the target to be written.
    EXPECT_STREQ(e.text.data, c.text) << c.name;
    EXPECT_EQ(e.cursor, c.cursor) << c.name;
  }
}

TEST_F(CjkEntryTest, KanaSelectionSkipsTheEmptyCell) {
  String t;
  FormTextboxJp e(&t, 99, false, false);
  e.selection = 48;
  e.moveSymbol(true);
  EXPECT_EQ(e.selection, 50);
  e.moveSymbol(false);
  EXPECT_EQ(e.selection, 48);
  e.selection = 58;
  e.moveSymbol(true);
  EXPECT_EQ(e.selection, 0);
  e.moveSymbol(false);
  EXPECT_EQ(e.selection, 58);
  // F3 keeps the cell in the kana sets and limits it to the 40 latin cells
  script(e, "M");
  EXPECT_EQ(e.selection, 58);
  // The caption starts with the set in use and goes on with the next two that F3 will bring. The
  // cycle has four sets, so one is left out: here it is hiragana, the set just left.
  EXPECT_STREQ(softKeyText(e, 2), "ア/A/a");
  script(e, "M");
  // Cell 58 does not exist in the latin sets, so the selection is cut to their last cell, 39. That
  // is also where DOWN from cell 0 wraps to below, instead of 58.
  EXPECT_EQ(e.selection, 39);
  EXPECT_STREQ(softKeyText(e, 2), "A/a/あ");
  e.selection = 0;
  e.moveSymbol(false);
  EXPECT_EQ(e.selection, 39);
  script(e, "M");
  EXPECT_STREQ(softKeyText(e, 2), "a/あ/ア");
  script(e, "M");
  EXPECT_STREQ(softKeyText(e, 2), "あ/ア/A");
  // the latin modes keep the last kana set
  EXPECT_STREQ(e.chars[0], "あ");
}

TEST_F(CjkEntryTest, KanaOpening) {
  String t("ねこ");
  FormTextboxJp e(&t, 10, false, false);
  EXPECT_EQ(e.mode, FormTextboxJp::HIRAGANA);
  // Two characters, although the text takes six bytes: the cursor opens behind the last character.
  EXPECT_EQ(e.cursor, 2);
  EXPECT_STREQ(e.title->data, "Edit");
  EXPECT_STREQ(softKeyText(e, 2), "あ/ア/A");
  EXPECT_FALSE(e.buttonClicked(BUTTON_MENU, 1));
}

TEST_F(CjkEntryTest, F5WritesTheTextEvenUnchanged) {
  String target("ねこ");
  auto* e = new FormTextboxJp(&target, 10, false, false);
  // Changing the target makes the write visible. If it still held ねこ, an F5 that skipped the write
  // for an unchanged text would pass as well.
  target.assign("x");  // the editor loaded its copy already
  runKeys(e, {{2, BUTTON_F5}, {3, 0}}, 10);
  EXPECT_EQ(fm->formResult, 1);
  EXPECT_STREQ(target.data, "ねこ");

  // with byte counting the F5 limit counts characters: 2 characters against a maximum of 3
  String bytes("ねこ");
  // The text is 6 bytes long and so already above the maximum of 3 when counted in bytes. F5 must
  // still be offered and close the form with result 1.
  auto* b = new FormTextboxJp(&bytes, 3, false, true);
  EXPECT_EQ(b->softKeys[4].type, SOFTKEY_TEXT);
  runKeys(b, {{2, BUTTON_F5}, {3, 0}}, 10);
  EXPECT_EQ(fm->formResult, 1);
}

// ---- pinyin ------------------------------------------------------------------------------

TEST_F(CjkEntryTest, DictionaryShape) {
  // Number of syllables for the letters a to z in turn. The zeros belong to i, u and v, with which
  // no pinyin syllable begins.
  const uint8_t expected[26] = {5, 16, 34, 22, 4, 9, 19, 19, 0, 14, 18, 26, 19,
                                25, 2, 17, 15, 14, 35, 19, 0, 0, 9, 14, 15, 36};
  // start is the running offset of the current letter in the full table, which is found by adding
  // up the counts before it: a takes entries 0 to 4, b starts at 5 and c at 21. One wrong count
  // shifts the letters after it, and the first-letter check then fails.
  int start = 0, longest = 0;
  const ZhIndexEntry* longestEntry = nullptr;
  for (int letter = 0; letter < 26; ++letter) {
    EXPECT_EQ(ZH_index_leng[letter], expected[letter]) << char('a' + letter);
    for (int i = start; i < start + ZH_index_leng[letter]; ++i) {
      const ZhIndexEntry& e = ZH_index_full[i];
      EXPECT_EQ(e.syllable[0], 'a' + letter) << e.syllable;
      const int n = utfCount(e.chars);
      EXPECT_LE(n, 111) << e.syllable;
      // In UTF-8 the bytes of a multi-byte character are all 0x80 or above, so one stray ASCII
      // character, such as a space or comma between candidates, is caught here.
      for (const char* p = e.chars; *p; ++p)
        ASSERT_GE(uint8_t(*p), 0x80) << e.syllable << ": only Chinese characters";
      // On a tie yi takes the place from an earlier entry of the same length, so the check below
      // fails just when some syllable has more candidates than yi.
      if (n > longest || (n == longest && strcmp(e.syllable, "yi") == 0)) {
        longest = n;
        longestEntry = &e;
      }
    }
    start += ZH_index_leng[letter];
  }
  EXPECT_EQ(start, kZhIndexEntries);
  ASSERT_NE(longestEntry, nullptr);
  EXPECT_STREQ(longestEntry->syllable, "yi");
  EXPECT_EQ(longest, 111);

  // Exact match by a linear scan, null when the syllable is missing. The calls below that hand the
  // result to utfCount or std::string rely on the syllable being there.
  auto find = [](const char* s) -> const char* {
    for (const ZhIndexEntry& e : ZH_index_full)
      if (strcmp(e.syllable, s) == 0) return e.chars;
    return nullptr;
  };
  EXPECT_STREQ(find("a"), "啊阿呵吖嗄腌锕");
  EXPECT_STREQ(find("zuo"), "做作坐左座昨凿琢撮佐笮酢唑祚胙怍阼柞嘬");
  EXPECT_STREQ(find("ng"), "嗯");
  // rfind with position 0 tries the match at the start alone, so this tests for a prefix and
  // leaves the rest of the list open.
  EXPECT_EQ(std::string(find("yi")).rfind("一以已亿衣移依易医乙仪亦椅益倚", 0), 0u);
  EXPECT_EQ(utfCount(find("shi")), 71);
  EXPECT_NE(find("lv"), nullptr);
  EXPECT_GT(utfCount(find("lue")), 0) << "the ue after l is spelled lue";
  EXPECT_STREQ(ZH_index_empty.syllable, "");
  EXPECT_STREQ(ZH_index_empty.chars, "");
}

TEST_F(CjkEntryTest, PinyinOpeningAndModes) {
  String empty, name("ab");
  // The opening mode depends on the text: empty starts with capitals, a text already there with
  // small letters. This decides how many F3 presses lead to pinyin, one from the first and two
  // from the second.
  FormTextboxZh a(&empty, 10, false, false), b(&name, 10, false, false);
  EXPECT_EQ(a.mode, FormTextboxZh::LATIN_UPPER);
  EXPECT_EQ(b.mode, FormTextboxZh::LATIN_LOWER);
  EXPECT_STREQ(a.syllableDisplay.data, "[      ]");
  EXPECT_STREQ(softKeyText(b, 2), "a/A/汉语");
  EXPECT_STREQ(softKeyText(a, 2), "A/汉语/a");
  // 39 is the last latin cell, but the pinyin grid has 36 cells, so the selection has to come back
  // as 35 after the switch.
  b.selection = 39;
  script(b, "M M");
  EXPECT_EQ(b.mode, FormTextboxZh::PINYIN);
  EXPECT_EQ(b.selection, 35);
  EXPECT_STREQ(softKeyText(b, 0), "键盘");
  EXPECT_STREQ(softKeyText(b, 1), "选字");
  EXPECT_STREQ(softKeyText(b, 2), "汉语/a/A");
  script(b, "M");
  EXPECT_EQ(b.mode, FormTextboxZh::LATIN_LOWER);
  EXPECT_EQ(b.softKeys[0].type, SOFTKEY_IMAGE);
  // latin ENTER keeps the case
  script(a, "E E");
  EXPECT_STREQ(a.text.data, "AA");
  EXPECT_FALSE(a.buttonClicked(BUTTON_MENU, 1));
}

TEST_F(CjkEntryTest, PinyinKeyScripts) {
  // Cells 0 to 25 are the letters, 26 to 35 the candidate row with the page arrows at both ends.
  // F2 therefore goes to 27, the first candidate, and "R U2" for zuo reaches 29, the third one, 坐.
  // A successful choice clears the syllable and puts the selection on 12; a refused one keeps both
  // syllable and cell. Unlike in the kana editor, the byte limit may be reached: 2 + 3 bytes fill
  // the 5, and the next 3 are refused.
  struct Case { const char* name; const char* start; int maximum; bool bytes; const char* keys;
                const char* text; int cursor; const char* syllable; int selection; };
  // "MM" reaches pinyin mode from a text, "M" from an empty one
  const std::vector<Case> cases = {
      {"choose after the text", "", 10, false, "M a R E", "啊", 1, "", 12},
      {"second candidate", "", 10, false, "M a R U E", "阿", 1, "", 12},
      {"replace inside the text", "xy", 10, false, "L L MM a R U E", "阿y", 1, "", 12},
      {"zuo", "", 10, false, "M z u o R U2 E", "坐", 1, "", 12},
      {"no candidate without a syllable", "", 10, false, "M R E", "", 0, "", 27},
      {"full text keeps the syllable", "ab", 2, false, "MM a R E", "ab", 2, "a", 27},
      {"bytes: three must fit", "ab", 5, true, "MM a R E a R E", "ab啊", 3, "a", 27},
      {"a seventh letter is refused", "", 10, false, "M z h u a n g g", "", 0, "zhuang", 6},
      {"F4 takes back a letter", "", 10, false, "M z h u B", "", 0, "zh", 20},
      {"F4 without syllable deletes", "ab", 10, false, "MM B B", "a", 0, "", 0},
      {"F2 then F1 back to the letter", "", 10, false, "M U7 R L", "", 0, "", 7},
      {"MENU toggles", "", 10, false, "M U3 N", "", 0, "", 27},
      {"MENU toggles back", "", 10, false, "M U3 N N", "", 0, "", 3},
      {"UP wraps over the 36 cells", "", 10, false, "M D", "", 0, "", 35},
  };
  for (const Case& c : cases) {
    String target(c.start);
    FormTextboxZh e(&target, c.maximum, false, c.bytes);
    script(e, c.keys);
    // Stops the whole test, because in a latin mode the same keys mean something else and the
    // remaining checks would say nothing.
    ASSERT_EQ(e.mode, FormTextboxZh::PINYIN) << c.name;
    EXPECT_STREQ(e.text.data, c.text) << c.name;
    EXPECT_EQ(e.cursor, c.cursor) << c.name;
    EXPECT_STREQ(e.syllable.data, c.syllable) << c.name;
    EXPECT_EQ(e.selection, c.selection) << c.name;
  }
}

TEST_F(CjkEntryTest, PinyinLookupNeedsAWholeSyllable) {
  String t;
  FormTextboxZh e(&t, 10, false, false);
  script(e, "M z h");
  // A prefix such as zh matches no entry, and the lookup then points to an entry with empty
  // strings instead of null, so entry can be read at any stage of typing.
  EXPECT_STREQ(e.entry->syllable, "");
  EXPECT_STREQ(e.syllableDisplay.data, "[ zh ]");
  script(e, "u");
  EXPECT_STREQ(e.entry->syllable, "zhu");
  String first;
  e.getPinYinChar(1, &first);
  EXPECT_GT(first.length, 0);
  script(e, "B");
  EXPECT_STREQ(e.entry->syllable, "");
  e.getPinYinChar(1, &first);
  EXPECT_STREQ(first.data, "");
  // Positions 0 and 9 are the page arrows and are there even without a syllable; 1 to 8 are the
  // candidates of the current page.
  e.getPinYinChar(0, &first);
  EXPECT_STREQ(first.data, "<");
  e.getPinYinChar(9, &first);
  EXPECT_STREQ(first.data, ">");
  // a choice clears the syllable and its display
  script(e, "u R E");
  // Two spaces are left around the empty syllable here, while a newly opened editor shows six.
  EXPECT_STREQ(e.syllableDisplay.data, "[  ]");
  EXPECT_STREQ(e.entry->syllable, "");
}

TEST_F(CjkEntryTest, PinyinPages) {
  String t;
  FormTextboxZh a(&t, 10, false, false);
  script(a, "M a");
  a.selection = FormTextboxZh::kNextPageCell;
  script(a, "E");
  EXPECT_EQ(a.page, 0) << "seven candidates fit on one page";

  FormTextboxZh s(&t, 10, false, false);
  script(s, "M s h i");
  s.selection = FormTextboxZh::kNextPageCell;
  for (int i = 1; i <= 8; ++i) {
    script(s, "E");
    // page is the index of the first candidate shown, not a page number, and moves by 8. The 71
    // candidates of shi allow offsets 0 to 64; the last page holds indexes 64 to 70, so a ninth
    // ENTER has to stay at 64.
    EXPECT_EQ(s.page, 8 * i);
  }
  script(s, "E");
  EXPECT_EQ(s.page, 64);
  String c;
  // Position 7 on this page is index 64 + 7 - 1 = 70, the last candidate, and position 8 is
  // already past the end.
  s.getPinYinChar(7, &c);
  EXPECT_GT(c.length, 0) << "the 71st candidate";
  s.getPinYinChar(8, &c);
  EXPECT_STREQ(c.data, "");
  s.selection = FormTextboxZh::kPrevPageCell;
  script(s, "E");
  EXPECT_EQ(s.page, 56);
  // a new letter starts at the first page again
  script(s, "B i");
  EXPECT_EQ(s.page, 0);
}

// ---- hand-over from the text box ---------------------------------------------------------

TEST_F(CjkEntryTest, TextboxOpensTheEditorOfTheLanguage) {
  struct Case { const char* code; const char* editor; };
  for (const Case& c : std::vector<Case>{{"en", "plain"}, {"jp", "kana"}, {"zh", "pinyin"}}) {
    activate(c.code);
    auto* box = new Textbox(String("ab"), 14, Font::getFont(1), false);
    std::string seen;
    runKeys(formWith(box), {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_ESC}, {6, 0}}, 10,
            [&](unsigned tick) {
              // Enter is pressed at tick 2 and released at 3, and ESC follows at 5, so at tick 4
              // the editor is open on top. Its kind is noted as a string because the form itself
              // is gone when the result is compared.
              if (tick != 4) return;
              Form* top = fm->topForm();
              // The special editors must be asked for first: they are FormTextboxes too, and
              // testing for that type earlier would report them as plain.
              seen = dynamic_cast<FormTextboxZh*>(top)   ? "pinyin"
                     : dynamic_cast<FormTextboxJp*>(top) ? "kana"
                     : dynamic_cast<FormTextbox*>(top)   ? "plain"
                                                         : "none";
            });
    EXPECT_EQ(seen, c.editor) << c.code;
  }
}

TEST_F(CjkEntryTest, PasswordStaysMaskedInEveryEditor) {
  const int fh = Font::getFontHeight(Font::getFont(1));
  for (const char* code : {"zh", "jp"}) {
    activate(code);
    String secret("old");
    FormTextbox* pw = Textbox::createEntry(&secret, 10, Textbox::PASSWORD, false, false);
    EXPECT_EQ(pw->echoMode, Textbox::PASSWORD) << code;
    EXPECT_STREQ(pw->text.data, "") << code << ": a stored password is never shown";
    // two different passwords of one length draw the same text line
    String other;
    FormTextbox* pw2 = Textbox::createEntry(&other, 10, Textbox::PASSWORD, false, false);
    pw->text.assign("ab");
    pw2->text.assign("xy");
    // Equal cursors are needed for the comparison, since a cursor drawn at another place would
    // count as a difference in the text line.
    pw->cursor = pw2->cursor = 2;
    testhost::screen::clear(kGround);
    // Two surfaces of the same size, one below the other with a gap of 10 pixels, so that the same
    // relative position can be compared in both.
    Place a(0, 0, 460, 2 * fh), b(0, 2 * fh + 10, 460, 2 * fh);
    pw->drawTextArea(&a.box);
    pw2->drawTextArea(&b.box);
    int differing = 0;
    for (int y = 0; y < 2 * fh; ++y)
      for (int x = 0; x < 460; ++x) differing += a.at(x, y) != b.at(x, y);
    EXPECT_EQ(differing, 0) << code;
    // These two were not handed to runKeys, so the test deletes them itself.
    delete pw;
    delete pw2;
    // F5 without typing keeps the stored password
    runKeys(Textbox::createEntry(&secret, 10, Textbox::PASSWORD, false, false),
            {{2, BUTTON_F5}, {3, 0}}, 8);
    EXPECT_STREQ(secret.data, "old") << code;
  }
}

// ---- drawing -----------------------------------------------------------------------------

TEST_F(CjkEntryTest, KanaGridLeavesTheEmptyCellOut) {
  String t;
  FormTextboxJp e(&t, 10, false, false);
  e.selection = 48;
  const int W = 460, H = 400;
  Place p(0, 0, W, H);
  e.printForm(&p.box);
  const Font_Enum f = Font::getFont(1);
  const int fh = Font::getFontHeight(f);
  // Repeats the grid's geometry: ten columns with nine gaps of 6 take 54 pixels, so 460 gives keys
  // of (460 - 54) / 10 = 40 and a step of 46. Any change to the key spacing in the editor has to
  // be made here too.
  const int kw = (W - 54) / 10, kh = fh * 4 / 3, top = 2 * fh + 10;
  auto cellX = [&](int c) { return (c % 10) * (kw + 6); };
  auto cellY = [&](int c) { return top + (c / 10) * (kh + 6); };
  // The probe lies 2 pixels inside the left edge at half height, where it meets the key's fill and
  // misses the centred symbol.
  EXPECT_EQ(p.at(cellX(48) + 2, cellY(48) + kh / 2), rgb(COLOR_ACCENT));
  EXPECT_EQ(p.at(cellX(47) + 2, cellY(47) + kh / 2), rgb(COLOR_PANEL));
  EXPECT_EQ(p.countNotIn(cellX(49), cellY(49), kw, kh, kGround), 0) << "cell 49 stays empty";
  EXPECT_EQ(p.at(cellX(58) + 2, cellY(58) + kh / 2), rgb(COLOR_PANEL));
  EXPECT_EQ(p.countNotIn(cellX(59), cellY(59), kw, kh, kGround), 0);
  // the text area's outer frame uses the panel colour
  EXPECT_EQ(p.at(W / 2, 3), rgb(COLOR_PANEL));
  // latin modes draw four rows
  testhost::screen::clear(kGround);
  script(e, "M M");
  e.printForm(&p.box);
  EXPECT_EQ(p.countNotIn(0, cellY(40), W, kh, kGround), 0);
}

TEST_F(CjkEntryTest, PinyinGridShowsSyllableAndCandidates) {
  String t;
  FormTextboxZh e(&t, 10, false, false);
  script(e, "M a R U");  // selection on the second candidate
  const int W = 460, H = 420;
  Place p(0, 0, W, H);
  e.printForm(&p.box);
  const Font_Enum f = Font::getFont(1);
  const int fh = Font::getFontHeight(f);
  // Here the nine gaps are 8 pixels wide, 72 in all, so a key is (460 - 72) / 10 = 38 wide and the
  // step is again 46.
  const int kw = (W - 72) / 10, kh = fh * 4 / 3, top = 2 * fh + 10;
  auto keyX = [&](int col) { return col * (kw + 8); };
  auto keyY = [&](int row) { return top + row * (kh + 8); };
  // Row 4 is the candidate row and column 0 its left arrow, so the second candidate is in column
  // 2.
  EXPECT_EQ(p.at(keyX(2) + 2, keyY(4) + kh / 2), rgb(COLOR_ACCENT)) << "second candidate";
  EXPECT_EQ(p.at(keyX(1) + 2, keyY(4) + kh / 2), rgb(COLOR_PANEL));
  // the candidate glyph is drawn in the focus text colour on the selected key
  int glyph = 0;
  for (int y = keyY(4); y < keyY(4) + kh; ++y)
    for (int x = keyX(2); x < keyX(2) + kw; ++x) glyph += p.at(x, y) != rgb(COLOR_ACCENT);
  EXPECT_GT(glyph, 10);
  // row 2 ends after z: its last four cells are empty; the syllable box spans columns 3-6
  EXPECT_EQ(p.countNotIn(keyX(6), keyY(2), 4 * (kw + 8), kh, kGround), 0);
  EXPECT_EQ(p.at(keyX(3) + 2, keyY(3) + kh / 2), rgb(COLOR_PANEL));
  // The box covers four keys and the three gaps between them, 4 * kw + 24 pixels, so this probe is
  // 2 pixels inside its right edge.
  EXPECT_EQ(p.at(keyX(3) + 4 * kw + 22, keyY(3) + kh / 2), rgb(COLOR_PANEL));
  EXPECT_EQ(p.at(keyX(2) + 2, keyY(3) + kh / 2), kGround);
  // candidates 8..: the keys past the seven of "a" are blank panels
  int ink = 0;
  // The margins of 3 and 6 pixels keep the key's border out of the count. Column 8 is the place of
  // an eighth candidate, which "a" does not have.
  for (int y = keyY(4) + 3; y < keyY(4) + kh - 3; ++y)
    for (int x = keyX(8) + 6; x < keyX(8) + kw - 6; ++x) ink += p.at(x, y) != rgb(COLOR_PANEL);
  EXPECT_EQ(ink, 0);
}
