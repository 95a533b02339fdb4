// The model's functions: the default function set of each model type, the re-binding of the
// functions to the proposed controls, and the form that lists, adds, deletes and binds them.
#pragma once

#include <stdint.h>

#include "menus/setupstep.h"
#include "runtime/vector.h"

class Textbox;
class Inputbox;
class Intbox32;

class FormFunctionAssignment : public SetupStepForm {
public:
  // Null: the current model.
  explicit FormFunctionAssignment(Model* model);
  static Form* instance(void* unused);

  // Adds the missing default functions of the model's type and removes the gyro, governor
  // and gimbal functions that its settings switch off.
  static void assignDefault(Model* model);
  static void assignDefaultAero(Model* model);
  static void assignDefaultHeli(Model* model);
  static void assignDefaultCopter(Model* model);
  static void assignDefaultGeneral(Model* model);
  // Re-binds the existing functions to their proposed controls and resets the digital trims.
  static void reAssignDefault(Model* model);
  // Code, proposed control and, for a message id, the label.
  static void setFunction(ModelFunction& function, int16_t code, int labelMessage);

  void buildMenu();
  bool buttonClicked(ButtonCode code, int count) override;
  void checkButtons();

  static void changedCallback(void* context, FormComponent* sender);
  static void indexChangedCallback(void* context, FormComponent* sender);

  Frame* rows = nullptr;
  Vector<Textbox*> labelBoxes;
  Vector<Inputbox*> controlBoxes;
  Vector<Inputbox*> trimBoxes;
  Vector<Intbox32*> trimMaxBoxes;

private:
  int focusedRow();
  void addUserFunction();
  void deleteFunction();
};
