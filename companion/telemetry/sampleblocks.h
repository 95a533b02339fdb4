// Memory for long lists in whole aligned blocks of 2 MiB, faulted in ahead of the writes where
// that pays (the kernel zeroes each fresh page at its first touch), by helpers beside the
// thread that fills them.
#pragma once

#include <QtCore/QList>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <type_traits>
#include <vector>

class TelemetryItem;

namespace sampleblocks {

constexpr size_t kBlockBytes = size_t(2) << 20;
// Lists of at least this many bytes are kept in blocks.
constexpr size_t kFromBytes = size_t(512) << 10;

// The bytes rounded up to whole blocks.
constexpr size_t wholeBlocks(size_t bytes) { return (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes; }

// At least bytes, in whole blocks from aligned_alloc (so free() releases them); null when
// there is no memory.
void* allocate(size_t bytes);
// The same with the bytes' pages faulted in first, by a few threads side by side when they are
// many: for a buffer about to be filled whole on one thread, which would otherwise pay for the
// kernel's zeroing of each fresh page at its first write.
void* allocateFaultedIn(size_t bytes);

// Lists kept in blocks start their samples 0 to kStaggers - 1 steps of kStaggerBytes after
// their header, in turn: an odd number of cache lines, so that lists filled side by side use
// different cache sets.
constexpr size_t kStaggerBytes = 17 * 64;
constexpr unsigned kStaggers = 32;

// Room for at least count samples in the list; a long list takes whole blocks.
void reserve(QList<TelemetryItem>& items, qsizetype count);

// The same for several lists that are about to be filled: the fresh blocks are faulted in
// first, by a few threads side by side when they are many (the kernel zeroes a fresh page at
// its first touch, which a thread otherwise pays one page at a time as it writes).
struct Request {
  QList<TelemetryItem>* items;
  qsizetype count;
};
void reserveAll(const Request* requests, size_t n);
// The same with the fresh blocks faulted in by helpers after it returns (here where there are
// none): for lists filled a little at a time, whose writer never waits for them.
void reserveAllAside(const Request* requests, size_t n);

// Reserves for groups of lists that are filled one group after the other: the blocks are
// planned at once and faulted in by a helper, a group at a time in order, while the caller
// fills the earlier groups' lists; a group the helper has not taken yet the caller faults in.
class Reservations {
public:
  // counts[g]: the samples each list of group g is to take, a count a list. Without a helper
  // each group is faulted in by the one that reserves it (groups filled side by side).
  explicit Reservations(const std::vector<std::vector<qsizetype>>& counts, bool helper = true);
  ~Reservations();
  Reservations(const Reservations&) = delete;
  Reservations& operator=(const Reservations&) = delete;

  // Reserves the group's lists as reserveAll does, once the group's blocks are faulted in:
  // the i-th list takes the blocks planned for the group's i-th count where they hold what it
  // asks for.
  void reserve(size_t group, const Request* requests, size_t n);

private:
  struct State;
  std::shared_ptr<State> state;
};

// Room for a list's samples that are written in place, on any thread, before the list takes
// them: a long list's blocks, which the list then takes as they are (a short list's samples
// are copied). What no list takes is freed with it.
class Filling {
public:
  explicit Filling(qsizetype count);
  ~Filling();
  Filling(Filling&& other) noexcept;
  Filling& operator=(Filling&&) = delete;

  // Room for count samples; null where there is no memory.
  TelemetryItem* samples() const { return begin; }
  // The list, empty, takes the first size samples (at most count), and the room after them.
  void giveTo(QList<TelemetryItem>& items, qsizetype size);

private:
  void* memory = nullptr;
  size_t bytes = 0;
  TelemetryItem* begin = nullptr;
  bool blocks = false;
};

// Frees memory of allocate() or malloc, of that many bytes: a long buffer on a helper where
// there is one (giving back its pages takes a while), so that the caller goes on meanwhile.
void freeAside(void* memory, size_t bytes) noexcept;

// Faults in the pages the ranges reach, as writes would, without changing their bytes; no
// other thread may write to them meanwhile.
struct Range {
  void* begin;
  size_t bytes;
};
void faultIn(const Range* ranges, size_t n);
// The same left to helpers, who may come late or never (done here where there are none):
// what the owner writes before them it faults in itself, as it would anyway. Faulting in
// changes no byte, so a helper may still be at it when the memory is written or even freed.
void faultInAside(const Range* ranges, size_t n);

// The helpers for work over that many bytes of memory: none below a few blocks.
int helpersFor(size_t bytes);
// work(context, i) for every i below count, each once, on this thread with helpersFor(bytes)
// helpers beside it (helperthreads::share); returns when all is done.
void inParallel(size_t count, size_t bytes, void (*work)(void*, size_t), void* context);
template <class Work>
void inParallel(size_t count, size_t bytes, Work&& work) {
  inParallel(count, bytes, [](void* w, size_t i) { (*static_cast<std::remove_reference_t<Work>*>(w))(i); },
             static_cast<void*>(&work));
}

// The list's data pointer: a QList holds nothing else (QList::data_ptr() is public from
// Qt 6.5 on).
template <class T>
inline QArrayDataPointer<T>& dataOf(QList<T>& items) {
  static_assert(std::is_standard_layout_v<QList<T>> && sizeof(QList<T>) == sizeof(QArrayDataPointer<T>),
                "a QList is its data pointer");
  return *reinterpret_cast<QArrayDataPointer<T>*>(&items);
}
template <class T>
inline const QArrayDataPointer<T>& dataOf(const QList<T>& items) {
  return dataOf(const_cast<QList<T>&>(items));
}

// The samples the list takes after its last one before it must grow (0 when shared): a list
// in blocks may have room before its first sample too, which its capacity() counts.
template <class T>
inline qsizetype roomAtEnd(const QList<T>& items) {
  return items.isDetached() ? dataOf(items).freeSpaceAtEnd() : 0;
}

// For standard containers: long arrays in blocks, faulted in aside, short ones from malloc.
template <class T>
struct Allocator {
  using value_type = T;
  Allocator() = default;
  template <class U>
  Allocator(const Allocator<U>&) noexcept {}
  T* allocate(size_t n) {
    if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
    const size_t bytes = n * sizeof(T);
    void* p = bytes >= kFromBytes ? sampleblocks::allocate(bytes) : std::malloc(bytes ? bytes : 1);
    if (!p) throw std::bad_alloc();
    if (bytes >= kFromBytes) {
      const Range range{p, bytes};
      faultInAside(&range, 1);
    }
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t n) noexcept { freeAside(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const Allocator<U>&) const noexcept { return false; }
};

}  // namespace sampleblocks
