// The terminal-device screen: keys forwarded in RvButtons, the links F5 steps through, and the
// leaving sequence.
#include <map>

#include "../ui/test_forms_fixture.h"
#include "devices/formravlet.h"
#include "hal/hal.h"
#include "menus/menutable.h"
#include "runtime/radio.h"
#include "testhost.h"

namespace {

class Ravlet : public FormsTest {
protected:
  void SetUp() override {
    FormsTest::SetUp();
    // With no key held the four key bits are set. The form adds its own low bit on top, so the
    // idle value the tests expect is 0xF1.
    RvButtons = 0xF0;
  }
  void TearDown() override {
    buttonStates.store(0);
    FormsTest::TearDown();
  }
};

TEST_F(Ravlet, HeldKeysClearTheirBitsActiveLow) {
  FormRavlet f;
  EXPECT_EQ(RvButtons & 0x01, 1) << "forwarding from the start";
  buttonStates.store(BUTTON_F1 | BUTTON_F4);
  f.timerCallback();
  // F1 and F4 together clear 0x80 and 0x20: 0xF1 becomes 0x51.
  EXPECT_EQ(RvButtons, 0x51);
  buttonStates.store(BUTTON_F2 | BUTTON_F3);
  f.timerCallback();
  // The value is rebuilt from the keys held now, so the bits of the released F1 and F4 return
  // while 0x40 and 0x10 go.
  EXPECT_EQ(RvButtons, 0xA1);
  buttonStates.store(0);
  f.timerCallback();
  EXPECT_EQ(RvButtons, 0xF1);
}

TEST_F(Ravlet, F5StepsThroughTheModelsLinks) {
  Model* m = config.getModel();
  struct Case {
    bool second, rx900;
    std::vector<std::string> captions;
  } cases[] = {
      {true, true, {"Rv 2", "Rv 900", "Rv 1"}},
      {false, true, {"Rv 900", "Rv 1"}},
      {true, false, {"Rv 2", "Rv 1"}},
  };
  for (const Case& c : cases) {
    m->optionWord = c.second ? uint16_t(m->optionWord | Model::OW_HF_DOUBLE) : uint16_t(m->optionWord & ~Model::OW_HF_DOUBLE);
    m->radioFlags = c.rx900 ? Model::RF_RX900 : 0;
    FormRavlet f;
    EXPECT_STREQ(f.f5Caption.data, "Rv 1");
    std::vector<std::string> seen;
    // There is one press for each caption, so the last press must wrap round to "Rv 1".
    for (size_t i = 0; i < c.captions.size(); ++i) {
      f.buttonClicked(BUTTON_F5, 1);
      seen.push_back(f.f5Caption.data);
    }
    EXPECT_EQ(seen, c.captions);
    EXPECT_EQ(f.exitCounter, 0);
  }
}

TEST_F(Ravlet, WithoutOtherLinksF5LeavesAfterElevenReleasedTicks) {
  int ticks = 0;
  uint8_t during = 0;
  runForm(new FormRavlet(), [&](unsigned tick) {
    ticks = int(tick);
    // Keys stay pressed until released, so each tick starts clean and holds only what the lines
    // below press.
    testhost::releaseAllKeys();
    if (tick == 3) testhost::pressKeys(BUTTON_F5);
    if (tick >= 6 && tick <= 8) testhost::pressKeys(BUTTON_F1);  // held while leaving
    if (tick == 7) during = RvButtons;
    // This bound ends a form that never leaves by itself; the check for fewer than 30 ticks would
    // then fail.
    return tick > 100;
  });
  // F1 is down at tick 7, yet its bit stays set: keys are no longer forwarded once leaving has
  // begun.
  EXPECT_EQ(during, 0xF1);
  EXPECT_LT(ticks, 30);
  EXPECT_EQ(RvButtons & 0x03, 0) << "forwarding ends with the screen";
  EXPECT_EQ(RvButtons & 0xF0, 0xF0);
}

TEST_F(Ravlet, TheApplicationsMenuCodeOpensIt) {
  Form* f = menuFactory(MENU_RAVLET)(nullptr);
  EXPECT_NE(dynamic_cast<FormRavlet*>(f), nullptr);
  delete f;
}

}  // namespace
