// The per-tick control pipeline: flight-mode choice, trainer, functions, run state,
// airbrake or throttle-limit control, snap roll, free mixes and servo outputs.
#include "model/model.h"
#include "model/pipeline.h"
#include "model/vectorops.h"
#include "runtime/config.h"
#include "runtime/radio.h"

uint8_t TeacherActive = 0;

__attribute__((noinline)) int pipeline::trimSumApart(const FlightMode& mode, int16_t code, bool inverted,
                                                     TrimMode* trimMode) {
  return trimSum(mode, code, inverted, trimMode);
}

void Model::chooseFlightMode() {
  currentFlightMode = 0;
  for (int i = 1; i < flightModeCount; ++i) {
    SwitchItem& s = flightModes[i].modeSwitch;
    if (s.isAssigned() && s.getValue() > 0) {
      currentFlightMode = i;
      break;
    }
  }
}

void Model::transform(Vector<int16_t>& channels, int16_t tickMs) {
  FlightMode* mode = getActualFlightMode(true);
  if (!mode) return;
  const bool modeChanged = currentFlightMode != previousFlightMode && previousFlightMode >= 0;
  const int passes = modeChanged ? 2 : 1;
  // Each pass's dual-rate readings of the functions, for the mixes into them.
  FunctionSpec::RateReading readings[kMaxFunctions];
  // The mode's trim sums of each pass, for its mixes and servos.
  pipeline::TrimSums trims;
  struct Restore {
    Model& model;
    FunctionSpec::RateReading* outer;
    int outerCount;
    const pipeline::TrimSums* outerTrims;
    ~Restore() {
      model.rateReadings = outer;
      model.rateReadingCount = outerCount;
      model.trimSums = outerTrims;
    }
  } restore{*this, rateReadings, rateReadingCount, trimSums};
  rateReadings = readings;

  for (int pass = 0; pass < passes; ++pass) {
    rateReadingCount = 0;
    trimSums = nullptr;
    clearVector(channels);
    for (int i = 0; i < servos.count; ++i) {
      ModelServo& s = servos.data[i];
      s.monitorValue = 0;
      s.assignOffset = 0;
      s.centreShift = 0;
    }

    const TrainerMode trainer = config.trainerMode;
    if (trainer == TRAINER_STUDENT) {
      for (TrainerOutput& t : trainerOutputs)
        if (t.enable && t.control.isAssigned() && t.channel >= 1)
          channels[unsigned(t.channel - 1)] = t.control.getValue();
      for (int j = 0; j < functions.count; ++j) {
        ModelFunction& f = functions.data[j];
        if (f.trainerChannel >= 1) channels[unsigned(f.trainerChannel - 1)] = f.updateInputs();
      }
      TeacherActive = 0;
      break;  // no outputs of our own
    }

    readingsDirect = !TeacherActive;
    const bool teacher = (trainer == TRAINER_TEACHER_PPM ||
                          (trainer == TRAINER_TEACHER && packetTimeout2 <= 1999)) &&
                         trainerSwitch.isAssigned() && trainerSwitch.getValue() >= 1;
    transformFunctions(channels, *mode, teacher, tickMs);
    TeacherActive = uint8_t(teacher && functions.count > 0);

    if (stateWord == 0) break;
    // With a run state every function's transform read its spec's switch.
    rateReadingCount = functions.count < kMaxFunctions ? functions.count : kMaxFunctions;
    const int32_t entry = stateWord;
    if (stateWord == 1) stateWord = 2;
    if ((entry == 1 || entry == 2) && !(optionWord & OW_POSITION_VIOLATED) && controlDifferent == 0 &&
        transmitterDifferent == 0)
      stateWord = 3;

    clearVector(channels);
    // After the functions: auto-trim may have moved a trim.
    trims.build(*mode);
    trimSums = &trims;

    updateAirbrake(mode, tickMs);
    updateThrottleLimiter(mode, tickMs);
    updateSnapRoll(mode, tickMs);

    updateMixes(*mode, tickMs);

    loadOutputs(channels, mode, modeChanged, tickMs);
    if (pass == passes - 1) {
      previousFlightMode = currentFlightMode;
      return;
    }
  }

  // Student mode or no run state: outputs only for the test model (where there is one).
  if (gen::kTestModel && config.testMode) loadOutputs(channels, mode, modeChanged, tickMs);
}
