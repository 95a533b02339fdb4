// The terminal-device rules both generations' Ravlet screens share: the button byte, the
// receivers F5 steps through, their labels and texts, and the closing ticks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/model.h"
#include "model/ravletterminal.h"
#include "runtime/fwstring.h"
#include "runtime/radio.h"

namespace {

// The high nibble is active low: a held key clears its bit, and the selector stays in the low
// bits. Keys do not map in bit order: held 0x1 clears 0x80 (0xF1 becomes 0x71), 0x2 clears 0x10,
// 0x4 clears 0x40 and 0x8 clears 0x20.
TEST(RavletTerminal, HeldSoftKeysClearTheirButtonBits) {
  struct Case {
    uint8_t selector;
    uint32_t held;
    uint8_t byte;
  };
  const Case cases[] = {
      {1, 0, 0xF1},        {1, 0x1, 0x71},  // F1 left
      {1, 0x2, 0xE1},      {1, 0x4, 0xB1},  // F2 right, F3 down
      {1, 0x8, 0xD1},      {5, 0xF, 0x05},  // F4 up; all four on the 900 MHz receiver
      {3, 0x10 | 0x40, 0xF3},              // F5 and ENTER are no buttons
  };
  for (const Case& c : cases)
    EXPECT_EQ(RavletTerminal::buttonByte(c.selector, c.held), c.byte) << int(c.selector) << " " << c.held;
}

TEST(RavletTerminal, F5StepsThroughTheModelsReceivers) {
  struct Case {
    bool dual, rx900;
    uint8_t from, to;
  };
  // The cycle runs 0, 1, 2 and back to 0, skipping a receiver whose model bit is unset: without
  // the dual bit, 0 goes straight to 2.
  const Case cases[] = {{true, false, 0, 1}, {true, false, 1, 0}, {false, true, 0, 2}, {false, true, 2, 0},
                        {true, true, 0, 1},  {true, true, 1, 2},  {true, true, 2, 0}};
  for (const Case& c : cases) {
    Model m;
    if (c.dual) m.optionWord |= Model::OW_HF_DOUBLE;
    if (c.rx900) m.radioFlags |= Model::RF_RX900;
    EXPECT_TRUE(RavletTerminal::hasOtherReceivers(&m));
    EXPECT_EQ(RavletTerminal::nextReceiver(c.from, &m), c.to) << c.dual << c.rx900 << int(c.from);
  }
  Model single;
  EXPECT_FALSE(RavletTerminal::hasOtherReceivers(&single));
  EXPECT_FALSE(RavletTerminal::hasOtherReceivers(nullptr));
}

TEST(RavletTerminal, LabelsAndTextsFollowTheReceiver) {
  const char* expected[3] = {"Rv 1", "Rv 2", "Rv 900"};
  const char* firstLines[3] = {ravletText1, ravletText3, ravletText900a};
  const char* secondLines[3] = {ravletText2, ravletText4, ravletText900b};
  for (uint8_t r = 0; r < 3; ++r) {
    String label;
    // The label call takes a selector byte, the receiver number shifted above a set bit 0 (r = 2
    // gives 5); receiverTexts takes the plain number.
    RavletTerminal::receiverLabel(uint8_t(1 | (r << 1)), &label);
    EXPECT_STREQ(label.data, expected[r]);
    const char* a = nullptr;
    const char* b = nullptr;
    RavletTerminal::receiverTexts(r, &a, &b);
    EXPECT_EQ(a, firstLines[r]);
    EXPECT_EQ(b, secondLines[r]);
  }
}

TEST(RavletTerminal, ALineSplitsIntoCharactersOfOneCellEach) {
  // The literal is split because a hex escape swallows every hex digit after it, so the b would
  // join \xA9.
  const char* line = "A\xC3\xA9" "b";  // A, e acute (two bytes), b
  char one[8];
  const char* p = line;
  std::vector<std::string> cells;
  while (*p) {
    const int n = RavletTerminal::nextCharacter(p, one);
    cells.push_back(one);
    p += n;
  }
  EXPECT_EQ(cells, (std::vector<std::string>{"A", "\xC3\xA9", "b"}));
}

TEST(RavletTerminal, ClosingReleasesEveryButtonForElevenTicks) {
  int16_t ticks = 1;
  int runs = 0;
  RvButtons = 0;
  while (!RavletTerminal::closingTick(&ticks) && runs < 50) {
    EXPECT_EQ(RvButtons, 0xF1);
    ++runs;
  }
  // The call that returns true skips the loop body, so ten counted runs mean eleven ticks.
  EXPECT_EQ(runs + 1, 11);
  RavletTerminal::startButtons();
  EXPECT_EQ(RvButtons & 0x01, 1);
  // Bit 2 must survive the stop while bit 0 clears and the high nibble fills: 0x05 becomes 0xF4.
  RvButtons = 0x05;
  RavletTerminal::stopButtons();
  EXPECT_EQ(RvButtons, 0xF4);
  // RvButtons is global, so it is zeroed for later tests.
  RvButtons = 0;
}

}  // namespace
