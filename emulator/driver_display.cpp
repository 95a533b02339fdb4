#include "driver_display.h"

#include "hal/hal.h"

std::atomic<DisplayDriver*> DisplayDriver::instance_{nullptr};

DisplayDriver::DisplayDriver(QWidget* parent) : LcdView(parent) {
  setAutoFillBackground(true);
  setFrame(frameOf(frame_));
  instance_.store(this, std::memory_order_release);
}

DisplayDriver::~DisplayDriver() {
  releaseFrame();
  DisplayDriver* self = this;
  instance_.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

// The hal's screen entries: each acts on the driver, and does nothing without one.

extern "C" void LCD_WritePixel(int x, int y, uint32_t color) {
  if (DisplayDriver* d = DisplayDriver::instance()) d->frame().writePixel(x, y, color);
}

extern "C" void LCD_Bitmap(const uint8_t* data, int x, int y, int width, int height, int srcX,
                           int srcY, int drawWidth, int drawHeight, uint8_t opacity, uint8_t bpp,
                           uint8_t) {
  if (DisplayDriver* d = DisplayDriver::instance())
    d->frame().bitmap(data, x, y, width, height, srcX, srcY, drawWidth, drawHeight, opacity, bpp,
                      Current_Color);
}

extern "C" void LCD_Clear(uint32_t color) {
  if (DisplayDriver* d = DisplayDriver::instance()) d->frame().clear(color);
}

extern "C" void LCD_SwitchLayer(void) {
  if (DisplayDriver* d = DisplayDriver::instance()) d->frame().switchLayer();
}

extern "C" uint8_t* LCD_CurrentFrameBuffer(void) {
  DisplayDriver* d = DisplayDriver::instance();
  return d ? d->frame().drawBuffer() : nullptr;
}
