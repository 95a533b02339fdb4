// The small part of AGG the firmware draws with: an anti-aliasing scanline rasteriser fed in
// 1/256 pixel, and the two pixel layouts it blends into (the screen's and a picture's).
// Include AGG only through this header; its containers take their memory from the SDRAM
// heap in blocks of 64 KiB for the cells (agg/agg_allocator.h).
#pragma once

#include <stdint.h>

#include <agg_basics.h>
#include <agg_rasterizer_scanline_aa.h>
#include <agg_rendering_buffer.h>
#include <agg_scanline_u.h>

namespace aggx {

// Pixel layouts of a rendering buffer.
enum Span : uint8_t {
  SPAN_RGB24 = 0,   // byte 0 = colour bits 0-7, 1 = bits 8-15, 2 = bits 16-23
  SPAN_BGRA32 = 1,  // byte 0 = bits 16-23, 1 = bits 8-15, 2 = bits 0-7, 3 = alpha
};

// Cells a block of the rasteriser holds, and the blocks one outline may take (4 MiB).
constexpr unsigned kCellsPerBlock = 1u << 12;  // AGG's cell_block_shift
constexpr unsigned kCellBlockLimit = 64;
static_assert(sizeof(agg::cell_aa) * kCellsPerBlock == 65536, "cell blocks of 64 KiB");

class Rasterizer {
public:
  Rasterizer();

  // Starts a new outline.
  void reset();
  // Coordinates in 1/256 pixel.
  void moveTo(int x, int y);
  void lineTo(int x, int y);
  // Blends the outline (closed by the rasteriser) into the buffer in the colour word's red
  // (bits 0-7), green (8-15) and blue (16-23) with the alpha; the outline is kept for
  // another render.
  void render(agg::rendering_buffer& buffer, Span span, uint32_t color, uint8_t alpha);

private:
  agg::rasterizer_scanline_aa<> ras_;
  agg::scanline_u8 sl_;
};

}  // namespace aggx
