// The live monitor of all output channels in percent, percent in two columns, microseconds,
// or the trainer channels; and the servo sweep and range test.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Intbox32;
class Label;

class FormReceiverOutput : public Form {
public:
  static constexpr int kMaxOutputs = 24;
  enum : uint8_t { MODE_PERCENT = 0, MODE_PERCENT_ALT = 1, MODE_MICROSECONDS = 2, MODE_TRAINER = 3 };

  uint8_t mode;
  int16_t outputs;
  Intbox32* fields[kMaxOutputs] = {};
  String percentUnit;

  FormReceiverOutput();
  static Form* instance(void* unused);

  // The outputs shown: the transmitter's channels, 16 unless the model uses 24 channels.
  static int16_t outputCount();
  // An output value as the monitor shows it.
  static int32_t percentOf(int16_t v);
  static int32_t microsecondsOf(int16_t v);
  static int32_t studentPercentOf(int16_t v);

  int16_t getTimeout() override { return 40; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void setValues();

private:
  void applyMode();
};

class FormServoTest : public Form {
public:
  static constexpr int kMaxOutputs = 24;

  Buttonbox* powerButton = nullptr;
  Label* signalLine = nullptr;
  Intbox32* speedBox = nullptr;
  Buttonbox* toggles[kMaxOutputs] = {};
  String captions[kMaxOutputs];
  int16_t outputs = 0;
  uint8_t running = 0;

  FormServoTest();
  ~FormServoTest() override;
  static Form* instance(void* unused);

  int16_t getTimeout() override { return 200; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void setValues();
  static void changeCallback(void* context, FormComponent* sender);
  static void powerCallback(void* context, FormComponent* sender);

private:
  void setKeys();
};
