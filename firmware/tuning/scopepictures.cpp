#include "tuning/scopepictures.h"

#include "ui/imageshapes.h"

namespace {

using namespace imageshapes;

// A ring with a letter A or B inside.
constexpr float kScopePicA[] = {6, 16, 9, 4, 11, 4, 14, 16, 12, 16, 10, 7, 8, 16};
constexpr Shape sScopePicFmA[] = {circle(10, 10, 9.5f), circle(10, 10, 8, true), poly(kScopePicA),
                                  rect(7.5f, 11, 12.5f, 12.5f)};
constexpr Shape sScopePicFmB[] = {circle(10, 10, 9.5f), circle(10, 10, 8, true),
                                  rect(6.5f, 4, 8.5f, 16), circle(10, 7, 3), circle(10, 7, 1.5f, true),
                                  circle(10.5f, 13, 3), circle(10.5f, 13, 1.5f, true),
                                  rect(8.5f, 5.5f, 10, 8.5f, true), rect(8.5f, 11.5f, 10.5f, 14.5f, true)};
// One arrow to the right, or arrows both ways.
constexpr float kScopePicHeadRight[] = {13, 5, 19, 10, 13, 15};
constexpr float kScopePicHeadLeft[] = {7, 5, 1, 10, 7, 15};
constexpr Shape sScopePicSingleDir[] = {rect(3, 9, 14, 11), poly(kScopePicHeadRight)};
constexpr Shape sScopePicDoubleDir[] = {rect(6, 9, 14, 11), poly(kScopePicHeadRight), poly(kScopePicHeadLeft)};
// Axes and an S-shaped curve.
constexpr Shape sScopePicCurve[] = {rect(1, 10, 21, 11), rect(10.5f, 1, 11.5f, 21),
                                    line(2, 19, 7, 15, 2), line(7, 15, 11, 11, 2),
                                    line(11, 11, 15, 7, 2), line(15, 7, 20, 3, 2)};

auto pScopePicFmA = draw<20, 20, 8>(sScopePicFmA);
auto pScopePicFmB = draw<20, 20, 8>(sScopePicFmB);
auto pScopePicSingleDir = draw<20, 20, 8>(sScopePicSingleDir);
auto pScopePicDoubleDir = draw<20, 20, 8>(sScopePicDoubleDir);
auto pScopePicCurve = draw<22, 22, 8>(sScopePicCurve);

}  // namespace

namespace Images {
const Image FM_A = imageshapes::image(pScopePicFmA);
const Image FM_B = imageshapes::image(pScopePicFmB);
const Image SingleDir = imageshapes::image(pScopePicSingleDir);
const Image DoubleDir = imageshapes::image(pScopePicDoubleDir);
const Image Curve = imageshapes::image(pScopePicCurve);
}  // namespace Images
