// The text entry and the text box: key scripts against the text handed over and the result,
// the character sets, limits in characters and bytes, the cursor, the blinking, masked
// passwords, and the layout.
#include <string>

#include "layout_reference.h"
#include "test_widgets_common.h"
#include "ui/formtextbox.h"
#include "ui/formyesno.h"
#include "ui/images.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace {

class TextEntryTest : public WidgetTest {
protected:
  // Runs an entry on `target` with the key script; gives its result and fills `seen` with the
  // entry's text at every tick while it is the top form.
  int64_t run(String* target, int maximum, Textbox::EchoMode echo, bool latin, bool bytes,
              std::map<unsigned, uint32_t> keys, unsigned end = 60) {
    seen.clear();
    runKeys(new FormTextbox(target, maximum, echo, latin, bytes), keys, end, [&](unsigned tick) {
      if (auto* e = dynamic_cast<FormTextbox*>(fm->topForm())) seen[tick] = e->text.data;
      if (auto* q = dynamic_cast<FormYesNo*>(fm->topForm())) question = q->question->data;
    });
    return fm->formResult;
  }
  static bool key(FormTextbox& e, ButtonCode code) { return e.buttonClicked(code, 1); }
  static const char* caption(FormTextbox& e) {
    return static_cast<const String*>(e.softKeys[2].content)->data;
  }
  std::map<unsigned, std::string> seen;
  std::string question;
};

// A key pressed at tick t and released at t + 1.
std::map<unsigned, uint32_t> presses(std::initializer_list<uint32_t> keys) {
  std::map<unsigned, uint32_t> m;
  unsigned t = 2;
  for (uint32_t k : keys) {
    m[t] = k;
    m[t + 1] = 0;
    t += 3;
  }
  return m;
}

}  // namespace

TEST_F(TextEntryTest, OpensOnTheTargetsText) {
  String empty, name("Glider"), secret("hunter2");
  FormTextbox a(&empty, 10, false, false);
  EXPECT_EQ(a.mode, 1) << "an empty text starts in upper case";
  EXPECT_EQ(a.cursor, 0);
  FormTextbox b(&name, 10, false, false);
  EXPECT_EQ(b.mode, 0);
  EXPECT_EQ(b.cursor, 6);
  EXPECT_STREQ(b.text.data, "Glider");
  EXPECT_STREQ(b.title->data, "Edit");
  EXPECT_EQ(b.softKeys[0].content, &Images::ButtonLeft);
  EXPECT_EQ(b.softKeys[3].content, &Images::Backspace);
  EXPECT_STREQ(caption(b), "a/A/á");
  EXPECT_EQ(b.softKeys[4].type, SOFTKEY_TEXT);
  EXPECT_EQ(b.getTimeout(), 50);
  FormTextbox c(&secret, 10, Textbox::PASSWORD, false, false);
  EXPECT_STREQ(c.text.data, "") << "a stored password is never shown";
  EXPECT_EQ(c.mode, 1);
}

TEST_F(TextEntryTest, CharacterSets) {
  EXPECT_STREQ(FormTextbox::cellChar(0, 0), "a");
  EXPECT_STREQ(FormTextbox::cellChar(0, 26), " ");
  EXPECT_STREQ(FormTextbox::cellChar(1, 29), "'");
  EXPECT_STREQ(FormTextbox::cellChar(1, 39), "9");
  EXPECT_STREQ(FormTextbox::cellChar(2, 0), "à");
  EXPECT_STREQ(FormTextbox::cellChar(2, 39), "ž");
  EXPECT_STREQ(FormTextbox::cellChar(3, 25), "Ů");
  EXPECT_STREQ(FormTextbox::cellChar(4, 1), "@");
  EXPECT_STREQ(FormTextbox::cellChar(4, 32), "π");
  EXPECT_STREQ(FormTextbox::cellChar(4, 39), "÷");
  EXPECT_STREQ(FormTextbox::cellChar(5, 0), "");
  EXPECT_STREQ(FormTextbox::cellChar(0, 40), "");
  for (int m = 0; m < 5; ++m)
    for (int i = 0; i < 40; ++i) EXPECT_EQ(String(FormTextbox::cellChar(m, i)).utfSize(), 1) << m << " " << i;
}

TEST_F(TextEntryTest, KeyScriptsAgainstTheTarget) {
  struct Case {
    const char* name;
    const char* start;
    int maximum;
    std::initializer_list<uint32_t> keys;
    const char* target;
    int64_t result;
  } cases[] = {
      {"first letter upper, then lower", "", 10,
       {BUTTON_ENTER, BUTTON_UP, BUTTON_ENTER, BUTTON_F5}, "Ab", 1},
      // Up or Down alone write at the cursor: F5 hands the text over as well
      {"placed with Up only", "old", 10, {BUTTON_UP, BUTTON_UP, BUTTON_F5}, "oldc", 1},
      {"placed with Down only", "", 10, {BUTTON_DOWN, BUTTON_F5}, "9", 1},
      {"nothing typed, F5", "same", 10, {BUTTON_F5}, "same", 1},
      {"Escape without a change", "old", 10, {BUTTON_ESC}, "old", 0},
      {"Escape after Enter, Yes", "", 10, {BUTTON_ENTER, BUTTON_ESC, BUTTON_F5}, "A", 1},
      {"Escape after Enter, No", "", 10, {BUTTON_ENTER, BUTTON_ESC, BUTTON_F1}, "", 0},
      {"Escape after Up only closes without asking", "x", 10, {BUTTON_UP, BUTTON_ESC}, "x", 0},
      {"cursor left, overwrite", "abc", 10, {BUTTON_F1, BUTTON_F1, BUTTON_DOWN, BUTTON_F5}, "a9c", 1},
      {"F4 after the text: onto the last, then deletes it", "abc", 10,
       {BUTTON_F4, BUTTON_F4, BUTTON_F5}, "ab", 1},
      {"F4 everything", "ab", 10, {BUTTON_F4, BUTTON_F4, BUTTON_F4, BUTTON_F4, BUTTON_F5}, "", 1},
      {"no append past the maximum", "abc", 3, {BUTTON_UP, BUTTON_ENTER, BUTTON_F5}, "abc", 1},
      {"F3 to symbols", "", 10, {BUTTON_F3, BUTTON_F3, BUTTON_F3, BUTTON_UP, BUTTON_F5}, "@", 1},
      {"cursor right stops at the end", "ab", 10, {BUTTON_F2, BUTTON_F2, BUTTON_UP, BUTTON_F5}, "abb", 1},
  };
  for (const Case& c : cases) {
    String target(c.start);
    const int64_t result = run(&target, c.maximum, Textbox::NORMAL, false, false, presses(c.keys));
    EXPECT_STREQ(target.data, c.target) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
  }
}

TEST_F(TextEntryTest, EscapeAsksApplyChanges) {
  String target("");
  run(&target, 10, Textbox::NORMAL, false, false, presses({BUTTON_ENTER, BUTTON_ESC, BUTTON_F5}));
  EXPECT_EQ(question, "Apply changes?");
  question.clear();
  run(&target, 10, Textbox::NORMAL, false, false, presses({BUTTON_ESC}));
  EXPECT_EQ(question, "");
  EXPECT_EQ(fm->formCount(), 0);
}

TEST_F(TextEntryTest, UpAtTheLastCellWrapsAndAppends) {
  String target("");
  FormTextbox e(&target, 10, false, false);
  e.selection = 39;
  key(e, BUTTON_UP);
  EXPECT_EQ(e.selection, 0);
  EXPECT_STREQ(e.text.data, "A");
  EXPECT_EQ(e.cursor, 0) << "the cursor stays on the new character";
  EXPECT_STREQ(e.currentChar.data, "A");
  key(e, BUTTON_DOWN);
  EXPECT_EQ(e.selection, 39);
  EXPECT_STREQ(e.text.data, "9");
  EXPECT_FALSE(e.changed);
}

TEST_F(TextEntryTest, ByteCountingLetsTheLastCharacterOverflow) {
  String target("abcd");
  FormTextbox e(&target, 5, Textbox::NORMAL, false, true);
  key(e, BUTTON_F3);
  key(e, BUTTON_F3);  // accented lower case
  key(e, BUTTON_UP);  // á, two bytes, appended with one byte left
  EXPECT_STREQ(e.text.data, "abcdá");
  EXPECT_EQ(e.textLength(), 6);
  EXPECT_EQ(e.softKeys[4].type, SOFTKEY_TEXT_DISABLED);
  EXPECT_TRUE(key(e, BUTTON_F5));
  EXPECT_FALSE(fm->closeRequested) << "refused while too long";
  EXPECT_STREQ(target.data, "abcd");
  key(e, BUTTON_F4);
  EXPECT_EQ(e.softKeys[4].type, SOFTKEY_TEXT);
  key(e, BUTTON_F5);
  EXPECT_TRUE(fm->closeRequested);
  EXPECT_STREQ(target.data, "abcd");
  fm->closeRequested = 0;

  // counted in characters the same text fits
  FormTextbox chars(&target, 5, Textbox::NORMAL, false, false);
  chars.mode = 2;
  key(chars, BUTTON_UP);
  EXPECT_EQ(chars.textLength(), 5);
  EXPECT_EQ(chars.softKeys[4].type, SOFTKEY_TEXT);
}

TEST_F(TextEntryTest, ATooLongTextCannotBeAcceptedAndEscapeDoesNotAsk) {
  String target("much too long");
  run(&target, 4, Textbox::NORMAL, false, false, presses({BUTTON_F5, BUTTON_ENTER, BUTTON_ESC}));
  EXPECT_STREQ(target.data, "much too long");
  EXPECT_EQ(fm->formResult, 0);
  EXPECT_EQ(question, "");
}

TEST_F(TextEntryTest, ModeCaptionsAndTheFirstCharacter) {
  String target("");
  FormTextbox e(&target, 10, false, false);
  const char* want[] = {"A/á/Á", "á/Á/?", "Á/?/a", "?/a/A", "a/A/á", "A/á/Á"};
  EXPECT_STREQ(caption(e), want[0]);
  for (int i = 1; i < 6; ++i) {
    key(e, BUTTON_F3);
    EXPECT_STREQ(caption(e), want[i]);
  }
  key(e, BUTTON_F3);
  key(e, BUTTON_F3);  // accented upper case
  key(e, BUTTON_ENTER);
  EXPECT_EQ(e.mode, 2) << "after the first character: lower case";
  EXPECT_STREQ(e.text.data, "À");

  FormTextbox latin(&target, 10, true, false);
  EXPECT_STREQ(caption(latin), "A/a");
  key(latin, BUTTON_F3);
  EXPECT_STREQ(caption(latin), "a/A");
  key(latin, BUTTON_F3);
  EXPECT_STREQ(caption(latin), "A/a");
  EXPECT_EQ(latin.mode, 1);
}

TEST_F(TextEntryTest, HeldUpTurnsTheWheelFaster) {
  String target("");
  std::map<unsigned, int> selection;
  runKeys(new FormTextbox(&target, 10, false, false), {{2, BUTTON_UP}, {60, 0}, {62, BUTTON_F5}, {63, 0}},
          70, [&](unsigned tick) {
            if (auto* e = dynamic_cast<FormTextbox*>(fm->topForm())) selection[tick] = e->selection;
          });
  // 1 at the press; 2, 3, 4, ... at the repeats (the first after 800 ms, then every 120 ms)
  EXPECT_EQ(selection[3], 1);
  EXPECT_EQ(selection[43], 1);
  EXPECT_EQ(selection[44], 3);
  EXPECT_EQ(selection[50], 6);
  EXPECT_EQ(selection[56], 10);
  EXPECT_EQ(selection[61], 10);
  EXPECT_STREQ(target.data, "K") << "every step overwrote the one character";
}

TEST_F(TextEntryTest, Blinking) {
  String target("");
  FormTextbox e(&target, 10, false, false);
  std::vector<int> levels;
  for (int i = 0; i < 28; ++i) {
    EXPECT_TRUE(e.timerCallback());
    levels.push_back(e.blinkLevel);
  }
  const std::vector<int> want = {254, 253, 252, 251, 250, 249, 248, 247, 217, 187, 157, 127, 97, 67,
                                 37,  7,   37,  67,  97,  127, 157, 187, 217, 247, 255, 254, 253, 252};
  EXPECT_EQ(levels, want);
  key(e, BUTTON_F1);
  EXPECT_EQ(e.blinkLevel, 255);
}

TEST_F(TextEntryTest, PasswordTextLineIsMasked) {
  // A password typed as "AB" draws exactly like a plain text "**": no screen shows it.
  String secret("old"), stars("**");
  FormTextbox pw(&secret, 10, Textbox::PASSWORD, false, false);
  key(pw, BUTTON_ENTER);
  key(pw, BUTTON_UP);
  key(pw, BUTTON_ENTER);
  ASSERT_STREQ(pw.text.data, "Ab");
  FormTextbox plain(&stars, 10, false, false);
  plain.selection = pw.selection;
  plain.mode = pw.mode;
  const int fh = Font::getFontHeight(Font::getFont(2));
  Place a(0, 0, 460, 2 * fh), b(0, 2 * fh + 10, 460, 2 * fh);
  pw.printForm(&a.box);
  plain.printForm(&b.box);
  int differing = 0;
  for (int y = 0; y < 2 * fh; ++y)
    for (int x = 0; x < 460; ++x) differing += a.at(x, y) != b.at(x, y);
  EXPECT_EQ(differing, 0);
  // and a plain text does differ from its stars
  testhost::screen::clear(kGround);
  FormTextbox clear(&pw.text, 10, false, false);
  clear.printForm(&a.box);
  differing = 0;
  for (int y = 0; y < 2 * fh; ++y)
    for (int x = 0; x < 460; ++x) differing += a.at(x, y) != b.at(x, y);
  EXPECT_GT(differing, 0);
  // accepted: the target gets the clear text
  key(pw, BUTTON_F5);
  EXPECT_STREQ(secret.data, "Ab");
}

TEST_F(TextEntryTest, LongTextScrollsSoTheCursorStaysInView) {
  String target("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
  FormTextbox e(&target, 100, false, false);
  const int fh = Font::getFontHeight(Font::getFont(2));
  Place p(0, 0, 460, 2 * fh);
  e.printForm(&p.box);
  // the cursor bar (accent) lies inside the text line, near its right end
  const int barY = (2 * fh - Font::getFontAscend(Font::getFont(2))) / 2 + Font::getFontAscend(Font::getFont(2)) + 2;
  int accent = 0;
  for (int x = 20; x < 460 - 20; ++x) accent += p.at(x, barY) == rgb(COLOR_ACCENT);
  EXPECT_GT(accent, 0);
  EXPECT_EQ(p.countNotIn(460 - 10, 0, 10, 2 * fh, kGround) > 0, true);
}

TEST_F(TextEntryTest, Layout) {
  String target("Glider 2");
  auto* e = new FormTextbox(&target, 14, false, false);
  e->buttonClicked(BUTTON_F1, 1);
  e->buttonClicked(BUTTON_UP, 1);
  place(e);
  fm->redraw();
  EXPECT_TRUE(matchesLayout("text_entry"));
}

// ---- the text box -------------------------------------------------------------------------

namespace {

std::string readText(Textbox* box) { return box->text.data; }

class TextboxTest : public ValueBoxTest<Textbox, std::string> {
protected:
  TextboxTest() : ValueBoxTest(&box, readText) {}
  Textbox box{String("Model 1"), 14, Font::getFont(1), false};
};

}  // namespace

TEST_F(TextboxTest, Construction) {
  EXPECT_STREQ(box.text.data, "Model 1");
  EXPECT_EQ(box.maximum, 14);
  EXPECT_EQ(box.echoMode, Textbox::NORMAL);
  EXPECT_EQ(box.margin, 10);
  EXPECT_TRUE(box.isFocusable());
  EXPECT_EQ(box.componentHeight(), Font::getFontHeight(Font::getFont(1)));
  EXPECT_STREQ(Textbox::PASSWORD_MASK, "*****");
}

TEST_F(TextboxTest, EnterOpensTheEntryAndCallsBackEvenAfterEscape) {
  auto* b = new Textbox(String("Heli"), 14, Font::getFont(1), false);
  Recorder<Textbox, std::string> rec{readText};
  rec.attach(*b);
  std::map<unsigned, int> forms;
  // Enter on the row opens the entry; Up writes "b" after the text; F5 accepts; then Enter
  // again and Escape without a change
  runKeys(formWith(b),
          {{2, BUTTON_ENTER}, {3, 0}, {5, BUTTON_UP}, {6, 0}, {8, BUTTON_F5}, {9, 0},
           {11, BUTTON_ENTER}, {12, 0}, {14, BUTTON_ESC}, {15, 0}},
          20, [&](unsigned tick) { forms[tick] = fm->formCount(); });
  EXPECT_EQ(forms[4], 2);
  EXPECT_EQ(forms[10], 1);
  EXPECT_EQ(forms[13], 2);
  EXPECT_EQ(forms[16], 1);
  EXPECT_EQ(rec.values, (std::vector<std::string>{"Helib", "Helib"}));
}

TEST_F(TextboxTest, PasswordShowsFiveStarsWhateverItsLength) {
  const Font_Enum f = box.font;
  Place a(0, 0, 240, 30), b(0, 40, 240, 30);
  for (const char* secret : {"x", "abcdefghijklmn"}) {
    testhost::screen::clear(kGround);
    Textbox pw(String(secret), 14, f, false), plain(String("*****"), 14, f, false);
    pw.echoMode = Textbox::PASSWORD;
    pw.printComponent(&a.box, false);
    plain.printComponent(&b.box, false);
    for (int y = 0; y < 30; ++y)
      for (int x = 0; x < 240; ++x) ASSERT_EQ(a.at(x, y), b.at(x, y)) << secret << " " << x << "," << y;
  }
  // an empty password shows nothing but the icon
  testhost::screen::clear(kGround);
  Textbox empty(String(""), 14, f, false);
  empty.echoMode = Textbox::PASSWORD;
  empty.printComponent(&a.box, false);
  const int iconX = 240 - 5 - 16;
  EXPECT_EQ(a.countNotIn(0, 0, iconX, 30, kGround), 0);
  EXPECT_GT(a.countNotIn(iconX, 0, 16, 30, kGround), 0);
}

TEST_F(TextboxTest, WithoutFocusTheIconGoesAndTheTextMovesRight) {
  const Font_Enum f = box.font;
  const int tw = widget::textWidth("Model 1", f);
  Place p(0, 0, 240, 30);
  box.printComponent(&p.box, true);
  const int iconX = 240 - 5 - 16;
  EXPECT_GT(p.countNotIn(iconX, 0, 16, 30, kGround), 0);
  EXPECT_GT(p.countNotIn(iconX - 5 - tw, 0, tw, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(0, 0, iconX - 5 - tw - 1, 30, kGround), 0);
  EXPECT_EQ(p.at(iconX + 8, 10) == rgb(COLOR_FOCUS_TEXT) || p.countOf(rgb(COLOR_FOCUS_TEXT)) > 0, true);

  testhost::screen::clear(kGround);
  box.disableFocus(true);
  box.printComponent(&p.box, false);
  EXPECT_EQ(p.countNotIn(240 - 10, 0, 10, 30, kGround), 0);
  EXPECT_GT(p.countNotIn(240 - 10 - tw, 0, tw, 30, kGround), 0);
  EXPECT_EQ(p.countNotIn(0, 0, 240 - 10 - tw - 1, 30, kGround), 0);
}
