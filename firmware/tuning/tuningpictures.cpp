#include "tuning/tuningpictures.h"

#include "ui/imageshapes.h"

using namespace imageshapes;

namespace {

constexpr float kTpStepUp[] = {1, 18, 9, 18, 9, 4, 19, 4, 19, 7, 12, 7, 12, 21, 1, 21};
constexpr float kTpStepDown[] = {1, 4, 12, 4, 12, 18, 19, 18, 19, 21, 9, 21, 9, 7, 1, 7};
constexpr float kTpArrowHead[] = {0, 7, 12, 0, 12, 14};
constexpr float kTpDiag1[] = {14, 2, 22, 2, 22, 10};
constexpr float kTpDiag2[] = {14, 22, 22, 22, 22, 14};
constexpr float kTpDiag3[] = {10, 2, 2, 2, 2, 10};
constexpr float kTpDiag4[] = {10, 22, 2, 22, 2, 14};

constexpr Shape sTpStepUp[] = {poly(kTpStepUp)};
constexpr Shape sTpRampUp[] = {line(2, 20, 19, 4, 3), rect(1, 19, 6, 22)};
constexpr Shape sTpStepDown[] = {poly(kTpStepDown)};
constexpr Shape sTpRampDown[] = {line(2, 4, 19, 20, 3), rect(15, 19, 20, 22)};
constexpr Shape sTpTopRight[] = {line(3, 21, 20, 4, 3), poly(kTpDiag1)};
constexpr Shape sTpDownRight[] = {line(3, 3, 20, 20, 3), poly(kTpDiag2)};
constexpr Shape sTpTopLeft[] = {line(21, 21, 4, 4, 3), poly(kTpDiag3)};
constexpr Shape sTpDownLeft[] = {line(21, 3, 4, 20, 3), poly(kTpDiag4)};
constexpr Shape sTpArrow[] = {poly(kTpArrowHead), rect(10, 5, 18, 9)};

auto pTpStepUp = draw<22, 24, 8>(sTpStepUp);
auto pTpRampUp = draw<22, 24, 8>(sTpRampUp);
auto pTpStepDown = draw<22, 24, 8>(sTpStepDown);
auto pTpRampDown = draw<22, 24, 8>(sTpRampDown);
auto pTpTopRight = draw<24, 24, 8>(sTpTopRight);
auto pTpDownRight = draw<24, 24, 8>(sTpDownRight);
auto pTpTopLeft = draw<24, 24, 8>(sTpTopLeft);
auto pTpDownLeft = draw<24, 24, 8>(sTpDownLeft);
auto pTpArrow = draw<18, 14, 8>(sTpArrow);

}  // namespace

namespace Images {
const Image DelayStepUp = image(pTpStepUp);
const Image DelayRampUp = image(pTpRampUp);
const Image DelayStepDown = image(pTpStepDown);
const Image DelayRampDown = image(pTpRampDown);
const Image TopRight = image(pTpTopRight);
const Image DownRight = image(pTpDownRight);
const Image TopLeft = image(pTpTopLeft);
const Image DownLeft = image(pTpDownLeft);
const Image Arrow = image(pTpArrow);
}  // namespace Images
