/*
 * Manages a pool whose blocks lie end to end behind 32-byte headers, with the free ones kept in
 * lists by size class. Two levels of bitmaps show which lists are filled, so an allocation finds a
 * block without walking a list and returns the unused tail to the pool. Freeing joins a block with
 * its free neighbours at once, so no two free blocks lie side by side, and the other steps rely on
 * that. A pool must go through init_memory_pool before use.
 */
#include "sdram.h"

#include <string.h>

alignas(32) uint8_t sdram_heap[kSdramSize];

namespace {

constexpr size_t kAlign = 32;
constexpr size_t kHeader = 32;     // before every payload
constexpr size_t kMinSplit = 64;   // a header and the smallest payload
constexpr size_t kSmallBlock = 128;
constexpr int kFirstLevels = 24;
constexpr int kSecondLevelBits = 5;
constexpr int kFirstLevelShift = 6;
// Blocks below 2^30 bytes fall into the 24 first-level classes.
constexpr size_t kMaxRequest = (size_t(1) << (kFirstLevels + kFirstLevelShift)) - 1;

constexpr size_t kFree = 1;      // this block is free
constexpr size_t kPrevFree = 2;  // the previous physical block is free
// Block sizes are multiples of 32, which leaves the low bits of the size word for the flags.
constexpr size_t kSizeMask = ~size_t(7);

struct Block {
  Block* prevPhys;
  size_t size;  // bytes of payload | kFree | kPrevFree
  uint8_t pad[kHeader - sizeof(Block*) - sizeof(size_t)];
  // The first 16 payload bytes of a free block link it into its list.
  Block* prevFree;
  // These links lie in the payload, so they hold only while the block is free; the caller's data
  // overwrites them afterwards.
  Block* nextFree;
};
static_assert(offsetof(Block, prevFree) == kHeader, "payload follows a 32-byte header");

struct PoolControl {
  size_t used;
  size_t maxUsed;
  uint32_t flBitmap;
  uint32_t slBitmap[kFirstLevels];
  Block* lists[kFirstLevels][1 << kSecondLevelBits];
};
// With 8-byte pointers: 16 bytes of counters, 100 of bitmaps, 4 of padding and 768 list heads make
// 6264.
static_assert(sizeof(PoolControl) == kTlsfControlSize, "control structure size");

constexpr size_t kFirstBlockOffset = (kTlsfControlSize + kAlign - 1) & ~(kAlign - 1);

inline size_t sizeOf(const Block* b) { return b->size & kSizeMask; }
inline uint8_t* payload(Block* b) { return reinterpret_cast<uint8_t*>(b) + kHeader; }
inline Block* blockOf(void* p) { return reinterpret_cast<Block*>(static_cast<uint8_t*>(p) - kHeader); }
inline Block* nextPhys(Block* b) { return reinterpret_cast<Block*>(payload(b) + sizeOf(b)); }
inline int highestBit(size_t x) { return 63 - __builtin_clzll(x); }

inline size_t roundRequest(size_t size) { return size < kAlign ? kAlign : (size + kAlign - 1) & ~(kAlign - 1); }

// Size 160 has its highest bit at 7, so fl = 1 and sl = (160 >> 2) - 32 = 8. Below 128 the classes
// are linear: 96 gives fl 0, sl 24.
void mapping(size_t size, int& fl, int& sl) {
  if (size < kSmallBlock) {
    fl = 0;
    sl = int(size / 4);
  } else {
    const int t = highestBit(size);
    sl = int(size >> (t - kSecondLevelBits)) - (1 << kSecondLevelBits);
    fl = t - kFirstLevelShift;
  }
}

// Rounds a request up to the start of the next second-level class, so that every block of
// the list it maps to is large enough.
void mappingSearch(size_t& size, int& fl, int& sl) {
  if (size >= kSmallBlock) {
    // A request of 2080 has steps of 64 and becomes 2112. Without this, its list could also hold
    // blocks that are too small.
    const size_t step = (size_t(1) << (highestBit(size) - kSecondLevelBits)) - 1;
    size = (size + step) & ~step;
  }
  mapping(size, fl, sl);
}

void insertFree(PoolControl* c, Block* b) {
  int fl, sl;
  mapping(sizeOf(b), fl, sl);
  Block* head = c->lists[fl][sl];
  b->prevFree = nullptr;
  b->nextFree = head;
  if (head) head->prevFree = b;
  c->lists[fl][sl] = b;
  c->flBitmap |= 1u << fl;
  c->slBitmap[fl] |= 1u << sl;
}

// Finds the list from the block's size, so it must run before that size changes. The bitmap bits
// are cleared when the last block leaves, because findSuitable takes a set bit as proof of a
// filled list.
void removeFree(PoolControl* c, Block* b) {
  int fl, sl;
  mapping(sizeOf(b), fl, sl);
  if (b->nextFree) b->nextFree->prevFree = b->prevFree;
  if (b->prevFree) {
    b->prevFree->nextFree = b->nextFree;
  } else {
    c->lists[fl][sl] = b->nextFree;
    if (!b->nextFree) {
      c->slBitmap[fl] &= ~(1u << sl);
      if (!c->slBitmap[fl]) c->flBitmap &= ~(1u << fl);
    }
  }
}

// Looks for an equal or larger second-level class first, then takes the smallest filled class of
// the next first level in use.
Block* findSuitable(PoolControl* c, int fl, int sl) {
  uint32_t bits = c->slBitmap[fl] & (~0u << sl);
  if (!bits) {
    const uint32_t fls = c->flBitmap & (~0u << (fl + 1));
    if (!fls) return nullptr;
    fl = __builtin_ctz(fls);
    bits = c->slBitmap[fl];
  }
  return c->lists[fl][__builtin_ctz(bits)];
}

// Takes a free next physical block into b.
void absorbNext(PoolControl* c, Block* b) {
  Block* n = nextPhys(b);
  if (!(n->size & kFree)) return;
  removeFree(c, n);
  // The block behind still points to n as its predecessor; the caller has to correct that.
  b->size += sizeOf(n) + kHeader;
}

// Cuts the used block b down to `want` bytes when at least a header and a minimum payload
// would remain; the rest becomes a free block. The block after b is never free here.
void splitTail(PoolControl* c, Block* b, size_t want) {
  const size_t total = sizeOf(b);
  Block* after = nextPhys(b);
  // From 160 bytes cut to 96, the 64 left make a header and a 32-byte payload. From 128 cut to 96,
  // the 32 left stay with b.
  if (total - want >= kMinSplit) {
    Block* rest = reinterpret_cast<Block*>(payload(b) + want);
    rest->prevPhys = b;
    rest->size = (total - want - kHeader) | kFree;
    b->size = want | (b->size & kPrevFree);
    after->prevPhys = rest;
    after->size |= kPrevFree;
    insertFree(c, rest);
  } else {
    after->prevPhys = b;  // b may have just taken in the block before `after`
    after->size &= ~kPrevFree;
  }
}

void addUsed(PoolControl* c, size_t bytes) {
  c->used += bytes;
  if (c->used > c->maxUsed) c->maxUsed = c->used;
}

}  // namespace

long init_memory_pool(size_t size, void* pool) {
  if (!pool || size < kTlsfMinPool || (reinterpret_cast<uintptr_t>(pool) & 7)) return -1;
  // The three headers taken off leave room for the first block's header, the sentinel and the
  // alignment of the first block. A pool of 6520 bytes gives a block of 160.
  const size_t blockSize = ((size - kTlsfControlSize) & ~(kAlign - 1)) - 3 * kHeader;
  if (blockSize > kMaxRequest) return -1;  // larger than the size classes reach
  PoolControl* c = static_cast<PoolControl*>(pool);
  memset(c, 0, sizeof(PoolControl));
  Block* b = reinterpret_cast<Block*>(static_cast<uint8_t*>(pool) + kFirstBlockOffset);
  b->prevPhys = nullptr;
  b->size = blockSize | kFree;
  Block* sentinel = nextPhys(b);
  sentinel->prevPhys = b;
  // The sentinel has size 0 and is never free, so merging stops at the pool's end.
  sentinel->size = kPrevFree;
  insertFree(c, b);
  c->used = c->maxUsed = size - blockSize;
  return long(blockSize);
}

void* tlsf_malloc(size_t size, void* pool) {
  if (!pool || size > kMaxRequest) return nullptr;
  PoolControl* c = static_cast<PoolControl*>(pool);
  size_t want = roundRequest(size);
  int fl, sl;
  mappingSearch(want, fl, sl);
  // A request close to the limit can round up to 2^30, one class beyond the table.
  if (fl >= kFirstLevels) return nullptr;
  Block* b = findSuitable(c, fl, sl);
  if (!b) return nullptr;
  removeFree(c, b);
  b->size &= ~kFree;
  splitTail(c, b, want);
  addUsed(c, sizeOf(b) + kHeader);
  return payload(b);
}

void tlsf_free(void* ptr, void* pool) {
  if (!ptr || !pool) return;
  PoolControl* c = static_cast<PoolControl*>(pool);
  Block* b = blockOf(ptr);
  // Counted before merging, while the size is still that of the caller's block.
  c->used -= sizeOf(b) + kHeader;
  b->size |= kFree;
  absorbNext(c, b);
  if (b->size & kPrevFree) {
    Block* prev = b->prevPhys;
    // The previous block leaves its list under its old size and is filed again below under the
    // joined one.
    removeFree(c, prev);
    prev->size += sizeOf(b) + kHeader;
    b = prev;
  }
  insertFree(c, b);
  Block* after = nextPhys(b);
  after->prevPhys = b;
  after->size |= kPrevFree;
}

void* tlsf_realloc(void* ptr, size_t size, void* pool) {
  if (!ptr) return tlsf_malloc(size, pool);
  if (size == 0) {
    tlsf_free(ptr, pool);
    return nullptr;
  }
  if (!pool || size > kMaxRequest) return nullptr;
  PoolControl* c = static_cast<PoolControl*>(pool);
  const size_t want = roundRequest(size);
  Block* b = blockOf(ptr);
  const size_t old = sizeOf(b);
  if (want > old) {
    Block* n = nextPhys(b);
    // The block moves only when its free neighbour can't supply the growth. The old block is
    // released after the copy, so both count towards the high-water mark.
    if (!(n->size & kFree) || old + sizeOf(n) < want) {
      void* moved = tlsf_malloc(want, pool);
      if (!moved) return nullptr;
      memcpy(moved, ptr, old);
      tlsf_free(ptr, pool);
      return moved;
    }
  }
  // Shrinking also takes in a free neighbour first, so the tail cut off next never lies beside
  // another free block.
  absorbNext(c, b);
  splitTail(c, b, want);
  // Only the payload difference is booked, as the block's header is already counted.
  c->used -= old;
  addUsed(c, sizeOf(b));
  return ptr;
}

size_t get_used_size(void* pool) { return pool ? static_cast<PoolControl*>(pool)->used : 0; }
size_t get_max_size(void* pool) { return pool ? static_cast<PoolControl*>(pool)->maxUsed : 0; }

// Before the pool is set up its bitmaps are zero, so allocations give null.
void* sdram_malloc(size_t size) { return tlsf_malloc(size, sdram_heap); }
void* sdram_realloc(void* ptr, size_t size) { return tlsf_realloc(ptr, size, sdram_heap); }
void sdram_free(void* ptr) { tlsf_free(ptr, sdram_heap); }
