// The audio player's volume keys: a speaker with a minus (quieter) or a plus (louder); 24 x 20.
#include "ui/images.h"

#include "ui/picturebits.h"

namespace {

constexpr int kVolW = 24, kVolH = 20;

PictureBits<kVolW, kVolH> volumeDown, volumeUp;

void paintSpeaker(PictureBits<kVolW, kVolH>& p) {
  p.fill(1, 7, 4, 6);
  for (int x = 5; x < 11; ++x) p.fill(x, 7 - (x - 4), 1, 6 + 2 * (x - 4));
}

struct VolumePainter {
  VolumePainter() {
    paintSpeaker(volumeDown);
    volumeDown.fill(14, 9, 9, 2);
    paintSpeaker(volumeUp);
    volumeUp.fill(14, 9, 9, 2);
    volumeUp.fill(17, 6, 2, 8);
  }
} volumePainter;

}  // namespace

namespace Images {
const Image DecVol{kVolW, kVolH, 1, volumeDown.data};
const Image IncVol{kVolW, kVolH, 1, volumeUp.data};
}  // namespace Images
