#include "menus/modellist.h"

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
  memset(a.fileName, 0, sizeof a.fileName);
  memcpy(a.fileName, newA, strlen(newA));
  memset(b.fileName, 0, sizeof b.fileName);
  memcpy(b.fileName, newB, strlen(newB));

  const char* followed = aWasCurrent ? b.fileName : bWasCurrent ? a.fileName : nullptr;
  if (followed) {
    config.setModelFile(followed);
    Model* model = config.getModel();
    model->startEditing();
    memset(model->fileName, 0, sizeof model->fileName);
    memcpy(model->fileName, followed, strlen(followed));
    model->finishEditing(false);
  }
  return 0;
}

int deleteModel(const char* fileName) {
  if (!isPlainName(fileName) || isCurrent(fileName)) return kRefused;
  char path[48];
  if (!modelPath(fileName, path, sizeof path)) return kRefused;
  return unlinkFile(path) == 0 ? 0 : kRenameFailed;
}
