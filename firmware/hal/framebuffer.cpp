#include "hal/framebuffer.h"

#include <string.h>

namespace hal {

FrameBuffer::FrameBuffer()
    : draw_(new uint8_t[kScreenBytes]()), display_(new uint8_t[kScreenBytes]()) {}

void FrameBuffer::blend(uint8_t* p, uint32_t color, unsigned alpha) {
  const unsigned r = color & 0xFF, g = (color >> 8) & 0xFF, b = (color >> 16) & 0xFF;
  if (alpha >= 255) {
    p[0] = uint8_t(r);
    p[1] = uint8_t(g);
    p[2] = uint8_t(b);
    return;
  }
  const unsigned keep = 255 - alpha;
  p[0] = uint8_t((r * alpha + p[0] * keep) / 255);
  p[1] = uint8_t((g * alpha + p[1] * keep) / 255);
  p[2] = uint8_t((b * alpha + p[2] * keep) / 255);
}

void FrameBuffer::writePixel(int x, int y, uint32_t color) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  blend(draw_.get() + y * kScreenStride + x * kBytesPerPixel, color, color >> 24);
}

void FrameBuffer::bitmap(const uint8_t* data, int x, int y, int pw, int ph, int sx, int sy,
                         int dw, int dh, uint8_t opacity, uint8_t bpp, uint32_t color) {
  if (data && bpp != 4 && bpp != 8 && bpp != 24 && bpp != 32) return;
  if (sx < 0 || sy < 0 || dw <= 0 || dh <= 0) return;
  if (data) {
    // Never read outside the picture.
    if (sx >= pw || sy >= ph) return;
    if (dw > pw - sx) dw = pw - sx;
    if (dh > ph - sy) dh = ph - sy;
  }
  // Alpha of the current colour scaled by the opacity (formats 4, 8 and a fill).
  const unsigned colorAlpha = (color >> 24) * opacity / 255;
  const uint32_t rgb = color & 0xFFFFFF;

  // Screen rectangle of the drawn part, clipped to the screen.
  int c0 = sx, c1 = sx + dw;  // picture columns [c0, c1)
  int r0 = sy, r1 = sy + dh;
  if (x + c0 < 0) c0 = -x;
  if (y + r0 < 0) r0 = -y;
  if (x + c1 > kScreenWidth) c1 = kScreenWidth - x;
  if (y + r1 > kScreenHeight) r1 = kScreenHeight - y;
  if (c0 >= c1 || r0 >= r1) return;

  if (data && bpp == 24) {
    // Whole rows: an opaque picture is a copy with its bytes turned to red first.
    for (int r = r0; r < r1; ++r) {
      uint8_t* out = draw_.get() + (y + r) * kScreenStride + (x + c0) * kBytesPerPixel;
      const uint8_t* px = data + (long(r) * pw + c0) * 3;
      uint8_t* const rowEnd = out + (c1 - c0) * kBytesPerPixel;
      if (opacity == 255) {
        for (; out < rowEnd; out += 3, px += 3) {
          out[0] = px[2];
          out[1] = px[1];
          out[2] = px[0];
        }
      } else {
        for (; out < rowEnd; out += 3, px += 3)
          blend(out, (uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2], opacity);
      }
    }
    return;
  }
  for (int r = r0; r < r1; ++r) {
    uint8_t* out = draw_.get() + (y + r) * kScreenStride + (x + c0) * kBytesPerPixel;
    for (int c = c0; c < c1; ++c, out += kBytesPerPixel) {
      const long index = long(r) * pw + c;
      if (!data) {
        blend(out, rgb, colorAlpha);
        continue;
      }
      switch (bpp) {
        case 4: {
          const uint8_t byte = data[index / 2];
          const unsigned v = (index & 1) ? byte >> 4 : byte & 0x0F;
          const unsigned a = v == 15 ? 255 : v * 16;
          blend(out, rgb, colorAlpha * a / 255);
          break;
        }
        case 8:
          blend(out, rgb, colorAlpha * data[index] / 255);
          break;
        case 32: {
          const uint8_t* px = data + index * 4;
          blend(out, (uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2],
                unsigned(px[3]) * opacity / 255);
          break;
        }
      }
    }
  }
}

void FrameBuffer::clear(uint32_t color) {
  uint8_t* p = draw_.get();
  for (int i = 0; i < kScreenWidth; ++i) blend(p + i * kBytesPerPixel, color, 255);
  for (int row = 1; row < kScreenHeight; ++row) memcpy(p + row * kScreenStride, p, kScreenStride);
}

void FrameBuffer::switchLayer() {
  std::lock_guard<std::mutex> hold(lock_);
  memcpy(display_.get(), draw_.get(), kScreenBytes);
  ++published_;
}

uint32_t FrameBuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  const uint8_t* p = draw_.get() + y * kScreenStride + x * kBytesPerPixel;
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

}  // namespace hal
