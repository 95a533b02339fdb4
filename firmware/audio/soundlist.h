// The sound-file pick list of the sound forms of both generations: the entries of
// prepareAudioFiles ("..." first, then the files sorted without regard to case), followed by
// every stored name the forms showed that the list lacks, so that such a name is shown and
// kept as it is. "..." always stands for no file.
#pragma once

#include <stdint.h>

#include "audio/voice.h"
#include "runtime/vector.h"

class SoundFileList {
public:
  static constexpr int kEntries = 500;

  SoundFileList();
  // Reads the list again; earlier extra entries are dropped.
  void rebuild();
  // The entry that shows name: 0 ("...") for an empty name or "..."; a listed file found by
  // halving; a name the list lacks becomes an extra entry (0 when the list is full).
  int indexFor(const char* name);
  // The name to store for entry index: empty for "..." and outside the list.
  const char* storedName(int index) const;
  // The name entry index shows, stored as it is by the Morse letters: "..." for entry 0 and
  // outside the list.
  const char* shownName(int index) const;

  const char* const* names() const { return names_.data; }
  const char** names() { return names_.data; }
  int count() const { return int(names_.count); }

private:
  Vector<Filestr> files_;
  Vector<const char*> names_;
  int sorted_ = 0;  // entries read from the card; the extra ones follow
};

