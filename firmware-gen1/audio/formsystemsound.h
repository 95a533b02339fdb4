// "System Sound": a sound file for each system event and the thresholds of the low-voltage,
// low-signal and inactivity alarms. Every change goes into the settings at once; they are
// saved when the form closes.
#pragma once

#include <stdint.h>

#include "audio/soundlist.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class FileSelectbox;
class Intbox;

class FormSystemSound : public Form {
public:
  static constexpr int kRows = 10;
  // The system sound of each row, in row order.
  static const int kRowSounds[kRows];

  FormSystemSound();
  ~FormSystemSound() override;
  static Form* instance(void*) { return new FormSystemSound(); }

  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }

  FileSelectbox* fileBoxes[kRows] = {};
  Intbox* voltageBox = nullptr;
  Intbox* signalBox = nullptr;
  Intbox* inactivityBox = nullptr;

private:
  static void selectedIndexChanged(void* context, FormComponent* sender);
  // The row focused, -1 without one.
  int focusedRow() const;

  SoundFileList files;
  uint8_t loading = 1;
  String title_, ok_, volt_, minutes_, lowSignal_;
};
