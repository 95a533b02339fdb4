// "Sound of Prop. Controls": six slots of the model, each a control, a mode and (for "Voice")
// a sound file; every change goes into the model at once.
#pragma once

#include <stdint.h>

#include "audio/soundlist.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class FileSelectbox;
class Inputbox;
class KeyValueSelectbox;

class FormSoundOfControl : public Form {
public:
  static constexpr int kSlots = Model::kSoundOfControls;
  static constexpr int kModes = 4;

  FormSoundOfControl();
  ~FormSoundOfControl() override;
  static Form* instance(void*) { return new FormSoundOfControl(); }

  // Loads the six slots into the rows.
  void setValues();
  void checkButtons() {}
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return 0; }

  Model* model;
  Inputbox* controlBoxes[kSlots] = {};
  KeyValueSelectbox* modeBoxes[kSlots] = {};
  FileSelectbox* fileBoxes[kSlots] = {};

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void frameIndexChanged(void* context, FormComponent* sender);

private:
  SoundFileList files;
  String* modeTexts[kModes] = {};
  String title_, ok_;
  uint8_t loading = 1;
};
