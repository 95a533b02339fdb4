// The firmware's growable array: contiguous elements with a count, a capacity that grows by 8
// entries at a time, an optional hard maximum (0 = none) and status flags. Nothing throws:
// failures are answered by result or recorded in `flags`. The count's width, the largest count
// and the allocator are parameters: the firmware keeps 16-bit counts, the companion 32-bit.
// Elements are copied with their own copy constructor and moved, where they can be, when the
// buffer changes. The buffer of a growable array is allocated half as large again as the
// capacity needs, so that a long run of appends copies each element a bounded number of times;
// the capacity itself still grows 8 entries at a time.
#pragma once

#include <new>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <type_traits>
#include <utility>

namespace korvan {

enum FwArrayFlags : uint8_t {
  kArraySorted = 0x01,       // set by a sort; cleared when an element is added
  kArrayFixed = 0x02,        // never reallocated
  kArrayAllocFailed = 0x04,  // a reallocation got no memory (sticky)
  kArrayOutOfRange = 0x08,   // an index at or past the count was used (sticky)
};

struct MallocAllocator {
  static void* allocate(size_t bytes) { return malloc(bytes); }
  static void release(void* p) { free(p); }
};

template <typename T, typename Size, unsigned long kMaxCount, typename Alloc = MallocAllocator>
class FwArray {
public:
  static constexpr unsigned kGrowStep = 8;

  T* data = nullptr;
  Size count = 0;
  Size capacity = 0;
  Size maximum = 0;  // hard limit of the capacity; 0 = none
  uint8_t flags = 0;

  // Room for `reserve` elements (at most the maximum when there is one).
  FwArray(unsigned long reserve, unsigned long max, bool fixed) : maximum(Size(max)), flags(fixed ? kArrayFixed : 0) {
    if (max != 0 && reserve > max) reserve = max;
    if (reserve == 0) return;
    data = allocate(reserve);
    if (data) {
      capacity = Size(reserve);
      allocated = data;
      room = reserve;
    } else {
      flags |= kArrayAllocFailed;
    }
  }
  FwArray(const FwArray&) = delete;
  FwArray& operator=(const FwArray&) = delete;
  ~FwArray() {
    destroy(0, count);
    Alloc::release(data);
  }

  // Appends at the end when there is room or the array may grow; false when it could not.
  // `recordFailure` marks a failed reallocation in the flags.
  template <typename U>
  bool add(U&& item, bool recordFailure = true) {
    if (count < capacity) {
      new (&data[count]) T(std::forward<U>(item));
      ++count;
      flags &= uint8_t(~kArraySorted);
      return true;
    }
    const unsigned long n = grownCapacity();
    if (n == 0) return false;
    if (n <= usableRoom()) {
      new (&data[count]) T(std::forward<U>(item));
      capacity = Size(n);
      ++count;
      flags &= uint8_t(~kArraySorted);
      return true;
    }
    unsigned long got = 0;
    T* p = allocateRoom(n, &got);
    if (!p) {
      if (recordFailure) flags |= kArrayAllocFailed;
      return false;
    }
    new (&p[count]) T(std::forward<U>(item));  // before the old buffer goes: item may live in it
    relocate(p, got);
    capacity = Size(n);
    ++count;
    flags &= uint8_t(~kArraySorted);
    return true;
  }

  // Inserts before index (0..count); false when refused. An array that cannot grow drops its
  // last element to make room.
  bool insertAt(const T& item, unsigned long index) {
    if (index > count) return false;
    if (index == count) return add(item);
    const T copy(item);  // item may be one of the elements that move
    add(data[count - 1]);
    for (unsigned long j = count - 1; j > index; --j) data[j] = data[j - 1];
    data[index] = copy;
    flags &= uint8_t(~kArraySorted);
    return true;
  }

  void removeAt(unsigned long index) {
    if (index >= count) return;
    for (unsigned long j = index; j + 1 < count; ++j) data[j] = data[j + 1];
    destroy(count - 1, count);
    --count;
  }

  // Sets the count, default-constructing new elements; false when refused (fixed array, beyond
  // the maximum, or no memory).
  bool setSize(unsigned long n) {
    if ((flags & kArrayFixed) || n > kMaxCount || (maximum != 0 && maximum < n)) return false;
    if (n < count) {
      destroy(n, count);
      count = Size(n);
    }
    if (capacity < n && !regrow(n)) {
      flags |= kArrayAllocFailed;
      return false;
    }
    construct(count, n);
    return true;
  }

  void clear() {
    destroy(0, count);
    count = 0;
  }

  // Element i; past the count the out-of-range flag is set and element 0 is given, or a scratch
  // element when the array is empty, so a read never touches memory without an element in it.
  T& at(unsigned long i) {
    if (i < count) return data[i];
    flags |= kArrayOutOfRange;
    return fallback();
  }

  // Element i, or the same fallback as at() without touching the flags.
  const T& peek(unsigned long i) const { return i < count ? data[i] : fallback(); }

  // Element i, growing the array to i + 1 elements where it may.
  T& atGrowing(unsigned long i) {
    if (i < count) return data[i];
    flags |= kArrayOutOfRange;
    if ((flags & kArrayFixed) || i >= kMaxCount || (maximum != 0 && maximum < i + 1)) return fallback();
    if (capacity < i + 1 && !regrow(i + 1)) {
      flags |= kArrayAllocFailed;
      return fallback();
    }
    construct(count, i + 1);
    return data[i];
  }

  // Shell sort with the gaps 701, 301, 132, 57, 23, 10, 4, 1 (from 4 on for fewer than 58
  // elements), insertion by shifting: equal elements keep their order within a pass.
  template <typename Less>
  void sortShifting(Less less) {
    static const uint16_t kGaps[] = {701, 301, 132, 57, 23, 10, 4, 1};
    for (unsigned k = count < 58 ? 4 : 0; k < sizeof(kGaps) / sizeof(kGaps[0]); ++k) {
      const unsigned long g = kGaps[k];
      if (g >= count) continue;
      for (unsigned long i = g; i < count; ++i) {
        T tmp(data[i]);
        unsigned long j = i;
        for (; j >= g && less(tmp, data[j - g]); j -= g) data[j] = data[j - g];
        data[j] = tmp;
      }
    }
    flags |= kArraySorted;
  }

  // Shell sort with the gaps count/2, count/4, ..., 1, insertion by swapping at the gap.
  template <typename Less>
  void sortHalving(Less less) {
    const unsigned long n = count;
    for (unsigned long gap = n / 2; gap > 0; gap /= 2)
      for (unsigned long i = gap; i < n; i++)
        for (unsigned long j = i; j >= gap && less(data[j], data[j - gap]); j -= gap) std::swap(data[j], data[j - gap]);
    flags |= kArraySorted;
  }

  // Copies other's elements, capacity, maximum and flags in place of this array's; false (and
  // the allocation-failure flag) when memory ran out.
  bool copyFrom(const FwArray& other) {
    if (&other == this) return true;
    clear();
    maximum = other.maximum;
    flags = other.flags;
    if (capacity < other.capacity && !regrow(other.capacity)) {
      flags |= kArrayAllocFailed;
      return false;
    }
    for (unsigned long k = 0; k < other.count; ++k) new (&data[k]) T(other.data[k]);
    count = other.count;
    return true;
  }

  void swap(FwArray& other) {
    std::swap(allocated, other.allocated);
    std::swap(room, other.room);
    std::swap(data, other.data);
    std::swap(count, other.count);
    std::swap(capacity, other.capacity);
    std::swap(maximum, other.maximum);
    std::swap(flags, other.flags);
  }

private:
  // The buffer that `room` describes: a buffer set from outside holds its capacity only.
  T* allocated = nullptr;
  unsigned long room = 0;

  static T* allocate(unsigned long n) { return static_cast<T*>(Alloc::allocate(size_t(n) * sizeof(T))); }

  unsigned long usableRoom() const { return data == allocated && room > capacity ? room : capacity; }

  // A buffer for at least n elements, half as large again where the limits and the memory
  // allow; its size goes to *got. Null when not even n fit.
  T* allocateRoom(unsigned long n, unsigned long* got) const {
    unsigned long want = n + n / 2;
    if (want > kMaxCount) want = kMaxCount;
    if (maximum != 0 && want > maximum) want = maximum;
    if (want > n) {
      if (T* p = allocate(want)) {
        *got = want;
        return p;
      }
    }
    *got = n;
    return allocate(n);
  }

  // The capacity after growing by one step, or 0 when the array may not grow.
  unsigned long grownCapacity() const {
    if ((flags & kArrayFixed) || count >= kMaxCount) return 0;
    if (maximum != 0 && capacity >= maximum) return 0;
    unsigned long n = (unsigned long)count + kGrowStep;
    if (maximum != 0 && maximum < n) n = maximum;
    if (n > kMaxCount) n = kMaxCount;
    return n;
  }

  void construct(unsigned long from, unsigned long to) {
    if (from >= to) return;
    for (unsigned long k = from; k < to; ++k) new (&data[k]) T();
    count = Size(to);
    flags &= uint8_t(~kArraySorted);
  }

  void destroy(unsigned long from, unsigned long to) {
    for (unsigned long k = from; k < to; ++k) data[k].~T();
  }

  T& fallback() const {
    if (count > 0) return data[0];
    static thread_local T scratch;
    scratch = T();
    return scratch;
  }

  // Moves the elements to a buffer of n; false (old buffer kept) when there is no memory.
  bool regrow(unsigned long n) {
    if (n <= usableRoom()) {
      capacity = Size(n);
      return true;
    }
    T* p = allocate(n);
    if (!p) return false;
    relocate(p, n);
    capacity = Size(n);
    return true;
  }

  void relocate(T* p, unsigned long size) {
    if (std::is_trivially_copyable<T>::value) {
      if (count) memcpy(static_cast<void*>(p), static_cast<const void*>(data), count * sizeof(T));
    } else {
      for (unsigned long k = 0; k < count; ++k) new (&p[k]) T(std::move_if_noexcept(data[k]));
      destroy(0, count);
    }
    Alloc::release(data);
    data = p;
    allocated = p;
    room = size;
  }
};

}  // namespace korvan
