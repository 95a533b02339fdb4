// The inputs pages' one-bit pictures: the axis arrows beside the stick boxes, a toggle
// switch's lever in each of its positions.
#include "ui/images.h"

#include "ui/picturebits.h"

namespace {

PictureBits<7, 36> inArrowV;
PictureBits<36, 7> inArrowH;
PictureBits<24, 32> inSwitch[6];  // none, up, middle, down, on, off

// A switch body with its lever: dx, dy the lever's tip from the pivot (0 for no lever).
void paintSwitch(PictureBits<24, 32>& p, int dx, int dy, bool filledKnob) {
  p.frame(4, 12, 16, 8);
  p.fill(10, 14, 4, 4);
  if (dx == 0 && dy == 0) return;
  p.line(12, 16, 12 + dx, 16 + dy);
  p.line(11, 16, 11 + dx, 16 + dy);
  p.disc(2 * (12 + dx), 2 * (16 + dy), 6, !filledKnob);
}

struct InputsPainter {
  InputsPainter() {
    inArrowV.fill(3, 3, 1, 30);
    for (int i = 0; i < 4; ++i) inArrowV.fill(3 - i, i, 2 * i + 1, 1);
    for (int i = 0; i < 4; ++i) inArrowV.fill(3 - i, 35 - i, 2 * i + 1, 1);
    inArrowH.fill(3, 3, 30, 1);
    for (int i = 0; i < 4; ++i) inArrowH.fill(i, 3 - i, 1, 2 * i + 1);
    for (int i = 0; i < 4; ++i) inArrowH.fill(35 - i, 3 - i, 1, 2 * i + 1);
    paintSwitch(inSwitch[0], 0, 0, false);
    inSwitch[0].line(4, 12, 19, 19);
    paintSwitch(inSwitch[1], 0, -12, true);
    paintSwitch(inSwitch[2], 12, 0, true);
    paintSwitch(inSwitch[3], 0, 12, true);
    paintSwitch(inSwitch[4], 0, -12, true);
    inSwitch[4].fill(2, 0, 6, 2);
    paintSwitch(inSwitch[5], 0, 12, false);
  }
} inputsPainter;

}  // namespace

namespace Images {
const Image ArrowV{7, 36, 1, inArrowV.data};
const Image ArrowH{36, 7, 1, inArrowH.data};
const Image SwitchNone{24, 32, 1, inSwitch[0].data};
const Image SwitchUp{24, 32, 1, inSwitch[1].data};
const Image SwitchMid{24, 32, 1, inSwitch[2].data};
const Image SwitchDown{24, 32, 1, inSwitch[3].data};
const Image SwitchOn{24, 32, 1, inSwitch[4].data};
const Image SwitchOff{24, 32, 1, inSwitch[5].data};
}  // namespace Images
