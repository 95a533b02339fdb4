// The vario's scale under its range and over its tone bar: arrows pointing left (sinking) up to
// a centre mark, arrows pointing right (climbing) after it; 202 x 6.
#include "ui/images.h"

#include "ui/picturebits.h"

namespace {

constexpr int kVarioW = 202, kVarioH = 6, kVarioArrowStep = 12, kVarioCentre = 100;

PictureBits<kVarioW, kVarioH> varioScale;

struct VarioPainter {
  VarioPainter() {
    varioScale.fill(kVarioCentre - 1, 0, 2, kVarioH);
    for (int x = 2; x + 4 < kVarioCentre - 6; x += kVarioArrowStep) {
      // "<" on the left half, its mirror ">" on the right half.
      varioScale.line(x + 4, 0, x + 1, 2);
      varioScale.line(x + 1, 3, x + 4, 5);
      const int m = kVarioW - 1 - x;
      varioScale.line(m - 4, 0, m - 1, 2);
      varioScale.line(m - 1, 3, m - 4, 5);
    }
  }
} varioPainter;

}  // namespace

namespace Images {
const Image Vario{kVarioW, kVarioH, 1, varioScale.data};
}  // namespace Images
