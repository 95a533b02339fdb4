#include "menus/modellist.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>
#include <strings.h>

#include "model/model.h"
#include "runtime/config.h"
#include "runtime/files.h"

namespace {

constexpr const char* kModelFolder = "./Model";
constexpr const char* kSwapTemp = "./Model/swap.tmp";
constexpr int kNumberChars = 4;
constexpr int kRenameFailed = 2;
constexpr int kRefused = 4;

struct ModelFileName {
  char name[sizeof ModelListItem::fileName];
  bool operator<(const ModelFileName& other) const { return strcmp(name, other.name) < 0; }
};

bool isModelFile(const char* name) {
  const size_t n = strlen(name);
  return n > 4 && n < sizeof ModelListItem::fileName && name[0] != '.' &&
         strcasecmp(name + n - 4, ".jsn") == 0;
}

// A name of the model memory: no separators, not "." or "..", fits the list's field.
bool isPlainName(const char* name) {
  const size_t n = name ? strlen(name) : 0;
  if (n == 0 || n >= sizeof ModelListItem::fileName) return false;
  if (strchr(name, '/') || strchr(name, '\\')) return false;
  return strcmp(name, ".") != 0 && strcmp(name, "..") != 0;
}

bool modelPath(const char* name, char* out, size_t size) {
  const int n = snprintf(out, size, "%s/%s", kModelFolder, name);
  return n > 0 && size_t(n) < size;
}

// Every model file of the folder, sorted by name.
void listModelFiles(Vector<ModelFileName>& files) {
  DIR* dir = nullptr;
  if (openDir(kModelFolder, &dir) != 0) return;
  FileFolder entry;
  while (readDir(kModelFolder, &dir, &entry, 0) == 0) {
    const char* name = entry.name.data;
    if (!name || !name[0]) break;
    if ((entry.attributes & kAttrDirectory) || !isModelFile(name)) continue;
    ModelFileName f;
    memset(f.name, 0, sizeof f.name);
    memcpy(f.name, name, strlen(name));
    files.append(f);
    if (files.flags & VF_ALLOC_FAILED) break;
  }
  closeDir(&dir);
  files.sort();
}

void readItem(const char* name, int16_t position, ModelListItem& item) {
  clearModelListItem(item);
  memcpy(item.fileName, name, strlen(name));
  item.position = position;
  char path[48];
  if (!modelPath(name, path, sizeof path)) return;
  FileFolder info;
  if (fileInfo(path, &info)) item.date = info.date;
  Json json;
  json.Parse(ReadChunk, parseModelsCallback, path, &item);
}

bool isCurrent(const char* fileName) { return strcmp(fileName, config.modelFile) == 0; }

// The file name's part after the number.
const char* tail(const char* fileName) { return fileName + kNumberChars; }

void setName(char* field, size_t size, const char* name) {
  memset(field, 0, size);
  memcpy(field, name, strlen(name));
}

// The settings and the current model name the model's file.
void nameCurrent(const char* fileName) {
  config.setModelFile(fileName);
  Model* model = config.getModel();
  model->startEditing();
  setName(model->fileName, sizeof model->fileName, fileName);
  model->finishEditing(false);
}

// As nameCurrent, and the settings are saved at once: a start-up after a crash must find the
// file the model is in.
int followCurrent(const char* fileName) {
  nameCurrent(fileName);
  return config.save();
}

// Whether the numbers of the files, in the order of the list, rise strictly: only then does
// an exchange of the parts after the numbers move two models past each other alone.
bool numbersRise(const Vector<ModelFileName>& files) {
  for (int i = 1; i < files.count; ++i)
    if (strncmp(files.data[i - 1].name, files.data[i].name, kNumberChars) >= 0) return false;
  return true;
}

// Gives every model file the number of its place in the list (keeping what follows the
// number), so that the numbers rise. The entries a and b follow their files, and so do the
// settings when the current model's file is renamed. A file whose new name another file
// still holds waits for that one to move on; the order of the list stays as it was.
int renumber(Vector<ModelFileName>& files, ModelListItem& a, ModelListItem& b) {
  if (files.count > 9999) return kRefused;
  bool pending = true;
  for (int pass = 0; pending && pass <= files.count; ++pass) {
    pending = false;
    for (int i = 0; i < files.count; ++i) {
      char* name = files.data[i].name;
      char wanted[sizeof files.data[i].name];
      snprintf(wanted, sizeof wanted, "%04d%s", i + 1, tail(name));
      if (strcmp(wanted, name) == 0) continue;
      char from[48], to[48];
      if (!modelPath(name, from, sizeof from) || !modelPath(wanted, to, sizeof to))
        return kRefused;
      if (fileInfo(to, nullptr)) {
        pending = true;
        continue;
      }
      if (moveFile(from, to) != 0) return kRenameFailed;
      if (isCurrent(name)) {
        const int saved = followCurrent(wanted);
        if (saved != 0) {
          if (moveFile(to, from) == 0) nameCurrent(name);
          return saved;
        }
      }
      if (strcmp(a.fileName, name) == 0) setName(a.fileName, sizeof a.fileName, wanted);
      if (strcmp(b.fileName, name) == 0) setName(b.fileName, sizeof b.fileName, wanted);
      setName(name, sizeof files.data[i].name, wanted);
    }
  }
  return pending ? kRenameFailed : 0;
}

}  // namespace

void clearModelListItem(ModelListItem& item) {
  item.receiverId = 0;
  item.name.clear();
  item.type = 1;
  memset(item.fileName, 0, sizeof item.fileName);
  item.position = 0;
  item.date = 0;
  item.description.clear();
}

void copyModelListItem(ModelListItem& to, const ModelListItem& from) {
  to.receiverId = from.receiverId;
  to.name.assign(from.name);
  to.type = from.type;
  memcpy(to.fileName, from.fileName, sizeof to.fileName);
  to.position = from.position;
  to.date = from.date;
  to.description.assign(from.description);
}

bool parseModelsCallback(JsonValue* value, JsonError* error, void* user) {
  Vector<JsonKeyValue*>* members = value->grammar == JSON_OBJECT ? value->getObject() : nullptr;
  String* type = members ? Json::findString(members, "Type") : nullptr;
  if (!type) return true;
  if (strcasecmp(type->data, "Global") != 0) return false;
  ModelListItem* item = static_cast<ModelListItem*>(user);
  if (int32_t* id = Json::findInt(members, "Receiver-ID")) item->receiverId = *id;
  if (int32_t* t = Json::findInt(members, "Model-Type")) item->type = *t < 1 ? 1 : *t > 4 ? 4 : *t;
  if (String* name = Json::findString(members, "Name")) item->name.assign(*name);
  if (String* desc = Json::findString(members, "Desc")) item->description.assign(*desc);
  *error = kModelHeaderRead;
  return false;
}

Vector<ModelListItem>* getModels(int first, int* total, ModelListItem* previous,
                                 ModelListItem* next, bool fillNeighbours) {
  Vector<ModelFileName> files;
  listModelFiles(files);
  const int count = files.count;
  if (total) *total = count;
  if (first < 0) first = 0;
  Vector<ModelListItem>* page = new Vector<ModelListItem>();
  for (int i = first; i < count && i < first + kModelPageSize; ++i) {
    page->append(ModelListItem());
    if (page->count == 0 || (page->flags & VF_ALLOC_FAILED)) break;
    readItem(files.data[i].name, int16_t(i + 1), page->data[page->count - 1]);
  }
  if (fillNeighbours) {
    if (previous) {
      if (first > 0 && first - 1 < count)
        readItem(files.data[first - 1].name, int16_t(first), *previous);
      else
        clearModelListItem(*previous);
    }
    if (next) {
      const int after = first + kModelPageSize;
      if (after < count)
        readItem(files.data[after].name, int16_t(after + 1), *next);
      else
        clearModelListItem(*next);
    }
  }
  return page;
}

int swapModels(ModelListItem& a, ModelListItem& b) {
  if (!isPlainName(a.fileName) || !isPlainName(b.fileName) ||
      strlen(a.fileName) <= size_t(kNumberChars) || strlen(b.fileName) <= size_t(kNumberChars) ||
      strcmp(a.fileName, b.fileName) == 0)
    return kRefused;
  // Files that share a number (every new model starts as "0001") cannot pass each other by
  // their names alone: the list is numbered anew first.
  {
    Vector<ModelFileName> files;
    listModelFiles(files);
    if (!numbersRise(files)) {
      const int rc = renumber(files, a, b);
      if (rc != 0) return rc;
    }
  }
  char newA[sizeof a.fileName], newB[sizeof b.fileName];
  if (snprintf(newA, sizeof newA, "%.4s%s", a.fileName, tail(b.fileName)) >= int(sizeof newA) ||
      snprintf(newB, sizeof newB, "%.4s%s", b.fileName, tail(a.fileName)) >= int(sizeof newB))
    return kRefused;
  char pathA[48], pathB[48], pathNewA[48], pathNewB[48];
  if (!modelPath(a.fileName, pathA, sizeof pathA) || !modelPath(b.fileName, pathB, sizeof pathB) ||
      !modelPath(newA, pathNewA, sizeof pathNewA) || !modelPath(newB, pathNewB, sizeof pathNewB))
    return kRefused;
  // A new name that another model's file already holds would be overwritten.
  const bool newAFree = strcmp(newA, a.fileName) == 0 || strcmp(newA, b.fileName) == 0 ||
                        !fileInfo(pathNewA, nullptr);
  const bool newBFree = strcmp(newB, a.fileName) == 0 || strcmp(newB, b.fileName) == 0 ||
                        !fileInfo(pathNewB, nullptr);
  if (!newAFree || !newBFree || fileInfo(kSwapTemp, nullptr)) return kRefused;

  ModelListItem oldA, oldB;
  copyModelListItem(oldA, a);
  copyModelListItem(oldB, b);
  // a's model goes to newB, b's model to newA.
  if (moveFile(pathA, kSwapTemp) != 0) return kRenameFailed;
  if (moveFile(pathB, pathNewA) != 0) {
    moveFile(kSwapTemp, pathA);
    return kRenameFailed;
  }
  if (moveFile(kSwapTemp, pathNewB) != 0) {
    moveFile(pathNewA, pathB);
    moveFile(kSwapTemp, pathA);
    return kRenameFailed;
  }

  const bool aWasCurrent = isCurrent(a.fileName);
  const bool bWasCurrent = !aWasCurrent && isCurrent(b.fileName);
  const int32_t receiver = a.receiverId;
  a.receiverId = b.receiverId;
  b.receiverId = receiver;
  String swapText(a.name);
  a.name.assign(b.name);
  b.name.assign(swapText);
  swapText.assign(a.description);
  a.description.assign(b.description);
  b.description.assign(swapText);
  const int32_t type = a.type;
  a.type = b.type;
  b.type = type;
  const uint16_t date = a.date;
  a.date = b.date;
  b.date = date;
  setName(a.fileName, sizeof a.fileName, newA);
  setName(b.fileName, sizeof b.fileName, newB);

  const char* followed = aWasCurrent ? b.fileName : bWasCurrent ? a.fileName : nullptr;
  if (!followed) return 0;
  const int saved = followCurrent(followed);
  if (saved == 0) return 0;
  // The settings could not be saved: the files go back, so that the saved settings still
  // name the current model's file.
  if (moveFile(pathNewB, kSwapTemp) == 0 && moveFile(pathNewA, pathB) == 0 &&
      moveFile(kSwapTemp, pathA) == 0) {
    copyModelListItem(a, oldA);
    copyModelListItem(b, oldB);
    nameCurrent(aWasCurrent ? a.fileName : b.fileName);
  }
  return saved;
}

int deleteModel(const char* fileName) {
  if (!isPlainName(fileName) || isCurrent(fileName)) return kRefused;
  char path[48];
  if (!modelPath(fileName, path, sizeof path)) return kRefused;
  return unlinkFile(path) == 0 ? 0 : kRenameFailed;
}

bool keepLoadedFile(const char* path, char* fileName, size_t size) {
  char inMemory[48];
  if (!path || !fileName || !fileName[0] || strnlen(fileName, size) >= size ||
      !modelPath(fileName, inMemory, sizeof inMemory))
    return false;
  if (!fileInfo(inMemory, nullptr)) return false;
  // The path names the memory's file itself, whichever way it is written.
  char a[PATH_MAX], b[PATH_MAX];
  if (cardPath(path, a, sizeof a) && cardPath(inMemory, b, sizeof b) && strcmp(a, b) == 0)
    return true;
  // A model from elsewhere must not take over the file of a model of the memory.
  memset(fileName, 0, size);
  return false;
}
