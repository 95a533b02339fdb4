// Trainer and wireless modes as both generations' "Wireless Modes/Trainer" forms edit them:
// the mode list and its order, which rows a mode shows, the functions' trainer setting, the
// mode, pairing, 900 MHz backup and 24-channel switches written into the model, the pairing
// buttons' pictures, the teacher's pairing window and switching radio modules off.
#pragma once

#include <stdint.h>

#include "runtime/radio.h"

class Model;
struct ModelFunction;
struct TrainerOutput;

namespace Trainer {

constexpr int kModes = 5;
constexpr int kEmulated = 4;
constexpr int16_t kPairDelayMs = 1000;        // pictures left alone after a pairing press
constexpr int16_t kTeacherWindowMs = 10000;   // a teacher's secondary pairing waits this long
constexpr int16_t kReceiverTimeoutMs = 1000;  // no "different receiver" question meanwhile
constexpr int kMultimodeFrom = 16;            // transmitters with more outputs offer 24 channels
constexpr uint8_t kBlockedOffline = 255;      // the switch-off choice that stops transmitting

// The selector's order: list position -> mode, and the messages of the options.
extern const TrainerMode kModeOrder[kModes];
extern const int16_t kModeMessages[kModes];
// The module switch-off list: "Back" and the four choices.
extern const int16_t kBlockMessages[5];
// The alarm choices of the double path ("Dbl-Mode" 0 to 3).
extern const int16_t kAlarmMessages[4];

// List position of a mode; -1 for a value that is not listed.
int modeIndex(TrainerMode mode);
// Mode at a list position; a position out of the list reads as the default mode.
TrainerMode modeAt(int index);
bool isTeacher(TrainerMode mode);
// The mode the model flies in: double path while "HF-Double" is set, else the configured one.
TrainerMode effectiveMode(const Model* m, TrainerMode configured);

// What the form shows for a selected mode.
struct Rows {
  bool trainerSwitch;   // teacher modes
  bool pairSecondary;   // teacher over the radio and double path
  bool alarm;           // double path
  bool backup;          // the 900 MHz backup switch: every mode but student
  bool pair900;         // its pairing row: while the backup is on
  bool tables;          // function and emulated-control tables: student and teacher modes
  bool teacherColumns;  // "Enabled", "Value" and the mix/replace label: teacher modes
};
Rows rowsFor(TrainerMode mode, const Model* m);

// The function's trainer setting: off, mixed with the teacher's input, or replacing it.
enum FunctionTrainer : uint8_t { FT_OFF = 0, FT_MIX = 1, FT_REPLACE = 2 };
FunctionTrainer functionTrainer(const ModelFunction& f);
// off -> mix -> replace -> off; returns the new setting.
FunctionTrainer cycleFunction(ModelFunction* f);
// Message of the label beside the button: 0 for none, "Mix" or "Replace".
int16_t functionMessage(FunctionTrainer t);

// In the model's edit bracket: "HF-Double" from the mode and "Dbl-Mode" from the alarm
// choice; a mode other than the configured one resets the model's bus devices and becomes the
// configured mode.
void storeMode(Model* m, TrainerMode selected, int alarmIndex);
// A mode chosen on the selector: the student forgets the 900 MHz backup; a mode that differs
// from the one the model flies rebinds its receivers. Brackets of its own.
void modeChosen(Model* m, TrainerMode selected);

// Brackets of their own; each marks the model changed so it is saved at switch-off.
// The 24-channel multimode; the radio follows. Returns the new state.
bool toggleMultimode(Model* m);
// The 900 MHz backup (turning it off ends its pairing). Returns the new state.
bool toggleBackup(Model* m);
enum Module : uint8_t { MODULE_PRIMARY, MODULE_SECONDARY, MODULE_900 };
// Forgets the module's receiver and starts its pairing.
void startPairing(Model* m, Module module);

enum PairPicture : uint8_t { PAIR_NONE, PAIR_CONFIRM, PAIR_WAIT, PAIR_REJECT };
// The pairing button: while pairing, confirm once the receiver is known (for the teacher's
// secondary module also once the radio hears one), else wait on odd seconds and nothing on
// even ones; not pairing, confirm when known, else reject.
PairPicture pairPicture(const Model* m, Module module, TrainerMode selected, bool oddSecond);

// One tick of the teacher's secondary pairing window: counted down in teacher mode only (the
// pairing mark cleared when it runs out), cleared in every other mode.
void stepTeacherWindow(Model* m, TrainerMode selected, int16_t* leftMs, int16_t tickMs);

// Transmitting with no module switched off.
bool transmitting();
// Blocked value of a choice of the switch-off list (1 to 4); 0 for "Back" or none.
uint8_t blockedFor(int choice);
// Applies a blocked value: kBlockedOffline stops transmitting, others switch modules off.
void switchOff(uint8_t blocked);
// Every module on again (transmitting too).
void switchOn();
// The text naming the switched-off modules; null for none.
const char* offlineText();

// The live bar of a table row: the student's input of the row's channel in teacher modes; in
// student mode the function's own input or the enabled emulated control's value when the row
// has a channel; 0 otherwise.
int16_t liveFunction(ModelFunction& f, TrainerMode selected, int channel);
int16_t liveEmulated(TrainerOutput& out, TrainerMode selected, int channel);

}  // namespace Trainer
