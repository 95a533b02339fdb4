// The servo set-up rules both generations' forms follow: the live output in percent, the
// focus that follows the output across the centre, and the balancer point's text.
#pragma once

#include "runtime/fwstring.h"

// Content rows of the servo set-up's travel and limit boxes.
enum ServoSetupRow : int {
  SERVO_ROW_MAX_POSITIVE = 2,
  SERVO_ROW_MAX_NEGATIVE = 3,
  SERVO_ROW_LIMIT_POSITIVE = 4,
  SERVO_ROW_LIMIT_NEGATIVE = 5,
};

// An output of +-4000 in percent: v / 40 truncated, one more past a remainder of 20.
int servoOutputPercent(int value);
// The row the focus moves to when the output (in percent) crosses +-10 % around half the
// subtrim from `previous` to `current` while `focusedRow` holds the opposite travel or limit;
// -1 when it stays.
int servoFollowRow(int previous, int current, int subtrim, int focusedRow);
// "(p%, c%)": the selected point and the correction at the marker, tenths of a percent with one
// decimal in four characters each.
void servoPointText(String* out, int pointTenths, int correctionTenths);
