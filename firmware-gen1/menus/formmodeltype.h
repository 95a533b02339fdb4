// "New Model": the model's name and type, then the set-up steps on the model being made
// (image and colours, basic properties, functions, servo assignment, swash mix for a
// helicopter with a swash plate) with Back and Next, and on Yes to "Create and activate
// model?" the new model becomes the active one and is saved.
#pragma once

#include "runtime/fwstring.h"
#include "ui/form.h"

class Buttonbox;
class Model;
class Textbox;

class FormModelType : public Form {
public:
  Textbox* nameBox = nullptr;
  Buttonbox* aeroButton = nullptr;
  Buttonbox* heliButton = nullptr;
  Buttonbox* generalButton = nullptr;
  Buttonbox* copterButton = nullptr;
  // The model being made; owned; null until the first timer call and after activation.
  Model* newModel = nullptr;
  bool modelReady = false;

  FormModelType();
  ~FormModelType() override;
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  static void selectedIndexChanged(void* context, FormComponent* sender);
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override;
  int getTimeout() override { return 40; }

  // The chosen type (1 aero, 2 heli, 3 general, 4 multicopter), 0 without one.
  int chosenType() const;
  // A helicopter with a swash plate mixed by the transmitter gets the swash mix step.
  bool swashStepApplies() const;

private:
  void runSequence();
  void activate();
  void leaveSequence();
  String title_;
};
