// Pictures of the aeroplane, snap-roll, logical-switch and helicopter tuning forms.
#pragma once

#include "ui/images.h"

namespace Images {
// Up and down behaviour of a logical switch: a step after a delay, or a ramp.
extern const Image DelayStepUp, DelayRampUp, DelayStepDown, DelayRampDown;
// Tail layouts of the mix forms.
extern const Image WingTailV, WingTailClassic;
// Snap-roll directions.
extern const Image TopRight, DownRight, TopLeft, DownLeft;
// The throttle stick marker of the throttle-limit gauge.
extern const Image Arrow;
}  // namespace Images
