/*
 * Turns a menu choice into a source type, edits the mode, threshold and flags of a switch item,
 * and derives the soft keys and live percentages from it. The functions keep no state of their
 * own: the item passed in carries it, with its mode held in the PROPORTIONAL and THRESHOLD_MODE
 * flags. Thresholds run from -4000 to 4000, where 40 is one percent. Function, channel and timer
 * values are read inside a model bracket that closes itself.
 */
#include "ui/switchassign.h"

#include <math.h>

#include "model/control.h"
#include "model/model.h"
#include "model/records.h"
#include "runtime/config.h"
#include "runtime/fwstring.h"
#include "runtime/locale.h"
#include "runtime/voicecommands.h"
#include "ui/images.h"
#include "ui/images_sources.h"

namespace switchassign {

namespace {
enum : int {
  kMsgOk = 10, kMsgRev = 20, kMsgProp = 21, kMsgClr = 41, kMsgCentr = 257, kMsgAxis = 485,
  kMsgShake = 515,
};
}  // namespace

ModelBracket::ModelBracket(Model* m) : model(m), opened(m && m->startEditingIf()) {}

// Finishes only what this object's constructor opened. With a null model, or when `startEditingIf`
// returned false, the model is left alone, so a bracket inside someone else's edit does not end
// it.
ModelBracket::~ModelBracket() {
  if (opened) model->finishEditing(false);
}

const GroupEntry MENU_TABLE[kGroups] = {
    {&Images::LogSw, 356},      {&Images::Gyro, 484},     {&Images::Sequencer, 497},
    {&Images::StickSetup, 558}, {&Images::Digitrim, 361}, {&Images::Function, 606},
    {&Images::Voice, 649},      {&Images::App, 675},      {&Images::Function, 142},
    {&Images::Servos, 243},     {&Images::Fmode, 65},     {&Images::Timer, 71},
};

// Writes group numbers, which start at 1, and returns how many. Leaving out the voice group closes
// the gap, so a menu position has to be looked up in `out` to get its group; the positions after
// it move up by one.
int shownGroups(const SwitchItem& item, uint8_t out[kGroups]) {
  int n = 0;
  for (int g = 1; g <= kGroups; ++g) {
    if (g == GROUP_VOICE && (item.flags & SwitchItem::NO_VOICE_COMMANDS)) continue;
    out[n++] = uint8_t(g);
  }
  return n;
}

// Groups whose entries have a type of their own carry the index inside the type: sequencer index 3
// gives SOURCE_SEQUENCER_FIRST + 3. Function, channel, flight mode and timer share one type per
// group, so the index is dropped and the entry has to be told apart otherwise. `last` matters only
// for logic switches, where the closing entry means always on.
int8_t sourceTypeOf(int group, int index, bool last) {
  switch (group) {
    case GROUP_LOGIC: return last ? int8_t(SwitchItem::SOURCE_ALWAYS_ON) : int8_t(index);
    case GROUP_MOTION: return int8_t(SwitchItem::SOURCE_MOTION_FIRST + index);
    case GROUP_SEQUENCER: return int8_t(SwitchItem::SOURCE_SEQUENCER_FIRST + index);
    case GROUP_PPM: return int8_t(SwitchItem::SOURCE_TRAINER_FIRST + index);
    case GROUP_TRIM: return int8_t(SwitchItem::SOURCE_TRIM_FIRST + index);
    case GROUP_TELEMETRY: return int8_t(SwitchItem::SOURCE_TELEMETRY_FIRST + index);
    case GROUP_VOICE: return int8_t(SwitchItem::SOURCE_VOICE_FIRST + index);
    case GROUP_APP: return int8_t(SwitchItem::SOURCE_APP_FIRST + index);
    case GROUP_FUNCTION: return SwitchItem::SOURCE_FUNCTION;
    case GROUP_CHANNEL: return SwitchItem::SOURCE_CHANNEL;
    case GROUP_FLIGHT_MODE: return SwitchItem::SOURCE_FLIGHT_MODE;
    case GROUP_TIMER: return SwitchItem::SOURCE_TIMER;
    default: return SwitchItem::SOURCE_CONTROL;
  }
}

void motionAxisText(int axis, String* out) {
  out->clear();
  if (axis < 3) {
    out->append(locale.get(LocaleMessages(kMsgAxis)));
    out->append(": ");
    // Axes 0 to 2 become the letters X to Z, so 1 gives "Y". Axes 3 and 4 share the shake text.
    out->append(char('X' + axis));
  } else if (axis < 5) {
    out->append(locale.get(LocaleMessages(kMsgShake)));
  } else if (axis < 7) {
    out->append(locale.get(LocaleMessages(kMsgAxis)));
    out->append(axis == 5 ? " X \xC2\xAB\xC2\xAB" : " X \xC2\xBB\xC2\xBB");
  } else {
    out->append("X+Y+Z");
  }
}

bool hasProportionalControl(const SwitchItem& item, Control& controls) {
  // The index is checked before the lookup, because an item may hold no valid control; the answer
  // is then false.
  if (!item.isControl() || item.controlIndex >= Control::kCount) return false;
  return controls.item(item.controlIndex).isProportionalType();
}

int16_t sourceValue(const SwitchItem& item) {
  // Works on a copy with proportional, full range and no reversal forced, so the result is the
  // source's own position whatever mode the item is in, and the item keeps its flags.
  SwitchItem probe = item;
  probe.flags = uint8_t((probe.flags | SwitchItem::PROPORTIONAL | SwitchItem::FULL_RANGE |
                         SwitchItem::PROPORTIONAL_ALLOWED) &
                        ~SwitchItem::REVERSE);
  return probe.getValue();
}

void captureSwitchPoint(SwitchItem& item, Control& controls) {
  // Threshold mode and sources other than controls store the full-range position; a plain control
  // stores its own reading. A control index out of range leaves the old value.
  if ((item.flags & SwitchItem::THRESHOLD_MODE) || !item.isControl()) {
    item.value = sourceValue(item);
  } else if (item.controlIndex < Control::kCount) {
    item.value = controls.item(item.controlIndex).getValue(false);
  }
}

// For a proportional control on an item that allows proportional use, repeated calls go
// proportional, threshold, plain and back to proportional. Where proportional is not allowed, such
// a control alternates between plain and threshold; other allowed sources alternate between
// proportional and plain.
void stepMode(SwitchItem& item, Control& controls) {
  const bool allowed = (item.flags & SwitchItem::PROPORTIONAL_ALLOWED) != 0;
  const bool physical = item.isControl() && item.id > 0;
  const bool propKind = hasProportionalControl(item, controls);
  uint8_t& f = item.flags;
  if (f & SwitchItem::PROPORTIONAL) {
    if (allowed) f &= uint8_t(~SwitchItem::PROPORTIONAL);
    if (physical && propKind) {
      f |= SwitchItem::THRESHOLD_MODE;
      // Coming from proportional, the threshold starts at the centre of the range. Coming from
      // plain mode, the stored value is kept.
      item.value = 0;
    } else {
      f &= uint8_t(~SwitchItem::THRESHOLD_MODE);
    }
  } else if (f & SwitchItem::THRESHOLD_MODE) {
    if (physical) {
      if (propKind) f &= uint8_t(~SwitchItem::THRESHOLD_MODE);
    } else if (allowed) {
      f |= SwitchItem::PROPORTIONAL;
    }
  } else if (allowed) {
    f |= SwitchItem::PROPORTIONAL;
  } else if (physical && propKind) {
    f |= SwitchItem::THRESHOLD_MODE;
  }
}

bool stepThreshold(SwitchItem& item, bool up) {
  const bool applies = item.isControl() ? (item.flags & SwitchItem::THRESHOLD_MODE) != 0
                                        : !item.isProportional();
  if (!applies) return false;
  // One step is one percent. The sum is made in int and then limited: 3980 up gives 4020, stored
  // as 4000, and the next step down gives 3960. At the limit the result is still true, since the
  // key applied.
  const int v = item.value + (up ? 40 : -40);
  item.value = int16_t(v > 4000 ? 4000 : v < -4000 ? -4000 : v);
  return true;
}

void clearSource(SwitchItem& item, const SwitchItem* caller, bool keepLogicalProportional) {
  // Here the source type and the threshold flag survive, so the item still belongs to the same
  // kind of source with nothing chosen. The next branch also returns it to a plain control.
  if (item.isProportional() && keepLogicalProportional) {
    item.controlIndex = SwitchItem::kNoControl;
    item.id = 0;
    item.value = 0;
  } else if (item.isProportional()) {
    item.controlIndex = SwitchItem::kNoControl;
    item.id = 0;
    item.value = 0;
    item.source = SwitchItem::SOURCE_CONTROL;
    item.flags &= uint8_t(~SwitchItem::THRESHOLD_MODE);
  } else {
    item.setSwitchFunc(-1, 0, 0);
  }
  // This has to follow the clearing: the caller's value replaces the zero just stored, and its
  // range flag replaces the item's own.
  if (caller) {
    item.value = caller->value;
    item.flags = uint8_t((item.flags & ~SwitchItem::FULL_RANGE) |
                         (caller->flags & SwitchItem::FULL_RANGE));
  }
}

void softKeys(const SwitchItem& item, bool selecting, bool menuShown, Control& controls,
              KeyState out[5]) {
  const bool allowed = (item.flags & SwitchItem::PROPORTIONAL_ALLOWED) != 0;
  out[4] = {LOOK_TEXT, kMsgOk, nullptr};
  if (selecting) {
    out[0] = {menuShown ? LOOK_PICTURE_MARKED : LOOK_PICTURE, 0, &Images::Add};
    for (int i = 1; i < 4; ++i) out[i] = {LOOK_EMPTY, 0, nullptr};
    return;
  }
  // A proportional item that does not allow the choice takes the other branch and shows the switch
  // point key instead of centring.
  if (item.isProportional() && allowed) {
    const bool centred = (item.flags & SwitchItem::FULL_RANGE) != 0;
    out[0] = {centred ? LOOK_TEXT_MARKED : LOOK_TEXT, kMsgCentr, nullptr};
    out[1] = {LOOK_TEXT_MARKED, kMsgProp, nullptr};
  } else {
    out[0] = {LOOK_PICTURE, 0, &Images::SwitchPoint};
    // The key looks active on the same two conditions from which `stepMode` builds its choices.
    const bool usable = allowed || hasProportionalControl(item, controls);
    out[1] = {usable ? LOOK_TEXT : LOOK_TEXT_INACTIVE, kMsgProp, nullptr};
  }
  out[2] = {item.isReversed() ? LOOK_TEXT_MARKED : LOOK_TEXT, kMsgRev, nullptr};
  out[3] = {LOOK_TEXT, kMsgClr, nullptr};
}

// The index picks the entry in groups of fixed inputs, the id in function, channel and timer.
// `shown` is separate from the value: a disabled logic switch still returns its value. A null
// model gives 0 with `shown` true.
int liveValue(Model* model, const SwitchItem& item, int group, int index, int16_t id,
              bool* shown) {
  *shown = true;
  if (!model) return 0;
  switch (group) {
    case GROUP_LOGIC: {
      const LogicSwitch* ls = model->getLogicSwitch(index);
      *shown = ls && (ls->flags & LogicSwitch::ENABLED);
      // Integer division cuts towards zero, so 3999 gives 99 and -39 gives 0.
      return ls ? ls->value / 40 : 0;
    }
    case GROUP_MOTION:
      return model->accelerometer.getAxis(uint8_t(index), item.isProportional()) / 40;
    case GROUP_SEQUENCER: {
      const Sequencer* q = model->getSequencer(index);
      return q ? q->output / 40 : 0;
    }
    case GROUP_PPM:
      return Control::getPPMInput(uint8_t(index)) / 40;
    case GROUP_TRIM:
      return model->getTrim(index, false, nullptr);
    case GROUP_TELEMETRY: {
      // As unsigned, a negative index becomes huge, so the one comparison rejects both ends.
      const unsigned i = unsigned(index);
      if (i >= model->telemetryControls.count) return 0;
      const TelemetryControl& tc = model->telemetryControls[i];
      *shown = (tc.flags & TelemetryControl::ENABLED) != 0;
      return Model::toRelative(tc.output);
    }
    case GROUP_VOICE: {
      // Command numbers start at 1 while bits start at 0: index 2 is command 3 and bit 2.
      const int n = index + 1;
      *shown = (model->voiceRecognition.active >> (n - 1)) & 1;
      return config.voiceData && config.voiceData->recognisedCommand == n ? 100 : 0;
    }
    case GROUP_APP: {
      if (index < 0 || index >= kAppControls) return 0;
      const LuaControl& lc = model->luaControls[index];
      *shown = lc.registered != 0;
      float f = 4000.0f * lc.value;
      // Only NaN differs from itself. It would pass both limits below and has no meaningful
      // rounding, so it becomes 0 first.
      if (!(f == f)) f = 0;
      f = f > 4000 ? 4000 : f < -4000 ? -4000 : f;
      return Model::toRelative(int16_t(lroundf(f)));
    }
    case GROUP_FUNCTION: {
      // The bracket stays open until the return value has been computed, as its destructor runs
      // after that.
      ModelBracket bracket(model);
      SwitchItem probe(true, true);
      probe.setSpecialFunc(SwitchItem::SOURCE_FUNCTION, 0, id);
      probe.flags |= SwitchItem::PROPORTIONAL | SwitchItem::FULL_RANGE;
      return percentHalfUp(probe.getValue());
    }
    case GROUP_CHANNEL: {
      ModelBracket bracket(model);
      const ModelServo* s = model->getServo(id);
      return s ? percentHalfUp(s->getLastValue()) : 0;
    }
    case GROUP_TIMER: {
      ModelBracket bracket(model);
      const Timer* t = model->getTimerById(id);
      return t ? percentHalfUp(t->getPropControlTime()) : 0;
    }
    default:
      *shown = false;
      return 0;
  }
}

}  // namespace switchassign
