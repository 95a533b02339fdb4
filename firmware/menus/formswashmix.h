// "Swash Mix" of a helicopter: the rates of roll, elevator and pitch on the swashplate and the
// swash ring, with a drawing of the live roll and elevator outputs.
#pragma once

#include <stdint.h>

#include "menus/setupstep.h"

class Intbox32;
class Buttonbox;
class Row;

class FormSwashMix : public SetupStepForm {
public:
  static constexpr int kDrawingSpace = 121;

  // Null: the current model.
  explicit FormSwashMix(Model* model);
  static Form* instance(void* unused);

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void enabledIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  // The live point in the 101 x 101 drawing box for roll r and elevator e (-4000..4000).
  static void livePoint(int r, int e, bool ring, int ringValue, int* x, int* y);

  Intbox32* rateBoxes[3] = {};
  Buttonbox* ringButton = nullptr;
  Intbox32* ringBox = nullptr;
  Row* ringRow = nullptr;

private:
  String labels[3];
};
