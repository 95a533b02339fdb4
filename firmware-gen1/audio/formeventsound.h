// "Sounds on Event": one row for each event sound of the model (switch, sound file, delay,
// repeat), added, deleted and edited in place; every change goes into the model at once.
#pragma once

#include <stdint.h>

#include "audio/soundlist.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class FileSelectbox;
class Inputbox;
class Intbox;
class Model;
class Selectbox;

class FormEventSound : public Form {
public:
  static constexpr int kMaxRows = 16;

  FormEventSound();
  ~FormEventSound() override;
  static Form* instance(void*) { return new FormEventSound(); }

  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }

  Model* model;
  Inputbox* switchBoxes[kMaxRows] = {};
  FileSelectbox* fileBoxes[kMaxRows] = {};
  Intbox* delayBoxes[kMaxRows] = {};
  Selectbox* repeatBoxes[kMaxRows] = {};
  int rows = 0;

private:
  static void selectedIndexChanged(void* context, FormComponent* sender);
  int focusedRow() const;

  SoundFileList files;
  String* repeatTexts[2] = {};
  String title_, ok_, seconds_;
};
