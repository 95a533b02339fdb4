// Pictures of the snap-roll, logical-switch and throttle-limit tuning forms; the tail layouts
// of the mix forms are the model pictures.
#pragma once

#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/modelpictures.h"

namespace Images {
// Up and down behaviour of a logical switch: a step after a delay, or a ramp.
extern const Image DelayStepUp, DelayRampUp, DelayStepDown, DelayRampDown;
}  // namespace Images
