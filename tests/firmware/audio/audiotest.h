// Helpers shared by the audio tests.
#pragma once

#include <stdint.h>

#include "model/switchitem.h"

// Makes the switch follow logic switch n.
inline void setLogic(SwitchItem& s, int n) { s.setSpecialFunc(int8_t(SwitchItem::SOURCE_LOGIC_FIRST + n), 0, 0); }
