// "Elevator Adjustment": the airbrake travel of every elevator servo and the curve that shapes
// it over the airbrake's way out, with smoothing and a live point.
#pragma once

#include "tuning/airbrakedetail.h"

class Buttonbox;
class Curvebox;
class Label;
class Selectbox;

class FormAirbrElevator : public AirbrakeDetailForm {
public:
  static constexpr CurveType kLineType = 12;  // a straight two-point line: shown, not edited

  explicit FormAirbrElevator(Model* model);

  void buildMenu();
  void setValues() override;
  bool timerCallback() override;
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void typeChangedCallback(void* context, FormComponent* sender);
  static void frameIndexChanged(void* context, FormComponent* sender);
  static void smoothButtonClicked(void* context, FormComponent* sender);
  // The selector index of a stored curve type: -1 for the line type and for types whose index
  // lies past the six offered.
  static int selectorIndex(CurveType type);

  Intbox32* boxes[4] = {};
  Label* previews[4] = {};
  Selectbox* typeBox = nullptr;
  Buttonbox* smoothButton = nullptr;
  Buttonbox* scopePicture = nullptr;
  Curvebox* curve = nullptr;

private:
  String names[4];
  String previewTexts[4];
};
