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
      for (int i = 0, j = s.count - 1; i < s.count; j = i++) {
        const float xi = s.points[2 * i], yi = s.points[2 * i + 1];
        const float xj = s.points[2 * j], yj = s.points[2 * j + 1];
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
      }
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

// The shapes' coordinates are multiplied by `scale` (smaller copies of a picture).
template <int W, int H, int F, int N>
Pixels<W, H, F> draw(const Shape (&shapes)[N], float scale = 1) {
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

template <int W, int H, int F>
constexpr Image image(Pixels<W, H, F>& p) {
  return makeImage(p.data, uint16_t(W), uint16_t(H), uint8_t(F));
}


// The arrow of the command-link pictures, from the device towards its plug.
constexpr float kCommandLinkArrow[] = {17, 7, 23, 12, 17, 17};

}  // namespace imageshapes
