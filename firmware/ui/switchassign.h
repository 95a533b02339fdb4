// The rules of the control assignment dialog, the same in both generations: its source groups
// and their codes, the soft keys of each state, the mode cycle of F2, the switch point taken by
// F1 and stepped by UP and DOWN, and clearing a source. The dialogs of each generation draw
// the result and map their keys onto these steps.
#pragma once

#include <stdint.h>

#include "model/switchitem.h"

class Control;
class Model;
class String;
struct Image;

namespace switchassign {

constexpr int kGroups = 12;

enum Group : uint8_t {
  GROUP_LOGIC = 1, GROUP_MOTION, GROUP_SEQUENCER, GROUP_PPM, GROUP_TRIM, GROUP_TELEMETRY,
  GROUP_VOICE, GROUP_APP, GROUP_FUNCTION, GROUP_CHANNEL, GROUP_FLIGHT_MODE, GROUP_TIMER,
};

// Rows per group where the group has a fixed number.
constexpr int kMotionAxes = 8, kSequencers = 10, kPpmInputs = 8, kTrims = 6, kVoiceCommands = 15,
              kAppControls = 10;

// The top list: picture and message of each group (group g is entry g - 1).
struct GroupEntry {
  const Image* icon;
  int message;
};
extern const GroupEntry MENU_TABLE[kGroups];

// The groups shown in the top list, in row order (voice commands left out when the item
// excludes them); returns their number.
int shownGroups(const SwitchItem& item, uint8_t out[kGroups]);

// The source type of the source at position index (0-based) of a group; the logic group's
// constant maximum is asked for with last set. Groups that list identifiers (timer, function,
// channel, flight mode) give their one type.
int8_t sourceTypeOf(int group, int index, bool last);

// The description of motion axis 0-7 in the motion group ("Axis: X", "Shake L/R", ...).
void motionAxisText(int axis, String* out);

// A value of -4000..4000 in whole percent (a remainder above half rounds up).
inline int percentHalfUp(int v) { return v / 40 + (v % 40 > 20 ? 1 : 0); }

// True when the item's control (none for a logical source) has proportional travel.
bool hasProportionalControl(const SwitchItem& item, Control& controls);
// The present value of the item's source, read proportional, centred and not reversed.
int16_t sourceValue(const SwitchItem& item);
// F1 on an assigned switch: the switch point becomes the source's present value (logical
// sources and threshold mode) or the control's present switch position.
void captureSwitchPoint(SwitchItem& item, Control& controls);
// F2: the next mode of the item.
void stepMode(SwitchItem& item, Control& controls);
// UP and DOWN: the switch point moves by 40 where the item has one (a logical source that is
// not proportional, or a control in threshold mode), held inside -4000..4000. True when it
// applied.
bool stepThreshold(SwitchItem& item, bool up);
// F4: no source. keepLogicalProportional leaves a proportional item's source type as it was
// (the second generation's dialog); otherwise the item is left without any source.
void clearSource(SwitchItem& item, const SwitchItem* caller, bool keepLogicalProportional);

// The soft keys of a state; the looks are numbered as both generations' soft-key kinds.
enum KeyLook : uint8_t {
  LOOK_PICTURE = 0, LOOK_TEXT = 1, LOOK_TEXT_MARKED = 2, LOOK_TEXT_INACTIVE = 3,
  LOOK_PICTURE_MARKED = 5, LOOK_EMPTY = 6,
};
struct KeyState {
  KeyLook look;
  int message;         // text keys
  const Image* icon;   // picture keys
};
void softKeys(const SwitchItem& item, bool selecting, bool menuShown, Control& controls,
              KeyState out[5]);

// The live value of the source at position index of a group (id: the identifier its row
// lists), as the menu's value boxes show it; *shown tells whether the box is shown.
int liveValue(Model* model, const SwitchItem& item, int group, int index, int16_t id,
              bool* shown);

// An editing bracket of the model of its own unless one is open already (not marking the model
// changed).
struct ModelBracket {
  Model* model;
  bool opened;
  explicit ModelBracket(Model* m);
  ~ModelBracket();
  ModelBracket(const ModelBracket&) = delete;
  ModelBracket& operator=(const ModelBracket&) = delete;
};

}  // namespace switchassign
