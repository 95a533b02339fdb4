// The parts of a model that its output channels can drive: the choice list of both
// generations' servo assignment forms, built from the model's type and type settings.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"

class Model;

struct ServoChoices {
  // Parallel lists: the shown texts (owned) and the servo codes; entry 0 is "..." with code 0.
  Vector<String*> labels;
  Vector<int16_t> codes;

  ServoChoices() = default;
  ServoChoices(const ServoChoices&) = delete;
  ServoChoices& operator=(const ServoChoices&) = delete;
  ~ServoChoices() { clear(); }
  void clear();
  // The first entry with the code; 0 ("...") when none has it.
  int find(int16_t code) const;
};

// The codes of channels 1 to 6 of a helicopter with a Vantor unit.
constexpr int kVantorChannels = 6;
extern const int16_t kVantorCodes[kVantorChannels];

// Rebuilds the list from the model (read inside an edit bracket closed with false).
void loadServoChoices(Model* model, ServoChoices* out);

// Turns the model's 24-channel setting on and, unless the model is being made by the new-model
// sequence, the transmitter's 24-channel mode (inside an edit bracket closed with true).
void switchOn24Channels(Model* model, bool newModel);
