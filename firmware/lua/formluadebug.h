// The Lua console screen: the last lines of the apps' output and errors, with keys to trace
// memory use, reload the apps and clear the lines.
#pragma once

#include "runtime/fwstring.h"
#include "ui/form.h"

class FormLuaDebug : public Form {
public:
  FormLuaDebug();
  ~FormLuaDebug() override;

  void printForm(DisplayAdapter* surface) override;
  bool buttonClicked(ButtonCode code, int count) override;
  int16_t getTimeout() override { return 20; }
  bool timerCallback() override { return true; }
  int64_t returnValue() override { return 0; }

  bool reloaded() const { return reloaded_ != 0; }

private:
  void showTraceKey();

  String titleText_;
  uint8_t reloaded_ = 0;
};
