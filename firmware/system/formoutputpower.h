// The radio service screen: signal strengths and trainer packet rates; the output-power row
// appears after the service key sequence, and F3 resets the power to its middle step.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "system/servicekeys.h"
#include "ui/form.h"

class Label;
class Row;
class Selectbox;

class FormOutputPower : public Form {
public:
  String resetCaption;
  ServiceKeys service;
  uint16_t ppmPackets = 0;
  uint16_t studentPackets = 0;
  Row* powerRow = nullptr;
  Selectbox* powerBox = nullptr;
  Label* ppmLabel = nullptr;
  Label* studentLabel = nullptr;

  FormOutputPower();
  int16_t getTimeout() override { return 1000; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
};
