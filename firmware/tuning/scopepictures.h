// Pictures of the fine-tuning editors: single and double direction and the curve key; the
// scopes' pictures (FM_A, FM_B) are shared with the first generation (ui/images_sources.h).
#pragma once

#include "ui/images.h"
#include "ui/images_sources.h"

namespace Images {
extern const Image SingleDir, DoubleDir, Curve;
}  // namespace Images
