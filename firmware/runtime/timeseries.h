// One spoken word: frames of `stride` floats in the SDRAM pool.
#pragma once

#include <stdint.h>

class TimeSeries {
public:
  float* frames = nullptr;  // owned by whoever holds the series; copies share it
  int16_t length = 0;       // end frame index, exclusive
  int16_t offset = 0;       // first frame index
  uint8_t stride = 39;

  TimeSeries() = default;
  TimeSeries(float* f, int16_t len, int16_t off, uint8_t str) : frames(f), length(len), offset(off), stride(str) {}
  TimeSeries(const TimeSeries&) = default;
  TimeSeries& operator=(const TimeSeries&) = default;
  // Leaves the frames alone: the holder calls destroy.
  virtual ~TimeSeries() {}
  // Returns the frames to the SDRAM pool; the series is then empty.
  virtual void destroy();

  bool present() const { return frames != nullptr && length != 0; }
  const float* frame(int i) const { return frames + (offset + i) * stride; }
};
