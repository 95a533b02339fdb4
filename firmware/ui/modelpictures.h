// Outlines of the model types seen from above: the wing, the tail layouts and the helicopter,
// shared by the model set-up drawings, the tuning forms and the main screen.
#pragma once

#include "ui/images.h"

namespace Images {
// The wing and its centre fuselage, trailing edge along y = 29 (310 x 40).
extern const Image WingMain;
// Tails under the wing's centre: one fin (96 x 40), a V (100 x 40), two fins (96 x 40).
extern const Image WingTailClassic, WingTailV, Tail22;
// A helicopter from above (80 x 80) and the Vantor unit (96 x 32).
extern const Image HeliTop, Vantor;
}  // namespace Images
