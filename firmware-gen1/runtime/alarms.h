// This generation keeps the transmitter's battery statistics (Stats) with its Config.
#pragma once

#include "runtime/config.h"
