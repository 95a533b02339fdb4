// A one-bit picture painted at start-up from lines, boxes and circles: rows of (w + 7) / 8
// bytes, the leftmost pixel in bit 7.
#pragma once

#include <stdint.h>
#include <stdlib.h>

// Sets pixel (x, y) of a w x h picture whose bytes `data` holds; one outside is left.
inline void setPictureBit(uint8_t* data, int w, int h, int x, int y) {
  if (x < 0 || y < 0 || x >= w || y >= h) return;
  data[y * ((w + 7) / 8) + x / 8] |= uint8_t(0x80u >> (x % 8));
}

template <int W, int H>
struct PictureBits {
  uint8_t data[(W + 7) / 8 * H] = {};

  void set(int x, int y) { setPictureBit(data, W, H, x, y); }
  void fill(int x, int y, int w, int h) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c) set(c, r);
  }
  void frame(int x, int y, int w, int h) {
    fill(x, y, w, 1);
    fill(x, y + h - 1, w, 1);
    fill(x, y, 1, h);
    fill(x + w - 1, y, 1, h);
  }
  void line(int x0, int y0, int x1, int y1) {
    const int dx = abs(x1 - x0), dy = -abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
      set(x0, y0);
      if (x0 == x1 && y0 == y1) break;
      const int e2 = 2 * err;
      if (e2 >= dy) {
        err += dy;
        x0 += sx;
      }
      if (e2 <= dx) {
        err += dx;
        y0 += sy;
      }
    }
  }
  // A disc (filled) or ring of radius r around the centre (cx, cy) given in half pixels.
  void disc(int cx2, int cy2, int r2, bool ring = false) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int dx = 2 * x + 1 - cx2, dy = 2 * y + 1 - cy2, d = dx * dx + dy * dy;
        if (d <= r2 * r2 && (!ring || d >= (r2 - 3) * (r2 - 3))) set(x, y);
      }
  }
  // A thin ring of radius r around the pixel (cx, cy).
  void ring(int cx, int cy, int r) {
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        const int d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
        if (d <= r * r && d >= (r - 1) * (r - 1)) set(x, y);
      }
  }
  // A triangle of height h at x, y pointing right (or left).
  void arrow(int x, int y, int h, bool right) {
    for (int i = 0; i <= h / 2; ++i) {
      const int c = right ? x + i : x + h / 2 - i;
      fill(c, y + i, 1, h - 2 * i);
    }
  }
};
