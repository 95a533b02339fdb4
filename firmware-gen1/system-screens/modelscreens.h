// The start-up wiring of the active model into the boot sequence and the main screen: the
// calibration, the configured model file, the displayed items of the active flight mode, the
// timer key and the flight's clearing.
#pragma once

// Fills the start-up form's and the main screen's hooks from the model layer. Called once by
// the firmware thread (and by tests) after the model layer's own hooks.
void installModelScreens();

// Loads the model file into a scratch model and, when it loads, makes it the active model.
// 0, or the load's result code: the active model is then left as it was.
int activateModelFile(const char* fileName);
