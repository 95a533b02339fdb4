// The power-on question: its answers, the countdown, F2's logging question, keys held since
// power-on, the model lines and the supply line.
#include <string>

#include "system-screens/formstartup.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "system-screens/formyesno.h"
#include "ui/displayadapter.h"
#include "ui/images.h"

#include "system_screens_fixture.h"

namespace {

class StartupFormTest : public SystemScreensTest {
protected:
  void SetUp() override {
    SystemScreensTest::SetUp();
    txPowerStatus = 0;
  }
  void TearDown() override {
    txPowerStatus = 0;
    SystemScreensTest::TearDown();
  }
  struct Outcome {
    int64_t result = -1;
    unsigned closedAt = 0;  // the last tick of the question's loop when it closed by itself; 0 never
  };
  // Runs the question with the taps (and keys held from its opening) until it closes by itself
  // or `limit` ticks have passed; `each` sees every tick with the question on top.
  Outcome ask(std::vector<KeyTap> taps, uint32_t held = 0, unsigned limit = 700,
              std::function<void(unsigned, FormStartup*)> each = nullptr) {
    Outcome out;
    testhost::pressKeys(held);
    FormStartup* form = new FormStartup();
    unsigned last = 0;
    runForm(
        form,
        [&](unsigned t) {
          for (const KeyTap& tap : taps) {
            if (t == tap.tick) testhost::pressKeys(tap.key);
            if (t == tap.tick + 2) testhost::releaseKeys(tap.key);
          }
          Form* top = fm->topForm();
          if (top == form && each) each(t, form);
          last = t;
          return t >= limit;
        },
        held != 0, limit + 10);
    testhost::releaseAllKeys();
    if (last < limit) out.closedAt = last;
    out.result = fm->result;
    return out;
  }
  static uint64_t screenHash(int y0, int h) {
    uint64_t sum = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = 0; x < 320; ++x) sum = sum * 31u + testhost::screen::pixel(x, y);
    return sum;
  }
};

}  // namespace

TEST_F(StartupFormTest, EachAnswerClosesWithItsResult) {
  struct Case {
    uint32_t key;
    int64_t result;
  };
  const Case cases[] = {{BTN_F1, 0}, {BTN_ESC, 0}, {BTN_F3, 2}, {BTN_F5, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    const Outcome o = ask({{20, c.key}});
    EXPECT_EQ(o.result, c.result);
    EXPECT_GT(o.closedAt, 0u) << "the key did not close the question";
    EXPECT_LT(o.closedAt, 40u);
    EXPECT_EQ(powerFormDisabled, 1) << "the power form stays blocked through the boot";
  }
  EXPECT_EQ(config.logDisabled, 0);
}

TEST_F(StartupFormTest, WithoutAnAnswerItSwitchesOffAfterTenSeconds) {
  int shownAtSix = -1, shownAtFive = -1;
  const Outcome o = ask({}, 0, 700, [&](unsigned t, FormStartup* f) {
    if (t == 4 * 50 + 10) shownAtSix = f->countdown;
    if (t == 5 * 50 + 10) shownAtFive = f->countdown;
  });
  EXPECT_EQ(o.result, 0);
  EXPECT_GE(o.closedAt, 495u);
  EXPECT_LE(o.closedAt, 505u);
  EXPECT_EQ(shownAtSix, 6);
  EXPECT_EQ(shownAtFive, 5);
}

TEST_F(StartupFormTest, LoggingQuestionNoRestartsTheCountdownYesStartsWithoutLogging) {
  // No: the countdown is back at 10 and the question stays until F5.
  int afterNo = -1;
  Outcome o = ask({{200, BTN_F2}, {220, BTN_F1}, {300, BTN_F5}}, 0, 700, [&](unsigned t, FormStartup* f) {
    if (t == 240) afterNo = f->countdown;
  });
  EXPECT_EQ(afterNo, 10);
  EXPECT_EQ(o.result, 1);
  EXPECT_GE(o.closedAt, 300u);
  EXPECT_EQ(config.logDisabled, 0);
  // Yes: logging is off and the transmitter starts.
  o = ask({{20, BTN_F2}, {40, BTN_F5}});
  EXPECT_EQ(o.result, 1);
  EXPECT_GE(o.closedAt, 40u);
  EXPECT_LT(o.closedAt, 60u);
  EXPECT_EQ(config.logDisabled, 1);
}

TEST_F(StartupFormTest, AKeyHeldFromPowerOnIsNoAnswer) {
  // F1 held from the start and let go: the question stays.
  testhost::pressKeys(BTN_F1);
  Outcome o = ask({}, BTN_F1, 60, [](unsigned t, FormStartup*) {
    if (t == 30) testhost::releaseKeys(BTN_F1);
  });
  EXPECT_EQ(o.closedAt, 0u);
  // F5 held: shown pressed for ten ticks, then masked; never an answer.
  std::vector<uint32_t> kinds;
  bool maskedAt20 = false, restoredAfterRelease = false;
  o = ask({}, BTN_F5 | BTN_F2, 80, [&](unsigned t, FormStartup* f) {
    kinds.push_back(f->buttons[4].kind);
    if (t == 20) maskedAt20 = (fm->keyMask & (BTN_F5 | BTN_F2)) == 0;
    if (t == 40) testhost::releaseKeys(BTN_F5 | BTN_F2);
    if (t == 50) restoredAfterRelease = fm->keyMask == 0xFFFFFFFFu && f->buttons[4].kind == KEY_TEXT;
  });
  EXPECT_EQ(o.closedAt, 0u);
  ASSERT_GT(kinds.size(), 3u);
  EXPECT_EQ(kinds[2], uint32_t(KEY_TEXT_MARKED));
  EXPECT_TRUE(maskedAt20);
  EXPECT_TRUE(restoredAfterRelease);
}

TEST_F(StartupFormTest, HeldKeysAreNamedInOrder) {
  struct Case {
    uint32_t held;
    const char* name;
  };
  const Case cases[] = {
      {BTN_F3 | BTN_ESC, "F (3)"}, {BTN_ESC | BTN_MENU, "Esc"},  {BTN_ENTER, "Rotary"},
      {BTN_DOWN, "Rotary"},        {BTN_MENU | BTN_POWER, "Menu"}, {BTN_POWER, "Off"},
      {BTN_TRIM2_DOWN, "Trim 3"},  {BTN_TRIM0_UP, "Trim 1"},     {0, ""},
  };
  for (const Case& c : cases) {
    String name;
    FormStartup::heldKeyName(c.held, name);
    EXPECT_EQ(std::string(name.data ? name.data : ""), c.name) << c.held;
  }
}

TEST_F(StartupFormTest, TheModelLinesComeFromTheModelsGlobalObject) {
  std::snprintf(config.modelFile, sizeof config.modelFile, "%s", "0001Glider.jsn");
  testhost::writeFile("Model/0001Glider.jsn",
                      "{\"Basic\":{\"Type\":\"Basic\",\"Name\":\"not this\"},\n"
                      "\"Global\":{\"Type\":\"gLOBAL\",\"Receiver-ID\":77,\"Name\":\"Glider\",\"Model-Type\":9,"
                      "\"Desc\":\"long wings\"}}");
  {
    FormStartup f;
    EXPECT_TRUE(f.headerRead);
    EXPECT_STREQ(f.header.name.data, "Glider");
    EXPECT_STREQ(f.header.description.data, "long wings");
    EXPECT_EQ(f.header.type, 4);
    EXPECT_EQ(f.header.receiverId, 77);
  }
  testhost::writeFile("Model/0001Glider.jsn", "{\"Basic\":{\"Type\":\"Basic\",\"Name\":\"x\"}}");
  {
    FormStartup f;
    EXPECT_EQ(f.header.name.length, 0);
    EXPECT_EQ(f.header.description.length, 0);
  }
  std::snprintf(config.modelFile, sizeof config.modelFile, "%s", "0009None.jsn");
  FormStartup missing;
  EXPECT_FALSE(missing.headerRead);
}

TEST_F(StartupFormTest, TheSupplyLineTakesThePlaceOfTheModelLines) {
  std::snprintf(config.modelFile, sizeof config.modelFile, "%s", "0001Glider.jsn");
  // The model lines band, drawn with a named model, a model without a name, and the
  // external supply over the named model.
  auto band = [&](const char* name, int16_t power) {
    testhost::writeFile("Model/0001Glider.jsn",
                        std::string("{\"Global\":{\"Type\":\"Global\",\"Name\":\"") + name + "\",\"Desc\":\"x\"}}");
    txPowerStatus = power;
    uint64_t hash = 0;
    int top = 0;
    ask({}, 0, 6, [&](unsigned, FormStartup* f) { top = f->top; });
    hash = screenHash(top + 105, 45);
    return hash;
  };
  const uint64_t named = band("Glider", 0);
  const uint64_t other = band("Tug", 0);
  const uint64_t supplied = band("Glider", FormStartup::kExternalSupply);
  const uint64_t suppliedOther = band("Tug", FormStartup::kExternalSupply);
  EXPECT_NE(named, other) << "the model's name is drawn";
  EXPECT_NE(named, supplied);
  EXPECT_EQ(supplied, suppliedOther) << "the supply line replaces the model lines";
}

// The series logo (115 x 33, framed) stands 10 pixels below the position it is drawn at and
// covers nothing else.
TEST_F(StartupFormTest, TheSeriesLogoStandsTenPixelsBelowItsPosition) {
  struct Case {
    int x, y;
  };
  for (const Case& c : {Case{180, 15}, Case{0, 0}, Case{40, 100}}) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    testhost::screen::clear(0);
    DisplayAdapter surface(display);
    surface.setColor(0xFFFFFFFF);
    printLogo(&surface, c.x, c.y);
    EXPECT_EQ(testhost::screen::countNotOutside(c.x, c.y + 10, 115, 33, 0), 0);
    EXPECT_GT(testhost::screen::countNot(c.x, c.y + 10, 115, 33, 0), 115 * 2) << "no logo";
    // The frame's corners.
    EXPECT_NE(testhost::screen::pixel(c.x, c.y + 10), 0u);
    EXPECT_NE(testhost::screen::pixel(c.x + 114, c.y + 42), 0u);
  }
}

// Without a boot notice the question shows the start-up picture with the series logo on its
// right, at (180, 15) of the form.
TEST_F(StartupFormTest, WithoutANoticeTheStartUpPictureAndTheSeriesLogoShow) {
  const auto area = [](int x0, int y0, int w, int h) {
    uint64_t sum = 0;
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) sum = sum * 31u + testhost::screen::pixel(x, y);
    return sum;
  };
  int top = 0, productInk = 0;
  uint32_t background = 0;
  uint64_t logo = 0;
  ask({}, 0, 6, [&](unsigned, FormStartup* f) {
    top = f->top;
    background = testhost::screen::pixel(175, top + 5);
    logo = area(170, top + 20, 150, 45);
    productInk = testhost::screen::countNot(0, top, 170, 85, background);
  });
  EXPECT_GT(productInk, 500) << "no product name on the picture's left";
  // The same band with nothing but the series logo drawn at the form's (180, 15).
  testhost::screen::clear(background);
  DisplayAdapter surface(display);
  Form::setColor(&surface, 1);
  printLogo(&surface, 180, top + 15);
  EXPECT_EQ(area(170, top + 20, 150, 45), logo);
}
