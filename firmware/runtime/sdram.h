// The SDRAM heap: a Two-Level Segregated Fit pool that allocates and frees in constant
// time. Payloads are 32-byte aligned and sized in steps of 32 bytes. No locking: every
// user runs on the firmware thread. The host turns `sdram_heap` into the pool once with
// init_memory_pool() before the firmware thread starts.
#pragma once

#include <stddef.h>
#include <stdint.h>

constexpr size_t kSdramSize = 8388608;  // 8 MiB
constexpr size_t kTlsfControlSize = 6264;
constexpr size_t kTlsfMinPool = 6520;  // the control structure and 8 block headers

extern uint8_t sdram_heap[kSdramSize];

// Makes `pool` (8-byte aligned, at least kTlsfMinPool bytes) a pool; gives the size of its
// first free block, or -1 when the pool is null, too small or misaligned.
long init_memory_pool(size_t size, void* pool);

void* tlsf_malloc(size_t size, void* pool);
void tlsf_free(void* ptr, void* pool);
// Null allocates; size 0 frees and gives null; on failure null with the block untouched.
void* tlsf_realloc(void* ptr, size_t size, void* pool);

// Bytes of allocated blocks with their headers, plus the control structure and the end
// sentinel; and its high-water mark.
size_t get_used_size(void* pool);
size_t get_max_size(void* pool);

void* sdram_malloc(size_t size);
void* sdram_realloc(void* ptr, size_t size);
void sdram_free(void* ptr);
