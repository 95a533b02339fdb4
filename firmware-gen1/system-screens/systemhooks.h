// The start-up wiring of the first generation's screens: what the form framework and the
// settings ask of the layers above them (texts, settings, the power-off form, the screenshot
// switch, status lines), and the operations the system dialogs share.
#pragma once

#include <stdint.h>

// TurnOff, which switches the transmitter off (every modal loop ends at its next check).
#include "runtime/txhelpers.h"

class String;

// Fills the framework's and the settings' hooks. Called once by the firmware thread (and by
// tests) before the first form opens.
void installSystemHooks();

// The text of a message id in the current language.
const char* text(int id);
// A text centred horizontally in the width (font font).
int centredX(const char* text, uint8_t font, int width);

// Saves what the transmitter keeps: through its hook the model, then the settings (which name
// the model's file). 0, or the failing result, which the status line shows (text 313 + code).
int saveAll();
// The model layer's saving of the active model: written whole, its file name taken as the
// settings' model file (0 when it was saved or there is no model).
void setModelSaver(int (*saver)());
bool hasModelSaver();

