// The form stack: modal loops, key events and repeats, MENU held, the power key, banners,
// the help hint and the content area's height.
#include "forms_fixture.h"
#include <algorithm>

#include "runtime/fwstring.h"

namespace {

// Drives the form manager with simulated keys and time, then checks what it returns, stores and
// draws. The key tests call buttonPressed directly with a mask of held keys and the milliseconds
// passed. The form tests hand a form to runForm, whose callback runs once per 20 ms tick, counted
// from 1; it presses keys or records state and ends the run by returning true. Hook lambdas
// capture nothing, so their results go into static locals, which outlive a test and therefore get
// their start values by assignment inside it.
class FormStackTest : public Gen1FormsTest {};

// A form that opens another one on F1 and records its keys.
class OpenerForm : public ListForm {
public:
  // Called anew for each F1 press, so it has to build a fresh form every time.
  std::function<Form*()> next;
  // The base class handles the key first. addForm then runs the new form's modal loop inside this
  // call, so with F1 the method returns only once that form has closed. The key counts as handled
  // whatever the base class answered.
  bool buttonClicked(ButtonCode code, int count) override {
    ListForm::buttonClicked(code, count);
    if (code == BTN_F1 && next) FormManager::instance(nullptr)->addForm(next(), true);
    return true;
  }
};

// Gives the form a known return value, which the manager stores in its result when the form
// closes.
class ValueForm : public ListForm {
public:
  explicit ValueForm(int64_t v) : value(v) {}
  int64_t returnValue() override { return value; }
  int64_t value;
};

}  // namespace

// The press itself reports count 1. The first repeat needs the 800 ms delay plus one full 100 ms
// period, so it comes at 900 ms with count 2, and each further 100 ms adds one.
TEST_F(FormStackTest, KeyRepeatsAfter800ThenEvery100Ms) {
  int count = 0;
  // Without this the key would count as held from before and its press would be swallowed.
  fm->ignoreHeldKeys = 0;
  EXPECT_EQ(fm->buttonPressed(BTN_UP, &count, 20), unsigned(BTN_UP));
  EXPECT_EQ(count, 1);
  std::vector<std::pair<int, int>> events;  // (ms held, count)
  for (int ms = 20; ms <= 1100; ms += 20) {
    count = 0;
    if (fm->buttonPressed(BTN_UP, &count, 20)) events.push_back({ms, count});
  }
  EXPECT_EQ(events, (std::vector<std::pair<int, int>>{{900, 2}, {1000, 3}, {1100, 4}}));
  // Letting go yields one BTN_RELEASE with count 0; the next poll without keys yields 0.
  EXPECT_EQ(fm->buttonPressed(0, &count, 20), unsigned(BTN_RELEASE));
  EXPECT_EQ(count, 0);
  EXPECT_EQ(fm->buttonPressed(0, &count, 20), 0u);
}

// A slow poll must not cause a burst of repeats: time beyond the 800 ms delay is cut to 80 ms, so
// at least another 20 ms must pass before the next repeat.
TEST_F(FormStackTest, RepeatCarriesAtMost80Ms) {
  int count = 0;
  fm->ignoreHeldKeys = 0;
  fm->buttonPressed(BTN_DOWN, &count, 20);
  EXPECT_EQ(fm->buttonPressed(BTN_DOWN, &count, 200), 0u);
  EXPECT_EQ(fm->buttonPressed(BTN_DOWN, &count, 200), 0u);
  EXPECT_EQ(fm->buttonPressed(BTN_DOWN, &count, 200), 0u);
  EXPECT_EQ(fm->buttonPressed(BTN_DOWN, &count, 350), 0u);  // 950: 150 over, 80 kept
  EXPECT_EQ(fm->buttonPressed(BTN_DOWN, &count, 19), 0u);   // 99
  // 80 + 19 + 1 makes the full 100 ms, and the count goes on from 1 to 2 although 970 ms have
  // passed in all.
  EXPECT_EQ(fm->buttonPressed(BTN_DOWN, &count, 1), unsigned(BTN_DOWN));
  EXPECT_EQ(count, 2);
}

// A key that is already down when polling starts is ignored until all keys are let go, and that
// release is swallowed as well. Only then does the same key count as a press.
TEST_F(FormStackTest, NewKeysAndIgnoredHeldKeys) {
  int count = 0;
  EXPECT_EQ(fm->buttonPressed(BTN_ENTER, &count, 20), 0u);  // held from before: ignored
  EXPECT_EQ(fm->buttonPressed(0, &count, 20), 0u);          // no release event for them
  EXPECT_EQ(fm->buttonPressed(BTN_ENTER, &count, 20), unsigned(BTN_ENTER));
  // ENTER is already down, so F1 and F5 are the new keys. One event is returned per call, here F1,
  // and its count starts again at 1.
  EXPECT_EQ(fm->buttonPressed(BTN_ENTER | BTN_F1 | BTN_F5, &count, 20), unsigned(BTN_F1));
  EXPECT_EQ(count, 1);
  EXPECT_EQ(fm->buttonPressed(BTN_F5, &count, 20), unsigned(BTN_F5));  // lowest held bit
  // A key masked out is treated as not held: F5 is still down, yet the manager sees no key and
  // reports a release.
  fm->keyMask = ~uint32_t(BTN_F5);
  EXPECT_EQ(fm->buttonPressed(BTN_F5, &count, 20), unsigned(BTN_RELEASE));
}

TEST_F(FormStackTest, HelpTimeoutGrowsWithoutKeysUpTo32000) {
  int count = 0;
  // 200 polls of 200 ms make 40000 ms, enough to run past the limit of 32000.
  for (int i = 0; i < 200; ++i) fm->buttonPressed(0, &count, 200);
  EXPECT_EQ(helpTimeout, 32000);
  fm->ignoreHeldKeys = 0;
  fm->buttonPressed(BTN_F2, &count, 20);
  EXPECT_EQ(helpTimeout, 0);
}

// A repeat event carries a growing count, and the list uses it as the number of rows to move, so
// holding the key speeds up the focus.
TEST_F(FormStackTest, HeldUpMovesTheFocusByTheRepeatCount) {
  auto* form = new ListForm(0);
  for (int i = 0; i < 10; ++i) form->content->addComponent(new Leaf(20));
  std::vector<int> focus;
  runForm(form, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BTN_UP);
    focus.push_back(form->content->focusedIndex);
    // 60 ticks of 20 ms hold the key for 1200 ms, which covers the first repeat at 900 ms.
    return tick == 2 + 60;
  });
  // Press: one row; at 900 ms the repeat with count 2 moves two rows at once.
  ASSERT_GT(focus.size(), 47u);
  EXPECT_EQ(focus[3], 1);
  int before = -1, jump = -1;
  // Looks for the first change after the press has taken effect; later repeats would move the
  // focus further and are not wanted here.
  for (size_t i = 4; i < focus.size(); ++i) {
    if (focus[i] != focus[i - 1]) {
      before = focus[i - 1];
      jump = focus[i];
      break;
    }
  }
  EXPECT_EQ(before, 1);
  EXPECT_EQ(jump, 3);
}

// The bottom form opens a middle one and that opens a third, each from inside the key handler of
// the form below. Holding MENU must end the nested loops one after another and leave the bottom
// form open.
TEST_F(FormStackTest, MenuHeldUnwindsToTheBottomForm) {
  auto* bottom = new OpenerForm;
  int depth = 0;
  bottom->next = [&] {
    auto* middle = new OpenerForm;
    middle->next = [&] {
      ++depth;
      return new ListForm;
    };
    ++depth;
    return middle;
  };
  std::vector<int> stack;
  runForm(bottom, [&](unsigned tick) {
    stack.push_back(fm->formCount());
    // F1 is let go between the two presses; otherwise the middle form would see a held key and not
    // a new press.
    if (tick == 2 || tick == 6) testhost::pressKeys(BTN_F1);
    if (tick == 4 || tick == 8) testhost::releaseKeys(BTN_F1);
    if (tick == 12) testhost::pressKeys(BTN_MENU);
    if (tick == 70) testhost::releaseKeys(BTN_MENU);
    return tick == 80;
  });
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(*std::max_element(stack.begin(), stack.end()), 3);
  // Entry 69 belongs to tick 70 and is stored before the callback lets MENU go in that same tick.
  EXPECT_EQ(stack[69], 1);  // unwound while MENU was still held
  EXPECT_EQ(fm->formCount(), 0);
}

// MENU is down for three ticks, 60 ms, so this is a tap and not the long hold that unwinds the
// stack. The tap passes the form's help number to the hook; when the language hook reports
// Chinese, the hook is not called.
TEST_F(FormStackTest, MenuTapOpensTheHelpPage) {
  static int opened;
  opened = -1;
  uiHooks().openHelp = [](uint8_t page) { opened = page; };
  auto* form = new ListForm;
  form->setHelp(7);
  runForm(form, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BTN_MENU);
    if (tick == 5) testhost::releaseKeys(BTN_MENU);
    return tick == 10;
  });
  EXPECT_EQ(opened, 7);
  opened = -1;
  uiHooks().chineseLanguage = [] { return true; };
  form = new ListForm;
  form->setHelp(7);
  runForm(form, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BTN_MENU);
    if (tick == 5) testhost::releaseKeys(BTN_MENU);
    return tick == 10;
  });
  EXPECT_EQ(opened, -1);
}

// The power key first closes the upper forms and only then opens the power form, once. The depth
// is read inside the hook because the stack is empty after the run. powerFormDisabled is set while
// the hook runs and cleared afterwards.
TEST_F(FormStackTest, PowerKeyThreeDeepUnwindsThenOpensThePowerForm) {
  static int powerForms;
  static int stackAtPower;
  powerForms = 0;
  uiHooks().openPowerForm = [](int16_t delay, bool charging) {
    EXPECT_EQ(delay, 0);
    EXPECT_FALSE(charging);
    EXPECT_TRUE(powerFormDisabled);
    stackAtPower = FormManager::instance(nullptr)->formCount();
    ++powerForms;
  };
  auto* bottom = new OpenerForm;
  bottom->next = [&] {
    auto* middle = new OpenerForm;
    middle->next = [] { return new ListForm; };
    return middle;
  };
  runForm(bottom, [&](unsigned tick) {
    if (tick == 2 || tick == 6) testhost::pressKeys(BTN_F1);
    if (tick == 4 || tick == 8) testhost::releaseKeys(BTN_F1);
    if (tick == 12) testhost::pressKeys(BTN_POWER);
    if (tick == 14) testhost::releaseKeys(BTN_POWER);
    return tick == 30;
  });
  EXPECT_EQ(powerForms, 1);
  EXPECT_EQ(stackAtPower, 1);
  EXPECT_FALSE(powerFormBtnPressed);
  EXPECT_FALSE(powerFormDisabled);
}

// A null form and a removal from an empty stack return error codes. A form's own value does not
// come back as the return code, which is UI_OK, but through fm->result.
TEST_F(FormStackTest, ResultsAndFailures) {
  EXPECT_EQ(fm->addForm(nullptr, false), UI_UNSUPPORTED);
  EXPECT_EQ(fm->removeForm(), UI_NO_FORM);
  EXPECT_EQ(runForm(new ValueForm(42), [](unsigned t) { return t == 2; }), UI_OK);
  EXPECT_EQ(fm->result, 42);
}

// The content area gets what the other parts leave: 185 - 32 for the title = 153, - 30 for the
// first row = 123, + 25 without the key row = 148.
TEST_F(FormStackTest, ContentHeightFollowsTitleFirstRowAndKeys) {
  Form form;
  EXPECT_EQ(form.height, 185);
  String title("Title");
  form.setTitle(&title);
  EXPECT_EQ(form.height, 153);
  auto* row = new Row(1);
  // Without padding the row is exactly as tall as its leaf, 30.
  row->padding = 0;
  row->addComponent(new Leaf(30));
  form.setFirstRow(row);
  EXPECT_EQ(form.height, 123);
  form.setDisableButtons(true);
  EXPECT_EQ(form.height, 148);
  // Setting the same state again must not add the 25 pixels twice.
  form.setDisableButtons(true);
  EXPECT_EQ(form.height, 148);
  form.setTitle(nullptr);
  // Detaching does not free the row, so the test deletes it, and only after the form has let go of
  // it.
  form.setFirstRow(nullptr);
  form.setDisableButtons(false);
  EXPECT_EQ(form.height, 185);
  delete row;
}

// The banner is opaque at first, then its alpha follows the milliseconds left, and after its 2
// seconds it draws nothing and no longer counts as new.
TEST_F(FormStackTest, BannerFadesAndClearsItself) {
  Form::setStatusMessage("Saved", 2);
  EXPECT_TRUE(Form::isNewStatusMessage());
  DisplayAdapter root(display);
  DisplayAdapter a(&root);
  // The area starts at screen row 30, so the sample at row 31 lies just inside the banner.
  a.setDimensions(0, 30, 320, 210);
  Form form;
  display->clear();
  form.printStatusMessage(&a);
  const uint32_t boxOpaque = testhost::screen::pixel(2, 31);
  EXPECT_EQ(boxOpaque, 0x666666u);  // role 8 of profile 0
  testhost::advance(2000 - 100);  // 100 ms left: alpha 100
  display->clear();
  form.printStatusMessage(&a);
  const uint32_t faded = testhost::screen::pixel(2, 31);
  // Grey 0x66 over the white cleared screen: (102 x 100 + 255 x 155) / 255 = 195.
  EXPECT_EQ(faded & 0xFF, (0x66u * 100 + 0xFFu * 155) / 255);
  testhost::advance(100);
  display->clear();
  form.printStatusMessage(&a);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 320, 240, 0xFFFFFF), 0);
  EXPECT_FALSE(Form::isNewStatusMessage());
}

TEST_F(FormStackTest, BannerOfTwoLinesIsTaller) {
  DisplayAdapter root(display);
  Form form;
  const int f = Font::getFontHeight(FONT_14x18_BOLD);
  // The fixed rows 63 and 64 below hold only for a font 18 pixels high.
  ASSERT_EQ(f, 18);
  Form::setStatusMessage("One line", 3);
  display->clear();
  form.printStatusMessage(&root);
  // One line gives a box of 18 + 24 = 42 rows, 0 to 41; two lines give 64 rows, 0 to 63.
  EXPECT_EQ(testhost::screen::pixel(0, f + 23), 0x666666u);
  EXPECT_EQ(testhost::screen::pixel(0, f + 24), 0xFFFFFFu);
  Form::setStatusMessage("First\nSecond", 3);
  display->clear();
  form.printStatusMessage(&root);
  EXPECT_EQ(testhost::screen::pixel(0, 63), 0x666666u);
  EXPECT_EQ(testhost::screen::pixel(0, 64), 0xFFFFFFu);
  EXPECT_GT(testhost::screen::countNot(0, f + 14, 320, f, 0x666666), 0);  // the second line
}

// An announcement is identified by its class and type, here 2 and 5. Repeating the pair shows the
// banner text again but queues no second announcement; another type, 6, does.
TEST_F(FormStackTest, AnnouncementQueuedOncePerClassAndType) {
  Form::setStatusMessage("Low", 2, 5, 3);
  EXPECT_TRUE(Form::isNewVoiceMessage());
  uint8_t cls = 0, type = 0;
  Form::getNewVoiceMessage(&cls, &type);
  EXPECT_EQ(cls, 2);
  EXPECT_EQ(type, 5);
  Form::setStatusMessage("Low", 2, 5, 3);
  EXPECT_FALSE(Form::isNewVoiceMessage());
  // With nothing queued the call leaves its outputs alone, so the 9 must survive.
  cls = type = 9;
  Form::getNewVoiceMessage(&cls, &type);
  EXPECT_EQ(cls, 9);
  Form::setStatusMessage("Lower", 2, 6, 3);
  EXPECT_TRUE(Form::isNewVoiceMessage());
  // A null text removes the banner and also the announcement of type 6 that nobody has fetched
  // yet. The cast selects the String overload.
  Form::setStatusMessage(static_cast<String*>(nullptr), 3);
  EXPECT_FALSE(Form::isNewStatusMessage());
  EXPECT_FALSE(Form::isNewVoiceMessage());
}

TEST_F(FormStackTest, HelpHintFadesInAndOutOnce) {
  auto* form = new ListForm;
  String title("Help");
  form->setTitle(&title);
  form->setHelp(3);
  // The hint box sits left of the icon in the title row; sample its background.
  const int iconX = 320 - 20 - 5;
  const int hintX = iconX - 10;
  std::vector<uint32_t> samples;
  runForm(form, [&](unsigned tick) {
    // One sample every 25 ticks, 500 ms, gives 40 samples in 1000 ticks.
    if (tick % 25 == 0) samples.push_back(testhost::screen::pixel(hintX, 3));
    return tick == 1000;  // 20 s
  });
  // 0-5 s: nothing; 5-15 s: the hint; after 15 s gone.
  ASSERT_EQ(samples.size(), 40u);
  EXPECT_EQ(samples[5], 0xFFFFFFu);    // 2.5 s
  EXPECT_NE(samples[19], 0xFFFFFFu);   // 9.5 s
  EXPECT_EQ(samples[39], 0xFFFFFFu);   // 19.5 s
  // Counts the showings: the hint appeared once and did not return during the idle time that
  // followed.
  EXPECT_EQ(helpDisplayed, 1);
}

// A shot needs the switch to go from off to on. Going straight from unassigned to on at tick 3
// takes none; off at tick 6 arms it and on at tick 9 takes the single shot.
TEST_F(FormStackTest, ScreenshotSwitchTakesOneShotPerOn) {
  static int16_t sw;
  sw = -32768;  // unassigned
  uiHooks().screenshotSwitch = [] { return sw; };
  std::vector<std::string> banners;
  runForm(new ListForm, [&](unsigned tick) {
    if (tick == 3) sw = 1000;  // assigned and on at once: the latch of the unassigned state holds
    if (tick == 6) sw = -1000;
    if (tick == 9) sw = 1000;
    if (tick == 12) banners.push_back(statusMessage.data);
    return tick == 15;
  });
  EXPECT_TRUE(testhost::exists("Screen001.png"));
  EXPECT_FALSE(testhost::exists("Screen002.png"));
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0], "Screenshot: Screen001.png  Ok");
}

// The value goes from 97 to 98 on the press, then to 99 and 100 on the two repeats. The key stays
// down for almost a second more without another step.
TEST_F(FormStackTest, TrimKeysStepUntilTheyStop) {
  static std::vector<std::pair<int, bool>> steps;
  static int16_t trimValue;
  steps.clear();
  trimValue = 97;
  uiHooks().trimStep = [](int16_t trim, bool up, int16_t* value) {
    // Recorded before the limit check, so even a refused fourth call would show up in the size.
    steps.push_back({trim, up});
    if (trimValue >= 100) return false;
    *value = ++trimValue;
    return true;
  };
  runForm(new ListForm, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BTN_TRIM2_UP);
    if (tick == 100) testhost::releaseAllKeys();
    return tick == 105;
  });
  // Press, then repeats at 900 and 1000 ms: at 100 the repeat stops until the key is let go.
  EXPECT_EQ(trimValue, 100);
  EXPECT_EQ(steps.size(), 3u);
  EXPECT_EQ(steps[0], (std::pair<int, bool>{2, true}));
}

// With the cable connected a trim key still counts as handled, but no step is made, and
// ignoreHeldKeys is set so that the rest of the hold is ignored. F3 has no default action and
// returns false.
TEST_F(FormStackTest, UsbCableHoldsTheTrims) {
  static int calls;
  calls = 0;
  uiHooks().usbConnected = [] { return true; };
  uiHooks().trimStep = [](int16_t, bool, int16_t*) { return ++calls > 0; };
  Form form;
  EXPECT_TRUE(form.buttonClickedDefault(BTN_TRIM0_DOWN, 1));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(fm->ignoreHeldKeys, 1);
  EXPECT_FALSE(form.buttonClickedDefault(BTN_F3, 1));
}

// A key left masked out is enough to bring up the request, even though no key is pressed during
// the run.
TEST_F(FormStackTest, MaskedKeysAskForTheirRelease) {
  fm->keyMask = ~uint32_t(BTN_ENTER);
  static uint32_t second;
  second = 0;
  uiHooks().timestamp = [] { return second; };
  std::string shown;
  runForm(new ListForm, [&](unsigned tick) {
    if (tick == 2) shown = statusMessage.data;
    return tick == 3;
  });
  EXPECT_EQ(shown, "Release button");
}

// The release seen by tick 4 restarts the 10000 ms. 500 ticks of 20 ms use them up by tick 504,
// and tick 505 reads -1, with the fade under way.
TEST_F(FormStackTest, BacklightGoesOffAfterItsTimeout) {
  config.backlightMode = 1;  // 10 s after the last key
  Display::backlightEnable();
  std::vector<int32_t> timeouts;
  runForm(new ListForm, [&](unsigned tick) {
    if (tick == 2) testhost::pressKeys(BTN_F2);
    if (tick == 3) testhost::releaseAllKeys();
    if (tick == 4 || tick == 504 || tick == 505) timeouts.push_back(displayTimeout);
    return tick == 506;
  });
  ASSERT_EQ(timeouts.size(), 3u);
  EXPECT_EQ(timeouts[0], 10000);  // the release is a key event too
  EXPECT_EQ(timeouts[2], -1);
  EXPECT_GE(Display::s_backLightFadeOffDelay, 0);
}

TEST_F(FormStackTest, LuaLoadFailureShowsTheBanner) {
  static std::vector<int> steps;
  steps.clear();
  // Packs both arguments into one number: step 0 with argument 3 is stored as 3.
  uiHooks().luaRunStep = [](int step, int arg) { steps.push_back(step * 100 + arg); };
  Form::enableLuaLoad(3);
  EXPECT_STREQ(statusMessage.data, "Error loading Lua apps");
  EXPECT_EQ(steps, std::vector<int>{3});
  static int closed;
  closed = 0;
  uiHooks().luaBackupAndClose = [] { ++closed; };
  // Does nothing while Lua is not active; the close hook runs only once luaActive answers true.
  Form::disableLuaBackup();
  EXPECT_EQ(closed, 0);
  uiHooks().luaActive = [] { return true; };
  Form::disableLuaBackup();
  EXPECT_EQ(closed, 1);
}

// A picture taller than the screen moves with the content, but only by its own spare height. Since
// each row's grey is its row number, a single pixel tells which picture row is shown.
TEST_F(FormStackTest, BackgroundScrollsWithATallFrame) {
  // A 320 x 400 picture whose row r is grey r % 256, fully opaque.
  static std::vector<uint8_t> pixels(320 * 400 * 3);
  for (int r = 0; r < 400; ++r)
    for (int i = 0; i < 320 * 3; ++i) pixels[size_t(r) * 960 + size_t(i)] = uint8_t(r % 256);
  uiHooks().background = [](Image* out, uint8_t* transparency) {
    *out = Image{320, 400, 24, pixels.data()};
    *transparency = 0;
    return true;
  };
  auto* form = new ListForm(0);
  for (int i = 0; i < 20; ++i) form->content->addComponent(new Leaf(30));
  std::vector<uint32_t> seen;
  runForm(form, [&](unsigned tick) {
    // Position and target are set together so that no scroll movement is left to run before the
    // sample three ticks later.
    if (tick == 1) form->content->scrollPos = form->content->scrollTarget = 100;
    if (tick == 4) seen.push_back(testhost::screen::pixel(160, 5));
    if (tick == 5) form->content->scrollPos = form->content->scrollTarget = 0;
    if (tick == 8) seen.push_back(testhost::screen::pixel(160, 5));
    if (tick == 9) fm->suppressBackground = 1;
    if (tick == 12) seen.push_back(testhost::screen::pixel(160, 5));
    return tick == 13;
  });
  // Content 600, frame 185: D = 600 - 185; y = -(100 x (400 - 210) / 415) = -45.
  EXPECT_EQ(seen, (std::vector<uint32_t>{rgb(50, 50, 50), rgb(5, 5, 5), rgb(255, 255, 255)}));
}

// A switch that is off reads -4000, as far below 0 as it goes: it arms the screenshot as any
// value of 0 or below does.
TEST_F(FormStackTest, ScreenshotSwitchOffAtFullTravelArms) {
  static int16_t sw;
  // Unlike the unassigned value -32768, this one arms at once, so the first on at tick 3 already
  // takes a shot and the one at tick 9 takes the second.
  sw = -4000;
  uiHooks().screenshotSwitch = [] { return sw; };
  runForm(new ListForm, [&](unsigned tick) {
    if (tick == 3) sw = 4000;
    if (tick == 6) sw = -4000;
    if (tick == 9) sw = 4000;
    return tick == 12;
  });
  EXPECT_TRUE(testhost::exists("Screen001.png"));
  EXPECT_TRUE(testhost::exists("Screen002.png"));
  EXPECT_FALSE(testhost::exists("Screen003.png"));
}
