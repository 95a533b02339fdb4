// The information screens: what the transmitter is (Info), the model's timer options, the
// transmitter items of the telemetry log, and the debug page with raw inputs and memory.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "system/servicekeys.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Label;
class Model;
class Selectbox;

class FormInfo : public Form {
public:
  Label* idLabels[3] = {};
  Buttonbox* indicators[3] = {};
  ServiceKeys service;
  uint8_t extended = 0;

  FormInfo();
  static Form* instance(void* unused);
  void buildMenu(bool extendedView);
  int16_t getTimeout() override { return 500; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;

  // "6.04.2191" and "-CJ" with the Asian fonts.
  static void versionText(String& out);
  // One processor row's value: "  low:  high  HW=1.02 SW=A.0B".
  static void processorText(String& out, int slot);

private:
  void identities(String out[3]);
};

class FormTimerOptions : public Form {
public:
  Selectbox* resetBox = nullptr;
  String* resetNames[3] = {};

  FormTimerOptions();
  ~FormTimerOptions() override;
  static Form* instance(void* unused);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  // "h:mm:ss" of a model time in ms.
  static void modelTimeText(String& out, uint64_t ms);
};

class FormSensorTransmitter : public Form {
public:
  Model* model;
  Selectbox* alarmsBox = nullptr;
  Inputbox* controls[4] = {};
  String* noYes[2] = {};
  uint8_t loading = 0;

  explicit FormSensorTransmitter(Model* model);
  ~FormSensorTransmitter() override;
  static Form* instance(void* unused);
  void buildMenu();
  void setValues();
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
};

class FormDebugConfig : public Form {
public:
  Label* values[3][4] = {};  // rows Value, L-SW, R-SW
  Label* internalRam = nullptr;
  Label* externalRam = nullptr;
  String* noYes[2] = {};

  FormDebugConfig();
  ~FormDebugConfig() override;
  static Form* instance(void* unused);
  int16_t getTimeout() override { return 100; }
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
};
