#include "hal/framebuffer.h"

#include <string.h>

#if defined(__x86_64__) || defined(__i386__)
#include <tmmintrin.h>
#endif

namespace hal {

namespace {

// Per-pixel helpers, inlined in every build: they run for each pixel drawn.
#define FB_PIXEL inline __attribute__((always_inline))

// The channels of an AABBGGRR colour.
struct Rgb {
  unsigned r, g, b;
  FB_PIXEL explicit Rgb(uint32_t color) : r(color & 0xFF), g((color >> 8) & 0xFF), b((color >> 16) & 0xFF) {}
};

FB_PIXEL void put(uint8_t* p, const Rgb& c) {
  p[0] = uint8_t(c.r);
  p[1] = uint8_t(c.g);
  p[2] = uint8_t(c.b);
}

// `c` over the pixel at alpha 0-255: 255 replaces, 0 keeps, other values blend.
FB_PIXEL void over(uint8_t* p, const Rgb& c, unsigned alpha) {
  if (alpha == 0) return;
  if (alpha >= 255) {
    put(p, c);
    return;
  }
  const unsigned keep = 255 - alpha;
#if __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
  // The pixel and the next byte as one word, read and written once (the draw buffer has a
  // byte to spare after its last pixel); the next byte goes back as it was.
  uint32_t word;
  memcpy(&word, p, 4);
  const unsigned r = (c.r * alpha + (word & 0xFF) * keep) / 255;
  const unsigned g = (c.g * alpha + ((word >> 8) & 0xFF) * keep) / 255;
  const unsigned b = (c.b * alpha + ((word >> 16) & 0xFF) * keep) / 255;
  word = (word & 0xFF000000u) | r | (g << 8) | (b << 16);
  memcpy(p, &word, 4);
#else
  p[0] = uint8_t((c.r * alpha + p[0] * keep) / 255);
  p[1] = uint8_t((c.g * alpha + p[1] * keep) / 255);
  p[2] = uint8_t((c.b * alpha + p[2] * keep) / 255);
#endif
}

// n pixels of one colour from p on: the first one written, then copied in doubling runs.
void fillRow(uint8_t* p, int n, const Rgb& c) {
  if (n <= 0) return;
  put(p, c);
  for (int done = 1; done < n;) {
    const int run = done < n - done ? done : n - done;
    memcpy(p + done * kBytesPerPixel, p, size_t(run) * kBytesPerPixel);
    done += run;
  }
}

}  // namespace

FrameBuffer::FrameBuffer()
    : draw_(new uint8_t[kScreenBytes + 1]()), display_(new uint8_t[kScreenBytes]()) {}

void FrameBuffer::blend(uint8_t* p, uint32_t color, unsigned alpha) { over(p, Rgb(color), alpha); }

void FrameBuffer::writePixel(int x, int y, uint32_t color) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  touch(y, y + 1);
  blend(draw_.get() + y * kScreenStride + x * kBytesPerPixel, color, color >> 24);
}

namespace {

// A row of n 24-bit pixels copied with each pixel's first and last bytes swapped.
void turnedRowPlain(uint8_t* out, const uint8_t* px, int n) {
  for (uint8_t* const end = out + n * 3; out < end; out += 3, px += 3) {
    out[0] = px[2];
    out[1] = px[1];
    out[2] = px[0];
  }
}

#if defined(__x86_64__) || defined(__i386__)
// The same five pixels a step, sixteen bytes read and written: the sixteenth is written again
// by the next step, and the last pixels of the row, where sixteen bytes would run past it, are
// copied one at a time.
__attribute__((target("ssse3"))) void turnedRowSsse3(uint8_t* out, const uint8_t* px, int n) {
  const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
  int i = 0;
  for (; i + 6 <= n; i += 5)
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i * 3),
                     _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(px + i * 3)), order));
  turnedRowPlain(out + i * 3, px + i * 3, n - i);
}
#endif

void turnedRow(uint8_t* out, const uint8_t* px, int n) {
#if defined(__x86_64__) || defined(__i386__)
  static const bool ssse3 = __builtin_cpu_supports("ssse3");
  if (ssse3) return turnedRowSsse3(out, px, n);
#endif
  turnedRowPlain(out, px, n);
}

}  // namespace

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
  const Rgb rgb(color);

  // Screen rectangle of the drawn part, clipped to the screen.
  int c0 = sx, c1 = sx + dw;  // picture columns [c0, c1)
  int r0 = sy, r1 = sy + dh;
  if (x + c0 < 0) c0 = -x;
  if (y + r0 < 0) r0 = -y;
  if (x + c1 > kScreenWidth) c1 = kScreenWidth - x;
  if (y + r1 > kScreenHeight) r1 = kScreenHeight - y;
  if (c0 >= c1 || r0 >= r1) return;
  const int n = c1 - c0;
  touch(y + r0, y + r1);
  // The first drawn pixel of row r0; each further row is kScreenStride on.
  uint8_t* const origin = draw_.get() + (y + r0) * kScreenStride + (x + c0) * kBytesPerPixel;

  if (!data) {
    if (colorAlpha == 0) return;
    if (colorAlpha >= 255) {
      // An opaque fill: one row written, the others copies of it.
      fillRow(origin, n, rgb);
      for (int r = r0 + 1; r < r1; ++r) memcpy(origin + (r - r0) * kScreenStride, origin, size_t(n) * kBytesPerPixel);
      return;
    }
    if (long(n) * (r1 - r0) < 256) {
      for (int r = r0; r < r1; ++r) {
        uint8_t* out = origin + (r - r0) * kScreenStride;
        for (uint8_t* const end = out + n * kBytesPerPixel; out < end; out += kBytesPerPixel)
          over(out, rgb, colorAlpha);
      }
      return;
    }
    // A larger translucent fill. A row of one colour (a panel under it) is blended once and
    // filled; a row that was the same as the row above before it was blended becomes a copy
    // of the row above. Other rows blend by a table of every result a channel can have,
    // worked out once for the area.
    uint8_t to[3][256];
    bool tabled = false;
    uint8_t before[kScreenStride];  // the row above as it was before blending
    const size_t bytes = size_t(n) * kBytesPerPixel;
    for (int r = r0; r < r1; ++r) {
      uint8_t* out = origin + (r - r0) * kScreenStride;
      if (r > r0 && memcmp(out, before, bytes) == 0) {
        memcpy(out, out - kScreenStride, bytes);
        continue;
      }
      memcpy(before, out, bytes);
      if (memcmp(out, out + kBytesPerPixel, bytes - kBytesPerPixel) == 0) {
        over(out, rgb, colorAlpha);
        fillRow(out, n, Rgb(uint32_t(out[0]) | (uint32_t(out[1]) << 8) | (uint32_t(out[2]) << 16)));
        continue;
      }
      if (!tabled) {
        const unsigned keep = 255 - colorAlpha;
        const unsigned channel[3] = {rgb.r * colorAlpha, rgb.g * colorAlpha, rgb.b * colorAlpha};
        for (int k = 0; k < 3; ++k)
          for (unsigned v = 0; v < 256; ++v) to[k][v] = uint8_t((channel[k] + v * keep) / 255);
        tabled = true;
      }
      for (uint8_t* const end = out + bytes; out < end; out += kBytesPerPixel) {
        out[0] = to[0][out[0]];
        out[1] = to[1][out[1]];
        out[2] = to[2][out[2]];
      }
    }
    return;
  }
  if (bpp == 24) {
    // Whole rows: an opaque picture is a copy with its bytes turned to red first.
    for (int r = r0; r < r1; ++r) {
      uint8_t* out = origin + (r - r0) * kScreenStride;
      const uint8_t* px = data + (long(r) * pw + c0) * 3;
      uint8_t* const rowEnd = out + n * kBytesPerPixel;
      if (opacity == 255) {
        turnedRow(out, px, n);
      } else {
        for (; out < rowEnd; out += 3, px += 3)
          over(out, Rgb((uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2]), opacity);
      }
    }
    return;
  }
  if (colorAlpha == 0 && bpp != 32) return;
  for (int r = r0; r < r1; ++r) {
    uint8_t* out = origin + (r - r0) * kScreenStride;
    const long rowIndex = long(r) * pw;
    switch (bpp) {
      case 4:
        for (int c = c0; c < c1; ++c, out += kBytesPerPixel) {
          const long index = rowIndex + c;
          const uint8_t byte = data[index / 2];
          const unsigned v = (index & 1) ? byte >> 4 : byte & 0x0F;
          if (v) over(out, rgb, colorAlpha * (v == 15 ? 255 : v * 16) / 255);
        }
        break;
      case 8: {
        // Eight pixels at a time: a glyph's mask is mostly empty.
        const uint8_t* mask = data + rowIndex + c0;
        for (int left = n; left > 0; left -= 8) {
          const int run = left < 8 ? left : 8;
          uint64_t eight = 1;
          if (run == 8) memcpy(&eight, mask, 8);
          if (eight) {
            for (int i = 0; i < run; ++i)
              if (const unsigned m = mask[i])
                over(out + i * kBytesPerPixel, rgb, colorAlpha >= 255 ? m : colorAlpha * m / 255);
          }
          mask += run;
          out += run * kBytesPerPixel;
        }
        break;
      }
      case 32: {
        const uint8_t* px = data + (rowIndex + c0) * 4;
        for (int c = c0; c < c1; ++c, out += kBytesPerPixel, px += 4)
          if (px[3])
            over(out, Rgb((uint32_t(px[0]) << 16) | (uint32_t(px[1]) << 8) | px[2]),
                 unsigned(px[3]) * opacity / 255);
        break;
      }
    }
  }
}

void FrameBuffer::clear(uint32_t color) {
  touch(0, kScreenHeight);
  uint8_t* p = draw_.get();
  fillRow(p, kScreenWidth, Rgb(color));
  for (int row = 1; row < kScreenHeight; ++row) memcpy(p + row * kScreenStride, p, kScreenStride);
}

void FrameBuffer::switchLayer() {
  // Only this thread writes the display buffer: it is compared without the lock.
  const size_t from = touchedEnd_ > touchedFirst_ ? size_t(touchedFirst_) * kScreenStride : 0;
  const size_t bytes = touchedEnd_ > touchedFirst_ ? size_t(touchedEnd_ - touchedFirst_) * kScreenStride : 0;
  touchedFirst_ = kScreenHeight;
  touchedEnd_ = 0;
  const bool changed = bytes && memcmp(display_.get() + from, draw_.get() + from, bytes) != 0;
  std::lock_guard<std::mutex> hold(lock_);
  if (changed) {
    memcpy(display_.get() + from, draw_.get() + from, bytes);
    ++changes_;
  }
  ++published_;
  if (onPublish_) onPublish_(changed);
}

void FrameBuffer::onPublish(std::function<void(bool changed)> call) {
  std::lock_guard<std::mutex> hold(lock_);
  onPublish_ = std::move(call);
}

uint32_t FrameBuffer::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return 0;
  const uint8_t* p = draw_.get() + y * kScreenStride + x * kBytesPerPixel;
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

}  // namespace hal
