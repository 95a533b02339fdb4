// "Functions Assignment": the model's functions with their names, controls, trim controls and
// trim maxima, edited in place; user functions are added and deleted, the default controls
// re-assigned. The default function sets of the model types are shared with the second
// generation (menus/functiondefaults).
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "runtime/vector.h"
#include "ui/form.h"

class Inputbox;
class Intbox;
class Model;
class Textbox;
struct ModelFunction;

class FormFunctionAssignment : public Form {
public:
  Model* model;
  bool wizardMode;
  bool backPressed = false;
  bool nextPressed = false;
  Vector<Textbox*> nameBoxes;
  Vector<Inputbox*> controlBoxes;
  Vector<Inputbox*> trimBoxes;
  Vector<Intbox*> trimMaxBoxes;

  // Null: the active model.
  explicit FormFunctionAssignment(Model* model);
  static Form* instance(void*);

  void buildMenu();
  void checkButtons();
  bool buttonClicked(ButtonCode code, int count) override;
  bool timerCallback() override { return true; }
  int getTimeout() override { return 200; }
  int64_t returnValue() override;
  static void changedCallback(void* context, FormComponent* sender);
  static void indexChangedCallback(void* context, FormComponent* sender);

  static void assignDefault(Model* model);
  static void reAssignDefault(Model* model);
  static void setFunction(ModelFunction& function, int16_t code, int nameId);
  static void setFunctionOff(ModelFunction& function, int16_t code, int nameId);

private:
  void addUserFunction();
  void deleteFunction();
  String title_, auto_, ok_, function_, control_, trim_, trimMax_;
};
