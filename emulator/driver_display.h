// The emulated 480 x 480 LCD: the firmware draws into the frame buffer's draw buffer through
// the LCD_* entries of the hal (firmware thread, no lock); LCD_SwitchLayer publishes a frame
// under the buffer's lock and the widget paints the published frame on the GUI thread.
#pragma once

#include <atomic>

#include "hal/framebuffer.h"
#include "lcdview.h"

class DisplayDriver : public LcdView {
  Q_OBJECT
public:
  explicit DisplayDriver(QWidget* parent = nullptr);
  ~DisplayDriver() override;

  hal::FrameBuffer& frame() { return frame_; }

  // The one driver the LCD entries act on; null before the window created it.
  static DisplayDriver* instance() { return instance_.load(std::memory_order_acquire); }

private:
  hal::FrameBuffer frame_;
  static std::atomic<DisplayDriver*> instance_;
};
