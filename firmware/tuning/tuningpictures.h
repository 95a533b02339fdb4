// Pictures of the snap-roll and throttle-limit tuning forms (the logical switches' are shared); the tail layouts
// of the mix forms are the model pictures.
#pragma once

#include "ui/images.h"
#include "ui/images_sources.h"
#include "ui/modelpictures.h"

namespace Images {
// Snap-roll directions.
extern const Image TopRight, DownRight, TopLeft, DownLeft;
// The throttle stick marker of the throttle-limit gauge.
extern const Image Arrow;
}  // namespace Images
