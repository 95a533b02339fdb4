/*
 * Keeps a form's sound file list: load fills it once until clear empties it, and find, which never
 * loads, turns a file name into an index among the chooser's entries.
 */
#include "lua/luaformfiles.h"

#include <strings.h>

#include "telemetry/audioitem.h"

namespace {
constexpr int kMaxFormFiles = 500;
}

LuaFormFiles::LuaFormFiles() {
  names.maximum = kMaxFormFiles;
  pointers.maximum = kMaxFormFiles;
}

void LuaFormFiles::load() {
  if (loaded) return;
  prepareAudioFiles(names, pointers);
  loaded = 1;
}

void LuaFormFiles::clear() {
  names.count = 0;
  pointers.count = 0;
  // The next load brings names in a new order, so find has to sort again before its binary search.
  sorted = 0;
  loaded = 0;
}

int LuaFormFiles::find(const char* name) {
  if (!name || names.count == 0) return 0;
  if (!sorted) {
    // Shell sort by name without regard to case.
    static const int gaps[] = {701, 301, 132, 57, 23, 10, 4, 1};
    const int n = names.count;
    for (int gap : gaps) {
      // With 5 names only gaps 4 and 1 run; gap 1 is the pass that completes the order.
      if (gap >= n && gap != 1) continue;
      for (int i = gap; i < n; ++i) {
        // A copy, because the shifts below overwrite this slot.
        const Filestr moving = names.data[i];
        int j = i;
        for (; j >= gap && strcasecmp(names.data[j - gap].name, moving.name) > 0; j -= gap)
          names.data[j] = names.data[j - gap];
        names.data[j] = moving;
      }
    }
    sorted = 1;
  }
  int lo = 0;
  int hi = names.count - 1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    const int c = strcasecmp(names.data[mid].name, name);
    if (c == 0) {
      // The chooser lists the same entries: find the entry that points at this name.
      for (unsigned k = 0; k < pointers.count; ++k)
        if (strcasecmp(pointers.data[k], name) == 0) return int(k);
      // A name without a chooser entry gives the same 0 as an absent one.
      return 0;
    }
    if (c < 0)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return 0;
}
