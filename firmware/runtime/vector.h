// The firmware's array template: contiguous heap-backed elements with a 16-bit count and
// capacity, an optional hard maximum and status flags. Nothing is reported by result
// except by setSize(); failures are recorded in `flags` for callers to test.
// Elements are copied with their own copy constructor and assignment.
#pragma once

#include <stdint.h>

#include "korvan/fwcore/fwarray.h"

enum VectorFlags : uint8_t {
  VF_SORTED = korvan::kArraySorted,              // set by sort(); cleared when an element is added
  VF_FIXED = korvan::kArrayFixed,                // never reallocated
  VF_ALLOC_FAILED = korvan::kArrayAllocFailed,   // a constructor or reallocation got no memory (sticky)
  VF_OUT_OF_RANGE = korvan::kArrayOutOfRange,    // operator[] was given an index at or past the count (sticky)
};

template <typename T>
class Vector : public korvan::FwArray<T, uint16_t, 65535> {
  using Base = korvan::FwArray<T, uint16_t, 65535>;

public:
  static constexpr uint16_t kGrowStep = 8;
  static constexpr unsigned kMaxCount = 65535;

  Vector() : Base(kGrowStep, 0, false) {}
  // A fixed array of n elements: capacity and maximum n.
  explicit Vector(uint16_t n) : Base(n, n, true) {}

  void append(const T& item) { this->add(item, false); }

  void insertAt(const T& item, int index) {
    if (index >= 0) Base::insertAt(item, unsigned(index));
  }

  // Past the count the array grows to hold the index where it may.
  T& operator[](unsigned i) { return this->atGrowing(i); }
  // Read access without growth: past the count it gives the same fallback as above.
  const T& operator[](unsigned i) const { return this->peek(i); }

  // 0 done, 1 refused (fixed array, beyond the maximum, or no memory).
  uint8_t setSize(unsigned n) { return Base::setSize(n) ? 0 : 1; }

  // Shell sort by T's operator<; equal elements keep their order within a pass.
  void sort() {
    this->sortShifting([](const T& a, const T& b) { return a < b; });
  }

  // Binary search after sorting when needed; T compares with K by operator== and operator<.
  template <typename K>
  int find(const K& key) {
    if (this->count == 0) return -1;
    if (!(this->flags & VF_SORTED)) sort();
    int lo = 0, hi = this->count - 1;
    while (lo <= hi) {
      const int mid = (lo + hi) / 2;
      if (this->data[mid] == key) return mid;
      if (this->data[mid] < key) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return -1;
  }
};
