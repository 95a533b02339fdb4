// List operations the model needs beyond Vector's own: checked access, removal, emptying
// and the deep copy used by activation and the flight-mode copies.
#pragma once

#include <new>
#include <stdlib.h>

#include "runtime/vector.h"

template <typename T>
inline int vcount(const Vector<T>& v) {
  return v.count;
}

// The element at index, or null when index is negative or at or past the count.
template <typename T>
inline T* checkedAt(Vector<T>& v, int index) {
  return (index >= 0 && index < v.count) ? &v.data[index] : nullptr;
}
template <typename T>
inline const T* checkedAt(const Vector<T>& v, int index) {
  return (index >= 0 && index < v.count) ? &v.data[index] : nullptr;
}

// Appends a copy; false when the list is full or had no memory.
template <typename T>
inline bool appendItem(Vector<T>& v, const T& item) {
  const uint16_t before = v.count;
  v.append(item);
  return v.count == before + 1;
}

// Removes element index: the later elements move down one place and the last is destroyed.
// False for an index outside the list.
template <typename T>
inline bool removeAt(Vector<T>& v, int index) {
  if (index < 0 || index >= v.count) return false;
  for (int j = index; j + 1 < v.count; ++j) v.data[j] = v.data[j + 1];
  v.data[v.count - 1].~T();
  --v.count;
  return true;
}

// Removes the last count - n elements.
template <typename T>
inline void truncateTo(Vector<T>& v, int n) {
  while (v.count > n && n >= 0) removeAt(v, v.count - 1);
}

template <typename T>
inline void clearVector(Vector<T>& v) {
  truncateTo(v, 0);
  v.flags &= uint8_t(~VF_SORTED);
}

// Deep copy: this list's elements are dropped; the storage grows (to the source's capacity)
// only when the source holds more elements than it; elements, count, maximum and the sorted
// flag come from the source. Without memory the list stays empty and is flagged.
template <typename T>
void copyVector(Vector<T>& dst, const Vector<T>& src) {
  if (&dst == &src) return;
  clearVector(dst);
  if (src.count > dst.capacity) {
    const uint16_t cap = src.capacity > src.count ? src.capacity : src.count;
    T* p = static_cast<T*>(malloc(size_t(cap) * sizeof(T)));
    if (!p) {
      dst.flags |= VF_ALLOC_FAILED;
      return;
    }
    free(dst.data);
    dst.data = p;
    dst.capacity = cap;
  }
  for (uint16_t i = 0; i < src.count; ++i) new (&dst.data[i]) T(src.data[i]);
  dst.count = src.count;
  dst.maximum = src.maximum;
  dst.flags = uint8_t((dst.flags & ~VF_SORTED) | (src.flags & VF_SORTED));
}

// A fixed list of capacity N whose copies are deep copies (copyVector): records that hold
// one can use their implicit copy operations.
template <typename T, uint16_t N>
class FixedList : public Vector<T> {
public:
  FixedList() : Vector<T>(N) {}
  FixedList(const FixedList& o) : Vector<T>(N) { copyVector(*this, o); }
  FixedList& operator=(const FixedList& o) {
    copyVector(*this, o);
    return *this;
  }
};
