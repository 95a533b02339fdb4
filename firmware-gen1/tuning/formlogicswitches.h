// "Logical Switches": the model's logical switches with label, condition and live state, and
// the editor of one of them with its live output.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Buttonbox;
class CharSelectbox;
class Inputbox;
class Intbox;
class Label;
class Model;
class Textbox;
struct LogicSwitch;

class FormLogicSwitches : public Form {
public:
  static constexpr int kLineHeight = 22;

  FormLogicSwitches();
  static Form* instance(void* unused);
  // Rewrites a line's label and condition from its record.
  void refreshLine(int index);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  Vector<Label*> labels;
  Vector<Label*> conditions;

private:
  String title_, edit_, ok_, percent_;
};

class FormLogicSwitchEdit : public Form {
public:
  // The operations of the editor's selector.
  static const char* const kOperations[9];
  enum : int { LINE_LABEL = 0, LINE_A = 2, LINE_B = 3, LINE_CONDITION = 5 };

  FormLogicSwitchEdit(Model* model, LogicSwitch* record);
  void checkButtons();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return 100; }
  void printForm(DisplayAdapter* adapter) override;

  Model* model;
  LogicSwitch* ls;
  Textbox* labelBox = nullptr;
  Buttonbox* enableButton = nullptr;
  Inputbox* inputBoxes[2] = {};
  CharSelectbox* conditionBoxes[2] = {};
  Intbox* valueBoxes[2] = {};
  CharSelectbox* operationBox = nullptr;
  Buttonbox* upTypeButton = nullptr;
  Buttonbox* downTypeButton = nullptr;
  Intbox* upTimeBox = nullptr;
  Intbox* downTimeBox = nullptr;

private:
  String title_, ok_, name_, percent_, seconds_, inputTexts_[2];
};
