#include "runtime/xxtea.h"

#include "runtime/files.h"

namespace {

constexpr uint32_t kDelta = 0x9E3779B9u;

inline uint32_t mix(uint32_t y, uint32_t z, uint32_t sum, unsigned p, unsigned e,
                    const uint32_t key[4]) {
  return (((z >> 5) ^ (y << 2)) + ((y >> 3) ^ (z << 4))) ^ ((sum ^ y) + (key[(p & 3) ^ e] ^ z));
}

bool probe(const char* path) {
  FILE* file = nullptr;
  if (openFileRead(path, &file) != 0) return false;
  closeFile(&file);
  return true;
}

}  // namespace

void btea(uint32_t* v, int n, const uint32_t key[4]) {
  if (n > 1) {
    const unsigned count = unsigned(n);
    unsigned rounds = 6 + 52 / count;
    uint32_t sum = 0;
    uint32_t z = v[count - 1];
    uint32_t y;
    do {
      sum += kDelta;
      const unsigned e = (sum >> 2) & 3;
      unsigned p;
      for (p = 0; p < count - 1; p++) {
        y = v[p + 1];
        z = v[p] += mix(y, z, sum, p, e, key);
      }
      y = v[0];
      z = v[count - 1] += mix(y, z, sum, p, e, key);
    } while (--rounds);
  } else if (n < -1) {
    const unsigned count = 0u - unsigned(n);
    unsigned rounds = 6 + 52 / count;
    uint32_t sum = rounds * kDelta;
    uint32_t y = v[0];
    uint32_t z;
    do {
      const unsigned e = (sum >> 2) & 3;
      unsigned p;
      for (p = count - 1; p > 0; p--) {
        z = v[p - 1];
        y = v[p] -= mix(y, z, sum, p, e, key);
      }
      z = v[count - 1];
      y = v[0] -= mix(y, z, sum, p, e, key);
      sum -= kDelta;
    } while (--rounds);
  }
}

const uint32_t* BTEA_GetKey(uint8_t) { return nullptr; }

bool isUpdateFile1() { return probe("/Update/lurvan.bin"); }
bool isUpdateFile2() { return probe("/Update/mivor.bin"); }
bool isUpdateFileDornet() { return probe("/Update/kestin.bin") || probe("/Update/jorvec.bin"); }
namespace {
const char* const kBackupMarkers[] = {"./Backup.jsn", "./Config/Backup.jsn"};
}  // namespace

bool isBackupFile() {
  for (const char* path : kBackupMarkers)
    if (probe(path)) return true;
  return false;
}

int removeBackupFiles() {
  int result = 0;
  for (const char* path : kBackupMarkers) {
    if (!probe(path)) continue;
    const int r = unlinkFile(path);
    if (r != 0 && result == 0) result = r;
  }
  return result;
}
