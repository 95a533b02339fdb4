// The telemetry control editor's scale under its range: arrows toward the minimum, a centre
// mark, arrows toward the maximum.
#include "ui/images.h"

#include "ui/picturebits.h"

namespace {

constexpr int kScaleWidth = 202;
constexpr int kScaleHeight = 6;
PictureBits<kScaleWidth, kScaleHeight> rangeScale;

struct ScalePainter {
  ScalePainter() {
    for (int k = 0; k < 4; ++k) {
      rangeScale.arrow(14 * k, 0, kScaleHeight, false);
      rangeScale.arrow(kScaleWidth - 4 - 14 * k, 0, kScaleHeight, true);
    }
    rangeScale.fill(kScaleWidth / 2 - 3, 0, 1, kScaleHeight);
    rangeScale.fill(kScaleWidth / 2 + 2, 0, 1, kScaleHeight);
  }
} scalePainter;

}  // namespace

namespace Images {
const Image VarioData{kScaleWidth, kScaleHeight, 1, rangeScale.data};
}  // namespace Images
