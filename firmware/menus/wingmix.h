// Rules the wing and tail mix forms of both generations share: which tail mix a model has,
// how many servos it shows, its scope flag, and the edits of its eight per-mode shares (first
// function, the elevator, for servos 1-4, then the second function for servos 1-4). The forms
// only draw and map keys. Callers hold the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace wingmix {

// The three tail mixes: V-tail (elevator and rudder), ailevator and delta (elevator and
// aileron).
enum Tail : int { VTAIL = 0, AILEVATOR = 1, DELTA = 2 };

// The model's tail type the mix belongs to (1, 2, 4).
int tailType(Tail tail);
// An aeroplane with that tail type.
bool applies(Model* model, Tail tail);
// Servos shown: two, or for a delta the aileron servos (at most 4).
int columns(Model* model, Tail tail);
// The second function's code (rudder for a V-tail, else aileron).
int16_t secondFunction(Tail tail);
// The mix's global flag ("G-VTail", "G-Ailvator", "G-Delta").
bool global(Model* model, Tail tail);

// A row of values after one box of it changed by `delta`: in symmetric mode every value moves
// by the delta, else each takes its box; the results are held within lo..hi.
template <typename T>
void rowEdit(T* values, const int* boxes, int n, int delta, int lo, int hi, bool symmetric) {
  for (int j = 0; j < n; ++j) {
    int v = symmetric ? values[j] + delta : boxes[j];
    values[j] = T(v < lo ? lo : v > hi ? hi : v);
  }
}

// The shown servos' shares of flight mode `from` into flight mode `to`.
void copyShares(Model* model, int from, int to, int n);
// The values of a form's boxes (row 0 the elevator, row 1 the second function, n servos) and
// which of them is `sender` (*row and *column -1 when none).
template <typename Box, typename Sender>
void readBoxes(Box* const boxes[2][4], int n, const Sender* sender, int values[2][4], int* row, int* column) {
  *row = *column = -1;
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < n && c < 4; ++c) {
      values[r][c] = boxes[r][c] ? int(boxes[r][c]->value) : 0;
      if (boxes[r][c] && static_cast<const Sender*>(boxes[r][c]) == sender) *row = r, *column = c;
    }
}

// One box changed: `boxes` the form's values (row 0 the elevator, row 1 the second function),
// `row` and `column` the changed box. Writes every mode while global, else the shown one.
void editShares(Model* model, int shown, Tail tail, int n, const int boxes[2][4], int row, int column,
                bool symmetric);
// Inverts the global flag; going global copies the shown mode's shares of the shown servos
// into every other mode. The new state.
bool toggleGlobal(Model* model, int shown, Tail tail, int n);

// ---- Aileron differential: up and down travels of the aileron servos (0-125 %), an adjust
// control and amount, and the "G-ADiff" scope.

constexpr int kDiffMax = 125;
// Aileron servos shown (at most 4).
int diffServos(Model* model);
bool diffGlobal(Model* model);
// Travels of servos 1-4, the adjust control and amount of `from` into `to`.
void copyDiff(Model* model, int from, int to);
// Inverts "G-ADiff"; going global copies the shown mode into every other mode. The new state.
bool toggleDiffGlobal(Model* model, int shown);
// One travel box changed: `up` and `down` the boxes, `side` 0 up / 1 down, `column` the servo.
void editDiff(Model* model, int shown, int n, const int up[4], const int down[4], int side, int column,
              bool symmetric);
// The adjust control and amount into every mode while global, else the shown one.
void writeDiffAdjust(Model* model, int shown, const SwitchItem& control, int8_t amount);
// The adjust in percent now: the control's value times the amount / 4000 (0 without a control).
int diffAdjust(SwitchItem control, int amount);
// "Apply": the travels with the adjust in effect stored from the boxes, the amount back to 0.
void applyDiff(Model* model, int shown, int n, const int up[4], const int down[4], int adjust);
// The airbrake's share of aileron servo i in percent now.
int brakeShare(Model* model, const FlightMode& mode, int servo);
// The travel in effect upwards and downwards, 0-125.
int effectiveUp(int travel, int adjust, int brake);
int effectiveDown(int travel, int adjust, int brake);

// ---- Snap roll: one record per flight mode, common to all while "G-SnapR" is set.

// An aeroplane with a normal, ailevator or double tail (types 0, 2, 3).
bool snapApplies(Model* model);
bool snapGlobal(Model* model);
// The record into every mode while global, else the shown one.
void writeSnap(Model* model, int shown, const SnapRoll& record);
// The record of `from` into every other mode.
void copySnap(Model* model, int from);
// Inverts "G-SnapR"; going global copies the shown mode's record into every other mode.
bool toggleSnapGlobal(Model* model, int shown);
// The direction of the figure running now (0-3), -1 while none runs.
int snapRunning(Model* model);

}  // namespace wingmix
