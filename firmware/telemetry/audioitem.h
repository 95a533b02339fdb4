// One announcement of a timer or the system, and the timers' announcement files.
#pragma once

#include <stdint.h>

#include "runtime/announcement.h"
#include "runtime/vector.h"

struct Filestr;
struct JsonKeyValue;

// Fills an item from the members of an announcement entry: "Type" (clamped to 0-2), "Vib"
// (0-8) when present and by type "Freq" (200-8000), "Cnt" (1-10) and "Length" (10-8000) when
// present, or "File" (required, at most 14 bytes). False when "Type" or a needed "File" is
// missing or too long; members absent leave their fields as they were.
bool readAudioItemMembers(Vector<JsonKeyValue*>* members, AudioItem& item);

// Items of the built-in list.
constexpr int kDefaultAudioItems = 16;

// Reads an announcement file into list, sorted by time. A missing file gets the built-in
// list, which is also written there. A file that cannot be read or holds a bad entry gets the
// built-in list in memory only: the user's file stays as it is and the status line says so.
// More entries than the list holds: the first ones are kept. Always 0.
int loadTimeAudio(const char* path, Vector<AudioItem>& list);
// Empties the list and fills it with the built-in items.
void loadDefaultTimeAudio(Vector<AudioItem>& list);
// Writes the list as an announcement file; 0, or 18 when it cannot be written.
int saveTimeAudio(const char* path, const Vector<AudioItem>& list);
// Plays one item the emulator's way: its vibration unless the report is "only sound" (1),
// and text 6 on the status line; type, tone and file are not used. One playback with the
// rest of the firmware's sounds (the sound queue).
void playAudioItem(const AudioItem& item, uint8_t vibrationReport, bool systemAlarm);
// The pick list of sound files: only "..." (no file), the names pointing into the entries.
// The number of entries.
int prepareAudioFiles(Vector<Filestr>& files, Vector<const char*>& names);
