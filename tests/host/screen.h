// The headless host's screen: an in-memory frame buffer behind the hal's LCD entry points,
// with helpers to read pixels and to keep a frame as a PNG file for a look.
#pragma once

#include <gtest/gtest.h>
#include <stdint.h>

#include <string>

#include "hal/framebuffer.h"

namespace testhost::screen {

hal::FrameBuffer& frame();

// Colour word 0x00BBGGRR of a draw-buffer pixel (what LCD_WritePixel stored).
uint32_t pixel(int x, int y);
// Colour word of a pixel of the display buffer (what the last LCD_SwitchLayer handed over).
uint32_t displayPixel(int x, int y);

// Fills the draw buffer with one colour (alpha ignored) and sets Current_Color to opaque white.
void clear(uint32_t color = 0);

// Number of pixels in the rectangle [x, x + w) x [y, y + h) whose colour differs from `color`.
int countNot(int x, int y, int w, int h, uint32_t color);
// Number of pixels outside the rectangle that differ from `color`.
int countNotOutside(int x, int y, int w, int h, uint32_t color);

// Writes the draw buffer as an 8-bit RGB PNG; false when it cannot be written.
bool savePng(const std::string& path);

// Compares the draw buffer with a reference PNG of the same size; on a mismatch the frame is
// written beside the reference as <name>.actual.png.
::testing::AssertionResult matchesPng(const std::string& reference);

}  // namespace testhost::screen

namespace testhost {
// Makes sdram_heap the SDRAM pool once per process, as the host shell does before the
// firmware thread starts (FreeType keeps its state there for the life of the process).
void ensureSdramPool();
}  // namespace testhost
