// The form base (drawing areas, soft keys, help hint, navigation), the status line, the
// question form and the wait form.
#include <string>
#include <vector>

#include "test_forms_fixture.h"
#include "ui/font.h"
#include "ui/formwait.h"
#include "ui/formyesno.h"
#include "ui/images.h"

namespace {

using testhost::screen::countNot;
using testhost::screen::pixel;

// A form that records the surface its content is drawn in.
class AreaForm : public Form {
public:
  // The form base works out the content rectangle and hands it over as a drawing area, so storing
  // its four values lets a test check that calculation directly instead of guessing it from
  // pixels.
  void printForm(DisplayAdapter* s) override {
    x = s->offsetX();
    y = s->offsetY();
    w = s->width();
    h = s->height();
  }
  // Minus one cannot be a real offset or size here, so a form whose content was never drawn fails
  // the comparisons.
  int x = -1, y = -1, w = -1, h = -1;
};

// Tests pass the address of the question text to the form, so the text lives in the fixture and
// outlasts each form of the test.
class DialogsTest : public FormsTest {
protected:
  // Draws the form the way the stack does (no header: the whole screen).
  static void draw(Form& f) {
    DisplayAdapter screen;
    screen.setDimensions(0, 0, 480, 480);
    DisplayAdapter area(&screen);
    f.doPrintSequence(&area);
  }
  String question{"Proceed?"};
};

// The stored height and the drawn height are separate figures. Without soft keys the drawn content
// is 480 less a 10-pixel margin on both sides, 460, while the height field is 405 plus the 45 of
// the key bar, 450.
TEST_F(DialogsTest, ContentAreaFollowsTitleAndSoftKeys) {
  AreaForm bare;
  bare.setDisableButtons(true);
  draw(bare);
  EXPECT_EQ(bare.x, 10);
  EXPECT_EQ(bare.y, 10);
  EXPECT_EQ(bare.w, 460);
  EXPECT_EQ(bare.h, 460);
  EXPECT_EQ(bare.height, 405 + 45);

  AreaForm full;
  String title("Title");
  full.setTitle(&title);
  EXPECT_EQ(full.height, 405 - 32);
  // Setting a title over an existing one must not take off another 32 pixels: the height stays 405
  // - 32 = 373, not 341.
  full.setTitle(&title);
  EXPECT_EQ(full.height, 405 - 32) << "only the first title lowers the height";
  draw(full);
  // The title band is the height of font 2 plus 25. The content starts that much lower and loses
  // it from its height, together with the 45 pixels of the soft keys.
  const int d = Font::getFontHeight(Font::getFont(2)) + 25;
  EXPECT_EQ(full.y, 10 + d);
  EXPECT_EQ(full.h, 460 - d - 45);
  // Removing the title gives its 32 pixels back, so the height returns to 405.
  full.setTitle(nullptr);
  EXPECT_EQ(full.height, 405);
}

TEST_F(DialogsTest, SoftKeySlotsAboveSixAreNotDrawn) {
  AreaForm f;
  String caption("Go");
  f.setButton(0, SoftKeyType(7), &caption);
  f.setButton(1, SOFTKEY_TEXT, &caption);
  // The content pointer is read according to the key type: a String for a text key, a picture for
  // an image key. The type and the pointer therefore have to match.
  f.setButton(2, SOFTKEY_IMAGE, &Images::Help);
  // Clearing to 0 tells a slot that was never painted from one painted with a fill colour.
  testhost::screen::clear(0);
  draw(f);
  // Slots of (460 - 20) / 5 = 88 pixels, 5 apart, 40 high at the bottom.
  EXPECT_EQ(countNot(10, 435, 88, 40, 0), 0);
  // Slot i starts at x = 10 + 93 * i, so slot 1 has its centre at 10 + 93 + 44 = 147. Row 437 is
  // two pixels below the slot's top edge, above the caption, and shows the plain fill.
  EXPECT_EQ(pixel(10 + 93 + 44, 437), GetColor(COLOR_SOFTKEY) & 0xFFFFFF);
  EXPECT_GT(countNot(10 + 93, 435, 88, 40, GetColor(COLOR_SOFTKEY) & 0xFFFFFF), 0) << "caption";
  EXPECT_GT(countNot(10 + 186 + 32, 445, 24, 20, GetColor(COLOR_SOFTKEY) & 0xFFFFFF), 0)
      << "picture";
  // Slot 4 was never set and is painted in the row colour, unlike slot 0, whose out-of-range type
  // leaves the ground untouched.
  EXPECT_EQ(pixel(10 + 372 + 44, 437), GetColor(COLOR_ROW) & 0xFFFFFF) << "empty slot";
}

TEST_F(DialogsTest, UpMovesForwardUnlessNavigationIsReversed) {
  Form f;
  // These leaves return false for every key, so they do not use up UP or DOWN and the form's own
  // navigation gets to act.
  for (int i = 0; i < 3; ++i) f.addComponent(new Leaf);
  f.getComponent(1)->setFocus();
  EXPECT_TRUE(f.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(f.getFocusedComponent(), f.getComponent(2));
  // The setting is read at the key press, so the same form changes direction at once: UP now goes
  // from component 2 back to 1, and DOWN goes forward again.
  config.reversedNavigation = true;
  EXPECT_TRUE(f.buttonClicked(BUTTON_UP, 1));
  EXPECT_EQ(f.getFocusedComponent(), f.getComponent(1));
  EXPECT_TRUE(f.buttonClicked(BUTTON_DOWN, 1));
  EXPECT_EQ(f.getFocusedComponent(), f.getComponent(2));
  EXPECT_FALSE(f.buttonClicked(BUTTON_F3, 1));
}

TEST_F(DialogsTest, HelpHintShowsOnceAndNeverWithoutAHelpPage) {
  AreaForm f;
  String title("T");
  f.setTitle(&title);
  const uint32_t panel = GetColor(COLOR_PANEL) & 0xFFFFFF;
  const int symbolX = 10 + 460 - 29;
  // Each call redraws the form and so also moves the hint's state on; the order of the calls below
  // matters.
  auto hintPixels = [&] {
    testhost::screen::clear(0);
    draw(f);
    return countNot(symbolX - 120, 12, 100, 25, panel);
  };
  // This only reads the screen left by the last hintPixels call, which therefore has to come
  // first.
  auto symbolPixels = [&] { return countNot(symbolX, 15, 24, 20, panel); };

  helpTimeout = 9000;
  EXPECT_EQ(hintPixels(), 0) << "help page 0: no hint";
  EXPECT_EQ(symbolPixels(), 0) << "and no symbol";

  // A help page other than 0 brings the symbol at once, but the hint text needs time as well: at
  // 4000 only the symbol is there, at 9000 both are.
  f.helpPage = 34;
  helpTimeout = 4000;
  EXPECT_EQ(hintPixels(), 0);
  EXPECT_GT(symbolPixels(), 0);
  helpTimeout = 9000;
  EXPECT_GT(hintPixels(), 0);
  helpTimeout = 15001;
  // The count is ignored; the draw is needed because it ends the hint and sets Form::helpDisplayed
  // to 1. After that, a timeout of 9000, which showed the hint before, shows nothing and is put
  // back to 0.
  hintPixels();
  EXPECT_EQ(Form::helpDisplayed, 1);
  helpTimeout = 9000;
  EXPECT_EQ(hintPixels(), 0) << "shown once a run";
  EXPECT_EQ(helpTimeout, 0);
}

TEST_F(DialogsTest, StatusMessageFadesAndExpires) {
  AreaForm f;
  Form::setStatusMessage("Saved", 2);
  EXPECT_EQ(Form::messageNew, 1);
  testhost::screen::clear(0);
  draw(f);
  EXPECT_GT(countNot(10, 10, 460, 20, 0), 0);
  // The message was given 2 seconds, so exactly 2000 ms is already too late for it.
  testhost::advance(2000);
  testhost::screen::clear(0);
  // No form loop runs here. By the end of this draw the box must be gone, the text emptied and the
  // new-message mark cleared.
  draw(f);
  EXPECT_EQ(countNot(10, 10, 460, 60, 0), 0);
  EXPECT_EQ(Form::statusMessage.length, 0);
  EXPECT_EQ(Form::messageNew, 0);
}

// The wall clock steps by an hour at a daylight-saving change; a message keeps its seconds.
TEST_F(DialogsTest, StatusMessageTimingIgnoresWallClockSteps) {
  AreaForm f;
  for (int64_t step : {int64_t(-3600000), int64_t(3600000)}) {
    SCOPED_TRACE(step);
    Form::setStatusMessage("Saved", 2);
    // The clock is moved right after the message is set. An end time taken from the wall clock
    // would then be an hour off: a step back would keep the message for 3602 seconds, a step
    // forward would drop it at the first draw.
    testhost::setClock(uint64_t(int64_t(testhost::clock()) + step));
    testhost::advance(1000);
    draw(f);
    EXPECT_EQ(std::string(Form::statusMessage.data), "Saved") << "still up after 1 s";
    testhost::advance(1000);
    draw(f);
    EXPECT_EQ(Form::statusMessage.length, 0) << "gone after 2 s";
  }
}

TEST_F(DialogsTest, StatusMessageWithALineFeedUsesTwoLines) {
  AreaForm f;
  const int fh = Font::getFontHeight(Font::getFont(1));
  Form::setStatusMessage("One", 3);
  testhost::screen::clear(0);
  draw(f);
  // This strip lies where a second line of text would be. The one-line message has to leave it
  // blank, which proves that the pixels found there later come from the text after the line feed.
  const int oneLine = countNot(10, 10 + fh + 24, 460, fh + 4, 0);
  Form::setStatusMessage("One\nTwo", 3);
  testhost::screen::clear(0);
  draw(f);
  EXPECT_EQ(oneLine, 0);
  EXPECT_GT(countNot(10, 10 + fh + 24, 460, fh + 4, 0), 0);
}

// While a message is up, full or fading, nothing of the title shows around or through its box:
// the title band looks as it does on a form without a title.
TEST_F(DialogsTest, StatusMessageAndTitleNeverOverlap) {
  AreaForm titled, bare;
  String title("Device settings");
  titled.setTitle(&title);
  const int band = Font::getFontHeight(Font::getFont(2)) + 20;
  auto capture = [&](Form& f) {
    testhost::screen::clear(0);
    draw(f);
    std::vector<uint32_t> px;
    for (int y = 10; y < 10 + band; ++y)
      for (int x = 10; x < 470; ++x) px.push_back(pixel(x, y));
    return px;
  };
  // The time left covers a message at full strength (3000 ms) and two late moments, reached by
  // advancing 2800 and 2960 ms. Both forms are captured at the same clock time, so any fading is
  // equal in the two pictures.
  for (uint32_t left : {3000u, 200u, 40u}) {
    SCOPED_TRACE(left);
    Form::setStatusMessage("Limit reached", 3);
    testhost::advance(3000 - left);
    const std::vector<uint32_t> withTitle = capture(titled);
    const std::vector<uint32_t> without = capture(bare);
    EXPECT_TRUE(withTitle == without);
  }
  // The last round left 40 ms, so another second is well past the end of the message.
  testhost::advance(1000);
  capture(titled);
  EXPECT_GT(countNot(10, 10, 460, band, 0), 0) << "the title is back once the message is gone";
}

TEST_F(DialogsTest, StatusTextIsCutToItsBufferOnACharacterBoundary) {
  std::string text(57, 'a');
  text += "\xC3\xA9\xC3\xA9";  // two two-byte characters: only one fits in 59 bytes
  // The 57 letters and one two-byte character make 59 bytes. The next character would need 61, so
  // it is dropped whole rather than leaving half of it at the end.
  Form::setStatusMessage(text.c_str(), 1);
  EXPECT_EQ(std::string(Form::statusMessage.data), std::string(57, 'a') + "\xC3\xA9");
  // The cast picks the overload that takes a String pointer; a null there empties the message.
  Form::setStatusMessage(static_cast<const String*>(nullptr), 1);
  EXPECT_EQ(Form::statusMessage.length, 0);
}

TEST_F(DialogsTest, VoicePairIsHandedOutOnceAndARepeatIsNotAnnounced) {
  uint8_t cls = 0, type = 0;
  // With four arguments the two middle numbers are the voice class and type, and the last is the
  // duration. The two-argument form carries no voice pair.
  Form::setStatusMessage("A", 4, 2, 1);
  EXPECT_TRUE(Form::getNewVoiceMessage(&cls, &type));
  EXPECT_EQ(cls, 4);
  EXPECT_EQ(type, 2);
  EXPECT_FALSE(Form::getNewVoiceMessage(&cls, &type));
  Form::setStatusMessage("B", 4, 2, 1);
  EXPECT_FALSE(Form::getNewVoiceMessage(&cls, &type)) << "same pair as before";
  Form::setStatusMessage("C", 4, 3, 1);
  EXPECT_TRUE(Form::getNewVoiceMessage(&cls, &type));
  // The plain message makes the form forget the pair 4 and 3, so message E is announced although C
  // had the same pair.
  Form::setStatusMessage("D", 1);
  Form::setStatusMessage("E", 4, 3, 1);
  EXPECT_TRUE(Form::getNewVoiceMessage(&cls, &type)) << "a plain message clears the pair";
}

// ---- question form -----------------------------------------------------------------------

TEST_F(DialogsTest, KeyDelayHidesTheKeysAndIgnoresEveryKey) {
  // The stack ticks every 20 ms, so a delay of 2000 ms lasts 100 ticks. Tick 95 is checked as
  // still hidden and tick 105 as shown, and the F5 at tick 10 must not count as an answer.
  auto* q = new FormYesNo(&question, nullptr, nullptr, 0, false, 2000);
  EXPECT_EQ(q->softKeys[4].type, SOFTKEY_EMPTY);
  // Both flags start with the value that fails, so a form that closes before tick 95 or 105 cannot
  // pass.
  bool keysDuringDelay = true, keysAfter = false;
  runForm(q, [&](unsigned tick) {
    if (tick == 10) testhost::pressKeys(BUTTON_F5);
    if (tick == 12) testhost::releaseAllKeys();
    if (tick == 95) keysDuringDelay = q->softKeys[4].type != SOFTKEY_EMPTY;
    if (tick == 105) {
      keysAfter = q->softKeys[4].type == SOFTKEY_TEXT && q->softKeys[0].type == SOFTKEY_TEXT;
      testhost::pressKeys(BUTTON_F5);
    }
    return false;
  });
  EXPECT_FALSE(keysDuringDelay);
  EXPECT_TRUE(keysAfter);
  EXPECT_EQ(fm->formResult, 1);
}

TEST_F(DialogsTest, TimeOutAnswersNoWithACountdown) {
  auto* q = new FormYesNo(&question, nullptr, nullptr, 5000, false, 0);
  int countdownAt4s = -1, countdownAt2s = -1;
  const unsigned before = testhost::sleepCount();
  runForm(q, [&](unsigned) {
    auto digits = [] {
      // The colour inside the box but away from the digits serves as the fill, so whatever differs
      // from it in the small rectangle is a digit.
      const uint32_t fill = pixel(400, 200);
      return countNot(290, 160, 40, 30, fill);
    };
    // The counts start at -1 and are taken only when the remaining time hits exactly 4000 or 2500.
    // If one of these values were skipped, the checks below would fail.
    if (q->timeout == 4000) countdownAt4s = digits();
    if (q->timeout == 2500) countdownAt2s = digits();
    return false;
  });
  EXPECT_EQ(fm->formResult, 0);
  EXPECT_EQ(testhost::sleepCount() - before, 250u) << "closed in the tick after 5000 ms";
  EXPECT_EQ(countdownAt4s, 0);
  EXPECT_GT(countdownAt2s, 0);
}

TEST_F(DialogsTest, AnswersByKey) {
  struct Case {
    bool okOnly;
    uint32_t key;
    bool closes;
    int64_t answer;
  } cases[] = {{false, BUTTON_F1, true, 0},   {false, BUTTON_ESC, true, 0},
               {false, BUTTON_F5, true, 1},   {false, BUTTON_ENTER, true, 1},
               {true, BUTTON_F1, false, 0},   {true, BUTTON_ESC, true, 0},
               {true, BUTTON_F5, true, 1},    {false, BUTTON_F3, false, 0}};
  for (const Case& c : cases) {
    auto* q = new FormYesNo(&question, nullptr, nullptr, 0, c.okOnly, 0);
    if (c.okOnly) {
      EXPECT_EQ(q->softKeys[0].type, SOFTKEY_EMPTY);
      EXPECT_STREQ(static_cast<const String*>(q->softKeys[4].content)->data,
                   locale.get(MSG_OK).data);
    }
    // Seven is not an answer of this form, so a result left over from the case before cannot pass
    // for a new one.
    fm->formResult = 7;
    bool closedByKey = true;
    runForm(q, [&](unsigned tick) {
      if (tick == 1) testhost::pressKeys(c.key);
      if (tick == 2) testhost::releaseAllKeys();
      if (tick == 10) {
        // Reaching tick 10 means the key did not close the form, and returning true makes runForm
        // close it.
        closedByKey = false;
        return true;
      }
      return false;
    });
    EXPECT_EQ(closedByKey, c.closes) << c.okOnly << " " << c.key;
    if (c.closes) {
      EXPECT_EQ(fm->formResult, c.answer) << c.okOnly << " " << c.key;
    }
  }
}

TEST_F(DialogsTest, QuestionHoldsThePowerFormLockAndRestoresItWhenUnwound) {
  bool lockedDuring = false, menuUnwound = false;
  struct Opener : public Form {
    std::function<void()> open;
    bool buttonClicked(ButtonCode c, int n) override {
      if (c == BUTTON_F1 && open) {
        open();
        return true;
      }
      return Form::buttonClicked(c, n);
    }
  };
  auto* opener = new Opener;
  // addForm runs the question's loop inside the opener's key handler, so two loops are nested. The
  // sleep hook belongs to neither of them, and the tick count goes on across both.
  opener->open = [&] { fm->addForm(new FormYesNo(&question, nullptr, nullptr, 0, false, 0), true); };
  runForm(opener, [&](unsigned tick) {
    if (tick == 1) testhost::pressKeys(BUTTON_F1);
    if (tick == 2) testhost::releaseAllKeys();
    if (tick == 4) {
      lockedDuring = powerFormDisabled == 1 && fm->formCount() == 2;
      // MENU stays down until tick 60, long enough to show that the question is not unwound by it.
      testhost::pressKeys(BUTTON_MENU);
    }
    if (tick == 60) {
      menuUnwound = fm->formCount() == 1;
      testhost::releaseAllKeys();
      fm->removeAllRequested = 1;  // as the receiver check does after a rejection
    }
    if (tick == 63) {
      EXPECT_EQ(fm->formCount(), 1);
      // The request has removed the question but kept the bottom form, so the step closes the
      // opener itself to end the outer loop.
      return true;
    }
    return false;
  });
  EXPECT_TRUE(lockedDuring);
  EXPECT_FALSE(menuUnwound) << "MENU held does not unwind over a question";
  EXPECT_EQ(powerFormDisabled, 0);
}

TEST_F(DialogsTest, WaitFormDrawsOnceAndClosesAtOnce) {
  String title("Loading"), text("Please wait");
  const unsigned before = testhost::sleepCount();
  testhost::screen::clear(0);
  // The call returns after one drawing without sleeping, and the form is already off the stack.
  // The checks below look at the picture that this single drawing left on the screen.
  EXPECT_EQ(fm->addForm(new FormWaitLoad(&title, &text), false), 0);
  EXPECT_EQ(testhost::sleepCount(), before) << "no sleep: one tick only";
  EXPECT_EQ(fm->formCount(), 0);
  const int d = Font::getFontHeight(Font::getFont(2)) + 25;
  const uint32_t bg = GetColor(COLOR_BACKGROUND) & 0xFFFFFF;
  EXPECT_GT(countNot(10 + 222, 10 + d + 80, 16, 14, bg), 0) << "the wait picture";
  EXPECT_GT(countNot(10, 10 + d + 40, 460, 20, bg), 0) << "the text";
  EXPECT_GT(countNot(10, 10, 460, d - 10, bg), 0) << "the title";
}

}  // namespace
