// The companion's form of the firmware's growable array: a count, a capacity that grows by
// 8 entries at a time, an optional hard limit (0 = none) and flags. Appending never throws:
// a list that cannot grow (fixed, at its limit, out of memory) refuses the element.
#pragma once

#include <stdint.h>

#include <new>
#include <utility>
#include <vector>

template <class T>
class Vector {
public:
  enum Flag : uint8_t { Sorted = 1, Fixed = 2, AllocFailed = 4, OutOfRange = 8 };
  static constexpr uint32_t kGrowStep = 8;

  explicit Vector(uint32_t capacity = 8, uint32_t limit = 0, bool fixed = false)
      : cap(capacity), lim(limit), flagBits(fixed ? Fixed : 0) {
    if (lim && cap > lim) cap = lim;
    reserveStorage(cap);
  }
  Vector(const Vector& other) : cap(other.cap), lim(other.lim), flagBits(other.flagBits) {
    reserveStorage(cap);
    try {
      items = other.items;
    } catch (const std::bad_alloc&) {
      flagBits |= AllocFailed;
    }
  }
  Vector(Vector&& other) noexcept
      : items(std::move(other.items)), cap(other.cap), lim(other.lim), flagBits(other.flagBits) {
    other.items.clear();
  }
  Vector& operator=(const Vector& other) {
    if (this != &other) {
      Vector copy(other);
      *this = std::move(copy);
    }
    return *this;
  }
  Vector& operator=(Vector&& other) noexcept {
    items = std::move(other.items);
    cap = other.cap;
    lim = other.lim;
    flagBits = other.flagBits;
    other.items.clear();
    return *this;
  }

  uint32_t count() const { return uint32_t(items.size()); }
  uint32_t size() const { return count(); }
  bool isEmpty() const { return items.empty(); }
  uint32_t capacity() const { return cap; }
  uint32_t limit() const { return lim; }
  uint8_t flags() const { return flagBits; }
  bool isSorted() const { return flagBits & Sorted; }
  void setSorted(bool sorted) { sorted ? flagBits |= Sorted : flagBits &= uint8_t(~Sorted); }
  void setFixed(bool fixed) { fixed ? flagBits |= Fixed : flagBits &= uint8_t(~Fixed); }

  // Appends a copy; false (and nothing changed) when the list cannot grow.
  bool append(const T& value) {
    if (!makeRoom()) return false;
    try {
      items.push_back(value);
    } catch (const std::bad_alloc&) {
      flagBits |= AllocFailed;
      return false;
    }
    flagBits &= uint8_t(~Sorted);
    return true;
  }
  bool append(T&& value) {
    if (!makeRoom()) return false;
    try {
      items.push_back(std::move(value));
    } catch (const std::bad_alloc&) {
      flagBits |= AllocFailed;
      return false;
    }
    flagBits &= uint8_t(~Sorted);
    return true;
  }

  void removeAt(uint32_t index) {
    if (index < count()) items.erase(items.begin() + index);
  }
  void clear() { items.clear(); }

  // Index access; an index past the end is noted and the first entry (or, in an empty
  // list, a scratch value) is given instead.
  T& operator[](uint32_t index) { return at(index); }
  const T& operator[](uint32_t index) const { return const_cast<Vector*>(this)->at(index); }
  T& last() { return at(count() - 1); }

  T* begin() { return items.data(); }
  T* end() { return items.data() + items.size(); }
  const T* begin() const { return items.data(); }
  const T* end() const { return items.data() + items.size(); }

  // Shell sort with the halving gaps n/2, n/4, ..., 1; `less(a, b)` is the ordering.
  template <class Less>
  void shellSort(Less less) {
    uint32_t n = count();
    for (uint32_t gap = n / 2; gap > 0; gap /= 2) {
      for (uint32_t i = gap; i < n; i++) {
        for (uint32_t j = i; j >= gap && less(items[j], items[j - gap]); j -= gap)
          std::swap(items[j], items[j - gap]);
      }
    }
    flagBits |= Sorted;
  }

private:
  void reserveStorage(uint32_t n) {
    try {
      items.reserve(n);
    } catch (const std::bad_alloc&) {
      flagBits |= AllocFailed;
    }
  }
  bool makeRoom() {
    if (count() < cap) return true;
    if (flagBits & Fixed) return false;
    uint32_t next = cap + kGrowStep;
    if (lim && next > lim) next = lim;
    if (next <= count()) return false;
    try {
      items.reserve(next);
    } catch (const std::bad_alloc&) {
      flagBits |= AllocFailed;
      return false;
    }
    cap = next;
    return true;
  }
  T& at(uint32_t index) {
    if (index < count()) return items[index];
    flagBits |= OutOfRange;
    if (!items.empty()) return items[0];
    static thread_local T scratch;
    scratch = T();
    return scratch;
  }

  std::vector<T> items;
  uint32_t cap;
  uint32_t lim;
  uint8_t flagBits;
};
