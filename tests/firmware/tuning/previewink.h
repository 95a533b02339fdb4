// The grey previews that the differential and airbrake forms draw under their number rows, as a
// person finds them on the screen: bands of grey rows, and in each band the previews' x-runs and
// the x-runs of the texts in the row right above (its label, then its numbers).
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "screen.h"
#include "ui/display.h"
#include "ui/font.h"
#include "ui/form.h"

namespace previewink {

constexpr uint32_t kGrey = 0x777777;
constexpr int kWidth = 480, kHeight = 405;

using Runs = std::vector<std::pair<int, int>>;

struct Band {
  int top;
  Runs previews, texts;
};

// Horizontal runs of x where `hit` holds in rows y0..y1, apart where a gap is wider than `gap`.
inline Runs inkRuns(int y0, int y1, int gap, const std::function<bool(uint32_t)>& hit) {
  Runs runs;
  for (int x = 0; x < kWidth; ++x) {
    bool any = false;
    for (int y = y0; y <= y1 && !any; ++y) any = hit(testhost::screen::pixel(x, y) & 0xFFFFFF);
    if (!any) continue;
    if (!runs.empty() && x - runs.back().second <= gap) runs.back().second = x;
    else runs.push_back({x, x});
  }
  return runs;
}

// Draws `form` on the whole screen.
inline void drawWhole(Form& form) {
  DisplayAdapter screen;
  screen.setDimensions(0, 0, kWidth, kHeight);
  for (int pass = 0; pass < 2; ++pass) {  // the first drawing loads the fonts
    testhost::screen::clear(0x123456);
    form.printForm(&screen);
  }
}

// Draws `form` on the whole screen and finds its preview bands, top to bottom.
inline std::vector<Band> bands(Form& form) {
  drawWhole(form);
  std::vector<std::pair<int, int>> rows;
  for (int y = 0; y < kHeight; ++y) {
    bool grey = false;
    for (int x = 0; x < kWidth && !grey; ++x) grey = (testhost::screen::pixel(x, y) & 0xFFFFFF) == kGrey;
    if (!grey) continue;
    if (!rows.empty() && y - rows.back().second <= 2) rows.back().second = y;
    else rows.push_back({y, y});
  }
  std::vector<Band> out;
  for (const auto& r : rows) {
    Band b{r.first, inkRuns(r.first, r.second, 6, [](uint32_t p) { return p == kGrey; }), {}};
    // The number row right above: its background at its right end, then whatever differs.
    const int y0 = r.first - Font::getFontHeight(Font_Enum(0)), y1 = r.first - 2;
    const uint32_t fill = testhost::screen::pixel(kWidth - 3, y1) & 0xFFFFFF;
    b.texts = inkRuns(y0, y1, 12, [&](uint32_t p) { return p != fill && p != kGrey; });
    out.push_back(b);
  }
  return out;
}

// Each preview of the band stands under the number of its column: the last `columns` texts of
// the row above are the numbers.
inline void expectUnderTheirNumbers(const Band& band, int columns) {
  ASSERT_EQ(int(band.previews.size()), columns) << "previews at row " << band.top;
  ASSERT_GE(int(band.texts.size()), columns) << "numbers above row " << band.top;
  const Runs numbers(band.texts.end() - columns, band.texts.end());
  for (int k = 0; k < columns; ++k) {
    EXPECT_GE(band.previews[k].first, numbers[k].first) << "S" << k + 1 << " at row " << band.top;
    EXPECT_LE(band.previews[k].second, numbers[k].second) << "S" << k + 1 << " at row " << band.top;
  }
}

}  // namespace previewink
