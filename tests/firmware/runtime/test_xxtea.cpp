#include "testhost.h"

#include "runtime/xxtea.h"

#include <gtest/gtest.h>

#include <vector>

// Published XXTEA vectors: zero key and words, and a key of 0x08040201-style bytes.
TEST(Xxtea, KnownVectors) {
  const uint32_t zeroKey[4] = {0, 0, 0, 0};
  uint32_t v[2] = {0, 0};
  btea(v, 2, zeroKey);
  EXPECT_EQ(v[0], 0x053704abu);
  EXPECT_EQ(v[1], 0x575d8c80u);
  btea(v, -2, zeroKey);
  EXPECT_EQ(v[0], 0u);
  EXPECT_EQ(v[1], 0u);
}

TEST(Xxtea, RoundTripsForManyLengths) {
  const uint32_t key[4] = {0x01234567, 0x89abcdef, 0xfedcba98, 0x76543210};
  for (int n : {2, 3, 5, 13, 52, 53, 200}) {
    std::vector<uint32_t> plain(n);
    for (int i = 0; i < n; ++i) plain[i] = uint32_t(i) * 0x9E3779B1u + 7;
    std::vector<uint32_t> v = plain;
    btea(v.data(), n, key);
    EXPECT_NE(v, plain) << n;
    btea(v.data(), -n, key);
    EXPECT_EQ(v, plain) << n;
  }
}

TEST(Xxtea, ShortBlocksAreLeftAlone) {
  const uint32_t key[4] = {1, 2, 3, 4};
  uint32_t w[2] = {0x11223344, 0x55667788};
  for (int n : {1, 0, -1}) {
    btea(w, n, key);
    EXPECT_EQ(w[0], 0x11223344u) << n;
    EXPECT_EQ(w[1], 0x55667788u) << n;
  }
}

TEST(Xxtea, KeyDependsOnEveryWord) {
  const uint32_t a[4] = {1, 2, 3, 4};
  const uint32_t b[4] = {1, 2, 3, 5};
  uint32_t x[3] = {10, 20, 30}, y[3] = {10, 20, 30};
  btea(x, 3, a);
  btea(y, 3, b);
  EXPECT_FALSE(x[0] == y[0] && x[1] == y[1] && x[2] == y[2]);
}

TEST(Xxtea, NoPictureKeysInThisBuild) {
  for (int i = 0; i < 256; ++i) EXPECT_EQ(BTEA_GetKey(uint8_t(i)), nullptr);
}

class UpdateProbeTest : public CardTest {};

TEST_F(UpdateProbeTest, ProbesLookOnlyInsideTheCard) {
  EXPECT_FALSE(isUpdateFile1());
  EXPECT_FALSE(isUpdateFile2());
  EXPECT_FALSE(isUpdateFileDornet());
  EXPECT_FALSE(isBackupFile());
  testhost::writeFile("Update/lurvan.bin", "1");
  EXPECT_TRUE(isUpdateFile1());
  EXPECT_FALSE(isUpdateFile2());
  testhost::writeFile("Update/mivor.bin", "2");
  EXPECT_TRUE(isUpdateFile2());
  testhost::writeFile("Backup.jsn", "{}");
  EXPECT_TRUE(isBackupFile());
}

TEST_F(UpdateProbeTest, DornetAcceptsEitherFile) {
  testhost::writeFile("Update/jorvec.bin", "x");
  EXPECT_TRUE(isUpdateFileDornet());
  std::remove("Update/jorvec.bin");
  EXPECT_FALSE(isUpdateFileDornet());
  testhost::writeFile("Update/kestin.bin", "x");
  EXPECT_TRUE(isUpdateFileDornet());
}

TEST_F(UpdateProbeTest, ProbesCloseTheFileTheyOpen) {
  testhost::writeFile("Update/lurvan.bin", "1");
  ASSERT_TRUE(isUpdateFile1());
  const auto& lines = testhost::debugLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "Opened file (read): /Update/lurvan.bin");
  EXPECT_EQ(lines[1], "File closed");
}
