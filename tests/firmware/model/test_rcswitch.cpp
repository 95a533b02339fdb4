// The RC switch rules both generations' forms share: the identifier text, the sound entries,
// disabling, pairing's wait, the pair picture, the power command and when the power question
// closes by itself.
#include <gtest/gtest.h>
#include <string.h>

#include "model/model.h"
#include "model/rcswitch.h"
#include "runtime/fwstring.h"
#include "runtime/radio.h"

namespace {

// The returned std::string copies the characters out of s.data, so the text outlives the local
// String.
std::string idText(uint32_t id) {
  String s;
  RcSwitch::formatId(id, &s);
  return s.data;
}

// The low 16 bits come first, then the high 16, each padded to five digits: 65538 is 1 x 65536 +
// 2, hence 00002:00001.
TEST(RcSwitch, TheIdentifierShowsBothHalvesInFiveCharacters) {
  EXPECT_EQ(idText(65538), "ID: 00002:00001");
  EXPECT_EQ(idText(0), "ID: 00000:00000");
  EXPECT_EQ(idText(0xFFFFFFFFu), "ID: 65535:65535");
}

TEST(RcSwitch, SoundsAreFoundWithoutRegardToCaseAndStoredByEntry) {
  // Entry 0 doubles as "no sound": findSound answers 0 for an unknown name and for an empty one.
  const char* const names[] = {"...", "Alpha.wav", "beta.wav", "Gamma.wav"};
  EXPECT_EQ(RcSwitch::findSound(names, 4, "BETA.WAV"), 2);
  EXPECT_EQ(RcSwitch::findSound(names, 4, "gamma.wav"), 3);
  EXPECT_EQ(RcSwitch::findSound(names, 4, "missing.wav"), 0);
  EXPECT_EQ(RcSwitch::findSound(names, 4, ""), 0);
  Model m;
  RcSwitch::storeSound(&m, true, names, 4, 3);
  RcSwitch::storeSound(&m, false, names, 4, 1);
  EXPECT_STREQ(m.rcSwitchText1, "Gamma.wav");
  EXPECT_STREQ(m.rcSwitchText2, "Alpha.wav");
  // Entry 0 and an index past the four names both store the empty text over what was there.
  RcSwitch::storeSound(&m, true, names, 4, 0);
  RcSwitch::storeSound(&m, false, names, 4, 9);
  EXPECT_STREQ(m.rcSwitchText1, "");
  EXPECT_STREQ(m.rcSwitchText2, "");
}

TEST(RcSwitch, DisablingClearsThePairingAndThePolarity) {
  Model m;
  RcSwitch::enable(&m);
  m.rcSwitchId = 77;
  m.rcSwitchChannel = 3;
  RcSwitch::toggleInverted(&m);
  m.rcSwitchItem.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  strcpy(m.rcSwitchText1, "on.wav");
  // Without these two checks the expectations after disable() would also pass if enable() or
  // toggleInverted() had done nothing.
  ASSERT_TRUE(RcSwitch::enabled(&m));
  ASSERT_TRUE(m.rcSwitchBits & Model::RCB_INVERTED);
  RcSwitch::disable(&m);
  EXPECT_FALSE(RcSwitch::enabled(&m));
  EXPECT_EQ(m.rcSwitchId, 0u);
  EXPECT_EQ(m.rcSwitchChannel, 0);
  EXPECT_FALSE(m.rcSwitchBits & Model::RCB_INVERTED);
  EXPECT_FALSE(m.rcSwitchItem.isAssigned());
  // The sounds stay.
  EXPECT_STREQ(m.rcSwitchText1, "on.wav");
}

TEST(RcSwitch, APairingWaitEndsAfterItsTimeOrWhenThePairingStops) {
  Model m;
  m.rcSwitchId = 5;
  RcSwitch::startPairing(&m);
  EXPECT_EQ(m.rcSwitchId, 0u);
  ASSERT_TRUE(RcSwitch::pairing(&m));
  // The caller holds the remaining time and stepPairing() counts it down through the pointer. The
  // bound of 100 ticks ends the loop should the count stand still.
  int16_t left = RcSwitch::kPairingMs;
  int ticks = 0;
  while (left > 0 && ticks < 100) {
    EXPECT_FALSE(RcSwitch::stepPairing(&m, &left, 100));
    ++ticks;
  }
  // 50 steps of 100 ms use up the wait. Running out clears the pairing state yet returns false;
  // true reports a pairing that stopped by itself.
  EXPECT_EQ(ticks, 50);
  EXPECT_FALSE(RcSwitch::pairing(&m));
  // A pairing that stopped on its own (a switch answered) ends the wait and says so.
  RcSwitch::startPairing(&m);
  left = RcSwitch::kPairingMs;
  m.receiverStatus &= uint8_t(~Model::RS_RCSWITCH_PAIRING);
  EXPECT_TRUE(RcSwitch::stepPairing(&m, &left, 100));
  EXPECT_EQ(left, 0);
  EXPECT_FALSE(RcSwitch::stepPairing(&m, &left, 100));
}

TEST(RcSwitch, ThePairPictureBlinksWhilePairing) {
  Model m;
  EXPECT_EQ(RcSwitch::pairPicture(&m, true), RcSwitch::PAIR_REJECT);
  RcSwitch::startPairing(&m);
  EXPECT_EQ(RcSwitch::pairPicture(&m, true), RcSwitch::PAIR_CONFIRM);
  EXPECT_EQ(RcSwitch::pairPicture(&m, false), RcSwitch::PAIR_WAIT);
  // With an id present the phase that showed the wait picture a moment ago shows the confirm
  // picture, although pairing is still on.
  m.rcSwitchId = 9;
  EXPECT_EQ(RcSwitch::pairPicture(&m, false), RcSwitch::PAIR_CONFIRM);
}

TEST(RcSwitch, ThePowerCommandCarriesThePolarity) {
  Model m;
  struct Case {
    bool on, inverted;
    uint8_t flags;
  };
  // Bit 0 is the wanted state and bit 1 the polarity, so on with inverted gives 1 + 2 = 3.
  for (const Case& c : {Case{true, false, 1}, Case{false, false, 0}, Case{true, true, 3}, Case{false, true, 2}}) {
    m.rcSwitchBits = c.inverted ? Model::RCB_INVERTED : 0;
    // Preset to 0xFF so that the off case has to write its 0.
    rxPowerFlags = 0xFF;
    rxPowerTimeout = 0;
    RcSwitch::sendPower(&m, c.on);
    EXPECT_EQ(rxPowerFlags, c.flags) << c.on << c.inverted;
    EXPECT_GT(rxPowerTimeout, 0);
  }
  // Both are globals, so they are cleared for the tests that follow.
  rxPowerFlags = rxPowerTimeout = 0;
}

TEST(RcSwitch, TheQuestionClosesAfterFiveSecondsOrWhenTheSwitchMovesBack) {
  Model m;
  // Unassigned: the control switch reads off.
  EXPECT_TRUE(RcSwitch::questionExpired(&m, true, false, 1));
  // A count of 50 is still open and 51 closes. The question for "on" above closes at once because
  // the switch disagrees with it.
  EXPECT_FALSE(RcSwitch::questionExpired(&m, false, false, 50));
  EXPECT_TRUE(RcSwitch::questionExpired(&m, false, false, 51));
  // Asked for explicitly: never by itself.
  EXPECT_FALSE(RcSwitch::questionExpired(&m, true, true, 500));
  m.rcSwitchItem.setSpecialFunc(SwitchItem::SOURCE_ALWAYS_ON, 0, 0);
  EXPECT_FALSE(RcSwitch::questionExpired(&m, true, false, 10));
  EXPECT_TRUE(RcSwitch::questionExpired(&m, false, false, 10));
}

}  // namespace
