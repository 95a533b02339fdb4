// The bus trace: one line a packet handed to the bus or collected, nested users share it.
#include "devicetest.h"

using namespace devtest;

namespace {

class Trace : public DeviceTest {};

const std::string kBanner = "############## Zeta_Log ##############\n";

TEST_F(Trace, HandedOutAndCollectedPacketsAreTraced) {
  zeta_log_init();
  const uint8_t item[4] = {0x10, 0x00, 2, 0};
  ASSERT_TRUE(ring.addReadBufferCommand(item, 4, 0x12345678, 15));
  const Bytes sent = next(ring);
  ASSERT_EQ(sent.size(), 11u);
  receive(ring, cat({{sent[0], 'W', 6}, le32(0x12345678), {0, 0x33}}));
  uint8_t data[30], length, mode;
  ASSERT_TRUE(ring.getResponse('W', 0x12345678, data, &length, &mode));
  receive(ring, {0, 'j', 1, 0x44});  // the mailbox is not traced
  zeta_log_finish();
  EXPECT_EQ(testhost::readFile("zeta.log"),
            kBanner + "RDD 00 57 08 78 56 34 12 10 00 02 00 \n" + "RDD 00 57 06 78 56 34 12 00 33 \n");
}

TEST_F(Trace, MnemonicsOfEveryLetter) {
  const std::vector<std::pair<uint8_t, std::string>> table = {
      {':', "TEL "}, {'@', "RES "}, {'P', "DET "}, {'Q', "Rv  "}, {'R', "RvB "}, {'S', "HSH "},
      {'T', "WRI "}, {'U', "UNL "}, {'V', "LCK "}, {'W', "RDD "}, {'X', "RST "}, {'a', "LST "},
      {'b', "RDF "}, {'c', "WRF "}, {'d', "DAT "}, {'e', "ACK "}, {'f', "ERR "}, {'g', "DEL "},
      {'h', "PRG "}, {'j', "??? "}, {'Z', "??? "}, {0, "??? "}};
  for (const auto& [letter, text] : table) EXPECT_EQ(zeta_log_mnemonic(letter), text) << int(letter);
}

TEST_F(Trace, NestedUsersKeepItOpenAndANewOpeningEmptiesIt) {
  zeta_log_init();
  zeta_log_init();  // a progress form opened from the browser
  zeta_log_append(Bytes{1, 'P', 0}.data(), 3);
  zeta_log_finish();  // the progress form closes
  ASSERT_TRUE(zeta_log_is_open());
  zeta_log_append(Bytes{2, 'j', 0}.data(), 3);
  zeta_log_append(Bytes{3, 'P', 0}.data(), 0);  // an empty packet writes no line
  zeta_log_append(nullptr, 3);
  zeta_log_finish();
  EXPECT_FALSE(zeta_log_is_open());
  EXPECT_EQ(testhost::readFile("zeta.log"), kBanner + "DET 01 50 00 \n??? 02 6A 00 \n");
  zeta_log_init();
  zeta_log_finish();
  EXPECT_EQ(testhost::readFile("zeta.log"), kBanner);
}

TEST_F(Trace, DebugLinesOfQueuedPackets) {
  const uint8_t v[2] = {0xAA, 0xBB};
  ASSERT_TRUE(ring.addWriteBufferCommand(v, 2, 0x01020304, 1, 0, true));
  ASSERT_TRUE(ring.addGeneralBufferCommand('a', nullptr, 0, 0, 1, 0));
  const auto& lines = testhost::debugLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Write p: 00 54 07 04 03 02 01 00 AA BB "), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Read packet:  01 61 00 "), lines.end());
}

}  // namespace
