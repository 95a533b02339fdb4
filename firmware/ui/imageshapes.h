// The pictures compiled into the program are drawn from simple shapes, rasterised once when
// the program starts: 4 x 4 samples a pixel give 8-bit coverage (format 8) or, at half
// coverage, bits (format 1).
#pragma once

#include <stdint.h>

#include "ui/display.h"

namespace imageshapes {


enum Kind : uint8_t { RECT, CIRCLE, LINE, POLY };

struct Shape {
  Kind kind;
  bool hole;  // clears what earlier shapes covered
  float a, b, c, d, e;  // RECT x0 y0 x1 y1; CIRCLE cx cy r; LINE x0 y0 x1 y1 width
  const float* points;  // POLY: x, y pairs
  int count;
};

constexpr Shape rect(float x0, float y0, float x1, float y1, bool hole = false) {
  return {RECT, hole, x0, y0, x1, y1, 0, nullptr, 0};
}
constexpr Shape circle(float cx, float cy, float r, bool hole = false) {
  return {CIRCLE, hole, cx, cy, r, 0, 0, nullptr, 0};
}
constexpr Shape line(float x0, float y0, float x1, float y1, float w, bool hole = false) {
  return {LINE, hole, x0, y0, x1, y1, w, nullptr, 0};
}
// The play triangle of the play key and of the player's menu picture.
constexpr float kPlayOutline[] = {5, 3, 5, 17, 17, 10};

template <int N>
constexpr Shape poly(const float (&p)[N], bool hole = false) {
  return {POLY, hole, 0, 0, 0, 0, 0, p, N / 2};
}

// Where the outline's edges cross the row y: a point of the row lies inside when an odd
// number of the crossings are to its right.
template <class Take>
inline void eachCrossing(const Shape& s, float y, Take take) {
  for (int i = 0, j = s.count - 1; i < s.count; j = i++) {
    const float xi = s.points[2 * i], yi = s.points[2 * i + 1];
    const float xj = s.points[2 * j], yj = s.points[2 * j + 1];
    if ((yi > y) != (yj > y)) take((xj - xi) * (y - yi) / (yj - yi) + xi);
  }
}

inline bool inside(const Shape& s, float x, float y) {
  switch (s.kind) {
    case RECT:
      return x >= s.a && x < s.c && y >= s.b && y < s.d;
    case CIRCLE:
      return (x - s.a) * (x - s.a) + (y - s.b) * (y - s.b) <= s.c * s.c;
    case LINE: {
      const float dx = s.c - s.a, dy = s.d - s.b;
      const float len = dx * dx + dy * dy;
      float t = len > 0 ? ((x - s.a) * dx + (y - s.b) * dy) / len : 0;
      t = t < 0 ? 0 : t > 1 ? 1 : t;
      const float px = s.a + t * dx - x, py = s.b + t * dy - y;
      return px * px + py * py <= s.e * s.e / 4;
    }
    case POLY: {
      bool in = false;
      eachCrossing(s, y, [&](float crossing) {
        if (x < crossing) in = !in;
      });
      return in;
    }
  }
  return false;
}

template <int W, int H, int F>
struct Pixels {
  static constexpr int kBytes = F == 1 ? (W + 7) / 8 * H : W * H;
  uint8_t data[kBytes] = {};
};

// A box that holds every point `inside` can take for the shape, with a unit to spare for
// rounding; nothing outside it is ever inside.
struct Bounds {
  float x0, y0, x1, y1;
};

inline Bounds bounds(const Shape& s) {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  switch (s.kind) {
    case RECT:
      x0 = s.a, y0 = s.b, x1 = s.c, y1 = s.d;
      break;
    case CIRCLE:
      x0 = s.a - s.c, y0 = s.b - s.c, x1 = s.a + s.c, y1 = s.b + s.c;
      break;
    case LINE: {
      const float r = s.e < 0 ? -s.e / 2 : s.e / 2;
      x0 = (s.a < s.c ? s.a : s.c) - r, x1 = (s.a < s.c ? s.c : s.a) + r;
      y0 = (s.b < s.d ? s.b : s.d) - r, y1 = (s.b < s.d ? s.d : s.b) + r;
      break;
    }
    case POLY:
      // Outside the outline's box a ray crosses it an even number of times.
      for (int i = 0; i < s.count; ++i) {
        const float x = s.points[2 * i], y = s.points[2 * i + 1];
        if (i == 0 || x < x0) x0 = x;
        if (i == 0 || x > x1) x1 = x;
        if (i == 0 || y < y0) y0 = y;
        if (i == 0 || y > y1) y1 = y;
      }
      break;
  }
  return {x0 - 1, y0 - 1, x1 + 1, y1 + 1};
}

// The shapes' coordinates are multiplied by `scale` (smaller copies of a picture). A shape
// covers what the shapes before it drew (a hole clears it), so a sample is decided by the last
// shape that holds it; it is tested only against the shapes whose bounds reach its pixel,
// since the others cannot hold it.
// Room for the crossings of one sample line with a picture's outlines; a line with more is
// tested point by point.
constexpr int kRowCrossings = 128;

template <int W, int H, int F, int N>
Pixels<W, H, F> draw(const Shape (&shapes)[N], float scale = 1) {
  static_assert(N <= 64, "a picture of more shapes needs a wider mask");
  Pixels<W, H, F> out{};
  Bounds box[N];
  for (int i = 0; i < N; ++i) box[i] = bounds(shapes[i]);
  for (int y = 0; y < H; ++y) {
    // The samples of a pixel lie between its first and last sample positions.
    const float rowTop = (float(y) + 0.125f) / scale, rowBottom = (float(y) + 0.875f) / scale;
    uint64_t rowShapes = 0;
    for (int i = 0; i < N; ++i)
      if (box[i].y1 >= rowTop && box[i].y0 <= rowBottom) rowShapes |= uint64_t(1) << i;
    // Each outline's crossings of the row's four sample lines, found once for the row.
    float crossings[4][kRowCrossings];
    int crossingsFrom[4][N + 1] = {};
    bool crossingsKept[4];
    for (int sy = 0; sy < 4; ++sy) {
      const float py = (float(y) + (float(sy) + 0.5f) / 4) / scale;
      int n = 0;
      for (int i = 0; i < N; ++i) {
        crossingsFrom[sy][i] = n;
        if (shapes[i].kind == POLY && (rowShapes >> i & 1))
          eachCrossing(shapes[i], py, [&](float crossing) {
            if (n < kRowCrossings) crossings[sy][n] = crossing;
            ++n;
          });
      }
      crossingsFrom[sy][N] = n;
      crossingsKept[sy] = n <= kRowCrossings;
    }
    for (int x = 0; x < W; ++x) {
      const float left = (float(x) + 0.125f) / scale, right = (float(x) + 0.875f) / scale;
      uint64_t near = 0;
      for (uint64_t m = rowShapes; m; m &= m - 1) {
        const int i = __builtin_ctzll(m);
        if (box[i].x1 >= left && box[i].x0 <= right) near |= uint64_t(1) << i;
      }
      if (!near) continue;
      int hits = 0;
      // A box or disc that is the last shape near the pixel and holds its corner samples holds
      // all of them: both are convex, and each step of their tests keeps the order of points.
      const Shape& last = shapes[63 - __builtin_clzll(near)];
      if ((last.kind == RECT || last.kind == CIRCLE) && inside(last, left, rowTop) &&
          inside(last, right, rowTop) && inside(last, left, rowBottom) &&
          inside(last, right, rowBottom)) {
        hits = last.hole ? 0 : 16;
      } else {
        for (int sy = 0; sy < 4; ++sy)
          for (int sx = 0; sx < 4; ++sx) {
            const float px = (float(x) + (float(sx) + 0.5f) / 4) / scale;
            const float py = (float(y) + (float(sy) + 0.5f) / 4) / scale;
            // The last shape that holds the sample decides it.
            for (uint64_t m = near; m; m &= ~(uint64_t(1) << (63 - __builtin_clzll(m)))) {
              const int i = 63 - __builtin_clzll(m);
              const Shape& s = shapes[i];
              bool in = false;
              if (s.kind == POLY && crossingsKept[sy]) {
                for (int c = crossingsFrom[sy][i]; c < crossingsFrom[sy][i + 1]; ++c)
                  if (px < crossings[sy][c]) in = !in;
              } else {
                in = inside(s, px, py);
              }
              if (in) {
                hits += !s.hole;
                break;
              }
            }
          }
      }
      if (F == 1) {
        if (hits >= 8) out.data[y * ((W + 7) / 8) + x / 8] |= uint8_t(0x80 >> (x % 8));
      } else {
        out.data[y * W + x] = uint8_t(hits >= 16 ? 255 : hits * 16);
      }
    }
  }
  return out;
}

template <int W, int H, int F>
constexpr Image image(Pixels<W, H, F>& p) {
  return makeImage(p.data, uint16_t(W), uint16_t(H), uint8_t(F));
}


// The arrow of the command-link pictures, from the device towards its plug.
constexpr float kCommandLinkArrow[] = {17, 7, 23, 12, 17, 17};

}  // namespace imageshapes
