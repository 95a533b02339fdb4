// The emulated 320 x 240 LCD of marlet-sim on the window: a thin widget that paints the
// display buffer of the host's frame buffer, which the firmware's pixel engine (Display)
// publishes with LCD_SwitchLayer.
#pragma once

#include <QWidget>

#include "hal/framebuffer.h"

class LcdWidget : public QWidget {
public:
  explicit LcdWidget(hal::FrameBuffer& frame, QWidget* parent = nullptr);

protected:
  void paintEvent(QPaintEvent* event) override;

private:
  hal::FrameBuffer& frame_;
};
