// The model's device commands: the overview grouped by device with each command's live input,
// and the form that sets one command's input (a control, a servo channel or a constant).
#pragma once

#include <stdint.h>

#include "devices/devicecommands.h"
#include "devices/devices.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Model;
class InputDevicebox;
class Inputbox;
class Intbox32;
class Row;
class Selectbox;

class FormInputDevicebox : public Form, public devicecommands::Overview {
public:
  // Stores the command in the model first when one is given.
  explicit FormInputDevicebox(Command* command);
  // The overview an input field opens for its command; none for a field without one.
  static Form* forCommand(Command* command) { return command ? new FormInputDevicebox(command) : nullptr; }

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }

private:
  void checkButtons();
  void deleteFocused();
};

class FormInputDeviceboxEdit : public Form {
public:
  FormInputDeviceboxEdit(Model* model, int index);
  ~FormInputDeviceboxEdit() override;
  bool buttonClicked(ButtonCode code, int count) override;

  // " [ <low>:<high> ]", each half right-aligned in five places.
  static void idText(uint32_t id, String* out);

  void setValues();
  void checkButtons();
  static void modeChanged(void* context, FormComponent* sender);
  static void inputChanged(void* context, FormComponent* sender);

  Model* model;
  int index;
  uint8_t options = 0;  // bit 0 takes an input, bit 1 may be proportional
  bool filling = false;
  String titleText;
  String* channelTexts[devicecommands::kChannelsMax + 1] = {};
  int channelCount = 0;
  Selectbox* mode = nullptr;
  Inputbox* control = nullptr;
  Selectbox* channel = nullptr;
  Intbox32* value = nullptr;
  Row* modeRow = nullptr;
  Row* controlRow = nullptr;
  Row* channelRow = nullptr;
  Row* valueRow = nullptr;
};
