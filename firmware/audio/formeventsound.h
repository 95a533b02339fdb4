// The model's sounds on switch events: one row per entry with its switch, sound file, delay
// and repeat; add and delete on the soft keys. Every change is written at once.
#pragma once

#include <stdint.h>

#include "audio/soundfiles.h"
#include "model/model.h"
#include "ui/form.h"

class FormEventSound : public SoundFileForm {
public:
  enum : int { COL_SWITCH = 0, COL_FILE, COL_DELAY, COL_REPEAT };

  Model* model;
  Frame* list = nullptr;  // one row per entry, scrolling beneath the heading

  FormEventSound();
  static Form* instance(void*);

  void buildMenu();
  void checkButtons() override;
  int16_t getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void frameIndexChanged(void* context, FormComponent* sender);

  // The entry of the highlighted row; -1 when no entry row is highlighted.
  int focusedEntry();
  int entryCount();

protected:
  bool hasChosenFile() override;

private:

  SoundFileList files;
  const char* repeatTexts[2] = {};
  uint8_t building = 0;
};
