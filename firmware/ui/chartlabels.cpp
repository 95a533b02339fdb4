/*
 * Turns a chart's label description into single labels in one pass, and keeps the bar values with
 * their range. The scan expands range codes through rangeValue and hands each label to the sink as
 * soon as it is complete, so labels read before a malformed part have already been delivered.
 */
#include "ui/chartlabels.h"

#include <stdlib.h>

#include "runtime/fwstring.h"

namespace chart {

bool rangeValue(String* out, char code, const Range& range) {
  if (code != 'L' && code != 'H') return false;
  if (out) out->int2string(code == 'L' ? range.low : range.high, range.decimals, 0, '.', false);
  return true;
}

void scanDescription(const char* p, bool strictHeaders, const Range& range, LabelSink& sink) {
  if (!p) return;
  while (*p) {
    if (p[0] != 'X' && p[0] != 'Y') {
      if (*p == '$' && p[1] == 0) return;
      ++p;
      continue;
    }
    // Only strict mode accepts a count of 0, as a section without labels.
    const char least = strictHeaders ? '0' : '1';
    if (!(p[1] == ':' && p[2] >= least && p[2] <= '9' && p[3] == ';')) {
      if (strictHeaders) return;
      ++p;
      continue;
    }
    const bool vertical = p[0] == 'Y';
    const int n = p[2] - '0';
    p += 4;
    for (int i = 0; i < n && *p; ++i) {
      String item;
      while (*p && *p != ';') {
        if (*p == '$') {
          if (p[1] == 0) return;
          if (rangeValue(&item, p[1], range)) {
            p += 2;
            continue;
          }
        }
        item.append(*p++);
      }
      // The last label may end with the text instead of a semicolon and is still delivered.
      if (*p == ';') ++p;
      sink.label(vertical, i, n, item);
    }
  }
}

ChartValues::ChartValues(uint8_t n) : barCount(n), barValues(nullptr) {
  if (n) barValues = static_cast<int16_t*>(calloc(n, sizeof(int16_t)));
  if (!barValues) barCount = 0;
}

ChartValues::~ChartValues() { free(barValues); }

void ChartValues::setRange(int16_t low, int16_t high) {
  rangeLow = low;
  rangeHigh = high;
  autoRange = low == high;
}

void ChartValues::updateValueData(uint8_t index, int16_t value) {
  if (index >= barCount) return;
  barValues[index] = value;
  if (!autoRange) return;
  // Widening starts from the current limits, which are 0 at first, so values 5 and 9 give the
  // range 0 to 9, not 5 to 9.
  if (value < rangeLow) rangeLow = value;
  if (value > rangeHigh) rangeHigh = value;
}

int labelTop(int index, int count, int height, int fontHeight) {
  if (index == 0) return 2;
  if (index == count - 1) return height - 2 * fontHeight;
  return height / 2 - fontHeight;
}

int labelLeft(int index, int count, int width, int labelWidth) {
  if (index == 0) return 100;
  if (index == count - 1) return width - labelWidth - 2;
  return (width - labelWidth) / 2 + 50;
}

}  // namespace chart
