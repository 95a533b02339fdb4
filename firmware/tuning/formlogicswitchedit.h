// The editor of one logical switch: label, enable, the two inputs with their conditions and
// thresholds, the logic type, the up and down behaviour, and the live output.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "ui/form.h"

class Buttonbox;
class Inputbox;
class Intbox32;
class Label;
class Selectbox;
class Textbox;

class FormLogicSwitchEdit : public Form {
public:
  // Condition and logic-type names in stored order.
  static const char* const* const kConditionNames;
  static const char* const kLogicNames[9];

  FormLogicSwitchEdit(Model* model, LogicSwitch* logicSwitch);

  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int16_t getTimeout() override { return 100; }
  void printForm(DisplayAdapter* surface) override;

  // Writes the field of the component that changed (the three buttons toggle theirs).
  static void selectedIndexChanged(void* context, FormComponent* sender);
  // Visibility of the rows and the boxes, pictures of the buttons.
  void checkButtons();

  Model* model;
  LogicSwitch* ls;
  Textbox* labelBox = nullptr;
  Buttonbox* enableButton = nullptr;
  Inputbox* inputBoxes[2] = {};
  Selectbox* conditionBoxes[2] = {};
  Intbox32* valueBoxes[2] = {};
  Selectbox* logicBox = nullptr;
  Buttonbox* upTypeButton = nullptr;
  Buttonbox* downTypeButton = nullptr;
  Intbox32* upTimeBox = nullptr;
  Intbox32* downTimeBox = nullptr;
  Label* liveValue = nullptr;
  Buttonbox* liveState = nullptr;

private:
  String nameText;
  String inputTexts[2];
};
