// "Butterfly": the airbrake control, its offset and delays in the flight mode shown, the
// scope of the whole airbrake group, and the links to its three detail forms.
#pragma once

#include "tuning/aerotuneform.h"

class Buttonbox;
class Inputbox;
class LinkSmall;

// Copies the whole airbrake group of flight mode `from` into `to` (indices).
void copyAirbrakeGroup(Model* model, int from, int to, void* unused);

class FormAirbrake : public AeroTuneForm {
public:
  FormAirbrake();
  static Form* instance(void* unused);

  void buildMenu();
  void setValues() override;
  bool buttonClicked(ButtonCode code, int count) override;

  static void confIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  static void linkClicked(void* context, FormComponent* sender);

  Inputbox* controlBox = nullptr;
  Intbox32* offsetBox = nullptr;
  Intbox32* delayInBox = nullptr;
  Intbox32* delayOutBox = nullptr;
  Buttonbox* scopeButton = nullptr;
  LinkSmall* links[3] = {};
};
