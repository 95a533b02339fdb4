// The system screens' one-bit pictures: the stick-mode key of the configuration and the
// hourglass that marks a silent link.
#include "ui/images.h"

#include "ui/picturebits.h"

namespace {

PictureBits<25, 23> sysStick;
PictureBits<16, 14> sysWait;

struct SystemPainter {
  SystemPainter() {
    // A stick in its gimbal: the base, the lever and the knob.
    sysStick.frame(3, 15, 19, 6);
    sysStick.fill(11, 5, 3, 11);
    sysStick.disc(25, 8, 9);
    // An hourglass.
    sysWait.fill(1, 0, 14, 1);
    sysWait.fill(1, 13, 14, 1);
    for (int i = 0; i < 6; ++i) {
      sysWait.fill(2 + i, 1 + i, 12 - 2 * i, 1);
      sysWait.set(2 + i, 12 - i);
      sysWait.set(13 - i, 12 - i);
    }
  }
} systemPainter;

}  // namespace

namespace Images {
const Image StickSmall{25, 23, 1, sysStick.data};
const Image WaitSmall{16, 14, 1, sysWait.data};
}  // namespace Images
