// The alarm and sound forms' rows and keys around the sound-file pick list.
#pragma once

#include <stdint.h>

#include "audio/soundlist.h"
#include "ui/form.h"

class Row;

// Appends to the form a row of the text of message and, unless null, the component.
Row* addLabelledRow(Form* form, int message, FormComponent* box);
// The same with an on/off picture that stands in the column of the pictures above and below.
Row* addPictureRow(Form* form, int message, FormComponent* picture);

// A form with sound-file lists: F1 (play, greyed unless the focused row has a file) and F2
// (stop) are taken and, as there is no sound output, F1 only does what play stands in for;
// F5 and ESC close the form.
class SoundFileForm : public Form {
public:
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  // Sets F1 from hasChosenFile; forms with more keys add theirs.
  virtual void checkButtons();

protected:
  // Whether the focused row's file list shows a file.
  virtual bool hasChosenFile() = 0;
  // F1, greyed or not: what stands in for playing the file (nothing by default).
  virtual void play() {}
};
