// The emulated LCD on the window, shared by both emulators: paints the frame buffer's display
// buffer (RGB888 rows, red first). A frame that differs from the one shown wakes the view from
// the firmware's thread; only then is it converted to the screen's pixel format and painted:
// a still screen costs the GUI thread no conversion, no paint and no wake-up.
#pragma once

#include <QImage>
#include <QWidget>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>

class LcdView : public QWidget {
public:
  // The display side of a generation's frame buffer; the counters are read under the lock.
  struct Frame {
    std::mutex* lock = nullptr;
    const uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    std::function<uint32_t()> published;  // frames published so far
    std::function<uint32_t()> changes;    // published frames that differed from the one before
    // Sets (empty: clears) what the drawing thread calls on each frame it publishes.
    std::function<void(std::function<void(bool changed)>)> onPublish;
  };
  // The display side of a hal::FrameBuffer of either generation.
  template <class Buffer>
  static Frame frameOf(Buffer& buffer) {
    return {&buffer.displayLock(), buffer.displayBuffer(), Buffer::kWidth, Buffer::kHeight, Buffer::kStride,
            [&buffer] { return buffer.published(); }, [&buffer] { return buffer.changes(); },
            [&buffer](std::function<void(bool)> call) { buffer.onPublish(std::move(call)); }};
  }

  explicit LcdView(QWidget* parent = nullptr) : QWidget(parent) {}

  // Repaints when a changed frame was published; with the firmware's trace on, names a
  // published frame equal to the one on the screen as shown at once. The window calls it on
  // its own tick too.
  void refresh();

protected:
  // Called once by the derived widget's constructor.
  void setFrame(const Frame& frame);
  // Called by the derived widget's destructor: the drawing thread no longer wakes the view.
  void releaseFrame();
  void paintEvent(QPaintEvent* event) override;

private:
  Frame frame_;
  QImage image_;             // the frame shown, in the screen's format
  uint32_t converted_ = 0;   // the frame buffer's changes() that image_ holds
  uint32_t reported_ = 0;    // the last published frame the trace named
  bool tracePending_ = false;  // a paint's frame is still to be named
  std::atomic<bool> woken_{false};  // a refresh is queued from the drawing thread
};
