// The hidden service sequence of the service screens (shared with the first generation).
#pragma once

#include "runtime/servicechord.h"

using ServiceKeys = ServiceChord;
