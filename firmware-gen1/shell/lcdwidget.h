// The emulated 320 x 240 LCD of marlet-sim on the window: a thin widget that paints the
// display buffer of the host's frame buffer, which the firmware's pixel engine (Display)
// publishes with LCD_SwitchLayer.
#pragma once

#include "hal/framebuffer.h"
#include "lcdview.h"

class LcdWidget : public LcdView {
public:
  explicit LcdWidget(hal::FrameBuffer& frame, QWidget* parent = nullptr);
  ~LcdWidget() override { releaseFrame(); }
};
