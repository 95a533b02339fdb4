// The pinyin dictionary of the Chinese text entry: every syllable with the characters read
// with it, in the order they are offered. Entries are grouped by first letter a-z; ü is v.
#pragma once

#include <stdint.h>

struct ZhIndexEntry {
  const char* syllable;
  const char* chars;  // UTF-8
};

constexpr int kZhIndexEntries = 406;
extern const ZhIndexEntry ZH_index_full[kZhIndexEntries];
// Number of entries of each first letter a-z.
extern const uint8_t ZH_index_leng[26];
extern const ZhIndexEntry ZH_index_empty;
