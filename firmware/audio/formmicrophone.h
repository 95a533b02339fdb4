// The microphone application: a recording buffer with keys to record, stop, play and save
// under "./Audio". With no audio input only the save dialogue and closing act.
#pragma once

#include <stdint.h>

#include "runtime/timeseries.h"
#include "runtime/vector.h"
#include "ui/form.h"

class FormMicrophone : public Form {
public:
  static constexpr uint32_t kBufferBytes = 882000;
  static constexpr int kNameLength = 8;

  uint8_t* recordBuffer = nullptr;  // from the SDRAM pool; null when the pool had no room
  uint32_t recordedLength = 0;
  Vector<TimeSeries>* words = nullptr;

  FormMicrophone();
  ~FormMicrophone() override;
  static Form* instance(void*);

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override { return true; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  // Asks for a file name until one is free or may be overwritten; false when cancelled or
  // refused. path receives "./Audio/<name>.wav".
  bool saveDialogue(String* path);
};
