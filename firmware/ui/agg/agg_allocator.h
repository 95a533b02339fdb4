// Memory of every AGG container: the SDRAM heap. AGG includes this header in place of its own
// allocator when AGG_CUSTOM_ALLOCATOR is defined, which the display library does for all its
// users, so every unit that instantiates AGG's templates shares these definitions.
#pragma once

#include <new>

namespace aggmem {
// A block of the SDRAM heap; the general heap when the pool is exhausted, so AGG never gets
// a null pointer it would write through.
void* allocate(unsigned long bytes);
// Frees a block from either heap.
void release(void* p);
// Blocks currently taken from the SDRAM heap and from the general heap (for tests).
unsigned long sdramBlocks();
unsigned long fallbackBlocks();
}  // namespace aggmem

namespace agg {
template <class T>
struct pod_allocator {
  static T* allocate(unsigned num) {
    return static_cast<T*>(aggmem::allocate((unsigned long)num * sizeof(T)));
  }
  static void deallocate(T* ptr, unsigned) { aggmem::release(ptr); }
};

template <class T>
struct obj_allocator {
  static T* allocate() {
    void* p = aggmem::allocate(sizeof(T));
    return new (p) T;
  }
  static void deallocate(T* ptr) {
    if (!ptr) return;
    ptr->~T();
    aggmem::release(ptr);
  }
};
}  // namespace agg
