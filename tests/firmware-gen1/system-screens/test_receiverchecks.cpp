// The form stack's receiver check in this generation: the RC switch's power question opened
// when the switch and the receiver disagree, the question about another receiver (Yes keeps
// it, No refuses it and pauses the check), and pairings completed while a form is open.
#include <string>

#include "hal/hal.h"
#include "model/model.h"
#include "model/rcswitch.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "system-screens/formrcswitch.h"
#include "system-screens/formyesno.h"
#include "ui/formmanager.h"

#include "system_screens_fixture.h"

namespace {

class ReceiverChecksTest : public ActiveModelTest {
protected:
  void SetUp() override {
    ActiveModelTest::SetUp();
    m->stateWord = 4;  // running
  }
  void TearDown() override {
    rxPowerFlags = rxPowerTimeout = rxPowerStatus = 0;
    rejectTimeout = 0;
    ActiveModelTest::TearDown();
  }
  // A plain form with a content frame, as any screen the check runs under.
  static Form* screen() {
    Form* f = new Form();
    f->setComponent(new Frame(int16_t(f->width), int16_t(f->height), 5, true, true));
    return f;
  }
};

TEST_F(ReceiverChecksTest, TheRcSwitchAsksToTurnTheModelOnAndYesSendsTheCommand) {
  m->receiverStatus |= Model::RS_RCSWITCH_USED;
  m->rcSwitchId = 65538;
  m->rcSwitchItem.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  rxPowerStatus = RcSwitch::kStatusPresent;  // the receiver answers and is off
  bool asked = false, turnOn = false;
  run(screen(), {{20, BTN_F5}}, [&](unsigned t, Form* top) {
    if (t == 10) {
      auto* q = dynamic_cast<FormPowerRx*>(top);
      asked = q != nullptr;
      turnOn = q && q->turnOn && !q->requested;
    }
  });
  EXPECT_TRUE(asked);
  EXPECT_TRUE(turnOn);
  EXPECT_GT(rxPowerTimeout, 0);  // the power command went out
  // Asked once: the switch's state is remembered.
  EXPECT_TRUE(m->rcSwitchBits & Model::RCB_REQUESTED);
}

TEST_F(ReceiverChecksTest, AnotherReceiverIsKeptOnYesAndRefusedOnNo) {
  struct Case {
    uint32_t key;
    uint32_t storedId;
    int16_t pause;
  };
  const Case cases[] = {{BTN_F5, 65538, 0}, {BTN_F1, 0, 8000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    resetRadioState();
    rejectTimeout = 0;
    m->receiverId1 = 0;
    m->receiverStatus |= Model::RS_RX1_CONFIRM;
    receiverDifferent = 1;
    rxIdentifier1 = 65538;
    std::string asked;
    int16_t pauseAfter = -1;
    // The question holds its keys for 2 s.
    run(screen(), {{150, c.key}}, [&](unsigned t, Form* top) {
      auto* q = dynamic_cast<FormYesNo*>(top);
      if (t == 10 && q && q->detailLine) asked = q->detailLine->data;
      if (t == 160) pauseAfter = rejectTimeout;
    });
    EXPECT_EQ(asked, "RX1:     2:    1");
    EXPECT_EQ(m->receiverId1, c.storedId);
    if (c.pause) EXPECT_GT(pauseAfter, c.pause - 500);
    else EXPECT_EQ(pauseAfter, 0);
  }
}

TEST_F(ReceiverChecksTest, ABackupPairingCompletesWhileAFormIsOpen) {
  m->radioFlags |= Model::RF_RX900 | Model::RF_RX900_PAIRING;
  m->receiverId900 = 0;
  rxIdentifier900 = 4242;
  run(screen(), {}, nullptr, 10);
  EXPECT_EQ(m->receiverId900, 4242u);
  EXPECT_FALSE(m->radioFlags & Model::RF_RX900_PAIRING);
}

}  // namespace
