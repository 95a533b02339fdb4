// The sound of a status message, looked up in the language's "msg.jsn".
#include <stdio.h>

#include "audio/voice.h"
#include "runtime/config.h"
#include "runtime/files.h"
#include "runtime/json.h"
#include "runtime/locale.h"
#include "telemetry/audioitem.h"
#include "ui/form.h"

namespace {

constexpr JsonError kMsgEntryBad = 1;
constexpr JsonError kMsgExactFound = 100;  // stops the reading; not a failure
constexpr int kMsgNotLoaded = 2;
constexpr int kMsgFileFailed = 5;
constexpr int16_t kMsgAlarmHoldMs = 1000;

struct MessageLookup {
  int32_t cls;
  int32_t id;
  AudioItem exact;
  AudioItem classDefault;
};

bool voiceMessageEntry(JsonValue* value, JsonError* error, void* user) {
  Vector<JsonKeyValue*>* m = value->getObject();
  if (!m) return true;  // keep the array of entries
  auto* look = static_cast<MessageLookup*>(user);
  const int32_t* cls = Json::findInt(m, "Class");
  const int32_t* id = Json::findInt(m, "ID");
  if (!cls || !id) {
    *error = kMsgEntryBad;
    return false;
  }
  if (*cls != look->cls) return false;
  if (*id == look->id) {
    if (!readAudioItemMembers(m, look->exact)) *error = kMsgEntryBad;
    else if (look->exact.type != AudioItem::TYPE_NONE) *error = kMsgExactFound;
  } else if (*id == 0) {
    if (!readAudioItemMembers(m, look->classDefault)) *error = kMsgEntryBad;
  }
  return false;
}

}  // namespace

int Voice::processVoiceMessage(int cls, int id, AudioItem* item) const {
  if (!loaded) return kMsgNotLoaded;
  char path[32];
  snprintf(path, sizeof path, "./Voice/%.2s/msg.jsn", config.language);
  MessageLookup look{cls, id, AudioItem(), AudioItem()};
  FileFolder info;
  if (!fileInfo(path, &info) || (info.attributes & kAttrDirectory)) return kMsgFileFailed;
  Json json;
  const JsonError rc = json.Parse(ReadChunk, voiceMessageEntry, path, &look);
  if (rc != JSON_OK && rc != kMsgExactFound) return kMsgFileFailed;
  if (!item) return 0;
  if (look.exact.type != AudioItem::TYPE_NONE) *item = look.exact;
  else if (look.classDefault.type != AudioItem::TYPE_NONE) *item = look.classDefault;
  return 0;
}

bool playStatusMessageSound() {
  uint8_t cls = 0, id = 0;
  if (!Form::getNewVoiceMessage(&cls, &id)) return false;
  const Voice& voice = locale.voice();
  if (!voice.loaded) return false;
  AudioItem item;
  // No entry leaves the item without a sound: nothing is played.
  if (voice.processVoiceMessage(cls, id, &item) != 0 || item.type == AudioItem::TYPE_NONE) return false;
  playAudioItem(item, 0, true);
  config.alarmHold = kMsgAlarmHoldMs;
  return true;
}
