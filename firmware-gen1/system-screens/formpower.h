// The power-off question "Really shutdown?" (or, when external power arrived, the automatic
// shutdown with its countdown). Any answer saves everything; "Yes" then switches the
// transmitter off. Without an answer the form answers by itself after 5 seconds: "No", or
// "Yes" in the automatic shutdown.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormPower : public Form {
public:
  static constexpr int16_t kTickMs = 100;
  static constexpr int16_t kAnswerTicks = 50;

  FormPower(int16_t delay, bool automatic);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return kTickMs; }
  void printForm(DisplayAdapter* adapter) override;

  uint8_t automatic;
  int16_t delay;
  int16_t ticks = 0;
  uint8_t confirmed = 0;
  uint8_t answered = 0;
  uint8_t saveErrorShown = 0;

private:
  void answer(bool yes);
  void setKeys(bool active);
  int16_t answerTick_ = 0;
  String yes_, no_;
};

// A receiver power-off request is pending.
extern uint8_t powerFormRequest;
