// Corrected Block TEA (XXTEA), shared by the firmware and the companion.
#pragma once

#include <stdint.h>

namespace korvan {

constexpr uint32_t kBteaDelta = 0x9E3779B9u;

inline uint32_t bteaMix(uint32_t y, uint32_t z, uint32_t sum, unsigned p, unsigned e,
                        const uint32_t key[4]) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

// Enciphers n words in place when n > 1, deciphers -n words when n < -1; |n| <= 1 does nothing.
inline void btea(uint32_t* v, int n, const uint32_t key[4]) {
  if (n > 1) {
    const unsigned count = unsigned(n);
    unsigned rounds = 6 + 52 / count;
    uint32_t sum = 0;
    uint32_t z = v[count - 1];
    uint32_t y;
    do {
      sum += kBteaDelta;
      const unsigned e = (sum >> 2) & 3;
      unsigned p;
      for (p = 0; p < count - 1; p++) {
        y = v[p + 1];
        z = v[p] += bteaMix(y, z, sum, p, e, key);
      }
      y = v[0];
      z = v[count - 1] += bteaMix(y, z, sum, p, e, key);
    } while (--rounds);
  } else if (n < -1) {
    const unsigned count = 0u - unsigned(n);
    unsigned rounds = 6 + 52 / count;
    uint32_t sum = rounds * kBteaDelta;
    uint32_t y = v[0];
    uint32_t z;
    do {
      const unsigned e = (sum >> 2) & 3;
      unsigned p;
      for (p = count - 1; p > 0; p--) {
        z = v[p - 1];
        y = v[p] -= bteaMix(y, z, sum, p, e, key);
      }
      z = v[count - 1];
      y = v[0] -= bteaMix(y, z, sum, p, e, key);
      sum -= kBteaDelta;
    } while (--rounds);
  }
}

}  // namespace korvan
