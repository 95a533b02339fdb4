// The voice recognition test: the last distance of each learned template, eight commands a
// page, or the graph view.
#pragma once

#include <stdint.h>

#include "audio/voicetest.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

class FormVoiceRecognitionTest : public Form {
public:
  static constexpr int kFirstRowY = 40;
  static constexpr int kRowStep = 12;
  static constexpr int kColumnX[3] = {35, 135, 235};

  explicit FormVoiceRecognitionTest(bool graphView);

  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return 40; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter* adapter) override;

  voicetest::View view;

private:
  String title_, ok_;
};
