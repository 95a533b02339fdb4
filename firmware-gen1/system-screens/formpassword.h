// The user lock: a two-digit code (digits 1 to 9) entered with three soft keys that each carry
// a group of three digits, pressed repeatedly to step through the group; another key or 800 ms
// without a press confirms the digit shown. With no lock set the code becomes the lock; with
// one set, the right code clears it and the changes since the last save are kept, saved or
// thrown away (the settings and the model read again). The code lives only in memory.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormPassword : public Form {
public:
  static constexpr int kAutoConfirmMs = 800;

  // saveOnUnlock: after an unlock, Yes to the save question saves everything (the main menu).
  explicit FormPassword(bool saveOnUnlock);
  ~FormPassword() override;

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;
  // The soft keys by the digits entered; F5's kind.
  uint32_t checkButtons();
  // Confirms the candidate first (confirm), then shows it at the next place.
  void updateChar(bool confirm);

  char digits[3] = {' ', ' ', 0};
  uint8_t count = 0;
  uint8_t candidate = 0;
  int16_t autoTimer = 0;
  uint8_t blink = 1;
  bool saveOnUnlock;
  bool reloading = false;
  bool saving = false;

private:
  void clearEntry();
  bool submittable() const { return count == 2 || (count == 1 && candidate != 0); }
  void submit();
  void reload();
  uint8_t savedPowerBlock_;
  String title_, clear_, ok_;
  String groups_[3];
};
