/*
 * Turns the packed fields of a LogicSwitch into what the list and the editor show, and writes
 * edits back. All state is in the LogicSwitch passed in. The two conditions share one byte and the
 * two step types another, a half for each side, so each setter must keep the other half. Setters
 * that take a number limit it before storing.
 */
#include "menus/logicswitch.h"

#include "menus/conditiontexts.h"

namespace logicswitch {

const char* const kConditionNames[kConditions] = {"X<", "X>", "Lin", "|X|<", "|X|>", "X=", "X~"};

namespace {

int clampTo(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

const char* inputText(const SwitchItem& item, bool unassignedAsDots) {
  if (unassignedAsDots && !item.isAssigned()) return "..";
  const char* t = item.getLabel();
  return t && *t ? t : "..";
}

void conditionText(const LogicSwitch& ls, String& out, const TextStyle& style) {
  out.clear();
  if (!enabled(ls)) return;
  if (style.brackets) out.append("[");
  out.append(inputText(ls.inputA, style.unassignedAsDots));
  const int op = ls.combination;
  // Operation 0 and values outside 1 to 8 show input A alone, in line with operation(), which
  // reports such values as 0.
  if (op >= 1 && op < kOperations) {
    appendCondition(op, out);
    out.append(inputText(ls.inputB, style.unassignedAsDots));
  }
  if (style.brackets) out.append("]");
}

Output output(const LogicSwitch& ls, int* percent) {
  if (!enabled(ls)) return OUT_HIDDEN;
  if (ls.isProportionalView()) {
    // The output uses the scale of 4000 for 100 %, so -2000 gives -50. percent may be null when
    // just the kind of display is wanted.
    if (percent) *percent = ls.value / 40;
    return OUT_PERCENT;
  }
  return ls.value > 0 ? OUT_ON : ls.value < 0 ? OUT_OFF : OUT_ZERO;
}

bool enabled(const LogicSwitch& ls) { return (ls.flags & LogicSwitch::ENABLED) != 0; }
void toggleEnabled(LogicSwitch& ls) { ls.flags ^= LogicSwitch::ENABLED; }

bool upStep(const LogicSwitch& ls) { return (ls.upDownType & 0x0F) == 1; }
bool downStep(const LogicSwitch& ls) { return (ls.upDownType >> 4) == 1; }
// A half counts as a step just when it is 1, and toggling writes 0 or 1: 0x13 has no up step and
// becomes 0x11, with the down step kept.
void toggleUpType(LogicSwitch& ls) { ls.upDownType = uint8_t((ls.upDownType & 0xF0) | (upStep(ls) ? 0 : 1)); }
void toggleDownType(LogicSwitch& ls) {
  ls.upDownType = uint8_t((ls.upDownType & 0x0F) | (downStep(ls) ? 0 : 0x10));
}

int condition(const LogicSwitch& ls, int side) { return side == 0 ? ls.conditions & 0x0F : ls.conditions >> 4; }

void setCondition(LogicSwitch& ls, int side, int value) {
  const uint8_t c = uint8_t(clampTo(value, 0, kConditions - 1));
  // With conditions at 0x52, side 0 reads 2 and side 1 reads 5; setting side 1 to 3 gives 0x32.
  ls.conditions = side == 0 ? uint8_t((ls.conditions & 0xF0) | c) : uint8_t((ls.conditions & 0x0F) | (c << 4));
}

int referencePercent(const LogicSwitch& ls, int side) {
  return Model::toRelative(side == 0 ? ls.referenceA : ls.referenceB);
}

void setReferencePercent(LogicSwitch& ls, int side, int percent) {
  const int16_t v = Model::toAbsolute(int16_t(clampTo(percent, -100, 100)));
  (side == 0 ? ls.referenceA : ls.referenceB) = v;
}

// An unknown stored operation reads as 0 and is left in place, whereas setOperation goes to the
// nearest bound: 12 reads as 0 but is set as 8.
int operation(const LogicSwitch& ls) { return ls.combination >= 0 && ls.combination < kOperations ? ls.combination : 0; }
void setOperation(LogicSwitch& ls, int value) { ls.combination = clampTo(value, 0, kOperations - 1); }

// The limit must come before the cast: 300 is stored as 125, or 12.5 seconds, where the cast alone
// would give 44.
void setDelay(LogicSwitch& ls, bool up, int tenths) {
  (up ? ls.upTime : ls.downTime) = uint8_t(clampTo(tenths, 0, kMaxDelay));
}

int shownDelay(const LogicSwitch& ls, bool up) { return clampTo(up ? ls.upTime : ls.downTime, 0, kMaxDelay); }

bool conditionShown(const SwitchItem& input) { return input.isAssigned() && input.isProportional(); }
bool valueShown(const SwitchItem& input, int condition) {
  return conditionShown(input) && condition != LS_PROPORTIONAL;
}

}  // namespace logicswitch
