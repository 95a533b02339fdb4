#include "telemetry/audioitem.h"

#include <string.h>
#include <strings.h>

#include "audio/voice.h"
#include "gen_traits.h"
#include "runtime/files.h"
#include "runtime/fwmath.h"
#include "runtime/json.h"
#include "runtime/locale.h"
#include "runtime/statussink.h"

AudioItem::AudioItem() {
  memset(file, 0, sizeof file);
  tone.frequency = 3000;
  tone.length = 100;
  tone.count = 1;
}

namespace {

constexpr JsonError kAudioBadEntry = 1;
constexpr JsonError kAudioListFull = 6;
constexpr int kAudioSaveFailed = 18;
constexpr int kMsgAudioFileCorrupted = 319;
constexpr int kAudioBadFileSeconds = 3;

int32_t clampAudioValue(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

bool parseAudioJsonCallback(JsonValue* value, JsonError* error, void* user) {
  Vector<JsonKeyValue*>* m = value->getObject();
  if (!m) return true;  // keep the members and the enclosing array
  auto* list = static_cast<Vector<AudioItem>*>(user);
  AudioItem item;
  if (!Json::findInt(m, "Time") || !readAudioItemMembers(m, item)) {
    *error = kAudioBadEntry;
    return false;
  }
  item.time = int16_t(clampAudioValue(*Json::findInt(m, "Time"), -32768, 32767));
  if (item.type == AudioItem::TYPE_NONE) return false;  // nothing to play: no error
  if (list->count >= list->capacity) {
    *error = kAudioListFull;
    return false;
  }
  list->append(item);
  return false;
}

}  // namespace

bool readAudioItemMembers(Vector<JsonKeyValue*>* m, AudioItem& item) {
  const int32_t* type = Json::findInt(m, "Type");
  if (!type) return false;
  item.type = clampAudioValue(*type, AudioItem::TYPE_NONE, AudioItem::TYPE_FILE);
  if (int32_t* v = Json::findInt(m, "Vib")) item.vibration = uint8_t(clampAudioValue(*v, 0, 8));
  if (item.type == AudioItem::TYPE_TONE) {
    if (int32_t* v = Json::findInt(m, "Freq")) item.tone.frequency = int16_t(clampAudioValue(*v, 200, 8000));
    if (int32_t* v = Json::findInt(m, "Cnt")) item.tone.count = int16_t(clampAudioValue(*v, 1, 10));
    if (int32_t* v = Json::findInt(m, "Length")) item.tone.length = int16_t(clampAudioValue(*v, 10, 8000));
  } else if (item.type == AudioItem::TYPE_FILE) {
    const String* f = Json::findString(m, "File");
    if (!f || !f->data || f->length > AudioItem::kFileSize - 1) return false;
    memset(item.file, 0, sizeof item.file);
    memcpy(item.file, f->data, f->length);
  }
  return true;
}

namespace {

struct DefaultAudioItem {
  int16_t time;
  int16_t frequency;
  int16_t length;
  int16_t count;
};
const DefaultAudioItem kDefaultAudio[kDefaultAudioItems] = {
    {0, 5500, 1000, 1},  {-1, 5500, 200, 1},  {-2, 5500, 200, 1},  {-3, 5500, 200, 1},
    {-4, 5500, 200, 1},  {-5, 5500, 200, 1},  {-6, 4000, 200, 1},  {-7, 4000, 200, 1},
    {-8, 4000, 200, 1},  {-9, 4000, 200, 1},  {-10, 4000, 200, 1}, {-20, 4000, 200, 2},
    {-30, 4000, 200, 3}, {-40, 4000, 200, 1}, {-50, 4000, 200, 1}, {-60, 4000, 200, 1},
};

}  // namespace

void loadDefaultTimeAudio(Vector<AudioItem>& list) {
  list.count = 0;  // items are plain records
  list.flags &= uint8_t(~VF_SORTED);
  for (const DefaultAudioItem& d : kDefaultAudio) {
    AudioItem item;
    item.type = AudioItem::TYPE_TONE;
    item.time = d.time;
    item.tone.frequency = d.frequency;
    item.tone.length = d.length;
    item.tone.count = d.count;
    list.append(item);
  }
  if (gen::kDefaultTimeAudioSorted) list.sort();
}

int loadTimeAudio(const char* path, Vector<AudioItem>& list) {
  list.count = 0;
  list.flags &= uint8_t(~VF_SORTED);
  FileFolder info;
  const bool exists = fileInfo(path, &info);
  JsonError rc = 2;
  if (exists && !(info.attributes & kAttrDirectory)) {
    Json json;
    rc = json.Parse(ReadChunk, parseAudioJsonCallback, path, &list);
  }
  if (rc != 0 && rc != kAudioListFull) {
    loadDefaultTimeAudio(list);
    if (!exists) {
      saveTimeAudio(path, list);
    } else {
      // The user's file stays for the user to mend; the built-in list plays meanwhile.
      String text(locale.get(kMsgAudioFileCorrupted));
      text.append(": ");
      text.append(path);
      StatusSink::post(&text, kAudioBadFileSeconds);
    }
  }
  list.sort();
  return 0;
}

int saveTimeAudio(const char* path, const Vector<AudioItem>& list) {
  Json json;
  json.openFile(WriteBuffer, path);
  json.openArray();
  for (unsigned i = 0; i < list.count; ++i) {
    const AudioItem& item = list.data[i];
    json.openObject();
    json.openObjectVar("Time");
    json.addInt(item.time);
    json.closeObjectVar();
    json.openObjectVar("Type");
    json.addInt(item.type);
    json.closeObjectVar();
    if (item.type == AudioItem::TYPE_TONE) {
      json.openObjectVar("Freq");
      json.addInt(item.tone.frequency);
      json.closeObjectVar();
      json.openObjectVar("Cnt");
      json.addInt(item.tone.count);
      json.closeObjectVar();
      json.openObjectVar("Length");
      json.addInt(item.tone.length);
      json.closeObjectVar();
    } else if (item.type == AudioItem::TYPE_FILE) {
      char name[AudioItem::kFileSize];
      memcpy(name, item.file, sizeof name);
      name[AudioItem::kFileSize - 1] = 0;
      json.openObjectVar("File");
      json.addString(name);
      json.closeObjectVar();
    }
    json.closeObject();
  }
  json.closeArray();
  return json.closeFile() == 0 ? 0 : kAudioSaveFailed;
}

int prepareAudioFiles(Vector<Filestr>& files, Vector<const char*>& names) {
  files.count = 0;
  files.flags &= uint8_t(~VF_SORTED);
  names.count = 0;
  Filestr none;
  copyString(none.name, "...", Filestr::kSize - 1);
  files.append(none);
  files.sort();
  for (unsigned i = 0; i < files.count; ++i) names.append(files.data[i].name);
  return int(files.count);
}
