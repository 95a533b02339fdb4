// "Microphone": a recording buffer of 40 s and keys to record, stop, play and save under
// "./Audio". The emulator has no audio input, so no recording is ever present: F1 to F3 do
// nothing and F4 acts only on a recording, which it saves as a WAV file.
#pragma once

#include <stdint.h>

#include "runtime/timeseries.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class FormMicrophone : public Form {
public:
  static constexpr uint32_t kBufferBytes = 882000;  // 40 s of 16-bit samples at 11025 Hz
  static constexpr int kNameLength = 8;

  FormMicrophone();
  ~FormMicrophone() override;
  static Form* instance(void*) { return new FormMicrophone(); }

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return 20; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter*) override {}

  // Asks for a file name until one is free or may be overwritten; false when cancelled or the
  // name is empty or names a folder. path receives "./Audio/<name>.wav".
  bool saveDialogue(String* path);
  // The recording as a 16-bit mono WAV file at 11025 Hz, written beside the path and renamed
  // over it; false when that failed (an existing file is then kept).
  bool saveRecording(const char* path) const;

  uint8_t* recordBuffer = nullptr;  // from the SDRAM pool; null when the pool had no room
  uint32_t recordedLength = 0;
  Vector<TimeSeries> words;

private:
  String title_, ok_;
};
