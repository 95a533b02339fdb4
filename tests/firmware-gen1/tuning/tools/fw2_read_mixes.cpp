// corvina-sim's model code as a command: loads a model file of the card in the working folder
// and prints its free mixes, one line per connection and one per mode and mix, so the
// first generation's tests can check what the second generation reads from their files.
#include <stdio.h>

#include "model/model.h"
#include "screen.h"
#include "ui/curveshape.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    fprintf(stderr, "usage: %s <model file on the card>\n", argv[0]);
    return 2;
  }
  testhost::ensureSdramPool();
  Model model(Model::kServoCount);
  const int r = model.load(argv[1], false);
  if (r != 0) {
    fprintf(stderr, "load failed: %d\n", r);
    return 1;
  }
  printf("modes %d mixes %d\n", int(model.flightModeCount), int(model.mixes.count));
  for (int i = 0; FunctionMixDest* d = model.getMixConnection(i); ++i)
    printf("mix %d %d %d %d\n", i, d->source, d->destination, d->flags);
  for (int m = 0; FlightMode* mode = model.getFlightMode(m); ++m)
    for (int i = 0; FunctionMix* x = mode->getMix(i); ++i) {
      printf("value %d %d %d %d %d %d %d %d %d %d", m, i, x->intensity, x->delayNeg, x->delayPos, x->switchDelayNeg,
             x->switchDelayPos, x->options, int(x->curveType), x->smoothCurve);
      for (int k = 0; k < 4; ++k) printf(" %d %d", x->outputPos[k], x->outputNeg[k]);
      // Only the points of the curve's type are stored.
      for (int k = 0; k < CurveShape::pointCount(x->curveType); ++k) printf(" %d %d", x->curveX[k], x->curveY[k]);
      printf("\n");
    }
  return 0;
}
