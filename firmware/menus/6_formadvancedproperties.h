// "Other Model Options": the auto-trim, trainer and logging switches with the logging mode,
// and for a single-direction motor the throttle cut and idle switches with their values.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class Inputbox;
class Intbox32;
class Selectbox;
class Model;

class FormAdvancedProperties : public Form {
public:
  FormAdvancedProperties();
  static Form* instance(void* unused);

  static void changedCallback(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  // "(Channel: 2,5,...)": the servos that drive the throttle; empty when none does.
  static void throttleChannels(Model* model, String* out);

  Inputbox* autotrimBox = nullptr;
  Inputbox* trainerBox = nullptr;
  Inputbox* loggingBox = nullptr;
  Selectbox* logModeBox = nullptr;
  Inputbox* cutSwitchBox = nullptr;
  Intbox32* cutValueBox = nullptr;
  Inputbox* idleSwitchBox = nullptr;
  Intbox32* idleValueBox = nullptr;

private:
  String autoText;
  String startStopText;
  String* modeTexts[2] = {&autoText, &startStopText};
  String channels;
};
