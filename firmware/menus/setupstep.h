// What the model set-up forms share: the message ids they show, and the base of the forms
// that also run as steps of the new-model sequence (Back/Next soft keys, result 1 or 5).
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "runtime/fwstring.h"
#include "ui/form.h"

enum : int {
  TXT_STATUS_SAVING = 346,
  TXT_DOTS = 25,
  TXT_PERCENT = 26,
  TXT_SECONDS = 27,
  TXT_DEGREES = 35,
  TXT_MODE = 38,
  TXT_AUTO = 17,
  TXT_CLR = 41,
  TXT_INFO = 58,
  TXT_NEW_MODEL = 60,
  TXT_BASIC_PROPERTIES = 61,
  TXT_SERVO_ASSIGNMENT = 63,
  TXT_SERVO_SETUP = 64,
  TXT_AERO = 80,
  TXT_HELI = 81,
  TXT_GENERAL = 82,
  TXT_MODEL_TYPE = 83,
  TXT_NAME = 84,
  TXT_FUNCTIONS_ASSIGNMENT = 106,
  TXT_AILERONS = 107,
  TXT_ELEVATOR = 108,
  TXT_RUDDER = 109,
  TXT_THROTTLE = 110,
  TXT_AIRBRAKE = 111,
  TXT_FLAPS = 112,
  TXT_GEAR = 113,
  TXT_TRIM = 115,
  TXT_TRIM_MAX = 116,
  TXT_AILERON = 120,
  TXT_FLAP = 121,
  TXT_ENGINE = 122,
  TXT_CONTROL = 133,
  TXT_LABEL = 138,
  TXT_FUNCTION = 142,
  TXT_VALUE = 149,
  TXT_ROLL = 296,
  TXT_PITCH = 297,
  TXT_YAW = 298,
  TXT_COLLECTIVE = 299,
  TXT_GYRO_SENS = 300,
  TXT_SWASH = 302,
  TXT_GOVERNOR = 341,
  TXT_CHECK_FUNCTIONS = 350,
  TXT_REALLY_DELETE = 351,
  TXT_CREATE_MODEL = 353,
  TXT_ASSIGN_AUTO = 396,
  TXT_HELI_ELEVATOR = 449,
  TXT_DIGITAL_TRIMS_RESET = 539,
  TXT_XCOPTER = 614,
  TXT_GIMBAL = 618,
  TXT_24CH_ACTIVE = 663,
  TXT_COPTER_ROLL = 668,
  TXT_COPTER_PITCH = 669,
  TXT_COPTER_YAW = 670,
  TXT_COPTER_THROTTLE = 671,
};

// The two results a step of the new-model sequence hands back.
enum : int { STEP_BACK = 1, STEP_NEXT = 5 };

// Base of the forms that run as steps of the new-model sequence. In the sequence (the model's
// new-model flag) F1 and F5 carry Back and Next pictures; outside only F5 "Ok".
class SetupStepForm : public Form {
public:
  // Null: the current model.
  explicit SetupStepForm(Model* model);
  int64_t returnValue() override;

  Model* model;
  bool inSequence;
  bool backPressed = false;
  bool nextPressed = false;

protected:
  // Soft keys as every step form shows them.
  void setStepButtons();
  // Back: ESC and, in the sequence, F1. Next: F5. Both close the form; false for other keys.
  bool handleStepKeys(ButtonCode code);
};

// The text of a message id.
const String& text(int messageId);

// Appends a framed group (rounded box, background colour role 6) to the parent, after an
// empty spacer 5 pixels high when `spaced`. The frame takes no focus of its own.
Frame* addGroupFrame(Frame* parent, bool spaced);
