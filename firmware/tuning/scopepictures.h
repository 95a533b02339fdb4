// Pictures of the flight-mode scope and the fine-tuning editors: the two flight-mode groups
// of the digital trims, single and double direction, and the curve key.
#pragma once

#include "ui/images.h"

namespace Images {
extern const Image FM_A, FM_B, SingleDir, DoubleDir, Curve;
}  // namespace Images
