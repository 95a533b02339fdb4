// Sounds on the model's proportional controls: six entries of control, mode and voice file.
#pragma once

#include <stdint.h>

#include "audio/soundfiles.h"
#include "model/model.h"
#include "ui/form.h"

class FileSelectbox;
class Inputbox;
class KeyValueSelectbox;

class FormSoundOfControl : public Form {
public:
  static constexpr int kModes = 4;

  Model* model;
  Inputbox* controlBoxes[Model::kSoundOfControls] = {};
  KeyValueSelectbox* modeBoxes[Model::kSoundOfControls] = {};
  FileSelectbox* fileBoxes[Model::kSoundOfControls] = {};
  Frame* list = nullptr;  // one row per entry, scrolling beneath the heading

  FormSoundOfControl();
  static Form* instance(void*);

  bool buttonClicked(ButtonCode code, int count) override;

private:
  static void rowChanged(void* context, FormComponent* sender);

  SoundFileList files;
  const char* modeTexts[kModes] = {};
  uint8_t filling = 1;
};
