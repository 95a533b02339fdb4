// Memory for long lists in whole aligned blocks of 2 MiB, asked to be huge pages (Linux): on a
// virtual machine the first write to each fresh small page costs more than reading the value
// that goes there, and a huge page is given only to a whole aligned 2 MiB range.
#pragma once

#include <QtCore/QList>

#include <cstddef>
#include <cstdlib>
#include <new>

class TelemetryItem;

namespace sampleblocks {

constexpr size_t kBlockBytes = size_t(2) << 20;
// Lists of at least this many bytes are kept in blocks.
constexpr size_t kFromBytes = size_t(512) << 10;

// The bytes rounded up to whole blocks.
constexpr size_t wholeBlocks(size_t bytes) { return (bytes + kBlockBytes - 1) / kBlockBytes * kBlockBytes; }

// At least bytes, in whole blocks from aligned_alloc (so free() releases them), huge pages
// asked for the blocks the bytes fill; null when there is no memory.
void* allocate(size_t bytes);

// Room for at least count samples in the list; a long list takes whole blocks.
void reserve(QList<TelemetryItem>& items, qsizetype count);

// For standard containers: long arrays in blocks, short ones from malloc.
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
    return static_cast<T*>(p);
  }
  void deallocate(T* p, size_t) noexcept { std::free(p); }
  template <class U>
  bool operator==(const Allocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const Allocator<U>&) const noexcept { return false; }
};

}  // namespace sampleblocks
