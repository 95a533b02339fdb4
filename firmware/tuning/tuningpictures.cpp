/*
 * Draws the four step and ramp pictures from shape lists into pixel buffers and publishes them as
 * images.
 */
#include "tuning/tuningpictures.h"

#include "ui/imageshapes.h"

using namespace imageshapes;

namespace {

// The x, y pairs run around a band 3 units thick: low at y 18 to 21, rising at x 9 to 12, high at
// y 4 to 7.
constexpr float kTpStepUp[] = {1, 18, 9, 18, 9, 4, 19, 4, 19, 7, 12, 7, 12, 21, 1, 21};
// The upward step flipped top to bottom: each y becomes 25 - y.
constexpr float kTpStepDown[] = {1, 4, 12, 4, 12, 18, 19, 18, 19, 21, 9, 21, 9, 7, 1, 7};

constexpr Shape sTpStepUp[] = {poly(kTpStepUp)};
constexpr Shape sTpRampUp[] = {line(2, 20, 19, 4, 3), rect(1, 19, 6, 22)};
constexpr Shape sTpStepDown[] = {poly(kTpStepDown)};
constexpr Shape sTpRampDown[] = {line(2, 4, 19, 20, 3), rect(15, 19, 20, 22)};

auto pTpStepUp = draw<22, 24, 8>(sTpStepUp);
auto pTpRampUp = draw<22, 24, 8>(sTpRampUp);
auto pTpStepDown = draw<22, 24, 8>(sTpStepDown);
auto pTpRampDown = draw<22, 24, 8>(sTpRampDown);

}  // namespace

namespace Images {
const Image DelayStepUp = image(pTpStepUp);
const Image DelayRampUp = image(pTpRampUp);
const Image DelayStepDown = image(pTpStepDown);
const Image DelayRampDown = image(pTpRampDown);
}  // namespace Images
