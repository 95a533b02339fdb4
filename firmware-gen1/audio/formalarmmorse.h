// "Alarms" of the Morse letters: the switch of the Morse alarms as a whole and, for each letter
// A to Z, whether it is announced and its sound file. Every change goes into the model at once.
#pragma once

#include <stdint.h>

#include "audio/soundlist.h"
#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class FileSelectbox;

class FormAlarmMorse : public Form {
public:
  enum : int { LINE_ENABLE = 0, LINE_SPACER, LINE_CAPTIONS, LINE_FIRST_LETTER,
               LINE_COUNT = LINE_FIRST_LETTER + Model::kMorseLetters };

  FormAlarmMorse();
  ~FormAlarmMorse() override;

  void buildMenu();
  void setValues();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }

  Model* model;
  uint8_t loading = 1;
  Buttonbox* enableBox = nullptr;
  FileSelectbox* fileBoxes[Model::kMorseLetters] = {};
  Buttonbox* letterBoxes[Model::kMorseLetters] = {};

private:
  static void boxIndexChanged(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);
  void showLetters(bool on);
  int focusedLetter() const;

  SoundFileList files;
  String title_, back_;
};
