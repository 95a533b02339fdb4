/*
 * Rasterises lists of simple shapes into small pixel buffers and wraps each buffer as an image for
 * the forms. The buffers stand before the images that refer to them.
 */
#include "tuning/scopepictures.h"

#include "ui/imageshapes.h"

namespace {

using namespace imageshapes;

// One arrow to the right, or arrows both ways.
constexpr float kScopePicHeadRight[] = {13, 5, 19, 10, 13, 15};
// The right head mirrored about x = 10: 13 becomes 7 and 19 becomes 1.
constexpr float kScopePicHeadLeft[] = {7, 5, 1, 10, 7, 15};
constexpr Shape sScopePicSingleDir[] = {rect(3, 9, 14, 11), poly(kScopePicHeadRight)};
// The shaft starts at 6, not 3, so that it ends under the base of the left head at 7.
constexpr Shape sScopePicDoubleDir[] = {rect(6, 9, 14, 11), poly(kScopePicHeadRight), poly(kScopePicHeadLeft)};
// Axes and an S-shaped curve.
constexpr Shape sScopePicCurve[] = {rect(1, 10, 21, 11), rect(10.5f, 1, 11.5f, 21),
                                    line(2, 19, 7, 15, 2), line(7, 15, 11, 11, 2),
                                    line(11, 11, 15, 7, 2), line(15, 7, 20, 3, 2)};

auto pScopePicSingleDir = draw<20, 20, 8>(sScopePicSingleDir);
auto pScopePicDoubleDir = draw<20, 20, 8>(sScopePicDoubleDir);
auto pScopePicCurve = draw<22, 22, 8>(sScopePicCurve);

}  // namespace

namespace Images {
const Image SingleDir = imageshapes::image(pScopePicSingleDir);
const Image DoubleDir = imageshapes::image(pScopePicDoubleDir);
const Image Curve = imageshapes::image(pScopePicCurve);
}  // namespace Images
