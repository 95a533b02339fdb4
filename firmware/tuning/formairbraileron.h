// "Ailerons/Flaps Adjustment": the airbrake travels of the aileron and flap servos and the
// airbrake differential, with previews of the tuned values.
#pragma once

#include "tuning/airbrakedetail.h"

class FormAirbrAileron : public AirbrakeDetailForm {
public:
  explicit FormAirbrAileron(Model* model);

  void buildMenu();
  void setValues() override;
  void printForm(DisplayAdapter* surface) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  // The preview of one box: clamp(box + tuning, -limit, limit), or nothing (false) while the
  // tuning percentage is 0.
  static bool preview(int box, int switchValue, int percentage, int limit, int* out);

  int cols = 1;
  Intbox32* aileronBoxes[4] = {};
  Intbox32* diffBoxes[4] = {};
  Intbox32* flapBoxes[4] = {};

private:
  String names[2];
  String columnTexts[4];
};
