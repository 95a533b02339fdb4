/*
 * Keeps bytes between a writer and a reader in ring memory that init allocates and deInit frees;
 * head marks the next write, tail the next read, and both wrap at size.
 */
#include "lua/buffer.h"

#include <string.h>

#include "runtime/sdram.h"

bool Buffer::init(uint32_t bytes) {
  deInit();
  if (bytes == 0) return false;
  data = static_cast<uint8_t*>(sdram_malloc(bytes));
  if (!data) return false;
  size = bytes;
  head = tail = 0;
  flags = INITIALISED | OWNS_MEMORY;
  return true;
}

void Buffer::deInit() {
  if ((flags & OWNS_MEMORY) && data) sdram_free(data);
  data = nullptr;
  size = 0;
  head = tail = 0;
  flags = 0;
}

uint32_t Buffer::write(const uint8_t* src, uint32_t n) {
  if (!data || size < 2 || n == 0) return 0;
  if (head >= size) head = 0;
  // With size 8, head 6 and tail 2, four bytes are held and three fit: two go to the end, one to
  // the start, and head becomes 1.
  const uint32_t space = size - 1 - getFull();
  if (n > space) n = space;
  const uint32_t first = n < size - head ? n : size - head;
  memcpy(data + head, src, first);
  memcpy(data, src + first, n - first);
  head = (head + n) % size;
  return n;
}

uint32_t Buffer::read(uint8_t* dst, uint32_t n) {
  if (!data || size == 0) return 0;
  if (tail >= size) tail = 0;
  const uint32_t held = getFull();
  if (n > held) n = held;
  const uint32_t first = n < size - tail ? n : size - tail;
  memcpy(dst, data + tail, first);
  memcpy(dst + first, data, n - first);
  tail = (tail + n) % size;
  return n;
}
