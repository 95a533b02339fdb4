// "Aileron Differential": the up and down travels of every aileron servo in the flight mode
// shown, an adjust control with its percentage, "Apply", and previews of the travels in force.
#pragma once

#include "tuning/aerotuneform.h"

class Buttonbox;
class Inputbox;

class FormDifferential : public AeroTuneForm {
public:
  FormDifferential();
  static Form* instance(void* unused);

  void setValues() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;

  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void selectedControlChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);

  // "Apply": folds the adjust control's present effect into the travels.
  void apply();
  // The travel texts under the boxes: up side (true) or down side of column k, with the adjust
  // amount and the live airbrake differential (percent) added.
  static int previewUp(int box, int adjust, int brake);
  static int previewDown(int box, int adjust, int brake);

  int n = 0;
  Inputbox* controlBox = nullptr;
  Intbox32* adjustBox = nullptr;
  Buttonbox* scopeButton = nullptr;
  Intbox32* upBoxes[4] = {};
  Intbox32* downBoxes[4] = {};

private:
  void setApplyKey(bool active);
  String columnTexts[4];
};
