// The main screen's keys, soft keys, terminal mode and 20 ms timer, driven by key scripts on
// the virtual clock through the real form stack.
#include <sys/stat.h>

#include "hal/hal.h"
#include "mainscreen_fixture.h"
#include "ui/formyesno.h"
#include "ui/images.h"

namespace {
const void* softPicture(FormMainPage* p, int slot) { return p->softKeys[slot].content; }
}  // namespace

TEST_F(MainScreenTest, PagingKeysStayWithinThePagesAndShowWhereTheyCanGo) {
  singles(13);  // three pages
  start();
  tick(2);
  struct Step {
    uint32_t key;
    int page;
    SoftKeyType left, right;
  };
  const Step script[] = {
      {BUTTON_F2, 0, SOFTKEY_IMAGE_DISABLED, SOFTKEY_IMAGE},
      {BUTTON_F3, 1, SOFTKEY_IMAGE, SOFTKEY_IMAGE},
      {BUTTON_F3, 2, SOFTKEY_IMAGE, SOFTKEY_IMAGE_DISABLED},
      {BUTTON_F3, 2, SOFTKEY_IMAGE, SOFTKEY_IMAGE_DISABLED},
      {BUTTON_F2, 1, SOFTKEY_IMAGE, SOFTKEY_IMAGE},
      {BUTTON_F2, 0, SOFTKEY_IMAGE_DISABLED, SOFTKEY_IMAGE},
  };
  for (const Step& s : script) {
    tap(s.key);
    EXPECT_EQ(page->page, s.page);
    EXPECT_EQ(page->softKeys[1].type, s.left);
    EXPECT_EQ(page->softKeys[2].type, s.right);
  }
  // Fewer items later: the page is clamped to the last one.
  tap(BUTTON_F3);
  tap(BUTTON_F3);
  m->flightModes[0].displayedItems.count = 3;
  tick(2);
  EXPECT_EQ(page->page, 0);
}

TEST_F(MainScreenTest, F4StartsAndStopsTheTimers) {
  start();
  tick(2);
  EXPECT_STREQ(softText(3), "Start");
  tap(BUTTON_F4);
  EXPECT_EQ(timerButtonState, 1);
  EXPECT_STREQ(softText(3), "Stop");
  tap(BUTTON_F4);
  EXPECT_EQ(timerButtonState, 0);
  EXPECT_STREQ(softText(3), "Start");
}

TEST_F(MainScreenTest, F5ClearsShortAtThePressLongAtTheFirstRepeatThenStops) {
  registerStandIns();
  Timer shortReset, longReset;
  shortReset.setValues("S", 0, 0, Timer::TYPE_STANDARD, 0, SwitchItem(false, false), Timer::RESET_SHORT, 0, 0,
                       SwitchItem(false, false));
  longReset.setValues("L", 0, 0, Timer::TYPE_STANDARD, 0, SwitchItem(false, false), Timer::RESET_LONG, 0, 0,
                      SwitchItem(false, false));
  m->startEditing();
  m->addTimer(shortReset);
  m->addTimer(longReset);
  m->finishEditing(false);
  auto setTimes = [&] {
    m->timers.data[0].time = 5000;
    m->timers.data[1].time = 7000;
  };
  start();
  tick(2);

  struct Case {
    unsigned heldTicks;
    int32_t shortTime, longTime;
  };
  // 20 ms ticks: 30 ticks (600 ms) stay below the first repeat at 800 ms; 60 pass it.
  const Case cases[] = {{1, 0, 7000}, {30, 0, 7000}, {60, 0, 0}, {150, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heldTicks);
    setTimes();
    Form::resetStatus();
    press(BUTTON_F5, c.heldTicks);
    EXPECT_EQ(m->timers.data[0].time, c.shortTime);
    EXPECT_EQ(m->timers.data[1].time, c.longTime);
    EXPECT_EQ(status(), "Cleared");
    // A held key stops repeating after the long reset: setting the time again sticks.
    m->timers.data[1].time = 1234;
    tick(10);
    EXPECT_EQ(m->timers.data[1].time, 1234);
    release();
    // After a reset and the release, F5 offers the data analyzer until Esc.
    EXPECT_EQ(page->softKeys[4].type, SOFTKEY_IMAGE);
    EXPECT_EQ(softPicture(page, 4), &Images::Graph);
    tap(BUTTON_ESC);
    EXPECT_STREQ(softText(4), "Clr");
  }
  EXPECT_TRUE(opened().empty());
}

TEST_F(MainScreenTest, F5AfterAResetOpensTheAnalyzerOrSaysItIsMissing) {
  start();
  tick(2);
  tap(BUTTON_F5);
  ASSERT_TRUE(page->stateBits & FormMainPage::SB_ANALYZER);
  // Not built yet: the status line says so and the screen stays.
  tap(BUTTON_F5);
  EXPECT_EQ(status(), "Data analyzer: not available");
  EXPECT_EQ(fm->topForm(), page);
  registerStandIns();
  tap(BUTTON_F5);
  EXPECT_EQ(opened(), std::vector<std::string>{"Data analyzer"});
  EXPECT_EQ(fm->topForm(), page);
  // A reset made while the timers run does not offer the analyzer.
  tap(BUTTON_ESC);
  tap(BUTTON_F4);
  tap(BUTTON_F5);
  EXPECT_FALSE(page->stateBits & FormMainPage::SB_ANALYZER);
}

TEST_F(MainScreenTest, EnterAndTrimKeysOpenTheTrimFormUnlessTrimsAreShown) {
  registerStandIns();
  start();
  tick(3);
  tap(BUTTON_ENTER);
  EXPECT_EQ(opened(), std::vector<std::string>{"Trim"});
  opened().clear();
  tap(BUTTON_TRIM1_UP);
  EXPECT_EQ(opened(), std::vector<std::string>{"Trim"});
  opened().clear();
  // With the trims item on the page the trim keys move trims only.
  item(DISPLAYED_SYSTEM, 8);
  tick(3);
  tap(BUTTON_TRIM1_UP);
  EXPECT_TRUE(opened().empty());
  // The panel takes Enter itself.
  tap(BUTTON_F1);
  tap(BUTTON_ENTER);
  EXPECT_TRUE(opened().empty());
}

TEST_F(MainScreenTest, MenuOpensTheMainMenuAndALoadedModelResetsTheScreen) {
  registerStandIns();
  singles(8);
  start();
  tick(2);
  tap(BUTTON_F3);
  ASSERT_EQ(page->page, 1);
  // "Log-Alms" on is a setting of the model, not a mark of a model loaded: the screen stays.
  m->optionWord |= Model::OW_BIT9;
  tap(BUTTON_MENU);
  EXPECT_EQ(page->page, 1);
  EXPECT_TRUE(m->optionWord & Model::OW_BIT9);
  m->reloaded = true;
  fm->removeAllRequested = 1;
  opened().clear();
  tap(BUTTON_MENU);
  EXPECT_EQ(opened(), std::vector<std::string>{"Main menu"});
  EXPECT_EQ(page->page, 0);
  EXPECT_FALSE(m->reloaded);
  EXPECT_TRUE(m->optionWord & Model::OW_BIT9) << "the model keeps logging its alarms";
  EXPECT_EQ(fm->removeAllRequested, 0);

  struct Case {
    uint8_t origin;
    int32_t type;
    std::vector<std::string> forms;
  };
  const Case cases[] = {
      {Model::OF_ACTIVATED_NEW, MODEL_HELI, {"Main menu", "Wizard"}},
      {Model::OF_RX_REJECTED, MODEL_AERO, {"Main menu", "Model selection"}},
  };
  for (const Case& c : cases) {
    opened().clear();
    m->originFlags = c.origin;
    m->modelType = c.type;
    tap(BUTTON_MENU);
    EXPECT_EQ(opened(), c.forms);
    EXPECT_EQ(m->originFlags, 0);
  }
}

TEST_F(MainScreenTest, ANewModelWithoutReceiverAsksToPairAndOpensTheTrainerOnYes) {
  registerStandIns();
  start();
  tick(2);
  for (const bool yes : {false, true}) {
    opened().clear();
    m->originFlags = Model::OF_ACTIVATED_NEW;
    m->receiverId1 = 0;
    bool asked = false;
    testhost::setSleepHook([&](unsigned) {
      FormYesNo* q = dynamic_cast<FormYesNo*>(fm->topForm());
      if (q && !asked) {
        asked = true;
        EXPECT_STREQ(q->question->data, "Pair the receiver(s) now?");
        q->result = yes ? 1 : 0;
        Form::removeForm();
      }
    });
    tap(BUTTON_MENU);
    testhost::setSleepHook(nullptr);
    EXPECT_TRUE(asked);
    std::vector<std::string> expected{"Main menu"};
    if (yes) expected.push_back("Trainer");
    EXPECT_EQ(opened(), expected);
  }
}

TEST_F(MainScreenTest, MissingFormsShowAStatusMessageInsteadOfOpening) {
  start();
  tick(2);
  struct Case {
    uint32_t key;
    const char* message;
  };
  const Case cases[] = {
      {BUTTON_MENU, "Main menu: not available"},
      {BUTTON_ENTER, "Trim: not available"},
  };
  for (const Case& c : cases) {
    Form::resetStatus();
    tap(c.key);
    EXPECT_EQ(status(), c.message);
    EXPECT_EQ(fm->topForm(), page);
  }
}

TEST_F(MainScreenTest, TerminalModeForwardsTheSoftKeysToTheDevice) {
  item(DISPLAYED_SYSTEM, 7);
  start();
  tick(2);
  EXPECT_EQ(RvButtons, 0xF0);
  // Esc outside the panel switches terminal mode on for a page that starts with the window.
  tap(BUTTON_ESC);
  ASSERT_EQ(page->terminalKeys, 1);
  EXPECT_EQ(page->softKeys[0].type, SOFTKEY_IMAGE);
  EXPECT_EQ(softPicture(page, 0), &Images::ButtonLeft);
  EXPECT_STREQ(softText(4), "Ok");
  struct Case {
    uint32_t keys;
    uint8_t rv;
  };
  const Case cases[] = {
      {0, 0xF1},
      {BUTTON_F1, 0x71},
      {BUTTON_F2, 0xE1},
      {BUTTON_F3, 0xB1},
      {BUTTON_F4, 0xD1},
      {BUTTON_F1 | BUTTON_F4, 0x51},
  };
  for (const Case& c : cases) {
    testhost::pressKeys(c.keys);
    tick(2);
    EXPECT_EQ(RvButtons, c.rv) << std::hex << c.keys;
    release();
  }
  // F1 to F4 do nothing else in terminal mode.
  const int before = timerButtonState;
  tap(BUTTON_F4);
  tap(BUTTON_F1);
  EXPECT_EQ(timerButtonState, before);
  EXPECT_EQ(page->settingsOpen, 0);
  // F5 leaves terminal mode.
  tap(BUTTON_F5);
  EXPECT_EQ(page->terminalKeys, 0);
  tick(2);
  EXPECT_EQ(RvButtons, 0xF0);
  // A page without the window never enters it.
  m->flightModes[0].displayedItems.data[0] = TimerTelemList(DISPLAYED_SYSTEM, 1);
  tap(BUTTON_ESC);
  EXPECT_EQ(page->terminalKeys, 0);
}

TEST_F(MainScreenTest, PagingSwitchesStepAPageOrSelectOneOfTwo) {
  config.controls.detectControls();
  config.controls.setControlType(8, CONTROL_SWITCH_2POS);
  config.controls.setControlType(9, CONTROL_SWITCH_2POS);
  m->menuLeftSwitch.setSwitchFunc(8, 9, 4000);
  m->menuRightSwitch.setSwitchFunc(9, 10, 4000);
  auto setSwitch = [](int index, bool on) { testhost::setControl(index, on ? 4000 : -4000); };
  setSwitch(8, false);
  setSwitch(9, false);

  singles(13);  // three pages: one step per move
  start();
  tick(2);
  struct Step {
    bool left, right;
    int page;
  };
  const Step threePages[] = {{false, true, 1}, {false, true, 1}, {false, false, 1},
                             {false, true, 2}, {false, false, 2}, {true, false, 1},
                             {true, false, 1}, {false, false, 1}, {true, false, 0}};
  for (const Step& s : threePages) {
    setSwitch(8, s.left);
    setSwitch(9, s.right);
    tick(3);
    EXPECT_EQ(page->page, s.page) << s.left << s.right;
  }
  setSwitch(8, false);
  tick(3);
  // Exactly two pages: each switch holds its page.
  m->flightModes[0].displayedItems.count = 7;
  tick(2);
  const Step twoPages[] = {{true, false, 0}, {false, true, 1}, {false, true, 1},
                           {true, false, 0}, {true, false, 0}, {false, true, 1}};
  for (const Step& s : twoPages) {
    setSwitch(8, s.left);
    setSwitch(9, s.right);
    tick(3);
    EXPECT_EQ(page->page, s.page) << s.left << s.right;
  }
}

TEST_F(MainScreenTest, TheUsbQuestionComesOncePerConnection) {
  registerStandIns();
  start();
  tick(2);
  int asked = 0;
  testhost::setSleepHook([&](unsigned) {
    FormYesNo* q = dynamic_cast<FormYesNo*>(fm->topForm());
    if (!q) return;
    ++asked;
    EXPECT_STREQ(q->question->data, "Connect USB?");
    q->result = 1;
    Form::removeForm();
  });
  USB_Connected = 1;
  tick(20);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(opened(), std::vector<std::string>{"USB"});
  USB_Connected = 0;
  tick(5);
  USB_Connected = 1;
  tick(5);
  USB_Connected = 0;
  testhost::setSleepHook(nullptr);
  EXPECT_EQ(asked, 2);
}

TEST_F(MainScreenTest, AutomaticFormsOfTheTimer) {
  registerStandIns();
  start();
  tick(2);
  struct Case {
    const char* what;
    std::function<void()> arm;
    std::vector<std::string> forms;
  };
  const Case cases[] = {
      {"rejected receiver", [&] { m->originFlags |= Model::OF_RX_REJECTED; }, {"Model selection"}},
      {"other transmitter",
       [&] { m->transmitterDifferent = 1; },
       {"Switch conversion"}},
      {"autotrim running", [&] { m->autotrimCountdown[0] = 5; }, {"Trim"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    opened().clear();
    c.arm();
    tick(1);
    m->transmitterDifferent = 0;
    m->autotrimCountdown[0] = 0;
    tick(3);
    EXPECT_EQ(opened(), c.forms);
    EXPECT_EQ(RvButtons, 0xF0);
  }
}

TEST_F(MainScreenTest, APreflightAlarmOpensAfterASecondOfSignalAndAgainFourSecondsAfterClosing) {
  registerStandIns();
  AlarmSound alarm;
  alarm.flagsB = AlarmSound::ACTIVE | AlarmSound::PREFLIGHT;
  m->alarms.append(alarm);
  start();
  tick(2);
  // No signal: the countdown stays full.
  tick(100);
  EXPECT_TRUE(opened().empty());
  m->stateWord = 4;
  std::vector<unsigned> openedAt;
  for (unsigned n = 1; n <= 320 && openedAt.size() < 2; ++n) {
    packetTimeout1 = 0;
    packetTimeout2 = 0;
    const size_t before = opened().size();
    tick();
    if (opened().size() != before) openedAt.push_back(n);
  }
  ASSERT_EQ(openedAt.size(), 2u);
  EXPECT_EQ(openedAt[0], 50u);
  EXPECT_EQ(openedAt[1] - openedAt[0], 200u);
  EXPECT_EQ(opened()[0], "Pre-flight alarm");
}

TEST_F(MainScreenTest, UpAndDownStepThroughTheLapsOfAStoppedLapTimer) {
  Timer t;
  t.setValues("Laps", 0, 0, Timer::TYPE_LAPS, 0, SwitchItem(false, false), 0, 0, 0, SwitchItem(false, false));
  t.laps[0] = 100;
  t.laps[1] = 200;
  t.laps[2] = 300;
  t.lapCount = 3;
  m->startEditing();
  m->addTimer(t);
  m->finishEditing(false);
  start();
  tick(3);
  EXPECT_EQ(page->lapIndex, 0);
  struct Step {
    uint32_t key;
    int lap;
  };
  // Up goes on only while the lap shown is a recorded one; Down stops at the first.
  const Step script[] = {{BUTTON_UP, 1}, {BUTTON_UP, 2}, {BUTTON_UP, 3}, {BUTTON_UP, 3},
                         {BUTTON_DOWN, 2}, {BUTTON_DOWN, 1}, {BUTTON_DOWN, 0}, {BUTTON_DOWN, -1}};
  for (const Step& s : script) {
    tap(s.key);
    tick(2);
    if (s.lap >= 0) EXPECT_EQ(page->lapIndex, s.lap) << std::hex << s.key;
    else EXPECT_LE(page->lapIndex, 0);  // the next frame asks for lap 0 again
  }
  // Paging resets the lap: the next frame shows the first one again.
  tap(BUTTON_UP);
  tick(2);
  ASSERT_EQ(page->lapIndex, 1);
  tap(BUTTON_F2);
  tick(2);
  EXPECT_EQ(page->lapIndex, 0);
}
