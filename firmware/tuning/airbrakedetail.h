// What the three airbrake detail forms share: the model they were given, "Apply" of the
// adjust control (F3, accent while it would change something) and the writes into the
// flight modes the airbrake scope reaches.
#pragma once

#include "tuning/aerotuneform.h"

class AirbrakeDetailForm : public AeroTuneForm {
public:
  AirbrakeDetailForm(Model* model, bool hasSym);

  // F3 in the accent style while the adjust control would change something.
  void setApplyKey();
  // F3: folds the adjust control into the stored values of the shown mode (and of every mode
  // when the airbrake is global); the form refills itself.
  void apply();
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  // Whether the airbrake scope is global.
  bool global() const;

  // Servo counts: ailerons, flaps, elevator.
  int na = 0, nf = 0, ne = 0;
  bool hasSym;
  bool applies = false;
};
