/*
 * Turns sound files and telemetry records into SoundItem entries and pushes them on the sound
 * queue. A single value is handled as a list of one record, and several records share one item, so
 * they stay together as one announcement. Timer announcements enter through playAudioItem and take
 * the plain file path.
 */
#include "audio/announce.h"

#include <string.h>

#include "audio/units.h"
#include "audio/voice.h"
#include "telemetry/audioitem.h"
#include "model/records.h"
#include "runtime/locale.h"
#include "runtime/txhelpers.h"

namespace {

// Steps through the text one character at a time until the decoder gives null; null and empty
// texts pass.
bool isUtf8(const char* text) {
  for (const char* p = text; p && *p;) {
    p = String::utf8_decode(p, nullptr);
    if (!p) return false;
  }
  return true;
}

}  // namespace

namespace announce {

void appendDisplayText(String& out, const char* text) {
  if (!text) return;
  // Plain ASCII is valid UTF-8 and is appended unchanged; only text that fails to decode is
  // converted.
  if (isUtf8(text)) out.append(text);
  else appendStringFromRavlet(out, text);
}

bool file(uint8_t source, int16_t tag, const char* name, const char* text, uint8_t vibration) {
  SoundItem item;
  item.source = source;
  item.tag = tag;
  item.vibration = vibration;
  // Without a name the item is still queued, with its text and vibration.
  if (name && *name) item.addFile(name);
  item.setText(text);
  return soundQueue.push(item);
}

bool value(const Telemetry& t, uint8_t source, int16_t tag) { return values(&t, 1, source, tag); }

bool values(const Telemetry* records, int count, uint8_t source, int16_t tag) {
  Voice& voice = locale.voice();
  if (!voice.loaded || count <= 0) return false;
  SoundItem item;
  item.source = source;
  item.tag = tag;
  item.vibration = kVibration;
  String text(SoundItem::kTextSize);
  Vector<Filestr> files;
  for (int r = 0; r < count; ++r) {
    voice.processVoiceOutput(&records[r], files);
    for (int i = 0; i < files.count; ++i) item.addFile(files.data[i].name);
    // The voice engine gets the record as it came; the unit conversion here is for the displayed
    // text and leaves the caller's record alone.
    Telemetry shown = records[r];
    ConvertTelemValues(&shown);
    // Separates records, so two without labels read like "1 h 5 min".
    if (text.length) text.append(' ');
    if (shown.label[0]) {
      appendDisplayText(text, shown.label);
      text.append(' ');
    }
    text.int2string(shown.value, shown.decimals, 0, '.', false);
    if (shown.unit[0]) {
      text.append(' ');
      appendDisplayText(text, shown.unit);
    }
  }
  item.setText(text.data);
  return soundQueue.push(item);
}

}  // namespace announce

void playAudioItem(const AudioItem& item, uint8_t vibrationReport, bool systemAlarm) {
  (void)systemAlarm;  // system alarms and timers play alike here
  constexpr int kMsgOn = 6;
  constexpr uint8_t kOnlyVibration = 2;  // 1: sound only
  const char* name =
      (item.type == AudioItem::TYPE_FILE && vibrationReport != kOnlyVibration) ? item.file : nullptr;
  // Report 0 gives sound and vibration, 1 sound only and 2 vibration only; any other value plays
  // the file without vibration.
  const bool vibrates = vibrationReport == 0 || vibrationReport == kOnlyVibration;
  announce::file(SoundItem::SOURCE_TIMER, item.time, name, locale.get(kMsgOn).data,
                 vibrates ? item.vibration : 0);
}
