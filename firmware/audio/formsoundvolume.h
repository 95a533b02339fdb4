// The transmitter's sound settings: the four volumes with their controls and the playback
// stop switch, and the sound files and thresholds of the system events. Both edit the system
// settings and save them when they close, unless the user lock is set.
#pragma once

#include <stdint.h>

#include "audio/soundfiles.h"
#include "runtime/configtypes.h"
#include "ui/form.h"

class Buttonbox;
class FileSelectbox;
class Inputbox;
class Intbox32;

class FormSoundVolume : public Form {
public:
  Intbox32* valueBoxes[VOLUME_CONTROL_COUNT] = {};
  Inputbox* controlBoxes[VOLUME_CONTROL_COUNT] = {};
  Inputbox* stopBox = nullptr;
  Buttonbox* mutedPicture = nullptr;

  FormSoundVolume();
  ~FormSoundVolume() override;
  static Form* instance(void*);

  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;

private:
  static void fieldChanged(void* context, FormComponent* sender);
  void fill();

  uint8_t filling = 0;
};

class FormSystemSound : public SoundFileForm {
public:
  static constexpr int kRows = 10;
  // The sound of each row, in row order.
  static const SystemSounds SoundsTable[kRows];

  FileSelectbox* fileBoxes[kRows] = {};
  Intbox32* voltageBox = nullptr;
  Intbox32* signalBox = nullptr;
  Intbox32* inactivityBox = nullptr;
  Frame* list = nullptr;  // the rows, in table order, scrolling beneath the heading

  FormSystemSound();
  ~FormSystemSound() override;
  static Form* instance(void*);

  int16_t getTimeout() override { return 100; }

protected:
  bool hasChosenFile() override;

private:
  static void fieldChanged(void* context, FormComponent* sender);
  int focusedRow();

  SoundFileList files;
  uint8_t filling = 1;
};
