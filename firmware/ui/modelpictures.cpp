/*
 * Draws the model outlines into pixel arrays and wraps each array in an Image for other code to
 * use. The shapes come first, then the arrays, then the images, and each step refers to the one
 * before it, so this order has to stay.
 */
#include "ui/modelpictures.h"

#include "ui/imageshapes.h"

using namespace imageshapes;

namespace {

constexpr float kMainWing[] = {5, 22, 148, 8, 162, 8, 305, 22, 305, 29, 5, 29};
constexpr float kStabiliser[] = {10, 24, 40, 16, 56, 16, 86, 24, 86, 29, 10, 29};
constexpr float kHeliBody[] = {32, 30, 40, 22, 48, 30, 46, 50, 34, 50};

// The wing runs from x = 5 to 305, so its centre is 155, where the fuselage and the nose circle
// also lie.
constexpr Shape sWingMain[] = {poly(kMainWing), rect(151, 0, 159, 40), circle(155, 4, 4)};
constexpr Shape sTailClassic[] = {rect(46, 0, 50, 12), poly(kStabiliser), rect(46, 6, 50, 36)};
constexpr Shape sTailV[] = {rect(48, 0, 52, 30), line(50, 30, 10, 10, 4), line(50, 30, 90, 10, 4)};
constexpr Shape sTail22[] = {rect(46, 0, 50, 24), poly(kStabiliser), rect(26, 10, 30, 36),
                             rect(66, 10, 70, 36)};
// The blades cross at (40, 36), and the hub is cut there after the body, which would otherwise
// fill it.
constexpr Shape sHeliTop[] = {line(6, 8, 74, 64, 3),  line(74, 8, 6, 64, 3),
                              poly(kHeliBody),        circle(40, 36, 4, true),
                              rect(38, 50, 42, 74),   line(32, 72, 48, 72, 3)};
constexpr Shape sVantor[] = {rect(2, 4, 94, 28), rect(5, 7, 91, 25, true), rect(10, 12, 30, 20),
                             rect(38, 12, 42, 20), rect(46, 12, 50, 20), rect(54, 12, 58, 20),
                             rect(62, 12, 66, 20), rect(70, 12, 74, 20), rect(78, 12, 82, 20)};

// The first two numbers are the canvas size the shapes are laid out on; keep them in step with the
// coordinates above.
auto pWingMain = draw<310, 40, 8>(sWingMain);
auto pTailClassic = draw<96, 40, 8>(sTailClassic);
auto pTailV = draw<100, 40, 8>(sTailV);
auto pTail22 = draw<96, 40, 8>(sTail22);
auto pHeliTop = draw<80, 80, 8>(sHeliTop);
auto pVantor = draw<96, 32, 8>(sVantor);

}  // namespace

namespace Images {
const Image WingMain = image(pWingMain);
const Image WingTailClassic = image(pTailClassic);
const Image WingTailV = image(pTailV);
const Image Tail22 = image(pTail22);
const Image HeliTop = image(pHeliTop);
const Image Vantor = image(pVantor);
}  // namespace Images
