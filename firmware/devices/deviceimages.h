// Pictures of the device screens: the soft key that opens the device command overview (one
// drawing a product line) and the small hourglass of the loading screen.
#pragma once

#include "ui/display.h"

namespace Images {
extern const Image CmdLinkSorel;   // 30 x 24
extern const Image WaitSmallData;  // 16 x 14
}  // namespace Images

// The command-overview soft key of the product line this firmware runs as.
const Image* commandLinkPicture();
