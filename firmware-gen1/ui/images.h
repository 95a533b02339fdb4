// One-bit pictures compiled into the first generation's program: drawn in the current colour.
#pragma once

#include "runtime/font.h"

namespace Images {
extern const Image Help, OfflineSmall, ArrowCheck, ReproOff, ThrotleLockSmall, Battery, Flash;
extern const Image Rec, StopSmall, RejectSmall, EditIcon, ListIcon, ButtonLeft, ButtonRight;
extern const Image Backspace;
// The model box's pictures of the model types.
extern const Image ModelAircraftSmall, ModelHeliSmall, ModelCopterSmall, ModelGeneralSmallSorel;
// The data analyzer's soft key.
extern const Image Graph;
}  // namespace Images
