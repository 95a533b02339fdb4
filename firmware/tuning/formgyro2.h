// "Gyro Settings": for every gyro function of the model, the gain of the position its control
// is in, the tuning control and range of that position, in the active flight mode.
#pragma once

#include "tuning/aerotuneform.h"
#include "tuning/positiontune.h"

class FormGyro2 : public AeroTuneForm {
public:
  static const int16_t kCodes[3];

  FormGyro2();
  static Form* instance(void* unused);

  void setValues() override;
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);

  PositionBlock gyros[3];
};
