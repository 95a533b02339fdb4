#include "lcdview.h"

#include <QPainter>
#include <QTimer>

#include "firmwaretrace.h"

void LcdView::setFrame(const Frame& frame) {
  frame_ = frame;
  image_ = QImage(frame.width, frame.height, QImage::Format_RGB32);
  {
    // The first paint converts whatever the frame buffer shows already.
    std::lock_guard<std::mutex> hold(*frame_.lock);
    converted_ = frame_.changes() - 1;
  }
  frame_.onPublish([this](bool changed) {
    if (!changed || woken_.exchange(true)) return;
    QMetaObject::invokeMethod(this, [this] {
      woken_ = false;
      refresh();
    }, Qt::QueuedConnection);
  });
}

void LcdView::releaseFrame() {
  if (frame_.onPublish) frame_.onPublish(nullptr);
}

void LcdView::refresh() {
  if (!frame_.lock) return;
  uint32_t published, changes;
  {
    std::lock_guard<std::mutex> hold(*frame_.lock);
    published = frame_.published();
    changes = frame_.changes();
  }
  if (changes != converted_) {
    update();
    return;
  }
  // The same picture as the one painted: it is on the screen already.
  if (!tracePending_ && published != reported_ && FirmwareTrace::enabled()) {
    reported_ = published;
    FirmwareTrace::shown(published);
  }
}

void LcdView::paintEvent(QPaintEvent*) {
  uint32_t published = 0;
  if (frame_.lock) {
    std::lock_guard<std::mutex> hold(*frame_.lock);
    published = frame_.published();
    const uint32_t changes = frame_.changes();
    if (changes != converted_) {
      for (int y = 0; y < frame_.height; ++y) {
        const uint8_t* from = frame_.pixels + y * frame_.stride;
        QRgb* to = reinterpret_cast<QRgb*>(image_.scanLine(y));
        for (int x = 0; x < frame_.width; ++x, from += 3)
          to[x] = 0xff000000u | (uint32_t(from[0]) << 16) | (uint32_t(from[1]) << 8) | from[2];
      }
      converted_ = changes;
    }
  }
  QPainter painter(this);
  painter.drawImage(0, 0, image_);
  // The trace names the frame once the window has put it on the screen (after this paint).
  if (!frame_.lock || !FirmwareTrace::enabled()) return;
  reported_ = published;
  tracePending_ = true;
  QTimer::singleShot(0, this, [this, published] {
    tracePending_ = false;
    FirmwareTrace::shown(published);
  });
}
