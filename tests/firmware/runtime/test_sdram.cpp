/*
 * Tests the pool allocator behind the sdram functions by checking returned addresses, exact byte
 * accounting and the block headers in memory. Most of the control lies in checkPool, which walks a
 * pool's raw headers and returns the free block sizes, so a test can show that releases merged
 * everything back into one block. PoolTest gives each test its own freshly initialised 1 MiB pool,
 * while the SdramInit tests set up their own buffer or the 8 MiB heap. Small fence blocks keep a
 * freed block from merging with the large free rest behind it.
 */
#include "runtime/sdram.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr size_t kHeader = 32;
// Holds for pools that start on a 32-byte boundary, where the first payload at 6304 is aligned
// too.
constexpr size_t kFirstBlock = 6272;  // offset of the first block header in a pool

// Walks the blocks of a pool from the first header to the end sentinel and checks the
// links and flags every operation must keep. Gives the sizes of the free blocks.
std::vector<size_t> checkPool(uint8_t* pool) {
  std::vector<size_t> freeSizes;
  uint8_t* prev = nullptr;
  bool prevFree = false;
  uint8_t* p = pool + kFirstBlock;
  // The guard ends the walk if damaged sizes never lead to the sentinel.
  for (int guard = 0; guard < 1000000; ++guard) {
    uint8_t* linkedPrev;
    size_t word;
    // A header holds the address of the previous block at offset 0 and a size word at offset 8.
    // Sizes are multiples of 32, which leaves the low bits for flags: bit 0 says this block is
    // free, bit 1 that the previous one is.
    memcpy(&linkedPrev, p, sizeof linkedPrev);
    memcpy(&word, p + 8, sizeof word);
    const size_t size = word & ~size_t(7);
    const bool isFree = word & 1;
    EXPECT_EQ(bool(word & 2), prevFree) << "previous-free bit at " << (p - pool);
    if (prev) {
      EXPECT_EQ(linkedPrev, prev) << "back link at " << (p - pool);
    }
    if (size == 0) {
      EXPECT_FALSE(isFree);
      return freeSizes;  // the end sentinel
    }
    EXPECT_EQ(size % 32, 0u);
    // Two free neighbours would mean that a release failed to merge them.
    EXPECT_FALSE(isFree && prevFree) << "two neighbouring free blocks at " << (p - pool);
    if (isFree) freeSizes.push_back(size);
    prev = p;
    prevFree = isFree;
    p += kHeader + size;
  }
  ADD_FAILURE() << "no end sentinel";
  return freeSizes;
}

class PoolTest : public ::testing::Test {
protected:
  static constexpr size_t kPoolSize = 1 << 20;
  void SetUp() override { ASSERT_EQ(init_memory_pool(kPoolSize, pool), long(firstBlock())); }
  // Gives the size of the single free block in a new pool, here 1042208. With its header at 6272
  // and payload at 6304, the sentinel header sits at 1048512 and still fits below 1048576.
  static size_t firstBlock() { return ((kPoolSize - 6264) & ~size_t(31)) - 96; }
  void* alloc(size_t n) { return tlsf_malloc(n, pool); }
  void release(void* p) { tlsf_free(p, pool); }
  size_t used() { return get_used_size(pool); }

  alignas(32) uint8_t pool[kPoolSize];
};

}  // namespace

TEST(SdramInit, RefusesNullSmallAndMisalignedPools) {
  alignas(32) static uint8_t buf[8000];
  EXPECT_EQ(init_memory_pool(8000, nullptr), -1);
  EXPECT_EQ(init_memory_pool(6519, buf), -1);
  EXPECT_EQ(init_memory_pool(7000, buf + 4), -1);
  // 6520 is the smallest size accepted: it leaves one block of 160 bytes, which the next request
  // takes whole, so even one more byte is refused.
  EXPECT_EQ(init_memory_pool(6520, buf), 160);
  EXPECT_EQ(get_used_size(buf), 6520u - 160);
  EXPECT_NE(tlsf_malloc(160, buf), nullptr);
  EXPECT_EQ(tlsf_malloc(1, buf), nullptr);
  EXPECT_EQ(init_memory_pool(6520, buf + 8), 160);  // 8-byte alignment is enough
}

TEST(SdramInit, EightMegabyteHeap) {
  ASSERT_EQ(init_memory_pool(kSdramSize, sdram_heap), 8382240);
  EXPECT_EQ(get_used_size(sdram_heap), 6368u);
  EXPECT_EQ(get_max_size(sdram_heap), 6368u);
  EXPECT_EQ(checkPool(sdram_heap), std::vector<size_t>{8382240});

  void* a = sdram_malloc(1000);
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % 32, 0u);
  memset(a, 0x5A, 1000);
  void* b = sdram_realloc(a, 3000);
  ASSERT_EQ(b, a);
  EXPECT_EQ(static_cast<uint8_t*>(b)[999], 0x5A);
  sdram_free(b);
  sdram_free(nullptr);
  EXPECT_EQ(get_used_size(sdram_heap), 6368u);
  // The peak counts the 3008 bytes the grown block keeps plus its header, not the whole free
  // neighbour it grew into.
  EXPECT_EQ(get_max_size(sdram_heap), 6368u + 3008 + 32);

  // The free block lies in the class 8257536-8388607: a request above that class's start
  // is searched from the next class up and finds nothing.
  EXPECT_EQ(sdram_malloc(8257537), nullptr);
  void* most = sdram_malloc(8257536);
  EXPECT_NE(most, nullptr);
  // What is left, 8382240 - 8257536 - 32 = 124672 bytes, is far too small for a second block.
  EXPECT_EQ(sdram_malloc(8257536), nullptr);
  sdram_free(most);
  EXPECT_EQ(checkPool(sdram_heap), std::vector<size_t>{8382240});
}

TEST_F(PoolTest, RequestsRoundToThirtyTwoBytes) {
  const size_t base = used();
  struct Case {
    size_t request, block;
  };
  // Larger requests also round up to the start of a size class: 5000 would fit in 5024, but
  // classes there are 128 bytes wide, so it gets 5120.
  const Case cases[] = {{0, 32}, {1, 32}, {32, 32}, {33, 64}, {100, 128}, {200, 224}, {5000, 5120}};
  for (const Case& c : cases) {
    void* p = alloc(c.request);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ((static_cast<uint8_t*>(p) - pool) % 32, 0);
    EXPECT_EQ(used() - base, c.block + kHeader) << c.request;
    release(p);
    EXPECT_EQ(used(), base);
  }
}

TEST_F(PoolTest, LargeRequestIsSearchedFromTheNextClassUp) {
  // Five neighbours of 992 bytes freed together make one block of 5088 bytes, in the
  // class 4992-5119.
  void* run[5];
  for (void*& p : run) p = alloc(992);
  void* fence = alloc(32);
  for (void* p : run) release(p);
  std::vector<size_t> freeSizes = checkPool(pool);
  ASSERT_EQ(freeSizes.size(), 2u);
  // Five payloads plus the four headers between them: 5 * 992 + 4 * 32 = 5088. The second free
  // block is the rest of the pool behind the fence.
  EXPECT_EQ(freeSizes[0], 5088u);

  void* big = alloc(5000);  // rounded to 5120: the 5088 block is not even looked at
  EXPECT_GT(big, fence);
  void* fits = alloc(4960);  // its own class is 4992-5119
  EXPECT_EQ(fits, run[0]);
  release(big);
  release(fits);
  release(fence);
  EXPECT_EQ(checkPool(pool), std::vector<size_t>{firstBlock()});
}

TEST_F(PoolTest, SmallRequestIsSearchedFromItsOwnList) {
  void* hole = alloc(224);
  void* fence = alloc(32);
  release(hole);
  // 200 rounds to 224, exactly the size of the hole, so the hole is used before the much larger
  // rest of the pool.
  EXPECT_EQ(alloc(200), hole);
  release(hole);
  release(fence);
}

TEST_F(PoolTest, FreeingNeighboursMergesThem) {
  void* a = alloc(100);
  void* b = alloc(300);
  void* fence = alloc(32);
  const size_t base = used();
  release(a);
  release(b);
  std::vector<size_t> freeSizes = checkPool(pool);
  ASSERT_EQ(freeSizes.size(), 2u);
  // The header of the second block becomes payload when the two merge, hence the extra 32.
  EXPECT_EQ(freeSizes[0], 128u + 32 + 320);
  EXPECT_EQ(used(), base - (128 + 32) - (320 + 32));
  EXPECT_EQ(alloc(480), a);

  // Freed in the other order, the merge goes backwards.
  void* c = alloc(64);
  void* d = alloc(64);
  release(d);
  release(c);
  release(a);
  // The fence goes last, with free blocks on both sides, so its release must join all three into
  // one.
  release(fence);
  EXPECT_EQ(checkPool(pool), std::vector<size_t>{firstBlock()});
}

TEST_F(PoolTest, ReallocGrowsInPlaceIntoAFreeNeighbour) {
  uint8_t* p = static_cast<uint8_t*>(alloc(64));
  void* next = alloc(256);
  void* fence = alloc(32);
  for (int i = 0; i < 64; ++i) p[i] = uint8_t(i);
  release(next);
  const size_t base = used();
  EXPECT_EQ(tlsf_realloc(p, 300, pool), p);
  // 64 + 256 + 32 bytes merged; the 32 bytes beyond 320 are too few to split off.
  EXPECT_EQ(used(), base + 352 - 64);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], i);
  // Only the rest behind the fence is free now. The block at next has become part of p and must
  // not be released again.
  EXPECT_EQ(checkPool(pool).size(), 1u);
  release(p);
  release(fence);
}

TEST_F(PoolTest, ReallocMovesWhenTheNeighbourIsTakenOrTooSmall) {
  uint8_t* p = static_cast<uint8_t*>(alloc(64));
  void* fence = alloc(32);
  memset(p, 0xA5, 64);
  uint8_t* q = static_cast<uint8_t*>(tlsf_realloc(p, 1000, pool));
  ASSERT_NE(q, nullptr);
  EXPECT_NE(q, p);
  for (int i = 0; i < 64; ++i) ASSERT_EQ(q[i], 0xA5);
  // Getting the same address back shows that the move released the old block.
  EXPECT_EQ(alloc(64), p);  // the old block was given back
  release(p);
  release(q);
  release(fence);
  EXPECT_EQ(checkPool(pool), std::vector<size_t>{firstBlock()});
}

TEST_F(PoolTest, ReallocShrinksAndSplitsOffTheRest) {
  void* p = alloc(1024);
  void* fence = alloc(32);
  const size_t base = used();
  EXPECT_EQ(tlsf_realloc(p, 500, pool), p);
  // The cut-off part counts as free in full, its new header included: 480 + 32 = 512 bytes.
  EXPECT_EQ(used(), base - (1024 - 512));
  std::vector<size_t> freeSizes = checkPool(pool);
  ASSERT_EQ(freeSizes.size(), 2u);
  EXPECT_EQ(freeSizes[0], 1024u - 512 - 32);
  void* tail = alloc(480);
  EXPECT_EQ(static_cast<uint8_t*>(tail), static_cast<uint8_t*>(p) + 512 + kHeader);
  // Shrinking from 512 to 480 would leave 32 bytes, enough for a header but no payload. The block
  // keeps its size, so used() doesn't change.
  EXPECT_EQ(tlsf_realloc(p, 480, pool), p);  // a remainder below 64 bytes stays
  EXPECT_EQ(used(), base - (1024 - 512) + 480 + kHeader);
  release(tail);
  release(p);
  release(fence);
}

TEST_F(PoolTest, ReallocOfNullAllocatesAndOfZeroFrees) {
  const size_t base = used();
  void* p = tlsf_realloc(nullptr, 40, pool);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(used(), base + 64 + kHeader);
  EXPECT_EQ(tlsf_realloc(p, 0, pool), nullptr);
  EXPECT_EQ(used(), base);
}

TEST_F(PoolTest, FailedReallocLeavesTheBlockUntouched) {
  uint8_t* p = static_cast<uint8_t*>(alloc(128));
  memset(p, 7, 128);
  const size_t base = used();
  EXPECT_EQ(tlsf_realloc(p, kPoolSize, pool), nullptr);
  // Rounding this size up would wrap around to a tiny number, so it has to be refused before it
  // can pass for a small request.
  EXPECT_EQ(tlsf_realloc(p, size_t(-1), pool), nullptr);
  EXPECT_EQ(used(), base);
  for (int i = 0; i < 128; ++i) ASSERT_EQ(p[i], 7);
  release(p);
}

TEST_F(PoolTest, BadRequestsGiveNull) {
  EXPECT_EQ(alloc(kPoolSize), nullptr);
  EXPECT_EQ(alloc(size_t(-1)), nullptr);
  EXPECT_EQ(alloc(size_t(1) << 31), nullptr);
  EXPECT_EQ(tlsf_malloc(32, nullptr), nullptr);
  tlsf_free(nullptr, pool);
  EXPECT_EQ(get_used_size(nullptr), 0u);
  EXPECT_EQ(checkPool(pool), std::vector<size_t>{firstBlock()});
}

TEST_F(PoolTest, ExhaustionAndHighWaterMark) {
  std::vector<void*> blocks;
  for (void* p; (p = alloc(4000)) != nullptr;) blocks.push_back(p);
  EXPECT_GT(blocks.size(), 200u);
  const size_t peak = used();
  EXPECT_EQ(get_max_size(pool), peak);
  for (void* p : blocks) release(p);
  // Releasing lowers the used size but never the peak.
  EXPECT_EQ(get_max_size(pool), peak);
  EXPECT_EQ(used(), kPoolSize - firstBlock());
  EXPECT_EQ(checkPool(pool), std::vector<size_t>{firstBlock()});
}

TEST_F(PoolTest, RandomWorkloadKeepsBlocksApartAndThePoolSound) {
  std::map<uint8_t*, std::pair<size_t, uint8_t>> live;  // payload -> size, fill byte
  unsigned x = 2024;
  auto next = [&x](unsigned range) {
    // A fixed seed repeats the same sequence in each run, so a failing step can be reproduced. The
    // low eight bits are dropped because they repeat quickly in this kind of generator.
    x = x * 1664525u + 1013904223u;
    return (x >> 8) % range;
  };
  auto intact = [](uint8_t* p, size_t n, uint8_t fill) {
    for (size_t i = 0; i < n; ++i) {
      if (p[i] != fill) return false;
    }
    return true;
  };
  for (int step = 0; step < 4000; ++step) {
    const unsigned op = next(10);
    // Out of ten values, five allocate, three release and two reallocate. An empty map forces an
    // allocation, which also keeps next() from dividing by zero below.
    if (op < 5 || live.empty()) {
      const size_t n = next(4) == 0 ? next(20000) + 1 : next(300) + 1;
      uint8_t* p = static_cast<uint8_t*>(alloc(n));
      if (!p) continue;
      const uint8_t fill = uint8_t(next(255) + 1);
      memset(p, fill, n);
      // The insert fails if the address is already live, which would mean the pool handed out one
      // block twice.
      ASSERT_TRUE(live.emplace(p, std::make_pair(n, fill)).second);
    } else {
      auto it = live.begin();
      std::advance(it, next(unsigned(live.size())));
      uint8_t* p = it->first;
      // Copied by value, because the map entry is erased before these are used again.
      const auto [n, fill] = it->second;
      ASSERT_TRUE(intact(p, n, fill)) << "block overwritten at step " << step;
      live.erase(it);
      if (op < 8) {
        release(p);
      } else {
        const size_t m = next(3000) + 1;
        uint8_t* q = static_cast<uint8_t*>(tlsf_realloc(p, m, pool));
        if (!q) {
          // A failed realloc leaves the old block valid, so it goes back into the map with its old
          // size and fill.
          live.emplace(p, std::make_pair(n, fill));
          continue;
        }
        // Only the smaller of both sizes is preserved; bytes gained by growing have no defined
        // content until the memset.
        ASSERT_TRUE(intact(q, n < m ? n : m, fill));
        memset(q, fill, m);
        live.emplace(q, std::make_pair(m, fill));
      }
    }
  }
  checkPool(pool);
  for (auto& [p, info] : live) {
    ASSERT_TRUE(intact(p, info.first, info.second));
    release(p);
  }
  EXPECT_EQ(used(), kPoolSize - firstBlock());
  EXPECT_EQ(checkPool(pool), std::vector<size_t>{firstBlock()});
}
