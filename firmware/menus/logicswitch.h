// Rules the logical-switch forms of both generations share: the condition text of the list,
// how the live output is shown, and the fields the editor changes with the limits and the
// visibility of its boxes. The forms only draw and map keys. Callers hold the model's editing
// bracket.
#pragma once

#include <stdint.h>

#include "model/model.h"

namespace logicswitch {

constexpr int kLabelLength = 10;
constexpr int kConditions = 7;
constexpr int kOperations = 9;
constexpr int kMaxDelay = 125;  // tenths of a second

// The tests of a proportional input: "X<", "X>", "Lin", "|X|<", "|X|>", "X=", "X~".
extern const char* const kConditionNames[kConditions];

// How a generation writes the list's condition text.
struct TextStyle {
  bool brackets;                  // the text stands in square brackets
  bool unassignedAsDots;          // an input without an assignment reads "..", not its label
};
// The text of an input: its assignment's label, ".." for an empty one (and, in that style, for
// none).
const char* inputText(const SwitchItem& item, bool unassignedAsDots);
// The list's condition text: empty while the switch is disabled; else input A, the operation
// (appendCondition's text) and, unless the operation is 0, input B.
void conditionText(const LogicSwitch& ls, String& out, const TextStyle& style);

// How the live output shows.
enum Output : int { OUT_HIDDEN = 0, OUT_PERCENT, OUT_ON, OUT_OFF, OUT_ZERO };
// A disabled switch shows nothing; a proportional view its output in percent (*percent);
// else on, off, or 0.
Output output(const LogicSwitch& ls, int* percent);

bool enabled(const LogicSwitch& ls);
void toggleEnabled(LogicSwitch& ls);
// Switch-on and switch-off types: a step after the delay, or a ramp over it.
bool upStep(const LogicSwitch& ls);
bool downStep(const LogicSwitch& ls);
void toggleUpType(LogicSwitch& ls);
void toggleDownType(LogicSwitch& ls);
// Side 0 is input A, 1 input B.
int condition(const LogicSwitch& ls, int side);
void setCondition(LogicSwitch& ls, int side, int value);
// The comparison value in percent (stored ±4000 = ±100 %).
int referencePercent(const LogicSwitch& ls, int side);
void setReferencePercent(LogicSwitch& ls, int side, int percent);
int operation(const LogicSwitch& ls);
void setOperation(LogicSwitch& ls, int value);
void setDelay(LogicSwitch& ls, bool up, int tenths);
// The delay as the editor's box shows it: a stored value beyond the box's range at its bound.
int shownDelay(const LogicSwitch& ls, bool up);

// An input's condition is asked only for an assigned proportional input; its value only when
// the condition is not "Lin" besides.
bool conditionShown(const SwitchItem& input);
bool valueShown(const SwitchItem& input, int condition);

}  // namespace logicswitch
