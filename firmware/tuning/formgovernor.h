// "Governor Settings": the rotor-speed set point of the position the governor's control is
// in, with its tuning control and range, in the active flight mode.
#pragma once

#include "tuning/aerotuneform.h"
#include "tuning/positiontune.h"

class FormGovernor : public AeroTuneForm {
public:
  static constexpr int16_t kCode = 13;

  FormGovernor();
  static Form* instance(void* unused);

  void setValues() override;
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);

  // Speed and range in percent from the stored curve values and back.
  static int speedShown(int stored) { return stored / 2 + 50; }
  static int speedStored(int shown) { return 2 * shown - 100; }
  static int rangeShown(int stored) { return stored / 2; }
  static int rangeStored(int shown) { return 2 * shown; }

  PositionBlock governor;
};
