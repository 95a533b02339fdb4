#include "menus/servosetup.h"

namespace {

constexpr int kFollowThreshold = 10;

void appendTenths(String* s, int tenths) {
  String n;
  n.int2string(tenths, 1, 4, '.', false);
  s->append(n);
}

}  // namespace

int servoOutputPercent(int value) {
  int c = value / 40;
  if (value % 40 > 20) ++c;
  return c;
}

int servoFollowRow(int previous, int current, int subtrim, int focusedRow) {
  const int h = subtrim / 2;
  if (previous - h <= kFollowThreshold && current - h > kFollowThreshold) {
    if (focusedRow == SERVO_ROW_MAX_NEGATIVE) return SERVO_ROW_MAX_POSITIVE;
    if (focusedRow == SERVO_ROW_LIMIT_NEGATIVE) return SERVO_ROW_LIMIT_POSITIVE;
  } else if (previous - h >= -kFollowThreshold && current - h < -kFollowThreshold) {
    if (focusedRow == SERVO_ROW_MAX_POSITIVE) return SERVO_ROW_MAX_NEGATIVE;
    if (focusedRow == SERVO_ROW_LIMIT_POSITIVE) return SERVO_ROW_LIMIT_NEGATIVE;
  }
  return -1;
}

void servoPointText(String* out, int pointTenths, int correctionTenths) {
  out->append('(');
  appendTenths(out, pointTenths);
  out->append("%, ");
  appendTenths(out, correctionTenths);
  out->append("%)");
}
