#include "system/systemimages.h"

#include "system/controlpositions.h"
#include "ui/blockletters.h"

#include <stdint.h>
#include <string.h>

// The pictures are painted once when the program starts, from filled rectangles, rounded
// rectangles, ellipses and block letters.
namespace {

// A picture under construction: one byte of coverage a pixel, or four bytes (blue, green,
// red, alpha) a pixel.
template <int W, int H, int Bytes>
struct Canvas {
  uint8_t data[W * H * Bytes] = {};

  void put(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= W || y >= H) return;
    uint8_t* p = data + (y * W + x) * Bytes;
    if (Bytes == 1) {
      p[0] = uint8_t(argb >> 24);
    } else {
      p[0] = uint8_t(argb);
      p[1] = uint8_t(argb >> 8);
      p[2] = uint8_t(argb >> 16);
      p[3] = uint8_t(argb >> 24);
    }
  }
  void fill(int x, int y, int w, int h, uint32_t argb) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c) put(c, r, argb);
  }
  // Inside the ellipse inscribed in the box.
  static bool inEllipse(int c, int r, int x, int y, int w, int h) {
    const long dx = 2L * (c - x) + 1 - w, dy = 2L * (r - y) + 1 - h;
    return dx * dx * h * h + dy * dy * w * w <= long(w) * w * h * h;
  }
  void ellipse(int x, int y, int w, int h, uint32_t argb) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c)
        if (inEllipse(c, r, x, y, w, h)) put(c, r, argb);
  }
  // An outline `t` pixels thick along the inside of the ellipse's box.
  void ring(int x, int y, int w, int h, int t, uint32_t argb) {
    for (int r = y; r < y + h; ++r)
      for (int c = x; c < x + w; ++c)
        if (inEllipse(c, r, x, y, w, h) && !inEllipse(c, r, x + t, y + t, w - 2 * t, h - 2 * t))
          put(c, r, argb);
  }
  void frame(int x, int y, int w, int h, int t, uint32_t argb) {
    fill(x, y, w, t, argb);
    fill(x, y + h - t, w, t, argb);
    fill(x, y, t, h, argb);
    fill(x + w - t, y, t, h, argb);
  }
  Image image() const { return {data, uint16_t(W), uint16_t(H), uint8_t(Bytes == 1 ? 8 : 32)}; }
};

// The word in block letters of `cell`-pixel blocks; the colour of each block row comes from
// `shade` (row 0-6).
template <class C, class Shade>
void word(C& canvas, const char* text, int x, int y, int cell, Shade shade) {
  blockletters::word(text, x, y, cell, [&](int bx, int by, int r) { canvas.fill(bx, by, cell, cell, shade(r)); });
}

constexpr uint32_t kOpaque = 0xFF000000;

// The product: its name over a blue-to-cyan gradient bar.
Canvas<205, 59, 4> paintLogoTop() {
  Canvas<205, 59, 4> c;
  for (int x = 0; x < 205; ++x) {
    const uint32_t g = uint32_t(80 + x * 150 / 205);
    c.fill(x, 50, 1, 9, kOpaque | (0x20u << 16) | (g << 8) | 0xE0);
  }
  word(c, "MIVOR", 12, 3, 6, [](int r) {
    // Deep blue at the top, lighter towards the bottom.
    return kOpaque | (uint32_t(40 + r * 20) << 16) | (uint32_t(60 + r * 22) << 8) | 0xD0;
  });
  return c;
}

Canvas<218, 53, 1> paintMakerLogo() {
  Canvas<218, 53, 1> c;
  word(c, "KORVAN", 4, 2, 6, [](int) { return kOpaque; });
  return c;
}

Canvas<448, 368, 1> paintDevice(int dx, int dy) {
  Canvas<448, 368, 1> c;
  devicepicture::paint(c, dx, dy, kOpaque);
  return c;
}

const auto pLogoTop = paintLogoTop();
const auto pMakerLogo = paintMakerLogo();
const auto pDeviceSorel = paintDevice(0, devicepicture::kSorelShiftY);
const auto pDevice = paintDevice(0, devicepicture::kOtherShiftY);

}  // namespace

namespace Images {
const Image LogoTop = pLogoTop.image();
const Image MakerLogo = pMakerLogo.image();
const Image DeviceSorel = pDeviceSorel.image();
const Image Device = pDevice.image();
}  // namespace Images

// The picture stands 10 pixels below the position.
void printLogo(DisplayAdapter* surface, int x, int y) {
  const Image& logo = Images::MakerLogo;
  surface->drawBitmap(logo.data, x, y + 10, logo.width, logo.height, uint8_t(255), logo.format);
}
