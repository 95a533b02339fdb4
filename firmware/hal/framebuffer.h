// The colour frame buffer behind the LCD entry points of the hal, of the generation's screen size.
// Plain C++ shared by every host: the host owns one FrameBuffer, forwards the LCD_*
// calls to it and paints its display copy.
#pragma once

#include <stdint.h>

#include <functional>
#include <memory>
#include <mutex>

#include "gen_traits.h"

namespace hal {

// The generation's screen: 480 x 480 (second), 320 x 240 (first).
constexpr int kScreenWidth = gen::kScreenWidth;
constexpr int kScreenHeight = gen::kScreenHeight;
constexpr int kBytesPerPixel = 3;
constexpr int kScreenStride = kScreenWidth * kBytesPerPixel;
constexpr int kScreenBytes = kScreenStride * kScreenHeight;

class FrameBuffer {
public:
  static constexpr int kWidth = kScreenWidth;
  static constexpr int kHeight = kScreenHeight;
  static constexpr int kStride = kScreenStride;

  FrameBuffer();
  FrameBuffer(const FrameBuffer&) = delete;
  FrameBuffer& operator=(const FrameBuffer&) = delete;

  // The draw buffer: kScreenHeight rows of kScreenStride bytes, red at the lowest address.
  // Whoever takes it to write may write any row of this frame.
  uint8_t* drawBuffer() {
    touch(0, kScreenHeight);
    return draw_.get();
  }
  const uint8_t* drawBuffer() const { return draw_.get(); }

  // One pixel with alpha in bits 24-31: 255 replaces, other values blend; outside the screen
  // nothing is written.
  void writePixel(int x, int y, uint32_t color);

  // The drawn rectangle (sx, sy, dw, dh) of a picture pw pixels wide goes to (x + sx, y + sy).
  // Null data fills with `color`; formats 4 and 8 are alpha masks of `color`, 24 and 32
  // carry their own colour; other formats draw nothing.
  void bitmap(const uint8_t* data, int x, int y, int pw, int ph, int sx, int sy, int dw,
              int dh, uint8_t opacity, uint8_t bpp, uint32_t color);

  // Fills the whole draw buffer with the colour at full alpha.
  void clear(uint32_t color);

  // Publishes the finished draw buffer: copies it into the display buffer under the display
  // lock when it differs from the frame published before. Only the rows drawn on since the
  // last publish are compared: the others still equal the display buffer's.
  void switchLayer();
  // How many frames switchLayer has published; read it under displayLock() to know which one
  // the display buffer holds.
  uint32_t published() const { return published_; }
  // How many of them differed from the frame before (the display buffer changed); read it
  // under displayLock(). A host repaints only when this moved.
  uint32_t changes() const { return changes_; }
  // Called on the drawing thread under the display lock each time a frame is published, with
  // whether it changed; empty: nothing is called. A host wakes its painter with it.
  void onPublish(std::function<void(bool changed)> call);

  // The display buffer the host paints from; hold displayLock() while reading it.
  const uint8_t* displayBuffer() const { return display_.get(); }
  std::mutex& displayLock() { return lock_; }

  // Colour word (0x00BBGGRR) of a draw-buffer pixel; 0 outside the screen.
  uint32_t pixel(int x, int y) const;

private:
  static void blend(uint8_t* p, uint32_t color, unsigned alpha);
  // Rows [first, end) are drawn on in this frame.
  void touch(int first, int end) {
    if (first < touchedFirst_) touchedFirst_ = first;
    if (end > touchedEnd_) touchedEnd_ = end;
  }

  std::unique_ptr<uint8_t[]> draw_;  // one byte more than the screen: pixels blend as words
  std::unique_ptr<uint8_t[]> display_;
  std::mutex lock_;
  uint32_t published_ = 0;
  uint32_t changes_ = 0;
  int touchedFirst_ = 0;  // rows drawn on since the last publish: [first, end), empty when
  int touchedEnd_ = kScreenHeight;  // end <= first
  std::function<void(bool)> onPublish_;
};

}  // namespace hal
