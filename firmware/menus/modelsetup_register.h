// The model set-up forms, each with its factory; they register themselves with the menus by
// their menu codes.
#pragma once

class Form;

typedef Form* (*ModelSetupFactory)(void* context);

enum ModelSetupForm : int {
  SETUP_NEW_MODEL = 0,         // New Model (name, type and the set-up steps)
  SETUP_BASIC_PROPERTIES,
  SETUP_FUNCTIONS,             // Functions Assignment
  SETUP_SERVO_ASSIGNMENT,
  SETUP_SERVO_SETUP,
  SETUP_SWASH_MIX,
  SETUP_IMAGES,                // Model Image & Colors
  SETUP_OTHER_OPTIONS,         // Other Model Options
  SETUP_FORM_COUNT,
};

// The factory of a form; null outside the list.
ModelSetupFactory modelSetupFactory(ModelSetupForm which);

// Registers the forms that other parts of the firmware open by name (the New Model form of
// the start-up); called once at start-up.
void registerModelSetupForms();
