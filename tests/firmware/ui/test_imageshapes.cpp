// Pictures rasterised from shapes: a sample is tested against the shapes near its pixel only,
// which must give the pixels of testing every shape at every sample.
#include <gtest/gtest.h>

#include <string.h>

#include "ui/imageshapes.h"

using namespace imageshapes;

namespace {

// Every sample against every shape, in order.
template <int W, int H, int F, int N>
Pixels<W, H, F> drawEverySample(const Shape (&shapes)[N], float scale) {
  Pixels<W, H, F> out{};
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float px = (float(x) + (float(sx) + 0.5f) / 4) / scale;
          const float py = (float(y) + (float(sy) + 0.5f) / 4) / scale;
          bool in = false;
          for (const Shape& s : shapes)
            if (inside(s, px, py)) in = !s.hole;
          hits += in;
        }
      if (F == 1) {
        if (hits >= 8) out.data[y * ((W + 7) / 8) + x / 8] |= uint8_t(0x80 >> (x % 8));
      } else {
        out.data[y * W + x] = uint8_t(hits >= 16 ? 255 : hits * 16);
      }
    }
  return out;
}

template <int W, int H, int F, int N>
void expectSamePixels(const Shape (&shapes)[N], float scale, const char* what) {
  const Pixels<W, H, F> got = draw<W, H, F>(shapes, scale);
  const Pixels<W, H, F> want = drawEverySample<W, H, F>(shapes, scale);
  int inked = 0;
  for (int i = 0; i < Pixels<W, H, F>::kBytes; ++i) inked += want.data[i] != 0;
  EXPECT_GT(inked, 0) << what << " at scale " << scale;
  for (int i = 0; i < Pixels<W, H, F>::kBytes; ++i)
    if (got.data[i] != want.data[i]) {
      ADD_FAILURE() << what << " at scale " << scale << ": byte " << i << " is "
                    << int(got.data[i]) << ", every sample gives " << int(want.data[i]);
      return;
    }
}

constexpr float kConcave[] = {2, 2, 20, 3, 11, 9, 19, 19, 3, 17, 8, 10};
constexpr float kSliver[] = {0.2f, 5, 23.9f, 5.1f, 0.3f, 5.2f};
constexpr float kEmpty[] = {0, 0};

// Edges on pixel and sample boundaries, shapes past the picture's sides, holes over holes,
// lines of every slope and a reversed width, a concave outline, a sliver and no outline.
constexpr Shape kMixed[] = {
    rect(0, 0, 4, 4),
    rect(3.125f, 7.375f, 9.875f, 12.625f),
    circle(12, 12, 7.5f),
    circle(12, 12, 3, true),
    rect(11, 11, 13, 13),
    line(-3, 20, 26, 1, 2.5f),
    line(5, 0, 5, 24, -1.5f),
    line(0, 22.5f, 24, 22.5f, 0.75f),
    line(8, 8, 8, 8, 4),
    circle(26, -2, 6),
    poly(kConcave, true),
    poly(kSliver),
    poly(kEmpty),
};
constexpr Shape kOneCircle[] = {circle(10.5f, 10.5f, 10.25f)};
constexpr Shape kFrame[] = {rect(0, 0, 30, 24), rect(2, 2, 28, 22, true), line(2, 2, 28, 22, 1)};
constexpr Shape kRing[] = {rect(0.5f, 0.5f, 21, 19.75f), circle(10.5f, 10, 6.6f, true), circle(10, 10, 2.2f)};

}  // namespace

TEST(ImageShapes, ShapesNearAPixelGiveThePixelsOfEveryShape) {
  // A comb of 80 teeth: its sample lines cross it more often than a row keeps crossings for.
  static float comb[2 * (2 * 80 + 2)];
  int n = 0;
  for (int t = 0; t < 80; ++t) {
    const float x = 0.5f + t * 0.29f;
    comb[n++] = x, comb[n++] = 1;
    comb[n++] = x + 0.145f, comb[n++] = 22.5f;
  }
  comb[n++] = 24, comb[n++] = 23.5f;
  comb[n++] = 0.2f, comb[n++] = 23.5f;
  const Shape combShapes[] = {circle(12, 12, 9), poly(comb), rect(6, 6, 8, 20, true)};
  for (const float scale : {1.0f, 0.5f, 0.75f, 0.3f, 1.37f, 2.0f}) {
    expectSamePixels<26, 25, 8>(combShapes, scale, "comb, coverage");
    expectSamePixels<24, 24, 8>(kMixed, scale, "mixed shapes, coverage");
    expectSamePixels<24, 24, 1>(kMixed, scale, "mixed shapes, bits");
    expectSamePixels<23, 21, 8>(kOneCircle, scale, "one circle, coverage");
    expectSamePixels<13, 22, 1>(kOneCircle, scale, "one circle, bits");
    expectSamePixels<31, 25, 8>(kFrame, scale, "frame with a hole, coverage");
    expectSamePixels<31, 25, 1>(kFrame, scale, "frame with a hole, bits");
    expectSamePixels<22, 21, 8>(kRing, scale, "box with a round hole, coverage");
  }
}

TEST(ImageShapes, BoundsHoldEverySampleTheShapeTakes) {
  for (const Shape& s : kMixed) {
    const Bounds b = bounds(s);
    for (float y = -12; y <= 36; y += 0.0625f)
      for (float x = -12; x <= 36; x += 0.0625f)
        if (inside(s, x, y)) {
          ASSERT_TRUE(x >= b.x0 && x <= b.x1 && y >= b.y0 && y <= b.y1)
              << "kind " << int(s.kind) << " takes " << x << "," << y;
        }
  }
}
