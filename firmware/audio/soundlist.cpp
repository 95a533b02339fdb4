/*
 * Keeps the names a sound form can pick from, with a sorted part that is searched by halving and
 * an unsorted tail of extra names that is searched one by one.
 */
#include "audio/soundlist.h"

#include <string.h>
#include <strings.h>

#include "runtime/fwmath.h"
#include "telemetry/audioitem.h"

SoundFileList::SoundFileList() : files_(kEntries), names_(kEntries) { rebuild(); }

void SoundFileList::rebuild() { sorted_ = prepareAudioFiles(files_, names_); }

int SoundFileList::indexFor(const char* name) {
  if (!name || !name[0] || strcmp(name, "...") == 0) return 0;
  // The search starts at 1 because "..." at entry 0 is outside the sort order; with sorted_ 5 it
  // covers 1 to 4 and tries entry 2 first.
  int lo = 1, hi = sorted_ - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = strcasecmp(names_.data[mid], name);
    if (c == 0) return mid;
    if (c < 0) lo = mid + 1;
    else hi = mid - 1;
  }
  for (int i = sorted_; i < int(names_.count); ++i)
    if (strcasecmp(names_.data[i], name) == 0) return i;
  // The storage of the fixed vectors never moves, so the names stay valid.
  if (files_.count >= files_.capacity || names_.count >= names_.capacity) return 0;
  Filestr extra;
  copyString(extra.name, name, Filestr::kSize - 1);
  files_.append(extra);
  // The pointer must go to the copy inside files_, as extra ends with this call.
  names_.append(files_.data[files_.count - 1].name);
  return int(names_.count) - 1;
}

const char* SoundFileList::storedName(int index) const {
  if (index <= 0 || index >= int(names_.count)) return "";
  return names_.data[index];
}

const char* SoundFileList::shownName(int index) const {
  if (index <= 0 || index >= int(names_.count)) return "...";
  return names_.data[index];
}
