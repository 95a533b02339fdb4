// The start-up wiring of the model layer into the first generation's settings: what the
// settings ask of the model through their hooks (switch texts and values, the control table,
// the current model, the radio's running state, the voice keys).
#pragma once

// Fills the settings' hooks that the model layer answers. Called once by the firmware thread
// (and by tests) before the settings are loaded.
void installModelHooks();

// Writes the current model whole (nothing while no model is active) and makes its file the
// settings' model file: 0 or the result of the save.
int saveCurrentModel();
