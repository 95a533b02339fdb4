// What the fine-tuning forms share in their drawing and keys: the yes/no question, a picture
// button's press, and the curve editor's soft keys, frame and type texts.
#pragma once

#include <stdint.h>

#include "ui/form.h"

class Curvebox;
class Model;
class String;

namespace tuneform {

// Asks a question (language-table ids; heading 0: none) modally; true on Yes.
bool ask(int question, int heading);
// "Apply changes?" under "Global": asked before a group's values become common to every
// flight mode; true on Yes.
bool askGoingGlobal();
// A picture button's press, taken once: false while loading, without a shown flight mode or
// without a press.
bool takeClick(uint8_t loading, int16_t shown, FormComponent* sender);

// Takes the model's active flight mode when it differs from the shown one: true when it
// changed (the form then reloads its values).
bool follow(Model* model, int16_t* shown);
// Opens the live output monitor (the receiver output form) modally.
void openOutputMonitor();

// The tuning forms' common keys: F2 the output monitor, F5 and ESC close. False for any other.
bool monitorKeys(Form* form, ButtonCode code);
// The wing and tail mixes' keys: F1 toggles the symmetric display (its caption `sym` framed
// while on), F2 the output monitor, F5 and ESC close. False for any other key.
void symKey(Form* form, String* sym);
bool mixKeys(Form* form, ButtonCode code, String* sym);

// The curve editors: F1-F4 move the selected point, F5 "Ok" (`ok`); the content frame holds
// a left column 133 pixels wide with the editor beside it.
void curveEditorSetup(Form* form, String* ok);
// F1 and F2 only for an inner point, F3 and F4 for any selected point.
void curveEditorKeys(Form* form, const Curvebox* curve);
// The twelve type texts in the selector's order (freed with freeCurveTypeTexts).
void curveTypeTexts(String* out[12]);
void freeCurveTypeTexts(String* texts[12]);

}  // namespace tuneform
