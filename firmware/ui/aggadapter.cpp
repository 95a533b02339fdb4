/*
 * Supplies AGG with memory from two heaps and wraps its rasteriser for two pixel layouts. An
 * outline is fed in through reset, moveTo and lineTo, then render picks the pixel format and
 * blends it.
 */
#include "ui/aggadapter.h"

#include <stdlib.h>

#include <agg_pixfmt_rgb.h>
#include <agg_pixfmt_rgba.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>

#include "runtime/sdram.h"

namespace {
unsigned long s_sdramBlocks = 0;
unsigned long s_fallbackBlocks = 0;

// The address alone tells which heap a block came from, so blocks carry no tag; the end of the
// pool is exclusive.
bool inPool(const void* p) {
  const uint8_t* b = static_cast<const uint8_t*>(p);
  return b >= sdram_heap && b < sdram_heap + kSdramSize;
}

template <class PixFmt>
void renderWith(agg::rendering_buffer& buffer, agg::rasterizer_scanline_aa<>& ras,
                agg::scanline_u8& sl, uint32_t color, uint8_t alpha) {
  PixFmt pixf(buffer);
  agg::renderer_base<PixFmt> base(pixf);
  const agg::rgba8 c(agg::int8u(color & 0xFF), agg::int8u((color >> 8) & 0xFF),
                     agg::int8u((color >> 16) & 0xFF), alpha);
  agg::render_scanlines_aa_solid(ras, sl, base, c);
}
}  // namespace

namespace aggmem {
void* allocate(unsigned long bytes) {
  // A request for nothing still gets a real block, so a null result can only mean that a heap is
  // full.
  if (bytes == 0) bytes = 1;
  if (void* p = sdram_malloc(bytes)) {
    ++s_sdramBlocks;
    return p;
  }
  void* p = malloc(bytes);
  if (!p) abort();  // neither heap has room: AGG cannot go on without its memory
  ++s_fallbackBlocks;
  return p;
}

void release(void* p) {
  if (!p) return;
  if (inPool(p)) {
    --s_sdramBlocks;
    sdram_free(p);
  } else {
    --s_fallbackBlocks;
    free(p);
  }
}

unsigned long sdramBlocks() { return s_sdramBlocks; }
unsigned long fallbackBlocks() { return s_fallbackBlocks; }
}  // namespace aggmem

namespace aggx {
// Non-zero filling keeps overlapping parts of an outline solid when they run in the same
// direction.
Rasterizer::Rasterizer() : ras_(kCellBlockLimit) { ras_.filling_rule(agg::fill_non_zero); }
void Rasterizer::reset() { ras_.reset(); }
void Rasterizer::moveTo(int x, int y) { ras_.move_to(x, y); }
void Rasterizer::lineTo(int x, int y) { ras_.line_to(x, y); }

void Rasterizer::render(agg::rendering_buffer& buffer, Span span, uint32_t color, uint8_t alpha) {
  // A buffer without memory or area is skipped before AGG sees it.
  if (!buffer.buf() || buffer.width() == 0 || buffer.height() == 0) return;
  if (span == SPAN_BGRA32) {
    renderWith<agg::pixfmt_bgra32>(buffer, ras_, sl_, color, alpha);
  } else {
    renderWith<agg::pixfmt_rgb24>(buffer, ras_, sl_, color, alpha);
  }
}
}  // namespace aggx
