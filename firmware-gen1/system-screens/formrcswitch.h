// The model's RC switch: the question that switches the model on or off through it, and its
// settings (enabling, pairing, the transmitter's control switch, the polarity and the sounds
// played when the model is switched on or off).
#pragma once

#include <stdint.h>

#include "audio/voice.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class FileSelectbox;
class Inputbox;
class Label;

class FormPowerRx : public Form {
public:
  // turnOn: the question asks to switch on, else to shut down. requested: asked for
  // explicitly, not by the control switch (no time-out then).
  FormPowerRx(bool turnOn, bool requested);
  ~FormPowerRx() override;

  bool timerCallback() override;
  int getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  int64_t returnValue() override { return result; }

  bool turnOn;
  bool requested;
  int ticks = 0;
  int result = 0;
  String* modelName;

private:
  String no_, yes_;
};

class FormPowerSwitchSetting : public Form {
public:
  static constexpr int kMaxSounds = 500;

  FormPowerSwitchSetting();
  ~FormPowerSwitchSetting() override;
  static Form* instance(void*);

  void buildMenu();
  void setValues();
  static void selectedIndexChanged(void* form, FormComponent* sender);
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter*) override {}

  Buttonbox* enabledBox = nullptr;
  Label* idLabel = nullptr;
  Buttonbox* pairBox = nullptr;
  Inputbox* switchInput = nullptr;
  Buttonbox* polarityBox = nullptr;
  FileSelectbox* soundOnBox = nullptr;
  FileSelectbox* soundOffBox = nullptr;
  bool updating = false;
  int16_t pairingTime = 0;  // ms left of the pairing wait

private:
  void changed(FormComponent* sender);
  Vector<Filestr> soundFiles_;
  Vector<const char*> soundNames_;
  int soundCount_ = 0;
  String title_, ok_;
};
