// "Sound Volume": the main, beep, vario and playback volumes with a control for each, and the
// switch that stops playback. Every change goes into the settings at once; they are saved
// when the form closes.
#pragma once

#include <stdint.h>

#include "runtime/configtypes.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Bitmapbox;
class Inputbox;
class Intbox;

class FormSoundVolume : public Form {
public:
  FormSoundVolume();
  ~FormSoundVolume() override;
  static Form* instance(void*) { return new FormSoundVolume(); }

  void buildMenu();
  // The settings into the boxes; a volume driven by its control cannot be edited.
  void setValues();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }

  Intbox* valueBoxes[VOLUME_CONTROL_COUNT] = {};
  Inputbox* controlBoxes[VOLUME_CONTROL_COUNT] = {};
  Inputbox* stopBox = nullptr;
  Bitmapbox* mutedPicture = nullptr;
  uint8_t loading = 0;

private:
  void showMuted();
  String title_, ok_, percent_;
};
