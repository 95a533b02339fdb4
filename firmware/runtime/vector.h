// The firmware's array template: contiguous heap-backed elements with a 16-bit count and
// capacity, an optional hard maximum and status flags. Nothing is reported by result
// except by setSize(); failures are recorded in `flags` for callers to test.
// Elements are copied with their own copy constructor and assignment.
#pragma once

#include <new>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <type_traits>

enum VectorFlags : uint8_t {
  VF_SORTED = 0x01,        // set by sort(); cleared when an element is added
  VF_FIXED = 0x02,         // never reallocated
  VF_ALLOC_FAILED = 0x04,  // a constructor or reallocation got no memory (sticky)
  VF_OUT_OF_RANGE = 0x08,  // operator[] was given an index at or past the count (sticky)
};

template <typename T>
class Vector {
public:
  static constexpr uint16_t kGrowStep = 8;
  static constexpr unsigned kMaxCount = 65535;

  T* data;
  uint16_t count;
  uint16_t capacity;
  uint16_t maximum;  // hard limit of the capacity; 0 = none
  uint8_t flags;

  Vector() : data(nullptr), count(0), capacity(0), maximum(0), flags(0) {
    data = allocate(kGrowStep);
    if (data) {
      capacity = kGrowStep;
    } else {
      flags |= VF_ALLOC_FAILED;
    }
  }

  // A fixed array of n elements: capacity and maximum n.
  explicit Vector(uint16_t n) : data(nullptr), count(0), capacity(0), maximum(n), flags(VF_FIXED) {
    if (n == 0) return;
    data = allocate(n);
    if (data) {
      capacity = n;
    } else {
      flags |= VF_ALLOC_FAILED;
    }
  }

  Vector(const Vector&) = delete;
  Vector& operator=(const Vector&) = delete;

  ~Vector() {
    destroy(0, count);
    free(data);
  }

  void append(const T& item) { add(item, false); }

  void insertAt(const T& item, int index) {
    if (index < 0 || index > count) return;
    if (index == count) {
      add(item, true);
      return;
    }
    const T copy(item);  // item may be one of the elements that move
    add(data[count - 1], true);
    for (int j = count - 1; j > index; --j) data[j] = data[j - 1];
    data[index] = copy;
    flags &= ~VF_SORTED;
  }

  T& operator[](unsigned i) {
    if (i < count) return data[i];
    flags |= VF_OUT_OF_RANGE;
    if ((flags & VF_FIXED) || i >= kMaxCount || (maximum != 0 && maximum < i + 1)) return fallback();
    if (capacity < i + 1 && !regrow(uint16_t(i + 1))) {
      flags |= VF_ALLOC_FAILED;
      return fallback();
    }
    construct(count, i + 1);
    return data[i];
  }

  // Read access without growth: past the count it gives the same fallback as above.
  const T& operator[](unsigned i) const { return i < count ? data[i] : const_cast<Vector*>(this)->fallback(); }

  // 0 done, 1 refused (fixed array, beyond the maximum, or no memory).
  uint8_t setSize(unsigned n) {
    if ((flags & VF_FIXED) || n > kMaxCount || (maximum != 0 && maximum < n)) return 1;
    if (n < count) {
      destroy(n, count);
      count = uint16_t(n);
    }
    if (capacity < n && !regrow(uint16_t(n))) {
      flags |= VF_ALLOC_FAILED;
      return 1;
    }
    construct(count, n);
    return 0;
  }

  // Shell sort by T's operator<; equal elements keep their order within a pass.
  void sort() {
    static const uint16_t kGaps[] = {701, 301, 132, 57, 23, 10, 4, 1};
    for (unsigned k = count < 58 ? 4 : 0; k < sizeof(kGaps) / sizeof(kGaps[0]); ++k) {
      const unsigned g = kGaps[k];
      if (g >= count) continue;
      for (unsigned i = g; i < count; ++i) {
        T tmp(data[i]);
        unsigned j = i;
        for (; j >= g && tmp < data[j - g]; j -= g) data[j] = data[j - g];
        data[j] = tmp;
      }
    }
    flags |= VF_SORTED;
  }

  // Binary search after sorting when needed; T compares with K by operator== and operator<.
  template <typename K>
  int find(const K& key) {
    if (count == 0) return -1;
    if (!(flags & VF_SORTED)) sort();
    int lo = 0, hi = count - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (data[mid] == key) return mid;
      if (data[mid] < key) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return -1;
  }

private:
  static T* allocate(unsigned n) { return static_cast<T*>(malloc(size_t(n) * sizeof(T))); }

  void construct(unsigned from, unsigned to) {
    if (from >= to) return;
    for (unsigned k = from; k < to; ++k) new (&data[k]) T();
    count = uint16_t(to);
    flags &= ~VF_SORTED;
  }

  void destroy(unsigned from, unsigned to) {
    for (unsigned k = from; k < to; ++k) data[k].~T();
  }

  // Element 0 when one exists; otherwise a scratch element, so a read never touches
  // memory without an element in it.
  T& fallback() {
    if (count > 0) return data[0];
    static T scratch;
    scratch = T();
    return scratch;
  }

  // Moves the elements to a buffer of n; false (old buffer kept) when there is no memory.
  bool regrow(uint16_t n) {
    T* p = allocate(n);
    if (!p) return false;
    relocate(p);
    capacity = n;
    return true;
  }

  void relocate(T* p) {
    if (std::is_trivially_copyable<T>::value) {
      if (count) memcpy(static_cast<void*>(p), static_cast<const void*>(data), count * sizeof(T));
    } else {
      for (unsigned k = 0; k < count; ++k) new (&p[k]) T(data[k]);
      destroy(0, count);
    }
    free(data);
    data = p;
  }

  // append() and the growth of insertAt(): the item is added at the end when there is room
  // or the array may grow; `recordFailure` marks a failed reallocation in the flags.
  void add(const T& item, bool recordFailure) {
    if (count < capacity) {
      new (&data[count]) T(item);
      ++count;
      flags &= ~VF_SORTED;
      return;
    }
    if ((flags & VF_FIXED) || count >= kMaxCount) return;
    if (maximum != 0 && capacity >= maximum) return;
    unsigned n = count + kGrowStep;
    if (maximum != 0 && maximum < n) n = maximum;
    if (n > kMaxCount) n = kMaxCount;
    T* p = allocate(n);
    if (!p) {
      if (recordFailure) flags |= VF_ALLOC_FAILED;
      return;
    }
    new (&p[count]) T(item);  // before the old buffer goes: item may live in it
    relocate(p);
    capacity = uint16_t(n);
    ++count;
    flags &= ~VF_SORTED;
  }
};
