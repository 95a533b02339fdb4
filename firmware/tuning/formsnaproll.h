// "Snap Roll": the four snap-roll directions of the flight mode shown, each with its switch,
// deflections and fade times, and the master switch that arms them.
#pragma once

#include "tuning/aerotuneform.h"

class Buttonbox;
class Inputbox;
class Label;
class Selectbox;

class FormSnapRoll : public AeroTuneForm {
public:
  FormSnapRoll();
  static Form* instance(void* unused);

  // A number box of the form's rows, 77 pixels wide, calling the change callback.
  Intbox32* createIntbox(int minimum, int maximum, int initial, String* unit, Row* row, int16_t unused);
  void setValues() override;
  bool timerCallback() override;
  bool buttonClicked(ButtonCode code, int count) override;
  void printForm(DisplayAdapter* surface) override;
  static void selectedIndexChanged(void* context, FormComponent* sender);
  static void globalLocalChanged(void* context, FormComponent* sender);
  static const Image* directionImage(int direction);

  Selectbox* modeBox = nullptr;
  Label* masterLabel = nullptr;
  Inputbox* masterBox = nullptr;
  Buttonbox* scopeButton = nullptr;
  Intbox32* aileronBoxes[4] = {};
  Intbox32* elevatorBoxes[4] = {};
  Intbox32* rudderBoxes[4] = {};
  Intbox32* fadeInBoxes[4] = {};
  Intbox32* fadeOutBoxes[4] = {};
  Inputbox* switchBoxes[4] = {};

private:
  String names[3];
  String* modeNames[2] = {};
};
