// A byte ring in the SDRAM pool. One byte always stays free: a ring of size n holds at most
// n - 1 bytes; it is empty when head equals tail.
#pragma once

#include <stdint.h>

class Buffer {
public:
  enum : uint8_t { INITIALISED = 0x01, OWNS_MEMORY = 0x02 };

  Buffer() = default;
  ~Buffer() { deInit(); }
  Buffer(const Buffer&) = delete;
  Buffer& operator=(const Buffer&) = delete;

  // Allocates size bytes and empties the ring; false (size 0) when the pool has no room.
  bool init(uint32_t size);
  void deInit();
  void clear() { head = tail = 0; }
  uint32_t getFull() const { return size ? (size + head - tail) % size : 0; }
  uint32_t getSize() const { return size; }
  bool hasMemory() const { return data != nullptr; }
  // Stores what fits of n bytes (the rest is dropped): the count stored.
  uint32_t write(const uint8_t* src, uint32_t n);
  // Takes at most n bytes: the count taken.
  uint32_t read(uint8_t* dst, uint32_t n);

private:
  uint32_t size = 0;
  uint32_t head = 0;
  uint32_t tail = 0;
  uint8_t* data = nullptr;
  uint8_t flags = 0;
};
