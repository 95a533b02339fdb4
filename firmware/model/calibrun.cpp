/*
 * Measures how far the proportional controls travel and turns that into calibration data. start
 * empties the ranges, repeated calls of sample widen them from the controls' raw values, and apply
 * passes each range through calibrationOf to its control. The arrays share the index of the
 * control table, and the last sampled position serves as the centre.
 */
#include "model/calibrun.h"

bool CalibrationRun::isSampled(ControlType t) {
  return t == CONTROL_STICK || t == CONTROL_PROPORTIONAL || t == CONTROL_PROPORTIONAL_CENTER;
}

bool CalibrationRun::calibrationOf(int16_t max, int16_t min, int16_t* centre, int16_t* calMin,
                                   int16_t* calMax) {
  if (max - min < kMinRange) return false;
  int c = *centre;
  // A centre within 500 of either end is replaced by the midpoint, as one half would have too
  // little travel. Ends of -3000 and 3000 with centre 2900 give centre 0 and limits of -2970 and
  // 2970.
  if (c - min < kMinRange || max - c < kMinRange) c = (max + min) / 2;
  *centre = int16_t(c);
  // Both ends pulled 1 % of their half range towards the centre.
  *calMin = int16_t(min - (min - c) / 100);
  *calMax = int16_t(max - (max - c) / 100);
  return true;
}

void CalibrationRun::start() {
  for (int i = 0; i < Control::kCount; ++i) {
    // The reversed limits give a range of -8000, so apply without any sample changes nothing.
    maxima[i] = -4000;
    minima[i] = 4000;
    current[i] = 0;
  }
  haveSample = false;
}

void CalibrationRun::sample(const Control& controls) {
  for (int i = 0; i < Control::kCount; ++i) {
    const ControlItem& item = controls.item(i);
    if (!isSampled(item.type)) continue;
    const int16_t raw = item.rawValue;
    current[i] = raw;
    if (!haveSample) {
      minima[i] = maxima[i] = raw;
    } else {
      if (raw < minima[i]) minima[i] = raw;
      if (raw > maxima[i]) maxima[i] = raw;
    }
  }
  haveSample = true;
}

void CalibrationRun::apply(Control& controls) {
  for (int i = 0; i < Control::kCount; ++i) {
    ControlItem& item = controls.item(i);
    if (!isSampled(item.type)) continue;
    int16_t lo, hi;
    if (calibrationOf(maxima[i], minima[i], &current[i], &lo, &hi)) item.setCalibrationData(lo, hi, current[i]);
  }
}
