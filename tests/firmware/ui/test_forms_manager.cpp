// The form stack: the order of a tick, the elapsed time, redraw pacing, key events and their
// repeat, key dispatch, nested modal loops with their results, closing and unwinding.
#include <algorithm>
#include <string>
#include <vector>

#include "noservices.h"
#include "test_forms_fixture.h"

#include <cstring>

#include <lodepng.h>

#include "audio/soundqueue.h"
#include "telemetry/audioitem.h"
#include "ui/theme.h"

namespace {

// One list takes both the names the tick probe reports and the entries the test forms add in their
// callbacks, so the order between manager services and form callbacks can be compared directly.
std::vector<std::string> g_trace;
void traceService(const char* name) { g_trace.emplace_back(name); }

// A form that records what reaches it and answers its opener.
class TestForm : public Form {
public:
  // The manager deletes the forms it takes, so a test learns of the deletion through the counter
  // behind destroyed; that counter must outlive the form.
  explicit TestForm(int64_t answer = 0, int16_t timeout = 0, int* destroyed = nullptr)
      : answer_(answer), timeout_(timeout), destroyed_(destroyed) {}
  ~TestForm() override {
    if (destroyed_) ++*destroyed_;
  }
  // The event is stored before onKey runs, because onKey may open a nested form and return only
  // after many more ticks. A set onKey decides the answer and usesKeys is then not consulted.
  bool buttonClicked(ButtonCode code, int count) override {
    events.push_back({code, count});
    if (onKey) return onKey(code, count);
    return usesKeys;
  }
  // The answer tells the manager whether something changed; true brings a redraw in the same tick
  // instead of at the next paced one.
  bool timerCallback() override {
    g_trace.emplace_back("TestForm::timerCallback");
    ++timerCalls;
    return timerRedraws;
  }
  int16_t getTimeout() override { return timeout_; }
  int64_t returnValue() override { return answer_; }

  struct Event {
    uint32_t code;
    int count;
  };
  std::vector<Event> events;
  std::function<bool(ButtonCode, int)> onKey;
  bool usesKeys = false;
  bool timerRedraws = false;
  int timerCalls = 0;

private:
  int64_t answer_;
  int16_t timeout_;
  int* destroyed_;
};

// Stands in the header's place with a timeout of 20, the length of one test tick, so its timer is
// due in each such tick. It draws nothing.
class HeaderProbe : public Form {
public:
  bool timerCallback() override {
    g_trace.emplace_back("FormHeader::timerCallback");
    return false;
  }
  int16_t getTimeout() override { return 20; }
  void printForm(DisplayAdapter*) override {}
};

class ManagerTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    g_trace.clear();
  }
  void TearDown() override {
    // The probe is shared by the whole class, not held by one manager, so it is taken out even
    // when a test ended early at a failed ASSERT.
    FormManager::setTickProbe(nullptr);
    FormsTest::TearDown();
  }
  // A timer of the model whose beep list announces "five.wav" (vibration 3) at 5 s.
  static void addAnnouncedTimer() {
    config.soundProfile = 1;  // beeps
    Vector<AudioItem>* list = config.getAudioTimerList(REPORT_BEEP1);
    ASSERT_NE(list, nullptr);
    AudioItem at5;
    // List times are in seconds while the timer counts milliseconds: this entry matches timer.time
    // = 5000 in dueTimer.
    at5.time = 5;
    at5.type = AudioItem::TYPE_FILE;
    strcpy(at5.file, "five.wav");
    at5.vibration = 3;
    list->append(at5);
    Model* m = config.getModel();
    Timer t;
    t.setValues("Up", 0, 60000, Timer::TYPE_STANDARD, REPORT_BEEP1, SwitchItem(), 0, 0, 0, SwitchItem());
    m->startEditing();
    ASSERT_EQ(m->addTimer(t), 0);
    m->finishEditing(false);
  }
  // The timer's announcement falls due at the next tick; the timer.
  static Timer& dueTimer(uint8_t vibrationReport) {
    Timer& timer = config.getModel()->timers.data[0];
    // Only the report bits are replaced, the other options stay. The report sits two bits up, so 1
    // adds 4 and 2 adds 8. SOUND_DUE marks the announcement as waiting until a tick takes it.
    timer.options = uint8_t((timer.options & ~Timer::VIB_MASK) | (vibrationReport << 2) | Timer::SOUND_DUE);
    timer.time = 5000;
    // A reference into the model's own array, so the caller sees the flags the tick changes
    // afterwards.
    return timer;
  }
  // The services one tick runs, in their order (without a redraw).
  std::vector<std::string> traceOneTick() {
    // Entries from earlier ticks would otherwise come before this tick's. The result is returned
    // as a copy, so a later call can clear the list without touching a trace already taken.
    g_trace.clear();
    testhost::tick();
    FormManager::setTickProbe(&traceService);
    fm->tick(true);
    FormManager::setTickProbe(nullptr);
    return g_trace;
  }
};

TEST_F(ManagerTest, OneTickRunsTheServicesInTheirOrder) {
  HeaderProbe header;
  fm->setHeader(&header);
  auto* form = new TestForm(0, 20);
  // A used key counts as a change. Only 21 ms have passed by the second tick, short of the 40 ms
  // pacing, so the "redraw" at the end of the expected list comes from this key.
  form->usesKeys = true;
  place(form);
  fm->tick(true);  // the first tick only sets the clock's reference
  testhost::tick();
  testhost::pressKeys(BUTTON_F2);
  // A nonzero value swallows keys until they are released; without the reset the F2 press would
  // not reach the form.
  fm->ignoreHeldKeys = 0;
  g_trace.clear();
  FormManager::setTickProbe(&traceService);
  fm->tick(false);
  FormManager::setTickProbe(nullptr);
  const std::vector<std::string> expected = {
      "FormManager::checkReceiverBind", "FormManager::checkScreenshot",
      "FormManager::checkDeviceCommand", "Config::checkSystemAlarms", "Config::updateVolumes",
      "Model::updateEventSounds", "Model::updateAlarmSounds", "Model::updateVoiceOutput",
      "Model::updateAudioPlayer", "Model::checkSaveTelemetry", "SoundQueue::tick",
      "Model::checkTrims", "Lua::runStep", "Model::getActualTimerSound", "Model::updateValues",
      "DeviceSimulate::run", "Model::updateSwitches", "Model::updateSequencer",
      "Model::updateTimers", "Model::updateAuxiliary", "Model::transform",
      "Lua::checkReloadRequest", "key", "header timer",
      "FormHeader::timerCallback", "form timer", "TestForm::timerCallback", "redraw"};
  // The key comes before both timers and the redraw comes last, so a frame already shows what the
  // key and the timers changed in that tick.
  EXPECT_EQ(g_trace, expected);
  ASSERT_EQ(form->events.size(), 1u);
  EXPECT_EQ(form->events[0].code, BUTTON_F2);
  // The bus bridge does not appear in the trace, so its runs are counted apart: one for each of
  // the two ticks.
  EXPECT_EQ(testhost::busBridgeRuns(), 2u);
  // The header lives on this test's stack, so the manager must let go of it before the function
  // returns.
  fm->setHeader(nullptr);
}

// A timer announcement that falls due is queued with the other sounds: its text, its file and
// its vibration as the timer's vibration report allows.
TEST_F(ManagerTest, TimerSoundsAreQueued) {
  // A failed ASSERT inside a helper leaves only the helper; this wrapper ends the test as well,
  // before it works on a timer that was never added.
  ASSERT_NO_FATAL_FAILURE(addAnnouncedTimer());
  place(new TestForm(0, 20));
  fm->tick(true);

  // Report 0 gives file and vibration, 1 the file alone, 2 the vibration alone. A null file means
  // that no file may be queued.
  const struct {
    uint8_t report;
    const char* file;
    uint8_t vibration;
  } cases[] = {{0, "five.wav", 3}, {1, "five.wav", 0}, {2, nullptr, 3}};
  for (const auto& c : cases) {
    SCOPED_TRACE(int(c.report));
    // Emptied for each case, so that the count of 1 and the item at index 0 belong to this
    // announcement and not to the one before.
    soundQueue.clear();
    Timer& timer = dueTimer(c.report);
    testhost::tick();
    fm->tick(false);
    ASSERT_EQ(soundQueue.count(), 1);
    const SoundItem* queued = soundQueue.at(0);
    EXPECT_EQ(queued->source, SoundItem::SOURCE_TIMER);
    // The text is queued in all three cases, also for report 2, which queues no file.
    EXPECT_STREQ(queued->text, locale.get(6).data);
    EXPECT_EQ(queued->vibration, c.vibration);
    // This has to hold before files[0] is read below, hence ASSERT and not EXPECT.
    ASSERT_EQ(queued->fileCount, c.file ? 1 : 0);
    if (c.file) { EXPECT_STREQ(queued->files[0], c.file); }
    EXPECT_EQ(timer.options & Timer::SOUND_DUE, 0);
  }
}

// A program that fills none of the services (no sounds, applications or power form) runs the
// same tick: a timer's announcement that falls due is dropped, the power key opens nothing.
TEST_F(ManagerTest, ServicesLeftUnfilledDoNothing) {
  ASSERT_NO_FATAL_FAILURE(addAnnouncedTimer());
  place(new TestForm(0, 20));
  fm->tick(true);
  // The reference trace is taken while the services are still filled. The later comparison shows
  // that empty services change what a step does but not which steps run or their order.
  const std::vector<std::string> filled = traceOneTick();
  NoFirmwareServices none;
  soundQueue.clear();
  Timer& timer = dueTimer(0);
  EXPECT_EQ(traceOneTick(), filled);
  EXPECT_EQ(soundQueue.count(), 0);
  EXPECT_EQ(timer.options & Timer::SOUND_DUE, 0) << "the announcement was taken";

  int stack = 0;
  // The running form lies on top of the placed one, which makes two. The request is set at tick 1
  // and the stack read at tick 3, so the manager has had time to act on it; a power form would
  // make three.
  runForm(new TestForm, [&](unsigned tick) {
    if (tick == 1) powerFormBtnPressed = 1;
    if (tick == 3) stack = fm->formCount();
    return tick == 3;
  });
  EXPECT_EQ(stack, 2) << "no power form on the placed form and the running one";
  // The request is consumed although nothing opened, so it cannot stay behind and open a form
  // later.
  EXPECT_EQ(powerFormBtnPressed, 0);
  EXPECT_EQ(powerFormDisabled, 0);
}

TEST_F(ManagerTest, ChecksPauseWhileThePowerFormLockIsSetAndWhileRejecting) {
  place(new TestForm);
  FormManager::setTickProbe(&traceService);
  powerFormDisabled = 1;
  // This tick also sets the clock's reference. Without it the tick after the first advance(30)
  // would see 1 ms and rejectTimeout would fall to 49, not 20.
  fm->tick(true);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "FormManager::checkReceiverBind"), 0);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "FormManager::checkDeviceCommand"), 0);
  // The lock holds back only the receiver and device command checks; the screenshot check goes on.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "FormManager::checkScreenshot"), 1);
  powerFormDisabled = 0;
  rejectTimeout = 50;
  g_trace.clear();
  testhost::advance(30);
  fm->tick(true);
  EXPECT_EQ(rejectTimeout, 20);
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "FormManager::checkReceiverBind"), 0);
  testhost::advance(30);
  fm->tick(true);
  testhost::advance(30);
  fm->tick(true);
  // 50 - 30 leaves 20, and the second step of 30 uses that up. One run over the last two ticks
  // means the tick that ends the rejection still skips the check and the next one makes it.
  EXPECT_EQ(std::count(g_trace.begin(), g_trace.end(), "FormManager::checkReceiverBind"), 1);
}

TEST_F(ManagerTest, ElapsedTimeIsHeldBetweenOneAnd200) {
  place(new TestForm);
  fm->tick(true);
  EXPECT_EQ(testhost::lastBusBridgeElapsed(), 1) << "the first tick sees 1 ms";
  // The steps follow one another on the same clock, each measured from the reading before. A clock
  // that jumps back by 40 counts as the longest step, 200, not as the shortest.
  struct Case {
    int64_t step;
    int16_t elapsed;
  } cases[] = {{0, 1}, {1, 1}, {2, 2}, {20, 20}, {199, 199}, {200, 200}, {201, 200},
               {5000, 200}, {-40, 200}};
  for (const Case& c : cases) {
    // The sum is made in signed arithmetic so that the step of -40 really moves the clock back.
    testhost::setClock(uint64_t(int64_t(testhost::clock()) + c.step));
    fm->tick(true);
    EXPECT_EQ(testhost::lastBusBridgeElapsed(), c.elapsed) << "step " << c.step;
  }
}

TEST_F(ManagerTest, RedrawsEvery40MsOrAtOnceAfterAChange) {
  auto* form = new TestForm(0, 20);
  place(form);
  FormManager::setTickProbe(&traceService);
  auto redraws = [] { return std::count(g_trace.begin(), g_trace.end(), "redraw"); };
  fm->tick(false);  // elapsed 1
  for (int i = 0; i < 6; ++i) {
    testhost::tick();
    fm->tick(false);
  }
  // 1 + 20 + 20 = 41 is the first sum to reach 40, and after it two ticks of 20 ms suffice for
  // each redraw, so six ticks give three.
  EXPECT_EQ(redraws(), 3) << "at 41, 81 and 121 ms";

  g_trace.clear();
  // The form's timeout equals the tick, so its timer asks for a redraw in each one: four in four
  // ticks, where pacing alone would give two.
  form->timerRedraws = true;
  for (int i = 0; i < 4; ++i) {
    testhost::tick();
    fm->tick(false);
  }
  EXPECT_EQ(redraws(), 4) << "a change redraws in the same tick";

  g_trace.clear();
  for (int i = 0; i < 4; ++i) {
    testhost::tick();
    // With true the tick draws nothing, even though the form's timer still reports a change.
    fm->tick(true);
  }
  EXPECT_EQ(redraws(), 0);
  fm->closeRequested = 1;
  testhost::tick();
  fm->tick(false);
  EXPECT_EQ(redraws(), 0) << "no redraw while a close is pending";
  // Taken back so that the pending close is not acted on after this test's checks.
  fm->closeRequested = 0;
}

TEST_F(ManagerTest, KeyRepeatsAfter800MsThenEvery100Ms) {
  fm->ignoreHeldKeys = 0;
  int count = 0;
  std::vector<std::pair<int, int>> events;  // call number, count
  for (int call = 1; call <= 60; ++call) {
    // The elapsed time is passed in, so the repeat can be checked without moving the test clock or
    // running a form.
    const ButtonCode e = fm->buttonPressed(BUTTON_UP, &count, 20);
    if (e) {
      EXPECT_EQ(e, BUTTON_UP);
      events.push_back({call, count});
    }
  }
  // The test comes before the tick's time is added: 800 ms are seen on call 42.
  const std::vector<std::pair<int, int>> expected = {{1, 1}, {42, 2}, {48, 3}, {54, 4}, {60, 5}};
  // Call 1 starts the time at zero, calls 2 to 41 add 40 * 20 = 800 ms and call 42 sees them. From
  // there five calls add 100 ms and the sixth sees them, so repeats are six calls apart, not five.
  EXPECT_EQ(events, expected);
  EXPECT_EQ(fm->buttonPressed(0, &count, 20), BUTTON_RELEASED);
  // The release is reported once; after that, no key down means no event.
  EXPECT_EQ(fm->buttonPressed(0, &count, 20), 0);
}

TEST_F(ManagerTest, ANewKeyBitIsTheEventNotTheOneAlreadyHeld) {
  fm->ignoreHeldKeys = 0;
  int count = 0;
  EXPECT_EQ(fm->buttonPressed(BUTTON_F1, &count, 20), BUTTON_F1);
  // F1 is still held, so only the added bit is reported, and the count starts again at 1 for it.
  EXPECT_EQ(fm->buttonPressed(BUTTON_F1 | BUTTON_F2, &count, 20), BUTTON_F2);
  EXPECT_EQ(count, 1);
  // Going from F1 and F2 to F2 alone adds no bit. There is no new key to single out, so the whole
  // remaining set is the event.
  EXPECT_EQ(fm->buttonPressed(BUTTON_F2, &count, 20), BUTTON_F2) << "all of the new set";
  fm->enabledKeys = ~uint32_t(BUTTON_F3);
  EXPECT_EQ(fm->buttonPressed(BUTTON_F3, &count, 20), BUTTON_RELEASED) << "a masked key is up";
}

TEST_F(ManagerTest, KeyDownAtOneReadAndUpAtTheNextGivesPressThenRelease) {
  // Collected outside the form, because the form may be gone by the time runForm returns and the
  // checks are made.
  std::vector<TestForm::Event> seen;
  auto* form = new TestForm;
  form->onKey = [&](ButtonCode c, int n) {
    seen.push_back({c, n});
    return false;
  };
  // The callback gets the number of the tick and ends the run by returning true. Press and release
  // fall on neighbouring ticks, so neither may be lost or merged with the other.
  runForm(form, [&](unsigned tick) {
    if (tick == 1) testhost::pressKeys(BUTTON_ENTER);
    if (tick == 2) testhost::releaseKeys(BUTTON_ENTER);
    return tick == 3;
  });
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].code, BUTTON_ENTER);
  EXPECT_EQ(seen[0].count, 1);
  EXPECT_EQ(seen[1].code, BUTTON_RELEASED);
  EXPECT_EQ(seen[1].count, 0) << "the release reaches forms with count 0";
}

TEST_F(ManagerTest, HeldSelectorStepsOnceThenTwiceThenThreeTimes) {
  std::vector<int> counts;
  auto* form = new TestForm;
  form->onKey = [&](ButtonCode c, int n) {
    if (c == BUTTON_UP) counts.push_back(n);
    return false;
  };
  unsigned releasedAt = 0;
  runForm(form, [&](unsigned tick) {
    if (tick == 1) testhost::pressKeys(BUTTON_UP);
    // An event with repeat count n reaches the form as n calls counted 1 to n. Four events give 1
    // + 2 + 3 + 4 = 10 calls, so the key is let go after the fourth.
    if (counts.size() == 10 && !releasedAt) {
      testhost::releaseAllKeys();
      releasedAt = tick;
    }
    // Two more ticks let the release be handled before the form closes.
    return releasedAt && tick == releasedAt + 2;
  });
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 2, 1, 2, 3, 1, 2, 3, 4}));
}

TEST_F(ManagerTest, KeysHeldWhileAFormOpensAreSwallowedUntilReleased) {
  auto* form = new TestForm;
  testhost::pressKeys(BUTTON_F1);
  runForm(
      form,
      [&](unsigned tick) {
        if (tick == 50) {
          EXPECT_TRUE(form->events.empty());
          testhost::releaseAllKeys();
        }
        if (tick == 52) testhost::pressKeys(BUTTON_F5);
        if (tick == 53) {
          // Exactly one event, the F5 press: the release of the swallowed F1 is not passed on
          // either.
          EXPECT_EQ(form->events.size(), 1u);
          if (!form->events.empty()) {
            EXPECT_EQ(form->events[0].code, BUTTON_F5);
          }
        }
        return tick == 53;
      },
      true);
}

TEST_F(ManagerTest, NestedFormHandsItsValueToTheOpener) {
  // -1 marks that the inner form has not answered yet; the run below waits for it to change.
  int64_t seen = -1;
  int depth = 0;
  auto* outer = new TestForm(3);
  outer->onKey = [&](ButtonCode c, int) {
    if (c != BUTTON_F1) return false;
    auto* inner = new TestForm(42);
    inner->onKey = [&](ButtonCode k, int) {
      depth = fm->formCount();
      if (k == BUTTON_F5) Form::removeForm();
      return true;
    };
    // This call runs the inner form's own loop and returns once that form has closed, all within
    // the outer form's key handler. The answer is read straight afterwards, since the next form to
    // close overwrites formResult.
    EXPECT_EQ(fm->addForm(inner, true), 0);
    seen = fm->formResult;
    return true;
  };
  runForm(outer, [&](unsigned tick) {
    if (tick == 1) testhost::pressKeys(BUTTON_F1);
    // F1 must be up before F5 is pressed, because keys held while a form opens are swallowed until
    // released.
    if (tick == 2) testhost::releaseAllKeys();
    if (tick == 4) testhost::pressKeys(BUTTON_F5);
    if (tick == 5) testhost::releaseAllKeys();
    return seen >= 0 && tick > 8;
  });
  EXPECT_EQ(depth, 2);
  EXPECT_EQ(seen, 42);
  EXPECT_EQ(fm->formResult, 3) << "the outer form's answer once it closed";
  EXPECT_EQ(fm->formCount(), 0);
}

TEST_F(ManagerTest, AddFormRefusesNullAndAFullStackWithoutLeaking) {
  EXPECT_EQ(fm->addForm(nullptr, true), FormManager::ADD_NULL);
  // Caps the stack at eight forms, so the ninth is refused for want of room.
  formVec.maximum = 8;
  for (int i = 0; i < 8; ++i) place(new TestForm(0, 40));
  const int16_t timeout = fm->formTimeout;
  int destroyed = 0;
  // addForm takes over the form even when it refuses it, so the caller must not use or delete it
  // afterwards. The refused form's timeout of 100 differs from the others' 40, so a restarted
  // timer would show below.
  EXPECT_EQ(fm->addForm(new TestForm(0, 100, &destroyed), true), FormManager::ADD_NO_ROOM);
  EXPECT_EQ(destroyed, 1) << "the refused form is deleted, not leaked";
  EXPECT_EQ(fm->formCount(), 8);
  EXPECT_EQ(fm->formTimeout, timeout) << "the top form's timer is left alone";
}

TEST_F(ManagerTest, RemoveFormOnAnEmptyStackAnswers4) { EXPECT_EQ(fm->removeForm(), 4); }

TEST_F(ManagerTest, MenuHeldUnwindsToTheBottomFormWithoutResults) {
  std::vector<int64_t> results;
  auto* bottom = new TestForm(1);
  bottom->onKey = [&](ButtonCode c, int) {
    if (c != BUTTON_F1) return false;
    // The forms answer 1, 5 and 7, none of them 0, so an answer handed over during the unwinding
    // would show in results.
    auto* middle = new TestForm(5);
    middle->onKey = [&](ButtonCode k, int) {
      if (k != BUTTON_F2) return false;
      fm->addForm(new TestForm(7), true);
      results.push_back(fm->formResult);
      return true;
    };
    fm->addForm(middle, true);
    results.push_back(fm->formResult);
    return true;
  };
  int stackAtEnd = 0;
  runForm(bottom, [&](unsigned tick) {
    if (tick == 1) testhost::pressKeys(BUTTON_F1);
    if (tick == 2) testhost::releaseAllKeys();
    if (tick == 4) testhost::pressKeys(BUTTON_F2);
    if (tick == 5) testhost::releaseAllKeys();
    if (tick == 7) {
      EXPECT_EQ(fm->formCount(), 3);
      // Three modal loops are running inside one another here. Holding the key makes both addForm
      // calls return in turn, the inner one first.
      testhost::pressKeys(BUTTON_MENU);
    }
    if (tick == 60) {
      // Read while the key is still down: however long it is held, the bottom form stays.
      stackAtEnd = fm->formCount();
      testhost::releaseAllKeys();
    }
    return tick == 65;
  });
  EXPECT_EQ(stackAtEnd, 1);
  // Both openers go on after their addForm call and find 0, not 7 and 5.
  EXPECT_EQ(results, (std::vector<int64_t>{0, 0}));
}

TEST_F(ManagerTest, ShortMenuTapThatNoFormUsesArmsTheHelpOnRelease) {
  auto* form = new TestForm;
  // Each starts as the opposite of what is expected, so the test also fails if the run ends before
  // the values are read.
  bool armedAfterPress = false, armedAfterRelease = true;
  runForm(form, [&](unsigned tick) {
    if (tick == 1) testhost::pressKeys(BUTTON_MENU);
    if (tick == 2) {
      armedAfterPress = fm->menuTapArmed;
      testhost::releaseAllKeys();
    }
    if (tick == 3) armedAfterRelease = fm->menuTapArmed;
    return tick == 3;
  });
  EXPECT_TRUE(armedAfterPress);
  EXPECT_FALSE(armedAfterRelease);
}

TEST_F(ManagerTest, PowerKeyUnwindsUnlessThePowerFormIsLocked) {
  // Called without a running loop, so only the requests are seen: the handler sets flags and
  // closes nothing itself.
  EXPECT_TRUE(Form::buttonClickedDefault(BUTTON_POWER, 1));
  EXPECT_EQ(powerFormBtnPressed, 1);
  EXPECT_EQ(fm->removeAllRequested, 1);
  fm->removeAllRequested = 0;
  powerFormBtnPressed = 0;
  powerFormDisabled = 1;
  // Under the lock the key still counts as used, but neither the power form nor the unwinding is
  // requested.
  EXPECT_TRUE(Form::buttonClickedDefault(BUTTON_POWER, 1));
  EXPECT_EQ(powerFormBtnPressed, 0);
  EXPECT_EQ(fm->removeAllRequested, 0);
  EXPECT_FALSE(Form::buttonClickedDefault(BUTTON_F1, 1));
}

TEST_F(ManagerTest, TrimKeysOnUsbOnlyWaitForRelease) {
  USB_Connected = 1;
  fm->ignoreHeldKeys = 0;
  EXPECT_TRUE(Form::buttonClickedDefault(BUTTON_TRIM2_UP, 1));
  // The trim key is taken and held back until it is released, so holding it does not repeat.
  EXPECT_EQ(fm->ignoreHeldKeys, 1);
  USB_Connected = 0;
}

TEST_F(ManagerTest, TrimKeyStopsRepeatingAtTheEnd) {
  Model* m = config.getModel();
  ModelFunction f(1);
  ASSERT_EQ(m->addFunction(f), 0);
  FlightMode mode;
  ASSERT_EQ(m->addFlightMode(mode), 0);
  m->stateWord = 4;  // trims move only while the model runs
  FlightMode* active = m->getActualFlightMode(true);
  ASSERT_NE(active, nullptr);
  active->trims[0].funcId = 1;
  active->trims[0].step = 1;
  // Two steps short of the end: the first step gives 99 and the key may go on repeating, the
  // second gives 100 and asks for a release.
  active->trims[0].value = 98;
  fm->ignoreHeldKeys = 0;
  Form::handleTrim(0, true);
  EXPECT_EQ(m->getTrim(0, false, nullptr), 99);
  EXPECT_EQ(fm->ignoreHeldKeys, 0);
  Form::handleTrim(0, true);
  EXPECT_EQ(m->getTrim(0, false, nullptr), 100);
  EXPECT_EQ(fm->ignoreHeldKeys, 1) << "the key must be released at the end";
  fm->ignoreHeldKeys = 0;
  // One step below the centre, so the step lands on 0. Stopping there keeps a held key from
  // running through the centre unnoticed.
  active->trims[0].value = -1;
  Form::handleTrim(0, true);
  EXPECT_EQ(m->getTrim(0, false, nullptr), 0);
  EXPECT_EQ(fm->ignoreHeldKeys, 1) << "and at the centre";
}

TEST_F(ManagerTest, ModelStartsRunningInTheTickAfterItsConditionsAreMet) {
  place(new TestForm);
  config.getModel()->stateWord = 3;
  fm->tick(true);
  EXPECT_EQ(config.getModel()->stateWord, 4);
}

TEST_F(ManagerTest, FormTimerRunsEveryPeriodAndReadsTheTimeoutAgain) {
  auto* form = new TestForm(0, 100);
  place(form);
  // Contributes the 1 ms of a first tick; the twenty ticks below add 400 ms, which is a call on
  // every fifth of them.
  fm->tick(true);
  for (int i = 0; i < 20; ++i) {
    testhost::tick();
    fm->tick(true);
  }
  EXPECT_EQ(form->timerCalls, 4) << "401 ms in 100 ms periods";
}

TEST_F(ManagerTest, BacklightGoesOffAfterItsTimeoutAndKeysWakeIt) {
  place(new TestForm);
  config.backlightMode = 1;
  displayTimeout = 60;
  Display::backlightEnable();
  Display::setBacklight(500);
  // The clock stands still during these ticks, so the 60 is used up by the ticks themselves and
  // not by measured time. Afterwards -1 means that the timeout has run out.
  for (int i = 0; i < 3; ++i) fm->tick(true);
  EXPECT_EQ(displayTimeout, -1);
  // Here -1 stands for no fade under way, so any other value shows that the fade has begun; the
  // key press below must cancel it.
  EXPECT_NE(Display::s_backLightFadeOffDelay, -1);
  fm->ignoreHeldKeys = 0;
  testhost::pressKeys(BUTTON_F3);
  fm->tick(true);
  EXPECT_EQ(displayTimeout, 10000);
  EXPECT_EQ(Display::s_backLightFadeOffDelay, -1);
}

TEST_F(ManagerTest, TurningOffEndsEveryLoopWithoutRemovingForms) {
  auto* form = new TestForm;
  runForm(form, [&](unsigned tick) {
    if (tick == 3) config.setTurnOff();
    // The callback never asks for the end, so only the switch-off can finish the run. The form is
    // then still on the stack.
    return false;
  });
  EXPECT_EQ(fm->formCount(), 1);
}

// A form that draws nothing itself, so a redraw shows the background picture alone.
class BareForm : public Form {
public:
  BareForm() {
    backgroundFlag = 6;
    softKeysVisible = 0;
  }
  void printForm(DisplayAdapter*) override {}
};

// A 480 x 440 picture whose channels run through every byte value.
void writePicture(const std::string& path, unsigned seed) {
  std::vector<uint8_t> rgb;
  for (unsigned y = 0; y < 440; ++y)
    for (unsigned x = 0; x < 480; ++x)
      rgb.insert(rgb.end(), {uint8_t(x + seed), uint8_t(y * 3 + seed), uint8_t(x * y + seed)});
  std::vector<uint8_t> png;
  ASSERT_EQ(lodepng::encode(png, rgb, 480, 440, LCT_RGB, 8), 0u);
  testhost::writeFile(path, std::string(png.begin(), png.end()));
}

TEST_F(ManagerTest, BackgroundPictureIsBlendedOverTheBackgroundColourInEveryFrame) {
  writePicture("Img/one.png", 0);
  writePicture("Img/two.png", 77);
  Model* m = config.getModel();
  m->backgroundImage = 1;
  place(new BareForm);
  // One after the other, so a copy kept from an earlier frame shows as a wrong pixel.
  const struct {
    const char* path;
    uint8_t profile;
    uint8_t transparency;
  } frames[] = {{"Img/one.png", 13, 30}, {"Img/one.png", 13, 30}, {"Img/one.png", 13, 70},
                {"Img/one.png", 14, 70}, {"Img/two.png", 14, 70}, {"Img/two.png", 17, 0},
                {"Img/two.png", 17, 100}, {"Img/one.png", 13, 30}};
  // The list repeats a frame unchanged, then changes the transparency, the profile and the picture
  // one at a time, goes through both ends, 0 and 100, and returns to the first frame.
  for (const auto& f : frames) {
    SCOPED_TRACE(std::string(f.path) + " profile " + std::to_string(f.profile) + " transparency " +
                 std::to_string(f.transparency));
    m->backgroundImagePath.assign(f.path);
    SetColorProfile(f.profile);
    m->backgroundTransparency = f.transparency;
    fm->redraw();
    const Media::MediaImage* picture = GetBgImage(m->backgroundImagePath);
    ASSERT_NE(picture->pixels, nullptr);
    ASSERT_EQ(picture->depth, 24);
    const uint32_t under = GetColor(COLOR_BACKGROUND);
    // Integer division as in 30 * 255 / 100 = 76, which leaves a weight of 179 for the picture.
    // Transparency 0 gives 255, the picture alone, and 100 gives 0, the background alone.
    const unsigned a = 255 - f.transparency * 255 / 100;
    // (new * a + old * (255 - a)) / 255 a channel; the picture's bytes are blue, green, red.
    auto blend = [&](unsigned v, int shift) { return (v * a + ((under >> shift) & 0xFF) * (255 - a)) / 255; };
    int wrong = 0;
    // A frame that is wrong throughout stops after the row in which the tenth bad pixel is found,
    // instead of comparing all 230400.
    for (int y = 0; y < 480 && wrong < 10; ++y)
      for (int x = 0; x < 480; ++x) {
        uint32_t expected = under & 0xFFFFFF;  // above and below the centred picture
        // 440 rows centred in 480 leave 20 above and 20 below, so picture row 0 is screen row 20.
        if (y >= 20 && y < 460) {
          const uint8_t* px = picture->pixels + (size_t(y - 20) * 480 + x) * 3;
          // The screen value has red in its lowest byte, while the picture stores red last, so
          // px[2] goes to shift 0 and px[0] to shift 16.
          expected = blend(px[2], 0) | blend(px[1], 8) << 8 | blend(px[0], 16) << 16;
        }
        // Every wrong pixel is counted but only the first three are reported, which keeps the log
        // readable.
        if (testhost::screen::pixel(x, y) != expected && ++wrong <= 3)
          ADD_FAILURE() << "pixel (" << x << ", " << y << ") " << std::hex
                        << testhost::screen::pixel(x, y) << " instead of " << expected;
      }
    EXPECT_EQ(wrong, 0);
  }
  // Path, loaded images and colour profile outlast the form, so they are put back for the tests
  // that follow.
  m->backgroundImagePath.clear();
  ResetThemeImages();
  SetColorProfile(13);
}

}  // namespace
