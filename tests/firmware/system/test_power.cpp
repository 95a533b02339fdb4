// Switching off: the power key unwinds the form stack to the bottom form, which opens the
// power question; its answers save and either switch off or return to the forms. Also the
// receiver power question and the turn-off bit set from another thread.
#include <atomic>
#include <cstdio>
#include <functional>
#include <thread>

#include "../ui/test_forms_fixture.h"
#include "runtime/txhelpers.h"
#include "system/formpower.h"

namespace {

int childrenAlive = 0;

// A form that opens one more form on F2, so the stack has something to unwind.
class Child : public Form {
public:
  Child() { ++childrenAlive; }
  ~Child() override { --childrenAlive; }
};

class Bottom : public Form {
public:
  bool buttonClicked(ButtonCode code, int count) override {
    if (Form::buttonClicked(code, count)) return true;
    if (code != BUTTON_F2) return false;
    FormManager::instance()->addForm(new Child(), true);
    return true;
  }
};

class PowerTest : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    prepare();
  }
  // A running model and no saved settings; also between the cases of a table.
  void fresh() {
    resetAll();
    testhost::releaseAllKeys();
    std::remove("Config.jsn");
    prepare();
  }
  static void prepare() {
    childrenAlive = 0;
    Model* m = config.getModel();
    m->name.assign("Glider");
    m->stateWord = 4;
  }

  // Called between ticks with the tick count and the top form; returns true to close the top.
  using Step = std::function<bool(unsigned tick, Form* top)>;

  // Runs a Bottom form; a key tapped in a step is released at the next tick.
  void runBottom(Step step, unsigned limit = 2000) {
    runForm(new Bottom(), [&](unsigned tick) {
      if (tapped) testhost::releaseKeys(tapped);
      tapped = 0;
      return step(tick, fm->topForm());
    }, false, limit);
  }
  void tap(uint32_t key) {
    testhost::pressKeys(key);
    tapped = key;
  }
  // Opens the child at tick 2 and presses the power key at tick 5.
  bool openChildThenPower(unsigned tick) {
    if (tick == 2) tap(BUTTON_F2);
    if (tick == 5) tap(BUTTON_POWER);
    return false;
  }
  static std::string status() { return Form::statusMessage.data; }
  static bool saved() { return testhost::exists("Config.jsn"); }

  uint32_t tapped = 0;
};

TEST_F(PowerTest, PowerKeyUnwindsTheStackAndYesSavesAndSwitchesOff) {
  int stackWhenShown = -1;
  int childrenWhenShown = -1;
  SoftKeyType yesKey = SOFTKEY_EMPTY;
  std::string question;
  unsigned shownAt = 0;
  runBottom([&](unsigned tick, Form* top) {
    openChildThenPower(tick);
    if (auto* power = dynamic_cast<FormPower*>(top)) {
      if (!shownAt) {
        shownAt = tick;
        stackWhenShown = fm->formCount();
        childrenWhenShown = childrenAlive;
        yesKey = power->softKeys[4].type;
        question = locale.get(304).data;
      }
      if (tick == shownAt + 3) tap(BUTTON_F5);
    }
    return false;
  });
  ASSERT_GT(shownAt, 5u);
  EXPECT_EQ(stackWhenShown, 2);  // the bottom form and the power form
  EXPECT_EQ(childrenWhenShown, 0);
  EXPECT_EQ(yesKey, SOFTKEY_TEXT);
  EXPECT_EQ(question, "Really shutdown?");
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_FALSE(config.isOnline());
  EXPECT_TRUE(saved());
  EXPECT_TRUE(testhost::exists(std::string("Model/") + config.getModel()->fileName));
  EXPECT_EQ(powerFormBtnPressed, 0);
  EXPECT_EQ(powerFormDisabled, 0);
}

TEST_F(PowerTest, TheHostsRequestUnwindsTheStackSavesAndSwitchesOffWithoutAsking) {
  bool asked = false;
  // The loop ends by itself well before the limit, which would fail the test.
  runBottom([&](unsigned tick, Form* top) {
    if (tick == 2) tap(BUTTON_F2);
    if (tick == 5) std::thread([] { FormManager::requestPowerOff(); }).join();
    asked = asked || dynamic_cast<FormPower*>(top) != nullptr;
    return false;
  }, 200);
  EXPECT_FALSE(asked);
  EXPECT_EQ(childrenAlive, 0);
  EXPECT_TRUE(config.isTurningOff());
  EXPECT_FALSE(config.isOnline());
  EXPECT_TRUE(saved());
  EXPECT_TRUE(testhost::exists(std::string("Model/") + config.getModel()->fileName));
}

struct StayOnCase {
  const char* name;
  uint32_t key;  // 0: nobody answers
};

TEST_F(PowerTest, NoEscEnterAndTheTimeOutSaveAndKeepTheTransmitterOn) {
  const StayOnCase cases[] = {
      {"No", BUTTON_F1}, {"Esc", BUTTON_ESC}, {"Enter", BUTTON_ENTER}, {"time-out", 0}};
  for (const StayOnCase& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    unsigned shownAt = 0, closedAt = 0;
    bool sawSaving = false;
    runBottom([&](unsigned tick, Form* top) {
      if (tick == 2) tap(BUTTON_POWER);
      if (dynamic_cast<FormPower*>(top)) {
        if (!shownAt) shownAt = tick;
        if (c.key && tick == shownAt + 3) tap(c.key);
        if (status() == "Saving...") sawSaving = true;
        return false;
      }
      if (shownAt && !closedAt) closedAt = tick;
      return closedAt && tick > closedAt + 2;  // back on the bottom form: done
    });
    ASSERT_TRUE(shownAt);
    ASSERT_TRUE(closedAt);
    EXPECT_FALSE(config.isTurningOff());
    EXPECT_TRUE(config.isOnline());
    EXPECT_TRUE(sawSaving);
    EXPECT_TRUE(saved());
    EXPECT_EQ(powerFormBtnPressed, 0);
    EXPECT_EQ(powerFormDisabled, 0);
    // An answer closes within a few 100 ms ticks; without one the form waits 5 s.
    const unsigned open = (closedAt - shownAt) * testhost::kTickMs;
    if (c.key) {
      EXPECT_LT(open, 600u);
    } else {
      EXPECT_GE(open, 5000u);
      EXPECT_LT(open, 5600u);
    }
  }
}

TEST_F(PowerTest, PowerKeyOnThePowerFormDoesNothing) {
  unsigned shownAt = 0;
  int opened = 0;
  Form* first = nullptr;
  runBottom([&](unsigned tick, Form* top) {
    if (tick == 2) tap(BUTTON_POWER);
    if (auto* p = dynamic_cast<FormPower*>(top)) {
      if (!shownAt) shownAt = tick;
      if (p != first) {
        ++opened;
        first = p;
      }
      if (tick == shownAt + 3) tap(BUTTON_POWER);
      if (tick == shownAt + 6) tap(BUTTON_F5);
    }
    return false;
  });
  EXPECT_EQ(opened, 1);
  EXPECT_TRUE(config.isTurningOff());
}

struct LiveReceiverCase {
  const char* name;
  uint16_t* timeout;
};

TEST_F(PowerTest, LiveReceiverWarnsAndYesWaitsTwoSeconds) {
  const LiveReceiverCase cases[] = {
      {"receiver 1", &packetTimeout1}, {"receiver 2", &packetTimeout2}, {"900 MHz", &packetTimeout900}};
  for (const LiveReceiverCase& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    *c.timeout = 999;
    unsigned shownAt = 0;
    int16_t delayShown = -1;
    std::string warning;
    SoftKeyType early = SOFTKEY_EMPTY, late = SOFTKEY_EMPTY;
    bool offDuringDelay = false;
    runBottom([&](unsigned tick, Form* top) {
      if (tick == 2) tap(BUTTON_POWER);
      auto* p = dynamic_cast<FormPower*>(top);
      if (!p) return false;
      if (!shownAt) {
        shownAt = tick;
        delayShown = p->delay;
        warning = status();
      }
      const unsigned ms = (tick - shownAt) * testhost::kTickMs;
      if (ms == 1000) {
        early = p->softKeys[4].type;
        tap(BUTTON_F5);
      }
      if (ms == 1800) offDuringDelay = p->confirmed || p->acting || config.isTurningOff();
      if (ms == 2200) {
        late = p->softKeys[4].type;
        tap(BUTTON_F5);
      }
      return false;
    });
    EXPECT_EQ(delayShown, 2000);
    EXPECT_EQ(warning, "Turn off the receiver first.");
    EXPECT_EQ(early, SOFTKEY_TEXT_DISABLED);
    EXPECT_FALSE(offDuringDelay);
    EXPECT_EQ(late, SOFTKEY_TEXT);
    EXPECT_TRUE(config.isTurningOff());
  }
}

TEST_F(PowerTest, SilentReceiversOpenWithoutDelayOrWarning) {
  packetTimeout1 = 1000;  // the first value that counts as silent
  int16_t delayShown = -1;
  std::string warning = "unset";
  runBottom([&](unsigned tick, Form* top) {
    if (tick == 2) tap(BUTTON_POWER);
    if (auto* p = dynamic_cast<FormPower*>(top)) {
      if (delayShown < 0) {
        delayShown = p->delay;
        warning = status();
      }
      return true;
    }
    return delayShown >= 0;
  });
  EXPECT_EQ(delayShown, 0);
  EXPECT_NE(warning, "Turn off the receiver first.");
}

TEST_F(PowerTest, FailedSaveKeepsTheFormOnceThenYesSwitchesOff) {
  testhost::writeFile("Model", "a file where the model folder belongs");
  unsigned shownAt = 0;
  bool openAfterFirstYes = false;
  SoftKeyType yesAfterFailure = SOFTKEY_EMPTY;
  bool offAfterFirstYes = true;
  runBottom([&](unsigned tick, Form* top) {
    if (tick == 2) tap(BUTTON_POWER);
    auto* p = dynamic_cast<FormPower*>(top);
    if (!p) return false;
    if (!shownAt) shownAt = tick;
    if (tick == shownAt + 3) tap(BUTTON_F5);
    if (tick == shownAt + 30) {
      openAfterFirstYes = true;
      offAfterFirstYes = config.isTurningOff();
      yesAfterFailure = p->softKeys[4].type;
      tap(BUTTON_F5);
    }
    return false;
  });
  EXPECT_TRUE(openAfterFirstYes);
  EXPECT_FALSE(offAfterFirstYes);
  EXPECT_EQ(yesAfterFailure, SOFTKEY_TEXT_HIGHLIGHTED);
  EXPECT_TRUE(config.isTurningOff());
}

TEST_F(PowerTest, PairedRcSwitchWithReceiverOnIsSwitchedOffFirst) {
  Model* m = config.getModel();
  m->receiverStatus |= Model::RS_RCSWITCH_USED;
  m->rcSwitchId = 0x12345678;
  m->rcSwitchBits |= Model::RCB_REPORTED;
  {
    FormPower handOver(0, false);
    EXPECT_EQ(fm->closeRequested, 1);
    EXPECT_EQ(powerFormRequest, 1);
    EXPECT_TRUE(m->rcSwitchBits & Model::RCB_ONE_SHOT_OFF);
  }
  // With the switch-off already pending the question is asked.
  fm->closeRequested = 0;
  m->rcSwitchBits &= uint8_t(~Model::RCB_ONE_SHOT_OFF);
  {
    FormPower ask(0, false);
    EXPECT_EQ(fm->closeRequested, 0);
    EXPECT_EQ(powerFormRequest, 0);
    EXPECT_FALSE(m->rcSwitchBits & Model::RCB_ONE_SHOT_OFF);
  }
  // A receiver that is off, or a switch without a receiver id, needs nothing first.
  m->rcSwitchBits &= uint8_t(~Model::RCB_REPORTED);
  {
    FormPower ask(0, false);
    EXPECT_EQ(fm->closeRequested, 0);
  }
  m->rcSwitchBits |= Model::RCB_REPORTED;
  m->rcSwitchId = 0;
  {
    FormPower ask(0, false);
    EXPECT_EQ(fm->closeRequested, 0);
  }
}

struct RxAnswerCase {
  const char* name;
  bool on;
  bool inverted;
  uint32_t key;
  int64_t result;
  uint8_t command;  // rxPowerFlags after a yes
};

TEST_F(PowerTest, ReceiverQuestionSendsTheCommandOnYes) {
  const RxAnswerCase cases[] = {
      {"on, F5", true, false, BUTTON_F5, 1, 1},
      {"on inverted, Enter", true, true, BUTTON_ENTER, 1, 3},
      {"off inverted, F5", false, true, BUTTON_F5, 1, 2},
      {"off, F1", false, false, BUTTON_F1, 0, 0},
      {"on, Esc", true, false, BUTTON_ESC, 0, 0},
  };
  for (const RxAnswerCase& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    Model* m = config.getModel();
    if (c.inverted) m->rcSwitchBits |= Model::RCB_INVERTED;
    FormPowerRx* form = new FormPowerRx(c.on, true);
    runForm(form, [&](unsigned tick) {
      if (tick == 2) testhost::pressKeys(c.key);
      if (tick == 3) testhost::releaseAllKeys();
      return tick > 40;
    });
    EXPECT_EQ(fm->formResult, c.result);
    EXPECT_EQ(rxPowerTimeout != 0, c.result != 0);
    if (c.result) {
      EXPECT_EQ(rxPowerFlags, c.command);
    }
  }
}

TEST_F(PowerTest, ReceiverQuestionClosesByItselfUnlessAsked) {
  struct Case {
    const char* name;
    bool on;
    bool requested;
    unsigned minMs, maxMs;  // when it closes; 0 = stays open
  };
  // The control switch is unassigned, so it reads off.
  const Case cases[] = {
      {"switch already off, asked to go off", false, false, 5000, 5200},
      {"switch no longer on", true, false, 60, 200},
      {"asked by the power form", false, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fresh();
    unsigned lastTick = 0;
    runForm(new FormPowerRx(c.on, c.requested), [&](unsigned tick) {
      lastTick = tick;
      return tick >= 400;
    });
    EXPECT_EQ(fm->formResult, 0);
    if (c.maxMs == 0) {
      EXPECT_EQ(lastTick, 400u);
    } else {
      // The loop ends in the tick that closes the form, before its sleep.
      EXPECT_GE(lastTick * testhost::kTickMs, c.minMs);
      EXPECT_LE(lastTick * testhost::kTickMs, c.maxMs);
    }
  }
}

// The GUI thread switches off while the firmware thread keeps changing the other bits of the
// same word: the turn-off bit must never be lost, nor a firmware bit.
TEST(PowerFlags, TurnOffFromAnotherThreadSurvivesFirmwareFlagWrites) {
  constexpr int kRounds = 300;
  constexpr int kWrites = 2000;
  for (int round = 0; round < kRounds; ++round) {
    resetRadioState();
    std::atomic<int> go{0};
    std::thread gui([&] {
      while (go.load() == 0) {
      }
      for (int spin = 0; spin < (round % 50) * 20; ++spin) std::atomic_signal_fence(std::memory_order_seq_cst);
      config.setTurnOff();
    });
    go.store(1);
    for (int i = 0; i < kWrites; ++i) {
      if (i & 1) {
        config.startTransmitting1();
      } else {
        config.stopTransmitting1();
      }
      config.setOnline((i & 2) != 0);
      if (i & 4) {
        config.setLowPower();
      } else {
        config.setHighPower();
      }
    }
    config.stopTransmitting1();
    gui.join();
    ASSERT_TRUE(config.isTurningOff()) << "round " << round;
    EXPECT_TRUE(loadConfigFlags() & CF_STOP_TX1);
    EXPECT_EQ(config.isOnline(), ((kWrites - 1) & 2) != 0);
    EXPECT_EQ(config.isLowPower(), ((kWrites - 1) & 4) != 0);
    EXPECT_EQ(loadConfigFlags() & CF_POWER_MASK, RF_POWER_NORMAL << CF_POWER_SHIFT);
  }
  resetRadioState();
}

}  // namespace

// A switch-off handed to the RC switch completes: once the receiver reports itself off, the
// receiver check asks the switch-off question.
TEST_F(PowerTest, ReceiverGoingOffAfterTheHandOverOpensThePowerQuestion) {
  Model* m = config.getModel();
  unsigned shownAt = 0;
  unsigned closedAt = 0;
  runBottom([&](unsigned tick, Form* top) {
    if (tick == 3) {
      m->receiverStatus |= Model::RS_RCSWITCH_USED;
      m->rcSwitchId = 0x12345678;
      rxPowerStatus = 0x81;  // reports its state: on
      powerFormRequest = 1;  // as the power form leaves it after the hand-over
    }
    if (tick == 6) rxPowerStatus = 0x80;  // the receiver is now off
    if (dynamic_cast<FormPower*>(top)) {
      if (!shownAt) {
        shownAt = tick;
        tap(BUTTON_F1);  // No: stay on
      }
      return false;
    }
    if (shownAt && !closedAt) closedAt = tick;
    return closedAt && tick > closedAt + 2;
  });
  EXPECT_GE(shownAt, 6u);
  EXPECT_LE(shownAt, 9u);
  EXPECT_FALSE(config.isTurningOff());
  EXPECT_EQ(powerFormRequest, 0);
}

TEST_F(PowerTest, ReceiverStayingOnOpensNoPowerQuestion) {
  Model* m = config.getModel();
  bool shown = false;
  runBottom([&](unsigned tick, Form* top) {
    if (tick == 3) {
      m->receiverStatus |= Model::RS_RCSWITCH_USED;
      m->rcSwitchId = 0x12345678;
      rxPowerStatus = 0x81;
      powerFormRequest = 1;
    }
    if (dynamic_cast<FormPower*>(top)) shown = true;
    return tick > 20;
  });
  EXPECT_FALSE(shown);
  EXPECT_EQ(powerFormRequest, 1);
  powerFormRequest = 0;
}

// The power form's one-shot request makes the receiver check ask for the receiver to go off.
TEST_F(PowerTest, OneShotRequestAsksTheReceiverPowerQuestion) {
  Model* m = config.getModel();
  bool asked = false;
  unsigned closedAt = 0;
  runBottom([&](unsigned tick, Form* top) {
    if (tick == 3) {
      m->receiverStatus |= Model::RS_RCSWITCH_USED;
      m->rcSwitchId = 0x12345678;
      rxPowerStatus = 0x81;
      m->rcSwitchBits |= Model::RCB_ONE_SHOT_OFF;
    }
    if (dynamic_cast<FormPowerRx*>(top)) {
      if (!asked) tap(BUTTON_F1);
      asked = true;
      return false;
    }
    if (asked && !closedAt) closedAt = tick;
    return (closedAt && tick > closedAt + 2) || tick > 40;
  });
  EXPECT_TRUE(asked);
  EXPECT_FALSE(m->rcSwitchBits & Model::RCB_ONE_SHOT_OFF);
}
