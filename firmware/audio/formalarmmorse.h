// The Morse alarms of the model: the feature's enable flag and, per letter A to Z, its enable
// bit and sound file, with the letter's Morse pattern shown beside it.
#pragma once

#include <stdint.h>

#include "audio/morseletters.h"
#include "audio/soundfiles.h"
#include "model/model.h"
#include "ui/form.h"

class Buttonbox;
class FileSelectbox;

class FormAlarmMorse : public SoundFileForm {
public:
  enum : int { ROW_ENABLE = 0, ROW_SPACER, ROW_HEADING, ROW_FIRST_LETTER, ROW_COUNT = ROW_FIRST_LETTER + Model::kMorseLetters };

  Model* model;
  Buttonbox* enableBox = nullptr;
  FileSelectbox* fileBoxes[Model::kMorseLetters] = {};
  Buttonbox* letterBoxes[Model::kMorseLetters] = {};

  FormAlarmMorse();

  int16_t getTimeout() override { return 100; }

protected:
  bool hasChosenFile() override;

private:
  static void letterChanged(void* context, FormComponent* sender);
  void toggleEnable();
  void showLetters(bool on);

  SoundFileList files;
  uint8_t initialising = 1;
};
