// "Swash Mix" of a helicopter: the swashplate's roll, elevator and collective rates and the
// swash ring, beside a live picture of the swashplate's tilt. A step of the new-model sequence
// for helicopters whose swashplate the transmitter mixes. The rules are shared with the second
// generation (menus/swashmix).
#pragma once

#include "menus/modelsetup.h"
#include "runtime/fwstring.h"

class Buttonbox;
class Intbox;
class Model;
class Row;

class FormSwashMix : public SetupStepForm {
public:
  Intbox* rateBoxes[3] = {};
  Buttonbox* ringButton = nullptr;
  Intbox* ringBox = nullptr;
  Row* ringRow = nullptr;

  // Null: the active model.
  explicit FormSwashMix(Model* model);
  static Form* instance(void*);

  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* adapter) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void enabledIndexChanged(void* context, FormComponent* sender);
  // The live point in the 101 x 101 picture.
  static void livePoint(int r, int e, bool ring, int ringValue, int* x, int* y);

private:
  String title_, percent_, labels_[3];
};
