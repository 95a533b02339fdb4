// The terminal-device screen: the two text lines of the selected radio link, and F1-F4
// forwarded as the terminal's four keys in RvButtons.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormRavlet : public Form {
public:
  static constexpr int kExitTicks = 10;

  FormRavlet();
  ~FormRavlet() override;
  static Form* instance(void* context);

  int16_t getTimeout() override { return 20; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  uint8_t screen() const { return uint8_t((linkByte >> 1) & 0x03); }

  String lineText;
  uint8_t linkByte = 1;
  String f5Caption;
  int16_t exitCounter = 0;

private:
  void setCaption();
  bool otherLinks() const;
};
