// The model's device commands on the 320x240 screen: the "Command Overview" grouped by device
// with each command's live input, and the editor of one command's input (a control, a servo
// channel or a constant).
#pragma once

#include <stdint.h>

#include "devices/devicecommands.h"
#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Model;
class InputDevicebox;
class Inputbox;
class Intbox;
class Row;
class Selectbox;
struct Command;

class FormInputDevicebox : public Form, public devicecommands::Overview {
public:
  // Stores the command in the model first when one is given.
  explicit FormInputDevicebox(Command* command);
  // The overview a page's input box opens for its command.
  static Form* forCommand(Command* command) { return command ? new FormInputDevicebox(command) : nullptr; }

  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 100; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter*) override {}

private:
  void deleteFocused();
  String title_, ok_, edit_;
};

class FormInputDeviceboxEdit : public Form {
public:
  FormInputDeviceboxEdit(Model* model, int index);
  ~FormInputDeviceboxEdit() override;
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 0; }
  bool timerCallback() override { return false; }
  int64_t returnValue() override { return 0; }
  void printForm(DisplayAdapter*) override {}

  void setValues();
  void checkButtons();
  static void frameIndexChanged(void* context, FormComponent* sender);
  static void selectedIndexChanged(void* context, FormComponent* sender);

  Model* model;
  int index;
  uint8_t options = 0;  // bit 0 takes an input, bit 1 may be proportional
  bool filling = false;
  String titleText;
  String* modeTexts[3] = {};
  Vector<String*> channelTexts;
  Selectbox* mode = nullptr;
  Inputbox* control = nullptr;
  Selectbox* channel = nullptr;
  Intbox* value = nullptr;
  Row* modeRow = nullptr;
  Row* controlRow = nullptr;
  Row* channelRow = nullptr;
  Row* valueRow = nullptr;

private:
  String ok_, percent_;
};
