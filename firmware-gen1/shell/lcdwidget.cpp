#include "lcdwidget.h"

#include <QImage>
#include <QPainter>
#include <QTimer>

#include "firmwaretrace.h"

LcdWidget::LcdWidget(hal::FrameBuffer& frame, QWidget* parent) : QWidget(parent), frame_(frame) {
  setFixedSize(hal::kScreenWidth, hal::kScreenHeight);
  setAutoFillBackground(true);
}

void LcdWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  // The display buffer is painted in place (no copy): red, green, blue bytes are RGB888.
  std::lock_guard<std::mutex> hold(frame_.displayLock());
  const QImage image(frame_.displayBuffer(), hal::kScreenWidth, hal::kScreenHeight,
                     hal::kScreenStride, QImage::Format_RGB888);
  painter.drawImage(0, 0, image);
  // The trace names the frame once the window has put it on the screen (after this paint).
  if (!FirmwareTrace::enabled()) return;
  const uint32_t painted = frame_.published();
  QTimer::singleShot(0, this, [painted] { FirmwareTrace::shown(painted); });
}
