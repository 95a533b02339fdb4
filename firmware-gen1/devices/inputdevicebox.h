// A device command's input on a device page and in the command overview: the command's source
// ("Ch3", "X:50%", a control's name) and its current value; ENTER on a page's box opens the
// command overview for the box's command.
#pragma once

#include <stdint.h>

#include "ui/formcomponent.h"

class Form;
struct Command;

class InputDevicebox : public FormComponent {
public:
  // Opens the command overview for a command (set by the device forms).
  typedef Form* (*DeviceFormFactory)(Command* command);
  static DeviceFormFactory deviceFormFactory;

  Command* command;  // not owned; null in the overview's rows
  Font_Enum font;
  char name[10] = {};
  int16_t value = 0;

  InputDevicebox(Command* command, Font_Enum font);
  void printComponent(DisplayAdapter* adapter, bool focused) override;
  bool buttonClicked(ButtonCode code, int count) override;
};
