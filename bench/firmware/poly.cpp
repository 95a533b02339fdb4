// Filling a 256-point polygon (a star of 128 spikes over most of the screen) with Poly,
// beside AGG driven directly on the same shape in the same 1/256-pixel coordinates, both
// into the frame buffer. "Rebuild" builds the outline every time; "Cached" is Poly drawing
// its kept outline again in another colour. After the runs the ratios to AGG are printed.
#include <benchmark/benchmark.h>
#include <math.h>

#include <cstdio>
#include <vector>

#include "benchreport.h"
#include "hal/hal.h"
#include "runtime/sdram.h"
#include "ui/aggadapter.h"
#include "ui/display.h"
#include "ui/poly.h"

#include <agg_pixfmt_rgb.h>
#include <agg_renderer_base.h>
#include <agg_renderer_scanline.h>

namespace {

struct Shape {
  std::vector<float> x, y;
  Shape() {
    for (int i = 0; i < 256; ++i) {
      const double a = i * 2 * M_PI / 256;
      const double r = (i % 2) ? 230 : 90;
      x.push_back(float(240 + r * cos(a)));
      y.push_back(float(240 + r * sin(a)));
    }
  }
};

const Shape& shape() {
  static Shape s;
  return s;
}

void ensurePool() {
  static bool ready = false;
  if (!ready) ready = init_memory_pool(kSdramSize, sdram_heap) > 0;
}

void BM_PolyRebuild(benchmark::State& state) {
  ensurePool();
  DisplayAdapter root(nullptr);
  Poly poly;
  const Shape& s = shape();
  uint32_t colour = 0xFF204080;
  for (auto _ : state) {
    poly.setDisplay(&root);
    poly.reset();
    for (size_t i = 0; i < s.x.size(); ++i) poly.addPoint(s.x[i], s.y[i]);
    poly.renderPolygon(colour);
    colour ^= 0x00FFFFFF;
  }
}
BENCHMARK(BM_PolyRebuild)->Unit(benchmark::kMicrosecond);

void BM_PolyCached(benchmark::State& state) {
  ensurePool();
  DisplayAdapter root(nullptr);
  Poly poly;
  const Shape& s = shape();
  for (size_t i = 0; i < s.x.size(); ++i) poly.addPoint(s.x[i], s.y[i]);
  uint32_t colour = 0xFF204080;
  for (auto _ : state) {
    poly.setDisplay(&root);
    poly.renderPolygon(colour);
    colour ^= 0x00FFFFFF;
  }
}
BENCHMARK(BM_PolyCached)->Unit(benchmark::kMicrosecond);

void BM_AggDirect(benchmark::State& state) {
  ensurePool();
  const Shape& s = shape();
  agg::rendering_buffer buffer(LCD_CurrentFrameBuffer(), 480, 480, 1440);
  agg::pixfmt_rgb24 pixf(buffer);
  agg::renderer_base<agg::pixfmt_rgb24> base(pixf);
  agg::rasterizer_scanline_aa<> ras;
  agg::scanline_u8 sl;
  agg::rgba8 colour(0x80, 0x40, 0x20, 255);
  for (auto _ : state) {
    ras.reset();
    ras.move_to(int(s.x[0] * 256), int(s.y[0] * 256));
    for (size_t i = 1; i < s.x.size(); ++i) ras.line_to(int(s.x[i] * 256), int(s.y[i] * 256));
    agg::render_scanlines_aa_solid(ras, sl, base, colour);
    colour.r ^= 0xFF;
  }
}
BENCHMARK(BM_AggDirect)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchreport::TimeReporter reporter;
  if (!benchreport::runAll(argc, argv, reporter)) return 1;
  for (const char* name : {"BM_PolyRebuild", "BM_PolyCached"}) {
    double r = 0;
    if (reporter.ratio(name, "BM_AggDirect", &r))
      std::printf("%s: %.2f x the time of AGG driven directly\n", name, r);
  }
  return 0;
}
