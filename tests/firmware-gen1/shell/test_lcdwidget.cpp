// The LCD widget paints what the pixel engine published, never the frame being drawn.
#include <QApplication>
#include <QImage>

#include <gtest/gtest.h>

#include "lcdwidget.h"

namespace {

QImage shown(LcdWidget& w) { return w.grab().toImage().convertToFormat(QImage::Format_RGB888); }

}  // namespace

TEST(Gen1LcdWidget, PaintsThePublishedFrame) {
  hal::FrameBuffer frame;
  LcdWidget widget(frame);
  EXPECT_EQ(widget.size(), QSize(320, 240));
  frame.clear(0xFFFFFFFF);
  frame.writePixel(0, 0, 0xFF0000FF);        // red: low byte
  frame.writePixel(319, 239, 0xFFFF0000);    // blue
  frame.writePixel(10, 20, 0x800000FF);      // red at alpha 128 over white
  EXPECT_EQ(shown(widget).pixelColor(0, 0), QColor(0, 0, 0));  // not published yet
  frame.switchLayer();
  const QImage image = shown(widget);
  EXPECT_EQ(image.pixelColor(0, 0), QColor(255, 0, 0));
  EXPECT_EQ(image.pixelColor(319, 239), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(10, 20), QColor(255, 127, 127));
  EXPECT_EQ(image.pixelColor(100, 100), QColor(255, 255, 255));
}

// A view made over a frame buffer that has published a picture already (a second window of
// the process) shows that picture from its first paint.
TEST(Gen1LcdWidget, AViewMadeAfterAPublishedFrameShowsIt) {
  hal::FrameBuffer frame;
  frame.clear(0xFF0000FF);
  frame.switchLayer();
  LcdWidget widget(frame);
  EXPECT_EQ(shown(widget).pixelColor(5, 5), QColor(255, 0, 0));
}

int main(int argc, char** argv) {
  // Listing the tests needs no display either.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
