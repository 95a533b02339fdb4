// The RC switch's soft-key pictures: a rocker switch beside a model, powered (a filled lamp)
// or not (an empty one).
#include "ui/images.h"

#include "ui/picturebits.h"

namespace {

PictureBits<58, 22> rcOn, rcOff;

void paintRocker(PictureBits<58, 22>& p, bool on) {
  p.frame(14, 4, 20, 14);
  if (on) p.fill(16, 6, 8, 10);
  else p.fill(24, 6, 8, 10);
  p.disc(2 * 44 + 1, 2 * 11 + 1, 12, !on);
}

struct RcSwitchPainter {
  RcSwitchPainter() {
    paintRocker(rcOn, true);
    paintRocker(rcOff, false);
  }
} rcSwitchPainter;

}  // namespace

namespace Images {
const Image SwOn2{58, 22, 1, rcOn.data};
const Image SwOff2{58, 22, 1, rcOff.data};
}  // namespace Images
