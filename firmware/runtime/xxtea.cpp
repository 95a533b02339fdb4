/*
 * Wraps the library's block cipher and looks for update and restore files. A file counts as
 * present when it can be opened for reading; it is closed again at once.
 */
#include "runtime/xxtea.h"

#include "korvan/btea.h"
#include "runtime/files.h"

namespace {

bool probe(const char* path) {
  FILE* file = nullptr;
  if (openFileRead(path, &file) != 0) return false;
  closeFile(&file);
  return true;
}

}  // namespace

void btea(uint32_t* v, int n, const uint32_t key[4]) { korvan::btea(v, n, key); }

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
    // An absent marker is skipped so that it does not count as a failure; after a real failure the
    // loop still tries the remaining marker.
    if (!probe(path)) continue;
    const int r = unlinkFile(path);
    if (r != 0 && result == 0) result = r;
  }
  return result;
}
