// The USB screen: while it is open the transmitter is off the air and the storage card is the
// computer's; F2 shows the joystick mode; F1 or ESC ends it and reads the language and font
// files again, as they may have changed.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class CharSelectbox;

class FormUsb : public Form {
public:
  static constexpr int kOptionsTop = 28;
  static constexpr uint8_t kJoystickInset = 4;

  FormUsb();
  ~FormUsb() override;

  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 20; }
  void printForm(DisplayAdapter* adapter) override;
  static void selectedIndexChanged(void* form, FormComponent* sender);

  CharSelectbox* joystickBox = nullptr;
  bool wasOnline;

private:
  void buildMenu();
  void showOptions(bool show);
  String title_, esc_;
};

// The joystick modes of the USB connection.
extern const char* const JoystickModes[2];
