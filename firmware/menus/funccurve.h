// Rules the function-curve forms of both generations share: the scope of a function's curve
// and delays ("G-Curve"), the flight-mode delay of functions the model mixes together, and the
// edits of delays, curve and smoothing. The forms only draw and map keys. Callers hold the
// model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace funccurve {

// The language-table texts of the curve types in the type selectors' order (indexToCurve).
extern const int16_t kCurveTypeTexts[12];

// A curve of this type is neither shown nor edited by the curve forms.
constexpr CurveType kFixedCurve = 12;

// The function's "G-Curve" flag.
bool global(Model* model, int function);
// The function's record in flight mode `mode`, null when either is missing.
FunctionSpec* record(Model* model, int mode, int function);
// Delays, smoothing and (unless the source curve is fixed) the curve of flight mode `from`
// copied into flight mode `to`.
void copyCurve(Model* model, int from, int to, int function);
// Inverts "G-Curve"; going global copies the shown mode into every other mode. The new state.
bool toggleGlobal(Model* model, int shown, int function);

// The negative and positive delay into every mode while global, else the shown one.
void writeDelays(Model* model, int shown, int function, uint8_t negative, uint8_t positive);
// The list positions of the functions that share the function's flight-mode delay (itself
// included): aileron and elevator of a tailless aeroplane, rudder and elevator of a V-tail,
// the cyclics and pitch of an electronic swash.
int linkedFunctions(Model* model, int function, int out[3]);
// "FM-Delay" of the function and those linked to it, into every mode when any of them is
// global (or `allModes`), else the shown one. Returns the linked positions written.
int writeFmDelay(Model* model, int shown, int function, bool on, bool allModes, int out[3]);

// The curve into every mode while global, else the shown one; nothing for a fixed curve.
void writeCurve(Model* model, int shown, int function, CurveType type, const int8_t* xs, const int8_t* ys);
// Inverts the shown mode's smoothing (every mode follows while global); the new state.
bool toggleSmooth(Model* model, int shown, int function);

}  // namespace funccurve
