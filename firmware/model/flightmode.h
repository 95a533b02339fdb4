// One flight mode: the per-mode settings of every function and mix, trims and layout.
#pragma once

#include <stdint.h>

#include "model/fixedtext.h"
#include "model/records.h"
#include "model/vectorops.h"

struct SnapRoll {
  uint8_t mode = 0;
  SwitchItem masterSwitch{false, true};
  int8_t aileron[4] = {100, 100, -100, -100};
  int8_t elevator[4] = {-100, 100, -100, 100};
  int8_t rudder[4] = {100, -100, -100, 100};
  uint8_t delayPos[4] = {};
  uint8_t delayNeg[4] = {};
  SwitchItem switches[4];
};

class FlightMode {
public:
  static constexpr int kNameSize = 46;
  static constexpr int kAudioSize = 15;
  static constexpr int kTrims = 6;
  // Capacities of the per-mode lists.
  static constexpr int kMaxSpecs = 44;
  static constexpr int kMaxMixes = 24;
  static constexpr int kMaxDisplayedItems = 24;

  int16_t id = 0;
  FixedText<kNameSize> name;
  int16_t delay = 0;
  SwitchItem modeSwitch{false, true};
  char audio[kAudioSize] = {};
  FixedList<FunctionSpec, kMaxSpecs> specs;
  FixedList<FunctionMix, kMaxMixes> mixValues;
  FixedList<TimerTelemList, kMaxDisplayedItems> displayedItems;
  TrimParams trims[kTrims];
  SwitchItem trimControls[2];  // controls of trims 5 and 6
  int8_t aDiffPos[4] = {100, 100, 100, 100};
  int8_t aDiffNeg[4] = {100, 100, 100, 100};
  int8_t aDiffVal = 0;
  SwitchItem aDiffSwitch{true, true};
  int16_t brakeMix[12] = {};  // helicopters: throttle-limit ranges, delays and expo
  SwitchItem brakeSwitch{true, true};  // helicopters: "ThrLimSw"
  uint8_t brakeDelayPos = 0;
  uint8_t brakeDelayNeg = 0;
  uint8_t brakeOffset = 0;
  int8_t brakeDiff[4] = {};
  uint8_t brakeSmoothing = 0;
  CurveType brakeElevCurveType = 0;
  int8_t brakeElevCurveX[9] = {};
  int8_t brakeElevCurveY[9] = {};
  SwitchItem brakeAdjustSwitch{true, true};
  int8_t brakeAdjust[4] = {};
  SnapRoll snapRoll;
  SwitchItem gyroSwitches[3][3];
  SwitchItem governorSwitches[3];
  int8_t ailevator[8] = {50, 50, 50, 50, 50, 50, 50, 50};  // V-tail, delta and ailevator rates

  FlightMode();

  // Helicopters keep the throttle limit in the brake-mix storage.
  enum : int { THR_LIM_RANGE_P = 0, THR_LIM_RANGE_N = 1, THR_LIM_DELAY_P = 2, THR_LIM_DELAY_N = 3, THR_LIM_EXPO = 4 };
  SwitchItem& throttleLimitSwitch() { return brakeSwitch; }
  uint8_t thrLimRangeP() const { return uint8_t(brakeMix[THR_LIM_RANGE_P]); }
  uint8_t thrLimRangeN() const { return uint8_t(brakeMix[THR_LIM_RANGE_N]); }
  uint8_t thrLimDelayP() const { return uint8_t(brakeMix[THR_LIM_DELAY_P]); }
  uint8_t thrLimDelayN() const { return uint8_t(brakeMix[THR_LIM_DELAY_N]); }
  int8_t thrLimExpo() const { return int8_t(brakeMix[THR_LIM_EXPO]); }

  // The aileron value for aileron servo `pos` (0 to 3) with differential, differential
  // switch and the airbrake's differential share; `side` tells which sign of the value is
  // this servo's positive side. 0 for a position above 3.
  int getAileronDiffered(const Model* model, int16_t value, int16_t pos, bool side);

  // Checked access to the per-mode lists: null past the count, never another record.
  FunctionSpec* getSpec(int index) { return checkedAt(specs, index); }
  FunctionMix* getMix(int index) { return checkedAt(mixValues, index); }
  TimerTelemList* getDisplayedItem(int index);
};
