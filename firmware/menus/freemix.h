// Rules the free-mix forms of both generations share: the functions a mix may connect, the
// record a new mix starts with, and every edit of a mix's connection and per-mode values. The
// forms only draw and map keys. Callers hold the model's editing bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace freemix {

// One entry of the function choices: its code and the language-table id of its text (0: the
// function's own label).
struct Choice {
  int16_t code;
  int16_t textId;
};
// "..." (code 0), every function of the model in its order, and for an aeroplane whose wing
// type is not 0 "Butterfly" (code 31), which may only be a source (*sourceOnly = 1, else 0).
int choices(Model* model, Choice* out, int capacity, int* sourceOnly);
// Room for every choice a model can offer.
constexpr int kMaxChoices = Model::kMaxFunctions + 2;

// The name of a mix's source or destination: the function's label, else (null returned) the
// language-table id in *textId: "Butterfly" for a butterfly source, "..." for anything else.
const char* name(Model* model, int16_t code, bool source, int16_t* textId);

// The mix's connection keeps one set of values for all flight modes.
bool global(Model* model, int mix);

// What the forms of one mix head it with: its source and destination codes (0 when the mix is
// missing), whether the source has a name to show (a function or "Butterfly"), whether it is
// the model's throttle (the throttle-asymmetric option applies) and the connection's global bit.
struct Ends {
  int16_t source = 0;
  int16_t destination = 0;
  bool sourceNamed = false;
  bool throttleSource = false;
  bool global = false;
};
Ends ends(Model* model, int mix);

// A copy of a record's curve for a preview box, which keeps pointers to the copy.
struct CurveCopy {
  int32_t type = 0;
  int8_t xs[9] = {};
  int8_t ys[9] = {};
  void take(const FunctionMix& r);
};

// The mix's record in flight mode `mode`, null when either is missing.
FunctionMix* record(Model* model, int mode, int mix);
// The mix's record of `from` copied over the same mix's record of every other mode.
void copyToAll(Model* model, int from, int mix);
// Inverts the global bit; going global copies the shown mode's record into every other mode.
// Returns the new state.
bool toggleGlobal(Model* model, int shown, int mix);

// How many rows the list shows: the shown mode's mix records (0 without the mode).
int rows(Model* model, int shown);
// What a row of the list shows: source, destination, the shown mode's master value and the
// global bit; false when the mix or its record in the shown mode is missing.
struct RowView {
  int16_t source;
  int16_t destination;
  int8_t value;
  bool global;
};
bool readRow(Model* model, int shown, int mix, RowView* out);
// A row of the list: source, destination and master value (into every mode while global).
void writeRow(Model* model, int shown, int mix, int16_t source, int16_t destination, int8_t value);

// The record a new mix starts with: the master value, "Direction" unless the source is an
// aileron or a rudder, "S-Diff", outputs 100 %, standard curve, no switch, no delays.
FunctionMix newRecord(int8_t value, int16_t source);
// The throttle-asymmetric bit a connection stores: the choice for a throttle source, else on.
bool throttleAsymmetric(int16_t source, bool choice);
// Creates a global mix; 0 and *index the new mix, else the model's refusal (nothing changed).
int create(Model* model, int16_t source, int16_t destination, int8_t value, bool throttleChoice, int* index);
// Follows a later change of the adding form: connection, throttle bit, and in every mode the
// master value and direction.
void update(Model* model, int mix, int16_t source, int16_t destination, int8_t value, bool throttleChoice);

// The boxes of the settings form, written together.
struct Settings {
  int8_t value;
  uint8_t delays[4];  // negative source, positive source, negative switch, positive switch
  SwitchItem mixSwitch;
  int outputs;        // how many output rates the form shows (0 to 4)
  int8_t outputPos[4];
  int8_t outputNeg[4];
};
// Writes every box into the mix's record of every mode while global, else the shown one.
void writeSettings(Model* model, int shown, int mix, const Settings& s);

enum Option : int {
  OPT_DIRECTION = 0,
  OPT_MASTER_LINK,
  OPT_SLAVE_LINK,
  OPT_TRIM,
  OPT_SLAVE_DR,
  OPT_DIFF,
  OPT_THROTTLE_ASYMMETRIC,
};
// One option button: a flag inverted, or a link stepped off, positive, negative; the shown
// record then goes to every mode while the mix is global.
void toggleOption(Model* model, int shown, int mix, Option option);
// Master (0) or slave (1) link of a record: 0 off, 1 positive, 2 negative.
int link(const FunctionMix& r, int which);

// The master value as the switch weighs it (0 to 4000; rounding past half adds one).
int effectiveValue(int value, bool switchAssigned, int16_t weight);
// The curve marker's output: the mix output before the switch weight (0 while it is 0).
int16_t markerOutput(const FunctionMixDest& dest);

// The curve of the mix into every mode while global, else the shown one.
void writeCurve(Model* model, int shown, int mix, CurveType type, const int8_t* xs, const int8_t* ys);
// Inverts the shown mode's smoothing (every mode follows while global); the new state.
bool toggleSmooth(Model* model, int shown, int mix);

}  // namespace freemix
