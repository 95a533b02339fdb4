/*
 * Puts the firmware's LCD calls and the tests' screen helpers on one shared frame buffer, so a
 * test reads back what the firmware drew. Drawing, pixel counts and PNG work use the draw buffer.
 * Only displayPixel looks at the display buffer, which LCD_SwitchLayer brings up to date, so a
 * test must switch layers before it can see new drawing there.
 */
#include "screen.h"

#include <lodepng.h>
#include <string.h>

#include <vector>

#include "hal/hal.h"
#include "runtime/sdram.h"

namespace testhost::screen {

hal::FrameBuffer& frame() {
  // Built on first use, so callers need not care about the order in which globals are initialised.
  static hal::FrameBuffer buffer;
  return buffer;
}

uint32_t pixel(int x, int y) { return frame().pixel(x, y); }

uint32_t displayPixel(int x, int y) {
  // Positions off the screen read as 0, the same as black.
  if (x < 0 || y < 0 || x >= hal::kScreenWidth || y >= hal::kScreenHeight) return 0;
  // Held while the three bytes are read, so they come from one frame.
  std::lock_guard<std::mutex> hold(frame().displayLock());
  const uint8_t* p = frame().displayBuffer() + y * hal::kScreenStride + x * hal::kBytesPerPixel;
  // Red lies first in memory: the bytes 0x10, 0x20, 0x30 give 0x302010.
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
}

void clear(uint32_t color) {
  frame().clear(color);
  Current_Color = 0xFFFFFFFF;
}

// The top byte of color is masked off before comparing, so 0xFFFFFFFF counts as white. A width or
// height of 0 counts nothing.
int countNot(int x, int y, int w, int h, uint32_t color) {
  int n = 0;
  for (int row = y; row < y + h; ++row)
    for (int col = x; col < x + w; ++col) n += pixel(col, row) != (color & 0xFFFFFF);
  return n;
}

int countNotOutside(int x, int y, int w, int h, uint32_t color) {
  // Whole screen less the rectangle, so the rectangle must lie on the screen for the difference to
  // be right.
  return countNot(0, 0, hal::kScreenWidth, hal::kScreenHeight, color) - countNot(x, y, w, h, color);
}

bool savePng(const std::string& path) {
  return lodepng::encode(path, frame().drawBuffer(), hal::kScreenWidth, hal::kScreenHeight,
                         LCT_RGB, 8) == 0;
}

::testing::AssertionResult matchesPng(const std::string& reference) {
  std::vector<unsigned char> image;
  unsigned w = 0, h = 0;
  const unsigned error = lodepng::decode(image, w, h, reference, LCT_RGB, 8);
  std::string actual = reference;
  // The ending is cut first, so menu.png gives menu.actual.png.
  if (actual.size() > 4 && actual.compare(actual.size() - 4, 4, ".png") == 0)
    actual.resize(actual.size() - 4);
  actual += ".actual.png";
  // The size must match before the loop below, which indexes the decoded image by the screen's
  // dimensions.
  if (error || w != unsigned(hal::kScreenWidth) || h != unsigned(hal::kScreenHeight)) {
    savePng(actual);
    return ::testing::AssertionFailure()
           << "reference " << reference << " unreadable or not of the screen size; frame written to "
           << actual;
  }
  const uint8_t* fb = frame().drawBuffer();
  int differing = 0, firstX = -1, firstY = -1;
  for (int i = 0; i < hal::kScreenWidth * hal::kScreenHeight; ++i) {
    if (memcmp(fb + i * 3, image.data() + i * 3, 3) != 0) {
      // Only the first difference in row order is located. On a screen 320 wide, i = 650 is (10,
      // 2).
      if (differing++ == 0) {
        firstX = i % hal::kScreenWidth;
        firstY = i / hal::kScreenWidth;
      }
    }
  }
  if (differing == 0) return ::testing::AssertionSuccess();
  savePng(actual);
  return ::testing::AssertionFailure() << differing << " pixels differ from " << reference
                                       << ", first at (" << firstX << ", " << firstY
                                       << "); frame written to " << actual;
}

}  // namespace testhost::screen

using testhost::screen::frame;

void LCD_WritePixel(int x, int y, uint32_t color) { frame().writePixel(x, y, color); }

void LCD_Bitmap(const uint8_t* data, int x, int y, int width, int height, int srcX, int srcY,
                int drawWidth, int drawHeight, uint8_t opacity, uint8_t bpp, uint8_t fixedBg) {
  frame().bitmap(data, x, y, width, height, srcX, srcY, drawWidth, drawHeight, opacity, bpp,
                 Current_Color);
}

void LCD_Clear(uint32_t color) { frame().clear(color); }

void LCD_SwitchLayer(void) { frame().switchLayer(); }

uint8_t* LCD_CurrentFrameBuffer(void) { return frame().drawBuffer(); }

void testhost::ensureSdramPool() {
  static bool ready = false;
  if (ready) return;
  // On failure the assertion leaves the function with ready still false, so the next call tries
  // again.
  ASSERT_GT(init_memory_pool(kSdramSize, sdram_heap), 0);
  ready = true;
}
