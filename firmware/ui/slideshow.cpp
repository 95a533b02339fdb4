/*
 * Finds the neighbouring picture in one pass over the folder, without building or sorting a list.
 * The path string is both the input and the result, and it is the only thing loaded from and saved
 * to the JSON file. Nothing is cached between steps, so files added or removed meanwhile are taken
 * into account.
 */
#include "ui/slideshow.h"

#include <string.h>
#include <strings.h>

#include "runtime/files.h"
#include "runtime/json.h"

namespace slideshow {

namespace {

constexpr uint8_t kSkippedAttributes = 0x10 | 0x02 | 0x04;

bool acceptAll(JsonValue*, JsonError*, void*) { return true; }

}  // namespace

bool isPictureName(const char* name) {
  // Only the text after the last dot counts: "a.b.PNG" is a picture, "a.png.bak" is not.
  const char* dot = strrchr(name, '.');
  if (!dot) return false;
  return strcasecmp(dot + 1, "png") == 0 || strcasecmp(dot + 1, "jpg") == 0 || strcasecmp(dot + 1, "jpeg") == 0;
}

void step(String& path, bool backwards) {
  // The folder: the path itself when it names one, else the path without its last component.
  String folder(path);
  DIR* probe = nullptr;
  if (folder.length && openDir(folder.data, &probe) == 0) {
    closeDir(&probe);
  } else {
    // "./Img/b.png" is cut at index 5 and leaves "./Img". A bare file name leaves an empty folder,
    // and the candidates below then get no prefix, so they still compare with the path.
    int cut = -1;
    for (int i = 0; i < folder.length; ++i)
      if (folder.data[i] == '/' || folder.data[i] == '\\') cut = i;
    if (cut < 0)
      folder.clear();
    else
      folder.data[folder.length = uint8_t(cut)] = 0;
  }

  String best, extreme, candidate;
  bool haveBest = false, haveExtreme = false;
  const char* current = path.data ? path.data : "";
  DIR* dir = nullptr;
  if (openDir(folder.data, &dir) == 0) {
    FileFolder entry;
    while (readDir(folder.data, &dir, &entry, 0) == 0) {
      if (!entry.name.data || !entry.name.data[0]) break;
      if (entry.name.data[0] == '.' || (entry.attributes & kSkippedAttributes)) continue;
      if (!isPictureName(entry.name.data)) continue;
      candidate.clear();
      if (folder.length) {
        candidate.append(folder);
        candidate.append('/');
      }
      // A name that cannot be appended is skipped, as an incomplete path must not take part in the
      // comparison.
      if (candidate.append(entry.name) != 0) continue;
      const int c = strcasecmp(candidate.data, current);
      // Among a, b and c, going forwards from b finds c; from c nothing is greater, so the
      // extreme, a, is used. A path that is the folder itself is a prefix of its candidates and
      // sorts before them: forwards picks the first, backwards finds nothing smaller and falls to
      // the last.
      if ((!backwards && c > 0 && (!haveBest || strcasecmp(candidate.data, best.data) < 0)) ||
          (backwards && c < 0 && (!haveBest || strcasecmp(candidate.data, best.data) > 0))) {
        best.assign(candidate);
        haveBest = true;
      }
      // The wrap-around target: the first (forwards) or the last (backwards) of all.
      if (!haveExtreme || (!backwards && strcasecmp(candidate.data, extreme.data) < 0) ||
          (backwards && strcasecmp(candidate.data, extreme.data) > 0)) {
        extreme.assign(candidate);
        haveExtreme = true;
      }
    }
    closeDir(&dir);
  }
  if (haveBest)
    path.assign(best);
  else if (haveExtreme)
    path.assign(extreme);
  else
    path.clear();
}

void loadPath(String& path) {
  Json json;
  if (json.Parse(ReadChunk, acceptAll, kDataFile, nullptr) != JSON_OK) return;
  JsonValue* root = json.getRoot();
  if (!root || root->grammar != JSON_OBJECT) return;
  const String* stored = Json::findString(root->getObject(), "Path");
  path.assign(stored ? stored->data : kStartPath);
}

int savePath(const String& path) {
  Json w;
  if (w.openFile(WriteBuffer, kDataFile) != JSON_OK) return kSaveFailed;
  w.openObject();
  w.openObjectVar("Path");
  w.addString(path.data ? path.data : "");
  w.closeObjectVar();
  w.closeObject();
  // A failure that shows only when the file is closed also counts as not saved.
  return w.closeFile() == JSON_OK ? 0 : kSaveFailed;
}

}  // namespace slideshow
