/*
 * Copies a model file under the number after the highest one in the model memory. copyModel checks
 * the name, has highestModelNumber walk the model list, builds the new name and lets
 * copyModelBytes do the transfer through a temporary file. The result is 0 on success, 2 when a
 * file operation failed and 4 when the copy was refused before anything was written. newName is
 * filled just on success.
 */
#include "menus/modelcopy.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "menus/modellist.h"
#include "runtime/files.h"

namespace {

constexpr int kCopyNumberChars = 4;
constexpr int kCopyLastNumber = 9999;
constexpr int kCopyFailed = 2;
constexpr int kCopyRefused = 4;
constexpr const char* kCopyTemp = "./Model/copy.tmp";

// The number in front of a model file's name, or -1.
int copyNumberOf(const char* fileName) {
  int n = 0;
  for (int i = 0; i < kCopyNumberChars; ++i) {
    // The closing zero is no digit either, so a name shorter than four characters ends the loop
    // within the string.
    if (!isdigit(static_cast<unsigned char>(fileName[i]))) return -1;
    n = n * 10 + (fileName[i] - '0');
  }
  return n;
}

// The highest number of the model memory, or -1 when no model file carries one.
int highestModelNumber() {
  int highest = -1, total = 0;
  // total is 0 until the first getModels call sets it, so the first page is requested without
  // looking at it.
  for (int first = 0; first == 0 || first < total; first += kModelPageSize) {
    Vector<ModelListItem>* page = getModels(first, &total, nullptr, nullptr, false);
    if (!page) break;
    for (unsigned i = 0; i < page->count; ++i) {
      const int n = copyNumberOf(page->data[i].fileName);
      if (n > highest) highest = n;
    }
    // Each page belongs to this loop and is freed before the next is requested.
    delete page;
  }
  return highest;
}

// Copies the bytes of one card file into another through a temporary file of its folder.
int copyModelBytes(const char* from, const char* to) {
  FILE* in = nullptr;
  if (openFileRead(from, &in) != 0) return kCopyFailed;
  FILE* out = nullptr;
  if (openFileWrite(kCopyTemp, &out) != 0) {
    closeFile(&in);
    return kCopyFailed;
  }
  char buffer[512];
  int rc = 0;
  for (;;) {
    int count = 0;
    if (readFile(buffer, sizeof buffer, &in, &count) != 0) {
      rc = kCopyFailed;
      break;
    }
    if (count <= 0) break;
    if (writeFile(buffer, unsigned(count), &out) != 0) {
      rc = kCopyFailed;
      break;
    }
  }
  closeFile(&in);
  // Buffered data may be written as late as the close, so an error here counts as a failed copy
  // and must be known before the move.
  if (closeFile(&out) != 0) rc = kCopyFailed;
  if (rc == 0 && moveFile(kCopyTemp, to) != 0) rc = kCopyFailed;
  if (rc != 0) unlinkFile(kCopyTemp);
  return rc;
}

}  // namespace

int copyModel(const char* fileName, char* newName, size_t newNameSize) {
  if (!fileName || !newName || newNameSize < sizeof ModelListItem::fileName) return kCopyRefused;
  const size_t length = strlen(fileName);
  // Something must follow the four digits. The new name is as long as the old one, so this upper
  // limit makes it fit as well.
  if (length <= size_t(kCopyNumberChars) || length >= sizeof ModelListItem::fileName ||
      strchr(fileName, '/') || strchr(fileName, '\\') || copyNumberOf(fileName) < 0)
    return kCopyRefused;
  const int highest = highestModelNumber();
  // After 9999 the next number would need a fifth digit and no longer fit the name's pattern.
  if (highest < 0 || highest >= kCopyLastNumber) return kCopyRefused;
  char name[sizeof ModelListItem::fileName];
  // With 41 as the highest number, "0007abc" becomes "0042abc".
  snprintf(name, sizeof name, "%04d%s", highest + 1, fileName + kCopyNumberChars);
  char from[48], to[48];
  snprintf(from, sizeof from, "./Model/%s", fileName);
  snprintf(to, sizeof to, "./Model/%s", name);
  FileFolder existing;
  // The source must exist and the target must not, so an existing model file is not replaced.
  if (!fileInfo(from, &existing) || fileInfo(to, &existing)) return kCopyRefused;
  const int rc = copyModelBytes(from, to);
  if (rc == 0) {
    strncpy(newName, name, newNameSize - 1);
    newName[newNameSize - 1] = 0;
  }
  return rc;
}
