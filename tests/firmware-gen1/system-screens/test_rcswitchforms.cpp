// The radio service screen (and the configuration's service sequence that opens it), the
// receiver-power question and the RC switch settings, headless.
#include <string.h>

#include "hal/hal.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "system-screens/formconfig.h"
#include "system-screens/formoutputpower.h"
#include "system-screens/formrcswitch.h"
#include "ui/images.h"
#include "ui/inputbox.h"
#include "ui/selectbox.h"
#include "ui/textcomponents.h"

#include "system_screens_fixture.h"

namespace {

// Exercises the service screen, the receiver-power question and the RC switch settings in two
// ways. Some tests call a form's button, timer or selection handlers directly and delete the form
// afterwards; others hand it to run or runForm, which feed keys by tick until it closes or the
// limit is reached. Results are read from the model, config, fm->result and the global radio
// counters and power-command variables. Those globals outlive a form, so they are cleared after
// each test.
class RcSwitchFormsTest : public SystemScreensTest {
protected:
  void TearDown() override {
    rxPowerFlags = rxPowerTimeout = rxPowerStatus = 0;
    PPMInputsAccepted = studentInputsAccepted = 0;
    buttonStates.store(0);
    SystemScreensTest::TearDown();
  }
  // The service sequence fed to a form: F1 and F2 held, F4 five times.
  static void chord(Form* f, int presses = 5) {
    // The held keys are read from buttonStates, not from the click's argument, so they must be
    // stored before the first F4 and cleared afterwards, or later clicks would still count as part
    // of the sequence.
    buttonStates.store(BTN_F1 | BTN_F2);
    for (int i = 0; i < presses; ++i) f->buttonClicked(BTN_F4, 1);
    buttonStates.store(0);
  }
};

TEST_F(RcSwitchFormsTest, TheRfRowAppearsOnlyAfterTheServiceSequence) {
  FormOutputPower* f = new FormOutputPower();
  EXPECT_FALSE(f->powerRow->isVisible());
  chord(f, 4);
  EXPECT_FALSE(f->powerRow->isVisible());
  // F4 without the held keys counts nothing.
  f->buttonClicked(BTN_F4, 1);
  // Four counted presses plus this one would make five if the plain F4 had merely been ignored.
  // The row stays hidden, so a press without the held keys starts the count again.
  chord(f, 1);
  EXPECT_FALSE(f->powerRow->isVisible());
  chord(f, 5);
  EXPECT_TRUE(f->powerRow->isVisible());
  delete f;
}

TEST_F(RcSwitchFormsTest, F3SetsTheMiddlePowerEvenWithTheRowHidden) {
  config.setOutputPower(RF_Power(RF_POWER_MAX));
  FormOutputPower* f = new FormOutputPower();
  // The box index is compared with the RF_POWER value directly, so the list's order has to match
  // those constants.
  EXPECT_EQ(f->powerBox->selectedIndex(), RF_POWER_MAX);
  EXPECT_FALSE(f->buttonClicked(BTN_F3, 1));
  EXPECT_EQ(config.rfPower, RF_POWER_NORMAL);
  EXPECT_EQ(f->powerBox->selectedIndex(), RF_POWER_NORMAL);
  delete f;
}

TEST_F(RcSwitchFormsTest, ThePacketRatesAreCountedPerSecond) {
  FormOutputPower* f = new FormOutputPower();
  PPMInputsAccepted = 7;
  studentInputsAccepted = 12;
  // One timer call shows the counts gathered so far as the rate and sets both counters back to 0,
  // so 7 accepted packets read as 7/s and the next call starts afresh.
  f->timerCallback();
  EXPECT_EQ(testhost::str(f->ppmLabel->label), "Packets from PPM input: 7/s");
  EXPECT_EQ(testhost::str(f->studentLabel->label), "Packets from RF student: 12/s");
  EXPECT_EQ(PPMInputsAccepted, 0);
  EXPECT_EQ(studentInputsAccepted, 0);
  delete f;
}

TEST_F(RcSwitchFormsTest, TheConfigurationsServiceSequenceOpensTheServiceScreen) {
  bool opened = false;
  run(new FormConfig(), {}, [&](unsigned t, Form* top) {
    // The keys go to whichever form is on top. Five ticks later the top form must be the service
    // screen, which is removed here so that the loop can return to the configuration form.
    if (t == 5) chord(top);
    if (t == 10) {
      opened = dynamic_cast<FormOutputPower*>(top) != nullptr;
      if (opened) top->removeForm();
    }
  }, 20);
  EXPECT_TRUE(opened);
}

// ---- The power question

TEST_F(RcSwitchFormsTest, YesSendsThePowerCommandWithThePolarity) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->rcSwitchBits = Model::RCB_INVERTED;
  FormPowerRx* f = new FormPowerRx(true, true);
  int64_t result = -1;
  run(f, {{10, BTN_F5}}, nullptr, 10);
  result = fm->result;
  EXPECT_EQ(result, 1);
  // Both low bits are set here, with a turn-on request and RCB_INVERTED in the model. A timeout
  // above 0 shows that the command is being sent.
  EXPECT_EQ(rxPowerFlags, 3);
  EXPECT_GT(rxPowerTimeout, 0);
  // No sends nothing.
  rxPowerFlags = rxPowerTimeout = 0;
  run(new FormPowerRx(false, true), {{10, BTN_F1}}, nullptr, 10);
  EXPECT_EQ(fm->result, 0);
  EXPECT_EQ(rxPowerTimeout, 0);
}

TEST_F(RcSwitchFormsTest, TheQuestionClosesByItselfAfterFiveSecondsOrWhenTheSwitchMovesBack) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  struct Case {
    bool turnOn;
    bool switchOn;
    unsigned closedBefore;  // ticks of 20 ms
    unsigned openAt;
  };
  // Shut down with the switch off: 5 s; switch on while the switch reads off: at once.
  const Case cases[] = {{false, false, 270, 240}, {true, false, 20, 0}};
  // Five seconds are 250 ticks of 20 ms, so the first case must still be open at tick 240 and
  // closed before 270. The second must close before tick 20, and its openAt of 0 skips the check
  // for being open.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turnOn);
    m->rcSwitchItem.reset();
    if (c.switchOn) m->rcSwitchItem.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
    bool openThen = false;
    unsigned last = 0;  // the loop runs only while the question is open
    runForm(new FormPowerRx(c.turnOn, false), [&](unsigned t) {
      last = t;
      if (c.openAt && t == c.openAt) openThen = dynamic_cast<FormPowerRx*>(fm->topForm()) != nullptr;
      // Ends the loop 50 ticks past the limit if the question never closes, so last reaches
      // closedBefore and the test fails instead of running on.
      return t >= c.closedBefore + 50;
    });
    if (c.openAt) { EXPECT_TRUE(openThen); }
    EXPECT_LT(last, c.closedBefore);
    EXPECT_EQ(rxPowerTimeout, 0);
    // Closing by itself gives the same result as No, and no power command is started.
    EXPECT_EQ(fm->result, 0);
  }
}

// ---- The settings

TEST_F(RcSwitchFormsTest, OnlyTheEnabledRowShowsWhileTheSwitchIsDisabled) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  FormPowerSwitchSetting* f = new FormPowerSwitchSetting();
  EXPECT_TRUE(f->content->getComponent(0)->isVisible());
  // Row 0 holds the enabled box and has to stay visible, as it is the way to turn the switch on.
  for (int i = 1; i < f->content->count(); ++i) EXPECT_FALSE(f->content->getComponent(i)->isVisible()) << i;
  EXPECT_EQ(testhost::str(f->idLabel->label), "");
  EXPECT_EQ(f->enabledBox->image, &Images::RejectSmall);
  delete f;
  m->receiverStatus |= Model::RS_RCSWITCH_USED;
  m->rcSwitchId = 65538;
  f = new FormPowerSwitchSetting();
  for (int i = 0; i < f->content->count(); ++i) EXPECT_TRUE(f->content->getComponent(i)->isVisible()) << i;
  // The id is shown as its low 16 bits, then its high 16 bits: 65538 is 1 * 65536 + 2, giving
  // 00002:00001.
  EXPECT_EQ(testhost::str(f->idLabel->label), "ID: 00002:00001");
  EXPECT_EQ(f->enabledBox->image, &Images::ConfirmSmall);
  EXPECT_EQ(f->pairBox->image, &Images::ConfirmSmall);
  delete f;
}

TEST_F(RcSwitchFormsTest, EnablingIsOneKeyAndDisablingAsksFirst) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->changed = 0;
  // ENTER on the first row presses the enabled box.
  run(new FormPowerSwitchSetting(), {{10, BTN_ENTER}});
  EXPECT_TRUE(m->receiverStatus & Model::RS_RCSWITCH_USED);
  EXPECT_TRUE(m->changed);
  // A non-zero id shows whether an answer keeps or clears it. In both runs below ENTER at tick 10
  // opens the question and the key at tick 30 answers it.
  m->rcSwitchId = 42;
  // No to "Apply changes?": kept.
  run(new FormPowerSwitchSetting(), {{10, BTN_ENTER}, {30, BTN_F1}});
  EXPECT_TRUE(m->receiverStatus & Model::RS_RCSWITCH_USED);
  EXPECT_EQ(m->rcSwitchId, 42u);
  // Yes: disabled and forgotten.
  run(new FormPowerSwitchSetting(), {{10, BTN_ENTER}, {30, BTN_F5}});
  EXPECT_FALSE(m->receiverStatus & Model::RS_RCSWITCH_USED);
  EXPECT_EQ(m->rcSwitchId, 0u);
}

TEST_F(RcSwitchFormsTest, PairingWaitsFiveSecondsAndLeavingEndsIt) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->receiverStatus |= Model::RS_RCSWITCH_USED;
  FormPowerSwitchSetting* f = new FormPowerSwitchSetting();
  f->pairBox->selected = 1;
  // The handler is static and takes the form and the box that changed; setting selected alone does
  // nothing until it is called.
  FormPowerSwitchSetting::selectedIndexChanged(f, f->pairBox);
  EXPECT_TRUE(m->receiverStatus & Model::RS_RCSWITCH_PAIRING);
  EXPECT_STREQ(statusMessage.data, "Searching...");
  EXPECT_EQ(f->pairBox->image, &Images::WaitSmall);
  // The pairing lasts 50 timer calls, 100 ms each for five seconds: after 49 it is still running
  // and the next call ends it.
  for (int i = 0; i < 49; ++i) f->timerCallback();
  EXPECT_TRUE(m->receiverStatus & Model::RS_RCSWITCH_PAIRING);
  f->timerCallback();
  EXPECT_FALSE(m->receiverStatus & Model::RS_RCSWITCH_PAIRING);
  EXPECT_EQ(f->pairingTime, 0);
  // Leaving during a pairing ends it.
  f->pairBox->selected = 1;
  FormPowerSwitchSetting::selectedIndexChanged(f, f->pairBox);
  delete f;
  // Deleting the form has to clear the pairing flag and the "Searching..." message, since both
  // live outside it and would otherwise remain after it is gone.
  EXPECT_FALSE(m->receiverStatus & Model::RS_RCSWITCH_PAIRING);
  EXPECT_EQ(statusMessage.length, 0);
}

TEST_F(RcSwitchFormsTest, AChangedBoxWritesOnlyItsOwnSetting) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->receiverStatus |= Model::RS_RCSWITCH_USED;
  // Names the sound list does not hold: both selectors show "...".
  strcpy(m->rcSwitchText1, "gone.wav");
  strcpy(m->rcSwitchText2, "off.wav");
  FormPowerSwitchSetting* f = new FormPowerSwitchSetting();
  // Index 0 is the "..." entry. If a change of another box also stored the sound selectors, it
  // would empty both names, which the checks below rule out.
  EXPECT_EQ(f->soundOnBox->index, 0);
  EXPECT_EQ(f->soundOffBox->index, 0);
  // A new control switch keeps both names.
  f->switchInput->switchItem.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  // Cleared after the form is built, so the flag checked below is set by the handler call.
  m->changed = 0;
  FormPowerSwitchSetting::selectedIndexChanged(f, f->switchInput);
  EXPECT_TRUE(m->rcSwitchItem.isAssigned());
  EXPECT_STREQ(m->rcSwitchText1, "gone.wav");
  EXPECT_STREQ(m->rcSwitchText2, "off.wav");
  EXPECT_TRUE(m->changed);
  // "..." chosen on the "switched on" selector empties that name only.
  FormPowerSwitchSetting::selectedIndexChanged(f, f->soundOnBox);
  // The box passed as the source decides what is written: soundOffBox also stands at "...", yet
  // its name is kept.
  EXPECT_STREQ(m->rcSwitchText1, "");
  EXPECT_STREQ(m->rcSwitchText2, "off.wav");
  delete f;
}

TEST_F(RcSwitchFormsTest, TheMenuCodeOpensTheSettings) {
  Form* f = createMenuForm(MC_RC_SWITCH, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormPowerSwitchSetting*>(f), nullptr);
  delete f;
}

}  // namespace
