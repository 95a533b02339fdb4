// The audio player's options: the model's audio file (picked in "./Audio"), the switches that
// play the next and the previous file, and continuous playback.
#pragma once

#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class LinkSmall;

class FormAudioOptions : public Form {
public:
  FormAudioOptions();
  ~FormAudioOptions() override;
  static Form* instance(void*) { return new FormAudioOptions(); }

  // What the file picker answered: a name, or null when it gave none (the file is cleared).
  void applyChosenFile(const char* path);
  bool buttonClicked(ButtonCode code, int count) override;
  int64_t returnValue() override { return 0; }

  Model* model;
  LinkSmall* fileLink = nullptr;
  Inputbox* nextBox = nullptr;
  Inputbox* prevBox = nullptr;
  Buttonbox* continueBox = nullptr;

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void fileClicked(void* context, FormComponent* sender);
  static void continueClicked(void* context, FormComponent* sender);

private:
  String title_, ok_, modelLine_, select_;
  uint8_t loading = 1;
};
