// Rules the airbrake (butterfly) forms of both generations share: which model has an airbrake,
// its servo columns, its scope flag "G-ABrake", and every write of its per-mode settings (the
// control, offset and delays; the aileron, flap and elevator travels at full brake and the
// differential change; the elevator curve; the in-flight tuning and its "Apply"). The forms only
// draw and map keys. Callers hold the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace airbrake {

constexpr int kTravel = 200;  // travels at full brake: -200..200 %
constexpr int kDiff = 100;    // differential change and tuning amounts: -100..100 %
// A stored elevator curve of this type is a plain line: shown, never edited.
constexpr CurveType kLockedCurve = 12;
// The elevator curve types the forms offer, in their order: standard, constant, 3-, 5-, 7- and
// 9-point.
constexpr int kCurveTypes = 6;

// An aeroplane whose wing has flaps (every wing type but 0).
bool applies(Model* model);
bool global(Model* model);

// Servo counts of the ailerons, the flaps and the elevators (each at most 4).
struct Servos {
  int ailerons, flaps, elevators;
};
Servos servos(Model* model);

// The whole airbrake group of flight mode `from` into flight mode `to`.
void copyGroup(Model* model, int from, int to);
// Inverts "G-ABrake"; going global copies the shown mode's group into every other mode.
// The new state.
bool toggleGlobal(Model* model, int shown);

// The brake control, its offset (0-100 %) and its delays (tenths of a second, 0-250) into every
// mode while global, else the shown one.
void writeControl(Model* model, int shown, const SwitchItem& control, int offset, int delayNeg, int delayPos);

// The rows of the aileron form: aileron travels ("BrakeMix" 0-3), differential changes
// ("BrakeDiff"), flap travels ("BrakeMix" 4-7).
enum TravelRow : int { AILERONS = 0, DIFFERENTIAL = 1, FLAPS = 2 };
// The stored value of a row's column in a mode.
int travel(const FlightMode& mode, int row, int column);
// One box of the aileron form changed: `boxes` the form's values (0 where a column has no box),
// `row` and `column` the changed one, `columns` the form's columns. In symmetric mode every
// column of the row moves by the box's change (held within the row's limits), else every box
// is copied. Every mode while global, else the shown one.
void editTravels(Model* model, int shown, int columns, const int boxes[3][4], int row, int column, bool symmetric);
// The same for the elevator compensations ("BrakeMix" 8-11) of `n` servos.
void editElevator(Model* model, int shown, int n, const int boxes[4], int column, bool symmetric);

// The selector position of a stored elevator curve type: -1 for the locked type and for a type
// past the six offered.
int curvePosition(CurveType type);
// The elevator curve into every mode while global, else the shown one; nothing (false) while the
// shown mode's curve is locked.
bool writeCurve(Model* model, int shown, CurveType type, const int8_t* xs, const int8_t* ys);
// Inverts the shown mode's curve smoothing (copied to every mode while global). The new state.
bool toggleSmoothing(Model* model, int shown);

// The tuning control and its four amounts (aileron, flap, elevator, differential).
void writeTuning(Model* model, int shown, const SwitchItem& control, const int8_t amounts[4]);
// The tuning control's value now in the active flight mode (0 without one).
int tuningValue(Model* model);
// A travel with the tuning in effect: box + value × amount / 4000 within ±limit; false (nothing
// to show) while the amount is 0.
bool preview(int box, int value, int amount, int limit, int* out);
// "Apply": the tuning becomes part of the shown mode's stored travels (every mode's while
// global) and the amounts return to 0. False (nothing changed) while no tuning is in effect.
bool apply(Model* model, int shown);

// The live marker of the elevator curve: the brake value now (0-4000) and the active mode's
// curve at it (×4000).
void elevatorMarker(Model* model, int16_t* input, int16_t* output);

}  // namespace airbrake
