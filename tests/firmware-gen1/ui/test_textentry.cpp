// The text-entry form: key scripts over the symbol grid, the case modes, the byte limit and
// the question on leaving with changes.
#include "forms_fixture.h"
#include "runtime/fwstring.h"
#include "ui/formtextbox.h"

namespace {

// Drives the text-entry form mostly by calling buttonClicked on it, without a running form loop,
// and then reads its text, cursor, case mode and labels. The form edits its own copy of the text;
// the target string changes when the edit is accepted, by F5 or by a yes to the question after
// ESC. Drawing is checked in one test, which needs runForm. The cursor fade is stepped by calling
// the timer callback by hand.
class TextEntryTest : public Gen1FormsTest {};

const unsigned kEnter = BTN_ENTER, kUp = BTN_UP, kDown = BTN_DOWN;

void press(FormTextbox& f, std::initializer_list<unsigned> keys) {
  for (unsigned k : keys) f.buttonClicked(ButtonCode(k), 1);
}

}  // namespace

TEST_F(TextEntryTest, GridScripts) {
  // In caseMode 0 is lower case, 1 upper, 2 accented lower and 3 accented upper. F3 steps through
  // them and wraps, or swaps between 0 and 1 when twoCase is set. An empty text starts in 1, so
  // two F3 presses reach 3, and ENTER then stores "À" and drops to 2.
  struct Case {
    const char* name;
    const char* start;
    int maxLength;
    bool twoCase;
    std::initializer_list<unsigned> keys;
    const char* text;
    int cursor;
    int caseMode;
  } cases[] = {
      {"empty text starts upper, then lower", "", 10, false, {kUp, kEnter, kUp, kEnter}, "Bc", 2, 0},
      {"UP previews at the end", "ab", 10, false, {kUp, kUp}, "abc", 2, 0},
      {"DOWN from A wraps to 9", "", 10, false, {kDown, kEnter}, "9", 1, 0},
      {"DOWN twice from A gives 8", "", 10, false, {kDown, kDown}, "8", 0, 1},
      {"accented lower case", "x", 10, false, {BTN_F3, BTN_F3, kUp, kEnter}, "x\xc3\xa1", 2, 2},
      {"accented upper drops to lower after the first", "", 10, false,
       {BTN_F3, BTN_F3, kEnter}, "\xc3\x80", 1, 2},
      {"two cases only", "", 10, true, {BTN_F3, BTN_F3, BTN_F3, kEnter}, "a", 1, 0},
      {"F4 after AB moves onto B, then deletes it", "AB", 10, false, {BTN_F4, BTN_F4}, "A", 0, 0},
      {"limit reached: UP adds nothing", "abcdefgh", 8, false, {kUp}, "abcdefgh", 8, 0},
      {"cursor moves and replaces", "abc", 10, false, {BTN_F1, BTN_F1, kUp, kUp}, "acc", 1, 0},
  };
  // In the first case UP goes from A to B, ENTER keeps it and switches to lower case, and the next
  // UP steps on from b to c: the place in the grid survives ENTER.
  for (const Case& c : cases) {
    String target(c.start);
    FormTextbox form(&target, c.maxLength, c.twoCase);
    press(form, c.keys);
    EXPECT_STREQ(form.text.data, c.text) << c.name;
    EXPECT_EQ(form.cursor, c.cursor) << c.name;
    EXPECT_EQ(form.caseMode, c.caseMode) << c.name;
  }
}

TEST_F(TextEntryTest, CaseLabels) {
  String target("x");
  FormTextbox four(&target, 10, false);
  std::vector<std::string> labels;
  for (int i = 0; i < 4; ++i) {
    // Read before the key press, so the first entry is the label at the start. Each label begins
    // with the current mode, followed by the next two; the fourth press comes back to the first.
    labels.push_back(four.caseLabel.data);
    press(four, {BTN_F3});
  }
  EXPECT_EQ(labels, (std::vector<std::string>{"a/A/\xc3\xa1", "A/\xc3\xa1/\xc3\x81",
                                             "\xc3\xa1/\xc3\x81/a", "\xc3\x81/a/A"}));
  EXPECT_STREQ(four.caseLabel.data, "a/A/\xc3\xa1");
  FormTextbox two(&target, 10, true);
  EXPECT_STREQ(two.caseLabel.data, "a/A");
  press(two, {BTN_F3});
  EXPECT_STREQ(two.caseLabel.data, "A/a");
  press(two, {BTN_F3});
  EXPECT_STREQ(two.caseLabel.data, "a/A");
}

TEST_F(TextEntryTest, AccentedReplacementPassesTheLimitAndBlocksOk) {
  String target("abcdefgh");
  FormTextbox form(&target, 8, false);
  press(form, {BTN_F1, BTN_F3, BTN_F3, BTN_F3});  // on "h", accented lower case: "á"
  press(form, {kUp});  // the second symbol, "á", replaces "h"
  // The limit counts bytes: seven one-byte letters plus one two-byte symbol make 9, one more than
  // allowed. Replacing a symbol can therefore pass the limit, and F5 is refused until the text is
  // shorter: nothing is accepted, closed or stored.
  EXPECT_EQ(form.text.length, 9);
  EXPECT_EQ(form.buttons[4].kind, uint32_t(KEY_TEXT_INACTIVE));
  EXPECT_FALSE(form.buttonClicked(BTN_F5, 1));
  EXPECT_EQ(form.accepted, 0);
  EXPECT_FALSE(fm->closeRequest);
  EXPECT_STREQ(target.data, "abcdefgh");
}

TEST_F(TextEntryTest, CounterTurnsRedAtTheLimit) {
  String target("abcdefgh");
  auto* form = new FormTextbox(&target, 8, false);
  uint32_t digitColourFound = 0;
  runForm(form, [&](unsigned tick) {
    if (tick == 3) {
      // The counter " 0" right-aligned in the form's area, 11 rows below its top.
      const int top = 32 + 11;
      // The area holds 30 * 18 = 540 pixels; fewer than 540 that differ from the colour means at
      // least one pixel has it.
      digitColourFound = uint32_t(testhost::screen::countNot(290, top, 30, 18, 0x0000FF) <
                                  30 * 18);
    }
    return tick == 4;
  });
  EXPECT_EQ(digitColourFound, 1u);
}

TEST_F(TextEntryTest, OkStoresTheTextEvenUnchanged) {
  String target("Name");
  FormTextbox form(&target, 10, false);
  // Changed behind the form's back, so that finding "Name" again proves F5 wrote the form's copy
  // although no key had edited it.
  target.assign("Other");
  EXPECT_FALSE(form.buttonClicked(BTN_F5, 1));
  EXPECT_EQ(form.returnValue(), 1);
  EXPECT_STREQ(target.data, "Name");
  EXPECT_TRUE(fm->closeRequest);
}

TEST_F(TextEntryTest, EscAfterChangesAsksToApply) {
  // Both are static because the hook's lambda captures nothing.
  static std::string asked;
  static bool answer;
  uiHooks().askYesNo = [](const char* q) {
    asked = q;
    return answer;
  };
  for (bool yes : {false, true}) {
    asked.clear();
    answer = yes;
    String target("ab");
    FormTextbox form(&target, 10, false);
    // UP previews "b" after "ab" and ENTER keeps it, giving "abb"; that is the change ESC asks
    // about.
    press(form, {kUp, kEnter});
    // ESC returns true whichever answer is given; the answer shows in returnValue and in the
    // target.
    EXPECT_TRUE(form.buttonClicked(BTN_ESC, 1));
    EXPECT_EQ(asked, "Apply changes?");
    EXPECT_EQ(form.returnValue(), yes ? 1 : 0);
    EXPECT_STREQ(target.data, yes ? "abb" : "ab");
  }
  asked.clear();
  String target("ab");
  FormTextbox untouched(&target, 10, false);
  untouched.buttonClicked(BTN_ESC, 1);
  EXPECT_EQ(asked, "");  // nothing changed: closes without asking
}

TEST_F(TextEntryTest, CursorFade) {
  String target("");
  FormTextbox form(&target, 10, false);
  std::vector<int> alpha;
  for (int i = 0; i < 20; ++i) {
    form.timerCallback();
    alpha.push_back(form.cursorAlpha);
  }
  // The first eight calls lower alpha by 1 each, down to 247. After that it moves by 30 a call:
  // eight steps reach 7, where the direction turns and it climbs to 37 and 67.
  EXPECT_EQ(std::vector<int>(alpha.begin(), alpha.begin() + 8),
            (std::vector<int>{254, 253, 252, 251, 250, 249, 248, 247}));
  EXPECT_EQ(std::vector<int>(alpha.begin() + 8, alpha.begin() + 18),
            (std::vector<int>{217, 187, 157, 127, 97, 67, 37, 7, 37, 67}));
}
