// The sound-file pick list of the alarm and sound forms: the entries of prepareAudioFiles
// ("..." first, then the files sorted without regard to case), followed by every stored name
// the forms showed that the list lacks, so that such a name is shown and kept as it is.
// "..." always stands for no file.
#pragma once

#include <stdint.h>

#include "audio/voice.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Row;

// Appends to the form a row of the text of message and, unless null, the component.
Row* addLabelledRow(Form* form, int message, FormComponent* box);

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

  const char* const* names() const { return names_.data; }
  int count() const { return int(names_.count); }

private:
  Vector<Filestr> files_;
  Vector<const char*> names_;
  int sorted_ = 0;  // entries read from the card; the extra ones follow
};

// A form with sound-file lists: F1 (play, greyed unless the focused row has a file) and F2
// (stop) are taken and do nothing, as there is no sound output; F5 and ESC close the form.
class SoundFileForm : public Form {
public:
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  // Sets F1 from hasChosenFile; forms with more keys add theirs.
  virtual void checkButtons();

protected:
  // Whether the focused row's file list shows a file.
  virtual bool hasChosenFile() = 0;
  // F1: what stands in for playing the file (nothing by default).
  virtual void play() {}
};
