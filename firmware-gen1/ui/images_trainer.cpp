// The trainer's soft-key pictures: an antenna sending (transmitting) or crossed out
// (transmission off).
#include "ui/images.h"

#include <initializer_list>

#include "ui/picturebits.h"

#include <initializer_list>

namespace {

PictureBits<58, 22> trainerOnline, trainerOffline;

void paintAntenna(PictureBits<58, 22>& p) {
  p.fill(28, 6, 2, 14);
  p.line(24, 2, 28, 6);
  p.line(33, 2, 29, 6);
  p.fill(22, 19, 14, 2);
}

struct TrainerPainter {
  TrainerPainter() {
    paintAntenna(trainerOnline);
    for (int r : {6, 10}) {
      p(trainerOnline, 28 - r, 28 - r / 2, r);
      p(trainerOnline, 30 + r, 30 + r / 2, r);
    }
    paintAntenna(trainerOffline);
    trainerOffline.line(18, 1, 40, 20);
    trainerOffline.line(18, 20, 40, 1);
  }
  // A wave: a short vertical arc from x0 at the top and bottom to x1 in the middle.
  static void p(PictureBits<58, 22>& bits, int x0, int x1, int r) {
    bits.line(x0, 11 - r / 2, x1, 11);
    bits.line(x1, 11, x0, 11 + r / 2);
  }
} trainerPainter;

}  // namespace

namespace Images {
const Image Online{58, 22, 1, trainerOnline.data};
const Image Offline{58, 22, 1, trainerOffline.data};
}  // namespace Images
