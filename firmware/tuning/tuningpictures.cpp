#include "tuning/tuningpictures.h"

#include "ui/imageshapes.h"

using namespace imageshapes;

namespace {

constexpr float kTpArrowHead[] = {0, 7, 12, 0, 12, 14};
constexpr float kTpDiag1[] = {14, 2, 22, 2, 22, 10};
constexpr float kTpDiag2[] = {14, 22, 22, 22, 22, 14};
constexpr float kTpDiag3[] = {10, 2, 2, 2, 2, 10};
constexpr float kTpDiag4[] = {10, 22, 2, 22, 2, 14};

constexpr Shape sTpTopRight[] = {line(3, 21, 20, 4, 3), poly(kTpDiag1)};
constexpr Shape sTpDownRight[] = {line(3, 3, 20, 20, 3), poly(kTpDiag2)};
constexpr Shape sTpTopLeft[] = {line(21, 21, 4, 4, 3), poly(kTpDiag3)};
constexpr Shape sTpDownLeft[] = {line(21, 3, 4, 20, 3), poly(kTpDiag4)};
constexpr Shape sTpArrow[] = {poly(kTpArrowHead), rect(10, 5, 18, 9)};

auto pTpTopRight = draw<24, 24, 8>(sTpTopRight);
auto pTpDownRight = draw<24, 24, 8>(sTpDownRight);
auto pTpTopLeft = draw<24, 24, 8>(sTpTopLeft);
auto pTpDownLeft = draw<24, 24, 8>(sTpDownLeft);
auto pTpArrow = draw<18, 14, 8>(sTpArrow);

}  // namespace

namespace Images {
const Image TopRight = image(pTpTopRight);
const Image DownRight = image(pTpDownRight);
const Image TopLeft = image(pTpTopLeft);
const Image DownLeft = image(pTpDownLeft);
const Image Arrow = image(pTpArrow);
}  // namespace Images
