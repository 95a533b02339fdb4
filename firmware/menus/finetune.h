// Rules the fine-tuning forms of both generations share: the symmetric display of paired
// values, the flight modes an edit reaches, and the edits of a function's dual rates and
// exponentials. The forms only draw and map keys; every change of the model goes through here.
// Callers hold the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

struct Image;

// The symmetric display of paired values: one flag for the whole transmitter, on at start,
// never saved. While on, moving one side of a pair moves the other by the same amount.
uint8_t SymmetricDisp_Toggle();
uint8_t SymmetricDisp_Get();
// Back to on, as after start-up.
void SymmetricDisp_Reset();

namespace finetune {

// Calls write(mode, index) for the flight modes an edit reaches: every mode when `global`,
// else the shown one only.
template <typename F>
void forModes(Model* model, int16_t shown, bool global, F&& write) {
  if (global) {
    for (int i = 0; FlightMode* mode = model->getFlightMode(i); ++i) write(*mode, i);
  } else if (FlightMode* mode = model->getFlightMode(shown)) {
    write(*mode, int(shown));
  }
}

// Box order of a rate/exponential line pair.
enum DrBox : int { DR_RATE_NEG = 0, DR_RATE_POS = 1, DR_EXPO_NEG = 2, DR_EXPO_POS = 3 };

// A throttle whose motor runs one way only has no negative side.
bool singleDirectionThrottle(Model* model, const ModelFunction* function);
// The function's "G-DR" flag.
bool drGlobal(Model* model, int function);
// What the rate editor shows of a function's record at one rate position (0-2): the four
// values in DrBox order, the rate switch and the proportional and symmetric flags.
struct DrShown {
  int8_t values[4];
  SwitchItem rateSwitch;
  bool proportional;
  bool symmetric;
};
DrShown drShown(const FunctionSpec& spec, int position);
// The negative boxes of the rate editor that take no focus: both while the symmetric display
// is on (the positive side leads, focus moves over to it), the exponential's also for a
// one-sided throttle.
struct DrLocked {
  bool rateNeg;
  bool expoNeg;
};
DrLocked drLocked(bool twoSided);
// Copies the function's rates, exponentials, rate switch, symmetric and proportional flags of
// flight mode `from` into flight mode `to`.
void copyDrExpo(Model* model, int from, int to, int function);
// With the symmetric display on, the side that was not edited follows the edited one by the
// same step: `old` the stored values, `values` the boxes (the follower is rewritten), `edited`
// the box that changed. Rates stay within 0..125, exponentials within -100..100.
void symmetricCarry(const int8_t old[4], int values[4], int edited);
// Writes the four values of a position and the rate switch into the flight modes the
// function's scope reaches.
void writeDrExpo(Model* model, int16_t shown, int function, int position, const int values[4],
                 const SwitchItem& rateSwitch);
// Resets a position's rates to 100/100 (`rates`) or its exponentials to 0/0.
void clearDrExpo(Model* model, int16_t shown, int function, int position, bool rates);
// Turns the rates and exponentials in force under a proportional switch into fixed values of
// all three positions and empties the switch; false (nothing changed) without a switch or
// without proportional operation.
bool fixProportional(Model* model, int16_t shown, int function);
// Inverts the proportional flag (a switch that can work proportionally then does).
void toggleProportional(Model* model, int16_t shown, int function);
// Inverts the symmetric dual rate flag.
void toggleSymmetric(Model* model, int16_t shown, int function);
// The rate position in force for the function in the shown flight mode (`current` when the
// mode or the function is missing).
int drPositionInForce(Model* model, int16_t shown, int function, int current);
// Reads the function's input and output into *input and *output and tells which side the
// input has just entered: 1 past +10, -1 past -10, 0 neither (the editor's focus follows it).
int followStick(Model* model, int function, int16_t* input, int16_t* output);
// A fraction as a whole percent, rounded to the nearest.
int8_t roundPercent(float fraction);

// ---- Digital trims

// The scope of a digital trim in one flight mode: 0 global, 1 separate, 2 group A, 3 group B.
int trimChoice(Model* model, int shown, int trim);
// The picture of a scope choice (0-3; others as global).
const Image* scopePicture(int choice);
// Applies a choice made for trim t (0-5) in the shown mode: the "G-Trims" entry, the shown
// mode's group and the copies into the modes that now share the trim.
void applyTrimChoice(Model* model, int shown, int trim, int choice);
// Copies trim t of the shown mode (and the control of trims 5 and 6) into the other modes
// that share it: all when global, else those of the shown mode's nonzero group.
void spreadTrim(Model* model, int shown, int trim);

// The targets a trim may act on, in the order the target picker lists them: "..." (0), every
// model function by its code, then "Trim.Ctrl.", "Trim.RstOn", "Rotary" and "3-pos. switch".
// Their texts are the language-table ids of `textIds` (0 for a function: its label).
struct TrimTarget {
  int16_t code;
  int16_t textId;
};
int trimTargets(Model* model, TrimTarget* out, int capacity);
// Which trims show no mode: a special target or none, a rudder of a V-tail or an elevator of a
// tailless aeroplane, a cyclic of an electronic swash, and every later trim of a function
// whose earlier trim already shows its mode.
void trimModesHidden(Model* model, const FlightMode& mode, bool hidden[FlightMode::kTrims]);

// The trim memory's actions, in every flight mode.
enum TrimMemory : int { STORE_ONE = 0, STORE_ALL = 1, CLEAR_ONE = 2, CLEAR_ALL = 3 };
void trimMemory(Model* model, int action, int trim);

}  // namespace finetune
