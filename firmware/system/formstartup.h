// The start-up question "Start transmitter?": shows the model that will be loaded, counts
// down ten seconds and answers "switch off" when nobody does; tells the user to release keys
// held at switch-on.
#pragma once

#include <stdint.h>

#include "menus/modellist.h"
#include "ui/form.h"

class FormStartup : public Form {
public:
  // returnValue()
  enum : int32_t { RESULT_OFF = 0, RESULT_START = 1, RESULT_SELECT_MODEL = 2 };

  int32_t result = RESULT_OFF;
  int16_t countdown = 10;  // seconds left
  int16_t ticks = 0;       // 20 ms ticks within the current second
  ModelListItem header;    // the model to be loaded
  uint8_t headerValid = 0;
  uint8_t f5Hold = 0;  // ticks F5 has been held since the form opened
  uint8_t asked = 0;   // the telemetry-logging question was asked
  uint8_t charging = 0;

  FormStartup();

  int64_t returnValue() override { return result; }
  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

private:
  void printHeldKey(DisplayAdapter* surface, int y);
};
