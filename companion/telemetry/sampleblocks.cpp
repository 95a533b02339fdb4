#include "telemetry/sampleblocks.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <vector>

#include "telemetry/helperthreads.h"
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
// Below this many bytes one thread does the work: a helper's wake-up costs more.
constexpr size_t kThreadsFromBytes = size_t(8) << 20;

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

// Where the samples of planned memory start, after the header and the stagger.
TelemetryItem* firstSample(void* memory, size_t stagger) {
  return Data::dataStart(static_cast<Data*>(memory), qsizetype(kAlignment)) + stagger / sizeof(TelemetryItem);
}

// A list's header at the start of its planned memory of that many bytes, as QList's own
// allocation puts it.
Data* headerOf(void* memory, size_t bytes) {
  auto* header = new (memory) Data;
  header->ref_.storeRelaxed(1);
  header->flags = QArrayData::CapacityReserved;
  header->alloc = qsizetype((wholeBlocks(bytes) - kDataOffset) / sizeof(TelemetryItem));
  return header;
}

// The list moved into its planned memory.
void adopt(QList<TelemetryItem>& items, const Planned& p) {
  Data* const header = headerOf(p.memory, p.bytes);
  TelemetryItem* data = firstSample(p.memory, p.stagger);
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

// Whether the system faults pages in without writing to them, which another thread may do
// while the owner writes.
bool faultsInWithoutWriting() {
#ifdef __linux__
  static const bool works = [] {
    void* page = std::aligned_alloc(kPageBytes, kPageBytes);
    const bool ok = page && madvise(page, kPageBytes, MADV_POPULATE_WRITE) == 0;
    std::free(page);
    return ok;
  }();
  return works;
#else
  return false;
#endif
}

struct Piece {
  char *begin, *end;
};

// As faultInPages where faultsInWithoutWriting().
void faultInWithoutWriting(const Piece& piece) {
#ifdef __linux__
  madvise(piece.begin, size_t(piece.end - piece.begin), MADV_POPULATE_WRITE);
#else
  (void)piece;
#endif
}

// The ranges' pages cut at block edges, the parts that helpers take: the blocks at the same
// place of each range one after the other (the order the lists' writers reach them); their
// bytes in *total.
std::vector<Piece> piecesOf(const Range* ranges, size_t n, size_t* total) {
  std::vector<std::vector<Piece>> each(n);
  *total = 0;
  size_t most = 0;
  for (size_t i = 0; i < n; i++) {
    if (ranges[i].bytes == 0) continue;
    const auto first = reinterpret_cast<uintptr_t>(ranges[i].begin) / kPageBytes * kPageBytes;
    const auto last =
        (reinterpret_cast<uintptr_t>(ranges[i].begin) + ranges[i].bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
    *total += last - first;
    for (uintptr_t at = first; at < last;) {
      const uintptr_t next = std::min<uintptr_t>(last, (at / kBlockBytes + 1) * kBlockBytes);
      each[i].push_back({reinterpret_cast<char*>(at), reinterpret_cast<char*>(next)});
      at = next;
    }
    most = std::max(most, each[i].size());
  }
  std::vector<Piece> pieces;
  for (size_t k = 0; k < most; k++)
    for (const std::vector<Piece>& e : each)
      if (k < e.size()) pieces.push_back(e[k]);
  return pieces;
}

}  // namespace

void* allocate(size_t bytes) {
  // No huge pages asked for: where the host takes back the guest's free memory (a virtual
  // machine's free page reporting), a fresh huge page is zeroed at a third of a small page's
  // speed or less, and whether it is fresh varies from open to open; small pages are zeroed
  // only as far as the samples reach.
  return std::aligned_alloc(kBlockBytes, wholeBlocks(bytes));
}

void* allocateFaultedIn(size_t bytes) {
  void* memory = allocate(bytes);
  if (memory) {
    const Range range{memory, bytes};
    faultIn(&range, 1);
  }
  return memory;
}

void freeAside(void* memory, size_t bytes) noexcept {
  if (memory && bytes >= kFromBytes && helperthreads::available() > 0) {
    try {
      helperthreads::offerIdle([memory] { std::free(memory); });
      return;
    } catch (...) {  // no room for the task: freed here
    }
  }
  std::free(memory);
}

Filling::Filling(qsizetype count) {
  if (size_t(count) * sizeof(TelemetryItem) >= kFromBytes) {
    const Planned p = plan(count);
    memory = p.memory;
    bytes = p.bytes;
    blocks = true;
    if (memory) begin = firstSample(memory, p.stagger);
  } else {
    bytes = size_t(std::max<qsizetype>(count, 1)) * sizeof(TelemetryItem);
    memory = std::malloc(bytes);
    begin = static_cast<TelemetryItem*>(memory);
  }
}

Filling::~Filling() { freeAside(memory, bytes); }

Filling::Filling(Filling&& other) noexcept
    : memory(other.memory), bytes(other.bytes), begin(other.begin), blocks(other.blocks) {
  other.memory = nullptr;
  other.begin = nullptr;
}

void Filling::giveTo(QList<TelemetryItem>& items, qsizetype size) {
  if (!memory) return;
  if (!blocks) {
    items = QList<TelemetryItem>(begin, begin + size);
    return;
  }
  items = QList<TelemetryItem>(QArrayDataPointer<TelemetryItem>(headerOf(memory, bytes), begin, size));
  memory = nullptr;
  begin = nullptr;
}

void faultInAside(const Range* ranges, size_t n) {
  size_t total = 0;
  std::vector<Piece> pieces = piecesOf(ranges, n, &total);
  const int helpers = helperthreads::available();
  if (helpers == 0 || total < kThreadsFromBytes || !faultsInWithoutWriting()) {
    inParallel(pieces.size(), total, [&pieces](size_t i) { faultInPages(pieces[i].begin, pieces[i].end); });
    return;
  }
  struct Rest {
    std::vector<Piece> pieces;
    std::atomic<size_t> next{0};
  };
  const auto rest = std::make_shared<Rest>();
  rest->pieces = std::move(pieces);
  helperthreads::offer(
      [rest] {
        for (size_t i; (i = rest->next.fetch_add(1, std::memory_order_relaxed)) < rest->pieces.size();)
          faultInWithoutWriting(rest->pieces[i]);
      },
      helpers);
}

void faultIn(const Range* ranges, size_t n) {
  size_t total = 0;
  const std::vector<Piece> pieces = piecesOf(ranges, n, &total);
  inParallel(pieces.size(), total, [&pieces](size_t i) { faultInPages(pieces[i].begin, pieces[i].end); });
}

int helpersFor(size_t bytes) {
  return bytes >= kThreadsFromBytes ? int(std::min<size_t>(size_t(helperthreads::available()), bytes / kBlockBytes - 1))
                                    : 0;
}

void inParallel(size_t count, size_t bytes, void (*work)(void*, size_t), void* context) {
  helperthreads::share(count, helpersFor(bytes), work, context);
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

namespace {

// The lists moved into fresh blocks, faulted in before (or, aside, after) the move.
void reserveAllIn(const Request* requests, size_t n, bool aside) {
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
  // Aside, the samples are moved first: the mover faults in the pages it writes to itself
  // instead of waiting for the helpers' faulting of the same pages.
  if (!aside) faultIn(fresh.data(), fresh.size());
  for (size_t i = 0; i < n; i++)
    if (planned[i].memory) adopt(*requests[i].items, planned[i]);
  if (aside) faultInAside(fresh.data(), fresh.size());
}

}  // namespace

void reserveAll(const Request* requests, size_t n) { reserveAllIn(requests, n, false); }

void reserveAllAside(const Request* requests, size_t n) { reserveAllIn(requests, n, true); }

// A group's blocks are faulted in by whoever takes the group first: a helper, a group after
// the other, or the caller when it comes to a group nobody has taken.
struct Reservations::State {
  std::vector<std::vector<Planned>> groups;  // blocks planned, none for short lists
  enum Step : char { Open, Taken, FaultedIn };
  std::vector<Step> steps;
  std::mutex mutex;
  std::condition_variable faultedIn;
  bool closing = false;  // no group is taken any more
  int faulting = 0;      // groups a helper faults in

  void faultInGroup(size_t g) {
    std::vector<Range> ranges;
    for (const Planned& p : groups[g])
      if (p.memory) ranges.push_back({p.memory, p.bytes});
    faultIn(ranges.data(), ranges.size());
  }
  // A helper's work: the groups nobody has taken, in order.
  void help() {
    std::unique_lock lock(mutex);
    for (size_t g = 0; g < groups.size() && !closing; g++) {
      if (steps[g] != Open) continue;
      steps[g] = Taken;
      faulting++;
      lock.unlock();
      faultInGroup(g);
      lock.lock();
      steps[g] = FaultedIn;
      faulting--;
      faultedIn.notify_all();
    }
  }
};

Reservations::Reservations(const std::vector<std::vector<qsizetype>>& counts, bool helper)
    : state(std::make_shared<State>()) {
  state->groups.resize(counts.size());
  state->steps.assign(counts.size(), State::Open);
  for (size_t g = 0; g < counts.size(); g++)
    for (const qsizetype count : counts[g])
      state->groups[g].push_back(size_t(count) * sizeof(TelemetryItem) >= kFromBytes ? plan(count) : Planned());
  if (helper && helperthreads::available() > 0) helperthreads::offer([s = state] { s->help(); }, 1);
}

Reservations::~Reservations() {
  {
    std::unique_lock lock(state->mutex);
    state->closing = true;
    state->faultedIn.wait(lock, [this] { return state->faulting == 0; });
  }
  for (std::vector<Planned>& group : state->groups)
    for (Planned& p : group) {
      std::free(p.memory);
      p.memory = nullptr;
    }
}

void Reservations::reserve(size_t group, const Request* requests, size_t n) {
  if (group >= state->groups.size()) {
    reserveAll(requests, n);
    return;
  }
  {
    std::unique_lock lock(state->mutex);
    if (state->steps[group] == State::Open) {
      state->steps[group] = State::Taken;
      lock.unlock();
      state->faultInGroup(group);
      lock.lock();
      state->steps[group] = State::FaultedIn;
    }
    state->faultedIn.wait(lock, [&] { return state->steps[group] == State::FaultedIn; });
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
