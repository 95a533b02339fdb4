#include "model/control.h"

#include <string.h>

namespace {

const ControlType DEFAULT_PROPORTIONAL_TYPES[8] = {1, 1, 1, 1, 7, 7, 2, 2};
const ControlType CONTROLS_AUXILIARY_TYPES[6] = {7, 7, 3, 3, 4, 4};
const char* const CONTROLS_AUXILIARY_NAMES[6] = {"P9", "P10", "Sm", "Sn", "So", "Sp"};
const char* const PROPORTIONAL_NAMES[8] = {"P1", "P2", "P4", "P3", "P5", "P6", "P7", "P8"};

// This transmitter's line: "Si", "Sj", "P9" and "P10" are not fitted.
bool isFitted(int index) { return index != 16 && index != 17 && index != 20 && index != 21; }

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
  flags = uint8_t((flags & ~(REQUIRED_MASK | BUTTON_MEMORY | LATCH)) | LATCH);
}

void ControlItem::setSwitchOnOff(int16_t on, int16_t off) {
  if (isAbsent()) return;
  switchOn = on;
  switchOff = off;
}

void ControlItem::setRequiredPosition(ControlRequired position, bool memory) {
  if (isAbsent()) return;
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
    items_[i].id = int16_t(i + 1);
    strncpy(items_[i].label, name, sizeof items_[i].label - 1);
  }
}

void Control::detectControls() {
  if (flags_ & 1) return;
  flags_ |= 1;
  for (auto& t : inputTypes_) t = CONTROL_SWITCH_3POS;
  inputTypes_[8] = CONTROL_PROPORTIONAL;
  inputTypes_[9] = CONTROL_PROPORTIONAL;
  for (int i = 8; i < 20; ++i)
    if (!items_[i].isAbsent()) items_[i].type = inputTypes_[i - 8];
  for (int i = 6; i < 8; ++i)
    if (!items_[i].isAbsent()) items_[i].type = inputTypes_[i + 2];
}

ControlType Control::setControlType(int index, ControlType type) {
  if (index < 0 || index >= kCount) return 0;
  ControlItem& it = items_[index];
  if (type != CONTROL_DEFAULT) {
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
