// The pre-flight warning: the pending pre-flight alarms with their thresholds and current
// values, rebuilt every 400 ms; it closes by itself when none is left. F3 acknowledges them
// all after a question.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Model;

class FormPreflightAlarm : public Form {
public:
  FormPreflightAlarm();
  ~FormPreflightAlarm() override;

  bool timerCallback() override;
  int getTimeout() override { return 400; }
  int64_t returnValue() override { return 0; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  Vector<String*> lines;

private:
  void clearLines();
  String title_, ok_;
};
