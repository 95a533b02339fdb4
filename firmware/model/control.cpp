/*
 * Keeps the table of controls and turns their raw positions into values from -4000 to 4000. The
 * constructor gives each control an id, a label and a default type; detectControls then sets the
 * switch types once, and setControlType can replace them or go back to the default. For each new
 * raw position setValue scales by type and calibration, then checks the required position if
 * asked. Absent controls keep their type and ignore new settings.
 */
#include "model/control.h"

#include <string.h>

#include "gen_traits.h"

namespace {

const ControlType DEFAULT_PROPORTIONAL_TYPES[8] = {1, 1, 1, 1, 7, 7, 2, 2};
const ControlType CONTROLS_AUXILIARY_TYPES[6] = {7, 7, 3, 3, 4, 4};
const char* const CONTROLS_AUXILIARY_NAMES[6] = {"P9", "P10", "Sm", "Sn", "So", "Sp"};
// The third and fourth labels are swapped against the order, so id 3 is "P4" and id 4 is "P3".
const char* const PROPORTIONAL_NAMES[8] = {"P1", "P2", "P4", "P3", "P5", "P6", "P7", "P8"};

// Where the line lacks them, "Si", "Sj", "P9" and "P10" are not fitted.
bool isFitted(int index) {
  return gen::kAllControlsFitted || (index != 16 && index != 17 && index != 20 && index != 21);
}

}  // namespace

ControlItem::ControlItem(ControlType t) : type(t) {
  value = (t == CONTROL_SWITCH_2POS || t == CONTROL_BUTTON) ? -4000 : 0;
}

bool ControlItem::isProportionalType() const {
  return type == CONTROL_STICK || type == CONTROL_PROPORTIONAL ||
         type == CONTROL_PROPORTIONAL_CENTER;
}

void ControlItem::resetUserValues() {
  switchOn = 3000;
  switchOff = -3000;
  // Apart from clearing the required position and button memory this sets LATCH, which for a
  // button with memory means released and ready for the next press.
  flags = uint8_t((flags & ~(REQUIRED_MASK | BUTTON_MEMORY | LATCH)) | LATCH);
}

void ControlItem::setSwitchOnOff(int16_t on, int16_t off) {
  if (isAbsent()) return;
  switchOn = on;
  switchOff = off;
}

void ControlItem::setRequiredPosition(ControlRequired position, bool memory) {
  if (isAbsent()) return;
  // LATCH is left alone, so a new requirement doesn't disturb the switch state.
  flags = uint8_t((flags & ~(REQUIRED_MASK | BUTTON_MEMORY)) | (position & REQUIRED_MASK) |
                  (memory ? BUTTON_MEMORY : 0));
}

Control::Control() {
  for (int i = 0; i < kCount; ++i) {
    ControlType t;
    const char* name;
    char letter[3] = {'S', 0, 0};
    if (i < 8) {
      t = DEFAULT_PROPORTIONAL_TYPES[i];
      name = PROPORTIONAL_NAMES[i];
    } else if (i < 20) {
      t = isFitted(i) ? CONTROL_NONE : CONTROL_ABSENT;
      letter[1] = char('a' + (i - 8));
      name = letter;
    } else {
      t = isFitted(i) ? CONTROLS_AUXILIARY_TYPES[i - 20] : CONTROL_ABSENT;
      name = CONTROLS_AUXILIARY_NAMES[i - 20];
    }
    items_[i] = ControlItem(t);
    // Ids start at 1, which leaves 0 free to mean no control; getItemById refuses it.
    items_[i].id = int16_t(i + 1);
    strncpy(items_[i].label, name, sizeof items_[i].label - 1);
  }
}

void Control::detectControls() {
  // Runs once only; a second pass would overwrite types chosen since through setControlType.
  if (flags_ & 1) return;
  flags_ |= 1;
  for (auto& t : inputTypes_) t = CONTROL_SWITCH_3POS;
  if (gen::kSwitchInputsProportional) {
    inputTypes_[8] = CONTROL_PROPORTIONAL;
    inputTypes_[9] = CONTROL_PROPORTIONAL;
  }
  for (int i = 8; i < 20; ++i)
    if (!items_[i].isAbsent()) items_[i].type = inputTypes_[i - 8];
  if (!gen::kSwitchInputsProportional) return;
  // "P7" and "P8" take the types detected for "Si" and "Sj", as inputs 8 and 9 serve both pairs.
  for (int i = 6; i < 8; ++i)
    if (!items_[i].isAbsent()) items_[i].type = inputTypes_[i + 2];
}

ControlType Control::setControlType(int index, ControlType type) {
  if (index < 0 || index >= kCount) return 0;
  ControlItem& it = items_[index];
  // An explicit type is returned even if the control is absent and doesn't store it. With the
  // stored-default trait, the first eight controls keep the default marker itself instead of a
  // resolved type.
  if (type != CONTROL_DEFAULT || (gen::kStickDefaultTypeStored && index < 8)) {
    if (!it.isAbsent()) it.type = type;
    return type;
  }
  if (index >= 8 && index <= 17) {
    if (!it.isAbsent()) it.type = inputTypes_[index - 8];
    return inputTypes_[index - 8];
  }
  if (index >= 18) {
    if (!it.isAbsent()) it.type = CONTROL_NONE;
    return CONTROL_NONE;
  }
  if (it.id == 7 || it.id == 8) {
    // A detected type of 0 leaves the present type unchanged.
    const ControlType hw = inputTypes_[it.id == 7 ? 8 : 9];
    if (hw != 0 && !it.isAbsent()) it.type = hw;
    return it.type;
  }
  if (!it.isAbsent()) it.type = DEFAULT_PROPORTIONAL_TYPES[index];
  return it.type;
}

ControlItem* Control::getItemById(int16_t id, int* index) {
  if (id > 0) {
    for (int i = 0; i < kCount; ++i) {
      if (items_[i].id == id) {
        if (index) *index = i;
        return &items_[i];
      }
    }
  }
  if (index) *index = -1;
  return nullptr;
}

void ControlItem::setCalibrationData(int16_t min, int16_t max, int16_t center) {
  if (isAbsent()) return;
  calMin = min;
  calMax = max;
  calCenter = center;
}

namespace {

// (raw - from) x 4000 / span in 32 bits, truncating toward zero.
int16_t scaled(int32_t offset, int32_t span) { return int16_t(offset * 4000 / span); }

}  // namespace

bool ControlItem::setValue(int16_t raw, bool checkRequired) {
  if (isAbsent()) return true;
  rawValue = raw;
  const int32_t r = raw, lo = calMin, hi = calMax, c = calCenter;
  switch (type) {
    case CONTROL_STICK:
    case CONTROL_PROPORTIONAL:
      // Each half is scaled on its own, so an off-centre rest position still reads 0. With limits
      // -3000 and 3000 and centre 200, a raw -1400 gives -2000 and 1600 gives 2000. Testing the
      // ends first keeps the lower span above zero.
      if (r < lo) value = -4000;
      else if (r > hi) value = 4000;
      else if (r < c) value = scaled(r - c, c - lo);
      else value = hi == c ? 0 : scaled(r - c, hi - c);
      break;
    case CONTROL_PROPORTIONAL_CENTER:
      // A band of 400 on each side of the centre reads 0, and the travel beyond it is stretched to
      // full scale. With centre 0 and maximum 3400, a raw 1900 gives 1500 * 4000 / 3000 = 2000.
      if (r < lo) value = -4000;
      else if (r > hi) value = 4000;
      else if (r < c - 400) value = scaled(r - c + 400, c - lo - 400);
      else if (r <= c + 400) value = 0;
      else value = hi == c ? 0 : scaled(r - c - 400, hi - c - 400);
      break;
    case CONTROL_SWITCH_2POS:
      // Between -3000 and 3000 the latch keeps its state, so a position in between can't make the
      // value flicker.
      if (r > 3000) flags |= LATCH;
      else if (r < -3000) flags &= uint8_t(~LATCH);
      value = latch() ? 4000 : -4000;
      break;
    case CONTROL_BUTTON:
      // Without memory the value follows the button, with 2500 to 3000 as hysteresis. With memory
      // each press toggles the value once, since LATCH must be set again by a release before
      // another press counts.
      if (!buttonMemory()) {
        if (r > 3000) flags |= LATCH;
        else if (r <= 2499) flags &= uint8_t(~LATCH);
        value = latch() ? 4000 : -4000;
      } else if (!latch() && r <= 2499) {
        flags |= LATCH;  // released: the next press toggles
      } else if (latch() && r > 3000) {
        flags &= uint8_t(~LATCH);
        value = value > 0 ? -4000 : 4000;
      }
      break;
    case CONTROL_SWITCH_3POS:
      value = r > 3000 ? 4000 : r < -3000 ? -4000 : 0;
      break;
    default:
      value = 0;
      break;
  }
  if (!checkRequired || isInRequiredPosition()) return true;
  // A control out of position reports the required value in place of its real one. For all but a
  // memory button this lasts for this call only, as the next one computes the value anew.
  switch (requiredPosition()) {
    case REQUIRED_UP:
      value = 4000;
      break;
    case REQUIRED_DOWN:
      value = -4000;
      break;
    case REQUIRED_CENTER:
      value = (isProportionalType() || type == CONTROL_SWITCH_3POS) ? 0 : -4000;
      break;
    default:
      break;
  }
  // A memory button has no position of its own, so overwriting its value already puts it where it
  // must be and it counts as in position.
  return type == CONTROL_BUTTON && buttonMemory();
}

bool ControlItem::isInRequiredPosition() {
  bool in = true;
  // A control without a type can't be moved, so it passes whatever is required.
  if (type != CONTROL_NONE) {
    switch (requiredPosition()) {
      case REQUIRED_UP:
        in = value >= switchOn;
        break;
      case REQUIRED_DOWN:
        in = value <= switchOff;
        break;
      // Both limits are excluded here but belong to the up and down positions, so with switchOff
      // below switchOn a value fits just one of the three.
      case REQUIRED_CENTER:
        in = switchOff < value && value < switchOn;
        break;
      default:
        break;
    }
  }
  outOfPosition = in ? 0 : 1;
  return in;
}

