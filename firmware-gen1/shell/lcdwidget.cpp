/*
 * Binds the LCD view to one frame buffer at screen size.
 */
#include "lcdwidget.h"

LcdWidget::LcdWidget(hal::FrameBuffer& frame, QWidget* parent) : LcdView(parent) {
  setFixedSize(hal::kScreenWidth, hal::kScreenHeight);
  setAutoFillBackground(true);
  setFrame(frameOf(frame));
}
