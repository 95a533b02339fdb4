// The sound-file list of an app form's audio file boxes, for both generations.
#pragma once

#include <stdint.h>

#include "audio/voice.h"
#include "runtime/vector.h"

struct LuaFormFiles {
  uint8_t loaded = 0;
  uint8_t sorted = 0;
  Vector<Filestr> names;
  Vector<const char*> pointers;  // the chooser's entries ("..." first)

  LuaFormFiles();
  // Fills the lists once per build of the form.
  void load();
  void clear();
  // The chooser's entry of a file name (sorting the names first, ignoring case); 0 when absent.
  int find(const char* name);
};
