// CRC-16 and XXTEA of the runtime against references computed by python3, and the first
// generation's pseudo-random generator.
#include <gtest/gtest.h>

#include "reference_vectors.h"
#include "runtime/fwmath.h"
#include "runtime/random.h"
#include "runtime/xxtea.h"

TEST(Gen1Runtime, Crc16MatchesReference) {
  for (const CrcCase& c : kCrcCases) {
    EXPECT_EQ(getCrc16Init(c.bytes, c.length, c.init), c.crc) << "length " << c.length;
  }
  // Chained pieces give the same result as one run.
  const CrcCase& big = kCrcCases[sizeof(kCrcCases) / sizeof(kCrcCases[0]) - 1];
  const uint16_t first = getCrc16Init(big.bytes, 100, big.init);
  EXPECT_EQ(getCrc16Init(big.bytes + 100, big.length - 100, first), big.crc);
}

TEST(Gen1Runtime, XxteaMatchesReference) {
  for (const XxteaCase& c : kXxteaCases) {
    uint32_t words[8];
    std::copy(c.plain, c.plain + c.n, words);
    btea(words, c.n, c.key);
    EXPECT_TRUE(std::equal(words, words + c.n, c.cipher)) << "n " << c.n;
    btea(words, -c.n, c.key);
    EXPECT_TRUE(std::equal(words, words + c.n, c.plain)) << "n " << c.n;
  }
  uint32_t one[1] = {1234};
  btea(one, 1, kXxteaCases[0].key);
  btea(one, -1, kXxteaCases[0].key);
  EXPECT_EQ(one[0], 1234u);
}

TEST(Gen1Runtime, RndAfterSeed1) {
  seedrnd(1);
  EXPECT_EQ(rnd(), 41);
  EXPECT_EQ(rnd(), 18467);
  EXPECT_EQ(rnd(), 6334);
  for (int i = 0; i < 1000; ++i) {
    const int v = rnd();
    ASSERT_GE(v, 0);
    ASSERT_LE(v, 32767);
  }
}
