// The model set-up forms of the first generation: the forms that run as steps of the new-model
// sequence are opened by name through one factory each, registered by the part that builds
// the form; a step whose form is not built yet is passed over.
#pragma once

#include <stdint.h>

class Form;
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
