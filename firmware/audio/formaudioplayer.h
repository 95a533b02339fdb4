// The audio player: its screen (no playback here: the list of "./Audio" stays empty) with the
// master volume keys, and its options of the model: the chosen file, the next and previous
// switches and continued playback.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class Frame;
class Inputbox;
class Label;
class LinkSmall;

class FormAudioPlayer : public Form {
public:
  static constexpr int kPageSize = 20;
  enum : int { ROW_UP = 0, ROW_BACK, ROW_NEXT };

  Vector<FileFolder> folders;
  String currentFolder;
  String playing;
  String shown;
  int pageOffset = 0;
  Label* statusLabel = nullptr;
  Frame* list = nullptr;

  FormAudioPlayer();
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  bool timerCallback() override;
  int16_t getTimeout() override { return 200; }
  bool buttonClicked(ButtonCode code, int count) override;
};

class FormAudioOptions : public Form {
public:
  Model* model;
  LinkSmall* pathLink = nullptr;
  Inputbox* nextBox = nullptr;
  Inputbox* prevBox = nullptr;
  Buttonbox* continueBox = nullptr;

  FormAudioOptions();

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void frameIndexChanged(void* context, FormComponent* sender);
  // What the file picker answered: a chosen path (empty: none) is stored and the current file
  // cleared; a cancelled picker changes nothing.
  void applyChosenPath(const String& path, bool chosen);

private:
  void toggleContinue();

  String modelLine;
  String selectText;
};
