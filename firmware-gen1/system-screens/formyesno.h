// The yes/no question: a question with an optional title and detail line, "No" on F1 and
// "Yes" on F5 (or only "Ok"), an optional countdown that answers "No", and a delay before
// any key counts. Its result is 1 for yes, 0 for no.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormYesNo : public Form {
public:
  // The texts are not owned and may be null (not the question).
  FormYesNo(String* question, String* titleLine, String* detailLine, int16_t timeout,
            bool okOnly, int16_t keyDelay);
  ~FormYesNo() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return result; }
  void printForm(DisplayAdapter* adapter) override;
  void checkButtons();

  String* question;
  String* titleLine;
  String* detailLine;
  int16_t timeout;
  uint8_t okOnly;
  int16_t keyDelay;
  uint8_t result = 0;

private:
  uint8_t savedPowerFormDisabled;
  String yes_, no_, ok_;
};
