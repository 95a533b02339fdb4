#include "telemetry/audioitem.h"

#include <string.h>

#include "runtime/files.h"
#include "runtime/json.h"

AudioItem::AudioItem() {
  memset(file, 0, sizeof file);
  tone.frequency = 3000;
  tone.length = 100;
  tone.count = 1;
}

namespace {

constexpr JsonError kBadEntry = 1;
constexpr JsonError kListFull = 6;

int32_t clampInt(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool parseItem(JsonValue* value, JsonError* error, void* user) {
  Vector<JsonKeyValue*>* m = value->getObject();
  if (!m) return true;  // keep the members and the enclosing array
  auto* list = static_cast<Vector<AudioItem>*>(user);
  AudioItem item;
  int32_t* type = Json::findInt(m, "Type");
  int32_t* time = Json::findInt(m, "Time");
  if (!type || !time) {
    *error = kBadEntry;
    return false;
  }
  item.type = clampInt(*type, AudioItem::TYPE_NONE, AudioItem::TYPE_FILE);
  item.time = int16_t(clampInt(*time, -32768, 32767));
  if (int32_t* v = Json::findInt(m, "Vib")) item.vibration = uint8_t(clampInt(*v, 0, 8));
  if (item.type == AudioItem::TYPE_TONE) {
    if (int32_t* v = Json::findInt(m, "Freq")) item.tone.frequency = int16_t(clampInt(*v, 200, 8000));
    if (int32_t* v = Json::findInt(m, "Cnt")) item.tone.count = int16_t(clampInt(*v, 1, 10));
    if (int32_t* v = Json::findInt(m, "Length")) item.tone.length = int16_t(clampInt(*v, 10, 8000));
  } else if (item.type == AudioItem::TYPE_FILE) {
    String* f = Json::findString(m, "File");
    if (!f || f->length > AudioItem::kFileSize - 1) {
      *error = kBadEntry;
      return false;
    }
    memset(item.file, 0, sizeof item.file);
    memcpy(item.file, f->data, f->length);
  } else {
    return false;
  }
  if (list->count >= list->capacity) {
    *error = kListFull;
    return false;
  }
  list->append(item);
  return false;
}

}  // namespace

int loadTimeAudio(const char* path, Vector<AudioItem>& list) {
  FileFolder info;
  if (!fileInfo(path, &info) || (info.attributes & kAttrDirectory)) return 0;
  list.count = 0;  // items are plain records
  Json json;
  json.Parse(ReadChunk, parseItem, path, &list);
  list.sort();
  return 0;
}
