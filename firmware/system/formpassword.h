// The user lock: sets a two-digit code (11-99, digits 1-9) when the transmitter is unlocked,
// asks for it when locked. After a right code the changes made while locked are saved or
// thrown away (settings and model are loaded again).
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormPassword : public Form {
public:
  static constexpr int16_t kTickMs = 100;
  static constexpr int16_t kCommitMs = 800;  // a pending digit is committed after this pause

  String groupCaptions[3];
  char entry[2] = {' ', ' '};
  uint8_t position = 0;  // 0-1: digit being entered, 2: both committed
  uint8_t pending = 0;   // digit shown but not yet committed; 0 none
  int16_t keyTimer = 0;
  uint8_t blink = 0;
  uint8_t savedPowerBlock;
  uint8_t reloading = 0;
  uint8_t saving = 0;
  bool saveOnUnlock;

  explicit FormPassword(bool saveOnUnlockArg);
  ~FormPassword() override;

  static bool locked();
  // Asks for the code while the transmitter is locked: true when it is unlocked afterwards.
  static bool unlock();

  int16_t getTimeout() override { return kTickMs; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  // The two-digit code of the entry; 0 while incomplete.
  int code() const;

private:
  void commit();
  void press(int group);
  void clearEntry();
  void setKeys();
  void confirm();
  void reload();
};
