#include "telemetry/sampleblocks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include "telemetry/telemetrymodel.h"

#ifdef __linux__
#include <sys/mman.h>
#ifndef MADV_POPULATE_WRITE
#define MADV_POPULATE_WRITE 23
#endif
#endif

namespace sampleblocks {

namespace {

constexpr size_t kPageBytes = 4096;
// Below this many bytes one thread does the work: a thread's start costs more.
constexpr size_t kThreadsFromBytes = size_t(8) << 20;
constexpr size_t kMaxThreads = 4;

using Data = QTypedArrayData<TelemetryItem>;
constexpr size_t kAlignment = alignof(Data::AlignmentDummy);
constexpr size_t kDataOffset = (sizeof(QArrayData) + kAlignment - 1) & ~(kAlignment - 1);

// A list's new memory in blocks, before the list moves in.
struct Planned {
  void* memory = nullptr;
  size_t bytes = 0;    // the part the samples fill
  size_t stagger = 0;  // of the first sample after the header
  qsizetype count = 0;
};

// New memory in blocks for count samples.
Planned plan(qsizetype count) {
  // The samples start a different number of cache lines after the header in each list:
  // lists that are filled side by side (a log's variables) would otherwise write at the same
  // offsets in their blocks, the same cache sets, and evict each other's lines on every sample.
  static std::atomic<unsigned> lists{0};
  Planned p;
  p.stagger = size_t(lists.fetch_add(1, std::memory_order_relaxed) % kStaggers) * kStaggerBytes;
  p.bytes = kDataOffset + p.stagger + size_t(count) * sizeof(TelemetryItem);
  p.count = count;
  p.memory = allocate(p.bytes);
  return p;
}

// Whether the list is to take new blocks for count samples (at least its size): not when it
// has the room already, nor when it is short, which reserves its own memory here.
bool wantsBlocks(QList<TelemetryItem>& items, qsizetype count) {
  if (size_t(count) * sizeof(TelemetryItem) < kFromBytes) {
    items.reserve(count);
    return false;
  }
  return count - items.size() > roomAtEnd(items);
}

// The list moved into its planned memory, with its header at the start of the first block
// as QList's own allocation puts it.
void adopt(QList<TelemetryItem>& items, const Planned& p) {
  auto* header = static_cast<Data*>(p.memory);
  header->ref_.storeRelaxed(1);
  header->flags = QArrayData::CapacityReserved;
  header->alloc = qsizetype((wholeBlocks(p.bytes) - kDataOffset) / sizeof(TelemetryItem));
  TelemetryItem* data = Data::dataStart(header, qsizetype(kAlignment)) + p.stagger / sizeof(TelemetryItem);
  const qsizetype size = items.size();
  if (size > 0) std::memcpy(static_cast<void*>(data), items.constData(), size_t(size) * sizeof(TelemetryItem));
  items = QList<TelemetryItem>(QArrayDataPointer<TelemetryItem>(header, data, size));
}

// Faults in the pages from begin to end (a page boundary each) as a write would.
void faultInPages(char* begin, char* end) {
#ifdef __linux__
  if (madvise(begin, size_t(end - begin), MADV_POPULATE_WRITE) == 0 || errno != EINVAL) return;
#endif
  // A system without that (Linux before 5.14): each page's first byte written back.
  for (volatile char* p = begin; p < end; p += kPageBytes) *p = *p;
}

}  // namespace

void* allocate(size_t bytes) {
  void* memory = std::aligned_alloc(kBlockBytes, wholeBlocks(bytes));
#ifdef __linux__
  // Before the first write. Only the blocks the bytes fill at least a quarter: the kernel
  // zeroes a huge page whole at its first touch, so a last block used less stays in small
  // pages, each zeroed when it is first written. Filled more, the one fault and zeroing of a
  // huge page cost less than the small pages' faults (a fault costs tens of microseconds on a
  // virtual machine; measured, a block filled a quarter to a half, as a log's variables often
  // fill one, opens faster in a huge page).
  const size_t filled = (bytes + kBlockBytes - kBlockBytes / 4) / kBlockBytes * kBlockBytes;
  if (memory && filled) madvise(memory, filled, MADV_HUGEPAGE);
#endif
  return memory;
}

void* allocateFaultedIn(size_t bytes) {
  void* memory = allocate(bytes);
  if (memory) {
    const Range range{memory, bytes};
    faultIn(&range, 1);
  }
  return memory;
}

void faultIn(const Range* ranges, size_t n) {
  // Cut into blocks (a block's pages are zeroed as one on a huge page), taken in turn.
  struct Piece {
    char *begin, *end;
  };
  std::vector<Piece> pieces;
  size_t total = 0;
  for (size_t i = 0; i < n; i++) {
    const auto first = reinterpret_cast<uintptr_t>(ranges[i].begin) / kPageBytes * kPageBytes;
    const auto last =
        (reinterpret_cast<uintptr_t>(ranges[i].begin) + ranges[i].bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
    if (ranges[i].bytes == 0) continue;
    total += last - first;
    for (uintptr_t at = first; at < last;) {
      const uintptr_t next = std::min<uintptr_t>(last, (at / kBlockBytes + 1) * kBlockBytes);
      pieces.push_back({reinterpret_cast<char*>(at), reinterpret_cast<char*>(next)});
      at = next;
    }
  }
  inParallel(pieces.size(), total, [&pieces](size_t i) { faultInPages(pieces[i].begin, pieces[i].end); });
}

void inParallel(size_t count, size_t bytes, void (*work)(void*, size_t), void* context) {
  std::atomic<size_t> next{0};
  auto take = [&] {
    for (size_t i; (i = next.fetch_add(1, std::memory_order_relaxed)) < count;) work(context, i);
  };
  std::vector<std::thread> helpers;
  if (bytes >= kThreadsFromBytes) {
    const unsigned wanted = unsigned(std::min<size_t>(
        {std::max(std::thread::hardware_concurrency(), 1u), kMaxThreads, count, bytes / kBlockBytes}));
    for (unsigned t = 1; t < wanted; t++) {
      try {
        helpers.emplace_back(take);
      } catch (const std::system_error&) {
        break;  // no more threads to spare: the ones there are do the rest
      }
    }
  }
  take();
  for (std::thread& t : helpers) t.join();
}

void reserve(QList<TelemetryItem>& items, qsizetype count) {
  count = std::max(count, items.size());
  if (!wantsBlocks(items, count)) return;
  const Planned p = plan(count);
  if (p.memory)
    adopt(items, p);
  else
    items.reserve(count);
}

void reserveAll(const Request* requests, size_t n) {
  std::vector<Planned> planned(n);
  std::vector<Range> fresh;
  for (size_t i = 0; i < n; i++) {
    QList<TelemetryItem>& items = *requests[i].items;
    const qsizetype count = std::max(requests[i].count, items.size());
    if (!wantsBlocks(items, count)) continue;
    planned[i] = plan(count);
    if (planned[i].memory)
      fresh.push_back({planned[i].memory, planned[i].bytes});
    else
      items.reserve(count);
  }
  faultIn(fresh.data(), fresh.size());
  for (size_t i = 0; i < n; i++)
    if (planned[i].memory) adopt(*requests[i].items, planned[i]);
}

struct Reservations::State {
  std::vector<std::vector<Planned>> groups;  // blocks planned, none for short lists
  std::mutex mutex;
  std::condition_variable faultedIn;
  size_t groupsFaultedIn = 0;
  std::thread thread;

  void faultInGroup(size_t g) {
    std::vector<Range> ranges;
    for (const Planned& p : groups[g])
      if (p.memory) ranges.push_back({p.memory, p.bytes});
    faultIn(ranges.data(), ranges.size());
  }
};

Reservations::Reservations(const std::vector<std::vector<qsizetype>>& counts) : state(new State) {
  state->groups.resize(counts.size());
  for (size_t g = 0; g < counts.size(); g++)
    for (const qsizetype count : counts[g])
      state->groups[g].push_back(size_t(count) * sizeof(TelemetryItem) >= kFromBytes ? plan(count) : Planned());
  try {
    state->thread = std::thread([s = state] {
      for (size_t g = 0; g < s->groups.size(); g++) {
        s->faultInGroup(g);
        {
          const std::lock_guard lock(s->mutex);
          s->groupsFaultedIn = g + 1;
        }
        s->faultedIn.notify_all();
      }
    });
  } catch (const std::system_error&) {
    // No thread to spare: each group is faulted in when it is asked for.
  }
}

Reservations::~Reservations() {
  if (state->thread.joinable()) state->thread.join();
  for (const std::vector<Planned>& group : state->groups)
    for (const Planned& p : group) std::free(p.memory);
  delete state;
}

void Reservations::reserve(size_t group, const Request* requests, size_t n) {
  if (group >= state->groups.size()) {
    reserveAll(requests, n);
    return;
  }
  if (state->thread.joinable()) {
    std::unique_lock lock(state->mutex);
    state->faultedIn.wait(lock, [&] { return state->groupsFaultedIn > group; });
  } else {
    state->faultInGroup(group);
  }
  // Nothing else touches this group's blocks now.
  std::vector<Planned>& planned = state->groups[group];
  std::vector<Request> rest;
  for (size_t i = 0; i < n; i++) {
    QList<TelemetryItem>& items = *requests[i].items;
    const qsizetype count = std::max(requests[i].count, items.size());
    if (!wantsBlocks(items, count)) continue;
    if (i < planned.size() && planned[i].memory && planned[i].count >= count) {
      adopt(items, planned[i]);
      planned[i].memory = nullptr;
    } else {
      rest.push_back({&items, count});
    }
  }
  reserveAll(rest.data(), rest.size());
}

}  // namespace sampleblocks
