// The companion's form of the firmware's growable array: a count, a capacity that grows by
// 8 entries at a time, an optional hard limit (0 = none) and flags. Appending never throws:
// a list that cannot grow (fixed, at its limit, out of memory) refuses the element. Counts are
// 32-bit; the storage is the firmware's own array core.
#pragma once

#include <stdint.h>

#include <utility>

#include "korvan/fwcore/fwarray.h"

template <class T>
class Vector {
  using Core = korvan::FwArray<T, uint32_t, 0xFFFFFFFFul>;

public:
  enum Flag : uint8_t {
    Sorted = korvan::kArraySorted,
    Fixed = korvan::kArrayFixed,
    AllocFailed = korvan::kArrayAllocFailed,
    OutOfRange = korvan::kArrayOutOfRange,
  };
  static constexpr uint32_t kGrowStep = Core::kGrowStep;

  explicit Vector(uint32_t capacity = 8, uint32_t limit = 0, bool fixed = false) : a(capacity, limit, fixed) {}
  Vector(const Vector& other) : a(other.a.capacity, other.a.maximum, false) { a.copyFrom(other.a); }
  Vector(Vector&& other) noexcept : a(0, 0, false) { a.swap(other.a); }
  Vector& operator=(const Vector& other) {
    if (this != &other) {
      Vector copy(other);
      a.swap(copy.a);
    }
    return *this;
  }
  Vector& operator=(Vector&& other) noexcept {
    if (this != &other) {
      a.swap(other.a);
      other.a.clear();
    }
    return *this;
  }

  uint32_t count() const { return a.count; }
  uint32_t size() const { return a.count; }
  bool isEmpty() const { return a.count == 0; }
  uint32_t capacity() const { return a.capacity; }
  uint32_t limit() const { return a.maximum; }
  uint8_t flags() const { return a.flags; }
  bool isSorted() const { return a.flags & Sorted; }
  void setSorted(bool sorted) { sorted ? a.flags |= Sorted : a.flags &= uint8_t(~Sorted); }
  void setFixed(bool fixed) { fixed ? a.flags |= Fixed : a.flags &= uint8_t(~Fixed); }

  // Appends a copy; false (and nothing changed) when the list cannot grow.
  bool append(const T& value) { return a.add(value); }
  bool append(T&& value) { return a.add(std::move(value)); }

  void removeAt(uint32_t index) { a.removeAt(index); }
  void clear() { a.clear(); }

  // Index access; an index past the end is noted and the first entry (or, in an empty
  // list, a scratch value) is given instead.
  T& operator[](uint32_t index) { return a.at(index); }
  const T& operator[](uint32_t index) const { return const_cast<Core&>(a).at(index); }
  T& last() { return a.at(a.count - 1); }

  T* begin() { return a.data; }
  T* end() { return a.data + a.count; }
  const T* begin() const { return a.data; }
  const T* end() const { return a.data + a.count; }

  // Shell sort with the halving gaps n/2, n/4, ..., 1; `less(a, b)` is the ordering.
  template <class Less>
  void shellSort(Less less) {
    a.sortHalving(less);
  }

private:
  Core a;
};
