// "New Model": the name and type of a new model, then the set-up steps on a temporary model
// (pictures, basic properties, functions, servo assignment, swash mix) with Back and Next,
// and on Yes to "Create and activate model?" the new model becomes current and is saved.
#pragma once

#include <stdint.h>

#include "model/model.h"
#include "ui/form.h"

class Textbox;
class Buttonbox;

class FormModelType : public Form {
public:
  static constexpr int kTypes = 4;

  FormModelType();
  ~FormModelType() override;
  static Form* instance(void* unused);

  int16_t getTimeout() override { return 40; }
  bool timerCallback() override;
  // Its name, type buttons and soft keys change through its keys alone once it is ready.
  bool stillBetweenChanges() override { return ready; }
  bool buttonClicked(ButtonCode code, int count) override;
  void checkButtons();

  static void selectedIndexChanged(void* context, FormComponent* sender);

  // The model being made; null until the first tick.
  Model* newModel = nullptr;
  bool ready = false;
  Textbox* nameBox = nullptr;
  Buttonbox* typeButtons[kTypes] = {};

private:
  // The chosen type 1-4; 0 when no button is pressed.
  int chosenType() const;
  bool swashStepApplies() const;
  void runSequence();
  void create();
  void abandon();
  // Runs a step form on the temporary model; its result.
  int runStep(int step);
};
