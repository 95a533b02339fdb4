// "Audio Player": an empty player in this build (no file list, no playback): the page rows of
// a folder listing stay hidden; F1 opens the audio options; F4 and F5 show by the main volume.
#pragma once

#include <stdint.h>

#include "runtime/files.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"
#include "ui/textcomponents.h"

class FormAudioPlayer : public Form {
public:
  static constexpr int kPageSize = 20;
  enum : int { LINE_UP = 0, LINE_BACK, LINE_NEXT };

  FormAudioPlayer();
  ~FormAudioPlayer() override;
  static Form* instance(void*) { return new FormAudioPlayer(); }
  // The audio options form that F1 opens, registered by that form's part.
  static void setOptionsForm(FormFactory factory);

  void buildMenu();
  void volumeButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return 200; }
  int64_t returnValue() override { return 0; }

  Vector<FileFolder> entries;
  int pageOffset = 0;
  FormComponent* upRow = nullptr;

private:
  String title_, header_, shown_;
};
