/*
 * Checks the test harness itself: a card directory that starts empty, time that advances by
 * explicit ticks, and key bits held in buttonStates.
 */
#include "testhost.h"
#include "hal/hal.h"

#include <filesystem>
#include <fstream>

// The card fixture and virtual clock that every firmware test relies on.

class HostTest : public CardTest {};

TEST_F(HostTest, CardIsAFreshWorkingDirectory) {
  EXPECT_EQ(std::filesystem::current_path().string(), card());
  EXPECT_TRUE(std::filesystem::is_empty(card()));
  // The card is still empty here, so writeFile must create the folder sub too.
  testhost::writeFile("sub/a.txt", "abc");
  EXPECT_EQ(testhost::readFile("sub/a.txt"), "abc");
}

TEST_F(HostTest, ClockMovesOnlyWhenTicked) {
  const uint64_t t0 = txGetTime();
  EXPECT_EQ(txGetTime(), t0);
  testhost::tick();
  EXPECT_EQ(txGetTime(), t0 + 20);
  // Each tick adds 20, so five more give 20 + 100 = 120.
  testhost::tick(5);
  EXPECT_EQ(txGetTime(), t0 + 120);
}

TEST_F(HostTest, KeysAreScripted) {
  testhost::pressKeys(0x5);
  EXPECT_EQ(buttonStates.load(), 0x5u);
  // Clears just the masked bit: 0x5 without 0x1 leaves 0x4.
  testhost::releaseKeys(0x1);
  EXPECT_EQ(buttonStates.load(), 0x4u);
  testhost::releaseAllKeys();
  EXPECT_EQ(buttonStates.load(), 0u);
}
