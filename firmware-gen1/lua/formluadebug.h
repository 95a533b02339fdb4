// The Lua console: the last lines the apps printed (errors in their own colour), the
// garbage-collection trace switch, a reload of the apps and a clear key.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormLuaDebug : public Form {
public:
  static constexpr int kTimeout = 20;

  FormLuaDebug();

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return kTimeout; }
  void printForm(DisplayAdapter* surface) override;

  bool reloaded() const { return reloaded_ != 0; }

private:
  void showTraceKey();

  String title_;
  String clear_;
  String ok_;
  uint8_t reloaded_ = 0;
};
