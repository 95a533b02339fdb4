// The model set-up forms of the first generation: the forms that run as steps of the new-model
// sequence are opened by name through one factory each, registered by the part that builds
// the form; a step whose form is not built yet is passed over.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"
#include "ui/form.h"

class Model;

// The results a step of the new-model sequence hands back.
enum : int { SETUP_BACK = 1, SETUP_NEXT = 5 };

enum SetupForm : uint8_t {
  SF_IMAGES = 0,        // model image and colours
  SF_BASIC,             // basic properties
  SF_FUNCTIONS,         // functions assignment
  SF_SERVO_ASSIGNMENT,
  SF_SWASH_MIX,
  SF_SERVO_PARAMS,      // servo set-up
  SF_CONVERT_SWITCHES,  // the controls assignment of the model's switches
  SF_COUNT,
};

// Base of the forms that also run as steps of the new-model sequence (the model's new-model
// flag): there F1 and F5 carry Back and Next pictures, elsewhere F5 "Ok".
class SetupStepForm : public Form {
public:
  Model* model;
  bool wizardMode;
  bool backPressed = false;
  bool nextPressed = false;

  // Null: the active model.
  explicit SetupStepForm(Model* model);
  // In the sequence 1 after Back, 5 after Next; 0 otherwise.
  int64_t returnValue() override;

protected:
  // Back (ESC, and F1 in the sequence) and Next (F5) close the form; false for other keys.
  bool stepKeys(ButtonCode code);

private:
  String ok_;
};

// A factory takes the model to work on (null: the active model).
typedef Form* (*SetupFormFactory)(Model* model);
void registerSetupForm(SetupForm which, SetupFormFactory factory);
bool hasSetupForm(SetupForm which);
// Runs the form on the model until it closes and stores its result in *result. False (and
// *result untouched) when the form is not built.
bool runSetupForm(SetupForm which, Model* model, int64_t* result);

// The active model becomes a copy of the model (the new-model flag is not carried), its file
// name the settings' model file, and its receivers are asked to confirm.
void activateModel(Model* source);

// Whether the active model is one the user set up or loaded (a model file or a new model).
bool hasActiveModel();

// Registers the model selection, the new-model form, basic properties and functions with the
// menus and the start-up sequence, the assignment form of the input boxes, and what the menus
// show of the active model.
void registerModelSetup();
