// The axis labels of the bar charts of both generations: the small description language
// ("Y:3;$H;;$L; X:2;0 s;10 s;": a section letter, ":", the number of labels and ";", then the
// labels, each ended by ";"; "$L" and "$H" stand for the low and high end of the range) and
// where each label goes. Each generation's chart draws the labels itself.
#pragma once

#include <stdint.h>

class String;

namespace chart {

struct LabelSink {
  virtual ~LabelSink() {}
  // Label `index` of `count` of the vertical (Y) or the horizontal (X) axis.
  virtual void label(bool vertical, int index, int count, const String& text) = 0;
};

struct Range {
  int16_t low;
  int16_t high;
  uint8_t decimals;
};

// "L" appends the low end, "H" the high end, each with the decimals: true. Other codes
// append nothing: false.
bool rangeValue(String* out, char code, const Range& range);

// Reads the description and hands every label to the sink. With strictHeaders a section
// letter that is not followed by ":", a digit and ";" ends the description; without, the
// scan goes on looking for the next section. A "$" at the very end ends it as well.
void scanDescription(const char* text, bool strictHeaders, const Range& range, LabelSink& sink);

// The values of a chart: one per bar and the range they are drawn against.
class ChartValues {
public:
  int16_t rangeLow = 0;
  int16_t rangeHigh = 0;
  uint8_t decimals = 0;
  uint8_t barCount;
  int16_t* barValues;   // barCount values, zeroed; null (and no bars) when none could be had
  uint8_t autoRange = 1;  // the range widens to every value

  explicit ChartValues(uint8_t barCount);
  ~ChartValues();
  ChartValues(const ChartValues&) = delete;
  ChartValues& operator=(const ChartValues&) = delete;

  // low == high: the range follows the values.
  void setRange(int16_t low, int16_t high);
  void setDecimals(uint8_t d) { decimals = d; }
  // An index past the bars is ignored.
  void updateValueData(uint8_t index, int16_t value);
  Range range() const { return Range{rangeLow, rangeHigh, decimals}; }
};

// Top of a Y label: the first at 2, the last at height - 2 x font height, the others at
// height / 2 - font height.
int labelTop(int index, int count, int height, int fontHeight);
// Left of an X label: the first at 100, the last right-aligned to width - 2, the others
// centred on the chart ((width - label width) / 2 + 50).
int labelLeft(int index, int count, int width, int labelWidth);

}  // namespace chart
