// "Other Model Options": the active model's optional switches (automatic trimming, trainer,
// start of logging with its mode) and, for a model with a throttle channel, the throttle-cut
// and throttle-idle switches and values.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class Inputbox;
class Intbox;
class Model;
class Selectbox;
struct SwitchItem;

class FormAdvancedProperties : public Form {
public:
  Model* model;
  Inputbox* autotrimBox = nullptr;
  Inputbox* trainerBox = nullptr;
  Inputbox* loggingBox = nullptr;
  Selectbox* logModeBox = nullptr;
  Inputbox* cutSwitchBox = nullptr;
  Intbox* cutValueBox = nullptr;
  Inputbox* idleSwitchBox = nullptr;
  Intbox* idleValueBox = nullptr;
  String channels;  // "(Channel: 1,2)" or empty without a throttle channel

  FormAdvancedProperties();
  static Form* instance(void*);
  // Writes the box that changed into its setting.
  static void changedCallback(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  int getTimeout() override { return 200; }
  bool timerCallback() override { return true; }

private:
  Inputbox* switchRow(int message, const SwitchItem& item);
  Intbox* valueRow(int message, Intbox* box, int16_t value);
  void heading(int message);
  String title_, ok_, auto_, startStop_;
  String* modeTexts_[2];
};
