// The helicopter tuning assistant's rules, shared by both generations' "Heli Tuning" forms:
// which steps a model shows and their texts, the idle flight modes it offers to create, the
// throttle and pitch curves it offers to make per flight mode, and the flybarless unit's page.
#pragma once

#include <stdint.h>

class Model;
class String;

namespace HeliWizard {

enum Step : uint8_t {
  STEP_SWASH = 3,
  STEP_FLIGHT_MODES = 4,
  STEP_CURVES = 5,
  STEP_THROTTLE_CURVE = 6,
  STEP_PITCH_CURVE = 7,
  STEP_GYROS = 8,
  STEP_GOVERNOR = 9,
  STEP_FLYBARLESS = 10,
};
constexpr int kMaxSteps = 8;
constexpr int16_t kThrottleCode = 4;   // function codes of the two curve steps
constexpr int16_t kPitchCode = 10;
// The idle modes, "Idle 1" to "Idle 3".
extern const char* const kIdleNames[3];

// Message ids of the texts: title, the idle question and its third line's two words, the
// curve question and its answer word.
enum : int16_t {
  MSG_HELI_TITLE = 563, MSG_HELI_CREATE = 566, MSG_HELI_AUTOROT = 349, MSG_HELI_DEFAULT = 22, MSG_HELI_INDEPENDENT = 567,
  MSG_HELI_SEPARATE = 208,
};

// The steps the model shows, in order; the count. In the model's edit bracket.
int steps(const Model* m, uint8_t* out);
// The row's message and whether it is a sub-step (" - " before it); its text ends in " >>".
int16_t stepMessage(uint8_t step);
bool isSubStep(uint8_t step);
// The flight-mode question is not asked for a model with more than two flight modes.
bool modesAlreadyAsked(const Model* m);
// The idle question's second line: "Idle 1, Idle 2, Idle 3".
void idleNamesLine(String* out);
// Three copies of the first flight mode appended, named "Idle 3", "Idle 2", "Idle 1", without
// delay and switch. In the model's edit bracket.
void addIdleModes(Model* m);

enum CurveAction : uint8_t { CURVE_NONE, CURVE_ASK, CURVE_OPEN };
// The curve step of function `code`: none when the model has no such function, ask when its
// curve is common to every flight mode and not asked yet, else open; *index its position.
// Brackets of its own.
CurveAction curveAction(Model* m, int16_t code, bool asked, int* index);
// Yes to the curve question: the function's curve per flight mode, the model marked changed.
void separateCurve(Model* m, int index);

// The flybarless unit: the last bus device whose name begins with "VANTOR" (case ignored) and
// is a plain file name, with its description path "./Devices/<name>.jsn". False when none.
bool flybarlessDevice(Model* m, uint32_t* id, String* path);
// The unit's page opens when the device is there and its description is a file that is not
// empty; *id then holds the device. Brackets of its own.
bool flybarlessPage(Model* m, uint32_t* id);

}  // namespace HeliWizard
