// Pictures of the system forms, drawn from simple shapes at start-up.
#include "system/systemimages.h"
#include "ui/imageshapes.h"
#include "ui/menushapes.h"

namespace {

using namespace imageshapes;
using namespace menushapes;

// Coordinates are x, y pairs with y growing downwards: (5,0), (10,6), (0,6) puts the tip at the
// top edge.
constexpr float kArrowUp[] = {5, 0, 10, 6, 0, 6};
constexpr float kArrowDown[] = {0, 18, 10, 18, 5, 24};
// The shaft runs from y 5 to 19 while the heads end at 6 and begin at 18, so they overlap by one
// and no gap shows.
constexpr Shape sArrowV[] = {poly(kArrowUp), poly(kArrowDown), rect(4, 5, 6, 19)};
constexpr float kArrowLeft[] = {0, 5, 6, 0, 6, 10};
constexpr float kArrowRight[] = {18, 0, 24, 5, 18, 10};
constexpr Shape sArrowH[] = {poly(kArrowLeft), poly(kArrowRight), rect(5, 4, 19, 6)};

// A toggle switch seen from the side: the base and the lever in its position.
constexpr Shape sSwitchUp[] = {rect(4, 22, 24, 28), line(14, 22, 14, 4, 4), circle(14, 4, 3)};
// Upright like the switch above, but the knob sits at y 8 instead of 4, so the lever looks
// shorter.
constexpr Shape sSwitchMid[] = {rect(4, 22, 24, 28), line(14, 22, 14, 8, 4), circle(14, 8, 3)};
constexpr Shape sSwitchDown[] = {rect(4, 22, 24, 28), line(14, 22, 22, 16, 4), circle(22, 16, 3)};
// Off and on mirror each other about x 14: the knobs at 6 and 22 are both 8 away from the middle
// of the base.
constexpr Shape sSwitchOff[] = {rect(4, 22, 24, 28), line(14, 22, 6, 8, 4), circle(6, 8, 3)};
constexpr Shape sSwitchOn[] = {rect(4, 22, 24, 28), line(14, 22, 22, 8, 4), circle(22, 8, 3)};
// No lever here. The second rectangle is cut out of the first and leaves a frame 2 thick.
constexpr Shape sSwitchNone[] = {rect(4, 22, 24, 28), rect(6, 24, 22, 26, true)};

// Two stick gimbals with their cross axes.
constexpr Shape sStick[] = {
    circle(70, 52, 45), circle(70, 52, 42, true), line(70, 12, 70, 92, 2), line(30, 52, 110, 52, 2),
    circle(70, 52, 7),  circle(236, 52, 45),      circle(236, 52, 42, true), line(236, 12, 236, 92, 2),
    line(196, 52, 276, 52, 2), circle(236, 52, 7)};
// The order matters: the disc comes first, then the smaller disc cut out of it to leave a ring,
// then the centre dot. A dot placed before the cut-out would be erased.
constexpr Shape sStickSmall[] = {circle(8, 11, 7), circle(8, 11, 5, true), circle(8, 11, 2),
                                 circle(24, 11, 7), circle(24, 11, 5, true), circle(24, 11, 2)};

// An antenna with waves; the crossed-out one for "offline".
constexpr Shape sOnline[] = {line(15, 10, 15, 26, 3), circle(15, 9, 3), line(7, 3, 4, 9, 2),
                             line(4, 9, 7, 15, 2),    line(23, 3, 26, 9, 2), line(26, 9, 23, 15, 2)};
// Same mast and knob as the online picture, so swapping the two does not make the mast jump.
constexpr Shape sOffline[] = {line(15, 10, 15, 26, 3), circle(15, 9, 3), line(4, 2, 26, 24, 3)};

// The tip at x 11 lies under the centre of the ring, which is also at 11.
constexpr float kDownTriangle[] = {5, 8, 17, 8, 11, 15};
constexpr Shape sButtonDown[] = {circle(11, 11, 10), circle(11, 11, 8, true), poly(kDownTriangle)};

// The knob spans x 17 to 26 here and 4 to 13 in the off picture, mirrored about x 15. Move both
// together or the switch looks uneven.
constexpr Shape sSwOn[] = {rect(1, 6, 29, 18), rect(3, 8, 27, 16, true), rect(17, 9, 26, 15)};
constexpr Shape sSwOff[] = {rect(1, 6, 29, 18), rect(3, 8, 27, 16, true), rect(4, 9, 13, 15)};

// The first two template arguments are width and height and have to cover the largest coordinates
// of the shapes, here 10 and 24.
auto pArrowV = draw<10, 24, 8>(sArrowV);
auto pArrowH = draw<24, 10, 8>(sArrowH);
auto pSwitchUp = draw<28, 30, 8>(sSwitchUp);
auto pSwitchMid = draw<28, 30, 8>(sSwitchMid);
auto pSwitchDown = draw<28, 30, 8>(sSwitchDown);
auto pSwitchOff = draw<28, 30, 8>(sSwitchOff);
auto pSwitchOn = draw<28, 30, 8>(sSwitchOn);
auto pSwitchNone = draw<28, 30, 8>(sSwitchNone);
// The gimbal centres at 70 and 236 are each 70 from their side of the 306 wide picture.
auto pStick = draw<306, 104, 8>(sStick);
auto pStickSmall = draw<32, 22, 8>(sStickSmall);
auto pOnline = draw<30, 28, 8>(sOnline);
auto pOffline = draw<30, 28, 8>(sOffline);
auto pButtonDown = draw<22, 22, 8>(sButtonDown);
auto pFolderLink = draw<28, 28, 8>(sFolderLink);
auto pSwOn = draw<30, 24, 8>(sSwOn);
auto pSwOff = draw<30, 24, 8>(sSwOff);

}  // namespace

namespace Images {
// These are built from the pictures above, so they must stay below them: within one source file,
// globals are initialised from top to bottom.
const Image ArrowV = image(pArrowV);
const Image ArrowH = image(pArrowH);
const Image SwitchUp = image(pSwitchUp);
const Image SwitchMid = image(pSwitchMid);
const Image SwitchDown = image(pSwitchDown);
const Image SwitchOff = image(pSwitchOff);
const Image SwitchOn = image(pSwitchOn);
const Image SwitchNone = image(pSwitchNone);
const Image Stick = image(pStick);
const Image StickSmall = image(pStickSmall);
const Image Online = image(pOnline);
const Image Offline = image(pOffline);
const Image ButtonDownData = image(pButtonDown);
const Image FolderLinkIcon = image(pFolderLink);
const Image SwOn2 = image(pSwOn);
const Image SwOff2 = image(pSwOff);
}  // namespace Images
