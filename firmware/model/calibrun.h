// A calibration of the proportional controls (stick axes and both proportional kinds): their
// raw positions are sampled while the user moves each from end to end, then every range that
// is wide enough becomes the control's calibration, narrowed by 1 % of each half.
#pragma once

#include <stdint.h>

#include "model/control.h"

class CalibrationRun {
public:
  static constexpr int16_t kMinRange = 500;  // a smaller sampled range keeps the old calibration

  // The types that are sampled.
  static bool isSampled(ControlType type);
  // The calibration of one sampled control: false when the range is too small to use.
  static bool calibrationOf(int16_t max, int16_t min, int16_t* centre, int16_t* calMin, int16_t* calMax);

  CalibrationRun() { start(); }
  // Forgets every sample (maxima -4000, minima 4000, centres 0).
  void start();
  // One sample of every sampled control: its raw value is its centre, and widens its range
  // (the first sample sets the range to the value).
  void sample(const Control& controls);
  // Gives every control whose sampled range is wide enough its new calibration.
  void apply(Control& controls);

  // By control index; only sampled controls are filled in.
  int16_t maxima[Control::kCount];
  int16_t minima[Control::kCount];
  int16_t current[Control::kCount];
  bool haveSample = false;
};
