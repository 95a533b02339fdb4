// The pre-flight warning: the pending pre-flight alarms with their thresholds and current
// values, rebuilt every 400 ms; it closes by itself when none is left. F3 dismisses them all
// until the next flight reset.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class FormPreflightAlarm : public Form {
public:
  Model* model;
  Vector<String*> lines;

  FormPreflightAlarm();
  ~FormPreflightAlarm() override;

  bool timerCallback() override;
  int16_t getTimeout() override { return 400; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  // The line of one alarm against a copy of its sensor.
  static void formatLine(const AlarmSound& a, const Telemetry& t, String& out);

private:
  void clearLines();
};
