// The modal question: Yes/No or a single OK, with an optional time-out that answers No and
// a key delay during which keys are ignored. Opened with FormManager::addForm; the opener
// reads the answer (non-zero = Yes) from the form stack's formResult.
#pragma once

#include <stdint.h>

#include "ui/form.h"

class FormYesNo : public Form {
public:
  const String* question;
  int32_t result = 0;
  const String* text;
  const String* secondText;
  int16_t timeout;   // ms until the form answers No by itself; 0 none
  int16_t keyDelay;  // ms during which keys are ignored and no soft keys are shown
  uint8_t okOnly;
  uint8_t savedPowerLock;

  // The strings are not owned: the caller keeps them alive while the form is open.
  FormYesNo(const String* question, const String* text, const String* secondText,
            int16_t timeoutMs, bool okOnly, int16_t keyDelayMs);
  ~FormYesNo() override;

  int64_t returnValue() override { return result; }
  int16_t getTimeout() override { return 100; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  void checkButtons();
};
