// Pictures of the start-up and warning screens: the product logo, the maker's logo, the
// transmitter seen from the front (for marking controls), and the start-up soft keys.
#pragma once

#include "ui/display.h"
// The tree mark and the start-up keys are among the pictures both generations draw.
#include "ui/images_sources.h"

namespace Images {
extern const Image LogoTop;      // 205 x 59, colour with alpha
extern const Image MakerLogo;    // 218 x 53, mask of the current colour
extern const Image DeviceSorel;  // 448 x 368, masks of the current colour
extern const Image Device;
// The system forms' pictures, masks of the current colour.
extern const Image ArrowV, ArrowH;  // the axis arrows beside the stick boxes
extern const Image SwitchUp, SwitchMid, SwitchDown, SwitchOff, SwitchOn, SwitchNone;
extern const Image Stick;       // 306 x 104, both sticks
extern const Image StickSmall;  // soft-key picture of the stick mode
extern const Image Online, Offline;
extern const Image ButtonDownData;                 // 22 x 22
extern const Image FolderLinkIcon;
extern const Image SwOn2, SwOff2;
}  // namespace Images

// The maker's logo at (x, y) of the surface (the picture stands 10 pixels lower).
void printLogo(DisplayAdapter* surface, int x, int y);
