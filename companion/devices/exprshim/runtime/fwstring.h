// The firmware's expression evaluator is compiled into the companion against the companion's
// String: this header stands in for the firmware's own when that source is compiled here.
#pragma once

#include "fwdata/fwstring.h"
