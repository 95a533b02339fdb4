// "Tuning" of the airbrake: an adjust control and the four tuning percentages (ailerons,
// flaps, elevator, airbrake differential) for changing the travels live in flight.
#pragma once

#include "tuning/airbrakedetail.h"

class Buttonbox;
class Inputbox;

class FormAirbrTuning : public AirbrakeDetailForm {
public:
  explicit FormAirbrTuning(Model* model);

  void buildMenu();
  void setValues() override;
  static void confIndexChanged(void* context, FormComponent* sender);

  Inputbox* controlBox = nullptr;
  // "BrakeAdjust" entries 0 (ailerons) to 3 (airbrake differential).
  Intbox32* adjustBoxes[4] = {};

private:
  String names[3];
};
