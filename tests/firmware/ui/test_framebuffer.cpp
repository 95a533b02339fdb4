// The frame buffer behind the hal's LCD entry points: byte order, blending, clipping,
// picture formats and the hand-over to the display.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <iterator>
#include <vector>

#include "hal/framebuffer.h"
#include "hal/hal.h"
#include "uitest.h"

using testhost::screen::pixel;

class FrameBufferTest : public UiTest {};

TEST_F(FrameBufferTest, WritePixelStoresRedAtTheLowestAddress) {
  LCD_WritePixel(10, 20, 0xFF332211);
  const uint8_t* p = LCD_CurrentFrameBuffer() + 20 * 1440 + 10 * 3;
  EXPECT_EQ(p[0], 0x11);
  EXPECT_EQ(p[1], 0x22);
  EXPECT_EQ(p[2], 0x33);
  EXPECT_EQ(pixel(10, 20), 0x332211u);
}

TEST_F(FrameBufferTest, AlphaBlendsPerChannelWithTruncation) {
  struct Case {
    uint32_t old, color, expected;
  } cases[] = {
      {0x000000, 0x80FFFFFF, 0x808080},  // 255 * 128 / 255
      {0xFFFFFF, 0x80000000, 0x7F7F7F},  // 255 * 127 / 255
      {0x102030, 0x00FFFFFF, 0x102030},  // alpha 0 keeps the pixel
      {0x102030, 0xFF0000FF, 0x0000FF},  // alpha 255 replaces
      {0x0A0A0A, 0x40C86432, (0x0A * 191 + 0xC8 * 64) / 255 << 16 |
                                 (0x0A * 191 + 0x64 * 64) / 255 << 8 |
                                 (0x0A * 191 + 0x32 * 64) / 255},
  };
  for (const Case& c : cases) {
    LCD_WritePixel(5, 5, 0xFF000000 | c.old);
    LCD_WritePixel(5, 5, c.color);
    EXPECT_EQ(pixel(5, 5), c.expected) << std::hex << c.color;
  }
}

TEST_F(FrameBufferTest, NothingIsWrittenOutsideTheScreen) {
  const int points[][2] = {{-1, 0}, {0, -1}, {480, 0}, {0, 480}, {100000, 5}, {-100000, -7}};
  for (const auto& p : points) LCD_WritePixel(p[0], p[1], 0xFFFFFFFF);
  LCD_Bitmap(nullptr, -10, -10, 600, 600, 0, 0, 600, 600, 255, 8, 0);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, 0xFFFFFF), 0);
  LCD_WritePixel(479, 479, 0xFF000000);
  EXPECT_EQ(pixel(479, 479), kBlack);
}

TEST_F(FrameBufferTest, FillUsesTheCurrentColourAlphaScaledByOpacity) {
  LCD_Clear(0xFF000000);
  Current_Color = 0xFF0000FF;
  LCD_Bitmap(nullptr, 10, 10, 4, 3, 0, 0, 4, 3, 255, 8, 0);
  EXPECT_EQ(testhost::screen::countNot(10, 10, 4, 3, 0x0000FF), 0);
  EXPECT_EQ(testhost::screen::countNotOutside(10, 10, 4, 3, kBlack), 0);
  // alpha 255 * opacity 102 / 255 = 102
  Current_Color = 0xFFFFFFFF;
  LCD_Bitmap(nullptr, 50, 50, 2, 2, 0, 0, 2, 2, 102, 8, 0);
  EXPECT_EQ(pixel(50, 50), 0x666666u);
}

TEST_F(FrameBufferTest, PictureFormatsAndTheDrawnRectangle) {
  LCD_Clear(0xFF000000);
  Current_Color = 0xFFFFFFFF;
  // 8-bit alpha, 3 x 2, draw only the second column and second row.
  const uint8_t alpha8[] = {10, 20, 30, 40, 255, 60};
  LCD_Bitmap(alpha8, 100, 100, 3, 2, 1, 1, 1, 1, 255, 8, 0);
  EXPECT_EQ(pixel(101, 101), kWhite);
  EXPECT_EQ(testhost::screen::countNotOutside(101, 101, 1, 1, kBlack), 0);

  // 4-bit alpha: low nibble first, 15 means 255, v means v * 16.
  const uint8_t alpha4[] = {0xF8};  // pixel 0: 8 -> 128, pixel 1: 15 -> 255
  LCD_Bitmap(alpha4, 200, 0, 2, 1, 0, 0, 2, 1, 255, 4, 0);
  EXPECT_EQ(pixel(200, 0), 0x808080u);
  EXPECT_EQ(pixel(201, 0), kWhite);

  // 24-bit: bytes blue, green, red; the opacity is the alpha.
  const uint8_t bgr[] = {0x30, 0x20, 0x10};
  LCD_Bitmap(bgr, 300, 0, 1, 1, 0, 0, 1, 1, 255, 24, 0);
  EXPECT_EQ(pixel(300, 0), 0x302010u);

  // 32-bit: pixel alpha x opacity / 255.
  const uint8_t bgra[] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x80};
  LCD_Bitmap(bgra, 400, 0, 2, 1, 0, 0, 2, 1, 255, 32, 0);
  EXPECT_EQ(pixel(400, 0), kWhite);
  EXPECT_EQ(pixel(401, 0), 0x808080u);
  LCD_Bitmap(bgra, 400, 1, 2, 1, 0, 0, 2, 1, 128, 32, 0);
  EXPECT_EQ(pixel(400, 1), 0x808080u);

  // Formats 4 and 8 also take the current colour's alpha.
  Current_Color = 0x80FFFFFF;
  const uint8_t full[] = {255};
  LCD_Bitmap(full, 0, 300, 1, 1, 0, 0, 1, 1, 255, 8, 0);
  EXPECT_EQ(pixel(0, 300), 0x808080u);
}

TEST_F(FrameBufferTest, OpaqueRowsOfEveryWidthAreCopiedExactly) {
  // Rows of 1 to 40 pixels of an opaque 24-bit picture, inside the screen, against its right
  // edge and in its last row: each pixel is the picture's, the pixels beside the row and the
  // row below are untouched.
  constexpr int w = 40;
  std::vector<uint8_t> bgr(w * 3);
  for (int i = 0; i < w * 3; ++i) bgr[size_t(i)] = uint8_t(i * 37 + 11);
  const uint32_t back = 0x123456;
  for (int n = 1; n <= w; ++n)
    for (const auto& [x, y] : {std::pair{100, 50}, std::pair{480 - n, 200}, std::pair{480 - n, 479}}) {
      SCOPED_TRACE(::testing::Message() << n << " pixels at " << x << ", " << y);
      LCD_Clear(0xFF000000u | back);
      LCD_Bitmap(bgr.data(), x, y, w, 1, 0, 0, n, 1, 255, 24, 0);
      int differing = 0;
      for (int c = -1; c <= n; ++c) {
        if (x + c >= 480) continue;
        const uint8_t* p = bgr.data() + c * 3;
        const uint32_t want = c < 0 || c == n ? back : uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        differing += pixel(x + c, y) != want;
        if (y + 1 < 480) differing += pixel(x + c, y + 1) != back;
      }
      EXPECT_EQ(differing, 0);
    }
}

TEST_F(FrameBufferTest, UnknownFormatsDrawNothing) {
  const uint8_t data[64] = {0xFF};
  for (uint8_t bpp : {1, 2, 16, 33}) LCD_Bitmap(data, 0, 0, 4, 4, 0, 0, 4, 4, 255, bpp, 0);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, kBlack), 0);
}

TEST_F(FrameBufferTest, PicturesAreClippedToTheScreen) {
  uint8_t alpha[16 * 16];
  memset(alpha, 255, sizeof alpha);
  LCD_Bitmap(alpha, 472, 472, 16, 16, 0, 0, 16, 16, 255, 8, 0);
  LCD_Bitmap(alpha, -8, -8, 16, 16, 0, 0, 16, 16, 255, 8, 0);
  EXPECT_EQ(testhost::screen::countNot(472, 472, 8, 8, kWhite), 0);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 8, 8, kWhite), 0);
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, kBlack), 128);
}

TEST_F(FrameBufferTest, ClearFillsAtFullAlphaAndSwitchLayerHandsTheFrameOver) {
  LCD_Clear(0xFF000000);
  LCD_SwitchLayer();
  LCD_Clear(0x00563412);  // the alpha byte is ignored
  EXPECT_EQ(testhost::screen::countNot(0, 0, 480, 480, 0x563412), 0);
  EXPECT_NE(testhost::screen::displayPixel(0, 0), 0x563412u);
  LCD_SwitchLayer();
  EXPECT_EQ(testhost::screen::displayPixel(0, 0), 0x563412u);
  EXPECT_EQ(testhost::screen::displayPixel(479, 479), 0x563412u);
}

// A published frame counts as a change only when some byte of it differs from the frame
// before, the last byte of the screen included; the display buffer takes each changed frame.
TEST(FrameBufferChanges, CountOnlyFramesThatDiffer) {
  hal::FrameBuffer frame;
  const auto display = [&frame](int x, int y) {
    const uint8_t* p = frame.displayBuffer() + y * hal::kScreenStride + x * hal::kBytesPerPixel;
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
  };
  frame.switchLayer();  // black over the black it starts with
  EXPECT_EQ(frame.published(), 1u);
  EXPECT_EQ(frame.changes(), 0u);
  struct Step {
    int x, y;
    uint32_t color;  // written over the frame before; alpha 0: nothing written
    bool changed;
  };
  const int lastX = hal::kScreenWidth - 1, lastY = hal::kScreenHeight - 1;
  const Step steps[] = {
      {0, 0, 0xFF0000FF, true},        // first byte
      {0, 0, 0, false},                // the same frame again
      {lastX, lastY, 0xFF010000, true},  // only the screen's last byte
      {0, 0, 0xFF0000FF, false},       // rewritten with what it held
      {0, 0, 0xFF000000, true},        // back to an earlier picture
  };
  uint32_t changes = 0;
  for (const Step& step : steps) {
    if (step.color >> 24) frame.writePixel(step.x, step.y, step.color);
    frame.switchLayer();
    if (step.changed) ++changes;
    EXPECT_EQ(frame.changes(), changes) << step.x << "," << step.y;
    EXPECT_EQ(display(step.x, step.y), frame.pixel(step.x, step.y)) << step.x << "," << step.y;
  }
  EXPECT_EQ(frame.published(), 1u + std::size(steps));
}

// Publishing compares only the rows drawn on since the last publish: a change made by any way
// of drawing, the raw draw buffer's included, is still counted and handed over whole, and a
// frame drawn on nowhere counts as no change.
TEST(FrameBufferChanges, EveryWayOfDrawingIsSeenWhereverItLands) {
  hal::FrameBuffer frame;
  frame.switchLayer();
  const int lastY = hal::kScreenHeight - 1;
  struct Step {
    const char* what;
    std::function<void(hal::FrameBuffer&)> draw;
    bool changed;
  };
  const Step steps[] = {
      {"nothing drawn", [](hal::FrameBuffer&) {}, false},
      {"a pixel on the last row", [&](hal::FrameBuffer& f) { f.writePixel(7, lastY, 0xFF102030); }, true},
      {"a fill on row 100", [](hal::FrameBuffer& f) { f.bitmap(nullptr, 3, 100, 5, 1, 0, 0, 5, 1, 255, 0, 0xFF405060); }, true},
      {"the same fill again", [](hal::FrameBuffer& f) { f.bitmap(nullptr, 3, 100, 5, 1, 0, 0, 5, 1, 255, 0, 0xFF405060); }, false},
      {"row 0 drawn, the last row written through the raw buffer", [&](hal::FrameBuffer& f) {
         f.writePixel(0, 0, 0xFF000000);
         f.drawBuffer()[lastY * hal::kScreenStride + 30] = 0x77;
       }, true},
      {"the raw buffer taken and left as it was", [](hal::FrameBuffer& f) { (void)f.drawBuffer(); }, false},
      {"a clear", [](hal::FrameBuffer& f) { f.clear(0xFF0000FF); }, true},
      {"a picture clipped to the bottom rows", [&](hal::FrameBuffer& f) {
         const uint8_t px[3 * 4] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
         f.bitmap(px, 10, lastY - 1, 2, 2, 0, 0, 2, 2, 255, 24, 0);
       }, true},
  };
  uint32_t changes = 0;
  for (const Step& step : steps) {
    step.draw(frame);
    frame.switchLayer();
    if (step.changed) ++changes;
    EXPECT_EQ(frame.changes(), changes) << step.what;
    EXPECT_EQ(memcmp(frame.displayBuffer(), static_cast<const hal::FrameBuffer&>(frame).drawBuffer(), hal::kScreenBytes), 0)
        << step.what << ": the display holds the whole frame";
  }
}

// Pictures and fills drawn a row at a time (an opaque fill copied row to row, empty mask pixels
// skipped) leave exactly the pixels that writing each pixel with its own alpha leaves, over a
// background of varied values, on the screen and clipped at its edges.
TEST_F(FrameBufferTest, RowDrawingMatchesBlendingEachPixel) {
  // An odd width: the last copied run of a row is a short one. Whole, the translucent fill is
  // large enough to be worked out by table; clipped, it is blended pixel by pixel.
  constexpr int w = 37, h = 9;
  std::vector<uint8_t> mask8(w * h), mask4((w * h + 1) / 2), bgr(w * h * 3), bgra(w * h * 4);
  uint32_t seed = 12345;
  auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    const uint8_t v = uint8_t(seed >> 16);
    return v < 40 ? 0 : v > 215 ? 255 : v;  // many empty and full pixels
  };
  for (auto* bytes : {&mask8, &mask4, &bgr, &bgra})
    for (uint8_t& b : *bytes) b = next();
  // Long empty stretches in some rows, as between a glyph's strokes.
  for (int r = 2; r < 6; ++r)
    for (int c = 3; c < 3 + 8 * r; ++c) mask8[size_t(r * w + c)] = 0;
  // Backgrounds: varied pixels; one colour (a panel); bands of equal rows, some rows of one
  // colour and some with one pixel of another colour, as a fill over panels and text meets them.
  enum Background { kVaried, kPlain, kBands };
  auto background = [](int x0, int y0, Background kind) {
    for (int y = y0 - 1; y <= y0 + h; ++y)
      for (int x = x0 - 1; x <= x0 + w; ++x) {
        uint32_t rgb = uint32_t(x * 7919 + y * 104729) % 0xFFFFFFu;
        if (kind == kPlain) rgb = 0x405060;
        if (kind == kBands) {
          const int band = (y - y0 + 1) / 3;
          rgb = band % 2 ? 0x112233u * uint32_t(band) : uint32_t(x * 7919) % 0xFFFFFFu;
          if ((y - y0) % 4 == 1 && x == x0 + 5) rgb = 0xFFFFFF;
        }
        LCD_WritePixel(x, y, 0xFF000000u | rgb);
      }
  };
  // The alpha and colour of picture pixel (c, r) as the formats define them.
  auto expected = [&](const uint8_t* data, uint8_t bpp, int c, int r, uint32_t color, uint8_t opacity) {
    const unsigned colorAlpha = (color >> 24) * opacity / 255;
    const long i = long(r) * w + c;
    if (!data) return (color & 0xFFFFFF) | colorAlpha << 24;
    if (bpp == 4) {
      const unsigned v = (i & 1) ? data[i / 2] >> 4 : data[i / 2] & 0x0F;
      return (color & 0xFFFFFF) | (colorAlpha * (v == 15 ? 255 : v * 16) / 255) << 24;
    }
    if (bpp == 8) return (color & 0xFFFFFF) | (colorAlpha * data[i] / 255) << 24;
    const uint8_t* p = data + i * (bpp / 8);
    const uint32_t rgb = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
    return rgb | (bpp == 24 ? uint32_t(opacity) : uint32_t(p[3]) * opacity / 255) << 24;
  };
  struct Format {
    const uint8_t* data;
    uint8_t bpp;
  } formats[] = {{nullptr, 8}, {mask4.data(), 4}, {mask8.data(), 8}, {bgr.data(), 24}, {bgra.data(), 32}};
  const int places[][2] = {{3, 7}, {455, -2}, {-20, 477}};
  for (const Format& f : formats)
    for (uint32_t color : {0xFF3366CCu, 0xC8ABCDEFu, 0x00FFFFFFu})
      for (uint8_t opacity : {uint8_t(255), uint8_t(77)})
        for (const auto& at : places)
          for (Background kind : {kVaried, kPlain, kBands}) {
            SCOPED_TRACE(::testing::Message() << "format " << int(f.bpp) << (f.data ? "" : " fill") << ", colour "
                                              << std::hex << color << std::dec << ", opacity " << int(opacity)
                                              << ", at " << at[0] << ", " << at[1] << ", background " << kind);
            const int x = at[0], y = at[1];
            Current_Color = color;
            background(x, y, kind);
            // Columns 1 to w - 1 and rows 1 to h - 1 of the picture.
            LCD_Bitmap(f.data, x, y, w, h, 1, 1, w - 1, h - 1, opacity, f.bpp, 0);
            std::vector<uint32_t> drawn;
            for (int r = -1; r <= h; ++r)
              for (int c = -1; c <= w; ++c) drawn.push_back(pixel(x + c, y + r));
            background(x, y, kind);
            for (int r = 1; r < h; ++r)
              for (int c = 1; c < w; ++c) LCD_WritePixel(x + c, y + r, expected(f.data, f.bpp, c, r, color, opacity));
            size_t k = 0;
            int differing = 0;
            for (int r = -1; r <= h; ++r)
              for (int c = -1; c <= w; ++c) differing += drawn[k++] != pixel(x + c, y + r);
            EXPECT_EQ(differing, 0);
          }
}
