// The texts the logical-switch list writes between the names of a switch's two inputs, one a
// logic type (" AND ", " OR ", ...), in this generation's characters.
#pragma once

#include <stdint.h>

#include "runtime/fwstring.h"

// Appends the text of logicType; type 0 and types outside 1-8 append nothing.
void appendCondition(int32_t logicType, String& out);
