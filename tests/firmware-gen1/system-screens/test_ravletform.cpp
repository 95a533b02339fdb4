// Ravlet, headless: forwarding while open, the held soft keys as the terminal's buttons, F5
// through the receivers, closing after eleven ticks, and a lock that is not lifted.
#include "hal/hal.h"
#include "menus/menucodes.h"
#include "model/model.h"
#include "runtime/config.h"
#include "runtime/radio.h"
#include "system-screens/formpassword.h"
#include "devices/formravlet.h"

#include "system_screens_fixture.h"

namespace {

class RavletFormTest : public SystemScreensTest {
protected:
  void TearDown() override {
    RvButtons = 0;
    buttonStates.store(0);
    SystemScreensTest::TearDown();
  }
};

TEST_F(RavletFormTest, HeldSoftKeysAreTheTerminalsButtonsWhileOpen) {
  RvButtons = 0;
  FormRavlet* f = new FormRavlet();
  EXPECT_EQ(RvButtons & 0x01, 1);
  EXPECT_EQ(testhost::str(*f->sourceLabel), "Ok");
  buttonStates.store(BTN_F1 | BTN_F4);
  EXPECT_FALSE(f->buttonClicked(BTN_F1, 1));
  EXPECT_EQ(RvButtons, 0x51);  // left and up pressed
  buttonStates.store(0);
  f->timerCallback();
  EXPECT_EQ(RvButtons, 0xF1);
  delete f;
  EXPECT_EQ(RvButtons & 0x03, 0);
  EXPECT_EQ(RvButtons & 0xF0, 0xF0);
}

TEST_F(RavletFormTest, EscClosesOnTheEleventhTickWithEveryButtonReleased) {
  std::vector<uint8_t> seen;
  unsigned escAt = 10, last = 0;
  run(new FormRavlet(), {{escAt, BTN_ESC}}, [&](unsigned t, Form*) {
    last = t;
    if (t > escAt) seen.push_back(RvButtons);
  }, 100);
  // Closed long before the runner would have closed it.
  EXPECT_LT(last, escAt + 30);
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 0xF1);
  EXPECT_EQ(RvButtons & 0x01, 0);
}

TEST_F(RavletFormTest, F5ChoosesTheReceiverWhenTheModelHasMore) {
  Model* m = config.getModel();
  ASSERT_NE(m, nullptr);
  m->optionWord |= Model::OW_HF_DOUBLE;
  m->radioFlags |= Model::RF_RX900;
  FormRavlet* f = new FormRavlet();
  const char* labels[] = {"Rv 1", "Rv 2", "Rv 900", "Rv 1"};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(testhost::str(*f->sourceLabel), labels[i]) << i;
    EXPECT_TRUE(f->buttonClicked(BTN_F5, 1));
  }
  f->timerCallback();
  EXPECT_EQ(RvButtons, 0xF3);  // receiver 2 after four presses from 1: 1, 2, 900, 1, 2
  EXPECT_EQ(f->closeTicks, 0);
  delete f;
  m->optionWord &= uint16_t(~Model::OW_HF_DOUBLE);
  m->radioFlags = 0;
}

TEST_F(RavletFormTest, ALockNotLiftedClosesTheScreenAtOnce) {
  config.setLocked(27, true);
  // The lock form opens from the constructor; it is left with the lock still set.
  bool asked = false;
  testhost::setSleepHook([&](unsigned) {
    if (auto* lock = dynamic_cast<FormPassword*>(fm->topForm())) {
      asked = true;
      lock->removeForm();
    }
  });
  FormRavlet* f = new FormRavlet();
  testhost::setSleepHook(nullptr);
  EXPECT_TRUE(asked);
  unsigned last = 0;
  run(f, {}, [&](unsigned t, Form*) { last = t; }, 200);
  EXPECT_LT(last, 5u);
  EXPECT_EQ(RvButtons & 0x01, 0);
}

TEST_F(RavletFormTest, TheMenuCodeOpensIt) {
  Form* f = createMenuForm(MC_RAVLET, nullptr);
  ASSERT_NE(f, nullptr);
  EXPECT_NE(dynamic_cast<FormRavlet*>(f), nullptr);
  delete f;
}

}  // namespace
