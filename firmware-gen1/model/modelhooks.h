// The start-up wiring of the model layer into the first generation's settings: what the
// settings ask of the model through their hooks (switch texts and values, the control table,
// the current model, the radio's running state, the voice keys).
#pragma once

// Fills the settings' hooks that the model layer answers. Called once by the firmware thread
// (and by tests) before the settings are loaded.
void installModelHooks();

// Saves the current model when it was changed: 0 (also when nothing was due) or the result of
// the save.
int saveCurrentModel();
