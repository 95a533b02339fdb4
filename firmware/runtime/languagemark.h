// The language a screen took its texts in. A menu built before the language changed (one that
// lay under the settings form) asks the mark and builds its texts anew before it shows again.
#pragma once

#include <string.h>

#include "runtime/config.h"

class LanguageMark {
public:
  LanguageMark() { take(); }
  // True when the language differs from the one taken; the mark then holds the current one.
  bool changed() {
    if (memcmp(taken_, config.language, sizeof taken_) == 0) return false;
    take();
    return true;
  }
  void take() { memcpy(taken_, config.language, sizeof taken_); }

private:
  char taken_[sizeof Config::language];
};
