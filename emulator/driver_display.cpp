#include "driver_display.h"

#include <QImage>
#include <QPainter>
#include <QTimer>
#include <mutex>

#include "firmwaretrace.h"
#include "hal/hal.h"

std::atomic<DisplayDriver*> DisplayDriver::instance_{nullptr};

DisplayDriver::DisplayDriver(QWidget* parent) : QWidget(parent) {
  setAutoFillBackground(true);
  instance_.store(this, std::memory_order_release);
}

DisplayDriver::~DisplayDriver() {
  DisplayDriver* self = this;
  instance_.compare_exchange_strong(self, nullptr, std::memory_order_acq_rel);
}

void DisplayDriver::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  std::lock_guard<std::mutex> hold(frame_.displayLock());
  // Wrapped, not copied: the image lives only while the lock is held.
  const QImage image(frame_.displayBuffer(), hal::kScreenWidth, hal::kScreenHeight,
                     hal::kScreenStride, QImage::Format_RGB888);
  painter.drawImage(0, 0, image);
  // The trace names the frame once the window has put it on the screen (after this paint).
  if (!FirmwareTrace::enabled()) return;
  const uint32_t painted = frame_.published();
  QTimer::singleShot(0, this, [painted] { FirmwareTrace::shown(painted); });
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
